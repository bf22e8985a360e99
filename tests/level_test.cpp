// The generated maps read back after a startup on the generated folder, as the game reads them:
// the start level's tables and marks, its stored paths, a way through it from the start to the
// boss, saves that give back the same bytes, the two extra maps, and the generator itself giving
// the same bytes again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/input.h"
#include "core/resources.h"
#include "core/shell.h"
#include "data_pack.h"
#include "game/actors.h"
#include "gl_test.h"
#include "map_bytes.h"
#include "platform/data_folder.h"
#include "temp_dir.h"
#include "tools/content/door_code.h"
#include "world/elements.h"
#include "world/map_file.h"
#include "world/map_load.h"
#include "world/world.h"
#include "world_fixture.h"

namespace fs = std::filesystem;

namespace {


int listSlotOf(const std::string& folder, const std::string& entry) {
  std::ifstream list(fs::path(folder) / "textures.txt");
  int count = 0;
  list >> count;
  std::string line;
  std::getline(list, line);
  for (int k = 0; k < count && std::getline(list, line); ++k) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == entry) return 24 + k;
  }
  return -1;
}

bool boxCovers(const Box& b, int x, int level, int z) {
  return x >= b.cellX && x < b.cellX + b.sizeX && z >= b.cellZ && z < b.cellZ + b.sizeZ &&
         level >= b.cellLevel && level < b.cellLevel + b.sizeLevels;
}

// The explodable box standing in a cell, or -1.
int explodableAt(int x, int z) {
  const Cell& c = world.grid[x][z][0];
  if (!c.solid || c.boxIndex < 0 || c.boxIndex >= world.boxCount) return -1;
  const Box& b = world.boxes[c.boxIndex];
  return b.Patlayabilir && boxCovers(b, x, 0, z) ? c.boxIndex : -1;
}

// Cells at the floor a player can get into: open ground without a spike, or what a bomb, a
// code or stepping up to an iron gate opens.
std::vector<std::vector<bool>> walkable() {
  std::vector<std::vector<bool>> open(mapSizeX, std::vector<bool>(mapSizeZ, false));
  for (int x = 0; x < mapSizeX; ++x) {
    for (int z = 0; z < mapSizeZ; ++z) {
      const Cell& c = world.grid[x][z][0];
      open[x][z] = !c.deadly && (!c.solid || explodableAt(x, z) >= 0);
    }
  }
  for (const Md2Model& d : world.doors) open[d.cellX][d.cellZ] = true;
  for (const ObjectDef& o : world.mapObjects) {
    if (loadedFrom(o, "objects\\demircit.txt")) open[o.cellX][o.cellZ] = true;
  }
  return open;
}

std::vector<std::vector<bool>> reachableFrom(int sx, int sz) {
  const auto open = walkable();
  std::vector<std::vector<bool>> seen(mapSizeX, std::vector<bool>(mapSizeZ, false));
  std::deque<std::pair<int, int>> queue = {{sx, sz}};
  seen[sx][sz] = true;
  while (!queue.empty()) {
    const auto [x, z] = queue.front();
    queue.pop_front();
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : steps) {
      const int nx = x + s[0], nz = z + s[1];
      if (nx < 0 || nx >= mapSizeX || nz < 0 || nz >= mapSizeZ) continue;
      if (seen[nx][nz] || !open[nx][nz]) continue;
      seen[nx][nz] = true;
      queue.push_back({nx, nz});
    }
  }
  return seen;
}

// The generated folder with a startup run on it, as the game has it before NEW GAME.
class GeneratedMaps : public GlTest {
 protected:
  void SetUp() override {
    folder = dataPack();
    if (startLevelFile().empty()) GTEST_SKIP() << "this build made no maps";
    GlTest::SetUp();
    opened = true;
    resetWorld();
    setDataFolder(folder);
    shell.dataRoot = mapRoot;
    window.keyState = input.keyState;
    ASSERT_EQ(startup(window, input.keyState), 1);
    started = true;
  }
  void TearDown() override {
    if (!opened) return;
    if (started) shutdown();
    resetWorld();
    setDataFolder("");
    GlTest::TearDown();
  }
  std::string map(const char* name) const { return (fs::path(folder) / name).string(); }
  void loadStartLevel() { ASSERT_TRUE(loadMap(map("buz1a.las"))); }

