// The scene read back from GL: the sky and the floor drawn as described (every sky face, every
// floor tile) against what the scene draws, pixel for pixel; the views the camera takes; the
// swing that stops at a wall; the shadow's height and its size; the marker lines; and the sky
// in the frames of play and of the menu.
#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#include "app/window.h"
#include "assets/camera.h"
#include "core/resources.h"
#include "game/actors.h"
#include "game/play_state.h"
#include "game/scene.h"
#include "gl_test.h"
#include "play_fixture.h"
#include "world/world.h"
#include "world_fixture.h"

namespace {

using Frame = std::vector<unsigned char>;

Frame grab() {
  Frame rgba(1024 * 768 * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

// A 64 x 64 checker of a colour and its half, mipmapped and filtered as the DDS loader sets it,
// so that wrong texture coordinates show.
GLuint checkerTexture(unsigned char r, unsigned char g, unsigned char b) {
  std::vector<unsigned char> texels(64 * 64 * 4);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const int shade = ((x / 8 + y / 8) % 2) ? 2 : 1;
      unsigned char* t = &texels[static_cast<size_t>((y * 64 + x) * 4)];
      t[0] = static_cast<unsigned char>(r / shade + x);
      t[1] = static_cast<unsigned char>(g / shade + y);
      t[2] = static_cast<unsigned char>(b / shade);
      t[3] = 255;
    }
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  return texture;
}

// Sky faces are bluish (blue 200 and up, halved in the checker), the floor green without blue.
void loadSceneTextures() {
  const unsigned char sky[6][2] = {{40, 0}, {80, 0}, {0, 120}, {120, 40}, {160, 80}, {0, 160}};
  for (int f = 0; f < 6; ++f) res.skyTextures[f] = checkerTexture(sky[f][0], sky[f][1], 255);
  res.textureTable[33] = checkerTexture(0, 200, 0);
  res.textureTable[8] = checkerTexture(255, 255, 255);  // the shadow
}

void deleteSceneTextures() {
  glDeleteTextures(6, res.skyTextures);
  glDeleteTextures(1, &res.textureTable[33]);
  glDeleteTextures(1, &res.textureTable[8]);
}

bool isSky(const std::vector<unsigned char>& p) { return p[2] >= 100; }
bool isFloor(const std::vector<unsigned char>& p) { return p[1] >= 90 && p[2] == 0; }

// The GL state and camera startup leaves.
void startupState() {
  resizeViewport(1024, 768);
  glDepthFunc(GL_LEQUAL);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
  glClearColor(0, 0, 0, 0);
  glLineWidth(2.0f);
  positionCamera(60.16f, 35.18f, 99.0f, 0, 0, 0, 0, 1, 0);
}

void look() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  lookThroughCamera();
}

// Every face of the sky box, as listed, around the player.
void allSkyFaces() {
  static const float faces[6][4][5] = {
      {{600, -600, -600, 1, 0}, {600, 600, -600, 1, 1}, {-600, 600, -600, 0, 1}, {-600, -600, -600, 0, 0}},
      {{-600, -600, 600, 1, 0}, {-600, 600, 600, 1, 1}, {600, 600, 600, 0, 1}, {600, -600, 600, 0, 0}},
      {{-600, -600, -600, 1, 0}, {-600, -600, 600, 1, 1}, {600, -600, 600, 0, 1}, {600, -600, -600, 0, 0}},
      {{600, 600, -600, 0, 1}, {600, 600, 600, 0, 0}, {-600, 600, 600, 1, 0}, {-600, 600, -600, 1, 1}},
      {{-600, 600, -600, 1, 1}, {-600, 600, 600, 0, 1}, {-600, -600, 600, 0, 0}, {-600, -600, -600, 1, 0}},
      {{600, -600, -600, 0, 0}, {600, -600, 600, 1, 0}, {600, 600, 600, 1, 1}, {600, 600, -600, 0, 1}},
  };
  glEnable(GL_TEXTURE_2D);
  glPushMatrix();
  glTranslatef(mymd2.position.x(), mymd2.position.y(), mymd2.position.z());
  for (int f = 0; f < 6; ++f) {
    glBindTexture(GL_TEXTURE_2D, res.skyTextures[f]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBegin(GL_QUADS);
    for (const auto& c : faces[f]) {
      glTexCoord2f(c[3], c[4]);
      glVertex3f(c[0], c[1], c[2]);
    }
    glEnd();
  }
  glPopMatrix();
}

// The cursor square and every floor tile in one immediate-mode batch.
void everyFloorTile() {
  glBindTexture(GL_TEXTURE_2D, res.textureTable[world.YerTextureID]);
  const Vector3& c = editorSettings.placeCursor;
  const float y = c.y() - 15;
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1);
  glVertex3f(c.x(), y, c.z());
  glTexCoord2f(0, 0);
  glVertex3f(c.x(), y, c.z() + 40);
  glTexCoord2f(1, 0);
  glVertex3f(c.x() + 40, y, c.z() + 40);
  glTexCoord2f(1, 1);
  glVertex3f(c.x() + 40, y, c.z());
  const int size = world.MapSize;
  const int m = size * 40;
  for (int i = 0; i < mapSizeX / size; ++i) {
    for (int j = -5; j < mapSizeZ / size + 5; ++j) {
      glTexCoord2f(0, 1);
      glVertex3f(static_cast<float>(m * i), 0, static_cast<float>(m * j));
      glTexCoord2f(0, 0);
      glVertex3f(static_cast<float>(m * i), 0, static_cast<float>(m * j + m));
      glTexCoord2f(1, 0);
      glVertex3f(static_cast<float>(m * i + m), 0, static_cast<float>(m * j + m));
      glTexCoord2f(1, 1);
      glVertex3f(static_cast<float>(m * i + m), 0, static_cast<float>(m * j));
    }
  }
  glEnd();
}

enum class View { third, first, attract, ufo, up };

struct ViewCase {
  const char* name;
  View view;
  float x, y, z;      // the player
  float dx, dz;       // its direction
  float offsetZ;      // the third-person offset
  int mapSize;
  bool skyLeftOut;  // a face in view, or the pixels of one that the floor covers, are left out
};

const ViewCase views[] = {
    {"third person mid-map", View::third, 1000, 25, 320, 1, 0, 140, 1, true},
    {"third person at the start, swung", View::third, 20, 25, 160, 0, 1, -220, 1, true},
    {"third person beyond the map's end", View::third, 5300, 25, 320, 1, 0, 140, 1, true},
    {"first person mid-map", View::first, 1000, 25, 320, 1, 0, 140, 1, true},
    {"first person facing the map's edge", View::first, 500, 25, 20, 0, -1, 140, 1, true},
    {"first person looking up", View::up, 1000, 25, 320, 1, 0, 140, 1, false},
    {"attract view", View::attract, 135, 25, 250, 1, 0, 140, 1, true},
    {"UFO view", View::ufo, 800, 25, 300, 1, 0, 140, 1, true},
    {"third person on level 20", View::third, 1000, 825, 320, 1, 0, 140, 1, false},
    {"tiles of 8 cells", View::third, 1000, 25, 320, 0, -1, -140, 8, true},
    {"tiles too large for the map", View::third, 1000, 25, 320, 1, 0, 140, 256, false},
};

void placeView(const ViewCase& c) {
  world.MapSize = c.mapSize;
  mymd2.position = vec3(c.x, c.y, c.z);
  mymd2.direction = vec3(c.dx, 0, c.dz);
  camera.offset = vec3(0, 150, c.offsetZ);
  camera.savedView = vec3(0, 0, 0);
  play.menuActive = c.view == View::attract;
  play.firstPerson = c.view == View::first || c.view == View::up;
  play.ufoActive = c.view == View::ufo;
  mymd2.playerControl = c.view == View::third;
  ufo.position = mymd2.position + vec3(0, 50, 0);
  if (c.view == View::attract) camera.centre = vec3(0, 0, 260);
  placeCamera();
  if (c.view == View::up) camera.centre.y() += 0.6f;
}

class SceneTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    resetWorld();
    camera = Camera{};
    shadowPos = vec3(0, 0, 0);
    startupState();
    loadSceneTextures();
  }
  void TearDown() override {
    deleteSceneTextures();
    resetWorld();
    GlTest::TearDown();
  }
};

