// The weapons through the window procedure and the frame with the scripted clock: the laser
// guns' rates, limits and expiry, their hits and the walls that stop their shots, the buzzy gun
// with its spacing, ammunition and slow-down, the held gun, and the weapon lines on screen.
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <vector>

#include "app/window.h"
#include "audio/sound.h"
#include "core/input.h"
#include "game/actors.h"
#include "game/buzzy.h"
#include "game/creatures.h"
#include "game/map_play.h"
#include "game/play_state.h"
#include "game/player.h"
#include "game/weapons.h"
#include "platform/keys.h"
#include "play_fixture.h"

namespace {

// Each test starts in play with the clock at 20000 and the player in cell x 10, z 4 on level 0,
// turned to angle 0, which faces +x; targets and walls are therefore placed at higher x. Frames
// move the scripted clock, so select() and every key press cost time too.
class WeaponTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    enterPlay();
    os.clock = 20000;  // well past the first shots' spacing
    // The guns' animation clocks from earlier tests ran ahead of this test's clock.
    gunModel.lastTickTime = machineGunModel.lastTickTime = 0;
    standAt(10, 0, 4, 0);
    frame();
  }

  void select(char key) {
    os.press(key);
    frame();
  }

  // Returns the index in world.creatures and not a reference, so a test can add a second creature
  // and still look up the first.
  int addStillCreatureAt(const Vector3& p) {
    const int i = addCreatureAt(p);
    world.creatures[i].aiPaused = 1;  // standing still until a hit reaction ends
    world.creatures[i].reactionDone = 0;
    return i;
  }
};

TEST_F(WeaponTest, LaserGunFiresOnceASecondKeepsThreeAndAllGoFiveSecondsAfterTheLast) {
  select('1');
  ASSERT_EQ(play.weapon, 4);
  hold(vk::Space);
  std::vector<uint32_t> shots;
  // 50 frames of 100 ms make 5000 ms. If the first frame fires, shots fall at 100, 1200, 2300,
  // 3400 and 4500 ms, five in all; a sixth would need 5600 ms.
  for (int k = 0; k < 50; ++k) {
    const uint32_t before = weapons.laserShotTime;
    frame(100);
    // A changed laserShotTime is the sign of a shot. The list's size can't tell, since trimming
    // holds it at three while new shots come in.
    if (weapons.laserShotTime != before) shots.push_back(weapons.laserShotTime);
    ASSERT_LE(mapPlay.shots.laserShots.size(), 3u) << "after trimming";
  }
  release(vk::Space);
  ASSERT_EQ(shots.size(), 5u);
  // The wait must be longer than 1000 ms: a frame exactly 1000 ms after a shot doesn't fire, so
  // with 100 ms steps the gap becomes 1100.
  for (size_t k = 1; k < shots.size(); ++k) EXPECT_EQ(shots[k] - shots[k - 1], 1100u) << k;
  EXPECT_EQ(mapPlay.shots.laserShots.size(), 3u);
  EXPECT_EQ(mymd2.currentAnimation, 2);
  EXPECT_EQ(play.walkAllowed, 0);

  // The age of the last shot decides for the whole list. Steps of 100 ms bring it to exactly 5000,
  // where all three shots remain although two are older; the next frame makes it 5100 and empties
  // the list at once.
  const uint32_t last = shots.back();
  while (os.clock + 100 - last <= 5000) frame(100);
  EXPECT_EQ(mapPlay.shots.laserShots.size(), 3u) << "5000 ms after the last shot they still fly";
  frame(100);
  EXPECT_TRUE(mapPlay.shots.laserShots.empty());
}

