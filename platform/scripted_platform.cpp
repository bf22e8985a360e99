/*
 * Answers the program from fields that a test fills in and records what was asked of it in others,
 * so a run needs no real clock, keyboard or dialog. Queued events leave pollEvent in the order
 * they went in, and controllers are asked once that queue is empty. The clock stands still until a
 * sleep or the test moves it. As milliseconds is virtual, the controller code inherited from
 * SdlPlatform runs on this clock too.
 */
#include "platform/scripted_platform.h"

bool ScriptedPlatform::askYesNo(const std::string& text, const std::string& caption, bool owned) {
  boxes.push_back({text, caption, MessageIcon::Question, owned, true});
  return yesAnswer;
}

void ScriptedPlatform::showMessage(const std::string& text, const std::string& caption,
                                   MessageIcon icon, bool owned) {
  boxes.push_back({text, caption, icon, owned, false});
}

bool ScriptedPlatform::setFullscreenMode(int width, int height, int bits, int refreshHz) {
  return fullscreenAvailable;
}

bool ScriptedPlatform::pollEvent(PlatformEvent& event) {
  if (events.empty()) return pollControllers(event);
  event = events.front();
  events.pop_front();
  return true;
}

void ScriptedPlatform::waitEvent() { ++waits; }

bool ScriptedPlatform::keyHeld(int virtualKey) {
  return held.count(virtualKey) != 0 || controllerHolds(virtualKey);
}

ScreenPoint ScriptedPlatform::cursorPosition() {
  // The step is stored back, so stick movement adds up from call to call.
  cursor = stepPointer(cursor);
  return cursor;
}

void ScriptedPlatform::setCursorPosition(ScreenPoint point) {
  cursor = point;
  cursorPlacements.push_back(point);
}

void ScriptedPlatform::showCursor(bool shown) { cursorShown = shown; }

FileChoice ScriptedPlatform::chooseFile(const FileDialogRequest& request, std::string& path) {
  fileRequests.push_back(request);
  cursorShownAtChooser = cursorShown;
  if (fileChoice == FileChoice::Chosen) path = chosenPath;
  return fileChoice;
}

uint32_t ScriptedPlatform::milliseconds() { return clock; }

void ScriptedPlatform::sleepMilliseconds(uint32_t ms) {
  sleeps.push_back(ms);
  clock += ms;
}

void ScriptedPlatform::text(const std::string& typed) {
  PlatformEvent e;
  e.type = EventType::Text;
  e.text = typed;
  events.push_back(e);
}

void ScriptedPlatform::keyDown(int key, bool repeat) {
  PlatformEvent e;
  e.type = EventType::KeyDown;
  e.key = key;
  e.repeat = repeat;
  events.push_back(e);
}

void ScriptedPlatform::keyUp(int key) {
  PlatformEvent e;
  e.type = EventType::KeyUp;
  e.key = key;
  events.push_back(e);
}

bool openScriptedWindow(ScriptedPlatform& os, const std::string& title, int width, int height) {
  // Only the pointer is kept: on success `os` must outlive its time as the platform.
  setPlatform(&os);
  WindowRequest request;
  request.title = title;
  request.width = width;
  request.height = height;
  request.resizable = false;
  if (os.openWindow(request)) return true;
  setPlatform(nullptr);
  return false;
}
