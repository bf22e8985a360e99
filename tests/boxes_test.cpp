// Boxes in play, frame by frame: moving boxes and their turns, riding and landing, sinking under
// the player, the step back from a side, the Ctrl push with its fall and the marks that follow
// the box, destruction in fire with what the box leaves, bounces, and the six faces read back.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/window.h"
#include "assets/camera.h"
#include "core/resources.h"
#include "game/actors.h"
#include "game/bombs.h"
#include "game/boxes.h"
#include "game/ghost.h"
#include "game/map_play.h"
#include "game/play_state.h"
#include "game/player.h"
#include "md2_writer.h"
#include "platform/keys.h"
#include "play_fixture.h"

namespace {

// A 4 x 4 texture whose every texel differs, repeated, so that any wrong coordinate shows.
GLuint patternTexture(unsigned char base) {
  unsigned char texels[16 * 4];
  for (int i = 0; i < 16; ++i) {
    texels[i * 4] = static_cast<unsigned char>(base + i * 8);
    texels[i * 4 + 1] = static_cast<unsigned char>(255 - i * 15);
    texels[i * 4 + 2] = static_cast<unsigned char>(i * 16);
    texels[i * 4 + 3] = 255;
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  return texture;
}

// A box of whole cells as the editor leaves it, in slot `boxCount`; the grid is not marked.
int addBox(int x, int level, int z, int sizeX = 1, int sizeLevels = 1, int sizeZ = 1) {
  const int i = world.boxCount++;
  Box& b = world.boxes[i];
  b = Box{};
  b.index = i;
  b.cellX = x;
  b.cellLevel = level;
  b.cellZ = z;
  b.sizeX = sizeX;
  b.sizeLevels = sizeLevels;
  b.sizeZ = sizeZ;
  b.x = x * cellSize;
  b.y = b.currentY = level * cellSize;
  b.z = z * cellSize;
  b.UzunX = sizeX * cellSize;
  b.UzunY = sizeLevels * cellSize;
  b.UzunZ = sizeZ * cellSize;
  b.texRepeat[0] = static_cast<float>(sizeX);
  b.texRepeat[1] = 1.0f - static_cast<float>(sizeLevels);
  b.texRepeat[2] = static_cast<float>(sizeZ);
  computeCorners(b);
  return i;
}

void addMover(int box, int axis, int distance, float speed) {
  const Box& b = world.boxes[box];
  BoxMover m;
  m.axis = axis;
  m.distance = distance;
  m.box = box;
  m.speed = speed;
  m.start = vec3(b.x, b.y, b.z);
  world.boxMovers.push_back(m);
}

class BoxesTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    enterPlay();
    play.editorActive = 0;
    boxPush = BoxPush{};
    placePlayer(2, 0, 12);
  }

  // An empty map between the cases of one test.
  void clearMap() {
    for (int x = 0; x < mapSizeX; ++x) {
      for (int z = 0; z < mapSizeZ; ++z) {
        for (int l = 0; l < mapLevels; ++l) world.grid[x][z][l] = Cell{};
      }
    }
    world.boxCount = 0;
    world.boxMovers.clear();
    world.powerUps.clear();
    boxPush = BoxPush{};
    play.boxUnder = -1;
    player.jumping = 0;
  }

  // The view the window's creation sets up; tests that read no pixels draw without it, faster.
  static void showScene() { resizeViewport(1024, 768); }

  // The fire of a blast that reached box b, just gone off.
  static void burnInBlast(int b) {
    mapPlay.bomb.destroyedBoxes = {b};
    mapPlay.bomb.fireActive = 1;
    bombState.detonationTime = shell.frameTime;
  }
};

bool isColour(const std::vector<unsigned char>& p, int r, int g, int b) {
  return std::abs(p[0] - r) <= 2 && std::abs(p[1] - g) <= 2 && std::abs(p[2] - b) <= 2;
}

}  // namespace

