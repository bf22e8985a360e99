// The platform served by SDL2: the window, GL context, events, input state, clock and boxes.
#pragma once

#include "platform/gamepads.h"
#include "platform/message_box.h"
#include "platform/platform.h"

struct SDL_Window;

// Tools run without a display or a sound card: the offscreen video driver and the silent sound
// driver. With `replaceChosen` false, a driver the user already chose in the environment stays.
void useOffscreenVideo(bool replaceChosen);
void useSilentSound(bool replaceChosen);

// Translation of an SDL scancode; {0, 0} for keys the game does not know.
KeyCodes virtualKeyForScancode(int scancode);

class SdlPlatform : public Platform {
 public:
  // Controllers are taken in from the start unless `controllers` is false; startControllers
  // does it later.
  explicit SdlPlatform(bool controllers = true);
  ~SdlPlatform() override;
  void startControllers();

  bool askYesNo(const std::string& text, const std::string& caption, bool owned) override;
  void showMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                   bool owned) override;

  bool ready() override { return videoReady_; }
  bool setFullscreenMode(int width, int height, int bits, int refreshHz) override;
  bool openWindow(const WindowRequest& request) override;
  void closeWindow() override;
  void clientSize(int& width, int& height) override;
  void swapBuffers() override;
  void* glProcAddress(const char* name) override;

  bool pollEvent(PlatformEvent& event) override;
  void waitEvent() override;
  bool keyHeld(int virtualKey) override;

  ScreenPoint cursorPosition() override;
  void setCursorPosition(ScreenPoint point) override;
  void showCursor(bool shown) override;

  FileChoice chooseFile(const FileDialogRequest& request, std::string& path) override;

  uint32_t milliseconds() override;
  void sleepMilliseconds(uint32_t ms) override;
  uint32_t randomSeed() override;
  bool mayWriteFiles() override { return true; }

 protected:
  // Only what the game controllers made: for a platform that scripts the rest.
  bool pollControllers(PlatformEvent& event);
  // `from` moved as far as the right stick has pushed the pointer, kept on the screen.
  ScreenPoint stepPointer(ScreenPoint from);
  bool controllerHolds(int virtualKey) const { return pads_.held(virtualKey); }

 private:
  bool translate(const void* sdlEvent, PlatformEvent& event);
  ScreenPoint mousePosition();
  // SDL's own box: drawn by SDL on X11, or zenity started by SDL.
  BoxOutcome showSdlBox(const BoxRequest& request, bool owned);

  bool videoReady_ = false;
  SDL_Window* window_ = nullptr;
  void* glContext_ = nullptr;
  bool fullscreenModeSet_ = false;
  int modeWidth_ = 0, modeHeight_ = 0, modeRefresh_ = 0;
  bool controllers_ = false;
  Gamepads pads_;
  // While the right stick steers the pointer it is kept here, as the mouse under X catches up
  // with a warp only later; the mouse's own next move takes over again.
  bool padPointer_ = false;
  ScreenPoint pointer_;
  int warpedX_ = -1, warpedY_ = -1;  // window pixels of the last warp
};
