// The SDL side of the platform layer, driven through SDL's own event queue: the keys the game
// must not see, the mouse-button filter, window events, left and right modifier keys, and the
// cursor scaled between a window of another size and the 1024 x 768 logical screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/keys.h"
#include "platform/sdl_platform.h"

namespace {

class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(os.ready()) << SDL_GetError();
    WindowRequest request;
    request.title = "sdl platform test";
    request.width = 512;
    request.height = 384;
    ASSERT_TRUE(os.openWindow(request)) << SDL_GetError();
    // What opening the window queued is not under test.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  static void pushKey(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE,
                      bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    e.key.keysym.mod = mod;
    push(e);
  }

  static void pushButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    push(e);
  }

  void pushWindow(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    push(e);
  }

  std::vector<PlatformEvent> drain() {
    std::vector<PlatformEvent> seen;
    PlatformEvent event;
    while (os.pollEvent(event)) seen.push_back(event);
    return seen;
  }

  SdlPlatform os;
};

TEST_F(SdlPlatformTest, SystemKeysNeverReachTheGameAsPresses) {
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_F10);
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_LALT);
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_LALT);
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_F4, KMOD_RALT);
  EXPECT_TRUE(drain().empty());

  // The same keys without Alt, and F9 beside F10, come through with their codes.
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_A);
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_F9, KMOD_NONE, true);
  pushKey(SDL_KEYUP, SDL_SCANCODE_A);
  const std::vector<PlatformEvent> seen = drain();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].type, EventType::KeyDown);
  EXPECT_EQ(seen[0].key, vk::LetterA);
  EXPECT_FALSE(seen[0].repeat);
  EXPECT_EQ(seen[1].type, EventType::KeyDown);
  EXPECT_EQ(seen[1].key, vk::F1 + 8);
  EXPECT_TRUE(seen[1].repeat);
  EXPECT_EQ(seen[2].type, EventType::KeyUp);
  EXPECT_EQ(seen[2].key, vk::LetterA);
}

TEST_F(SdlPlatformTest, KeysTheGameDoesNotKnowAreDropped) {
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK);
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_PRINTSCREEN);
  EXPECT_TRUE(drain().empty());
}

// Both shift keys and both control keys send the one shared code; the held-key poll also
// answers to the side's own code.
TEST_F(SdlPlatformTest, LeftAndRightModifiersShareTheirCode) {
  const struct {
    SDL_Scancode scancode;
    int event, side;
  } cases[] = {{SDL_SCANCODE_LSHIFT, vk::Shift, vk::LShift},
               {SDL_SCANCODE_RSHIFT, vk::Shift, vk::RShift},
               {SDL_SCANCODE_LCTRL, vk::Control, vk::LControl},
               {SDL_SCANCODE_RCTRL, vk::Control, vk::RControl}};
  for (const auto& c : cases) {
    pushKey(SDL_KEYDOWN, c.scancode);
    const std::vector<PlatformEvent> seen = drain();
    ASSERT_EQ(seen.size(), 1u) << c.scancode;
    EXPECT_EQ(seen[0].key, c.event) << c.scancode;
    EXPECT_EQ(virtualKeyForScancode(c.scancode).side, c.side) << c.scancode;
  }
  EXPECT_EQ(virtualKeyForScancode(-1).event, 0);
  EXPECT_EQ(virtualKeyForScancode(SDL_NUM_SCANCODES).event, 0);
}

TEST_F(SdlPlatformTest, OnlyTheLeftButtonPressReachesTheGame) {
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  EXPECT_TRUE(drain().empty());
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  const std::vector<PlatformEvent> seen = drain();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].type, EventType::LeftButtonDown);
}

TEST_F(SdlPlatformTest, WindowEventsBecomeCloseAndTheThreeSizeCases) {
  int width = 0, height = 0;
  os.clientSize(width, height);
  EXPECT_EQ(width, 512);
  EXPECT_EQ(height, 384);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  pushWindow(SDL_WINDOWEVENT_CLOSE);
  pushWindow(SDL_WINDOWEVENT_MINIMIZED);
  pushWindow(SDL_WINDOWEVENT_MAXIMIZED);
  pushWindow(SDL_WINDOWEVENT_RESTORED);
  pushWindow(SDL_WINDOWEVENT_SIZE_CHANGED);
  pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);  // not one the game hears of
  const std::vector<PlatformEvent> seen = drain();
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0].type, EventType::Close);
  EXPECT_EQ(seen[1].type, EventType::Close);
  const SizeKind sizes[] = {SizeKind::Minimized, SizeKind::Maximized, SizeKind::Restored,
                            SizeKind::Restored};
  for (int i = 0; i < 4; ++i) {
    const PlatformEvent& e = seen[static_cast<size_t>(2 + i)];
    EXPECT_EQ(e.type, EventType::Size) << i;
    EXPECT_EQ(e.size, sizes[i]) << i;
    if (e.size != SizeKind::Minimized) {
      EXPECT_EQ(e.width, 512) << i;
      EXPECT_EQ(e.height, 384) << i;
    }
  }
}

// In a 512 x 384 window one window pixel is two logical ones, both ways.
TEST_F(SdlPlatformTest, CursorScalesBetweenTheWindowAndTheLogicalScreen) {
  const struct {
    ScreenPoint logical;
    int windowX, windowY;
  } cases[] = {{{512, 384}, 256, 192}, {{0, 0}, 0, 0}, {{1000, 100}, 500, 50}, {{301, 3}, 150, 1}};
  for (const auto& c : cases) {
    os.setCursorPosition(c.logical);
    SDL_PumpEvents();
    int x = -1, y = -1;
    SDL_GetMouseState(&x, &y);
    EXPECT_EQ(x, c.windowX) << c.logical.x;
    EXPECT_EQ(y, c.windowY) << c.logical.y;
    const ScreenPoint back = os.cursorPosition();
    EXPECT_EQ(back.x, c.windowX * 2) << c.logical.x;
    EXPECT_EQ(back.y, c.windowY * 2) << c.logical.y;
  }
}

}  // namespace