TEST_F(BoxesTest, MoverTurnsAtItsStartAndAtTheEndOfItsTravel) {
  struct Case {
    int axis, component;
  } cases[] = {{0, 0}, {1, 2}, {2, 1}};
  for (const Case& c : cases) {
    clearMap();
    const int b = addBox(10, 1, 4);
    addMover(b, c.axis, 2, 0.5f);  // 40 units of travel
    const float start = world.boxes[b].corners[6].XYZ[c.component];
    auto at = [&] { return world.boxes[b].corners[6].XYZ[c.component] - start; };
    frames(80);
    EXPECT_FLOAT_EQ(at(), 40.0f) << c.axis;
    EXPECT_EQ(world.boxMovers[0].speed, 0.5f) << "not past the end yet";
    frame();
    EXPECT_FLOAT_EQ(at(), 40.5f) << c.axis;
    EXPECT_EQ(world.boxMovers[0].speed, -0.5f);
    frames(81);
    EXPECT_FLOAT_EQ(at(), 0.0f) << c.axis;
    EXPECT_EQ(world.boxMovers[0].speed, -0.5f) << "not below the start yet";
    frame();
    EXPECT_FLOAT_EQ(at(), -0.5f) << c.axis;
    EXPECT_EQ(world.boxMovers[0].speed, 0.5f);
  }
}

TEST_F(BoxesTest, RiderMovesWithTheMovingBoxAndStaysPutOnceOff) {
  const int b = addBox(10, 0, 4);
  addMover(b, 0, 4, 0.5f);
  placePlayer(10, 1, 4);  // on its top
  frames(20);
  EXPECT_EQ(mymd2.onBox, 1);
  EXPECT_EQ(mymd2.IDBOX, 0);
  EXPECT_FLOAT_EQ(world.boxes[b].x, 410.0f);
  EXPECT_FLOAT_EQ(mymd2.position.x(), 430.0f);
  EXPECT_FLOAT_EQ(mymd2.position.y(), 65.0f);

  placePlayer(3, 0, 12);
  frame();
  EXPECT_EQ(mymd2.onBox, 0);
  frames(20);
  EXPECT_FLOAT_EQ(mymd2.position.x(), 140.0f) << "no drift with the mover after stepping off";
}

TEST_F(BoxesTest, FallingPlayerLandsOnTheTopAndStandsThere) {
  const int b = addBox(10, 0, 4);
  markBoxes();
  placePlayer(10, 2, 4);
  player.jumping = 1;
  player.jumpBody.pos = mymd2.position;
  player.jumpBody.vel = vec3(0, 0, 0);
  ASSERT_GT(framesUntil([] { return player.jumping == 0; }, 200), 0);
  EXPECT_FLOAT_EQ(mymd2.position.y(), 65.0f);
  EXPECT_EQ(world.boxes[b].playerOnTop, 1);
  EXPECT_EQ(play.boxUnder, b);
  EXPECT_EQ(play.boxAbove, b);
  EXPECT_EQ(player.jumpBody.vel.y(), 0.0f);
  frames(30);
  EXPECT_FLOAT_EQ(mymd2.position.y(), 65.0f);
  EXPECT_EQ(player.jumping, 0);
}

TEST_F(BoxesTest, SinkingBoxCarriesThePlayerNoLowerThan25ThenRisesBack) {
  const int b = addBox(10, 0, 4);
  Box& box = world.boxes[b];
  box.KutuDusebilir = 1;
  markBoxes();
  placePlayer(10, 1, 4);  // on its top
  frame();
  EXPECT_EQ(box.playerOnTop, 1);
  EXPECT_EQ(mymd2.boxRiding, 1);
  EXPECT_FLOAT_EQ(box.currentY, -0.5f);
  EXPECT_FLOAT_EQ(box.corners[4].y(), 39.5f);
  EXPECT_FLOAT_EQ(mymd2.position.y(), 64.5f);

  // Down with the box, then held at 25 while the box goes on down beneath, until it sinks out
  // of reach.
  float lowest = mymd2.position.y();
  int carried = 1;
  while (box.playerOnTop && carried < 300) {
    frame();
    ++carried;
    lowest = std::min(lowest, mymd2.position.y());
  }
  EXPECT_EQ(lowest, 25.0f);
  EXPECT_EQ(mymd2.position.y(), 25.0f);
  EXPECT_GT(carried, 100) << "the box sank on below the player";
  EXPECT_LT(box.currentY, -40.0f);

  placePlayer(3, 0, 12);
  std::vector<float> heights = {box.currentY};
  while (box.currentY < box.y && heights.size() < 200) {
    frame();
    heights.push_back(box.currentY);
  }
  ASSERT_EQ(box.currentY, 0.0f);
  for (size_t i = 1; i < heights.size(); ++i) EXPECT_EQ(heights[i] - heights[i - 1], 0.5f) << i;
  EXPECT_EQ(mymd2.boxRiding, 0);
  EXPECT_FLOAT_EQ(box.corners[4].y(), 40.0f);
  frames(3);
  EXPECT_EQ(box.currentY, 0.0f) << "at rest";
}

