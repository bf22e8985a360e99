// The platform served by SDL2: the window, GL context, events, input state, clock and boxes.
#pragma once

#include "platform/message_box.h"
#include "platform/platform.h"

struct SDL_Window;

// Virtual-key codes of one physical key: the code its key events carry and the left/right
// code the held-key poll also answers to (0 when the key has no sides).
struct KeyCodes {
  int event = 0;
  int side = 0;
};

// Tools run without a display or a sound card: the offscreen video driver and the silent sound
// driver. With `replaceChosen` false, a driver the user already chose in the environment stays.
void useOffscreenVideo(bool replaceChosen);
void useSilentSound(bool replaceChosen);

// Translation of an SDL scancode; {0, 0} for keys the game does not know.
KeyCodes virtualKeyForScancode(int scancode);

class SdlPlatform : public Platform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;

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

 private:
  bool translate(const void* sdlEvent, PlatformEvent& event);
  // SDL's own box: drawn by SDL on X11, or zenity started by SDL.
  BoxOutcome showSdlBox(const BoxRequest& request, bool owned);

  bool videoReady_ = false;
  SDL_Window* window_ = nullptr;
  void* glContext_ = nullptr;
  bool fullscreenModeSet_ = false;
  int modeWidth_ = 0, modeHeight_ = 0, modeRefresh_ = 0;
};