TEST_F(WeaponTest, MachineLaserGunFiresEvery200MsUntilItsAmmunitionIsGone) {
  play.machineLaserAmmo = 6;
  select('3');
  ASSERT_EQ(play.weapon, 5);
  hold(vk::Space);
  std::vector<uint32_t> shots;
  // 60 frames of 50 ms make 3000 ms, but six shots 250 ms apart are over after about 1300, so the
  // rest of the loop holds Space with an empty gun.
  for (int k = 0; k < 60; ++k) {
    const uint32_t before = weapons.machineShotTime;
    frame(50);
    if (weapons.machineShotTime != before) shots.push_back(weapons.machineShotTime);
    ASSERT_LE(mapPlay.shots.machineShots.size(), 8u);
  }
  // The last shot is long past here, so machineFiring follows the held key and not the ammunition;
  // the first frame after the release clears it.
  EXPECT_EQ(frameState.machineFiring, 1);
  release(vk::Space);
  ASSERT_EQ(shots.size(), 6u);
  for (size_t k = 1; k < shots.size(); ++k) EXPECT_EQ(shots[k] - shots[k - 1], 250u) << k;
  EXPECT_EQ(play.machineLaserAmmo, 0);
  frame();
  EXPECT_EQ(frameState.machineFiring, 0);
}

TEST_F(WeaponTest, LaserGunsFireOnlyUnderControl) {
  select('1');
  mymd2.playerControl = 0;
  hold(vk::Space);
  frames(30, 100);
  EXPECT_TRUE(mapPlay.shots.laserShots.empty());
  // Space has been down all along, so the first frame with control fires without a new press.
  mymd2.playerControl = 1;
  frame();
  EXPECT_EQ(mapPlay.shots.laserShots.size(), 1u);
}

TEST_F(WeaponTest, OneShotHitsTheFirstCreatureInTableOrderOnly) {
  // 40 units ahead of the player along +x. Both creatures stand on the same point, so only their
  // order in the table can decide which one is hit.
  const Vector3 ahead = vec3(10 * cellSize + 20 + 40, 25, 4 * cellSize + 20);
  const int first = addStillCreatureAt(ahead);
  const int second = addStillCreatureAt(ahead);
  select('1');
  hold(vk::Space);
  frame();
  release(vk::Space);
  ASSERT_GT(framesUntil([&] { return world.creatures[first].Hak != 100; }, 40), 0);
  EXPECT_EQ(world.creatures[first].Hak, 95);
  EXPECT_EQ(world.creatures[second].Hak, 100);
  EXPECT_EQ(world.creatures[first].flashing, 1);
  EXPECT_FLOAT_EQ(world.creatures[first].flashColour[0], 0.7f);
  EXPECT_EQ(world.creatures[first].reactionDone, 0);
  EXPECT_EQ(world.creatures[first].currentAnimation, 1);
  EXPECT_TRUE(isSoundPlaying(kSoundCreatureHit));
  // A spent shot isn't erased at once: it stays in the list with inPlay 0, so front() still exists
  // here and the list's size is no count of the shots in play.
  EXPECT_EQ(mapPlay.shots.laserShots.front().inPlay, 0) << "spent on its hit";
  frames(40);
  EXPECT_EQ(world.creatures[second].Hak, 100);
}

// A shot that met a wall used to start again from the world's origin and could still hit there.
TEST_F(WeaponTest, AShotIntoAWallHitsNothingAfterwards) {
  cell(12, 0, 4).solid = 1;
  const int nearOrigin = addStillCreatureAt(vec3(20, 10, 0));
  select('1');
  hold(vk::Space);
  frame();
  release(vk::Space);
  ASSERT_GT(framesUntil([] { return mapPlay.shots.laserShots.front().inPlay == 0; }, 60), 0);
  // The corners keep the place where the shot stopped, so the wall's cell can be read from them.
  const Vector3 stopped = mapPlay.shots.laserShots.front().corners[0].position;
  EXPECT_EQ(cellOf(stopped.x()), 12) << "stopped in the wall's cell";
  frames(100);
  EXPECT_EQ(world.creatures[nearOrigin].Hak, 100);
}

