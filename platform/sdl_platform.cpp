/*
 * Serves the game's platform calls through SDL2. The constructor starts SDL, and without video no
 * window or full-screen mode can be had. setFullscreenMode only picks a mode, which the next
 * openWindow applies; closeWindow forgets it again. pollEvent offers each SDL event to the
 * controllers first, then turns the rest into the game's own events or drops them. The pointer
 * belongs either to the mouse or to the right stick, and padPointer_, shared by pollEvent and
 * cursorPosition, says which.
 */
#include "platform/sdl_platform.h"

#include <SDL.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/codepage.h"
#include "platform/file_dialog.h"
#include "platform/keys.h"

namespace {

// One complete table from physical keys to virtual-key codes.
std::array<KeyCodes, SDL_NUM_SCANCODES> buildKeyTable() {
  std::array<KeyCodes, SDL_NUM_SCANCODES> t{};
  for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = {vk::LetterA + i, 0};
  t[SDL_SCANCODE_0] = {vk::Digit0, 0};
  // SDL orders its digit scancodes 1 to 9 and then 0, unlike the virtual-key codes, so zero is set
  // apart and i = 9 puts Digit0 + 9 at SDL_SCANCODE_9. The keypad below follows the same order.
  for (int i = 1; i <= 9; ++i) t[SDL_SCANCODE_1 + i - 1] = {vk::Digit0 + i, 0};
  for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F1 + i] = {vk::F1 + i, 0};
  t[SDL_SCANCODE_KP_0] = {vk::numpad(0), 0};
  for (int i = 1; i <= 9; ++i) t[SDL_SCANCODE_KP_1 + i - 1] = {vk::numpad(i), 0};
  t[SDL_SCANCODE_KP_MULTIPLY] = {vk::Multiply, 0};
  t[SDL_SCANCODE_KP_PLUS] = {vk::Add, 0};
  t[SDL_SCANCODE_KP_MINUS] = {vk::Subtract, 0};
  t[SDL_SCANCODE_KP_DIVIDE] = {vk::Divide, 0};
  t[SDL_SCANCODE_KP_PERIOD] = {vk::Decimal, 0};
  t[SDL_SCANCODE_KP_ENTER] = {vk::Return, 0};
  t[SDL_SCANCODE_LEFT] = {vk::Left, 0};
  t[SDL_SCANCODE_UP] = {vk::Up, 0};
  t[SDL_SCANCODE_RIGHT] = {vk::Right, 0};
  t[SDL_SCANCODE_DOWN] = {vk::Down, 0};
  t[SDL_SCANCODE_HOME] = {vk::Home, 0};
  t[SDL_SCANCODE_END] = {vk::End, 0};
  t[SDL_SCANCODE_PAGEUP] = {vk::Prior, 0};
  t[SDL_SCANCODE_PAGEDOWN] = {vk::Next, 0};
  t[SDL_SCANCODE_INSERT] = {vk::Insert, 0};
  t[SDL_SCANCODE_DELETE] = {vk::Delete, 0};
  t[SDL_SCANCODE_TAB] = {vk::Tab, 0};
  t[SDL_SCANCODE_RETURN] = {vk::Return, 0};
  t[SDL_SCANCODE_BACKSPACE] = {vk::Back, 0};
  t[SDL_SCANCODE_SPACE] = {vk::Space, 0};
  t[SDL_SCANCODE_ESCAPE] = {vk::Escape, 0};
  t[SDL_SCANCODE_MINUS] = {vk::OemMinus, 0};
  t[SDL_SCANCODE_PERIOD] = {vk::OemPeriod, 0};
  t[SDL_SCANCODE_SLASH] = {vk::OemSlash, 0};
  // Both shift keys send the shared code as their event, while the side code tells them apart for
  // keyHeld: the left one answers to Shift and to LShift, not to RShift.
  t[SDL_SCANCODE_LSHIFT] = {vk::Shift, vk::LShift};
  t[SDL_SCANCODE_RSHIFT] = {vk::Shift, vk::RShift};
  t[SDL_SCANCODE_LCTRL] = {vk::Control, vk::LControl};
  t[SDL_SCANCODE_RCTRL] = {vk::Control, vk::RControl};
  t[SDL_SCANCODE_LALT] = {vk::Menu, 0};
  t[SDL_SCANCODE_RALT] = {vk::Menu, 0};
  return t;
}

const std::array<KeyCodes, SDL_NUM_SCANCODES>& keyTable() {
  static const auto table = buildKeyTable();
  return table;
}

