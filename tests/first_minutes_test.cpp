// A new player's first minutes through the real frame on the generated pack: the menu left
// alone with its attract bomb, NEW GAME with full lives, the first-person view and its head bob,
// a map load while a bomb burns or while a lost life's throw and a quake run, and the pointer
// left where the user put it.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/deliverable.h"
#include "app/entry.h"
#include "app/startup.h"
#include "app/window.h"
#include "assets/camera.h"
#include "core/input.h"
#include "core/resources.h"
#include "data_pack.h"
#include "game/actors.h"
#include "game/bombs.h"
#include "game/buzzy.h"
#include "game/map_play.h"
#include "game/pickups.h"
#include "game/play_state.h"
#include "game/player.h"
#include "game/spikes.h"
#include "game/weapons.h"
#include "platform/data_folder.h"
#include "platform/keys.h"
#include "play_fixture.h"
#include "temp_dir.h"

namespace {

int magentaPixels(const std::vector<unsigned char>& rgba) {
  int n = 0;
  for (size_t i = 0; i < rgba.size(); i += 4) {
    n += rgba[i] > 200 && rgba[i + 1] < 60 && rgba[i + 2] > 200;
  }
  return n;
}

// Pixels of two frames that differ clearly in some channel.
int changedPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); i += 4) {
    n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 60;
  }
  return n;
}

// Pixels inside a screen rectangle [x0, x1) x [y0, y1) (from the top) that differ clearly.
int changedPixelsIn(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                    int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, 768); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, 1024); ++x) {
      const size_t i = (static_cast<size_t>(767 - y) * 1024 + x) * 4;
      n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 60;
    }
  }
  return n;
}

// A cell that hurts: a spike, fire from before this frame, or fire in the frame of the blast.
enum class Harm { Spike, Fire, Blast };

// A point inside the NEW GAME outline, in screen pixels.
constexpr ScreenPoint newGamePoint = {240, 330};

// The program as it starts: startup on the generated pack, the menu up, no map loaded.
class FirstMinutes : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    restartOnDataPack();
    if (IsSkipped() || HasFatalFailure()) return;
    resizeViewport(1024, 768);
  }

  void clickNewGame() {
    os.cursor = newGamePoint;
    os.held.insert(vk::LButton);
    frame();
    os.held.erase(vk::LButton);
  }

  // Cells of the map area whose fire mark is set.
  int burningCells() {
    int n = 0;
    for (int x = 0; x < mapSizeX; ++x) {
      for (int z = 0; z < mapSizeZ; ++z) {
        for (int l = 0; l < mapLevels; ++l) n += world.grid[x][z][l].fire != 0;
      }
    }
    return n;
  }

  // The player's own cell burns.
  bool playerInFire() {
    const Cell* c = cellAt(mymd2.cellX, mymd2.cellLevel, mymd2.cellZ);
    return c && c->fire;
  }
};

TEST_F(FirstMinutes, MenuLeftAloneForAMinuteStaysUpUnharmedThenNewGamePlays) {
  const int lives = play.lives, health = mymd2.Hak;
  int drops = 0, framesInFire = 0;
  bool armed = false;
  for (int n = 0; n < 3750; ++n) {  // 60 s of frames 16 ms apart
    frame(16);
    if (mapPlay.bomb.bombArmed && !armed) ++drops;
    armed = mapPlay.bomb.bombArmed != 0;
    framesInFire += playerInFire();
    ASSERT_FALSE(shell.quitPosted) << "the menu quit after " << n * 16 << " ms";
  }
  EXPECT_GE(drops, 1) << "the attract player dropped its bomb";
  EXPECT_GT(framesInFire, 0) << "and stood in the fire";
  EXPECT_EQ(play.menuActive, 1);
  EXPECT_EQ(play.lives, lives);
  EXPECT_EQ(mymd2.Hak, health);
  EXPECT_EQ(mapPlay.playerDead, 0);

  clickNewGame();
  ASSERT_EQ(play.menuActive, 0);
  EXPECT_EQ(play.lives, 5);
  EXPECT_EQ(mymd2.Hak, 100);
  const Vector3 start = mymd2.position;
  hold(vk::Up);
  frames(60);
  release(vk::Up);
  frame();
  EXPECT_FALSE(shell.quitPosted);
  EXPECT_GT(distance(mymd2.position, start), 20.0f) << "the player walks under the forward key";
}

