/*
 * Passes the game's questions to the real platform, packs each answer into a DemoRecord tagged
 * with what was asked, and returns that same answer to the game. Records reach the writer in the
 * order of the calls, which is the order DemoPlayer demands them in, so a new question to the
 * outside needs a record here and a matching read there. Nothing is written until a window has
 * opened; from then on each buffer swap closes a frame.
 */
#include "platform/demo_recorder.h"

#include "platform/demo_file.h"

bool DemoRecorder::askYesNo(const std::string& text, const std::string& caption, bool owned) {
  DemoRecord r;
  r.ask = DemoAsk::Answer;
  r.yes = real_.askYesNo(text, caption, owned) ? 1 : 0;
  record(r);
  return r.yes != 0;
}

bool DemoRecorder::openWindow(const WindowRequest& request) {
  const bool opened = real_.openWindow(request);
  // Once on, it stays on, even if a later window fails to open.
  recording_ = recording_ || opened;
  return opened;
}

// The swap ends the frame.
void DemoRecorder::swapBuffers() {
  real_.swapBuffers();
  if (recording_) writer_.endFrame();
}

bool DemoRecorder::pollEvent(PlatformEvent& event) {
  const bool got = real_.pollEvent(event);
  DemoRecord r;
  // An empty poll is recorded too, because playback takes one record for every call.
  r.ask = got ? DemoAsk::Event : DemoAsk::NoEvent;
  if (got) {
    r.eventType = static_cast<uint8_t>(event.type);
    r.key = event.key;
    r.repeat = event.repeat ? 1 : 0;
    r.sizeKind = static_cast<uint8_t>(event.size);
    r.width = event.width;
    r.height = event.height;
    r.text = event.text;
  }
  record(r);
  return got;
}

bool DemoRecorder::keyHeld(int virtualKey) {
  // The game asks only about its own key codes; anything else is never held.
  if (virtualKey < 0 || virtualKey > 255) return false;
  const bool held = real_.keyHeld(virtualKey);
  DemoRecord r;
  r.ask = DemoAsk::KeyHeld;
  r.heldKey = static_cast<uint8_t>(virtualKey);
  r.yes = held ? 1 : 0;
  record(r);
  return held;
}

ScreenPoint DemoRecorder::cursorPosition() {
  const ScreenPoint p = real_.cursorPosition();
  DemoRecord r;
  r.ask = DemoAsk::Cursor;
  r.x = p.x;
  r.y = p.y;
  record(r);
  return p;
}

FileChoice DemoRecorder::chooseFile(const FileDialogRequest& request, std::string& path) {
  FileChoice choice = real_.chooseFile(request, path);
  // No path of this system is that long: the chooser answered with something else.
  if (choice == FileChoice::Chosen && path.size() > maxDemoPathBytes) choice = FileChoice::Cancelled;
  DemoRecord r;
  r.ask = DemoAsk::FileChoice;
  r.choice = static_cast<uint8_t>(choice);
  if (choice == FileChoice::Chosen) r.path = path;
  record(r);
  return choice;
}

uint32_t DemoRecorder::milliseconds() {
  DemoRecord r;
  r.ask = DemoAsk::Clock;
  // The clock is read once, so the game and the demo get the same value.
  r.ms = real_.milliseconds();
  record(r);
  return r.ms;
}

uint32_t DemoRecorder::randomSeed() {
  DemoRecord r;
  r.ask = DemoAsk::Seed;
  r.seed = real_.randomSeed();
  record(r);
  return r.seed;
}