// F10 and keys pressed with Alt are system keys: the window procedure never sees them as
// key presses (the frame polls F10 itself), though their held state can be polled.
bool isSystemKeyPress(const SDL_KeyboardEvent& key, int code) {
  // The modifier test also catches ordinary keys: F4 pressed with Alt down is dropped, though F4
  // alone passes.
  return code == vk::F10 || code == vk::Menu || (key.keysym.mod & KMOD_ALT) != 0;
}

Uint32 iconFlag(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error: return SDL_MESSAGEBOX_ERROR;
    case MessageIcon::Exclamation: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

}  // namespace

KeyCodes virtualKeyForScancode(int scancode) {
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return {};
  return keyTable()[static_cast<size_t>(scancode)];
}

SdlPlatform::SdlPlatform(bool controllers) {
  // Keeps a full-screen window from minimizing itself when it loses the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  videoReady_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) == 0;
  if (videoReady_) {
    SDL_DisableScreenSaver();
  } else {
    // The game's own message does not say what the system refused.
    std::fprintf(stderr, "video could not start: %s\n", SDL_GetError());
  }
  if (controllers) startControllers();
}

// Without controller support the game still plays from the keyboard. Controllers already
// plugged in arrive as events, like those plugged in later.
void SdlPlatform::startControllers() {
  controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlPlatform::~SdlPlatform() {
  // Controllers and window must go while SDL still runs, so SDL_Quit comes last.
  pads_.closeAll();
  closeWindow();
  SDL_Quit();
}

bool SdlPlatform::askYesNo(const std::string& text, const std::string& caption, bool owned) {
  // `owned` is not part of the box request; the lambda carries it on to showSdlBox.
  return presentBox({text, caption, MessageIcon::Question, true},
                    [&](const BoxRequest& request) { return showSdlBox(request, owned); });
}

void SdlPlatform::showMessage(const std::string& text, const std::string& caption,
                              MessageIcon icon, bool owned) {
  presentBox({text, caption, icon, false},
             [&](const BoxRequest& request) { return showSdlBox(request, owned); });
}

BoxOutcome SdlPlatform::showSdlBox(const BoxRequest& request, bool owned) {
  static const SDL_MessageBoxButtonData yesNo[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
  };
  static const SDL_MessageBoxButtonData ok[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"},
  };
  // The message box data holds bare pointers into these two strings, so they must live until the
  // box has closed.
  const std::string utf8Text = windows1254ToUtf8(request.text);
  const std::string utf8Caption = windows1254ToUtf8(request.caption);
  SDL_MessageBoxData data{};
  data.flags = iconFlag(request.icon);
  data.window = owned ? window_ : nullptr;
  data.title = utf8Caption.c_str();
  data.message = utf8Text.c_str();
  data.numbuttons = request.question ? 2 : 1;
  data.buttons = request.question ? yesNo : ok;
  int button = -1;
  // The button ids are 1 for Yes and 0 for No. SDL leaves -1 when the box was closed without a
  // button, which is reported as Closed and not as an answer; an OK box is Closed whichever way it
  // ends.
  if (SDL_ShowMessageBox(&data, &button) != 0) return BoxOutcome::NotShown;
  if (!request.question || button < 0) return BoxOutcome::Closed;
  return button == 1 ? BoxOutcome::Yes : BoxOutcome::No;
}

bool SdlPlatform::setFullscreenMode(int width, int height, int bits, int refreshHz) {
  // Cleared first, so that a refused request cannot leave an earlier mode for openWindow to use.
  fullscreenModeSet_ = false;
  if (!videoReady_) return false;
  SDL_DisplayMode wanted{};
  wanted.w = width;
  wanted.h = height;
  wanted.refresh_rate = refreshHz;
  SDL_DisplayMode closest{};
  if (!SDL_GetClosestDisplayMode(0, &wanted, &closest)) return false;
  // Exact size and depth; the refresh rate is the nearest the display offers.
  if (closest.w != width || closest.h != height ||
      static_cast<int>(SDL_BITSPERPIXEL(closest.format)) < (bits > 24 ? 24 : bits)) {
    // SDL counts 24 bits for the usual 32-bit desktop format without alpha, so a request for 32 is
    // met by 24, while a request for 16 needs at least 16.
    return false;
  }
  modeWidth_ = closest.w;
  modeHeight_ = closest.h;
  modeRefresh_ = closest.refresh_rate;
  fullscreenModeSet_ = true;
  return true;
}

bool SdlPlatform::openWindow(const WindowRequest& request) {
  if (!videoReady_ || window_) return false;
  // GL attributes shape the window as well as the context, so all of them are set before
  // SDL_CreateWindow. The sizes are minimums: 16-bit colour asks for 5 bits a channel, 24 or 32
  // for 8.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  const int channel = request.colorBits >= 24 ? 8 : 5;
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channel);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, request.depthBits);

  Uint32 flags = SDL_WINDOW_OPENGL;
  // Without a mode accepted by setFullscreenMode the request falls back to an ordinary window,
  // which may then be resizable.
  const bool fullscreen = request.fullscreen && fullscreenModeSet_;
  if (fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN;
  } else if (request.resizable) {
    flags |= SDL_WINDOW_RESIZABLE;
  }
  const std::string title = windows1254ToUtf8(request.title);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             request.width, request.height, flags);
  if (!window_) return false;
  if (fullscreen) {
    SDL_DisplayMode mode{};
    mode.w = modeWidth_;
    mode.h = modeHeight_;
    mode.refresh_rate = modeRefresh_;
    SDL_SetWindowDisplayMode(window_, &mode);
  }
  glContext_ = SDL_GL_CreateContext(window_);
  if (!glContext_ || SDL_GL_MakeCurrent(window_, glContext_) != 0) {
    // Frees whatever was made so far and also drops the chosen mode: a new full-screen attempt has
    // to call setFullscreenMode again.
    closeWindow();
    return false;
  }
  // Frames are paced by the program itself, never by the display.
  SDL_GL_SetSwapInterval(0);
  return true;
}

