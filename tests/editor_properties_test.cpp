// The editor's property lines: S and W per mode, D and A on every line, the box blast, power-up
// and mover rules, the bounds of every counter, and lines of empty tables.
#include <gtest/gtest.h>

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

TEST_F(EditorTest, SAndWWrapInEveryMode) {
  const struct {
    int functionKey, lines;
  } modes[] = {{3, 15}, {4, 16}, {5, 10}, {6, 10}, {7, 5}, {8, 2}, {9, 6}, {10, 7}, {11, 6}};
  for (const auto& m : modes) {
    mode(m.functionKey);
    editorSettings.selectedProperty = m.lines - 1;
    key('S');
    EXPECT_EQ(editorSettings.selectedProperty, 0) << "F" << m.functionKey;
    key('W');
    EXPECT_EQ(editorSettings.selectedProperty, m.lines - 1) << "F" << m.functionKey;
    key('W');
    EXPECT_EQ(editorSettings.selectedProperty, m.lines - 2) << "F" << m.functionKey;
  }
  // A line left over from a mode with more lines: W brings it into range.
  mode(4);
  editorSettings.selectedProperty = 15;
  mode(8);
  key('W');
  EXPECT_EQ(editorSettings.selectedProperty, 1);
}

TEST_F(EditorTest, DAndAEndTheKeyPress) {
  auto down = [this](int k) {
    os.keyDown(k);
    pump();
    return input.keyState[k];
  };
  EXPECT_EQ(down('D'), 0);
  EXPECT_EQ(down('A'), 0);
  EXPECT_EQ(down('S'), 1);
}

TEST_F(EditorTest, BoxPositionLinesMoveByOneCellInPositionAndCellAlike) {
  const int b = addBox(4, 0, 5);
  Box& box = world.boxes[b];
  selectLine(4);
  key('D');  // two cells long
  selectLine(1);
  key('D');
  EXPECT_EQ(box.cellX, 5);
  EXPECT_FLOAT_EQ(box.x, 200.0f);  // one cell, not the box's length
  selectLine(2);
  key('D');
  EXPECT_EQ(box.cellLevel, 1);
  EXPECT_FLOAT_EQ(box.y, 40.0f);
  selectLine(3);
  key('A');
  EXPECT_EQ(box.cellZ, 4);
  EXPECT_FLOAT_EQ(box.z, 160.0f);
  EXPECT_TRUE(marksMatchRebuild());
  EXPECT_FLOAT_EQ(box.corners[2].x(), 280.0f);
}

TEST_F(EditorTest, BoxLengthLinesGrowAndShrinkWithTheirMarks) {
  const int b = addBox(4, 0, 5);
  Box& box = world.boxes[b];
  selectLine(4);
  key('D');
  EXPECT_EQ(box.sizeX, 2);
  EXPECT_FLOAT_EQ(box.UzunX, 80.0f);
  EXPECT_FLOAT_EQ(box.texRepeat[0], 2.0f);
  EXPECT_EQ(cell(4, 0, 5).solid, 1);
  EXPECT_EQ(cell(5, 0, 5).solid, 1);
  EXPECT_EQ(cell(5, 0, 5).boxIndex, b);
  key('A', 3);  // never below one cell
  EXPECT_EQ(box.sizeX, 1);
  EXPECT_FLOAT_EQ(box.UzunX, 40.0f);
  EXPECT_EQ(cell(5, 0, 5).solid, 0);
  selectLine(5);
  key('D');
  EXPECT_EQ(box.sizeLevels, 2);
  EXPECT_FLOAT_EQ(box.texRepeat[1], -1.0f);
  EXPECT_EQ(cell(4, 1, 5).solid, 1);
  selectLine(6);
  key('D', mapSizeZ + 4);  // stops at the map's far side
  EXPECT_EQ(box.cellZ + box.sizeZ, mapSizeZ);
  EXPECT_TRUE(marksMatchRebuild());
}

