// Map files into the world and back: every section rebuilt into tables and marks, the clearing
// of the old level, refused files that leave the world alone, stored paths held to the data
// folder, and saves that never lose the previous file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <tuple>

#include "core/input.h"
#include "core/resources.h"
#include "core/shell.h"
#include "game/actors.h"
#include "game/play_state.h"
#include "map_bytes.h"
#include "md2_writer.h"
#include "platform/data_folder.h"
#include "platform/scripted_platform.h"
#include "temp_dir.h"
#include "world/map_load.h"
#include "world/world.h"
#include "world_fixture.h"

namespace {

constexpr GLuint spikeTextureName = 601, goldTextureName = 602, bombTextureName = 612;

const char* const definition =
    "vertices\n3\n0 0 0\n10 0 0\n0 10 0\n"
    "texture vertices\n3\n0 0 0\n1 0 0\n0 1 0\n"
    "texture faces\n1\n1 2 3\n"
    "faces\n1\n1 2 3\n";

std::string md2File() {
  Md2Fixture fixture;
  fixture.frameCount = 2;
  const std::vector<unsigned char> bytes = writeMd2(fixture);
  return std::string(bytes.begin(), bytes.end());
}

struct At {
  int x, level, z;
  bool operator==(const At& o) const { return x == o.x && level == o.level && z == o.z; }
  bool operator<(const At& o) const {
    return std::tie(x, level, z) < std::tie(o.x, o.level, o.z);
  }
};
std::ostream& operator<<(std::ostream& os, const At& a) {
  return os << "(" << a.x << ", " << a.level << ", " << a.z << ")";
}

Cell& cell(At a) { return world.grid[a.x][a.z][a.level]; }

// Cells of the storage whose field is non-zero, sorted by x, level, z.
std::vector<At> marked(int32_t Cell::*field) {
  std::vector<At> cells;
  for (int x = 0; x < gridX; ++x)
    for (int z = 0; z < gridZ; ++z)
      for (int l = 0; l < gridLevels; ++l)
        if (world.grid[x][z][l].*field != 0) cells.push_back({x, l, z});
  std::sort(cells.begin(), cells.end());
  return cells;
}

class MapLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    setPlatform(&os);
    resetWorld();
    shell.dataRoot = mapRoot;
    setDataFolder(dir.path() + "/data");
    const std::string md2 = md2File();
    for (const char* model : {"BoxExplode2.md2", "goblin/goblin.md2", "deneme.md2",
                              "denemekapi.md2", "Kapipatla.md2"}) {
      dir.write(std::string("data/MD2s/") + model, md2);
    }
    for (const char* file : {"diken.txt", "altin.txt", "kule.txt", "bombrange.txt",
                             "objects/gate.txt", "objects/panel.txt", "objects/demircit3.txt"}) {
      dir.write(std::string("data/") + file, definition);
    }
    dir.write("outside.md2", md2);
    dir.write("outside.txt", definition);
    res.panelTextures[1] = gateTextureName;
    res.panelTextures[2] = frameTextureName;
    res.panelTextures[3] = panelTextureName;
    res.panelTextures[4] = doorTextureName;
    res.textureTable[4] = spikeTextureName;
    res.textureTable[5] = goldTextureName;
    res.textureTable[12] = bombTextureName;
  }
  void TearDown() override {
    setDataFolder("");
    setPlatform(nullptr);
  }

  std::string mapFile(const std::string& bytes, const std::string& name = "level.las") {
    return dir.write("maps/" + name, bytes);
  }
  bool loadEverySection() { return loadMap(mapFile(everySectionMap(mapRoot))); }

  ScriptedPlatform os;
  TempDir dir;
};