// The attract player drops a bomb every few seconds for as long as the menu runs, many more
// than the stock holds; the game still starts with the whole stock, and play spends from it.
TEST_F(FirstMinutes, ThreeMinutesOfMenuLeaveTheBombStockWhole) {
  int drops = 0;
  bool armed = false;
  for (int n = 0; n < 1800; ++n) {  // 180 s of frames 100 ms apart, as a slow machine runs them
    frame(100);
    if (mapPlay.bomb.bombArmed && !armed) ++drops;
    armed = mapPlay.bomb.bombArmed != 0;
  }
  ASSERT_EQ(play.menuActive, 1);
  EXPECT_GT(drops, 5) << "the attract player dropped more bombs than the stock holds";

  clickNewGame();
  ASSERT_EQ(play.menuActive, 0);
  EXPECT_EQ(play.bombs, 5);
  EXPECT_EQ(play.remoteBombs, 3);
  EXPECT_EQ(play.weapon, 1);
  os.press(vk::Space);
  frame();
  EXPECT_EQ(play.bombs, 4) << "a bomb dropped in play is spent";
}

TEST_F(FirstMinutes, NewGameWhileTheAttractBombBurnsStartsWithoutItsFire) {
  ASSERT_GT(framesUntil([] { return mapPlay.bomb.fireActive == 1; }, 2000), 0) << "no attract bomb";
  frames(10);
  ASSERT_GT(burningCells(), 0);
  clickNewGame();
  ASSERT_EQ(play.menuActive, 0);
  EXPECT_EQ(mapPlay.bomb.fireActive, 0);
  EXPECT_EQ(mapPlay.bomb.bombArmed, 0);
  EXPECT_EQ(mapPlay.bomb.bombReady, 1) << "a bomb may be dropped at once";
  EXPECT_EQ(burningCells(), 0);
  frames(5);
  EXPECT_EQ(burningCells(), 0);
  EXPECT_EQ(mapPlay.bomb.fireActive, 0);
}

TEST_F(FirstMinutes, FirstPersonShowsTheLevelAheadNotTheInsideOfTheHead) {
  drawWholeFrames();
  clickNewGame();
  ASSERT_EQ(play.menuActive, 0);
  frames(3);
  const GLuint skin = solidTexture(255, 0, 255);  // a skin no level shows
  mymd2.texture = skin;
  frame();
  ASSERT_GT(magentaPixels(readFrame()), 500) << "third person shows the player in its skin";

  os.press(vk::Home);
  frame();
  ASSERT_EQ(play.firstPerson, 1);
  frame();
  EXPECT_EQ(magentaPixels(readFrame()), 0) << "no part of the player's own model is drawn";
  const std::vector<unsigned char> centre = pixel(512, 384);
  EXPECT_GT(centre[0] + centre[1] + centre[2], 60) << "the level ahead fills the centre";
  EXPECT_EQ(mymd2.visible, 1) << "the model itself stays visible for the other views";

  os.press(vk::Home);
  frames(2);
  EXPECT_GT(magentaPixels(readFrame()), 500) << "back in third person the player shows again";
  glDeleteTextures(1, &skin);
}

// blastwick_b steps the bob by the walking speed itself, and the eye follows it in first person.
TEST_F(FirstMinutes, HeadBobOfBlastwickBMovesTheEyeByTheWalkingStep) {
  Deliverable b = kBlastwick;
  b.headBobFactor = 1.0f;
  applyDeliverable(b);
  clickNewGame();
  frames(3);
  os.press(vk::Home);
  frame();
  hold(vk::Up);
  const float step = mymd2.KosmaHizi;
  float last = camera.eye.y() - mymd2.position.y();
  int rises = 0, falls = 0;
  for (int n = 0; n < 12; ++n) {
    frame();
    const float eye = camera.eye.y() - mymd2.position.y();
    EXPECT_NEAR(std::abs(eye - last), step, 1e-4f) << "frame " << n;
    EXPECT_FLOAT_EQ(eye, play.headBob + 6.0f);
    (eye > last ? rises : falls) += 1;
    last = eye;
  }
  release(vk::Up);
  EXPECT_GT(rises, 0);
  EXPECT_GT(falls, 0) << "the bob turns at its ends";
}

TEST_F(FirstMinutes, MenuNeverMovesThePointerMouseLookDoesInPlay) {
  os.cursor = {700, 100};
  os.press(vk::Home);  // the view key acts in the menu too
  frames(30);
  EXPECT_EQ(play.firstPerson, 1);
  EXPECT_TRUE(os.cursorPlacements.empty()) << "the pointer stays where the user left it";

  clickNewGame();
  os.cursor = {600, 384};
  frame();
  ASSERT_FALSE(os.cursorPlacements.empty()) << "mouse look brings the pointer back in play";
  EXPECT_EQ(os.cursorPlacements.back().x, 512);
  EXPECT_EQ(os.cursorPlacements.back().y, 384);
}

