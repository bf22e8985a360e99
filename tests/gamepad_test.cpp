// Game controllers, through SDL's virtual joystick: each button and stick reaches the game as
// its key, the right stick moves the pointer, the shoulders step through the weapon keys, a
// controller may come and go in the middle of play, and only a held Back quits.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "core/shell.h"
#include "app/window_procedure.h"
#include "game/actors.h"
#include "game/play_state.h"
#include "platform/gamepads.h"
#include "platform/keys.h"
#include "play_fixture.h"

namespace {

// A controller as SDL's virtual driver makes one: every standard button and axis, mapped in
// SDL's own order, plugged in at construction and pulled out at destruction.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return;
    joystick_ = SDL_JoystickOpen(index);
    if (joystick_) instance_ = SDL_JoystickInstanceID(joystick_);
    // Triggers rest at the bottom of their travel.
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;
  ~VirtualPad() { unplug(); }

  bool ok() const { return joystick_ != nullptr; }
  void button(int b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
  void axis(int a, int value) { SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(value)); }
  void unplug() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == instance_) SDL_JoystickDetachVirtual(i);
    }
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID instance_ = -1;
};

class GamepadTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    if (HasFatalFailure()) return;
    // The offscreen window never has the keyboard focus, without which SDL drops presses.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    os.startControllers();
    pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->ok()) << SDL_GetError();
    drain();  // its arrival
  }
  void TearDown() override {
    pad.reset();
    drain();
    PlayTest::TearDown();
  }

  // What the controllers sent the game since the last look.
  std::vector<PlatformEvent> drain() {
    std::vector<PlatformEvent> seen;
    PlatformEvent event;
    while (os.pollEvent(event)) seen.push_back(event);
    return seen;
  }

  std::unique_ptr<VirtualPad> pad;
};

std::string describe(const std::vector<PlatformEvent>& events) {
  std::string text;
  for (const PlatformEvent& e : events) {
    text += e.type == EventType::KeyDown ? " down " : e.type == EventType::KeyUp ? " up " : " click ";
    text += std::to_string(e.key);
  }
  return text.empty() ? " nothing" : text;
}

TEST_F(GamepadTest, EachControlIsItsKey) {
  constexpr int rest = 0, bottom = SDL_JOYSTICK_AXIS_MIN, top = SDL_JOYSTICK_AXIS_MAX;
  const struct {
    const char* name;
    bool isAxis;
    int control, pressed, released;
    int key;   // the key its events carry
    int held;  // the code the held-key poll answers to
  } cases[] = {
      {"A", false, SDL_CONTROLLER_BUTTON_A, 1, 0, vk::Space, vk::Space},
      {"B", false, SDL_CONTROLLER_BUTTON_B, 1, 0, vk::Shift, vk::RShift},
      {"X", false, SDL_CONTROLLER_BUTTON_X, 1, 0, vk::Control, vk::Control},
      {"Y", false, SDL_CONTROLLER_BUTTON_Y, 1, 0, 'C', 'C'},
      {"left stick press", false, SDL_CONTROLLER_BUTTON_LEFTSTICK, 1, 0, vk::Home, vk::Home},
      {"d-pad up", false, SDL_CONTROLLER_BUTTON_DPAD_UP, 1, 0, vk::Up, vk::Up},
      {"d-pad down", false, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1, 0, vk::Down, vk::Down},
      {"d-pad left", false, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1, 0, vk::Left, vk::Left},
      {"d-pad right", false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1, 0, vk::Right, vk::Right},
      {"left stick left", true, SDL_CONTROLLER_AXIS_LEFTX, bottom, rest, vk::Left, vk::Left},
      {"left stick right", true, SDL_CONTROLLER_AXIS_LEFTX, top, rest, vk::Right, vk::Right},
      {"left stick up", true, SDL_CONTROLLER_AXIS_LEFTY, bottom, rest, vk::Up, vk::Up},
      {"left stick down", true, SDL_CONTROLLER_AXIS_LEFTY, top, rest, vk::Down, vk::Down},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto set = [&](int v) { c.isAxis ? pad->axis(c.control, v) : pad->button(c.control, v != 0); };
    set(c.pressed);
    std::vector<PlatformEvent> seen = drain();
    ASSERT_EQ(seen.size(), 1u) << describe(seen);
    EXPECT_EQ(seen[0].type, EventType::KeyDown);
    EXPECT_EQ(seen[0].key, c.key);
    EXPECT_TRUE(os.keyHeld(c.held));
    set(c.released);
    seen = drain();
    ASSERT_EQ(seen.size(), 1u) << describe(seen);
    EXPECT_EQ(seen[0].type, EventType::KeyUp);
    EXPECT_EQ(seen[0].key, c.key);
    EXPECT_FALSE(os.keyHeld(c.held));
  }
}