TEST_F(MapLoad, EverySectionFillsItsTable) {
  ASSERT_TRUE(loadEverySection());
  EXPECT_TRUE(os.boxes.empty()) << os.boxes[0].text;

  EXPECT_EQ(mymd2.position.x(), 100.0f);
  EXPECT_EQ(mymd2.position.z(), 200.0f);
  EXPECT_EQ(world.boxCount, 2);
  EXPECT_EQ(world.YerTextureID, 40);
  EXPECT_EQ(world.MapSize, 2);

  ASSERT_EQ(world.powerUps.size(), 2u);
  EXPECT_EQ(world.powerUps[0].texture, static_cast<int>(bombTextureName));
  EXPECT_EQ(world.powerUps[0].triangleCount, 1);
  EXPECT_EQ(world.powerUps[0].ownerBox, 0);
  EXPECT_EQ(world.powerUps[1].texture, 0);  // kind 40 has no definition
  EXPECT_EQ(world.powerUps[1].triangleCount, 0);

  ASSERT_EQ(world.boxBlasts.size(), 1u);
  const Md2Model& blast = world.boxBlasts[0];
  EXPECT_EQ(blast.position.x(), 100.0f);  // over box 0 at (80, 0, 120)
  EXPECT_EQ(blast.position.y(), 2.0f);
  EXPECT_EQ(blast.position.z(), 140.0f);
  EXPECT_EQ(blast.ownerIndex, 0);
  EXPECT_EQ(blast.texture, 28u);
  EXPECT_EQ(blast.animFps, 4.0f);
  EXPECT_EQ(blast.currentAnimation, 0);
  EXPECT_TRUE(blast.frameVertices);

  ASSERT_EQ(world.creatures.size(), 2u);
  EXPECT_EQ(world.remainingCreatures, 2);
  EXPECT_EQ(world.creatureCount, 2);
  EXPECT_EQ(world.currentCreature, 1);
  const Md2Model& goblin = world.creatures[0];
  const Md2Model& special = world.creatures[1];
  EXPECT_EQ(goblin.showHealthBar, 1);
  EXPECT_EQ(special.showHealthBar, 0);
  EXPECT_EQ(goblin.animRanges[2].first, 178);
  EXPECT_EQ(special.animRanges[2].first, 60);
  EXPECT_EQ(goblin.target.x(), 300.0f);
  EXPECT_EQ(goblin.aci, 90);
  EXPECT_EQ(goblin.DonmeHizi, 2);
  EXPECT_EQ(goblin.Hak, 100);
  EXPECT_EQ(goblin.slowDuration, 10000u);
  EXPECT_EQ(goblin.arrived, 1);
  ASSERT_EQ(world.creatureEmitters.size(), 2u);
  EXPECT_EQ(world.creatureEmitters[1].gravityScale, 15.0f);
  EXPECT_EQ(world.creatureEmitters[1].pos.y(), 10.0f);
  EXPECT_EQ(world.creatureEmitters[1].vel.x(), 2.2f);

  EXPECT_EQ(world.spikeCount, 2);
  EXPECT_EQ(world.currentSpike, 1);
  EXPECT_EQ(world.spikes[1].cellX, 6);
  EXPECT_EQ(world.spikes[1].texture, static_cast<int>(spikeTextureName));
  EXPECT_EQ(world.currentGold, 0);
  EXPECT_EQ(world.golds[0].position.x(), 420.0f);
  EXPECT_EQ(world.golds[0].texture, static_cast<int>(goldTextureName));

  ASSERT_EQ(world.boxMovers.size(), 1u);
  EXPECT_EQ(world.boxMovers[0].axis, 2);
  EXPECT_EQ(world.boxMovers[0].start.y(), 40.0f);
  EXPECT_EQ(world.currentMover, -1);

  EXPECT_EQ(world.currentTower, 0);
  ASSERT_EQ(world.towers.size(), 1u);
  EXPECT_EQ(world.towers[0].texture, 21);
  EXPECT_EQ(world.towers[0].cellX, 12);
  EXPECT_EQ(world.towerParams[0].Frekans, 1500);
  EXPECT_EQ(world.towerParams[0].lastShot, 12345u);
  EXPECT_TRUE(world.towerParams[0].shots.empty());

  ASSERT_EQ(world.puzzles.size(), 1u);
  EXPECT_EQ(world.puzzles[0].visible, 1);
  EXPECT_EQ(world.puzzles[0].Yon, 1);
  EXPECT_EQ(world.currentPuzzle, 0);
  ASSERT_EQ(world.lasers.size(), 1u);
  EXPECT_EQ(world.currentLaser, 0);
  EXPECT_EQ(world.doorCodes, (std::vector<int32_t>{1234, 42, 7}));
}