void SdlPlatform::closeWindow() {
  // The context goes before the window it draws to. Each handle is tested and then nulled, so a
  // second call, as from the destructor, does no harm.
  if (glContext_) {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(glContext_);
    glContext_ = nullptr;
  }
  if (window_) {
    SDL_DestroyWindow(window_);  // leaves full screen and restores the desktop mode
    window_ = nullptr;
  }
  fullscreenModeSet_ = false;
}

void SdlPlatform::clientSize(int& width, int& height) {
  width = height = 0;
  // This is the size in pixels, which can differ from the window size that mouse positions are
  // measured in. Without a window it is 0 x 0.
  if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlPlatform::swapBuffers() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void* SdlPlatform::glProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

// Fills `event` and returns true when the game should see it; on false pollEvent goes on to the
// next one. `raw` must point to an SDL_Event.
bool SdlPlatform::translate(const void* raw, PlatformEvent& event) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  switch (e.type) {
    case SDL_QUIT:
      event.type = EventType::Close;
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int code = virtualKeyForScancode(e.key.keysym.scancode).event;
      if (code == 0) return false;
      // Only the press is held back: the release of F10 or Alt still arrives as KeyUp.
      if (e.type == SDL_KEYDOWN && isSystemKeyPress(e.key, code)) return false;
      if (e.type == SDL_KEYDOWN) pads_.noteWeaponKey(code);
      event.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
      event.key = code;
      event.repeat = e.key.repeat != 0;
      return true;
    }
    case SDL_TEXTINPUT:
      event.type = EventType::Text;
      event.text = utf8ToWindows1254(e.text.text);
      return !event.text.empty();
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      event.type = EventType::LeftButtonDown;
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          event.type = EventType::Close;
          return true;
        case SDL_WINDOWEVENT_MINIMIZED:
          event.type = EventType::Size;
          // Width and height stay 0 here, as pollEvent has just reset the event.
          event.size = SizeKind::Minimized;
          return true;
        // SDL follows a size change made by the user with a RESIZED event as well; that one falls
        // to the default, so the change is not reported twice.
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          event.type = EventType::Size;
          event.size = e.window.event == SDL_WINDOWEVENT_MAXIMIZED ? SizeKind::Maximized
                                                                    : SizeKind::Restored;
          clientSize(event.width, event.height);
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

bool SdlPlatform::pollEvent(PlatformEvent& event) {
  const uint32_t now = milliseconds();
  SDL_Event e;
  for (;;) {
    // Events the controllers have ready go out before another SDL event is taken from the queue.
    if (pads_.nextEvent(now, event)) return true;
    if (!SDL_PollEvent(&e)) return false;
    if (pads_.handle(e, now)) continue;
    // A warp makes a motion event of its own. One that lands exactly on the last warped pixel is
    // taken for that echo; any other means the user moved the mouse, which takes the pointer back
    // from the stick.
    if (e.type == SDL_MOUSEMOTION && (e.motion.x != warpedX_ || e.motion.y != warpedY_)) {
      padPointer_ = false;
    }
    // Starts from defaults, so no key or text of an earlier event is left in the caller's object.
    event = PlatformEvent{};
    if (translate(&e, event)) return true;
  }
}

bool SdlPlatform::pollControllers(PlatformEvent& event) {
  if (!controllers_) return false;
  const uint32_t now = milliseconds();
  // SDL_PeepEvents does not gather new input itself, so without this call the controllers would
  // seem silent.
  SDL_PumpEvents();
  SDL_Event e;
  for (;;) {
    if (pads_.nextEvent(now, event)) return true;
    // Takes controller events alone; real keyboard, mouse and window events stay in SDL's queue
    // and never mix with scripted ones.
    if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE) != 1) {
      return false;
    }
    pads_.handle(e, now);
  }
}

