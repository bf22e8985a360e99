// DELETE in every mode, as one table over a world holding a few of everything: what goes, which
// indices move down, the grid against a rebuild and against a load of the saved map, and a map
// saved after the delete loading back to the same bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/keys.h"
#include "world/editor.h"
#include "world/map_file.h"
#include "world/map_load.h"

namespace {

using vk::numpad;

// One row of the table. The test builds the same world for each row, switches to the row's mode,
// runs select, presses DELETE and then runs expect. The checks that hold for any delete, the
// console message, the grid marks and the save and load, stand in the test body, so a row states
// only what is particular to it.
struct DeleteCase {
  const char* name;
  int functionKey;                  // the mode
  std::function<void()> select;     // makes the element to delete the current one
  std::function<void()> expect;     // what is left and where the indices went
};

// googletest makes a new fixture for each row, so no row sees what another one deleted.
class DeleteTest : public EditorTest, public ::testing::WithParamInterface<DeleteCase> {
 protected:
  // Built with the editor's own keys where the tables hang together:
  // boxes at x 4, 6, 8 (1 and 2 explodable with a power-up each, box 2's made first; box 2 on a
  // mover); creatures of models 2, 11 + 12 (the boss and rider), 3; spikes at (1,0,0), (0,0,1),
  // (0,0,0); gold at x 0, 1, 2; three towers, puzzles and lasers told apart by a field; objects
  // sutun (cross 1), panel, gate (cross 2 with its gate marks), panel at x 11, 13, 15, 17; doors
  // with a one-cell cross at x 20 and 24, codes 1 and 2.
  void buildWorld() {
    // The order here gives the file numbers that the objects below choose by: 0 sutun, 1 panel, 2
    // gate.
    listObjects({"sutun.txt", "panel.txt", "gate.txt"});
    for (int x : {4, 6, 8}) addBox(x, 0, 5);
    selectLine(7);
    for (int b : {1, 2}) {
      world.currentBox = b;
      key('D');
    }
    selectLine(9);
    // Box 2 goes first so that the two tables run in opposite order: power-up 0 belongs to box 2
    // and power-up 1 to box 1. A delete that mixed up box and power-up indices would then show.
    for (int b : {2, 1}) {
      world.currentBox = b;
      key('D', 5);
    }
    selectLine(11);
    world.currentBox = 2;
    key('D');

    mode(3);
    // Model 11 adds two creatures, 11 and its rider 12, so three inserts leave four creatures with
    // the kinds 2, 11, 12, 3.
    for (int model : {2, 11, 3}) {
      editorSettings.modelChoice = model;
      key(vk::Insert);
    }

    mode(5);
    key(vk::Insert);
    key(numpad(6));
    key(vk::Insert);
    key(numpad(2));
    key(vk::Insert);

    mode(6);
    key(vk::Insert, 3);

    for (int f : {7, 8, 10}) {
      mode(f);
      key(vk::Insert, 3);
    }
    // The three of each kind are inserted without moving, so each gets a number of its own. After
    // slot 1 is deleted, slot 1 must hold what was in slot 2: Hasar 12, Yon 2 and x 2.
    for (int k = 0; k < 3; ++k) {
      world.towerParams[k].Hasar = 10 + k;
      world.puzzles[k].Yon = k;
      world.lasers[k].Point1.x() = static_cast<float>(k);
    }

    mode(9);
    const int files[4] = {0, 1, 2, 1};
    for (int o = 0; o < 4; ++o) {
      // An object lands one cell further along x than the player: 10, 12, 14, 16 give cells 11,
      // 13, 15, 17.
      placePlayer(10 + 2 * o, 0, 8);
      editorSettings.objectFileChoice = files[o];
      key(vk::Insert);
    }
    world.currentObject = 0;
    selectLine(3);
    key('D');
    world.currentObject = 2;
    // Two presses give the gate a cross of 2, so it covers the cells x 15 and 16, and both must
    // follow when its index changes.
    key('D', 2);
    selectLine(2);
    key('D');

    mode(11);
    for (int d = 0; d < 2; ++d) {
      placePlayer(20 + 4 * d, 0, 3);
      key(vk::Insert);
      selectLine(2);
      key('D');
      selectLine(5);
      // Door 0 gets code 1 and door 1 code 2, so the codes show which door is left after a delete.
      key('D', d + 1);
    }
    placePlayer(3, 0, 5);
  }