// The bomb is not drawn until it is dropped; its first frame in the world shows the bomb as the
// later ones do, not a pose stretched over all the time it lay unused.
TEST_F(FirstMinutes, DroppedBombShowsAsItselfFromItsFirstFrame) {
  drawWholeFrames();
  clickNewGame();
  frames(3);
  mymd2.visible = 0;  // only the bomb changes the picture
  frame(20000);       // a while in play before the first bomb
  frame();
  const std::vector<unsigned char> before = readFrame();
  os.press(vk::Space);
  frame();
  ASSERT_EQ(mapPlay.bomb.bombArmed, 1);
  const int first = changedPixels(before, readFrame());
  frames(2);
  const int settled = changedPixels(before, readFrame());
  ASSERT_GT(settled, 200) << "the bomb shows";
  EXPECT_LT(first, settled * 3 / 2) << "the first frame draws no more than the bomb";
}

// F1 while a bomb burns: the new map starts with no burning cell, no fire columns, no bomb and
// nothing in flight.
TEST_F(FirstMinutes, MapLoadWhileABombBurnsLeavesNoFireOnTheNewMap) {
  drawWholeFrames();
  clickNewGame();
  frames(3);
  standAt(1, 0, 5, 90);  // facing +z: the bomb goes to (1, 6), beside the start
  os.press(vk::Space);
  frame();
  ASSERT_EQ(mapPlay.bomb.bombArmed, 1);
  placePlayer(6, 0, 6, 0);  // out of the blast
  ASSERT_GT(framesUntil([] { return mapPlay.bomb.fireActive == 1; }, 400), 0);
  frames(40);
  ASSERT_GT(burningCells(), 0);
  ASSERT_GT(mapPlay.bomb.fireHeight, 20) << "the columns have risen";

  // Shots and particles in flight as well.
  mapPlay.shots.laserShots.push_back(laserShot(mymd2.position, mymd2.direction));
  mapPlay.shots.machineShots.push_back(laserShot(mymd2.position, mymd2.direction));
  mapPlay.buzzy.buzzyActive = 1;
  mapPlay.buzzy.inPlay[0] = 1;

  os.fileChoice = FileChoice::Chosen;
  os.chosenPath = startLevelFile();
  os.press(vk::function(1));
  frame();
  EXPECT_EQ(burningCells(), 0);
  EXPECT_EQ(mapPlay.bomb.fireActive, 0);
  EXPECT_EQ(mapPlay.bomb.bombArmed, 0);
  EXPECT_TRUE(mapPlay.shots.laserShots.empty());
  EXPECT_TRUE(mapPlay.shots.machineShots.empty());
  EXPECT_EQ(mapPlay.buzzy.buzzyActive, 0);
  EXPECT_EQ(mapPlay.buzzy.inPlay[0], 0);
  // Fire adds light: on a black floor any column shows. Nothing else in view may move: the
  // player stands at the start, in the old fire's place, and the coins spin.
  const int floorSlot = world.YerTextureID;
  const GLuint floorTexture = res.textureTable[floorSlot];
  const GLuint black = solidTexture(0, 0, 0);
  res.textureTable[floorSlot] = black;
  world.golds.clear();
  mymd2.visible = 0;
  frame();
  const std::vector<unsigned char> loaded = readFrame();
  frame(6000);  // any fire the old map left would be out by now
  frame();
  EXPECT_EQ(burningCells(), 0);
  const std::vector<unsigned char> calm = readFrame();
  // Around the old fire: the cells x 0..3, z 4..8, as high as the columns rise.
  int x0 = 1024, y0 = 768, x1 = 0, y1 = 0;
  for (float x : {0.0f, 160.0f}) {
    for (float y : {0.0f, 45.0f}) {
      for (float z : {160.0f, 360.0f}) {
        const std::pair<int, int> p = onScreen(x, y, z);
        x0 = std::min(x0, p.first), x1 = std::max(x1, p.first);
        y0 = std::min(y0, p.second), y1 = std::max(y1, p.second);
      }
    }
  }
  ASSERT_GT((x1 - x0) * (y1 - y0), 10000) << "the old fire's place is in view";
  EXPECT_LT(changedPixelsIn(loaded, calm, x0, y0, x1, y1), 50) << "no fire columns are drawn";
  res.textureTable[floorSlot] = floorTexture;
  glDeleteTextures(1, &black);

}