  std::string folder;
  RenderWindow window;
  bool opened = false, started = false;
};

// Counts are not fixed, so that the level can be edited: every table has entries, and each
// holds as many as the file says it stores.
TEST_F(GeneratedMaps, StartLevelFillsEveryTable) {
  loadStartLevel();
  const std::string bytes = readFile(map("buz1a.las"));
  MapFile file;
  std::string error;
  ASSERT_TRUE(parseMap(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), file,
                       error))
      << error;
  const struct {
    const char* table;
    size_t loaded, stored;
  } tables[] = {
      {"boxes", static_cast<size_t>(world.boxCount), file.boxes.size()},
      {"powerUps", world.powerUps.size(), file.powerUps.size()},
      {"creatures", world.creatures.size(), file.creatures.size()},
      {"creatureEmitters", world.creatureEmitters.size(), file.creatures.size()},
      {"spikes", world.spikes.size(), file.spikes.size()},
      {"golds", world.golds.size(), file.golds.size()},
      {"boxMovers", world.boxMovers.size(), file.boxMovers.size()},
      {"towers", world.towers.size(), file.towers.size()},
      {"towerParams", world.towerParams.size(), file.towers.size()},
      {"mapObjects", world.mapObjects.size(), file.mapObjects.size()},
      {"puzzles", world.puzzles.size(), file.puzzles.size()},
      {"lasers", world.lasers.size(), file.lasers.size()},
      {"doors", world.doors.size(), file.doors.size()},
      {"doorCodes", world.doorCodes.size(), file.doorCodes.size()},
  };
  for (const auto& t : tables) {
    EXPECT_GT(t.loaded, 0u) << t.table;
    EXPECT_EQ(t.loaded, t.stored) << t.table;
  }
  EXPECT_EQ(world.spikeCount, static_cast<int>(world.spikes.size()));
  EXPECT_EQ(world.creatureCount, static_cast<int>(world.creatures.size()));
  // Gate frames and gate models come from the objects with the gate texture, one pair each.
  EXPECT_GT(world.gateQuads.size(), 0u);
  EXPECT_EQ(world.gateModels.size(), world.gateQuads.size());
  EXPECT_EQ(world.panelObjects.size(), 1u) << "one keypad post for the one door";
  EXPECT_GT(world.golds.size(), 50u) << "the gold bonus needs more than 50";

  // One break-apart animation per explodable box, one sinking box, a mover on a box.
  int explodable = 0, sinking = 0;
  for (int i = 0; i < world.boxCount; ++i) {
    explodable += world.boxes[i].Patlayabilir;
    sinking += world.boxes[i].KutuDusebilir;
  }
  EXPECT_EQ(world.boxBlasts.size(), static_cast<size_t>(explodable));
  for (const Md2Model& blast : world.boxBlasts) {
    EXPECT_EQ(world.boxes[blast.ownerIndex].Patlayabilir, 1);
  }
  EXPECT_GE(sinking, 1);
  ASSERT_EQ(world.boxMovers.size(), 1u);
  EXPECT_GT(world.boxMovers[0].distance, 0);
}