TEST_F(BoxesTest, WalkingIntoABoxSideStepsBackUnlessAGhost) {
  for (bool ghost : {false, true}) {
    clearMap();
    // A moving box is marked from cell (0, 0, 0): only its side stops the player.
    const int b = addBox(0, 0, 0);
    Box& box = world.boxes[b];
    box.x = 440;
    box.z = 160;
    computeCorners(box);
    addMover(b, 1, 1, 0.05f);
    markBoxes();
    play.boxUnder = b;  // the box the player last stood over
    if (ghost) startGhost();
    placePlayer(9, 0, 4);
    hold(vk::Up);
    float furthest = 0;
    for (int i = 0; i < 150; ++i) {
      frame();
      furthest = std::max(furthest, mymd2.position.x());
    }
    release(vk::Up);
    if (ghost) {
      EXPECT_GT(mymd2.position.x(), 482.0f) << "through the box";
    } else {
      EXPECT_LT(furthest, 439.0f) << "never into the box";
      EXPECT_GT(mymd2.position.x(), 436.0f) << "held at its side";
    }
  }
}

TEST_F(BoxesTest, PushedBoxOffATwoLevelLedgeFallsFasterAndRestsTwoLevelsLower) {
  // The player on a two-level column, the box on the next one, open ground beyond.
  for (int level : {0, 1}) {
    addBox(10, level, 4);
    addBox(11, level, 4);
  }
  const int b = addBox(11, 2, 4);
  Box& box = world.boxes[b];
  box.Patlayabilir = 1;
  markBoxes();
  ObjectDef hidden;
  hidden.cellX = 11;
  hidden.cellLevel = 2;
  hidden.cellZ = 4;
  hidden.ownerBox = b;
  hidden.powerUpKind = 7;
  world.powerUps.push_back(hidden);
  cell(11, 2, 4).powerUpKind = 7;
  cell(11, 2, 4).powerUpIndex = 0;
  placePlayer(10, 2, 4, 0);
  frame();

  os.press(vk::Control);
  EXPECT_EQ(framesUntil([] { return boxPush.boxFalling == 1; }, 100), 54) << "0.75 a frame";
  EXPECT_EQ(box.cellX, 12);
  EXPECT_EQ(box.x, 480.0f);
  EXPECT_EQ(boxPush.fallLevels, 2);
  EXPECT_EQ(cell(11, 2, 4).solid, 0);
  EXPECT_EQ(cell(12, 0, 4).solid, 1) << "solid where it will rest";
  EXPECT_EQ(cell(12, 0, 4).boxIndex, b);

  std::vector<float> heights = {80.0f, box.y};
  while (boxPush.boxFalling && heights.size() < 100) {
    frame();
    heights.push_back(box.y);
  }
  ASSERT_EQ(boxPush.boxFalling, 0);
  for (size_t i = 2; i + 1 < heights.size(); ++i) {
    EXPECT_NEAR((heights[i - 1] - heights[i]) - (heights[i - 2] - heights[i - 1]), 0.15f, 1e-4) << i;
  }
  EXPECT_NEAR(heights[1], 80.0f - 0.9f, 1e-4) << "the first step";
  EXPECT_EQ(box.cellLevel, 0);
  EXPECT_EQ(box.y, 0.0f);
  EXPECT_EQ(box.currentY, 0.0f);
  EXPECT_FLOAT_EQ(box.corners[4].y(), 40.0f);
  EXPECT_EQ(play.boxFallStep, 0.75f);

  // Its marks went with it: a blast finds it where it landed, and what it hides lies under it.
  frame();
  EXPECT_EQ(cell(12, 0, 4).explodable, 1);
  EXPECT_EQ(cell(12, 2, 4).explodable, 0);
  EXPECT_EQ(cell(11, 2, 4).explodable, 0);
  EXPECT_EQ(cell(11, 2, 4).powerUpKind, 0);
  EXPECT_EQ(cell(12, 0, 4).powerUpKind, 7);
  EXPECT_EQ(cell(12, 0, 4).powerUpIndex, 0);
  EXPECT_EQ(world.powerUps[0].cellX, 12);
  EXPECT_EQ(world.powerUps[0].cellLevel, 0);
  burnInBlast(cell(12, 0, 4).boxIndex);
  frame();
  EXPECT_EQ(box.visible, 0);
  EXPECT_EQ(cell(12, 0, 4).solid, 0);
}