TEST_F(MapLoad, MapObjectsGetGateFramesGateModelsAndPanels) {
  ASSERT_TRUE(loadEverySection());
  ASSERT_EQ(world.mapObjects.size(), 3u);
  EXPECT_EQ(world.currentObject, 2);
  EXPECT_EQ(world.objectBlok[0], 1);
  EXPECT_EQ(world.objectBlok[1], 0);
  EXPECT_EQ(world.panelObjects, (std::vector<int32_t>{1}));
  EXPECT_EQ(world.mapObjects[0].size, 160.0f);  // gate texture
  EXPECT_EQ(world.mapObjects[1].size, 40.0f);
  EXPECT_EQ(world.mapObjects[2].size, 120.0f);  // demircit3
  EXPECT_EQ(world.mapObjects[1].angle, 90.0f);
  EXPECT_EQ(world.mapObjects[1].scale, 1.5f);
  EXPECT_EQ(world.mapObjects[0].active, 1);
  EXPECT_EQ(world.mapObjects[0].triangleCount, 1);

  EXPECT_EQ(world.objectGateQuad[0], 0);
  EXPECT_EQ(world.objectGateQuad[1], -1);
  EXPECT_EQ(world.objectGateQuad[2], -1);
  ASSERT_EQ(world.gateQuads.size(), 1u);
  const Panel& frame = world.gateQuads[0];
  EXPECT_EQ(frame.visible, 1);
  EXPECT_EQ(frame.texture, frameTextureName);
  const float corners[4][3] = {{430, 72, 400}, {430, 12, 400}, {490, 12, 400}, {490, 72, 400}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(frame.corners[i].x(), corners[i][0]) << i;
    EXPECT_EQ(frame.corners[i].y(), corners[i][1]) << i;
    EXPECT_EQ(frame.corners[i].z(), corners[i][2]) << i;
  }
  ASSERT_EQ(world.gateModels.size(), 1u);
  const Md2Model& gate = world.gateModels[0];
  EXPECT_EQ(gate.linkedObject, 0);
  EXPECT_EQ(gate.active, 0);
  EXPECT_EQ(gate.animFps, 8.0f);
  EXPECT_EQ(gate.texture, static_cast<GLuint>(gateTextureName));
  EXPECT_STREQ(gate.modelPath, "C:\\zarvoni\\MD2s\\Kapipatla.md2");
  EXPECT_TRUE(gate.frameVertices);
}

TEST_F(MapLoad, EverySectionMarksTheGrid) {
  ASSERT_TRUE(loadEverySection());
  // Boxes, the crosses of the three objects, the crosses of the three doors.
  std::vector<At> solid = {{2, 0, 3},  {3, 0, 3},  {5, 1, 3},  {5, 2, 3},  {10, 0, 10},
                           {11, 0, 10}, {20, 0, 5}, {20, 0, 6}, {20, 0, 7}, {30, 0, 8},
                           {40, 0, 6},  {40, 1, 6}, {44, 1, 7}, {44, 1, 8}, {50, 0, 2},
                           {51, 0, 2},  {52, 0, 2}};
  std::sort(solid.begin(), solid.end());
  EXPECT_EQ(marked(&Cell::solid), solid);
  EXPECT_EQ(cell({3, 0, 3}).boxIndex, 0);
  EXPECT_EQ(cell({5, 2, 3}).boxIndex, 1);
  EXPECT_EQ(marked(&Cell::hasGate), (std::vector<At>{{10, 0, 10}, {11, 0, 10}}));
  EXPECT_EQ(cell({11, 0, 10}).gateObject, 0);
  EXPECT_EQ(marked(&Cell::deadly), (std::vector<At>{{4, 0, 5}, {6, 0, 5}}));
  EXPECT_EQ(marked(&Cell::hasGold), (std::vector<At>{{10, 0, 1}}));
  EXPECT_EQ(cell({10, 0, 1}).goldIndex, 0);
}

