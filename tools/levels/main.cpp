// blastwick-levels: writes the maps of the data folder, "buz1a.las" and the editor's two extra
// maps, through the game's own world tables and saveMap after a headless startup on that
// folder, so every texture name a map stores is the one the program assigns. Same bytes on
// every run. With --map-png it draws a top-down picture of a map instead.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "app/startup.h"
#include "builder.h"
#include "core/input.h"
#include "core/shell.h"
#include "levels.h"
#include "map_picture.h"
#include "platform/codepage.h"
#include "platform/data_folder.h"
#include "platform/scripted_platform.h"
#include "platform/sdl_platform.h"
#include "world/map_load.h"

namespace {

const char* const usage =
    "usage: blastwick-levels DATA_FOLDER [OUT_FOLDER]\n"
    "       blastwick-levels --map-png OUT.png DATA_FOLDER [MAP]\n"
    "  builds buz1a.las, bos.las and deneme.las from the data folder's content into OUT_FOLDER\n"
    "  (the data folder itself by default); --map-png draws MAP (default buz1a.las there)\n";

struct Level {
  const char* file;
  void (*build)();
};

const Level levels[] = {
    {"buz1a.las", buildStartLevel},
    {"bos.las", buildEmptyFloor},
    {"deneme.las", buildTestArena},
};

// The game as it starts: an offscreen window, the data folder, startup.
class HeadlessGame {
 public:
  bool start(const std::string& dataFolder) {
    if (!openScriptedWindow(os_, "blastwick-levels", 256, 256)) return false;
    windowOpen_ = true;
    setDataFolder(dataFolder);
    shell.dataRoot = "C:\\zarvoni\\";
    if (resolveDataPath(shell.dataRoot + "textures.txt").empty()) return false;
    window_.keyState = input.keyState;
    started_ = startup(window_, input.keyState) == 1;
    return started_;
  }
  ~HeadlessGame() {
    if (started_) shutdown();
    if (windowOpen_) os_.closeWindow();
    setPlatform(nullptr);
  }
  // What the loaders said, once each, in the terminal's encoding. Models that are not in the
  // folder yet are named here; the maps still store their paths.
  void reportMessages() const {
    std::set<std::string> seen;
    for (const ShownBox& box : os_.boxes) {
      if (!seen.insert(box.text).second) continue;
      std::fprintf(stderr, "blastwick-levels: note: %s\n", windows1254ToUtf8(box.text).c_str());
    }
  }

 private:
  ScriptedPlatform os_;
  RenderWindow window_;
  bool windowOpen_ = false;
  bool started_ = false;
};

int fail(const std::string& what) {
  std::fprintf(stderr, "blastwick-levels: %s\n", what.c_str());
  return 1;
}

int buildLevels(HeadlessGame& game, const std::string& outFolder) {
  int result = 0;
  for (const Level& level : levels) {
    level.build();
    if (!levelIsSound()) return fail(std::string(level.file) + " was not built");
    if (!saveMap(outFolder + "/" + level.file)) result = fail(std::string(level.file) + " was not saved");
  }
  game.reportMessages();
  return result;
}

int drawMap(HeadlessGame& game, const std::string& png, const std::string& map) {
  if (!loadMap(map)) return fail(map + " cannot be loaded");
  const size_t slash = map.rfind('/');
  if (!writeMapPicture(png, slash == std::string::npos ? map : map.substr(slash + 1))) {
    return fail(png + " cannot be written");
  }
  std::printf("png: %s\n", png.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool picture = argc > 1 && std::strcmp(argv[1], "--map-png") == 0;
  const int first = picture ? 3 : 1;
  if (argc < first + 1 || argc > first + 2 || argv[first][0] == '-') {
    std::fputs(usage, stderr);
    return 2;
  }
  const std::string dataFolder = argv[first];
  const std::string extra = argc == first + 2 ? argv[first + 1] : "";
  // The build runs this without a display or a sound card.
  useOffscreenVideo(true);
  useSilentSound(true);
  HeadlessGame game;
  if (!game.start(dataFolder)) return fail("no headless startup on " + dataFolder);
  if (picture) return drawMap(game, argv[2], extra.empty() ? dataFolder + "/buz1a.las" : extra);
  return buildLevels(game, extra.empty() ? dataFolder : extra);
}
