#include "platform/demo_player.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

#include "platform/keys.h"
#include "platform/message_box.h"

namespace {

bool takesEvent(DemoAsk ask) { return ask == DemoAsk::Event || ask == DemoAsk::NoEvent; }

std::string named(DemoAsk ask, int key) {
  std::string name = demoAskName(ask);
  if (ask == DemoAsk::KeyHeld) name += ' ' + std::to_string(key);
  return name;
}

}  // namespace

const DemoRecord* DemoPlayer::next(DemoAsk ask, int key) {
  if (over_) return nullptr;
  const bool inFrames = frame_ < demo_.frames.size();
  const DemoSpan block = inFrames ? demo_.frames[frame_] : demo_.closing;
  if (at_ < block.begin) at_ = block.begin;
  if (at_ >= block.end) {
    if (inFrames) {
      partWays("asked for " + named(ask, key) + " after the last record of the frame");
    } else {
      over_ = true;
    }
    return nullptr;
  }
  size_t after = at_;
  record_ = demoRecordAt(demo_, after);
  const DemoRecord& r = record_;
  const bool fits = ask == DemoAsk::Event ? takesEvent(r.ask)
                                          : r.ask == ask && (ask != DemoAsk::KeyHeld || r.heldKey == key);
  if (!fits) {
    partWays("asked for " + named(ask, key) + " where the demo holds " + named(r.ask, r.heldKey));
    return nullptr;
  }
  at_ = after;
  return &r;
}

void DemoPlayer::partWays(const std::string& what) {
  over_ = true;
  outOfStep_ = "the game " + what + " in frame " + std::to_string(frame_ + 1);
}

// The viewer may close the window or press Escape to stop; nothing else they do reaches the game.
void DemoPlayer::watchViewer() {
  PlatformEvent e;
  while (real_.pollEvent(e)) {
    if (e.type == EventType::Close || (e.type == EventType::KeyDown && e.key == vk::Escape)) {
      over_ = true;
    }
  }
}

void DemoPlayer::keepPace(uint32_t recordedMs) {
  const uint32_t now = real_.milliseconds();
  if (!paced_) {
    paced_ = true;
    recordedStart_ = recordedMs;
    realStart_ = now;
    return;
  }
  const uint32_t due = realStart_ + (recordedMs - recordedStart_);
  // In short waits, so that a long recorded pause can still be stopped.
  for (uint32_t t = real_.milliseconds(); static_cast<int32_t>(due - t) > 0 && !over_;
       t = real_.milliseconds()) {
    real_.sleepMilliseconds(std::min<uint32_t>(due - t, 50));
    watchViewer();
  }
}

// Once the demo is over the game gets only Close events; a question they raise (quit over
// unsaved edits) must let it end, or the playback would never stop.
bool DemoPlayer::askYesNo(const std::string& text, const std::string& caption, bool owned) {
  if (!windowOpen_) return false;  // the full-screen question: a demo plays in a window
  const DemoRecord* r = next(DemoAsk::Answer);
  return r ? r->yes != 0 : over_;
}

// The recorded player answered the boxes; the viewer only reads what they said.
void DemoPlayer::showMessage(const std::string& text, const std::string& caption,
                             MessageIcon icon, bool owned) {
  std::fprintf(stderr, "%s\n", boxLine({text, caption, icon, false}).c_str());
}

bool DemoPlayer::openWindow(const WindowRequest& request) {
  windowOpen_ = real_.openWindow(request);
  return windowOpen_;
}

void DemoPlayer::swapBuffers() {
  real_.swapBuffers();
  // A frame counts as drawn when the drawing is done: some drivers' swap returns before that.
  if (pace_ == DemoPace::Fastest) glFinish();
  const Clock::time_point now = Clock::now();
  const bool first = lastSwap_ == Clock::time_point{};
  const double ms =
      std::chrono::duration<double, std::milli>(now - (first ? started_ : lastSwap_)).count();
  if (first) {
    startupMs_ = ms;
  } else {
    frameMs_.push_back(ms);
  }
  lastSwap_ = now;
  if (over_ || frame_ >= demo_.frames.size()) return;
  if (std::max(at_, demo_.frames[frame_].begin) != demo_.frames[frame_].end) {
    partWays("ended the frame before reading all of its records");
    return;
  }
  ++frame_;
}

bool DemoPlayer::pollEvent(PlatformEvent& event) {
  watchViewer();
  const DemoRecord* r = next(DemoAsk::Event);
  event = PlatformEvent{};
  if (!r) {
    event.type = EventType::Close;
    return true;
  }
  if (r->ask == DemoAsk::NoEvent) return false;
  event.type = static_cast<EventType>(r->eventType);
  event.key = r->key;
  event.repeat = r->repeat != 0;
  event.size = static_cast<SizeKind>(r->sizeKind);
  event.width = r->width;
  event.height = r->height;
  event.text = r->text;
  return true;
}

bool DemoPlayer::keyHeld(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return false;
  const DemoRecord* r = next(DemoAsk::KeyHeld, virtualKey);
  return r && r->yes;
}

ScreenPoint DemoPlayer::cursorPosition() {
  if (const DemoRecord* r = next(DemoAsk::Cursor)) lastCursor_ = {r->x, r->y};
  return lastCursor_;
}

FileChoice DemoPlayer::chooseFile(const FileDialogRequest& request, std::string& path) {
  const DemoRecord* r = next(DemoAsk::FileChoice);
  if (!r) return FileChoice::Cancelled;
  const FileChoice choice = static_cast<FileChoice>(r->choice);
  if (choice == FileChoice::Chosen) {
    if (r->path.empty()) return FileChoice::Cancelled;  // a chosen path is never empty
    path = r->path;
  }
  return choice;
}

uint32_t DemoPlayer::milliseconds() {
  const DemoRecord* r = next(DemoAsk::Clock);
  if (!r) return lastClock_;
  lastClock_ = r->ms;
  if (pace_ == DemoPace::Recorded) keepPace(r->ms);
  return r->ms;
}

uint32_t DemoPlayer::randomSeed() {
  const DemoRecord* r = next(DemoAsk::Seed);
  return r ? r->seed : 0;
}
