// The soak: the real frame on the generated start level for many frames of seeded random input:
// every play and editor key, held keys, clicks and cursor moves, typed text (code-page letters
// and characters it lacks among them), F1 loading the maps of a folder or a typed path, F2
// saving into a temporary folder. Built under the sanitizers; a finding ends the run. A map the
// game saved must read back.
//
//   blastwick_soak FRAMES SEED MAP-FOLDER
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/frame.h"
#include "game/play_state.h"
#include "play_harness.h"
#include "world/map_commands.h"
#include "world/map_load.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

// The game's randoms must not move with ours: the soak keeps its own generator.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 2862933555777941757ull + 3037000493ull) {}
  uint32_t next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state_ >> 33);
  }
  uint32_t below(uint32_t n) { return next() % n; }
  bool chance(uint32_t inN) { return below(inN) == 0; }

 private:
  uint64_t state_;
};

struct Figures {
  long keys = 0, texts = 0, clicks = 0, typedPaths = 0, newGames = 0, messages = 0, saves = 0;
};

// Text as it may come from a keyboard: name characters, code-page letters, and now and then a
// character the code page lacks. No '/': a typed save stays in the soak's own folder.
std::string randomText(Random& r) {
  static const char pieces[] = "abcxyzABCXYZ0129_-. \xFC\xF0\xFD\xDD\xE7";
  std::string text;
  for (uint32_t n = 1 + r.below(4); n > 0; --n) {
    text += r.chance(20) ? '\0' : pieces[r.below(sizeof pieces - 1)];
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: blastwick_soak FRAMES SEED MAP-FOLDER\n");
    return 2;
  }
  const long frames = std::atol(argv[1]);
  Random r(std::strtoull(argv[2], nullptr, 10));
  std::vector<std::string> maps;
  for (const auto& entry : fs::directory_iterator(argv[3])) {
    if (entry.is_regular_file()) maps.push_back(fs::absolute(entry.path()).string());
  }
  std::sort(maps.begin(), maps.end());
  if (maps.empty()) return 2;
  // Saves under a typed name land in the working folder: the soak works in its own.
  const fs::path saves = fs::temp_directory_path() / ("blastwick-soak-" + std::to_string(getpid()));
  fs::create_directories(saves);
  fs::current_path(saves);

  fuzz::PlayHarness game;
  if (!startNewGame()) return 3;
  Figures n;
  const auto began = std::chrono::steady_clock::now();
  const int heldKeys[] = {vk::Up, vk::Down, vk::Left, vk::Right, vk::Shift, vk::RShift,
                          vk::Control, vk::Space, vk::function(10), vk::LButton, vk::RButton};
  for (long f = 0; f < frames; ++f) {
    for (uint32_t e = r.below(4); e > 0; --e) {
      switch (r.below(8)) {
        case 0:
        case 1: {
          const int key = fuzz::playKeys[r.below(fuzz::playKeyCount)];
          // What the map keys' chooser answers: a map of the folder, a save beside the
          // others, no chooser (the typed line), or a cancel.
          game.os.fileChoice = static_cast<FileChoice>(r.below(3));
          game.os.chosenPath = key == vk::function(2)
                                   ? (saves / ("save-" + std::to_string(r.below(8)) + ".las")).string()
                                   : maps[r.below(static_cast<uint32_t>(maps.size()))];
          // Handled at once, so the chooser's answer meets its own key.
          game.press(key);
          game.pump();
          ++n.keys;
          break;
        }
        case 2: {
          const int key = heldKeys[r.below(sizeof heldKeys / sizeof heldKeys[0])];
          if (game.os.held.erase(key) != 0) {
            game.os.keyUp(key);
          } else {
            game.os.held.insert(key);
            game.os.keyDown(key);
          }
          break;
        }
        case 3:
          game.os.cursor = {static_cast<int>(r.below(1024)), static_cast<int>(r.below(768))};
          if (r.chance(2)) {
            game.os.leftButtonDown();
            ++n.clicks;
          }
          break;
        case 4:
          game.os.text(randomText(r));
          ++n.texts;
          break;
        case 5:
          // A typed path finished: a map of the folder to load, or a save.
          if (pathPrompt.open) {
            pathPrompt.typed = pathPrompt.save ? (saves / "typed.las").string()
                                               : maps[r.below(static_cast<uint32_t>(maps.size()))];
            game.press(vk::Return);
            ++n.typedPaths;
          }
          break;
        default:
          break;
      }
    }
    const size_t boxesBefore = game.os.boxes.size();
    game.frame(1 + r.below(60));
    n.messages += static_cast<long>(game.os.boxes.size() - boxesBefore);
    // Back to the start level now and then, and out of the menu when play has ended.
    if (r.chance(5000) || (play.menuActive && r.chance(300))) {
      play.newGameRefused = 0;
      if (!startNewGame()) return 3;
      game.enterPlay();
      ++n.newGames;
    }
  }
  // Every map the game saved reads back.
  for (const auto& entry : fs::directory_iterator(saves)) {
    MapFile map;
    std::string error;
    if (entry.path().extension() == ".las") {
      ++n.saves;
      if (!readMapFile(entry.path().string(), map, error)) {
        std::fprintf(stderr, "soak: the saved %s does not read back: %s\n",
                     entry.path().c_str(), error.c_str());
        return 1;
      }
    }
  }
  fs::remove_all(saves);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf(
      "soak: %ld frames in %.0f s (%.1f frames/s): %ld key presses, %ld texts, %ld clicks, "
      "%ld typed paths, %ld new games, %ld messages, %ld saved files read back\n",
      frames, seconds, static_cast<double>(frames) / seconds, n.keys, n.texts, n.clicks,
      n.typedPaths, n.newGames, n.messages, n.saves);
  return 0;
}