TEST_F(SceneTest, SkyLeftOutWhereNoPixelShowsWithoutChangingThePicture) {
  for (const ViewCase& c : views) {
    placeView(c);
    look();
    allSkyFaces();
    const Frame allFacesAlone = grab();
    drawFloor();
    const Frame expected = grab();

    look();
    drawSkyBox();
    const Frame drawnAlone = grab();
    drawFloor();
    EXPECT_TRUE(grab() == expected) << c.name;
    EXPECT_EQ(drawnAlone != allFacesAlone, c.skyLeftOut) << c.name;
  }
}

TEST_F(SceneTest, FloorMatchesEveryTileDrawnInOneBatch) {
  const Vector3 cursors[] = {vec3(0, 25, 0), vec3(1000, 65, 320), vec3(-40, 25, 600)};
  for (const ViewCase& c : views) {
    for (const Vector3& cursor : cursors) {
      editorSettings.placeCursor = cursor;
      placeView(c);
      look();
      everyFloorTile();
      const Frame expected = grab();
      look();
      drawFloor();
      EXPECT_TRUE(grab() == expected) << c.name << " cursor x " << cursor.x();
    }
  }
}

TEST_F(SceneTest, PlayViewShowsSkyAboveTheHorizonAndFloorBelow) {
  placeView(views[3]);  // first person mid-map: the horizon lies across the middle
  look();
  drawSkyBox();
  drawFloor();
  // The horizon lies across the middle; the floor shows from where the sky face meets it, 600
  // units away, a little under the horizon.
  for (int x : {10, 512, 1010}) {
    EXPECT_TRUE(isSky(pixel(x, 100))) << x;
    EXPECT_TRUE(isSky(pixel(x, 370))) << x;
    EXPECT_TRUE(isFloor(pixel(x, 460))) << x;
    EXPECT_TRUE(isFloor(pixel(x, 760))) << x;
  }
}