TEST_F(WeaponTest, AShotLeavingTheMapOnAnySideIsOutOfPlay) {
  // Each start is near one edge and turned towards it: 180 goes to -x, 0 to +x, 270 to -z and 90
  // to +z.
  const struct {
    int x, z, aci;
  } cases[] = {{1, 4, 180}, {126, 4, 0}, {10, 1, 270}, {10, 14, 90}};
  for (const auto& t : cases) {
    // Fresh records make laserShots.front() this case's own shot and forget the time of the
    // previous one.
    weapons = WeaponState{};
    mapPlay.shots = ShotsInFlight{};
    standAt(t.x, 0, t.z, t.aci);
    select('1');
    hold(vk::Space);
    frame();
    release(vk::Space);
    ASSERT_EQ(mapPlay.shots.laserShots.size(), 1u);
    ASSERT_GT(framesUntil([] { return mapPlay.shots.laserShots.front().inPlay == 0; }, 80), 0) << t.x << " " << t.z;
    const Vector3 p = mapPlay.shots.laserShots.front().corners[0].position;
    // On the low sides a shot counts as past the map only when almost a whole cell below zero,
    // under -cellSize + 1; on the high sides the limit is the edge itself.
    EXPECT_TRUE(p.x() < -cellSize + 1 || p.x() >= mapSizeX * cellSize || p.z() < -cellSize + 1 ||
                p.z() >= mapSizeZ * cellSize)
        << "out of play only past the map: " << p.x() << " " << p.z();
    os.clock += 1001;
  }
}

// ---- The buzzy gun ------------------------------------------------------------------------

class BuzzyTest : public WeaponTest {
 protected:
  // A shot is judged by the ammunition count, so a press refused for spacing or for want of
  // ammunition gives false. Either way the call uses up one frame of the clock.
  bool pressSpace() {
    const int before = play.buzzyAmmo;
    os.press(vk::Space);
    frame();
    return play.buzzyAmmo != before;
  }
};

TEST_F(BuzzyTest, FiresWithAmmunitionAtMostEvery3001Ms) {
  EXPECT_EQ(play.buzzyAmmo, 5) << "from startup";
  select('2');
  ASSERT_EQ(play.weapon, 3);
  ASSERT_TRUE(pressSpace());
  EXPECT_EQ(play.buzzyAmmo, 4);
  EXPECT_EQ(mapPlay.buzzy.buzzyActive, 1);
  EXPECT_EQ(mymd2.currentAnimation, 2);
  EXPECT_EQ(play.walkAllowed, 0);
  // With frames of 16 ms the last refused press comes 2992 ms after the shot, and the next frame
  // lands on 3008, the first time past 3000.
  const uint32_t fired = buzzy.buzzyTime;
  while (os.clock + 16 - fired < 3000) EXPECT_FALSE(pressSpace()) << os.clock - fired;
  while (os.clock + 16 - fired <= 3000) frame();
  EXPECT_EQ(mapPlay.buzzy.buzzyActive, 1);
  // No press in this frame: at 3008 ms it could fire again and set buzzyActive back to 1, hiding
  // that the first burst had ended.
  frame();
  EXPECT_EQ(mapPlay.buzzy.buzzyActive, 0) << "shown for 3000 ms";
  EXPECT_TRUE(pressSpace());
  EXPECT_EQ(play.buzzyAmmo, 3);

  play.buzzyAmmo = 0;
  // Far past the spacing, so the empty ammunition is the only reason left to refuse.
  os.clock += 5000;
  EXPECT_FALSE(pressSpace());
  EXPECT_EQ(mapPlay.buzzy.buzzyActive, 0);
}

