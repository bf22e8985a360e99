// A scripted game for the demo tests: the real entry and frame loop on the scripted platform,
// with a short game played by a script frame by frame (the menu's NEW GAME, walking, turning,
// a bomb by the crates, a creature put in its blast by the editor, a code word and a jump, a
// push). A program of its own, so that every run starts from the same fresh state as the real
// game. The blasted creature leaves play about 600 frames in.
//
//   blastwick_scripted_game DATA [--late] [game options...]
//
// With --record it plays the script and records it; with --playdemo or --timedemo the script
// stays still and the demo plays. --late lets go of the walking key one frame later.
// --fingerprint FILE writes a hash of the whole grid, the boxes and the player's exact floats.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/demo_session.h"
#include "app/entry.h"
#include "core/shell.h"
#include "game/actors.h"
#include "game/play_state.h"
#include "platform/data_folder.h"
#include "platform/keys.h"
#include "platform/scripted_platform.h"
#include "world/world.h"

namespace {

constexpr uint32_t frameMs = 16;

// The script runs after every frame's swap and sets up what the next frame reads.
class ScriptedGame : public ScriptedPlatform {
 public:
  ScriptedGame(bool scripted, bool late) : scripted_(scripted), late_(late) { clock = 1000; }

  void swapBuffers() override {
    ScriptedPlatform::swapBuffers();
    if (!scripted_) return;
    clock += frameMs;
    step(++frame_);
  }

 private:
  void holdKey(int key) {
    held.insert(key);
    keyDown(key);
  }
  void letGo(int key) {
    held.erase(key);
    keyUp(key);
  }

  void step(int f) {
    const int walkEnd = late_ ? 131 : 130;
    if (f == 20) {  // NEW GAME, held for two frames
      cursor = {250, 310};
      held.insert(vk::LButton);
      leftButtonDown();
    }
    if (f == 22) held.erase(vk::LButton);
    if (f == 30) holdKey(vk::Left);  // round to +x, towards the hint crates
    if (f == 52) letGo(vk::Left);
    if (f == 60) holdKey(vk::Up);  // to cell (2, 6)
    if (f == walkEnd) letGo(vk::Up);
    if (f == 135) press(vk::Space);  // the bomb in (3, 6), in line with both crates
    if (f == 140) holdKey(vk::Left);  // a quarter turn and a few steps out of its lines
    if (f == 170) letGo(vk::Left);
    if (f == 175) holdKey(vk::Up);
    if (f == 205) letGo(vk::Up);
    if (f == 300) {  // the editor puts a creature in (3, 7), where the blast will reach
      press(vk::function(3));
      for (int i = 0; i < 3; ++i) press(vk::numpad(6));
      for (int i = 0; i < 7; ++i) press(vk::numpad(2));
      press(vk::Insert);
    }
    if (f == 380) {  // the code word for free jumps, and a jump
      press(vk::Return);
      for (char c : std::string("MOKTU")) press(c);
      press(vk::Return);
    }
    if (f == 390) holdKey(vk::RShift);
    if (f == 393) letGo(vk::RShift);
    if (f == 400) holdKey(vk::Right);  // back round to the crate row for a push
    if (f == 430) letGo(vk::Right);
    if (f == 435) press(vk::Control);
  }

  bool scripted_, late_;
  int frame_ = 0;
};

uint64_t fnv(uint64_t h, const void* data, size_t size) {
  const unsigned char* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return h;
}

bool writeFingerprint(const std::string& path) {
  uint64_t h = 0xcbf29ce484222325ull;
  h = fnv(h, world.grid, sizeof world.grid);
  h = fnv(h, world.boxes, sizeof world.boxes);
  h = fnv(h, mymd2.position.XYZ, sizeof mymd2.position.XYZ);
  h = fnv(h, &mymd2.aci, sizeof mymd2.aci);
  h = fnv(h, &mymd2.Hak, sizeof mymd2.Hak);
  h = fnv(h, &play.lives, sizeof play.lives);
  h = fnv(h, &frameState.frameRandom1, sizeof frameState.frameRandom1);
  for (const Md2Model& c : world.creatures) h = fnv(h, c.position.XYZ, sizeof c.position.XYZ);
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  std::fprintf(f, "%016llx\n", static_cast<unsigned long long>(h));
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
  const auto started = std::chrono::steady_clock::now();
  if (argc < 2) {
    std::fputs("usage: blastwick_scripted_game DATA [--late] [--fingerprint FILE] [options]\n", stderr);
    return 2;
  }
  bool late = false;
  std::string fingerprint;
  std::vector<const char*> rest = {argv[0]};
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--late") == 0) {
      late = true;
    } else if (std::strcmp(argv[i], "--fingerprint") == 0 && i + 1 < argc) {
      fingerprint = argv[++i];
    } else {
      rest.push_back(argv[i]);
    }
  }
  Options options = parseOptions(static_cast<int>(rest.size()), rest.data());
  if (!options.error.empty()) {
    std::fprintf(stderr, "%s\n", options.error.c_str());
    return 2;
  }
  options.windowed = true;
  options.fps = 0;
  setDataFolder(argv[1]);
  applyDeliverable(kBlastwick);
  // A small window draws fast (these runs are about play, not the picture); the cursor is in
  // logical points, so the clicks land the same and the game ends in the same state.
  shell.defaultWidth = 64;
  shell.defaultHeight = 48;
  ScriptedGame os(options.demo.demoToPlay().empty(), late);
  setPlatform(&os);
  int result = runSession(options, os, kBlastwick.program, started);
  if (!fingerprint.empty() && !writeFingerprint(fingerprint)) result = 1;
  setPlatform(nullptr);
  return result;
}