// Three boxes with blasts; switching the middle one off removes its own blast only.
TEST_F(EditorTest, BlastLineAddsAndRemovesThisBoxsBlast) {
  for (int x : {4, 6, 8}) addBox(x, 0, 5);
  selectLine(7);
  for (int b = 0; b < 3; ++b) {
    world.currentBox = b;
    key('D');
  }
  ASSERT_EQ(world.boxBlasts.size(), 3u);
  const Md2Model& first = world.boxBlasts[0];
  EXPECT_EQ(first.ownerIndex, 0);
  EXPECT_FLOAT_EQ(first.position.x(), 180.0f);
  EXPECT_FLOAT_EQ(first.position.y(), 2.0f);
  EXPECT_FLOAT_EQ(first.animFps, 4.0f);
  EXPECT_EQ(first.texture, res.textureTable[21]);
  world.currentBox = 1;
  key('A');  // A does nothing on this line
  EXPECT_EQ(world.boxes[1].Patlayabilir, 1);
  key('D');
  EXPECT_EQ(world.boxes[1].Patlayabilir, 0);
  ASSERT_EQ(world.boxBlasts.size(), 2u);
  EXPECT_EQ(world.boxBlasts[0].ownerIndex, 0);
  EXPECT_EQ(world.boxBlasts[1].ownerIndex, 2);
  key('D');
  EXPECT_EQ(world.boxes[1].Patlayabilir, 1);
  EXPECT_EQ(world.boxBlasts.size(), 3u);
}

TEST_F(EditorTest, FaceTextureAndPowerUpKindStayInTheirTables) {
  const int b = addBox(4, 0, 5);
  Box& box = world.boxes[b];
  box.BoxYon = 3;
  selectLine(8);
  key('D');
  EXPECT_EQ(box.faceTextures[3], 22);
  EXPECT_EQ(box.faceTextures[0], 21);
  box.faceTextures[3] = 255;
  key('D');
  EXPECT_EQ(box.faceTextures[3], 255);
  box.faceTextures[3] = 0;
  key('A');
  EXPECT_EQ(box.faceTextures[3], 0);

  selectLine(9);
  key('A');
  EXPECT_EQ(box.powerUpKind, 0);
  EXPECT_EQ(box.hasPowerUp, 0);
  EXPECT_TRUE(world.powerUps.empty());
  key('D', 40);
  EXPECT_EQ(box.powerUpKind, 32);
  ASSERT_EQ(world.powerUps.size(), 1u);
  EXPECT_EQ(world.powerUps[0].powerUpKind, 32);
}

// The remade power-up has the marks a load would give it, the entries after a removed one keep
// their marks pointing at them, and once its box is gone it is picked up.
TEST_F(EditorTest, RemadePowerUpHasItsMarksAndIsPickedUp) {
  for (int x : {4, 6, 8}) addBox(x, 0, 5);
  selectLine(9);
  for (int b = 0; b < 3; ++b) {
    world.currentBox = b;
    key('D', 5);  // kind 5: +30 health
  }
  ASSERT_EQ(world.powerUps.size(), 3u);
  world.currentBox = 0;
  key('D');  // box 0's power-up made anew, at the end of the table
  ASSERT_EQ(world.powerUps.size(), 3u);
  EXPECT_EQ(world.powerUps[0].ownerBox, 1);
  EXPECT_EQ(world.powerUps[1].ownerBox, 2);
  EXPECT_EQ(world.powerUps[2].ownerBox, 0);
  EXPECT_EQ(world.powerUps[2].powerUpKind, 6);
  EXPECT_EQ(world.powerUps[2].ownerBox, 0);
  EXPECT_FLOAT_EQ(world.powerUps[2].position.x(), 180.0f);
  EXPECT_EQ(cell(4, 0, 5).powerUpKind, 6);
  EXPECT_EQ(cell(4, 0, 5).powerUpIndex, 2);
  EXPECT_EQ(cell(6, 0, 5).powerUpIndex, 0);
  EXPECT_EQ(cell(8, 0, 5).powerUpIndex, 1);

  // Blown out of box 1, its power-up is taken where the box stood.
  world.boxes[1].visible = 0;
  cell(6, 0, 5).solid = 0;
  mymd2.Hak = 50;
  placePlayer(6, 0, 5);
  frame();
  EXPECT_EQ(mymd2.Hak, 80);
  EXPECT_EQ(world.powerUps[0].active, 0);
  EXPECT_EQ(cell(6, 0, 5).powerUpKind, 0);
}