TEST_F(SceneTest, EachViewPlacesEyeAndCentre) {
  mymd2.position = vec3(100, 25, 200);
  mymd2.direction = vec3(0, 0, 1);
  camera.offset = vec3(0, 150, 140);
  play.headBob = 1.5f;
  ufo.position = vec3(300, 75, 60);

  mymd2.playerControl = 1;
  placeCamera();  // third person
  EXPECT_FLOAT_EQ(camera.eye.y(), 175);
  EXPECT_FLOAT_EQ(camera.eye.z(), 340);
  EXPECT_FLOAT_EQ(camera.centre.x(), 100);
  EXPECT_FLOAT_EQ(camera.savedView.z(), 1);
  EXPECT_EQ(gunModel.visible, 1);
  EXPECT_EQ(machineGunModel.visible, 1);

  play.firstPerson = 1;
  camera.savedView = vec3(0.6f, 0.2f, -0.8f);  // turned by the mouse, pitched up
  placeCamera();
  EXPECT_FLOAT_EQ(mymd2.direction.x(), 0.6f);
  EXPECT_FLOAT_EQ(mymd2.direction.y(), 0.0f);
  EXPECT_FLOAT_EQ(camera.eye.y(), 25 + 1.5f + 6);
  EXPECT_FLOAT_EQ(camera.centre.x(), 100.6f);
  EXPECT_FLOAT_EQ(camera.centre.y(), camera.eye.y());
  EXPECT_FLOAT_EQ(camera.centre.z(), 199.2f);
  EXPECT_EQ(gunModel.visible, 0);
  EXPECT_EQ(machineGunModel.visible, 0);

  // A first-person view before any third-person frame looks where the player faces.
  camera.savedView = vec3(0, 0.3f, 0);
  mymd2.direction = vec3(-1, 0, 0);
  placeCamera();
  EXPECT_FLOAT_EQ(camera.centre.x(), 99.0f);
  EXPECT_FLOAT_EQ(camera.savedView.y(), 0.3f);

  play.firstPerson = 0;
  mymd2.playerControl = 0;
  play.menuActive = 1;
  camera.centre = vec3(0, 0, 260);
  placeCamera();  // attract
  EXPECT_FLOAT_EQ(camera.eye.x(), 230);
  EXPECT_FLOAT_EQ(camera.eye.y(), 25);
  EXPECT_FLOAT_EQ(camera.eye.z(), 260);
  EXPECT_FLOAT_EQ(camera.centre.z(), 260);

  // Over RECORDS the menu hands the player control: the third-person view takes over.
  mymd2.playerControl = 1;
  placeCamera();
  EXPECT_FLOAT_EQ(camera.eye.z(), 340);

  play.ufoActive = 1;
  mymd2.playerControl = 0;
  placeCamera();
  EXPECT_FLOAT_EQ(camera.eye.x(), 300);
  EXPECT_FLOAT_EQ(camera.eye.y(), 225);
  EXPECT_FLOAT_EQ(camera.centre.z(), 60);
}