TEST_F(GeneratedMaps, StartLevelMarksMatchItsTables) {
  loadStartLevel();
  int deadly = 0, gold = 0, powerUps = 0, gates = 0;
  for (int x = 0; x < mapSizeX; ++x) {
    for (int z = 0; z < mapSizeZ; ++z) {
      for (int l = 0; l < mapLevels; ++l) {
        const Cell& c = world.grid[x][z][l];
        deadly += c.deadly;
        gold += c.hasGold;
        powerUps += c.powerUpKind != 0;
        if (c.hasGate) {
          gates += l == 0;
          ASSERT_GE(c.gateObject, 0);
          EXPECT_TRUE(isWarpGate(world.mapObjects[c.gateObject]));
        }
      }
    }
  }
  std::set<std::array<int, 3>> spikeCells, goldCells;
  for (const ObjectDef& s : world.spikes) spikeCells.insert({s.cellX, s.cellLevel, s.cellZ});
  for (const ObjectDef& g : world.golds) goldCells.insert({g.cellX, g.cellLevel, g.cellZ});
  EXPECT_EQ(deadly, static_cast<int>(spikeCells.size()));
  EXPECT_EQ(gold, static_cast<int>(goldCells.size()));
  EXPECT_EQ(powerUps, static_cast<int>(world.powerUps.size()));
  EXPECT_EQ(gates, 3 * static_cast<int>(world.gateModels.size()))
      << "each gate three cells wide at the floor";

  // Every kind once, each in its own explodable box, marked at the box's cell.
  std::set<int> kinds;
  for (size_t i = 0; i < world.powerUps.size(); ++i) {
    const ObjectDef& p = world.powerUps[i];
    kinds.insert(p.powerUpKind);
    const Box& owner = world.boxes[p.ownerBox];
    EXPECT_EQ(owner.Patlayabilir, 1) << p.powerUpKind;
    EXPECT_EQ(owner.powerUpKind, p.powerUpKind);
    EXPECT_EQ(owner.hasPowerUp, 1);
    EXPECT_TRUE(boxCovers(owner, p.cellX, p.cellLevel, p.cellZ));
    const Cell& c = world.grid[p.cellX][p.cellZ][p.cellLevel];
    EXPECT_EQ(c.powerUpKind, p.powerUpKind);
    EXPECT_EQ(c.powerUpIndex, static_cast<int>(i));
  }
  EXPECT_EQ(kinds.size(), 32u);
  EXPECT_EQ(*kinds.begin(), 1);
  EXPECT_EQ(*kinds.rbegin(), 32);
  // The ghost and the UFO come last along the way.
  int lastCommon = 0;
  for (const ObjectDef& p : world.powerUps) {
    if (p.powerUpKind < 31) lastCommon = std::max(lastCommon, p.cellX);
  }
  for (const ObjectDef& p : world.powerUps) {
    if (p.powerUpKind >= 31) {
      EXPECT_GT(p.cellX, lastCommon);
    }
  }
}

TEST_F(GeneratedMaps, StartLevelHasTheCodedDoorTheGateAndTheBoss) {
  loadStartLevel();
  // The door's code is the one its wall panel shows, and the keypad post stands before it.
  ASSERT_EQ(world.doorCodes.size(), 1u);
  EXPECT_EQ(world.doorCodes[0], kStartDoorCode);
  const int plaque = listSlotOf(folder, "DATA\\sifre.dds");
  ASSERT_GE(plaque, 24);
  EXPECT_EQ(world.puzzles[0].texture, static_cast<int>(res.textureTable[plaque]));
  EXPECT_NE(world.puzzles[0].texture, 0);
  const ObjectDef& post = world.mapObjects[world.panelObjects[0]];
  const Md2Model& door = world.doors[0];
  EXPECT_EQ(post.cellX + 1, door.cellX - 1) << "the keypad cell lies right before the door";
  EXPECT_EQ(post.cellZ, door.cellZ);
  EXPECT_EQ(world.grid[post.cellX + 1][post.cellZ][0].solid, 0);
  EXPECT_EQ(world.grid[door.cellX][door.cellZ][0].solid, 1);
  EXPECT_LT(std::abs(world.puzzles[0].cellX - door.cellX) + std::abs(world.puzzles[0].cellZ - door.cellZ), 4);

  // The iron gate is passed along z: open ground on both sides.
  int ironGates = 0;
  for (const ObjectDef& o : world.mapObjects) {
    if (!loadedFrom(o, "objects\\demircit.txt")) continue;
    ++ironGates;
    EXPECT_EQ(world.grid[o.cellX][o.cellZ][0].solid, 1);
    EXPECT_EQ(world.grid[o.cellX][o.cellZ - 1][0].solid, 0);
    EXPECT_EQ(world.grid[o.cellX][o.cellZ + 1][0].solid, 0);
  }
  EXPECT_EQ(ironGates, 1);

  // The boss and its rider next to each other in the table, where the boss waits.
  const auto boss = std::find_if(world.creatures.begin(), world.creatures.end(),
                                 [](const Md2Model& m) { return m.kind == 11; });
  ASSERT_NE(boss, world.creatures.end());
  ASSERT_NE(boss + 1, world.creatures.end());
  EXPECT_EQ((boss + 1)->kind, 12);
  EXPECT_LE(distance(boss->position, vec3(4100, 25, 200)), 40.0f);
  // Ordinary creatures roam open ground.
  std::set<int> ordinary;
  for (const Md2Model& m : world.creatures) {
    if (m.kind >= 11) continue;
    ordinary.insert(m.kind);
    const int x = cellOf(m.position.x()), z = cellOf(m.position.z());
    int open = 0;
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dz = -1; dz <= 1; ++dz) open += !world.grid[x + dx][z + dz][0].solid;
    }
    EXPECT_GE(open, 7) << "creature of kind " << m.kind;
  }
  EXPECT_EQ(ordinary.size(), 11u) << "every ordinary kind once";
}