// A mover made from 0 slides the box in the next frames; back at 0 exactly that mover goes.
TEST_F(EditorTest, MoverDistanceMakesAndRemovesThisBoxsMover) {
  for (int x : {4, 6, 8}) addBox(x, 0, 5);
  selectLine(11);
  world.currentBox = 0;
  key('D');
  world.currentBox = 2;
  key('D');
  world.currentBox = 1;
  key('D');
  ASSERT_EQ(world.boxMovers.size(), 3u);
  const BoxMover m = world.boxMovers[2];
  EXPECT_EQ(m.box, 1);
  EXPECT_EQ(m.axis, 0);
  EXPECT_EQ(m.distance, 1);
  EXPECT_FLOAT_EQ(m.speed, 0.4f);
  EXPECT_FLOAT_EQ(m.start.x(), 240.0f);
  EXPECT_EQ(world.boxes[1].cellX, 0);  // moving boxes are marked from the origin
  key('D', 2);
  EXPECT_EQ(world.boxMovers[2].distance, 3);
  frame();
  EXPECT_EQ(editorSettings.HareketMesafe, 3);
  EXPECT_EQ(world.currentMover, 2);
  frames(10);
  EXPECT_GT(world.boxes[1].x, 240.5f);

  world.currentBox = 2;
  key('A');
  ASSERT_EQ(world.boxMovers.size(), 2u);
  EXPECT_EQ(world.boxMovers[0].box, 0);
  EXPECT_EQ(world.boxMovers[1].box, 1);
  EXPECT_EQ(world.boxes[2].cellX, 8);  // back where its mover found it
  EXPECT_FLOAT_EQ(world.boxes[2].x, 320.0f);
  key('A');  // never below 0
  EXPECT_EQ(world.boxMovers.size(), 2u);
  frame();
  EXPECT_EQ(editorSettings.HareketMesafe, 0);
  EXPECT_EQ(world.currentMover, -1);
}

TEST_F(EditorTest, MoverAxisSpeedAndTheOtherBoxLines) {
  const int b = addBox(4, 0, 5);
  Box& box = world.boxes[b];
  selectLine(10);
  key('A');
  EXPECT_EQ(editorSettings.HareketYonu, 2);
  EXPECT_EQ(propertyRowText(10), "Hareket Y\xF6n\xFC : YUKARI");
  key('D');
  EXPECT_EQ(editorSettings.HareketYonu, 0);
  key('D');
  selectLine(11);
  key('D');
  EXPECT_EQ(world.boxMovers[0].axis, 1);
  selectLine(12);
  key('D');
  EXPECT_FLOAT_EQ(world.boxMovers[0].speed, 0.6f);
  world.boxMovers[0].speed = -0.6f;  // on its way back
  key('A');
  EXPECT_FLOAT_EQ(world.boxMovers[0].speed, -0.4f);
  key('A', 3);
  EXPECT_NEAR(world.boxMovers[0].speed, -0.2f, 1e-5);
  selectLine(13);
  key('D');
  EXPECT_EQ(box.KutuDusebilir, 1);
  key('A');
  EXPECT_EQ(box.KutuDusebilir, 0);
  selectLine(14);
  key('A', 10);
  EXPECT_FLOAT_EQ(box.AzalmaHizi, 0.0f);
  key('D');
  EXPECT_NEAR(box.AzalmaHizi, 0.1f, 1e-5);
  selectLine(15);
  key('A');
  EXPECT_EQ(box.BoxYon, 0);
  key('D', 7);
  EXPECT_EQ(box.BoxYon, 1);
}