TEST_F(BuzzyTest, OnlyTheSecondHalfSlowsACreatureAndTheSlowDownWearsOff) {
  const int c = addStillCreatureAt(vec3(800, 25, 300));
  Md2Model& m = world.creatures[c];
  select('2');
  ASSERT_TRUE(pressSpace());
  // Parks all particles at one spot far from the creature and without velocity, so that just the
  // three placed below can matter to it.
  for (int k = 0; k < buzzyParticleCount; ++k) {
    buzzy.buzzyParticles[k].pos = vec3(0, 30, 620);
    buzzy.buzzyParticles[k].vel = vec3(0, 0, 0);
  }
  buzzy.buzzyParticles[3].pos = m.position + vec3(0, 5, 0);   // first half: passes by
  buzzy.buzzyParticles[40].pos = m.position + vec3(0, 5, 0);  // second half: slows
  buzzy.buzzyParticles[41].pos = m.position + vec3(21, 0, 0); // just out of reach, and falling
  frame();
  EXPECT_EQ(m.slowCount, 1);
  // One slow-down multiplies the speed by 0.9: 0.8 * 0.9 = 0.72. It returns to 0.8 when the effect
  // wears off.
  EXPECT_NEAR(m.KosmaHizi, 0.72f, 1e-4);
  EXPECT_NEAR(m.animFps, 7.2f, 1e-4);
  EXPECT_EQ(mapPlay.buzzy.inPlay[40], 0) << "spent";
  EXPECT_EQ(mapPlay.buzzy.inPlay[3], 1);
  EXPECT_FLOAT_EQ(buzzy.buzzyParticles[40].pos.x(), 0);
  frames(5);
  EXPECT_EQ(m.slowCount, 1) << "a spent particle slows no one";

  // The wear-off counts from the last frame without a slow-down.
  const uint32_t from = m.slowStart;
  while (os.clock + 100 - from <= 10000) frame(100);
  // The loop ends with more than 9900 and at most 10000 ms gone, so one further frame of 100 ms
  // crosses the limit.
  EXPECT_EQ(m.slowCount, 1);
  frame(100);
  EXPECT_EQ(m.slowCount, 0);
  EXPECT_NEAR(m.KosmaHizi, 0.8f, 1e-3);
}

TEST_F(BuzzyTest, ABurstFromThePlayerSlowsTheCreaturesInFront) {
  const int c = addStillCreatureAt(vec3(10 * cellSize + 20 + 30, 25, 4 * cellSize + 20));
  select('2');
  ASSERT_TRUE(pressSpace());
  frames(20);
  EXPECT_GT(world.creatures[c].slowCount, 0);
  EXPECT_LT(world.creatures[c].KosmaHizi, 0.8f);
}

TEST_F(BuzzyTest, AParticleMeetingAWallThatIsNoBoxIsOutOfPlay) {
  select('2');
  ASSERT_TRUE(pressSpace());
  cell(13, 0, 4).solid = 1;  // a map object's cell: no box turns particles back from it
  BallisticBody& p = buzzy.buzzyParticles[5];
  // Two units short of the solid cell and moving by 4 in x, so the next frame carries the particle
  // over the edge.
  p.pos = vec3(13 * cellSize - 2, 20, 4 * cellSize + 20);
  p.vel = vec3(4, 0, 0);
  frame();
  EXPECT_EQ(mapPlay.buzzy.inPlay[5], 0);
}

// Looking straight down on the origin from 100 units up.
void lookDownOnTheOrigin() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45, 1024.0 / 768.0, 1, 1000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The view runs along y, so up has to be another axis: with -z up, +x points right on screen and
  // the origin falls on the centre pixel, 512, 384 at 1024 by 768.
  gluLookAt(0, 100, 0, 0, 0, 0, 0, 0, -1);
  glEnable(GL_TEXTURE_2D);
}

