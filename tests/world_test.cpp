// The grid marks the world rebuilds from its tables: boxes, map-object and door crosses, and
// the whole rebuild after an edit.
#include <gtest/gtest.h>

#include <vector>

#include "core/shell.h"
#include "world/world.h"
#include "world_fixture.h"

namespace {

// Written as x, level, z, while world.grid is indexed x, z, level; cell() does the swap. It also
// serves as a size, counted in cells along each axis.
struct At {
  int x, level, z;
};

Cell& cell(At a) { return world.grid[a.x][a.z][a.level]; }

// Every cell of the storage whose `field` is non-zero, in x, z, level order.
std::vector<At> marked(int32_t Cell::*field) {
  std::vector<At> cells;
  // Covers the whole storage and not just the used map, so a stray mark anywhere shows up.
  // Expected lists must follow this order: level runs fastest, then z, then x.
  for (int x = 0; x < gridX; ++x)
    for (int z = 0; z < gridZ; ++z)
      for (int l = 0; l < gridLevels; ++l)
        if (world.grid[x][z][l].*field != 0) cells.push_back({x, l, z});
  return cells;
}

// This and the operator below sit in At's own namespace, where the comparison of vectors and the
// gtest printer find them.
bool operator==(const At& a, const At& b) { return a.x == b.x && a.level == b.level && a.z == b.z; }
std::ostream& operator<<(std::ostream& os, const At& a) {
  return os << "(" << a.x << ", " << a.level << ", " << a.z << ")";
}

// Fills in just the cell and the size and marks nothing: markBoxes or rebuildSolid has to follow.
void addBox(At at, At size) {
  Box& b = world.boxes[world.boxCount++];
  b.cellX = at.x;
  b.cellLevel = at.level;
  b.cellZ = at.z;
  b.sizeX = size.x;
  b.sizeLevels = size.level;
  b.sizeZ = size.z;
}

// The file name matters: an object from gate.txt counts as a warp gate, one from wall.txt doesn't.
// Don't keep the returned reference past the next addition to the table.
ObjectDef& addObject(At at, At cross, const std::string& file = "objects\\wall.txt") {
  ObjectDef o;
  o.cellX = at.x;
  o.cellLevel = at.level;
  o.cellZ = at.z;
  o.carpismaX = cross.x;
  o.carpismaY = cross.level;
  o.carpismaZ = cross.z;
  const std::string path = shell.dataRoot + file;
  path.copy(o.filePath, sizeof o.filePath - 1);
  world.mapObjects.push_back(o);
  return world.mapObjects.back();
}

void addDoor(At at, At cross) {
  Md2Model d;
  d.cellX = at.x;
  d.cellLevel = at.level;
  d.cellZ = at.z;
  d.carpismaX = cross.x;
  d.carpismaY = cross.level;
  d.carpismaZ = cross.z;
  world.doors.push_back(d);
}

class WorldMarks : public ::testing::Test {
 protected:
  void SetUp() override { resetWorld(); }
};

TEST_F(WorldMarks, BoxMarksItsCellsAndNoMore) {
  addBox({10, 0, 2}, {3, 1, 1});
  markBoxes();
  EXPECT_EQ(marked(&Cell::solid), (std::vector<At>{{10, 0, 2}, {11, 0, 2}, {12, 0, 2}}));
  EXPECT_EQ(cell({13, 0, 2}).solid, 0);
}

TEST_F(WorldMarks, BoxExtentsRunAlongEveryAxis) {
  addBox({4, 1, 6}, {2, 2, 2});
  markBoxes();
  EXPECT_EQ(marked(&Cell::solid),
            (std::vector<At>{{4, 1, 6}, {4, 2, 6}, {4, 1, 7}, {4, 2, 7},
                             {5, 1, 6}, {5, 2, 6}, {5, 1, 7}, {5, 2, 7}}));
}

TEST_F(WorldMarks, OverlappingBoxesLeaveTheHigherIndex) {
  addBox({0, 0, 0}, {1, 1, 1});
  // Covers x 1 to 3. Box 2 then writes over cell 2 alone, so cells 1 and 3 keep index 1.
  addBox({1, 0, 0}, {3, 1, 1});
  addBox({2, 0, 0}, {1, 1, 1});
  markBoxes();
  EXPECT_EQ(cell({1, 0, 0}).boxIndex, 1);
  EXPECT_EQ(cell({2, 0, 0}).boxIndex, 2);
  EXPECT_EQ(cell({3, 0, 0}).boxIndex, 1);
}

TEST_F(WorldMarks, BoxesBeyondTheCountAreNotMarked) {
  addBox({5, 0, 5}, {1, 1, 1});
  world.boxCount = 0;
  markBoxes();
  EXPECT_TRUE(marked(&Cell::solid).empty());
}

TEST_F(WorldMarks, ObjectCrossStartsAtItsCellAndRunsPositive) {
  // A cross is three arms that share its own cell, not a filled block: 2, 2, 2 gives 4 cells where
  // a box of that size gives 8. An arm of 0 or 1 adds nothing beyond the shared cell, and with all
  // three at 0 not even that cell is marked.
  const struct {
    At cross;
    std::vector<At> cells;
  } cases[] = {
      {{2, 0, 0}, {{5, 1, 5}, {6, 1, 5}}},
      {{0, 0, 0}, {}},
      {{0, 3, 0}, {{5, 1, 5}, {5, 2, 5}, {5, 3, 5}}},
      {{0, 0, 2}, {{5, 1, 5}, {5, 1, 6}}},
      {{2, 2, 2}, {{5, 1, 5}, {5, 2, 5}, {5, 1, 6}, {6, 1, 5}}},
  };
  for (const auto& c : cases) {
    resetWorld();
    addObject({5, 1, 5}, c.cross);
    markObjectCross(0, CrossMarks::Solid);
    EXPECT_EQ(marked(&Cell::solid), c.cells) << c.cross;
    EXPECT_TRUE(marked(&Cell::hasGate).empty());
  }
}

TEST_F(WorldMarks, GateMarksNameTheObjectAndLeaveSolidAlone) {
  addObject({0, 0, 0}, {1, 0, 0});
  addObject({8, 0, 3}, {2, 1, 0}, "objects\\gate.txt");
  markObjectCross(1, CrossMarks::Gate);
  EXPECT_EQ(marked(&Cell::hasGate), (std::vector<At>{{8, 0, 3}, {9, 0, 3}}));
  EXPECT_EQ(cell({9, 0, 3}).gateObject, 1);
  EXPECT_TRUE(marked(&Cell::solid).empty());
}

TEST_F(WorldMarks, ClearingACrossRemovesGateMarksOnlyOfWarpGates) {
  addObject({2, 0, 2}, {2, 0, 0});
  addObject({6, 0, 2}, {2, 0, 0}, "objects\\gate.txt");
  for (int o = 0; o < 2; ++o) {
    markObjectCross(o, CrossMarks::Solid);
    markObjectCross(o, CrossMarks::Gate);
  }
  // The solid marks go from both objects. The gate marks go just from the gate.txt object, whose
  // cells get gateObject -1 again, while the wall object keeps its own.
  clearObjectCross(0);
  clearObjectCross(1);
  EXPECT_TRUE(marked(&Cell::solid).empty());
  EXPECT_EQ(marked(&Cell::hasGate), (std::vector<At>{{2, 0, 2}, {3, 0, 2}}));
  EXPECT_EQ(cell({6, 0, 2}).gateObject, -1);
  EXPECT_EQ(cell({3, 0, 2}).gateObject, 0);
}

TEST_F(WorldMarks, DoorCrossRunsFromTheDoorsCell) {
  // The x arm of 1 is the door's own cell, the level arm adds level 1, and the z arm adds z 5 and
  // 6.
  addDoor({3, 0, 4}, {1, 2, 3});
  markDoorCross(0);
  EXPECT_EQ(marked(&Cell::solid),
            (std::vector<At>{{3, 0, 4}, {3, 1, 4}, {3, 0, 5}, {3, 0, 6}}));
}

TEST_F(WorldMarks, RebuildMarksOpenedDoorsAndMovedBoxesAgainButNotGates) {
  addBox({1, 0, 1}, {1, 1, 1});
  addObject({6, 0, 6}, {1, 0, 0}, "objects\\gate.txt");
  addDoor({9, 0, 9}, {1, 0, 0});
  rebuildSolid();
  markObjectCross(0, CrossMarks::Gate);
  cell({9, 0, 9}).solid = 0;  // cleared by hand: the door itself is still shut
  world.boxes[0].cellX = 2;   // the box moves one cell
  rebuildSolid();
  EXPECT_EQ(marked(&Cell::solid), (std::vector<At>{{2, 0, 1}, {6, 0, 6}, {9, 0, 9}}));
  // The cell the box has left still holds a boxIndex of 0 though its solid mark is gone, so
  // boxIndex means nothing without solid.
  EXPECT_EQ(cell({1, 0, 1}).boxIndex, 0);
  EXPECT_EQ(marked(&Cell::hasGate), (std::vector<At>{{6, 0, 6}}));
}

TEST_F(WorldMarks, CellsFromZ16OnExistAndOnlyWhatWritesThemChangesThem) {
  cell({4, 0, 16}).solid = 1;
  cell({4, 0, 127}).boxIndex = 7;
  addBox({0, 0, 14}, {1, 1, 4});  // reaches into z 16 and 17
  rebuildSolid();
  rebuildSolid();
  EXPECT_EQ(cell({4, 0, 16}).solid, 1);  // the rebuild clears only the used map
  EXPECT_EQ(cell({4, 0, 127}).boxIndex, 7);
  EXPECT_EQ(cell({0, 0, 17}).solid, 1);
  EXPECT_EQ(cell({5, 0, 20}).solid, 0);
}

TEST_F(WorldMarks, NothingIsWrittenOutsideTheGrid) {
  // Boxes and crosses that reach past the storage (as a map file may hold them) mark only the
  // cells inside it.
  addBox({126, 30, 127}, {5, 5, 5});
  // Spans x -3 to 0, levels -1 to 0 and z -2 to 0, of which only cell 0, 0, 0 lies in the grid.
  addBox({-3, -1, -2}, {4, 2, 3});
  // Clipped to a row of 128 cells, x 0 to 127, which also takes in what is left of the box above
  // and of the two objects at z 0.
  addBox({0, 0, 0}, {0x7FFFFFFF, 1, 1});
  addObject({127, 0, 0}, {3, 0, 0});
  addObject({-1, 0, 0}, {3, 0, 0});
  addObject({0, 0, 300}, {3, 3, 3});
  // 31 + 0x7FFFFFFF doesn't fit a 32-bit int, so an arm's end can't be found by plain addition
  // before clipping. Only level 31 is left to mark.
  addDoor({0, 31, 0}, {0, 0x7FFFFFFF, 0});
  rebuildSolid();
  const std::vector<At> solid = marked(&Cell::solid);
  EXPECT_EQ(cell({127, 31, 127}).boxIndex, 0);
  EXPECT_EQ(cell({126, 30, 127}).solid, 1);
  EXPECT_EQ(cell({0, 0, 0}).solid, 1);
  EXPECT_EQ(cell({127, 0, 0}).solid, 1);
  EXPECT_EQ(cell({1, 0, 0}).solid, 1);
  EXPECT_EQ(cell({0, 31, 0}).solid, 1);
  // The corner box keeps x 126 and 127 at levels 30 and 31, all at z 127, which makes its 4 cells.
  EXPECT_EQ(solid.size(), 4u + 128u + 1u);  // the corner box, the long row, the door's top
}

TEST(BoxCorners, BottomSlightlyRaisedThenTop) {
  Box b;
  b.x = 40;
  b.y = 80;
  b.z = 120;
  b.UzunX = 80;
  b.UzunY = 40;
  b.UzunZ = 40;
  computeCorners(b);
  // Corners 0 to 3 are the bottom and 4 to 7 the top, each ring starting at the lowest x and z and
  // going along z first, then x. The bottom lies at 80 + 0.05, the top at 80 + 40 with nothing
  // added.
  const float expected[8][3] = {{40, 80.05f, 120}, {40, 80.05f, 160}, {120, 80.05f, 160},
                                {120, 80.05f, 120}, {40, 120, 120},   {40, 120, 160},
                                {120, 120, 160},    {120, 120, 120}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(b.corners[i].x(), expected[i][0]) << i;
    EXPECT_FLOAT_EQ(b.corners[i].y(), expected[i][1]) << i;
    EXPECT_FLOAT_EQ(b.corners[i].z(), expected[i][2]) << i;
  }
}

TEST(BoxRecord, StartValues) {
  const Box b;
  EXPECT_EQ(b.AzalmaHizi, 0.5f);
  // A new box covers a single cell until it is given a size.
  EXPECT_EQ(b.sizeX * b.sizeLevels * b.sizeZ, 1);
  EXPECT_EQ(b.visible, 1);
  for (int t : b.faceTextures) EXPECT_EQ(t, 19);
  EXPECT_EQ(b.texRepeat[0], 1.0f);
  EXPECT_EQ(b.texRepeat[1], 0.0f);
  EXPECT_EQ(b.texRepeat[2], 1.0f);
}

}  // namespace