TEST_F(EditorTest, CreatureLines) {
  mode(3);
  editorSettings.placeCursor = vec3(40, 25, 40);
  selectLine(1);
  key('D');
  selectLine(2);
  key('D');
  selectLine(3);
  key('A');
  EXPECT_FLOAT_EQ(editorSettings.placeCursor.x(), 80.0f);
  EXPECT_FLOAT_EQ(editorSettings.placeCursor.y(), 65.0f);
  EXPECT_FLOAT_EQ(editorSettings.placeCursor.z(), 0.0f);

  editorSettings.modelChoice = 0;
  key(vk::Insert, 2);
  selectLine(0);
  key('D');
  EXPECT_EQ(world.currentCreature, 0);
  key('A');
  EXPECT_EQ(world.currentCreature, 1);
  Md2Model& c = world.creatures[1];
  selectLine(10);
  key('D');
  EXPECT_EQ(c.Hak, 110);
  EXPECT_EQ(c.maxHak, 110);
  key('A', 20);
  EXPECT_EQ(c.Hak, 10);  // the editor never kills it
  selectLine(11);
  key('D');
  EXPECT_NEAR(c.KosmaHizi, 0.9f, 1e-5);
  EXPECT_NEAR(c.animFps, 8.4f, 1e-5);
  key('A', 20);
  EXPECT_NEAR(c.KosmaHizi, 0.0f, 1e-5);
  EXPECT_GT(c.animFps, 0.0f);
  selectLine(12);
  key('A', 3);
  EXPECT_EQ(c.DonmeHizi, 0);
  key('D');
  EXPECT_EQ(c.DonmeHizi, 1);
}

TEST_F(EditorTest, TowerLinesStayAtOrAbove0) {
  mode(7);
  key(vk::Insert);
  const TowerParams& p = world.towerParams[0];
  selectLine(1);
  key('D');
  EXPECT_FLOAT_EQ(p.Mesafe, 208.0f);
  selectLine(2);
  key('A', 4);
  EXPECT_EQ(p.Hasar, 0);
  selectLine(3);
  key('A', 5);
  EXPECT_FLOAT_EQ(p.Hiz, 0.0f);
  selectLine(4);
  key('A');
  EXPECT_EQ(p.Frekans, 960);
  key('A', 30);
  EXPECT_EQ(p.Frekans, 0);
}

TEST_F(EditorTest, ObjectLines) {
  listObjects({"gate.txt", "sutun.txt"});
  mode(9);
  selectLine(0);
  key('D');
  EXPECT_EQ(editorSettings.objectFileChoice, 1);
  key('D');
  EXPECT_EQ(editorSettings.objectFileChoice, 0);
  key('A');
  EXPECT_EQ(editorSettings.objectFileChoice, 1);
  key('A');
  key(vk::Insert);  // the gate
  ObjectDef& gate = world.mapObjects[0];
  selectLine(3);
  key('D', 2);
  EXPECT_EQ(gate.carpismaX, 2);
  selectLine(2);
  key('D');
  EXPECT_EQ(world.objectBlok[0], 1);
  for (int x : {4, 5}) {
    EXPECT_EQ(cell(x, 0, 5).solid, 1);
    EXPECT_EQ(cell(x, 0, 5).hasGate, 1);
    EXPECT_EQ(cell(x, 0, 5).gateObject, 0);
  }
  key('A');
  EXPECT_EQ(world.objectBlok[0], 0);
  EXPECT_EQ(cell(5, 0, 5).hasGate, 1);  // A leaves the marks
  world.objectBlok[0] = 1;
  selectLine(4);
  key('A');
  EXPECT_EQ(world.objectBlok[0], 0);
  EXPECT_EQ(gate.carpismaY, 0);  // never negative
  key('D');
  EXPECT_EQ(gate.carpismaY, 1);
  selectLine(5);
  key('D');
  EXPECT_EQ(gate.carpismaZ, 1);
}