TEST_F(BoxesTest, CtrlPushesTheFacedBoxOnlyWhereItMayGo) {
  enum Block { None, Beyond, Above, Wide, AtEdge, Moving, MarkOnly };
  struct Case {
    const char* name;
    int aci;
    int dx, dz;  // where the box stands from the player
    Block block;
    int flag;  // -1: no push
  } cases[] = {
      {"+x", 0, 1, 0, None, 0},
      {"+z", 90, 0, 1, None, 3},
      {"-x", 180, -1, 0, None, 2},
      {"-z", 270, 0, -1, None, 1},
      {"+x not faced at 90", 90, 1, 0, None, -1},
      {"-x not faced at 270", 270, -1, 0, None, -1},
      {"solid beyond", 0, 1, 0, Beyond, -1},
      {"solid above", 0, 1, 0, Above, -1},
      {"two cells wide", 0, 1, 0, Wide, -1},
      {"beyond the map", 90, 0, 1, AtEdge, -1},
      {"moving box", 0, 1, 0, Moving, -1},
      {"solid mark of no box there", 0, 1, 0, MarkOnly, -1},
  };
  for (const Case& c : cases) {
    clearMap();
    const int pz = c.block == AtEdge ? mapSizeZ - 2 : 4;
    const int tx = 10 + c.dx, tz = pz + c.dz;
    if (c.block == MarkOnly) {
      addBox(20, 0, 8);
      markBoxes();
      cell(tx, 0, tz).solid = 1;  // boxIndex 0 names the box far away
    } else {
      const int b = addBox(tx, 0, tz, c.block == Wide ? 2 : 1);
      if (c.block == Moving) addMover(b, 0, 2, 0.0f);
      markBoxes();
    }
    if (c.block == Beyond) cell(tx + c.dx, 0, tz + c.dz).solid = 1;
    if (c.block == Above) cell(tx, 1, tz).solid = 1;
    placePlayer(10, 0, pz, c.aci);
    os.press(vk::Control);
    frame();
    for (int d = 0; d < 4; ++d) EXPECT_EQ(boxPush.pushing[d], d == c.flag ? 1 : 0) << c.name << " " << d;
    EXPECT_EQ(cell(tx, 0, tz).solid, c.flag < 0 ? 1 : 0) << c.name;
  }
}

TEST_F(BoxesTest, FacingBetweenTwoPushableBoxesPushesOnlyOne) {
  const int alongX = addBox(11, 0, 4);
  const int alongZ = addBox(10, 0, 5);
  markBoxes();
  placePlayer(10, 0, 4, 45);
  os.press(vk::Control);
  frame();
  EXPECT_EQ(boxPush.pushBox, alongZ);
  EXPECT_EQ(boxPush.pushing[3], 1);
  EXPECT_EQ(boxPush.pushing[0], 0);
  EXPECT_EQ(cell(11, 0, 4).solid, 1) << "the other box stays solid";
  // A second Ctrl while the box moves starts nothing.
  placePlayer(10, 0, 4, 0);
  os.press(vk::Control);
  frame();
  EXPECT_EQ(boxPush.pushing[0], 0);
  EXPECT_EQ(boxPush.pushBox, alongZ);
  EXPECT_EQ(world.boxes[alongX].x, 440.0f);
}

