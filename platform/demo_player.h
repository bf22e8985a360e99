// Playing a demo back: a platform that shows the game through the real window while every
// answer the game reads from outside comes from the demo, in the order it was recorded. At the
// recorded pace each clock value waits for the real clock; at the fastest pace nothing waits.
// When the demo ends, the viewer closes the window or presses Escape, or the game asks for
// something the demo does not hold next, the game is told its window was closed.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/demo_file.h"
#include "platform/platform.h"

enum class DemoPace { Recorded, Fastest };

class DemoPlayer : public Platform {
 public:
  using Clock = std::chrono::steady_clock;
  // `started` is when the program started, for the time to its first frame.
  DemoPlayer(Platform& real, const Demo& demo, DemoPace pace, Clock::time_point started)
      : real_(real), demo_(demo), pace_(pace), started_(started) {}

  // Frames whose records the game read whole.
  size_t framesPlayed() const { return frame_; }
  // Empty while the game follows the demo; else one line saying where they parted.
  const std::string& outOfStep() const { return outOfStep_; }
  // Real times: program start to the end of the first frame, then each frame's, in ms.
  double startupMs() const { return startupMs_; }
  const std::vector<double>& frameMs() const { return frameMs_; }

  bool askYesNo(const std::string& text, const std::string& caption, bool owned) override;
  void showMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                   bool owned) override;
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
  void waitEvent() override {}  // the demo holds the event that ended the wait
  bool keyHeld(int virtualKey) override;
  ScreenPoint cursorPosition() override;
  void setCursorPosition(ScreenPoint point) override {}  // the viewer's pointer stays theirs
  void showCursor(bool shown) override { real_.showCursor(shown); }
  FileChoice chooseFile(const FileDialogRequest& request, std::string& path) override;
  uint32_t milliseconds() override;
  void sleepMilliseconds(uint32_t ms) override {}  // the recorded clock sets the pace
  uint32_t randomSeed() override;
  bool mayWriteFiles() override { return false; }

 private:
  const DemoRecord* next(DemoAsk ask, int key = 0);
  void partWays(const std::string& what);
  void watchViewer();
  void keepPace(uint32_t recordedMs);

  Platform& real_;
  const Demo& demo_;
  DemoPace pace_;
  Clock::time_point started_, lastSwap_;
  bool windowOpen_ = false;
  size_t frame_ = 0;  // the frame being played; demo_.frames.size() for the closing records
  size_t index_ = 0;  // the next record in it
  bool over_ = false;  // the demo ended, parted from the game, or the viewer stopped it
  std::string outOfStep_;
  uint32_t lastClock_ = 0;
  ScreenPoint lastCursor_;
  bool paced_ = false;
  uint32_t recordedStart_ = 0, realStart_ = 0;
  double startupMs_ = 0;
  std::vector<double> frameMs_;
};