TEST_F(MapLoad, PowerUpMarksOnlyWhereTheFilePutsThem) {
  ASSERT_TRUE(loadEverySection());
  EXPECT_EQ(marked(&Cell::powerUpKind), (std::vector<At>{{2, 0, 3}, {7, 0, 7}}));
  EXPECT_EQ(cell({2, 0, 3}).powerUpKind, 9);
  EXPECT_EQ(cell({2, 0, 3}).powerUpIndex, 0);
  EXPECT_EQ(cell({2, 0, 3}).reserved, 0);
  EXPECT_EQ(cell({7, 0, 7}).powerUpKind, 40);
  EXPECT_EQ(cell({7, 0, 7}).powerUpIndex, 1);
  EXPECT_EQ(cell({7, 0, 7}).reserved, 1);
  EXPECT_EQ(cell({3, 0, 3}).powerUpKind, 0);  // the box's other cell
}

TEST_F(MapLoad, ThreeDoorsGiveCurrentDoor2AndCrossesFromTheirOwnCells) {
  ASSERT_TRUE(loadEverySection());
  ASSERT_EQ(world.doors.size(), 3u);
  EXPECT_EQ(world.currentDoor, 2);
  const Md2Model& second = world.doors[1];
  EXPECT_EQ(second.cellX, 44);  // stored as x, z, level
  EXPECT_EQ(second.cellZ, 7);
  EXPECT_EQ(second.cellLevel, 1);
  EXPECT_EQ(second.fixedPose, 1);
  EXPECT_EQ(second.aci, 90);
  EXPECT_EQ(second.texture, static_cast<GLuint>(doorTextureName));
  EXPECT_TRUE(second.frameVertices);
  EXPECT_EQ(cell({44, 1, 7}).solid, 1);
  EXPECT_EQ(cell({44, 1, 8}).solid, 1);
  EXPECT_EQ(cell({44, 0, 7}).solid, 0);
  EXPECT_EQ(cell({53, 0, 2}).solid, 0);
}

TEST_F(MapLoad, InvisibleSavedBoxLoadsInvisible) {
  ASSERT_TRUE(loadEverySection());
  EXPECT_EQ(world.boxes[1].visible, 0);
  EXPECT_EQ(world.boxes[1].currentY, 32.5f);  // runtime fields come back as saved
  EXPECT_EQ(world.boxes[0].visible, 1);
}

TEST_F(MapLoad, SavesBackByteForByte) {
  ASSERT_TRUE(loadEverySection());
  const std::string saved = dir.path() + "/maps/again.las";
  ASSERT_TRUE(saveMap(saved));
  EXPECT_EQ(readFile(saved), everySectionMap(mapRoot));
  EXPECT_FALSE(std::filesystem::exists(saved + ".tmp"));
}

TEST_F(MapLoad, GateMarksOnlyForTheGatePathUnderThisDataRoot) {
  const struct {
    std::string mapRoot;
    bool gate;
  } cases[] = {{"C:\\zarvoni\\", true}, {"D:\\zarvoni\\", false}, {"c:\\zarvoni\\", false}};
  for (const auto& c : cases) {
    resetWorld();
    res.panelTextures[1] = gateTextureName;
    ASSERT_TRUE(loadMap(mapFile(everySectionMap(c.mapRoot))));
    EXPECT_EQ(!marked(&Cell::hasGate).empty(), c.gate) << c.mapRoot;
    EXPECT_EQ(world.mapObjects[0].triangleCount, 1) << c.mapRoot;  // found through either mapRoot
    EXPECT_EQ(world.gateQuads.size(), 1u) << c.mapRoot;              // frames go by texture
  }
}