TEST_F(BoxesTest, BoxInFireLeavesItsPiecesAndItsPowerUpInItsPlace) {
  drawWholeFrames();
  showScene();
  res.textureTable[40] = solidTexture(0, 0, 255);
  res.textureTable[41] = solidTexture(0, 255, 0);
  const int b = addBox(11, 0, 4);
  Box& box = world.boxes[b];
  box.Patlayabilir = 1;
  std::fill(std::begin(box.faceTextures), std::end(box.faceTextures), 40);
  markBoxes();

  // A flat square over the cell, 10 units up: hidden inside the box until it is gone.
  ObjectDef powerUp;
  const std::string mesh =
      "vertices\n4\n0 0 10\n-40 0 10\n-40 40 10\n0 40 10\n"
      "texture vertices\n1\n0.5 0.5 0\n"
      "texture faces\n2\n1 1 1\n1 1 1\n"
      "faces\n2\n1 2 3\n1 3 4\n";
  powerUp.parseDefinition(mesh.data(), mesh.size());
  powerUp.texture = static_cast<int>(res.textureTable[41]);
  powerUp.cellX = 11;
  powerUp.cellZ = 4;
  powerUp.ownerBox = b;
  world.powerUps.push_back(powerUp);

  Md2Fixture pieces;
  pieces.frameCount = 11;
  const std::vector<unsigned char> bytes = writeMd2(pieces);
  data.write("MD2s/BoxExplode2.md2", std::string(bytes.begin(), bytes.end()));
  const AnimRange once = {0, 10};
  Md2Model blast;
  blast.setAnimationRanges(&once, 1);
  ASSERT_TRUE(blast.load(shell.dataRoot + "MD2s\\BoxExplode2.md2", "", 0, 1));
  blast.animFps = 4.0f;
  blast.animating = 1;
  blast.setAnimation(0);
  blast.ownerIndex = b;
  blast.position = vec3(box.x + 20, box.y + 2, box.z + 20);
  world.boxBlasts.push_back(blast);

  placePlayer(10, 0, 4);
  mymd2.visible = 0;  // nothing in front of the box
  frames(3);
  EXPECT_EQ(cell(11, 0, 4).explodable, 1);
  EXPECT_TRUE(isColour(pixelAt(460, 10, 180), 0, 0, 255)) << "the box hides its power-up";
  EXPECT_EQ(world.boxBlasts[0].currentFrame, 0) << "no pieces while the box stands";

  burnInBlast(b);
  frame();
  EXPECT_EQ(box.visible, 0);
  EXPECT_EQ(box.cellX, -1);
  EXPECT_EQ(box.x, -40.0f);
  EXPECT_EQ(cell(11, 0, 4).solid, 0);
  EXPECT_EQ(cell(11, 0, 4).explodable, 0);
  EXPECT_TRUE(isColour(pixelAt(460, 10, 180), 0, 255, 0)) << "the power-up shows in its place";
  EXPECT_EQ(world.boxBlasts[0].position.x(), 460.0f);
  EXPECT_EQ(world.boxBlasts[0].position.z(), 180.0f);

  const int shown = framesUntil([] { return world.boxBlasts[0].active == 0; }, 100, 100);
  EXPECT_GT(shown, 20) << "ten frames at 4 a second";
  EXPECT_EQ(world.boxBlasts[0].currentFrame, 10);
  frames(5, 100);
  EXPECT_EQ(world.boxBlasts[0].currentFrame, 10) << "played once";
  EXPECT_TRUE(isColour(pixelAt(460, 10, 180), 0, 255, 0));
}

TEST_F(BoxesTest, EditorsCurrentBoxIsDrawnInTheMarkerColour) {
  drawWholeFrames();
  showScene();
  res.textureTable[40] = solidTexture(255, 255, 255);
  for (int x : {11, 13}) {
    const int b = addBox(x, 0, 4);
    std::fill(std::begin(world.boxes[b].faceTextures), std::end(world.boxes[b].faceTextures), 40);
  }
  markBoxes();
  world.currentBox = 0;
  placePlayer(12, 0, 2);
  mymd2.visible = 0;
  play.editorActive = 1;
  camera.offset.z() = play.cameraSwingLimit;  // the camera fully swung out, whatever ran before
  frame();
  EXPECT_TRUE(isColour(pixelAt(460, 30, 200), 255, 0, 0));
  EXPECT_TRUE(isColour(pixelAt(540, 5, 200), 255, 255, 255));  // below the mini-map
  EXPECT_TRUE(isColour(pixelAt(460, 70, 180), 255, 0, 0)) << "the triangle above it";
  play.editorActive = 0;
  frame();
  EXPECT_TRUE(isColour(pixelAt(460, 30, 200), 255, 255, 255));
}