  // The marks a map load makes, over the used map.
  struct Marks {
    // loadMarks fills these by position, so a field added or moved here has to be changed there
    // too.
    int32_t deadly, solid, boxIndex, hasGold, goldIndex, powerUpKind, powerUpIndex, hasGate,
        gateObject;
    // Comparing raw bytes works because all the fields are int32_t and leave no padding. A field
    // of another size could bring in padding bytes with no set value.
    bool operator==(const Marks& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
  };
  static std::vector<Marks> loadMarks() {
    std::vector<Marks> marks;
    for (int x = 0; x < mapSizeX; ++x)
      for (int z = 0; z < mapSizeZ; ++z)
        for (int l = 0; l < mapLevels; ++l) {
          // The grid is indexed x, z, level, while cell() takes x, level, z. The box index is
          // compared in each cell, but the gold, power-up and gate indices count as 0 where their
          // mark is missing.
          const Cell& c = world.grid[x][z][l];
          // An index counts where its flag is set; elsewhere a fresh grid and a load differ.
          marks.push_back({c.deadly, c.solid, c.boxIndex, c.hasGold, c.hasGold ? c.goldIndex : 0,
                           c.powerUpKind, c.powerUpKind ? c.powerUpIndex : 0, c.hasGate,
                           c.hasGate ? c.gateObject : 0});
        }
    return marks;
  }
};

TEST_P(DeleteTest, RemovesWhatBelongsAndShiftsEveryIndexPastIt) {
  buildWorld();
  // These stop the row if the keys did not build the expected world, so a failure below speaks of
  // the delete and not of the setup.
  ASSERT_EQ(world.boxCount, 3);
  ASSERT_EQ(world.creatures.size(), 4u);
  ASSERT_EQ(world.mapObjects.size(), 4u);
  ASSERT_EQ(world.panelObjects, (std::vector<int32_t>{1, 3}));
  ASSERT_EQ(world.doorCodes, (std::vector<int32_t>{1, 2}));
  ASSERT_EQ(cell(15, 0, 8).gateObject, 2);
  ASSERT_EQ(cell(0, 0, 1).deadly, 1);
  const DeleteCase& c = GetParam();
  mode(c.functionKey);
  c.select();
  // Emptied just before the key, so that "silindi", Turkish for deleted, can only come from this
  // DELETE.
  editorSettings.consoleLine.clear();
  key(vk::Delete);
  c.expect();
  EXPECT_NE(editorSettings.consoleLine.find("silindi"), std::string::npos)
      << editorSettings.consoleLine;
  EXPECT_TRUE(marksMatchRebuild());

  // A map saved now loads back to the same bytes and the same marks.
  const std::vector<Marks> marks = loadMarks();
  // The bytes and marks are taken before loadMap replaces the world. The bytes compare what is
  // saved, the marks compare the grid that the load makes from it.
  const std::vector<unsigned char> bytes = serializeMap(mapFromWorld());
  const std::string path = data.path() + "/deleted.las";
  ASSERT_TRUE(saveMap(path));
  ASSERT_TRUE(loadMap(path));
  EXPECT_EQ(serializeMap(mapFromWorld()), bytes);
  EXPECT_TRUE(loadMarks() == marks);
}

using Ints = std::vector<int32_t>;

// The kinds in table order, so one comparison shows both who is gone and whether the rest kept
// their order.
Ints kinds() {
  Ints k;
  for (const Md2Model& m : world.creatures) k.push_back(m.kind);
  return k;
}

const DeleteCase deleteCases[] = {
    {"MiddleBoxWithItsBlastPowerUpAndMarks", 4, [] { world.currentBox = 1; },
     [] {
       EXPECT_EQ(world.boxCount, 2);
       EXPECT_FLOAT_EQ(world.boxes[1].x, 320.0f);  // box 2 moved down
       EXPECT_EQ(world.boxes[1].index, 1);
       // The blast of box 1 goes with it, and the one left, which belonged to box 2, must now name
       // box 1.
       ASSERT_EQ(world.boxBlasts.size(), 1u);
       EXPECT_EQ(world.boxBlasts[0].ownerIndex, 1);
       ASSERT_EQ(world.powerUps.size(), 1u);
       EXPECT_EQ(world.powerUps[0].ownerBox, 1);
       // Power-up 0 was made for box 2, so its index stays while its owner drops from 2 to 1. The
       // emptied cell goes back to index -1 and kind 0.
       EXPECT_EQ(world.grid[8][5][0].powerUpIndex, 0);
       EXPECT_EQ(world.grid[6][5][0].powerUpIndex, -1);
       EXPECT_EQ(world.grid[6][5][0].powerUpKind, 0);
       ASSERT_EQ(world.boxMovers.size(), 1u);
       EXPECT_EQ(world.boxMovers[0].box, 1);
       EXPECT_EQ(world.grid[6][5][0].solid, 0);
       // After a delete the element before it becomes current, here 1 to 0. Deleting element 0
       // gives -1, which means none.
       EXPECT_EQ(world.currentBox, 0);
     }},
    {"MovingBoxTakesItsMover", 4, [] { world.currentBox = 2; },
     [] {
       EXPECT_EQ(world.boxCount, 2);
       EXPECT_TRUE(world.boxMovers.empty());
       // Box 2 owned power-up 0, so box 1's power-up moves from slot 1 to slot 0 while its owner
       // stays 1.
       ASSERT_EQ(world.powerUps.size(), 1u);
       EXPECT_EQ(world.powerUps[0].ownerBox, 1);
       EXPECT_EQ(world.grid[6][5][0].powerUpIndex, 0);  // moved down from 1
       EXPECT_EQ(world.grid[8][5][0].powerUpIndex, -1);
       EXPECT_EQ(world.currentBox, 1);
     }},
    {"FirstBoxLeavesNoneCurrent", 4, [] { world.currentBox = 0; },
     [] {
       EXPECT_EQ(world.boxCount, 2);
       // Box 0 has no blast, power-up or mover, so those tables keep their length and only the
       // owners drop: power-up owners 2, 1 become 1, 0 and the mover's box goes from 2 to 1.
       ASSERT_EQ(world.boxBlasts.size(), 2u);
       EXPECT_EQ(world.boxBlasts[0].ownerIndex, 0);
       EXPECT_EQ(world.boxBlasts[1].ownerIndex, 1);
       ASSERT_EQ(world.powerUps.size(), 2u);
       EXPECT_EQ(world.powerUps[0].ownerBox, 1);
       EXPECT_EQ(world.powerUps[1].ownerBox, 0);
       EXPECT_EQ(world.boxMovers[0].box, 1);
       EXPECT_EQ(world.grid[4][5][0].solid, 0);
       EXPECT_EQ(world.currentBox, -1);
     }},
    {"BossTakesItsRider", 3, [] { world.currentCreature = 1; },
     [] {
       EXPECT_EQ(kinds(), (Ints{2, 3}));
       // The emitters run parallel to the creatures, so the pair has to leave both tables.
       EXPECT_EQ(world.creatureEmitters.size(), 2u);
       EXPECT_EQ(world.creatureCount, 2);
       EXPECT_EQ(world.currentCreature, 0);
     }},
    {"RiderTakesItsBoss", 3, [] { world.currentCreature = 2; },
     [] {
       EXPECT_EQ(kinds(), (Ints{2, 3}));
       // The current creature is the one before the pair, not the one before the rider: 2 - 1
       // would point at creature 3, which has moved down to slot 1.
       EXPECT_EQ(world.currentCreature, 0);
     }},
    {"FirstCreatureAlone", 3, [] { world.currentCreature = 0; },
     [] {
       // The boss and rider move down together and stay next to each other.
       EXPECT_EQ(kinds(), (Ints{11, 12, 3}));
       EXPECT_EQ(world.creatureEmitters.size(), 3u);
       EXPECT_EQ(world.currentCreature, -1);
     }},
    {"SpikeClearsOnlyItsOwnCell", 5, [] { world.currentSpike = 1; },
     [] {
       EXPECT_EQ(world.spikes.size(), 2u);
       EXPECT_EQ(world.spikeCount, 2);
       // Spike 1 stands at x 0, z 1. Its neighbours' cells must stay deadly.
       EXPECT_EQ(world.grid[0][1][0].deadly, 0);
       EXPECT_EQ(world.grid[1][0][0].deadly, 1);
       EXPECT_EQ(world.grid[0][0][0].deadly, 1);
       EXPECT_EQ(world.currentSpike, 0);
     }},
    {"GoldMarksFollowTheTable", 6, [] { world.currentGold = 1; },
     [] {
       ASSERT_EQ(world.golds.size(), 2u);
       EXPECT_EQ(world.golds[1].cellX, 2);
       EXPECT_EQ(world.grid[1][0][0].hasGold, 0);
       EXPECT_EQ(world.grid[2][0][0].hasGold, 1);
       // The gold at x 2 moved from slot 2 to slot 1, and the index kept in its cell has to
       // follow.
       EXPECT_EQ(world.grid[2][0][0].goldIndex, 1);
       EXPECT_EQ(world.currentGold, 0);
     }},
    {"TowerWithItsParameters", 7, [] { world.currentTower = 1; },
     [] {
       ASSERT_EQ(world.towers.size(), 2u);
       ASSERT_EQ(world.towerParams.size(), 2u);
       EXPECT_EQ(world.towerParams[0].Hasar, 10);
       EXPECT_EQ(world.towerParams[1].Hasar, 12);
       EXPECT_EQ(world.currentTower, 0);
     }},
    {"Puzzle", 8, [] { world.currentPuzzle = 1; },
     [] {
       ASSERT_EQ(world.puzzles.size(), 2u);
       EXPECT_EQ(world.puzzles[1].Yon, 2);
       EXPECT_EQ(world.currentPuzzle, 0);
     }},
    {"Laser", 10, [] { world.currentLaser = 1; },
     [] {
       ASSERT_EQ(world.lasers.size(), 2u);
       EXPECT_FLOAT_EQ(world.lasers[1].Point1.x(), 2.0f);
       EXPECT_EQ(world.currentLaser, 0);
     }},
    {"ObjectBeforeAGateShiftsTheGateAndPanels", 9, [] { world.currentObject = 0; },
     [] {
       ASSERT_EQ(world.mapObjects.size(), 3u);
       EXPECT_EQ(world.grid[11][8][0].solid, 0);
       // The objects are now panel, gate, panel. Slot 0 holds a panel without a gate frame, and
       // slot 1 holds the gate, still with frame 0 because no frame was removed.
       EXPECT_EQ(world.objectGateQuad[0], -1);
       EXPECT_EQ(world.objectGateQuad[1], 0);
       EXPECT_EQ(world.objectBlok[1], 1);
       ASSERT_EQ(world.gateModels.size(), 1u);
       EXPECT_EQ(world.gateModels[0].linkedObject, 1);
       EXPECT_EQ(world.grid[15][8][0].gateObject, 1);
       EXPECT_EQ(world.grid[16][8][0].gateObject, 1);
       // Both panels stood after the deleted object, so 1 and 3 become 0 and 2.
       EXPECT_EQ(world.panelObjects, (Ints{0, 2}));
       EXPECT_EQ(world.doors.size(), 2u);
       EXPECT_EQ(world.currentObject, -1);
     }},
    {"CodePanelTakesItsDoor", 9, [] { world.currentObject = 1; },
     [] {
       ASSERT_EQ(world.mapObjects.size(), 3u);
       ASSERT_EQ(world.doors.size(), 1u);
       // Entry i of panelObjects belongs to door i, so deleting object 1 removes door 0 with its
       // code 1. The panel of the other door moves from object 3 to 2.
       EXPECT_EQ(world.doorCodes, Ints{2});
       EXPECT_EQ(world.panelObjects, Ints{2});
       EXPECT_EQ(world.grid[20][3][0].solid, 0);
       EXPECT_EQ(world.grid[24][3][0].solid, 1);
       EXPECT_EQ(world.grid[15][8][0].gateObject, 1);
       EXPECT_EQ(world.currentObject, 0);
       EXPECT_EQ(world.currentDoor, 0);  // door 1 moved down
     }},
    {"GateTakesItsFrameModelAndMarks", 9, [] { world.currentObject = 2; },
     [] {
       ASSERT_EQ(world.mapObjects.size(), 3u);
       EXPECT_TRUE(world.gateQuads.empty());
       EXPECT_TRUE(world.gateModels.empty());
       EXPECT_EQ(world.grid[15][8][0].hasGate, 0);
       EXPECT_EQ(world.grid[15][8][0].solid, 0);
       // Slot 2 now holds the last panel, which has no gate frame and no cross, so the gate's
       // values must not stay behind there.
       EXPECT_EQ(world.objectGateQuad[2], -1);
       EXPECT_EQ(world.objectBlok[2], 0);
       EXPECT_EQ(world.panelObjects, (Ints{1, 2}));
       EXPECT_EQ(world.currentObject, 1);
     }},
    {"LastDoorTakesItsPanel", 11, [] { world.currentDoor = 1; },
     [] {
       ASSERT_EQ(world.doors.size(), 1u);
       EXPECT_EQ(world.doorOpen.size(), 1u);
       EXPECT_EQ(world.doorCodes, Ints{1});
       ASSERT_EQ(world.mapObjects.size(), 3u);
       // Door 1's panel was object 3, the last one, so the index of the remaining panel does not
       // change.
       EXPECT_EQ(world.panelObjects, Ints{1});
       EXPECT_EQ(world.grid[24][3][0].solid, 0);
       EXPECT_EQ(world.grid[20][3][0].solid, 1);
       EXPECT_EQ(world.currentDoor, 0);
     }},
    {"FirstDoorShiftsTheOtherDoorsPanel", 11, [] { world.currentDoor = 0; },
     [] {
       ASSERT_EQ(world.doors.size(), 1u);
       EXPECT_EQ(world.doorCodes, Ints{2});
       // Door 0 takes object 1 with it, so the other panel goes from 3 to 2 and the gate from 2 to
       // 1, which the next line checks.
       EXPECT_EQ(world.panelObjects, Ints{2});
       EXPECT_EQ(world.objectGateQuad[1], 0);
       EXPECT_EQ(world.grid[20][3][0].solid, 0);
       EXPECT_EQ(world.currentDoor, -1);
     }},
};

INSTANTIATE_TEST_SUITE_P(EveryMode, DeleteTest, ::testing::ValuesIn(deleteCases),
                         [](const ::testing::TestParamInfo<DeleteCase>& row) {
                           // googletest needs these names to be unique and made of letters, digits
                           // and underscores, so a row's name cannot hold spaces.
                           return std::string(row.param.name);
                         });

// Two ways to have nothing to delete: no laser in the world at all, and a current index of 3 when
// only one box is in use.
TEST_F(EditorTest, DeleteWithNothingCurrentSaysSoAndChangesNothing) {
  mode(10);
  const std::vector<unsigned char> before = serializeMap(mapFromWorld());
  key(vk::Delete);
  EXPECT_EQ(serializeMap(mapFromWorld()), before);
  EXPECT_EQ(editorSettings.consoleLine, "Silinecek eleman yok");
  addBox(4, 0, 5);
  world.currentBox = 3;  // past the boxes in use
  key(vk::Delete);
  EXPECT_EQ(world.boxCount, 1);
}

}  // namespace