// A real pack that lacks one texture is no empty folder: it starts, and only that texture's
// loader says so.
TEST_F(FirstMinutes, PackMissingOneTextureShowsOnlyThatTexturesMessage) {
  namespace fs = std::filesystem;
  TempDir pack;
  const fs::path root(pack.path());
  for (const fs::directory_entry& e : fs::directory_iterator(dataPack())) {
    if (e.path().filename() != "DATA") fs::create_symlink(e.path(), root / e.path().filename());
  }
  fs::create_directory(root / "DATA");
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(dataPack()) / "DATA")) {
    if (e.path().filename() != "gold.dds") fs::create_symlink(e.path(), root / "DATA" / e.path().filename());
  }
  os.boxes.clear();
  EXPECT_TRUE(dataFolderUsable(pack.path()));
  EXPECT_TRUE(os.boxes.empty());
  shutdown();
  setDataFolder(pack.path());
  ASSERT_EQ(startup(window, input.keyState), 1);
  ASSERT_EQ(os.boxes.size(), 1u);
  EXPECT_NE(os.boxes[0].text.find("gold.dds"), std::string::npos) << os.boxes[0].text;
}

class MenuHarm : public PlayTest {};

// Whatever would cost the player in play costs the menu's attract player nothing.
TEST_F(MenuHarm, SpikesAndFireHurtOnlyInPlay) {
  const struct {
    const char* what;
    Harm harm;
    int menu;
    int lives, health;
  } cases[] = {
      {"spike in the menu", Harm::Spike, 1, 5, 100}, {"spike in play", Harm::Spike, 0, 4, 100},
      {"fire in the menu", Harm::Fire, 1, 5, 100},   {"fire in play", Harm::Fire, 0, 5, 99},
      {"blast in the menu", Harm::Blast, 1, 5, 100}, {"blast in play", Harm::Blast, 0, 4, 100},
  };
  for (const auto& c : cases) {
    play.menuActive = c.menu;
    play.lives = 5;
    mymd2.Hak = 100;
    player = PlayerState{};
    mapPlay.playerDead = 0;
    placePlayer(10, 0, 4);
    Cell& here = cell(10, 0, 4);
    here.deadly = c.harm == Harm::Spike;
    here.fire = c.harm != Harm::Spike;
    mapPlay.bomb.exploding = c.harm == Harm::Blast;
    hurtOnSpikes();
    burnPlayer();
    EXPECT_EQ(play.lives, c.lives) << c.what;
    EXPECT_EQ(mymd2.Hak, c.health) << c.what;
    EXPECT_EQ(player.blinking, c.lives < 5 ? 1 : 0) << c.what;
    EXPECT_EQ(playerCanBeHurt(), c.menu == 0) << c.what;
    here.deadly = here.fire = 0;
    mapPlay.bomb.exploding = 0;
  }
}

// F1 while the player is thrown by a lost life and a quake shakes the view: on the new map the
// player stands at its start with the controls back, and no quake hurts its creatures.
TEST_F(FirstMinutes, MapLoadDuringALostLifesThrowAndAQuakeStartsThePlayerAtTheNewStart) {
  clickNewGame();
  frames(3);
  const Vector3 start = mymd2.position;  // F1 loads the same map again
  int quakeKind = 0;
  for (int k = 1; k <= 32; ++k) {
    if (std::string(powerUpMessageOf(k)) == "QUAKE") quakeKind = k;
  }
  ASSERT_TRUE(applyPowerUp(quakeKind));
  loseLife();
  frames(20);
  ASSERT_EQ(mapPlay.playerDead, 1);
  ASSERT_EQ(mapPlay.quake.quakeActive, 1);
  ASSERT_EQ(mymd2.playerControl, 0);

  os.fileChoice = FileChoice::Chosen;
  os.chosenPath = startLevelFile();
  os.press(vk::function(1));
  frame();
  EXPECT_EQ(mapPlay.playerDead, 0);
  EXPECT_EQ(mapPlay.quake.quakeActive, 0);
  EXPECT_EQ(mymd2.playerControl, 1);
  // A creature beside the start would feel a quake that ran on.
  ASSERT_FALSE(world.creatures.empty());
  Md2Model& near = world.creatures[0];
  near.position = mymd2.position + vec3(40, 0, 0);
  const int health = near.Hak;
  frames(200);  // past the throw's 2 s and the quake's 4 s
  EXPECT_NEAR(mymd2.position.x(), start.x(), 1.0f);
  EXPECT_NEAR(mymd2.position.z(), start.z(), 1.0f);
  EXPECT_EQ(near.Hak, health);
}

}  // namespace