// The depth of the boxes that stay put goes down before the floor; a box that moves or goes in
// this very frame must leave no depth behind: where it stood, what lies beyond it shows and not
// the clear colour. The still box beside it shows over its own depth.
TEST_F(BoxesTest, WhereABoxStoodBeforeThisFrameWhatLiesBeyondShows) {
  drawWholeFrames();
  showScene();
  res.textureTable[40] = solidTexture(0, 0, 255);
  res.textureTable[world.YerTextureID] = solidTexture(0, 255, 0);
  struct Case {
    const char* name;
    void (*change)(int box);
  } cases[] = {
      {"a mover two cells a frame", [](int b) { addMover(b, 1, 4, 2 * cellSize); }},
      {"blown up by the bomb going off", [](int b) {
         // Armed with the box in its blast, and its fuse over.
         mapPlay.bomb.bombArmed = 1;
         mapPlay.bomb.destroyedBoxes = {b};
         bombState.bombPos = vec3(12 * cellSize + 20, 0, 4 * cellSize + 20);
         bombState.placedTime = shell.frameTime - 10000;
       }},
  };
  const Vector3 stillCentre = vec3(420, 20, 100), changingCentre = vec3(420, 20, 180);
  for (const Case& c : cases) {
    clearMap();
    mapPlay.bomb = BombRun{};
    const int still = addBox(10, 0, 2);
    const int changing = addBox(10, 0, 4);
    world.boxes[changing].Patlayabilir = 1;
    for (int b : {still, changing}) {
      std::fill(std::begin(world.boxes[b].faceTextures), std::end(world.boxes[b].faceTextures), 40);
    }
    rebuildSolid();
    placePlayer(8, 0, 4);
    mymd2.visible = 0;
    camera.offset.z() = play.cameraSwingLimit;  // the camera fully swung out, whatever ran before
    frame();
    ASSERT_TRUE(isColour(pixelAt(changingCentre.x(), changingCentre.y(), changingCentre.z()), 0, 0, 255))
        << c.name;
    c.change(changing);
    frame();
    ASSERT_NE(world.boxes[changing].z, 4 * cellSize) << c.name << ": the box is still there";
    const std::vector<unsigned char> there = pixelAt(changingCentre.x(), changingCentre.y(), changingCentre.z());
    EXPECT_FALSE(isColour(there, 0, 0, 0)) << c.name << ": a hole where it stood";
    EXPECT_FALSE(isColour(there, 0, 0, 255)) << c.name << ": the box where it stood";
    EXPECT_TRUE(isColour(pixelAt(stillCentre.x(), stillCentre.y(), stillCentre.z()), 0, 0, 255)) << c.name;
  }
}

TEST(BoxBounce, BodiesBounceOffTheTopTheBottomAndTheSideTheyMoveAgainst) {
  Box box;
  box.x = 400;
  box.z = 160;
  box.UzunX = box.UzunY = box.UzunZ = 40;
  computeCorners(box);  // x 400..440, y 0.05..40, z 160..200
  struct Case {
    const char* name;
    Vector3 pos, vel;
    float topMargin;
    Vector3 pos2, vel2;
  } cases[] = {
      {"onto the top", vec3(420, 35, 180), vec3(0.5f, -2, 0), 30, vec3(420, 40, 180), vec3(0.5f, 1.7f, 0)},
      {"particle near the top", vec3(420, 38, 180), vec3(0, -1, 0), 3, vec3(420, 40, 180), vec3(0, 0.85f, 0)},
      {"into the bottom", vec3(420, 5, 180), vec3(0, 2, 0), 3, vec3(420, 0.05f, 180), vec3(0, -1.7f, 0)},
      {"against the low-x side", vec3(399, 32, 180), vec3(1, 0, 0), 3, vec3(399, 32, 180), vec3(-0.85f, 0, 0)},
      {"against the high-z side", vec3(420, 32, 201), vec3(0, 0, -1), 3, vec3(420, 32, 201), vec3(0, 0, 0.85f)},
      {"away from the low-x side", vec3(399, 32, 180), vec3(-1, 0, 0.5f), 3, vec3(399, 32, 180), vec3(-1, 0, 0.5f)},
      {"beside the grown box", vec3(397, 20, 180), vec3(1, 0, 0), 30, vec3(397, 20, 180), vec3(1, 0, 0)},
      {"level with the top", vec3(420, 40, 180), vec3(0, -1, 0), 30, vec3(420, 40, 180), vec3(0, -1, 0)},
  };
  for (const Case& c : cases) {
    BallisticBody body = ballisticBody(1.0f, c.pos, c.vel);
    bounceOffBox(body, box, c.topMargin);
    for (int k = 0; k < 3; ++k) {
      EXPECT_FLOAT_EQ(body.pos.XYZ[k], c.pos2.XYZ[k]) << c.name << " pos " << k;
      EXPECT_FLOAT_EQ(body.vel.XYZ[k], c.vel2.XYZ[k]) << c.name << " vel " << k;
    }
  }
}

namespace {

class BoxFacesTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, 1024.0 / 768.0, 1.0, 2000.0);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_TEXTURE_2D);
    glClearColor(0, 0, 0, 0);
    glColor3f(1, 1, 1);
  }
  void TearDown() override {
    for (int slot = 40; slot < 46; ++slot) {
      glDeleteTextures(1, &res.textureTable[slot]);
      res.textureTable[slot] = 0;
    }
    GlTest::TearDown();
  }
  void look(const Vector3& eye, const Vector3& at, const Vector3& up) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(eye.x(), eye.y(), eye.z(), at.x(), at.y(), at.z(), up.x(), up.y(), up.z());
  }
  static std::vector<unsigned char> grab() {
    std::vector<unsigned char> rgba(1024 * 768 * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  }
};

}  // namespace

