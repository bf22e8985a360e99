// Recording a demo: a platform that serves the game from the real one and writes down every
// answer the game reads from outside, frame by frame, from the moment the window opens.
#pragma once

#include "platform/demo_writer.h"
#include "platform/platform.h"

class DemoRecorder : public Platform {
 public:
  DemoRecorder(Platform& real, DemoWriter& writer) : real_(real), writer_(writer) {}

  bool askYesNo(const std::string& text, const std::string& caption, bool owned) override;
  void showMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                   bool owned) override {
    real_.showMessage(text, caption, icon, owned);
  }
  bool ready() override { return real_.ready(); }
  bool setFullscreenMode(int width, int height, int bits, int refreshHz) override {
    return real_.setFullscreenMode(width, height, bits, refreshHz);
  }
  bool openWindow(const WindowRequest& request) override;
  void closeWindow() override { real_.closeWindow(); }
  void clientSize(int& width, int& height) override { real_.clientSize(width, height); }
  void swapBuffers() override;
  void* glProcAddress(const char* name) override { return real_.glProcAddress(name); }
  bool pollEvent(PlatformEvent& event) override;
  void waitEvent() override { real_.waitEvent(); }
  bool keyHeld(int virtualKey) override;
  ScreenPoint cursorPosition() override;
  void setCursorPosition(ScreenPoint point) override { real_.setCursorPosition(point); }
  void showCursor(bool shown) override { real_.showCursor(shown); }
  FileChoice chooseFile(const FileDialogRequest& request, std::string& path) override;
  uint32_t milliseconds() override;
  void sleepMilliseconds(uint32_t ms) override { real_.sleepMilliseconds(ms); }
  uint32_t randomSeed() override;
  bool mayWriteFiles() override { return real_.mayWriteFiles(); }

 private:
  void record(const DemoRecord& r) {
    if (recording_) writer_.add(r);
  }

  Platform& real_;
  DemoWriter& writer_;
  // What comes before the window (the full-screen question) is the viewer's own choice.
  bool recording_ = false;
};