TEST_F(SceneTest, SwingStopsBeforeTheEyeEntersAWall) {
  // The eye swings in z above cell x 2, level 4; the player stands at z 120.
  mymd2.playerControl = 1;
  mymd2.position = vec3(100, 25, 120);
  camera.offset = vec3(0, 150, 140);
  auto swing = [](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      placeCamera();
      swingCameraOffset();
    }
  };
  auto wallAt = [](int z, int solid) {
    for (int level = 0; level < 8; ++level) world.grid[2][z][level].solid = solid;
  };
  auto pressC = [] {
    play.cameraSide = -play.cameraSide;
    play.cameraSwingLimit = 220;
  };
  // A wall at z cell 8 (eye z 320..360): the step to offset 200 would enter it.
  wallAt(8, 1);
  swing(30);
  EXPECT_FLOAT_EQ(camera.offset.z(), 194);
  EXPECT_FLOAT_EQ(play.cameraSwingLimit, 194);

  // C swings it away to the far side, and back up to the same wall.
  pressC();
  swing(100);
  EXPECT_FLOAT_EQ(camera.offset.z(), -220);
  pressC();
  swing(100);
  EXPECT_FLOAT_EQ(camera.offset.z(), 194);

  // Swinging down into a wall on the positive side (z cell 7, eye z 280..320) stops too.
  wallAt(8, 0);
  wallAt(7, 1);
  camera.offset.z() = 220;
  play.cameraSide = 1;
  pressC();
  swing(100);
  EXPECT_FLOAT_EQ(camera.offset.z(), 202);
}

TEST_F(SceneTest, SwingReachesItsLimitExactly) {
  mymd2.playerControl = 1;
  mymd2.position = vec3(100, 25, 120);
  camera.offset = vec3(0, 150, 140);
  for (int frame = 0; frame < 13; ++frame) {
    placeCamera();
    swingCameraOffset();
  }
  EXPECT_FLOAT_EQ(camera.offset.z(), 218);
  placeCamera();
  swingCameraOffset();
  EXPECT_FLOAT_EQ(camera.offset.z(), 220);
  placeCamera();
  swingCameraOffset();
  EXPECT_FLOAT_EQ(camera.offset.z(), 220);
}

TEST_F(SceneTest, ShadowHeightIsTheTopOfTheBoxUnderThePlayer) {
  // Box 0: two levels tall, resting at y 40, sunk to 30 now.
  world.boxCount = 1;
  Box& box = world.boxes[0];
  box.sizeLevels = 2;
  box.y = 40;
  box.currentY = 30;
  mymd2.cellX = 3;
  mymd2.cellZ = 4;
  mymd2.cellLevel = 3;
  struct Case {
    int boxAbove, onBox, solidLevel;
    float height;
  } cases[] = {
      {-1, 0, -1, 1},   // open floor
      {0, 0, -1, 1},    // above a box, but nothing solid under the player
      {0, 0, 1, 111},   // standing on it: its sunk top
      {0, 1, -1, 121},  // riding it: its resting top
      {0, 0, 3, 1},     // the solid cell is the player's own, not under it
      {-1, 0, 1, 1},    // solid ground that is no box
      {1, 0, 1, 1},     // a box index past the boxes in use
  };
  for (const Case& c : cases) {
    for (int level = 0; level < 4; ++level) world.grid[3][4][level].solid = level == c.solidLevel;
    play.boxAbove = c.boxAbove;
    mymd2.onBox = c.onBox;
    updateShadowHeight();
    EXPECT_FLOAT_EQ(shadowPos.y(), c.height) << c.boxAbove << " " << c.onBox << " " << c.solidLevel;
  }
}