// Models are not all in the pack yet: the stored paths are checked against the program's own
// model table, and each one must be found once the player's model is in the folder.
TEST_F(GeneratedMaps, StoredPathsNameTheProgramsFiles) {
  loadStartLevel();
  const bool modelsPresent = !resolveDataPath(mapRoot + "MD2s\\spiff\\tris.md2").empty();
  for (const Md2Model& m : world.creatures) {
    ASSERT_GE(m.kind, 0);
    ASSERT_LE(m.kind, 12);
    EXPECT_EQ(std::string(m.modelPath), res.modelPathTable[m.kind]);
    EXPECT_EQ(m.texture, res.modelTextures[m.kind == 12 ? 10 : m.kind]);
    if (modelsPresent) {
      EXPECT_NE(resolveDataPath(m.modelPath), "") << m.modelPath;
    }
  }
  for (const Md2Model& d : world.doors) {
    EXPECT_EQ(std::string(d.modelPath), mapRoot + "MD2s\\denemekapi.md2");
    EXPECT_EQ(d.texture, res.panelTextures[4]);
    if (modelsPresent) {
      EXPECT_NE(resolveDataPath(d.modelPath), "");
    }
  }
  for (const Md2Model& b : world.boxBlasts) {
    EXPECT_EQ(std::string(b.modelPath), mapRoot + "MD2s\\BoxExplode2.md2");
    if (modelsPresent) {
      EXPECT_NE(resolveDataPath(b.modelPath), "");
    }
  }
  for (const ObjectDef& o : world.mapObjects) {
    EXPECT_NE(resolveDataPath(o.filePath), "") << o.filePath;
    EXPECT_GT(o.triangleCount, 0) << o.filePath;
  }
  for (const ObjectDef& p : world.powerUps) EXPECT_NE(p.texture, 0) << p.powerUpKind;
}

TEST_F(GeneratedMaps, StartLevelCanBeCrossedFromTheStartToTheBoss) {
  loadStartLevel();
  const int sx = cellOf(mymd2.position.x()), sz = cellOf(mymd2.position.z());
  const auto reach = reachableFrom(sx, sz);
  EXPECT_TRUE(reach[cellOf(4100)][cellOf(200)]) << "the boss's waiting place";
  for (const ObjectDef& g : world.golds) {
    if (g.cellLevel == 0) {
      EXPECT_TRUE(reach[g.cellX][g.cellZ]) << g.cellX << ", " << g.cellZ;
    }
  }
  // Each crate can be blown up: a reachable open cell beside it takes the bomb, and the player
  // stands in another one beside that.
  const auto open = walkable();
  auto freeReached = [&](int x, int z) {
    return x >= 0 && x < mapSizeX && z >= 0 && z < mapSizeZ && reach[x][z] && open[x][z] &&
           !world.grid[x][z][0].solid;
  };
  const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (int i = 0; i < world.boxCount; ++i) {
    const Box& b = world.boxes[i];
    if (!b.Patlayabilir) continue;
    bool bombable = false;
    for (const auto& s : steps) {
      const int bx = b.cellX + s[0], bz = b.cellZ + s[1];
      if (!freeReached(bx, bz)) continue;
      for (const auto& t : steps) bombable = bombable || freeReached(bx + t[0], bz + t[1]);
    }
    EXPECT_TRUE(bombable) << "box " << i << " at " << b.cellX << ", " << b.cellZ;
  }
}

