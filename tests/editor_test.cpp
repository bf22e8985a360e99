// The level editor's modes, INSERT in every mode, the table limits and the keypad moves, driven
// through the window procedure as key presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/input.h"
#include "core/resources.h"
#include "editor_fixture.h"
#include "game/actors.h"
#include "game/play_state.h"
#include "platform/keys.h"
#include "world/editor.h"
#include "world/elements.h"

namespace {

using vk::numpad;

// ---- Modes and their keys ----

TEST_F(EditorTest, EachModeKeySelectsOnlyItsOwnMode) {
  // Each row pairs a function key number with the mode it must select. The inner loop then asks
  // about all editorModeCount modes, so a key that turned on a second mode, or left the previous
  // one on, fails as well as a key that does nothing.
  const struct {
    int functionKey;
    EditorMode mode;
  } cases[] = {{3, EditorMode::Creature}, {4, EditorMode::Box},    {5, EditorMode::Spike},
               {6, EditorMode::Gold},     {7, EditorMode::Tower},  {8, EditorMode::Puzzle},
               {9, EditorMode::Object},   {10, EditorMode::Laser}, {11, EditorMode::Door}};
  EXPECT_TRUE(inMode(EditorMode::Box));  // at start
  for (const auto& c : cases) {
    mode(c.functionKey);
    for (int m = 0; m < editorModeCount; ++m) {
      EXPECT_EQ(inMode(static_cast<EditorMode>(m)), static_cast<EditorMode>(m) == c.mode)
          << "F" << c.functionKey << " mode " << m;
    }
  }
}

// F11 does two jobs: it selects door mode and flips editorActive. From 1 the first press gives 0
// and the second gives 1 again, while the mode must not toggle along with the flag.
TEST_F(EditorTest, F11TwiceKeepsDoorModeAndTheOverlayAsItWas) {
  play.editorActive = 1;
  mode(11);
  EXPECT_EQ(play.editorActive, 0);
  mode(11);
  EXPECT_TRUE(inMode(EditorMode::Door));
  EXPECT_EQ(play.editorActive, 1);
}

// Windows delivers F10 as a system key, so this path matters apart from ordinary key presses: the
// key is put in the held set and one frame() has to notice it. It is erased straight after the
// frame so that it does not stay held.
TEST_F(EditorTest, F10HeldReachesTheEditorThroughTheFramePoll) {
  os.held.insert(vk::F10);
  frame();
  os.held.erase(vk::F10);
  EXPECT_TRUE(inMode(EditorMode::Laser));
}

// The first Tab comes in Box mode and must leave the choice at 0. In creature mode twelve presses
// reach choice 12, the last of thirteen, and the next press wraps to 0.
TEST_F(EditorTest, TabStepsTheModelOnlyInCreatureMode) {
  key(vk::Tab);
  EXPECT_EQ(editorSettings.modelChoice, 0);
  mode(3);
  for (int i = 1; i <= 12; ++i) {
    key(vk::Tab);
    EXPECT_EQ(editorSettings.modelChoice, i);
  }
  key(vk::Tab);
  EXPECT_EQ(editorSettings.modelChoice, 0);
}

// MapSize doubles and halves but stays within 1 and 128. Halving 1 in integers would give 0, from
// which doubling could never recover, so the first press must leave it at 1.
TEST_F(EditorTest, GroundKeysDoubleHalveAndStepWithinTheirTables) {
  key(vk::Subtract);
  EXPECT_EQ(world.MapSize, 1);
  key(vk::Add);
  EXPECT_EQ(world.MapSize, 2);
  key(vk::Add, 2);
  EXPECT_EQ(world.MapSize, 8);
  // From 8, four doublings reach 128 and the other 36 presses must change nothing. Unchecked, that
  // many doublings would run past the range of a 32-bit integer.
  key(vk::Add, 40);
  EXPECT_EQ(world.MapSize, 128);  // the map's length, never an overflow
  key(vk::Subtract);
  EXPECT_EQ(world.MapSize, 64);

  key(vk::Multiply);
  EXPECT_EQ(world.YerTextureID, 34);
  // Forty presses are more than the 34 steps down to 0, so the surplus tests the lower bound.
  // Setting 255 by hand then tests the upper one without stepping there.
  key(vk::Divide, 40);
  EXPECT_EQ(world.YerTextureID, 0);
  world.YerTextureID = 255;
  key(vk::Multiply);
  EXPECT_EQ(world.YerTextureID, 255);
}

// ---- INSERT ----

TEST_F(EditorTest, BoxInsertPlacesOneCellBesideThePlayer) {
  // The position follows from the cell at 40 units each: cell 4 gives x 160 and cell 5 gives z
  // 200. A new box is one cell in size, so its far x corner lies at 160 + 40 = 200.
  key(vk::Insert);
  ASSERT_EQ(world.boxCount, 1);
  const Box& b = world.boxes[0];
  EXPECT_EQ(world.currentBox, 0);
  EXPECT_EQ(b.index, 0);
  EXPECT_EQ(b.cellX, 4);
  EXPECT_EQ(b.cellLevel, 0);
  EXPECT_EQ(b.cellZ, 5);
  EXPECT_FLOAT_EQ(b.x, 160);
  EXPECT_FLOAT_EQ(b.y, 0);
  EXPECT_FLOAT_EQ(b.z, 200);
  EXPECT_FLOAT_EQ(b.currentY, 0);
  EXPECT_FLOAT_EQ(b.UzunX, 40);
  EXPECT_FLOAT_EQ(b.UzunY, 40);
  EXPECT_FLOAT_EQ(b.UzunZ, 40);
  EXPECT_FLOAT_EQ(b.corners[6].x(), 200);  // computeCorners ran
  for (int f : b.faceTextures) EXPECT_EQ(f, 21);
  EXPECT_EQ(cell(4, 0, 5).solid, 1);
  EXPECT_EQ(cell(4, 0, 5).boxIndex, 0);
}

TEST_F(EditorTest, LaterBoxesCopyTheFacesOfTheSelectedBoxAndBecomeCurrent) {
  addBox(4, 0, 5);
  addBox(6, 0, 5);
  world.boxes[0].faceTextures[2] = 30;
  // Selecting box 0 separates two rules: the faces come from the selected box, but the slot comes
  // from boxCount. An insert that used currentBox + 1 would overwrite box 1 instead of filling
  // slot 2.
  world.currentBox = 0;  // an earlier box selected
  placePlayer(7, 0, 5);
  key(vk::Insert);
  ASSERT_EQ(world.boxCount, 3);
  EXPECT_EQ(world.currentBox, 2);
  EXPECT_EQ(world.boxes[2].faceTextures[2], 30);
  EXPECT_EQ(world.boxes[2].cellX, 8);
  EXPECT_EQ(world.boxes[0].cellX, 4);  // untouched
}

// Slots in world.boxes outlive the boxes that used them, since boxCount alone says which are in
// use. Here the count is 0 while slot 0 still holds old values, so INSERT has to reset the whole
// slot and not just the position.
TEST_F(EditorTest, ASlotOfAnEarlierLevelGivesANewBoxItsStartValues) {
  Box& stale = world.boxes[0];
  stale.sizeX = 3;
  stale.visible = 0;
  stale.Patlayabilir = 1;
  key(vk::Insert);
  EXPECT_EQ(world.boxes[0].sizeX, 1);
  EXPECT_EQ(world.boxes[0].visible, 1);
  EXPECT_EQ(world.boxes[0].Patlayabilir, 0);
}

TEST_F(EditorTest, FullBoxTableRefusesAndSaysSo) {
  world.boxCount = maxBoxes;
  // The last slot and the selection get recognisable values, so a refused insert that still wrote
  // to the table or moved currentBox would show. The limit must be named both on the console line
  // and on stderr.
  Box& last = world.boxes[maxBoxes - 1];
  last.cellX = 9;
  world.currentBox = 3;
  testing::internal::CaptureStderr();
  key(vk::Insert);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(world.boxCount, maxBoxes);
  EXPECT_EQ(last.cellX, 9);
  EXPECT_EQ(world.currentBox, 3);
  EXPECT_NE(editorSettings.consoleLine.find("512"), std::string::npos);
  EXPECT_NE(said.find("512"), std::string::npos);
}

// The box would go one cell further in x than the player, at mapSizeX, which is just outside the
// grid.
TEST_F(EditorTest, BoxBesideThePlayerAtTheMapEdgeIsRefused) {
  placePlayer(mapSizeX - 1, 0, 5);
  key(vk::Insert);
  EXPECT_EQ(world.boxCount, 0);
  EXPECT_FALSE(editorSettings.consoleLine.empty());
}

// Both spikes start at the origin, so two elements share one deadly mark. A move may clear the
// mark of the old cell only if no other spike remains there.
TEST_F(EditorTest, SpikeInsertMarksTheOriginDeadly) {
  mode(5);
  key(vk::Insert, 2);
  ASSERT_EQ(world.spikes.size(), 2u);
  EXPECT_EQ(world.spikeCount, 2);
  EXPECT_EQ(world.currentSpike, 1);
  EXPECT_EQ(world.spikes[1].texture, static_cast<int>(res.textureTable[4]));
  EXPECT_EQ(world.spikes[1].cellX, 0);
  EXPECT_EQ(cell(0, 0, 0).deadly, 1);
  // The second leaves the shared cell; the first keeps it deadly.
  key(numpad(6));
  EXPECT_EQ(cell(1, 0, 0).deadly, 1);
  EXPECT_EQ(cell(0, 0, 0).deadly, 1);
  // Spike 1 has already left, so moving spike 0 away empties the origin and its mark must now go.
  world.currentSpike = 0;
  key(numpad(2));
  EXPECT_EQ(cell(0, 0, 0).deadly, 0);
  EXPECT_EQ(cell(0, 0, 1).deadly, 1);
}

// The first piece lies at the origin and each later one goes a cell further in x from the current
// piece, which gives cells 0, 1 and 2.
TEST_F(EditorTest, GoldGoesOneCellOnFromTheCurrentPieceUnlessGoldLiesThere) {
  mode(6);
  key(vk::Insert, 3);
  ASSERT_EQ(world.golds.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(world.golds[i].cellX, i);
    EXPECT_FLOAT_EQ(world.golds[i].position.x(), 40.0f * i);
    EXPECT_EQ(cell(i, 0, 0).hasGold, 1);
    EXPECT_EQ(cell(i, 0, 0).goldIndex, i);
  }
  EXPECT_EQ(world.golds[0].texture, static_cast<int>(res.textureTable[5]));
  // From piece 0 the next cell is (1, 0, 0), where piece 1 lies, so INSERT is refused and the
  // selection stays put.
  world.currentGold = 0;
  key(vk::Insert);
  EXPECT_EQ(world.golds.size(), 3u);
  EXPECT_EQ(world.currentGold, 0);
  EXPECT_FALSE(editorSettings.consoleLine.empty());
  world.currentGold = 1;
  key(numpad(2));  // piece 1 to (1, 0, 1): its old neighbour cell is free again
  key(vk::Insert);
  ASSERT_EQ(world.golds.size(), 4u);
  EXPECT_EQ(world.currentGold, 3);
  EXPECT_EQ(world.golds[3].cellX, 2);
  EXPECT_EQ(world.golds[3].cellZ, 1);
  EXPECT_EQ(cell(2, 0, 1).goldIndex, 3);
}

// The row starts at x 0, so mapSizeX pieces fill it and the last three presses are refused.
TEST_F(EditorTest, RepeatedGoldStopsAtTheMapEdge) {
  mode(6);
  key(vk::Insert, mapSizeX + 3);
  EXPECT_EQ(world.golds.size(), static_cast<size_t>(mapSizeX));
  EXPECT_EQ(world.golds.back().cellX, mapSizeX - 1);
}

TEST_F(EditorTest, TowerPuzzleLaserAndDoorInsertsSetTheirFields) {
  mode(7);
  key(vk::Insert);
  ASSERT_EQ(world.towers.size(), 1u);
  ASSERT_EQ(world.towerParams.size(), 1u);
  EXPECT_EQ(world.currentTower, 0);
  EXPECT_EQ(world.towers[0].texture, static_cast<int>(res.textureTable[21]));
  EXPECT_FLOAT_EQ(world.towerParams[0].Mesafe, 200.0f);
  EXPECT_EQ(world.towerParams[0].Hasar, 10);
  EXPECT_FLOAT_EQ(world.towerParams[0].Hiz, 1.4f);
  EXPECT_EQ(world.towerParams[0].Frekans, 1000);

  mode(8);
  key(vk::Insert);
  ASSERT_EQ(world.puzzles.size(), 1u);
  EXPECT_EQ(world.currentPuzzle, 0);
  EXPECT_EQ(world.puzzles[0].Yon, 0);
  EXPECT_EQ(world.puzzles[0].visible, 1);
  EXPECT_EQ(world.puzzles[0].texture, static_cast<int32_t>(res.wallPicture));

  mode(10);
  key(vk::Insert);
  ASSERT_EQ(world.lasers.size(), 1u);
  EXPECT_EQ(world.currentLaser, 0);
  EXPECT_FLOAT_EQ(world.lasers[0].Point1.z(), mymd2.position.z() - 40.0f);
  EXPECT_FLOAT_EQ(world.lasers[0].Point2.x(), mymd2.position.x());

  // The door takes its kind from the same modelChoice that creature mode steps through, so 4 must
  // appear both as its kind and as the index of its panel texture.
  editorSettings.modelChoice = 4;
  mode(11);
  // This has to follow mode(11), because F11 flips the flag.
  play.editorActive = 1;
  key(vk::Insert);
  ASSERT_EQ(world.doors.size(), 1u);
  const Md2Model& d = world.doors[0];
  EXPECT_EQ(world.currentDoor, 0);
  EXPECT_EQ(d.kind, 4);
  EXPECT_EQ(d.texture, res.panelTextures[4]);
  EXPECT_FLOAT_EQ(d.position.x(), mymd2.position.x());
  EXPECT_FLOAT_EQ(d.animFps, 8.0f);
  EXPECT_EQ(d.wallClamp, 0);
  EXPECT_EQ(d.cellX, 3);
  EXPECT_EQ(d.cellZ, 5);
  // doorCodes and doorOpen run parallel to doors: one insert must add one entry to each, or later
  // indexes would no longer match.
  EXPECT_EQ(world.doorCodes, std::vector<int32_t>{0});
  EXPECT_EQ(world.doorOpen, std::vector<int32_t>{0});
}

TEST_F(EditorTest, GateObjectGetsItsFrameAndModelAndPanelsAreListed) {
  // objectFileChoice is an index into this list, so the order matters: 0 is the gate, 1 the panel
  // and 2 the sutun. Each gets its texture by a different rule.
  listObjects({"gate.txt", "panel.txt", "sutun.txt"});
  mode(9);
  key(vk::Insert);  // gate.txt
  ASSERT_EQ(world.mapObjects.size(), 1u);
  const ObjectDef& gate = world.mapObjects[0];
  EXPECT_EQ(world.currentObject, 0);
  EXPECT_TRUE(isWarpGate(gate));
  EXPECT_EQ(gate.texture, static_cast<int>(res.panelTextures[1]));
  EXPECT_FLOAT_EQ(gate.size, 220.0f);
  EXPECT_FLOAT_EQ(gate.position.x(), 160.0f);
  EXPECT_FLOAT_EQ(gate.position.z(), 200.0f);
  EXPECT_EQ(gate.cellX, 4);
  EXPECT_EQ(gate.carpismaX, 0);
  ASSERT_EQ(world.gateQuads.size(), 1u);
  EXPECT_EQ(world.objectGateQuad[0], 0);
  // The gate's frame starts 30 units to the right of its object: 160 + 30 = 190.
  EXPECT_FLOAT_EQ(world.gateQuads[0].corners[0].x(), 190.0f);
  ASSERT_EQ(world.gateModels.size(), 1u);
  EXPECT_EQ(world.gateModels[0].linkedObject, 0);

  editorSettings.objectFileChoice = 1;
  key(vk::Insert);
  EXPECT_EQ(world.panelObjects, std::vector<int32_t>{1});
  EXPECT_EQ(world.mapObjects[1].texture, static_cast<int>(res.panelTextures[3]));
  editorSettings.objectFileChoice = 2;
  world.currentObject = 0;
  key(vk::Insert);
  EXPECT_EQ(world.currentObject, 2);  // the new one, not the one after the selected
  EXPECT_EQ(world.mapObjects[2].texture, static_cast<int>(res.textureTable[39]));
}

TEST_F(EditorTest, FullObjectAndDoorTablesRefuse) {
  listObjects({"sutun.txt"});
  world.mapObjects.resize(maxMapObjects);
  // Only doors is filled, and doorCodes is left empty on purpose. It must still be empty after the
  // refusal, which shows that the check comes before any of the parallel tables grows.
  world.doors.resize(maxDoors);
  mode(9);
  key(vk::Insert);
  EXPECT_EQ(world.mapObjects.size(), static_cast<size_t>(maxMapObjects));
  EXPECT_NE(editorSettings.consoleLine.find("128"), std::string::npos);
  // Both limits are 128, so without this the message left by the objects would satisfy the check
  // for the doors.
  editorSettings.consoleLine.clear();
  mode(11);
  key(vk::Insert);
  EXPECT_EQ(world.doors.size(), static_cast<size_t>(maxDoors));
  EXPECT_EQ(world.doorCodes.size(), 0u);
  EXPECT_NE(editorSettings.consoleLine.find("128"), std::string::npos);
}

// The cursor marks a cell's corner and the creature stands in the middle, half a cell further in x
// and z: 80 becomes 100 and 120 becomes 140. The height is taken unchanged.
TEST_F(EditorTest, CreatureInsertAtTheCursorAndTheBossPair) {
  mode(3);
  editorSettings.placeCursor = vec3(80, 25, 120);
  editorSettings.modelChoice = 2;
  key(vk::Insert);
  ASSERT_EQ(world.creatures.size(), 1u);
  const Md2Model& c = world.creatures[0];
  EXPECT_EQ(c.kind, 2);
  EXPECT_EQ(c.texture, res.modelTextures[2]);
  EXPECT_FLOAT_EQ(c.position.x(), 100.0f);
  EXPECT_FLOAT_EQ(c.position.y(), 25.0f);
  EXPECT_FLOAT_EQ(c.target.z(), 140.0f);
  EXPECT_FLOAT_EQ(c.animFps, 8.0f);
  EXPECT_EQ(c.showHealthBar, 1);
  EXPECT_FLOAT_EQ(c.KosmaHizi, 0.8f);
  EXPECT_EQ(c.Hak, 100);
  EXPECT_EQ(c.slowDuration, 10000u);
  EXPECT_EQ(c.animRanges[2].first, 178);
  EXPECT_EQ(world.creatureEmitters.size(), 1u);
  EXPECT_EQ(world.creatureCount, 1);
  EXPECT_EQ(world.currentCreature, 0);

  // Choice 11 adds two creatures with one press, kind 11 and then kind 12, and the second becomes
  // current. Resetting currentCreature to 0 shows that both are appended at the end and not placed
  // after the selected one.
  editorSettings.modelChoice = 11;
  world.currentCreature = 0;
  key(vk::Insert);
  ASSERT_EQ(world.creatures.size(), 3u);
  EXPECT_EQ(world.creatures[1].kind, 11);
  EXPECT_EQ(world.creatures[2].kind, 12);
  EXPECT_EQ(world.creatures[1].texture, res.modelTextures[11]);
  EXPECT_EQ(world.creatures[2].texture, res.modelTextures[10]);
  EXPECT_EQ(world.creatures[2].animRanges[2].first, 70);
  EXPECT_FLOAT_EQ(world.creatures[2].animFps, 22.0f);
  EXPECT_EQ(world.creatures[2].showHealthBar, 0);
  EXPECT_EQ(world.creatureEmitters.size(), 3u);
  EXPECT_EQ(world.currentCreature, 2);

  // The rider alone wears the same skin; there is no thirteenth skin to read.
  editorSettings.modelChoice = 12;
  key(vk::Insert);
  ASSERT_EQ(world.creatures.size(), 4u);
  EXPECT_EQ(world.creatures[3].texture, res.modelTextures[10]);
}

TEST_F(EditorTest, FullCreatureTableRefusesTheWholePair) {
  mode(3);
  // One slot is left and the pair needs two. Adding just the first half would leave a kind 11
  // without its partner, so nothing is added, yet a single creature still fits and fills the table
  // exactly.
  world.creatures.resize(maxCreatures - 1);
  editorSettings.modelChoice = 11;
  key(vk::Insert);
  EXPECT_EQ(world.creatures.size(), static_cast<size_t>(maxCreatures - 1));
  EXPECT_FALSE(editorSettings.consoleLine.empty());
  editorSettings.modelChoice = 0;
  key(vk::Insert);
  EXPECT_EQ(world.creatures.size(), static_cast<size_t>(maxCreatures));
}

// ---- Moves ----

TEST_F(EditorTest, BoxMovesCarryTheMarksAndStopAtTheEdge) {
  const int b = addBox(mapSizeX - 2, 0, 5);
  Box& box = world.boxes[b];
  box.powerUpKind = 5;
  mode(4);
  selectLine(9);
  key('A');
  key('D');  // remade as kind 5 with its marks
  ASSERT_EQ(world.powerUps.size(), 1u);
  key(numpad(6));
  EXPECT_EQ(box.cellX, mapSizeX - 1);
  EXPECT_EQ(world.powerUps[0].cellX, mapSizeX - 1);
  EXPECT_EQ(cell(mapSizeX - 1, 0, 5).powerUpKind, 5);
  EXPECT_EQ(cell(mapSizeX - 1, 0, 5).powerUpIndex, 0);
  EXPECT_EQ(cell(mapSizeX - 2, 0, 5).powerUpKind, 0);
  EXPECT_EQ(cell(mapSizeX - 2, 0, 5).powerUpIndex, -1);
  key(numpad(6));  // at the edge: stays, and so do its marks
  EXPECT_EQ(box.cellX, mapSizeX - 1);
  EXPECT_FLOAT_EQ(box.x, (mapSizeX - 1) * cellSize);
  EXPECT_EQ(cell(mapSizeX - 1, 0, 5).powerUpKind, 5);
  EXPECT_EQ(cell(mapSizeX - 1, 0, 5).solid, 1);
  // Going up a level must carry four things together: the box's cell, its drawn height, the
  // power-up entry and the power-up's cell marks.
  key(numpad(5));
  EXPECT_EQ(box.cellLevel, 1);
  EXPECT_FLOAT_EQ(box.currentY, 40.0f);
  EXPECT_EQ(cell(mapSizeX - 1, 1, 5).powerUpIndex, 0);
  EXPECT_EQ(world.powerUps[0].cellLevel, 1);
  EXPECT_TRUE(marksMatchRebuild());
}

TEST_F(EditorTest, EveryBoxMoveLeavesTheMarksOfAFreshRebuild) {
  addBox(4, 0, 5);
  addBox(6, 0, 5);
  mode(4);
  // The presses of 4 steer box 1 towards box 0's cell, where clearing marks carelessly would erase
  // box 0's. The second 0 comes at level 0 and must do nothing. In z the path is 5, 6, 5, 4, 3,
  // which gives the final cellZ.
  const int keys[] = {numpad(4), numpad(4), numpad(2), numpad(5), numpad(0), numpad(0),
                      numpad(8), numpad(8), numpad(6), numpad(6), numpad(6), numpad(8)};
  for (int k : keys) {
    key(k);
    ASSERT_TRUE(marksMatchRebuild()) << "after key " << k;
  }
  EXPECT_EQ(world.boxes[1].cellZ, 3);
  EXPECT_EQ(world.boxes[1].cellLevel, 0);
  // The level stops at the map's top.
  world.boxes[1].cellLevel = mapLevels - 1;
  // The level was written by hand, so the cell marks no longer agree with the box, and from here
  // just the level is compared.
  key(numpad(5));
  EXPECT_EQ(world.boxes[1].cellLevel, mapLevels - 1);
}

TEST_F(EditorTest, SpikeAndGoldNeverMoveOntoAnotherOrOutOfTheMap) {
  mode(5);
  key(vk::Insert, 2);
  key(numpad(6));  // spike 1 to (1, 0, 0)
  world.currentSpike = 0;
  key(numpad(6));  // onto spike 1: refused
  EXPECT_EQ(world.spikes[0].cellX, 0);
  key(numpad(4));  // below 0: refused
  key(numpad(0));
  EXPECT_EQ(world.spikes[0].cellX, 0);
  EXPECT_EQ(world.spikes[0].cellLevel, 0);

  mode(6);
  key(vk::Insert, 2);  // gold at (0, 0, 0) and (1, 0, 0)
  world.currentGold = 0;
  key(numpad(6));
  EXPECT_EQ(world.golds[0].cellX, 0);
  key(numpad(8));
  EXPECT_EQ(world.golds[0].cellZ, 0);
  key(numpad(2));
  EXPECT_EQ(world.golds[0].cellZ, 1);
  EXPECT_FLOAT_EQ(world.golds[0].position.z(), 40.0f);
  EXPECT_EQ(cell(0, 0, 0).hasGold, 0);
  EXPECT_EQ(cell(0, 0, 1).hasGold, 1);
  EXPECT_EQ(cell(0, 0, 1).goldIndex, 0);
  // Placing the piece at the last row by hand saves the walk there; one more step would leave the
  // grid.
  world.golds[0].cellZ = mapSizeZ - 1;
  key(numpad(2));
  EXPECT_EQ(world.golds[0].cellZ, mapSizeZ - 1);
}

TEST_F(EditorTest, TowerAndPuzzleStopAtTheMapEdges) {
  mode(7);
  key(vk::Insert);
  ObjectDef& t = world.towers[0];
  key(numpad(4));
  key(numpad(0));
  EXPECT_EQ(t.cellX, 0);
  EXPECT_EQ(t.cellLevel, 0);
  // More presses than there are levels, so the last ones push against the top.
  key(numpad(5), mapLevels + 2);
  EXPECT_EQ(t.cellLevel, mapLevels - 1);
  // Of the three presses that follow, the first reaches the last column and the other two must be
  // held there.
  t.cellX = mapSizeX - 2;
  key(numpad(6), 3);
  EXPECT_EQ(t.cellX, mapSizeX - 1);  // never 128, outside the grid
  key(numpad(2), mapSizeZ + 2);
  EXPECT_EQ(t.cellZ, mapSizeZ - 1);

  mode(8);
  key(vk::Insert);
  key(numpad(6), 2);
  key(numpad(8));
  EXPECT_EQ(world.puzzles[0].cellX, 2);
  EXPECT_EQ(world.puzzles[0].cellZ, 0);
}

// Objects and doors move 4 units a press instead of a whole cell, and turn 2 degrees a press.
// Their cell is derived from the position, so it changes only after several presses.
TEST_F(EditorTest, ObjectAndDoorMovesTurnsAndScale) {
  listObjects({"gate.txt"});
  mode(9);
  key(vk::Insert);
  ObjectDef& o = world.mapObjects[0];
  key(numpad(6));
  EXPECT_FLOAT_EQ(o.position.x(), 164.0f);
  EXPECT_FLOAT_EQ(world.gateQuads[0].corners[0].x(), 194.0f);
  EXPECT_FLOAT_EQ(world.gateQuads[0].corners[2].x(), 254.0f);
  EXPECT_FLOAT_EQ(world.gateQuads[0].corners[0].y(), 72.0f);
  key(numpad(7));
  EXPECT_FLOAT_EQ(o.angle, 2.0f);
  // The angle goes 2, 0, 358: it wraps below zero and never becomes negative.
  key(numpad(9), 2);
  EXPECT_FLOAT_EQ(o.angle, 358.0f);
  key(numpad(1));
  EXPECT_NEAR(o.scale, 1.05f, 1e-5);
  // Thirty steps of 0.05 down from 1.05 would end at -0.45, so the scale has to stop at its
  // smallest step.
  key(numpad(3), 30);
  EXPECT_NEAR(o.scale, 0.05f, 1e-5);  // never 0 or inside out
  key(numpad(0));
  EXPECT_FLOAT_EQ(o.position.y(), 0.0f);  // not below the floor

  // A blocked gate's marks follow it into the next cell.
  o.carpismaX = 2;
  selectLine(2);
  key('D');
  EXPECT_EQ(cell(4, 0, 5).hasGate, 1);
  // With carpismaX 2 the gate covers two cells, 4 and 5 before the move and 5 and 6 after it. Cell
  // 4 must be released, while cell 5 belongs to both spans and must stay marked.
  key(numpad(6), 10);  // 164 + 40: cell 5
  EXPECT_EQ(o.cellX, 5);
  EXPECT_EQ(cell(4, 0, 5).hasGate, 0);
  EXPECT_EQ(cell(6, 0, 5).hasGate, 1);
  EXPECT_EQ(cell(6, 0, 5).gateObject, 0);
  EXPECT_TRUE(marksMatchRebuild());

  mode(11);
  key(vk::Insert);
  Md2Model& d = world.doors[0];
  d.aci = 90;
  // From 90 degrees 45 presses reach 0, and the 46th wraps to 358.
  key(numpad(9), 46);
  EXPECT_EQ(d.aci, 358);
  key(numpad(8));
  EXPECT_FLOAT_EQ(d.position.z(), mymd2.position.z() - 4.0f);
}

TEST_F(EditorTest, CursorMovesInCellsAndLevelsNotBelowTheFloor) {
  mode(3);
  editorSettings.placeCursor = vec3(40, 25, 40);
  key(numpad(6));
  key(numpad(2));
  key(numpad(5));
  EXPECT_FLOAT_EQ(editorSettings.placeCursor.x(), 80.0f);
  EXPECT_FLOAT_EQ(editorSettings.placeCursor.z(), 80.0f);
  EXPECT_FLOAT_EQ(editorSettings.placeCursor.y(), 65.0f);
  // The first press goes from 65 back to 25, the cursor's height on the ground level. The other
  // two would take it to -15 and -55 and are refused.
  key(numpad(0), 3);
  EXPECT_FLOAT_EQ(editorSettings.placeCursor.y(), 25.0f);
}

// With every table empty there is no current element to move, turn or scale, so each handler must
// check for one before it indexes its table. Comparing the marks with a rebuild also catches a
// stray write to the grid.
TEST_F(EditorTest, KeysWithNoElementChangeNothing) {
  for (int f = 3; f <= 11; ++f) {
    mode(f);
    for (int k : {numpad(4), numpad(6), numpad(8), numpad(2), numpad(5), numpad(0), numpad(7),
                  numpad(9), numpad(1), numpad(3)}) {
      key(k);
    }
  }
  EXPECT_EQ(world.boxCount, 0);
  EXPECT_TRUE(marksMatchRebuild());
}

}  // namespace