TEST_F(MapLoad, NoObjectIsAGateOrPanelWhenThoseImagesFailedToLoad) {
  // Failed slots hold 0, as do the objects of a map saved without textures.
  res = Resources{};
  res.gateQuadOffset = vec3(30, 12, 0);
  MapBytes m;
  m.vec(0, 0, 0).i32(0).i32(33).i32(1);
  for (int i = 0; i < 6; ++i) m.i32(0);
  m.i32(0).i32(-1).i32(1);
  m.vec(0, 0, 0).i32(1).i32(0).i32(1).i32(1).i32(0).i32(0).i32(0)
      .path(mapRoot + "objects\\panel.txt").i32(0).f32(0).f32(1);
  m.i32(0).i32(0).i32(0).i32(0);
  ASSERT_TRUE(loadMap(mapFile(m.bytes)));
  EXPECT_TRUE(world.gateQuads.empty());
  EXPECT_TRUE(world.gateModels.empty());
  EXPECT_TRUE(world.panelObjects.empty());
  EXPECT_EQ(world.mapObjects[0].size, 40.0f);
}

TEST_F(MapLoad, ALoadClearsTheOldLevel) {
  ASSERT_TRUE(loadEverySection());
  world.currentBox = 1;
  input.enteredCode = {1, 2};
  ASSERT_TRUE(loadMap(mapFile(emptyMap(), "empty.las")));
  EXPECT_TRUE(os.boxes.empty());
  for (int32_t Cell::*field : {&Cell::solid, &Cell::deadly, &Cell::hasGold, &Cell::hasGate,
                               &Cell::powerUpKind, &Cell::boxIndex, &Cell::goldIndex}) {
    EXPECT_TRUE(marked(field).empty());
  }
  EXPECT_EQ(cell({2, 0, 3}).powerUpIndex, -1);
  EXPECT_EQ(cell({7, 0, 7}).powerUpIndex, -1);  // a power-up outside any box goes too
  EXPECT_EQ(cell({2, 0, 3}).reserved, -1);
  EXPECT_EQ(cell({10, 0, 10}).gateObject, -1);
  EXPECT_EQ(world.boxCount, 0);
  EXPECT_EQ(world.currentBox, 1);
  EXPECT_TRUE(world.boxBlasts.empty() && world.creatures.empty() && world.creatureEmitters.empty());
  EXPECT_TRUE(world.powerUps.empty() && world.spikes.empty() && world.golds.empty());
  EXPECT_TRUE(world.towers.empty() && world.towerParams.empty() && world.boxMovers.empty());
  EXPECT_TRUE(world.mapObjects.empty() && world.gateQuads.empty() && world.gateModels.empty());
  EXPECT_TRUE(world.panelObjects.empty() && world.puzzles.empty() && world.lasers.empty());
  EXPECT_TRUE(world.doors.empty() && world.doorCodes.empty() && input.enteredCode.empty());
  for (int32_t q : world.objectGateQuad) EXPECT_EQ(q, -1);
  for (int32_t current : {world.currentCreature, world.currentSpike, world.currentGold,
                          world.currentTower, world.currentObject, world.currentPuzzle,
                          world.currentLaser, world.currentDoor, world.currentMover}) {
    EXPECT_EQ(current, -1);
  }
  EXPECT_EQ(world.creatureCount, 0);
  EXPECT_EQ(world.spikeCount, 0);
  EXPECT_EQ(world.remainingCreatures, 0);
}

// Everything a refused load must leave alone: the tables as a save writes them, the grid and
// the state no file holds.
struct Snapshot {
  std::vector<unsigned char> tables = serializeMap(mapFromWorld());
  std::unique_ptr<Cell[]> grid;
  int32_t currentBox = world.currentBox, creatureCount = world.creatureCount;
  std::vector<int> enteredCode = input.enteredCode;
  int remaining = world.remainingCreatures;
  Snapshot() : grid(new Cell[sizeof world.grid / sizeof(Cell)]) {
    std::memcpy(grid.get(), world.grid, sizeof world.grid);
  }
  void expectUnchanged(const std::string& label) const {
    EXPECT_EQ(serializeMap(mapFromWorld()), tables) << label;
    EXPECT_EQ(std::memcmp(grid.get(), world.grid, sizeof world.grid), 0) << label;
    EXPECT_EQ(world.currentBox, currentBox) << label;
    EXPECT_EQ(world.creatureCount, creatureCount) << label;
    EXPECT_EQ(input.enteredCode, enteredCode) << label;
    EXPECT_EQ(world.remainingCreatures, remaining) << label;
  }
};