// Through the window procedure the keys land where the keyboard's would: B is Right Shift to the
// jump's poll, the d-pad fills the key-state array.
TEST_F(GamepadTest, TheGameHearsThemAsKeys) {
  pad->button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  pad->button(SDL_CONTROLLER_BUTTON_B, true);
  pump();
  EXPECT_EQ(input.keyState[vk::Up], 1);
  EXPECT_EQ(input.keyState[vk::Shift], 1);
  EXPECT_TRUE(os.keyHeld(vk::RShift));
  EXPECT_FALSE(os.keyHeld(vk::LShift));
  pad->button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  pad->button(SDL_CONTROLLER_BUTTON_B, false);
  pump();
  EXPECT_EQ(input.keyState[vk::Up], 0);
  EXPECT_EQ(input.keyState[vk::Shift], 0);
}

// The d-pad and the stick both hold Up: the key is let go when the last of them is.
TEST_F(GamepadTest, TwoControlsOnOneKeyReleaseItOnce) {
  pad->button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  pad->axis(SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
  EXPECT_EQ(describe(drain()), " down 38");
  pad->button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  EXPECT_EQ(describe(drain()), " nothing");
  EXPECT_TRUE(os.keyHeld(vk::Up));
  pad->axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  EXPECT_EQ(describe(drain()), " up 38");
}

// A stick counts past half its travel and lets go below three eighths: a thumb resting near
// the line sends nothing more.
TEST_F(GamepadTest, StickDirectionsHaveADeadZoneAndHysteresis) {
  const struct {
    int value;
    const char* events;
  } steps[] = {{10000, " nothing"}, {17000, " down 39"}, {14000, " nothing"},
               {16500, " nothing"}, {12000, " up 39"},   {-10000, " nothing"}};
  for (const auto& s : steps) {
    pad->axis(SDL_CONTROLLER_AXIS_LEFTX, s.value);
    EXPECT_EQ(describe(drain()), s.events) << s.value;
  }
}

// The right trigger is the left mouse button: a click when pulled, held while it stays down.
TEST_F(GamepadTest, RightTriggerClicks) {
  pad->axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
  const std::vector<PlatformEvent> seen = drain();
  ASSERT_EQ(seen.size(), 1u) << describe(seen);
  EXPECT_EQ(seen[0].type, EventType::LeftButtonDown);
  EXPECT_TRUE(os.keyHeld(vk::LButton));
  pad->axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
  EXPECT_TRUE(drain().empty());
  EXPECT_FALSE(os.keyHeld(vk::LButton));
}

// The shoulders press the weapon keys in turn, each a press and a release.
TEST_F(GamepadTest, ShouldersStepThroughTheWeaponKeys) {
  const struct {
    int button;
    const char* events;
  } presses[] = {{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, " down 49 up 49"},
                 {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, " down 50 up 50"},
                 {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, " down 49 up 49"},
                 {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, " down 53 up 53"},
                 {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, " down 49 up 49"}};
  for (const auto& p : presses) {
    pad->button(p.button, true);
    EXPECT_EQ(describe(drain()), p.events);
    pad->button(p.button, false);
    EXPECT_EQ(describe(drain()), " nothing");
  }
  pump();
  pad->button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  pump();
  EXPECT_EQ(play.weapon, 3) << "key 2, the LASER BUZZY GUN";
}

// The right stick moves the pointer the menu and the keypads read, at a rate set by the clock,
// not at all inside its dead zone, and never off the screen.
TEST_F(GamepadTest, RightStickMovesThePointer) {
  os.cursor = {500, 400};
  os.cursorPosition();
  pad->axis(SDL_CONTROLLER_AXIS_RIGHTX, 6000);  // inside the dead zone
  drain();
  os.clock += 50;
  EXPECT_EQ(os.cursorPosition().x, 500);

  pad->axis(SDL_CONTROLLER_AXIS_RIGHTX, SDL_JOYSTICK_AXIS_MAX);
  drain();
  os.cursorPosition();
  os.clock += 50;
  const ScreenPoint moved = os.cursorPosition();
  EXPECT_EQ(moved.x, 560) << "1.2 points a millisecond at full tilt";
  EXPECT_EQ(moved.y, 400);
  for (int i = 0; i < 20; ++i) {
    os.clock += 50;
    os.cursorPosition();
  }
  EXPECT_EQ(os.cursorPosition().x, 1023);

  pad->axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
  pad->axis(SDL_CONTROLLER_AXIS_RIGHTY, SDL_JOYSTICK_AXIS_MIN);
  drain();
  os.cursorPosition();
  os.clock += 1000;  // a long stall moves it no further than 100 ms would
  EXPECT_EQ(os.cursorPosition().y, 280);
}

// Pulled out while it walks the player, the controller lets go of Up: the player stops. A new
// one plugged in the middle of play walks and turns at once.
TEST_F(GamepadTest, PluggedInAndOutInTheMiddleOfPlay) {
  enterPlay();
  placePlayer(10, 0, 4);
  pad->button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  frames(10);
  const float walked = mymd2.position.x();
  EXPECT_GT(walked, 420.0f);
  pad->unplug();
  frames(5);
  EXPECT_EQ(input.keyState[vk::Up], 0);
  EXPECT_FALSE(os.keyHeld(vk::Up));
  const float stopped = mymd2.position.x();
  frames(10);
  EXPECT_EQ(mymd2.position.x(), stopped);

  VirtualPad second;
  ASSERT_TRUE(second.ok()) << SDL_GetError();
  frame();
  second.axis(SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
  frames(10);
  EXPECT_GT(mymd2.position.x(), stopped);
  second.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  const int facing = mymd2.aci;
  second.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  frames(3);
  EXPECT_NE(mymd2.aci, facing);
  second.unplug();
  frame();
  EXPECT_FALSE(os.keyHeld(vk::Left));
}

// Back quits only when held for a second: a tap, or a hold let go just short of it, does
// nothing; held on, the game sees Escape held and ends.
TEST_F(GamepadTest, OnlyAHeldBackQuits) {
  enterPlay();
  pad->button(SDL_CONTROLLER_BUTTON_BACK, true);
  frame();
  pad->button(SDL_CONTROLLER_BUTTON_BACK, false);
  frames(100);
  EXPECT_FALSE(shell.quitPosted) << "a tap";

  pad->button(SDL_CONTROLLER_BUTTON_BACK, true);
  frame(16);
  frames(60, 16);  // 976 ms held
  pad->button(SDL_CONTROLLER_BUTTON_BACK, false);
  frame(16);
  EXPECT_FALSE(shell.quitPosted) << "let go short of a second";
  EXPECT_EQ(input.keyState[vk::Escape], 0);

  pad->button(SDL_CONTROLLER_BUTTON_BACK, true);
  frame(16);
  frames(63, 16);  // 1008 ms held
  EXPECT_EQ(input.keyState[vk::Escape], 1);
  EXPECT_TRUE(shell.quitPosted);
  pad->button(SDL_CONTROLLER_BUTTON_BACK, false);
  pump();
  EXPECT_EQ(input.keyState[vk::Escape], 0) << "and lets go of Escape with the button";
}

// The real program's platform serves the same: controller keys among the keyboard's, the
// trigger as the held left button, Back held into Escape, the stick moving the pointer.
class ClockedSdlPlatform : public SdlPlatform {
 public:
  uint32_t milliseconds() override { return clock; }
  uint32_t clock = 0;
};

TEST(SdlPlatformControllers, ServeKeysButtonAndPointer) {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ClockedSdlPlatform os;
  ASSERT_TRUE(os.ready()) << SDL_GetError();
  WindowRequest request;
  request.title = "controllers";
  request.width = 512;
  request.height = 384;
  ASSERT_TRUE(os.openWindow(request)) << SDL_GetError();
  auto drain = [&] {
    std::vector<PlatformEvent> seen;
    PlatformEvent event;
    while (os.pollEvent(event)) {
      if (event.type == EventType::KeyDown || event.type == EventType::KeyUp ||
          event.type == EventType::LeftButtonDown) {
        seen.push_back(event);
      }
    }
    return seen;
  };
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  drain();

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_W;
  SDL_PushEvent(&key);
  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
  const std::string seen = describe(drain());
  EXPECT_NE(seen.find(" down 87"), std::string::npos) << seen;
  EXPECT_NE(seen.find(" down 32"), std::string::npos) << seen;
  EXPECT_NE(seen.find(" click"), std::string::npos) << seen;
  EXPECT_TRUE(os.keyHeld(vk::Space));
  EXPECT_TRUE(os.keyHeld(vk::LButton));

  pad.button(SDL_CONTROLLER_BUTTON_BACK, true);
  drain();
  os.clock = kQuitHoldMs;
  EXPECT_EQ(describe(drain()), " down 27");

  os.setCursorPosition({512, 384});
  os.cursorPosition();
  pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, SDL_JOYSTICK_AXIS_MAX);
  drain();
  os.clock += 50;
  const ScreenPoint moved = os.cursorPosition();
  EXPECT_EQ(moved.x, 512);
  EXPECT_EQ(moved.y, 444);
}

}  // namespace