TEST_F(BoxFacesTest, EachFaceShowsItsOwnTextureOnItsSide) {
  const unsigned char colours[6][3] = {{255, 0, 0}, {0, 255, 0},   {0, 0, 255},
                                       {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
  Box box;
  box.UzunX = box.UzunY = box.UzunZ = 40;
  computeCorners(box);
  for (int f = 0; f < 6; ++f) {
    res.textureTable[40 + f] = solidTexture(colours[f][0], colours[f][1], colours[f][2]);
    box.faceTextures[f] = 40 + f;
  }
  const Vector3 centre = vec3(20, 20, 20);
  struct View {
    Vector3 from, up;
    int face;
  } views[] = {{vec3(0, 0, -100), vec3(0, 1, 0), 0}, {vec3(0, -100, 0), vec3(0, 0, 1), 1},
               {vec3(0, 100, 0), vec3(0, 0, 1), 2},  {vec3(-100, 0, 0), vec3(0, 1, 0), 3},
               {vec3(0, 0, 100), vec3(0, 1, 0), 4},  {vec3(100, 0, 0), vec3(0, 1, 0), 5}};
  for (const View& v : views) {
    look(centre + v.from, centre, v.up);
    drawBoxFaces(box);
    const unsigned char* c = colours[v.face];
    EXPECT_TRUE(isColour(pixel(512, 384), c[0], c[1], c[2])) << "face " << v.face;
  }
}

// A box of 2 x 2 x 3 cells at x 40..120, z -40..80, texture repeats (2, -1, 3), each face in
// a pattern texture of its own (slots 40..45).
Box largePatternedBox() {
  Box box;
  box.x = 40;
  box.y = 0;
  box.z = -40;
  box.UzunX = 80;
  box.UzunY = 80;
  box.UzunZ = 120;
  box.texRepeat[0] = 2;
  box.texRepeat[1] = -1;
  box.texRepeat[2] = 3;
  computeCorners(box);
  for (int f = 0; f < 6; ++f) {
    res.textureTable[40 + f] = patternTexture(static_cast<unsigned char>(f * 40));
    box.faceTextures[f] = 40 + f;
  }
  return box;
}

TEST_F(BoxFacesTest, FacesRepeatTheirTexturesAsTheBoxIsLarge) {
  const Box box = largePatternedBox();
  // Each face as listed: its corners and their texture coordinates.
  const float t0 = 2, t1 = -1, t2 = 3;
  const int corners[6][4] = {{0, 4, 7, 3}, {0, 1, 2, 3}, {4, 5, 6, 7},
                             {0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3}};
  const float st[6][4][2] = {
      {{t0, 1}, {t0, t1}, {0, t1}, {0, 1}}, {{0, t2}, {0, 0}, {t0, 0}, {t0, t2}},
      {{0, 0}, {0, t2}, {t0, t2}, {t0, 0}}, {{0, 1}, {0, t1}, {t2, t1}, {t2, 1}},
      {{0, 1}, {0, t1}, {t0, t1}, {t0, 1}}, {{0, 1}, {0, t1}, {t2, t1}, {t2, 1}},
  };
  const Vector3 centre = vec3(80, 40, 20);
  // From above one corner and from below the opposite one: all six faces between them.
  for (const Vector3& eye : {vec3(-90, 150, -190), vec3(250, -90, 230)}) {
    look(eye, centre, vec3(0, 1, 0));
    for (int f = 0; f < 6; ++f) {
      glBindTexture(GL_TEXTURE_2D, res.textureTable[40 + f]);
      glBegin(GL_QUADS);
      for (int k = 0; k < 4; ++k) {
        glTexCoord2f(st[f][k][0], st[f][k][1]);
        glVertex3fv(box.corners[corners[f][k]].XYZ);
      }
      glEnd();
    }
    const std::vector<unsigned char> expected = grab();
    look(eye, centre, vec3(0, 1, 0));
    drawBoxFaces(box);
    const std::vector<unsigned char> drawn = grab();
    EXPECT_TRUE(drawn == expected) << "seen from " << eye.x() << " " << eye.y() << " " << eye.z();
    EXPECT_GT(std::count_if(drawn.begin(), drawn.end(), [](unsigned char v) { return v != 0; }), 100000)
        << "the box fills part of the view";
  }
}

// The same box seen straight on, four pixels to a unit: the texel under a few points of three
// faces, worked out by hand from the face's texture coordinates and the repeats (2, -1, 3). The
// box spans x 40..120, y 0.05..80, z -40..80; a texel of the 4 x 4 pattern covers 10 units.
TEST_F(BoxFacesTest, RepeatedTexturesPutTheExpectedTexelAtKnownPoints) {
  const Box box = largePatternedBox();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-128, 128, -96, 96, 1, 1000);
  glMatrixMode(GL_MODELVIEW);

  struct Point {
    float across, up;  // world coordinates along the screen's right and up
    int column, row;   // texel of the pattern
  };
  const struct {
    int face;
    Vector3 eye, at, up;
    float centreAcross, centreUp, acrossSign;
    std::vector<Point> points;
  } views[] = {
      // Face 0 (z = -40), seen from -z: s = (120 - x) / 40 runs from 0 to 2 left to right as
      // seen, t = 1 - 2 (y - 0.05) / 79.95 runs from 1 down to -1; screen right is -x.
      {0, vec3(80, 40, -140), vec3(80, 40, -40), vec3(0, 1, 0), 80, 40, -1,
       {{45, 5, 3, 3}, {55, 15, 2, 2}, {65, 25, 1, 1}, {75, 35, 0, 0}, {85, 45, 3, 3},
        {115, 65, 0, 1}}},
      // Face 3 (x = 40), seen from -x: s = (z + 40) / 40 runs to 3, t as on face 0; right is +z.
      {3, vec3(-60, 40, 20), vec3(40, 40, 20), vec3(0, 1, 0), 20, 40, 1,
       {{-35, 5, 0, 3}, {15, 15, 1, 2}, {65, 35, 2, 0}, {75, 45, 3, 3}}},
      // Face 2 (the top), seen from above with -z up: s = (x - 40) / 40, t = (z + 40) / 40.
      {2, vec3(80, 200, 20), vec3(80, 0, 20), vec3(0, 0, -1), 80, -20, 1,
       {{45, -75, 0, 3}, {55, -45, 1, 0}, {95, -55, 1, 1}, {115, 35, 3, 0}}},
  };
  for (const auto& v : views) {
    look(v.eye, v.at, v.up);
    drawBoxFaces(box);
    for (const Point& p : v.points) {
      const int x = static_cast<int>(512 + v.acrossSign * (p.across - v.centreAcross) * 4);
      const int y = static_cast<int>(384 - (p.up - v.centreUp) * 4);
      const int i = p.row * 4 + p.column;
      EXPECT_TRUE(isColour(pixel(x, y), v.face * 40 + i * 8, 255 - i * 15, i * 16))
          << "face " << v.face << " at " << p.across << ", " << p.up << ": expected texel "
          << p.column << ", " << p.row;
    }
  }
}

// A picture whose quarters differ, its first row (the top, as image files store it) first:
// red top left, green top right, blue bottom left, white bottom right.
GLuint readingTexture() {
  const unsigned char texels[4 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  return texture2x2(texels);
}

// Crate marks and door-code digits: every side seen from outside, and the top seen from above on
// the play camera's side (+z), shows the picture upright and not mirrored.
TEST_F(BoxFacesTest, PicturesReadTheRightWayRoundOnEverySideAndOnTop) {
  Box box;
  box.UzunX = box.UzunY = box.UzunZ = 40;
  computeCorners(box);
  res.textureTable[40] = readingTexture();
  for (int& f : box.faceTextures) f = 40;
  const Vector3 centre = vec3(20, 20, 20);
  const struct View {
    const char* face;
    Vector3 from, up;
  } views[] = {{"front (low z)", vec3(0, 0, -100), vec3(0, 1, 0)},
               {"back (high z)", vec3(0, 0, 100), vec3(0, 1, 0)},
               {"left (low x)", vec3(-100, 0, 0), vec3(0, 1, 0)},
               {"right (high x)", vec3(100, 0, 0), vec3(0, 1, 0)},
               {"top", vec3(0, 100, 0), vec3(0, 0, -1)}};
  const struct Quarter {
    int x, y;
    unsigned char r, g, b;
  } quarters[] = {{-8, -8, 255, 0, 0}, {8, -8, 0, 255, 0}, {-8, 8, 0, 0, 255}, {8, 8, 255, 255, 255}};
  for (const View& v : views) {
    look(centre + v.from, centre, v.up);
    drawBoxFaces(box);
    for (const Quarter& q : quarters) {
      EXPECT_TRUE(isColour(pixel(512 + q.x, 384 + q.y), q.r, q.g, q.b))
          << v.face << " at " << q.x << ", " << q.y;
    }
  }
}