TEST_F(WeaponTest, ShotsInPlayDrawAsLightAndVanishInAWall) {
  resizeViewport(1024, 768);
  for (bool wall : {false, true}) {
    weapons = WeaponState{};
    mapPlay.shots = ShotsInFlight{};
    cell(0, 0, 0).solid = wall ? 1 : 0;
    // Starts at x -4 and flies along +x, so its light lies across the origin that the centre pixel
    // shows.
    mapPlay.shots.laserShots.push_back(laserShot(vec3(-4, 0, 2), vec3(1, 0, 0)));
    lookDownOnTheOrigin();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    flyLaserShots();
    const std::vector<unsigned char> centre = pixel(512, 384);
    EXPECT_EQ(mapPlay.shots.laserShots.front().inPlay, wall ? 0 : 1);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(centre[k], wall ? 0 : 255) << "wall " << wall << " " << k;
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
  }
}

TEST_F(BuzzyTest, ParticlesDrawAsBlueSpritesWhileTheBurstIsShown) {
  resizeViewport(1024, 768);
  // Only particle 0 stays in play, on the origin. In the first pass buzzyActive is 0, and then
  // nothing may be drawn even though the particle is in play.
  for (int k = 0; k < buzzyParticleCount; ++k) mapPlay.buzzy.inPlay[k] = 0;
  mapPlay.buzzy.inPlay[0] = 1;
  buzzy.buzzyParticles[0].pos = vec3(0, 0, 0);
  for (int shown : {0, 1}) {
    mapPlay.buzzy.buzzyActive = shown;
    lookDownOnTheOrigin();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawBuzzyParticles();
    const std::vector<unsigned char> centre = pixel(512, 384);
    EXPECT_EQ(centre[0], 0);
    EXPECT_EQ(centre[1], 0);
    EXPECT_EQ(centre[2], shown ? 255 : 0) << "shown " << shown;
  }
  // The sprite state must be undone after drawing: glClear, for one, leaves the depth buffer
  // untouched while depth writes are off.
  GLboolean depthWrites = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
  EXPECT_EQ(depthWrites, GL_TRUE);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_POINT_SPRITE_ARB));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

// ---- The held gun and the weapon lines -----------------------------------------------------

TEST_F(WeaponTest, OnlyTheSelectedGunIsDrawnAndAnimated) {
  // Keys 1 and 2 both animate gunModel, 3 animates machineGunModel and 4 neither of them.
  const struct {
    char key;
    bool laser, machine;
  } cases[] = {{'4', false, false}, {'1', true, false}, {'2', true, false}, {'3', false, true}};
  for (const auto& t : cases) {
    select(t.key);
    const float laserTick = gunModel.lastTickTime, machineTick = machineGunModel.lastTickTime;
    frames(5, 300);  // each frame past an animation step of either gun
      EXPECT_EQ(gunModel.lastTickTime != laserTick, t.laser) << t.key;
    EXPECT_EQ(machineGunModel.lastTickTime != machineTick, t.machine) << t.key;
  }
}

class WeaponLinesTest : public WeaponTest {
 protected:
  // Pixels of the weapon lines' red (the play HUD above them is darker red).
  int redPixels() {
    const std::vector<unsigned char> f = readFrame();
    int n = 0;
    for (int y = 160; y < 235; ++y) {
      for (int x = 0; x < 400; ++x) {
        const unsigned char* p = frameAt(f, x, y);
        n += p[0] > 200 && p[1] < 60 && p[2] < 60;
      }
    }
    return n;
  }
};

TEST_F(WeaponLinesTest, ShowInPlayOnlyAndNeverWithoutTheWeaponHud) {
  drawWholeFrames();
  resizeViewport(1024, 768);
  play.editorActive = 0;  // the play layout: the editor overlay moves the lines out of its rows
  standAt(60, 0, 14, 90);  // facing the map's edge: nothing red in the scene behind the text
  select('1');
  // Proves that the count finds the lines at all, without which the zeros below would mean
  // nothing.
  EXPECT_GT(redPixels(), 100);
  play.menuActive = 1;
  frame();
  EXPECT_EQ(redPixels(), 0) << "never over the menu";
  play.menuActive = 0;
  playSettings.showWeaponHud = 0;
  frame();
  EXPECT_EQ(redPixels(), 0) << "never in the build without them";
}

}  // namespace