TEST_F(GeneratedMaps, EveryMapSavesBackToTheSameBytes) {
  TempDir dir;
  for (const char* name : {"buz1a.las", "bos.las", "deneme.las"}) {
    ASSERT_TRUE(loadMap(map(name))) << name;
    const std::string copy = dir.path() + "/" + name;
    ASSERT_TRUE(saveMap(copy)) << name;
    EXPECT_EQ(readFile(copy), readFile(map(name))) << name;
  }
}

TEST_F(GeneratedMaps, ExtraMapsAreAnEmptyFloorAndOneOfEach) {
  EXPECT_EQ(readFile(map("bos.las")).size(), 76u);
  ASSERT_TRUE(loadMap(map("bos.las")));
  EXPECT_EQ(world.boxCount, 0);
  EXPECT_TRUE(world.creatures.empty() && world.mapObjects.empty() && world.golds.empty());

  ASSERT_TRUE(loadMap(map("deneme.las")));
  int explodable = 0, sinking = 0;
  for (int i = 0; i < world.boxCount; ++i) {
    explodable += world.boxes[i].Patlayabilir;
    sinking += world.boxes[i].KutuDusebilir;
  }
  EXPECT_EQ(explodable, 1);
  EXPECT_EQ(sinking, 1);
  const size_t ones[] = {world.powerUps.size(), world.boxMovers.size(), world.spikes.size(),
                         world.golds.size(),    world.towers.size(),    world.puzzles.size(),
                         world.lasers.size(),   world.doors.size(),     world.gateModels.size(),
                         world.panelObjects.size()};
  for (size_t n : ones) EXPECT_EQ(n, 1u);
  EXPECT_EQ(world.mapObjects.size(), static_cast<size_t>(res.objectFileCount));
  ASSERT_EQ(world.creatures.size(), 3u);
  EXPECT_EQ(world.creatures[1].kind, 11);
  EXPECT_EQ(world.creatures[2].kind, 12);
}

CommandRun runTool(const std::string& args) {
  return runCommand(binaryFolder() + "/blastwick-levels " + args + " 2>&1");
}

// The build made the maps once; a second run gives the same files, and the picture mode draws.
TEST(LevelTool, GivesTheSameBytesAgainAndDrawsTheMap) {
  const fs::path data = dataPack();
  if (startLevelFile().empty() || !fs::exists(binaryFolder() + "/blastwick-levels")) {
    GTEST_SKIP() << "the level generator is built with the programs";
  }
  TempDir dir;
  const CommandRun build = runTool(data.string() + " " + dir.path());
  ASSERT_EQ(build.status, 0) << build.out;
  for (const char* name : {"buz1a.las", "bos.las", "deneme.las"}) {
    EXPECT_EQ(readFile(dir.path() + "/" + name), readFile((data / name).string())) << name;
  }
  const std::string png = dir.path() + "/map.png";
  const CommandRun draw = runTool("--map-png " + png + " " + data.string());
  ASSERT_EQ(draw.status, 0) << draw.out;
  const std::string head = readFile(png).substr(0, 24);
  ASSERT_EQ(head.size(), 24u);
  EXPECT_EQ(head.substr(1, 3), "PNG");
  EXPECT_EQ(runTool("").status, 2);
  EXPECT_EQ(runTool(dir.path() + "/nowhere").status, 1);
}

}  // namespace