TEST_F(MapLoad, RefusedFilesLeaveThePopulatedWorldUnchangedWithOneMessage) {
  std::string boxes513 = emptyMap();
  MapBytes many;
  many.i32(513);
  for (int i = 0; i < 513; ++i) many.box(i, 0, 0, 0, 1, 1, 1);
  boxes513.replace(12, 4, many.bytes);
  const std::string full = everySectionMap(mapRoot);
  const struct {
    const char* name;
    std::string path;  // relative to the test folder; written unless it is a folder
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"truncated", "maps/truncated.las", full.substr(0, full.size() - 2),
       "dosya doorCodes b\xF6l\xFCm\xFCnde erken bitiyor (12 bayt gerekli, 10 bayt var)"},
      {"negative count", "maps/negative.las", withWord(emptyMap(), 36, -2),
       "spikes say\xFDs\xFD negatif: -2"},
      {"513 boxes", "maps/boxes.las", boxes513, "boxes say\xFDs\xFD 513, en fazla 512 olabilir"},
      {"129 map objects", "maps/objects.las", withWord(emptyMap(), 56, 129),
       "mapObjects say\xFDs\xFD 129, en fazla 128 olabilir"},
      {"missing file", "maps/none.las", "", "dosya okunamad\xFD"},
      {"a folder", "maps", "", "dosya okunamad\xFD"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(loadEverySection());
    world.currentBox = 1;
    input.enteredCode = {4};
    world.remainingCreatures = 7;
    const std::string path = dir.path() + "/" + c.path;
    if (!c.bytes.empty()) dir.write(c.path, c.bytes);
    const Snapshot before;
    os.boxes.clear();
    EXPECT_FALSE(loadMap(path)) << c.name;
    before.expectUnchanged(c.name);
    ASSERT_EQ(os.boxes.size(), 1u) << c.name;
    EXPECT_EQ(os.boxes[0].text, path + " Adl\xFD harita dosyas\xFD y\xFCklenemedi: " + c.reason);
    EXPECT_EQ(os.boxes[0].caption, "HATA");
    EXPECT_EQ(os.boxes[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(os.boxes[0].owned);
  }
}

// A position that is not a number, infinite or huge would reach the cell conversion and the
// distance sums of every frame; such a file is refused before the level in play is touched.
TEST_F(MapLoad, HostilePositionsAreRefusedBeforeAnythingIsCleared) {
  const float inf = std::numeric_limits<float>::infinity();
  const float largestIntFloat = 2147483520.0f;
  const float hostile[] = {std::numeric_limits<float>::quiet_NaN(), inf, -inf, 1e30f, -1e30f,
                           largestIntFloat, std::nextafter(largestIntFloat, inf)};
  const struct {
    const char* where;  // the message's words for the field
    float* (*field)(MapFile&);
  } fields[] = {
      {"playerStart: playerStart", [](MapFile& m) { return &m.playerStart.x(); }},
      {"boxes kayd\xFD 0: x", [](MapFile& m) { return &m.boxes[0].x; }},
      {"creatures kayd\xFD 0: position", [](MapFile& m) { return &m.creatures[0].position.y(); }},
      {"golds kayd\xFD 0: position", [](MapFile& m) { return &m.golds[0].position.z(); }},
      {"boxMovers kayd\xFD 0: speed", [](MapFile& m) { return &m.boxMovers[0].speed; }},
      {"mapObjects kayd\xFD 0: position", [](MapFile& m) { return &m.mapObjects[0].position.x(); }},
      {"lasers kayd\xFD 0: Point2", [](MapFile& m) { return &m.lasers[0].Point2.y(); }},
      {"doors kayd\xFD 0: position", [](MapFile& m) { return &m.doors[0].position.z(); }},
  };
  const std::string full = everySectionMap(mapRoot);
  MapFile clean;
  std::string error;
  ASSERT_TRUE(parseMap(reinterpret_cast<const unsigned char*>(full.data()), full.size(), clean,
                       error));
  for (const auto& f : fields) {
    for (const float value : hostile) {
      ASSERT_TRUE(loadEverySection());
      MapFile map = clean;
      *f.field(map) = value;
      const std::vector<unsigned char> bytes = serializeMap(map);
      const std::string path = mapFile(std::string(bytes.begin(), bytes.end()), "hostile.las");
      const Snapshot before;
      os.boxes.clear();
      const std::string label = std::string(f.where) + " = " + std::to_string(value);
      EXPECT_FALSE(loadMap(path)) << label;
      before.expectUnchanged(label);
      ASSERT_EQ(os.boxes.size(), 1u) << label;
      const std::string prefix = path + " Adl\xFD harita dosyas\xFD y\xFCklenemedi: " + f.where +
                                 " de\xF0" "eri ";
      EXPECT_EQ(os.boxes[0].text.substr(0, prefix.size()), prefix) << label;
      EXPECT_NE(os.boxes[0].text.find(", -1000000 ile 1000000 aras\xFDnda olmal\xFD"),
                std::string::npos)
          << os.boxes[0].text;
    }
  }
  // Cells and sizes from the file that a step or a size added to them would wrap.
  const struct {
    const char* where;
    int32_t* (*field)(MapFile&);
    int32_t value;
  } cells[] = {
      {"spikes kayd\xFD 1: cellX", [](MapFile& m) { return &m.spikes[1].cellX; }, INT32_MAX},
      {"boxes kayd\xFD 1: sizeX", [](MapFile& m) { return &m.boxes[1].sizeX; }, INT32_MIN},
      {"doors kayd\xFD 2: cellLevel", [](MapFile& m) { return &m.doors[2].cellLevel; },
       farCell + 1},
      {"puzzles kayd\xFD 0: cellZ", [](MapFile& m) { return &m.puzzles[0].cellZ; }, -farCell - 1},
  };
  for (const auto& c : cells) {
    MapFile map = clean;
    *c.field(map) = c.value;
    const std::vector<unsigned char> bytes = serializeMap(map);
    os.boxes.clear();
    const std::string path = mapFile(std::string(bytes.begin(), bytes.end()), "cells.las");
    EXPECT_FALSE(loadMap(path)) << c.where;
    ASSERT_EQ(os.boxes.size(), 1u) << c.where;
    EXPECT_EQ(os.boxes[0].text, path + " Adl\xFD harita dosyas\xFD y\xFCklenemedi: " + c.where +
                                    " de\xF0" "eri " + std::to_string(c.value) +
                                    ", -16777216 ile 16777216 aras\xFDnda olmal\xFD");
  }

  // The limit itself still loads, and its cells are taken by the one conversion.
  MapFile edge = clean;
  edge.creatures[0].position = vec3(1e6f, -1e6f, 1e6f);
  const std::vector<unsigned char> bytes = serializeMap(edge);
  os.boxes.clear();
  ASSERT_TRUE(loadMap(mapFile(std::string(bytes.begin(), bytes.end()), "edge.las")));
  EXPECT_TRUE(os.boxes.empty());
  EXPECT_EQ(world.creatures[0].position.x(), 1e6f);
}

TEST_F(MapLoad, StoredPathsOutsideTheDataFolderLoadNothingAndStayAsStored) {
  const std::string outside = dir.path() + "/outside.txt";
  MapBytes m;
  m.vec(0, 0, 0).i32(0).i32(33).i32(1).i32(0);
  m.i32(1).path("C:\\zarvoni\\..\\outside.md2").i32(-1).i32(0);  // box blast, odd texture
  m.i32(1).path("E:\\zarvoni\\MD2s\\deneme.md2").i32(17).f32(0.5f).i32(0).i32(1)
      .vec(0, 25, 0).f32(6).i32(3);  // creature on another drive
  m.i32(0).i32(0).i32(0).i32(0).i32(0);
  m.i32(2);
  m.vec(0, 0, 0).i32(0).i32(0).i32(0).i32(1).i32(0).i32(0).i32(30)
      .path("C:\\zarvoni\\objects\\..\\..\\outside.txt").i32(0).f32(0).f32(1);
  m.vec(0, 0, 0).i32(1).i32(0).i32(0).i32(1).i32(0).i32(0).i32(30).path(outside).i32(0).f32(0)
      .f32(1);
  m.i32(0).i32(0).i32(0).i32(0);
  const std::string file = mapFile(m.bytes);
  ASSERT_TRUE(loadMap(file));
  EXPECT_FALSE(world.boxBlasts[0].frameVertices);
  EXPECT_FALSE(world.creatures[0].frameVertices);
  EXPECT_EQ(world.mapObjects[0].triangleCount, 0);
  EXPECT_EQ(world.mapObjects[1].triangleCount, 0);
  EXPECT_EQ(os.boxes.size(), 2u);  // the model loader's "not found", once per model
  EXPECT_STREQ(world.creatures[0].modelPath, "E:\\zarvoni\\MD2s\\deneme.md2");
  const std::string saved = dir.path() + "/maps/saved.las";
  ASSERT_TRUE(saveMap(saved));
  EXPECT_EQ(readFile(saved), m.bytes);
}

TEST_F(MapLoad, EmptyWorldSaves76BytesAndOneBoxAdds244) {
  const std::string path = dir.path() + "/empty.las";
  ASSERT_TRUE(saveMap(path));
  std::string bytes = readFile(path);
  ASSERT_EQ(bytes.size(), 76u);
  EXPECT_EQ(bytes.substr(12), emptyMap().substr(12));  // past the player's start position
  world.boxCount = 1;
  ASSERT_TRUE(saveMap(path));
  bytes = readFile(path);
  ASSERT_EQ(bytes.size(), 76u + 244u);
  Box fresh;
  EXPECT_EQ(std::memcmp(bytes.data() + 16, &fresh, sizeof fresh), 0);
}

TEST_F(MapLoad, SavingCountsTheCreatures) {
  ASSERT_TRUE(loadEverySection());
  world.creatures.push_back(world.creatures[0]);
  world.creatureCount = 0;
  ASSERT_TRUE(saveMap(dir.path() + "/maps/out.las"));
  EXPECT_EQ(world.creatureCount, 3);
}

TEST_F(MapLoad, ASaveThatCannotCompleteKeepsThePreviousFile) {
  ASSERT_TRUE(loadEverySection());
  const std::string previous = "the previous map";
  const struct {
    const char* name;
    std::string target;
    std::string reason;
  } cases[] = {
      // The temporary file's place is taken by a folder: nothing can be written.
      {"temporary blocked", "maps/blocked.las", "ge\xE7ici dosya yaz\xFDlamad\xFD"},
      // The target is a folder: the finished file cannot replace it.
      {"target is a folder", "maps/folder.las", "dosya yerine konamad\xFD"},
      {"no such folder", "nowhere/x.las", "ge\xE7ici dosya yaz\xFDlamad\xFD"},
  };
  dir.write("maps/blocked.las", previous);
  std::filesystem::create_directories(dir.path() + "/maps/blocked.las.tmp");
  std::filesystem::create_directories(dir.path() + "/maps/folder.las/inside");
  for (const auto& c : cases) {
    os.boxes.clear();
    const std::string target = dir.path() + "/" + c.target;
    EXPECT_FALSE(saveMap(target)) << c.name;
    ASSERT_EQ(os.boxes.size(), 1u) << c.name;
    EXPECT_EQ(os.boxes[0].text, target + " Adl\xFD harita dosyas\xFD kaydedilemedi: " + c.reason);
    EXPECT_TRUE(os.boxes[0].owned);
  }
  EXPECT_EQ(readFile(dir.path() + "/maps/blocked.las"), previous);
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/maps/folder.las/inside"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/maps/folder.las.tmp"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/nowhere"));
}

}  // namespace