// With null, SDL leaves the event in the queue for pollEvent to take.
void SdlPlatform::waitEvent() { SDL_WaitEvent(nullptr); }

bool SdlPlatform::keyHeld(int virtualKey) {
  if (pads_.held(virtualKey)) return true;
  if (virtualKey == vk::LButton || virtualKey == vk::RButton) {
    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    return (buttons & SDL_BUTTON(virtualKey == vk::LButton ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT)) != 0;
  }
  int count = 0;
  const Uint8* held = SDL_GetKeyboardState(&count);
  // Several physical keys can share one code, as Return and keypad Enter do, so every held key is
  // looked up instead of mapping the code back to one key. SDL renews this state only when events
  // are pumped.
  for (int s = 0; s < count; ++s) {
    if (!held[s]) continue;
    const KeyCodes codes = virtualKeyForScancode(s);
    if (codes.event == virtualKey || codes.side == virtualKey) return true;
  }
  return false;
}

ScreenPoint SdlPlatform::cursorPosition() {
  const ScreenPoint from = padPointer_ ? pointer_ : mousePosition();
  const ScreenPoint to = stepPointer(from);
  // A stick movement warps the mouse and makes pointer_ the position from here on. With the stick
  // at rest nothing is warped, and the mouse stays in charge if it was.
  if (to.x != from.x || to.y != from.y) {
    setCursorPosition(to);
    padPointer_ = true;
  }
  return padPointer_ ? pointer_ : from;
}

ScreenPoint SdlPlatform::stepPointer(ScreenPoint from) {
  const ScreenPoint step = pads_.pointerStep(milliseconds());
  auto clamp = [](int v, int top) { return v < 0 ? 0 : (v > top ? top : v); };
  // Stops at the last logical pixel: from x = 1020 a step of 10 gives 1023.
  return {clamp(from.x + step.x, 1023), clamp(from.y + step.y, 767)};
}

ScreenPoint SdlPlatform::mousePosition() {
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  // Without a usable window size there is nothing to scale by, so raw coordinates are returned.
  // Otherwise x = 640 in a window 1280 wide becomes 512.
  if (w <= 0 || h <= 0) return {x, y};
  return {x * 1024 / w, y * 768 / h};
}

void SdlPlatform::setCursorPosition(ScreenPoint point) {
  // The logical point is kept because the pixel loses precision: in a window 800 wide, x = 1 warps
  // to pixel 0 and would read back as 0, so slow stick movement could never add up.
  pointer_ = point;
  if (!window_) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // Remembered so that pollEvent can tell the warp's own motion event from a real move.
  warpedX_ = point.x * w / 1024;
  warpedY_ = point.y * h / 768;
  SDL_WarpMouseInWindow(window_, warpedX_, warpedY_);
}

void SdlPlatform::showCursor(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

// The game window waits, frozen, while the chooser is open: no frame runs until it answers.
FileChoice SdlPlatform::chooseFile(const FileDialogRequest& request, std::string& path) {
  return runFileChooser(request, path);
}

uint32_t SdlPlatform::milliseconds() { return SDL_GetTicks(); }

void SdlPlatform::sleepMilliseconds(uint32_t ms) { SDL_Delay(ms); }

uint32_t SdlPlatform::randomSeed() {
  const Uint64 ticks = SDL_GetPerformanceCounter();
  // Folds the high half of the counter into the low one, so both affect the seed.
  return static_cast<uint32_t>(ticks ^ (ticks >> 32));
}

// SDL reads this variable when video starts, so the call has to come before an SdlPlatform is
// constructed.
void useOffscreenVideo(bool replaceChosen) { setenv("SDL_VIDEODRIVER", "offscreen", replaceChosen ? 1 : 0); }

// Likewise for OpenAL Soft, before it opens a device.
void useSilentSound(bool replaceChosen) { setenv("ALSOFT_DRIVERS", "null", replaceChosen ? 1 : 0); }