TEST_F(EditorTest, PuzzleLaserAndDoorLines) {
  mode(8);
  key(vk::Insert);
  selectLine(1);
  key('A');
  EXPECT_EQ(world.puzzles[0].Yon, 2);
  key('D');
  EXPECT_EQ(world.puzzles[0].Yon, 0);

  mode(10);
  key(vk::Insert);
  const Laser before = world.lasers[0];
  for (int line = 1; line <= 6; ++line) {
    selectLine(line);
    key('D');
  }
  EXPECT_FLOAT_EQ(world.lasers[0].Point1.x(), before.Point1.x() + 5);
  EXPECT_FLOAT_EQ(world.lasers[0].Point1.z(), before.Point1.z() + 5);
  EXPECT_FLOAT_EQ(world.lasers[0].Point2.y(), before.Point2.y() + 5);

  mode(11);
  key(vk::Insert);
  Md2Model& d = world.doors[0];
  selectLine(2);
  key('D', 2);
  selectLine(3);
  key('D', 2);
  EXPECT_EQ(d.carpismaX, 2);
  EXPECT_EQ(d.carpismaY, 2);
  selectLine(1);
  key('D');  // Blok on: the cross is marked from the door's cell
  EXPECT_EQ(world.doorBlok[0], 1);
  EXPECT_EQ(cell(3, 0, 5).solid, 1);
  EXPECT_EQ(cell(4, 0, 5).solid, 1);
  EXPECT_EQ(cell(3, 1, 5).solid, 1);
  key('A');
  EXPECT_EQ(world.doorBlok[0], 0);
  selectLine(5);
  key('D', 3);
  key('A');
  EXPECT_EQ(world.doorCodes[0], 2);
  key('A', 5);
  EXPECT_EQ(world.doorCodes[0], 0);
  selectLine(4);
  key('A');
  EXPECT_EQ(d.carpismaZ, 0);
}

// The frequency line sets how often the tower fires in the frame: a shot once more than Frekans
// ms have passed since the last, so at 16 ms frames 1008 ms apart, then 608.
TEST_F(EditorTest, TowerFrequencyLineChangesTheFiringCadence) {
  mode(7);
  key(vk::Insert);
  key(vk::numpad(6), 2);
  key(vk::numpad(2), 4);  // beside the player, well within its range
  auto interval = [this] {
    std::vector<uint32_t> shots;
    for (int i = 0; i < 150; ++i) {
      frame();
      const uint32_t t = world.towerParams[0].lastShot;
      if (shots.empty() || shots.back() != t) shots.push_back(t);
    }
    return shots.size() >= 3 ? shots[2] - shots[1] : 0u;
  };
  EXPECT_EQ(interval(), 1008u);
  selectLine(4);
  key('A', 10);
  EXPECT_EQ(propertyRowText(4), "Frekans  600");
  EXPECT_EQ(interval(), 608u);
}

// Every line of every mode with nothing placed changes nothing and shows no value.
TEST_F(EditorTest, LinesOfEmptyTablesChangeNothing) {
  world.currentBox = 0;
  for (int f = 3; f <= 11; ++f) {
    if (f == 9) continue;  // the object file line works without objects
    mode(f);
    const int lines = propertyLineCount(editorSettings.mode);
    for (int line = 0; line < lines; ++line) {
      editorSettings.selectedProperty = line;
      key('D');
      key('A');
      const std::string row = propertyRowText(line);
      const bool indexRow = line == 0;
      const bool cursorRow = f == 3 && line >= 1 && line <= 3;
      const bool editorRow = f == 4 && (line == 10 || line == 11);
      if (!indexRow && !cursorRow && !editorRow) {
        EXPECT_EQ(row, "") << "F" << f << " line " << line;
      }
    }
  }
  mode(9);
  for (int line = 1; line < 6; ++line) {
    editorSettings.selectedProperty = line;
    key('D');
    key('A');
  }
  EXPECT_EQ(world.boxCount, 0);
  EXPECT_TRUE(world.boxMovers.empty());
  EXPECT_TRUE(world.boxBlasts.empty());
  EXPECT_TRUE(world.powerUps.empty());
  EXPECT_EQ(world.boxes[0].sizeX, 1);
  EXPECT_EQ(world.boxes[0].Patlayabilir, 0);
  EXPECT_EQ(world.currentCreature, -1);
  EXPECT_EQ(world.currentTower, -1);
  EXPECT_EQ(world.currentObject, -1);
  EXPECT_EQ(world.currentLaser, -1);
  EXPECT_EQ(world.currentDoor, -1);
  EXPECT_TRUE(marksMatchRebuild());
}

TEST_F(EditorTest, PowerUpTexts) {
  EXPECT_STREQ(powerUpText(0), "PowerUp : Yok");
  EXPECT_STREQ(powerUpText(11), "PowerUp : Yaratiklari Yavaslat *0.25");
  EXPECT_STREQ(powerUpText(32), "PowerUp :U.F.O ");
  EXPECT_STREQ(powerUpText(33), "");
}

}  // namespace