TEST_F(SceneTest, ShadowShrinksWithHeightAndStaysBoundedAtZero) {
  // Straight down from high above, orthographic: 4 pixels per unit. Additive red on black.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-128, 128, -96, 96, 1, 2000);
  glMatrixMode(GL_MODELVIEW);
  const unsigned char white[4] = {255, 255, 255, 255};
  glBindTexture(GL_TEXTURE_2D, res.textureTable[8]);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  positionCamera(0, 1000, 0, 0, 0, -0.001f, 0, 1, 0);
  // Heights whose distances the game's square root gives exactly.
  struct Case {
    float playerY;
    int width;  // in pixels: 4 per unit, 30 units divided by the scale
  } cases[] = {
      {33, 75},    // d 32: scale 1.6
      {17, 150},   // d 16: scale 0.8
      {65, 40},    // d 64 counts as 60: scale 3
      {5, 240},    // d 4: scale 0.2, raised to the smallest, 0.5
      {1, 240},    // d 0: bounded, not infinite
  };
  for (const Case& c : cases) {
    shadowPos = vec3(0, 1, 0);
    mymd2.position = vec3(0, c.playerY, 0);
    look();
    drawShadow();
    const Frame f = grab();
    int width = 0;
    for (int x = 0; x < 1024; ++x) width += f[static_cast<size_t>((384 * 1024 + x) * 4)] == 255;
    EXPECT_NEAR(width, c.width, 2) << c.playerY;
    EXPECT_EQ(f[static_cast<size_t>((384 * 1024 + 512) * 4 + 1)], 0) << "only red is drawn";
  }
  // It follows the player in x and z, and hands back opaque drawing with depth writes.
  mymd2.position = vec3(12, 25, -7);
  drawShadow();
  EXPECT_FLOAT_EQ(shadowPos.x(), 12);
  EXPECT_FLOAT_EQ(shadowPos.z(), -7);
  GLboolean depthWrites = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
  EXPECT_TRUE(depthWrites);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(SceneTest, MarkerLinesAreWhiteEvenBetweenTexturedPasses) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-128, 128, -96, 96, 1, 2000);
  glMatrixMode(GL_MODELVIEW);
  positionCamera(0, 1000, 0, 0, 0, -0.001f, 0, 1, 0);
  look();
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, res.textureTable[33]);
  drawMarkerLines(vec3(1, 0, 0), vec3(0, 0, 80));
  // Along +z (down the screen) for 80 units, 320 pixels, about the middle column.
  int white = 0;
  for (int x = 508; x <= 516; ++x) {
    const std::vector<unsigned char> p = pixel(x, 384 + 200);
    white += p[0] == 255 && p[1] == 255 && p[2] == 255;
  }
  EXPECT_GE(white, 1);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

// The frame as a whole: the sky belongs to play, not to the menu.
class SceneFrameTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    resizeViewport(1024, 768);  // as the window's creation sets it
    drawWholeFrames();
    loadSceneTextures();
  }
  void TearDown() override {
    deleteSceneTextures();
    PlayTest::TearDown();
  }
};

TEST_F(SceneFrameTest, MenuFramesDrawNoSkyPlayFramesDo) {
  mymd2.position = vec3(60, 25, 160);
  frames(2);
  // Above the horizon of the attract view, clear of the menu pictures: nothing drawn.
  const std::vector<unsigned char> menu = pixel(1000, 200);
  EXPECT_EQ(menu[0] + menu[1] + menu[2], 0);
  EXPECT_TRUE(isFloor(pixel(1000, 700)));

  // The same view once the menu is gone shows the sky there.
  play.menuActive = 0;
  frame();
  EXPECT_TRUE(isSky(pixel(1000, 200)));
  EXPECT_TRUE(isFloor(pixel(1000, 700)));
}

TEST_F(SceneFrameTest, FirstPersonPlayShowsSkyAboveAndFloorBelow) {
  enterPlay();
  placePlayer(25, 0, 8, 0);
  os.cursor = {512, 384};  // the mouse at rest: mouse look leaves the view as it is
  frame();  // third person, so the view direction is saved
  play.firstPerson = 1;
  frame();
  EXPECT_TRUE(isSky(pixel(512, 150)));
  EXPECT_TRUE(isFloor(pixel(512, 700)));
}

}  // namespace
