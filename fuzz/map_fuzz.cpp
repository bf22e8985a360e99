// Map files on arbitrary bytes, through the whole game: a file the parser accepts must write back
// to bytes it reads the same way and list without failing; then the file is loaded into the
// world as F1 loads it (refused files leave the level in play) and played for 32 frames of the
// real frame with scripted keys, clicks and text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "play_harness.h"
#include "world/map_file.h"
#include "world/map_load.h"

namespace {

// The keys of each frame: walk and turn held throughout, one press per frame from the list,
// so every rule that reads a key gets its turn over a few inputs.
void playFrames(fuzz::PlayHarness& game, uint32_t seed) {
  game.os.held = {vk::Up};
  for (int f = 0; f < 32; ++f) {
    if (f == 8) game.os.held = {vk::Left, vk::Shift};
    if (f == 16) game.os.held = {vk::Down, vk::Right, vk::Control};
    game.press(fuzz::playKeys[(seed + static_cast<uint32_t>(f) * 7) % fuzz::playKeyCount]);
    if (f % 5 == 0) {
      game.os.cursor = {static_cast<int>((seed >> 3) % 1024), static_cast<int>((seed >> 13) % 768)};
      game.os.leftButtonDown();
    }
    game.frame(16 + (seed >> f % 24) % 40);
  }
  game.os.held.clear();
  // Leaves no line open for the next input.
  if (input.textEntryMode) game.press(vk::Return);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::PlayHarness game;
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("blastwick-map-fuzz-" + std::to_string(getpid()) +
                                                 ".las"))
          .string();

  MapFile map;
  std::string error;
  const bool parsed = parseMap(data, size, map, error);
  if (!parsed) {
    if (error.empty()) std::abort();
  } else {
    const std::vector<unsigned char> bytes = serializeMap(map);
    MapFile again;
    if (!parseMap(bytes.data(), bytes.size(), again, error)) std::abort();
    if (serializeMap(again) != bytes) std::abort();
    describeMap(map, true);
  }

  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                              static_cast<std::streamsize>(size));
  game.os.boxes.clear();
  const bool loaded = loadMap(path);
  // The load refuses exactly what the parser refuses, and says why in one message.
  if (loaded != parsed || (!loaded && game.os.boxes.size() != 1)) std::abort();
  game.enterPlay();
  uint32_t seed = 2166136261u;
  for (size_t i = 0; i < size; ++i) seed = (seed ^ data[i]) * 16777619u;
  playFrames(game, seed);
  return 0;
}
