// The platform for tests: a real (offscreen) GL window from SDL, with everything a test must
// control scripted: the clock, the event queue, held keys and buttons, the cursor, the
// answers to questions and the record of every box that was shown. Game controllers (SDL's
// virtual ones, in tests) come through as on the real platform, after the scripted events,
// once startControllers has been called: taking in SDL's controller mappings costs each start.
#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl_platform.h"

struct ShownBox {
  std::string text;
  std::string caption;
  MessageIcon icon = MessageIcon::Information;
  bool owned = false;
  bool question = false;
};

class ScriptedPlatform : public SdlPlatform {
 public:
  ScriptedPlatform() : SdlPlatform(false) {}
  bool askYesNo(const std::string& text, const std::string& caption, bool owned) override;
  void showMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                   bool owned) override;
  bool setFullscreenMode(int width, int height, int bits, int refreshHz) override;
  bool pollEvent(PlatformEvent& event) override;
  void waitEvent() override;
  bool keyHeld(int virtualKey) override;
  ScreenPoint cursorPosition() override;
  void setCursorPosition(ScreenPoint point) override;
  void showCursor(bool shown) override;
  FileChoice chooseFile(const FileDialogRequest& request, std::string& path) override;
  uint32_t milliseconds() override;
  void sleepMilliseconds(uint32_t ms) override;
  uint32_t randomSeed() override { return seed; }

  // What the test sets.
  uint32_t clock = 0;
  bool yesAnswer = false;
  bool fullscreenAvailable = true;
  std::deque<PlatformEvent> events;
  std::set<int> held;
  ScreenPoint cursor;
  FileChoice fileChoice = FileChoice::Cancelled;  // the chooser's answer
  std::string chosenPath;                          // the path it gives with Chosen
  uint32_t seed = 1;                               // the randoms' seed it gives

  // What the test reads.
  std::vector<ShownBox> boxes;
  std::vector<ScreenPoint> cursorPlacements;
  std::vector<uint32_t> sleeps;
  int waits = 0;
  bool cursorShown = true;
  std::vector<FileDialogRequest> fileRequests;
  bool cursorShownAtChooser = false;  // the cursor's state while the chooser was open

  void keyDown(int key, bool repeat = false);
  void keyUp(int key);
  void press(int key) { keyDown(key); keyUp(key); }
  // The text a key press typed (Windows-1254), queued where the platform puts it: after its
  // KeyDown.
  void text(const std::string& typed);
  void leftButtonDown() { events.push_back({EventType::LeftButtonDown}); }
};

// Installs `os` as the platform and opens its window of a fixed size (the game's 1024 x 768
// unless told): how the tools, tests and benchmarks that drive the game without a screen start.
// On failure the platform is uninstalled again and false returned.
bool openScriptedWindow(ScriptedPlatform& os, const std::string& title, int width = 1024,
                        int height = 768);
