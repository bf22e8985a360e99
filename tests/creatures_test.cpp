// Creatures through the real frame with the scripted clock: the grid walk and its turns, contact
// with the player, the blast that throws a creature and the death camera that watches it, fire
// damage and the remaining count, and the boss with its rider.
#include <GL/gl.h>

#include <cstdlib>
#include <vector>

#include "assets/camera.h"
#include "audio/sound.h"
#include "core/input.h"
#include "game/actors.h"
#include "game/bombs.h"
#include "game/buzzy.h"
#include "game/creatures.h"
#include "game/death_camera.h"
#include "game/map_play.h"
#include "game/pickups.h"
#include "game/play_state.h"
#include "game/player.h"
#include "game/ufo.h"
#include "game/weapons.h"
#include "platform/keys.h"
#include "play_fixture.h"

namespace {

constexpr AnimRange bossRanges[3] = {{0, 17}, {17, 34}, {60, 70}};

class CreatureTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    enterPlay();
    mapPlay.deathCamera.deathCamDone = 1;
    standAt(60, 0, 10, 0);
    frame();
  }

  // A creature at the centre of a cell, arrived there. Returns its index.
  int addCreature(int x, int z, int kind = 0, int level = 0) {
    const bool special = kind == bossKind || kind == riderKind;
    const int i = addCreatureAt(vec3(x * cellSize + 20, level * cellSize + 25, z * cellSize + 20),
                                special ? bossRanges : usualRanges);
    Md2Model& m = world.creatures[i];
    m.kind = kind;
    m.cellX = x;
    m.cellZ = z;
    m.cellLevel = level;
    m.arrived = 1;
    m.showHealthBar = special ? 0 : 1;
    return i;
  }

  // Standing still: paused in its walk until a hit reaction ends, which never comes.
  int addStillCreature(int x, int z, int level = 0) {
    const int i = addCreature(x, z, 0, level);
    world.creatures[i].aiPaused = 1;
    world.creatures[i].reactionDone = 0;
    return i;
  }

  Md2Model& creature(int i) { return world.creatures[i]; }

  // The only creature, at (x, 0, z) moving along `dir` and facing `aci`.
  Md2Model& creatureHeading(int x, int z, int dir, int aci) {
    clearCreatures();
    Md2Model& c = creature(addCreature(x, z));
    c.moveDir = dir;
    c.aci = aci;
    c.directionFromAngle();
    return c;
  }

  // A bomb dropped in front of the player standing at (x, 0, z) facing +x, then the player goes
  // far from the blast; the next frame after `detonate` sets it off.
  void dropBombEastOf(int x, int z) {
    standAt(x, 0, z, 0);
    os.keyDown(vk::Space);
    pump();
    os.keyUp(vk::Space);
    pump();
    ASSERT_EQ(mapPlay.bomb.bombArmed, 1);
    standAt(60, 0, 10, 0);
  }
  void detonate() { frame(3001); }
};

// ---- The grid walk ----------------------------------------------------------------------

TEST_F(CreatureTest, GridStepKeepsItsDirectionTowardsTheNextCellCentre) {
  const struct {
    int dir, aci;
    float targetX, targetZ;  // -1: that axis is not aimed at
  } cases[] = {{0, 0, 460, -1}, {1, 270, -1, 180}, {2, 180, 380, -1}, {3, 90, -1, 260}};
  for (const auto& t : cases) {
    Md2Model& c = creatureHeading(10, 5, t.dir, t.aci);
    c.targetX = c.targetZ = -1;
    gridStep(c);
    EXPECT_EQ(c.moveDir, t.dir);
    EXPECT_EQ(c.arrived, 0) << t.dir;
    EXPECT_FLOAT_EQ(c.targetX, t.targetX) << t.dir;
    EXPECT_FLOAT_EQ(c.targetZ, t.targetZ) << t.dir;
  }
}

// When the kept direction is shut, r = (frameTime + triangleCount) mod 4 picks the next one; at
// the map's edges the bound test refuses a move even where the neighbour read finds open ground.
TEST_F(CreatureTest, GridStepPicksFromTheClockAndTriangleCountWithinTheMap) {
  const struct {
    int x, z, keptDir;
    uint32_t time;
    int triangles;
    int dir;  // -1: refused, the creature keeps its place
  } cases[] = {
      {0, 0, 2, 1000, 0, 0},     // r 0: +x
      {0, 0, 2, 998, 2, 0},      // the same sum, the same pick
      {0, 0, 2, 1001, 0, -1},    // r 1: -z past the edge
      {0, 0, 2, 1002, 0, -1},    // r 2: -x past the edge
      {0, 0, 2, 1000, 3, 3},     // r 3: +z
      {127, 15, 0, 1000, 0, -1}, // +x past the far edge, though x + 1 wraps onto open ground
      {127, 15, 0, 1000, 1, 1},
      {127, 15, 0, 1000, 2, 2},
      {127, 15, 0, 1001, 2, -1}, // +z past the far edge
  };
  for (const auto& t : cases) {
    const int angles[4] = {0, 270, 180, 90};
    Md2Model& c = creatureHeading(t.x, t.z, t.keptDir, angles[t.keptDir]);
    // Arrived: just past the centre of its cell along its move.
    c.targetX = c.position.x() + (t.keptDir == 2 ? 1.0f : -1.0f);
    c.targetZ = c.position.z() + (t.keptDir == 1 ? 1.0f : -1.0f);
    c.triangleCount = t.triangles;
    shell.frameTime = t.time;
    const Vector3 before = c.position;
    gridStep(c);
    if (t.dir < 0) {
      EXPECT_EQ(c.moveDir, t.keptDir) << t.x << " " << t.time << " " << t.triangles;
      EXPECT_EQ(c.arrived, 1);
      EXPECT_FLOAT_EQ(c.position.x(), before.x());
      EXPECT_FLOAT_EQ(c.position.z(), before.z());
    } else {
      EXPECT_EQ(c.moveDir, t.dir) << t.x << " " << t.time << " " << t.triangles;
      EXPECT_EQ(c.arrived, 0);
    }
  }
}

TEST_F(CreatureTest, ACreatureBoxedInOnAllFourSidesStaysPut) {
  const int i = addCreature(20, 5);
  for (const auto& n : {std::pair<int, int>{21, 5}, {19, 5}, {20, 4}, {20, 6}}) cell(n.first, 0, n.second).solid = 1;
  const Vector3 start = creature(i).position;
  for (int k = 0; k < 200; ++k) {
    frame(7);  // every pick of the clock comes round
    ASSERT_EQ(creature(i).cellX, 20);
    ASSERT_EQ(creature(i).cellZ, 5);
  }
  EXPECT_FLOAT_EQ(creature(i).position.x(), start.x());
  EXPECT_FLOAT_EQ(creature(i).position.z(), start.z());
}

TEST_F(CreatureTest, MoveStepTurnsTowardsItsAngleWrapsAndWalksInsideTheWindow) {
  const struct {
    int dir, aci;
    int afterAci;
    float dx, dz;  // the step taken, 0 while turning
  } cases[] = {
      {0, 0, 0, 0.8f, 0},   {0, 200, 203, 0, 0}, {0, 100, 97, 0, 0},  {0, 358, 1, 0, 0},
      {1, 270, 270, 0, -0.8f}, {1, 100, 103, 0, 0}, {1, 300, 297, 0, 0}, {1, 1, 359, 0, 0},
      {2, 180, 180, -0.8f, 0}, {2, 90, 93, 0, 0},  {2, 270, 267, 0, 0},
      {3, 90, 90, 0, 0.8f},  {3, 0, 3, 0, 0},     {3, 358, 1, 0, 0},
  };
  for (const auto& t : cases) {
    Md2Model& c = creatureHeading(10, 5, t.dir, t.aci);
    c.arrived = 0;
    c.targetX = t.dir == 0 ? 1000.0f : 0.0f;
    c.targetZ = t.dir == 3 ? 1000.0f : 0.0f;
    const Vector3 before = c.position;
    moveStep(c);
    EXPECT_EQ(c.aci, t.afterAci) << t.dir << " from " << t.aci;
    EXPECT_NEAR(c.position.x() - before.x(), t.dx, 1e-4) << t.dir << " from " << t.aci;
    EXPECT_NEAR(c.position.z() - before.z(), t.dz, 1e-4) << t.dir << " from " << t.aci;
    EXPECT_EQ(c.arrived, 0);
  }
}

TEST_F(CreatureTest, MoveStepArrivesPastItsTargetAndLeavesADyingCreaturesAngleAlone) {
  Md2Model& c = creatureHeading(10, 5, 0, 0);
  c.targetX = c.position.x() - 1;
  const float x = c.position.x();
  moveStep(c);
  EXPECT_EQ(c.arrived, 1);
  EXPECT_FLOAT_EQ(c.position.x(), x);

  c.dying = 1;
  c.aci = 400;
  moveStep(c);
  EXPECT_EQ(c.aci, 403) << "a spinning creature's angle counts on";
}

TEST_F(CreatureTest, ASpinningCreatureLeavesPlayPast1050DegreesAndCountsOnce) {
  const int i = addCreature(20, 5);
  addCreature(30, 5);
  creature(i).dying = 1;
  creature(i).aci = 1040;
  frame();
  EXPECT_EQ(creature(i).aci, 1044);
  EXPECT_EQ(creature(i).removed, 0);
  frames(2);
  EXPECT_EQ(creature(i).removed, 1);
  EXPECT_EQ(world.remainingCreatures, 1);
  EXPECT_FLOAT_EQ(creature(i).position.x(), 0);
  EXPECT_FLOAT_EQ(creature(i).position.z(), 0);
  frames(20);
  EXPECT_EQ(world.remainingCreatures, 1);
}

// A creature in its walk crosses from cell to cell and only ever onto open ground.
TEST_F(CreatureTest, ACreatureWalksTheGridFromCellToCell) {
  const int i = addCreature(20, 5);
  cell(22, 0, 5).solid = 1;
  std::vector<std::pair<int, int>> visited = {{20, 5}};
  for (int k = 0; k < 3000; ++k) {
    frame(17);  // the clock's last bits pick the turns
    const Md2Model& c = creature(i);
    if (visited.back() != std::make_pair(c.cellX, c.cellZ)) visited.push_back({c.cellX, c.cellZ});
    ASSERT_EQ(cell(c.cellX, 0, c.cellZ).solid, 0) << "on a wall at frame " << k;
  }
  EXPECT_GE(visited.size(), 4u);
  for (size_t k = 1; k < visited.size(); ++k) {
    const int step = std::abs(visited[k].first - visited[k - 1].first) +
                     std::abs(visited[k].second - visited[k - 1].second);
    EXPECT_EQ(step, 1) << "one neighbour at a time";
  }
}

// ---- Contact ------------------------------------------------------------------------------

TEST_F(CreatureTest, ContactCostsOneLifeAndA4000MsBlink) {
  standAt(20, 0, 5, 0);
  addStillCreature(20, 5);
  addStillCreature(20, 5);  // two in one cell still cost one life
  frame();
  EXPECT_EQ(play.lives, 4);
  EXPECT_EQ(player.blinking, 1);
  EXPECT_EQ(play.blinkDuration, 4000);
  EXPECT_EQ(mapPlay.playerDead, 1);
  EXPECT_TRUE(isSoundPlaying(kSoundPainYell));
  for (int t = 0; t < 39; ++t) {
    standAt(20, 0, 5, 0);  // held in the creatures' cell while the throw would carry him off
    frame(100);
    ASSERT_EQ(play.lives, 4) << "nothing while blinking, " << (t + 1) * 100 << " ms on";
  }
  frames(3, 100);
  standAt(20, 0, 5, 0);
  frame();
  EXPECT_EQ(play.lives, 3) << "the blink is over";
}

TEST_F(CreatureTest, ContactInTheMenuCostsNothing) {
  play.menuActive = 1;
  addStillCreature(20, 5);
  for (int t = 0; t < 10; ++t) {
    standAt(20, 0, 5, 0);  // held there against the attract walk
    frame();
  }
  EXPECT_EQ(play.lives, 5);
  EXPECT_EQ(player.blinking, 0);
  EXPECT_EQ(mapPlay.playerDead, 0);
}

TEST_F(CreatureTest, ContactNeedsTheSameLevel) {
  standAt(20, 0, 5, 0);
  cell(20, 0, 5).solid = 1;  // the creature stands on it, one level up
  addStillCreature(20, 5, 1);
  frames(30);
  EXPECT_EQ(play.lives, 5);
  EXPECT_EQ(player.blinking, 0);
}

// ---- Fire and the death camera -------------------------------------------------------------

TEST_F(CreatureTest, TheBlastThrowsACreatureThatSpinsAndLeavesPlayOnce) {
  std::srand(7);
  const int i = addStillCreature(12, 4);
  addCreature(40, 12);
  dropBombEastOf(10, 4);  // the bomb in (11, 4): its fire reaches (12, 4)
  detonate();
  const Md2Model& c = creature(i);
  EXPECT_EQ(c.dying, 1);
  EXPECT_EQ(c.Hak, 0);
  EXPECT_FLOAT_EQ(c.KosmaHizi, 0);
  EXPECT_EQ(c.currentAnimation, 1);
  EXPECT_EQ(mapPlay.deathCamera.deathCamDone, 0);
  EXPECT_EQ(mapPlay.deathCamera.creature, i);
  EXPECT_EQ(mymd2.playerControl, 0);
  EXPECT_FLOAT_EQ(world.creatureEmitters[i].vel.y(), 3.0f);
  EXPECT_TRUE(isSoundPlaying(kSoundScream));
  frame();
  EXPECT_GT(c.position.y(), 45.0f) << "thrown up from its body";
  ASSERT_GT(framesUntil([&] { return c.removed == 1; }, 600), 0);
  EXPECT_EQ(world.remainingCreatures, 1);
  frames(200);
  EXPECT_EQ(world.remainingCreatures, 1);
}

TEST_F(CreatureTest, FireAfterTheDetonationFrameCostsHealthEachFrameAndCountsOnce) {
  addCreature(40, 12);
  dropBombEastOf(10, 4);
  detonate();
  ASSERT_EQ(cell(12, 0, 4).fire, 1);
  const int i = addStillCreature(12, 4);
  creature(i).Hak = 3;
  frame();
  EXPECT_EQ(creature(i).Hak, 2);
  EXPECT_EQ(creature(i).dying, 0) << "only the detonation frame throws";
  frame();
  EXPECT_EQ(creature(i).Hak, 1);
  EXPECT_EQ(world.remainingCreatures, 2) << "still walking at 1 health";
  frame();
  EXPECT_EQ(creature(i).Hak, 0);
  ASSERT_GT(framesUntil([&] { return creature(i).removed == 1; }, 400), 0);
  EXPECT_EQ(world.remainingCreatures, 1);
  frames(50);
  EXPECT_EQ(world.remainingCreatures, 1);
}

// The death camera keeps the player's control for 2000 ms and hands back only what it took: not
// while the UFO flies, and not when control was off already.
TEST_F(CreatureTest, TheDeathCameraRuns2000MsAndHandsBackOnlyWhatItTook) {
  const struct {
    int controlBefore;
    bool ufoAtTheEnd;
    int controlAfter;
  } cases[] = {{1, false, 1}, {1, true, 0}, {0, false, 0}};
  for (const auto& t : cases) {
    ASSERT_GT(framesUntil([] { return mapPlay.bomb.bombReady == 1; }, 100, 100), 0);
    clearCreatures();
    mymd2.playerControl = 1;
    const int i = addStillCreature(12, 4);
    dropBombEastOf(10, 4);
    mymd2.playerControl = t.controlBefore;
    detonate();
    ASSERT_EQ(mapPlay.deathCamera.deathCamDone, 0);
    const uint32_t start = shell.frameTime;
    const Vector3 goal = creature(i).position + vec3(0, 10, 10);
    const float far = distance(camera.eye, goal);
    if (t.ufoAtTheEnd) startUfo();
    while (shell.frameTime - start <= 2000) {
      EXPECT_EQ(mymd2.playerControl, 0);
      frame(100);
    }
    EXPECT_EQ(mapPlay.deathCamera.deathCamDone, 1);
    EXPECT_EQ(mymd2.playerControl, t.controlAfter) << t.controlBefore << " " << t.ufoAtTheEnd;
    if (!t.ufoAtTheEnd) {
      EXPECT_LT(distance(camera.eye, goal), far) << "the eye flew to the creature";
    }
    play.ufoActive = 0;
  }
}

// The creature the camera watched and everything in flight belong to the old map.
TEST_F(CreatureTest, AMapChangeEndsShotsParticlesAndTheDeathCamera) {
  mapPlay.shots.laserShots.push_back(laserShot(vec3(100, 25, 100), vec3(1, 0, 0)));
  mapPlay.shots.machineShots.push_back(laserShot(vec3(100, 25, 100), vec3(1, 0, 0)));
  mapPlay.buzzy.buzzyActive = 1;
  mapPlay.buzzy.inPlay[40] = 1;
  const int i = addStillCreature(12, 4);
  dropBombEastOf(10, 4);
  detonate();
  ASSERT_EQ(mapPlay.deathCamera.deathCamDone, 0);
  ASSERT_EQ(mapPlay.deathCamera.creature, i);
  ASSERT_EQ(mymd2.playerControl, 0);
  endPlayOfOldMap();
  EXPECT_TRUE(mapPlay.shots.laserShots.empty());
  EXPECT_TRUE(mapPlay.shots.machineShots.empty());
  EXPECT_EQ(mapPlay.buzzy.buzzyActive, 0);
  EXPECT_EQ(mapPlay.buzzy.inPlay[40], 0);
  EXPECT_EQ(mapPlay.deathCamera.deathCamDone, 1);
  EXPECT_EQ(mymd2.playerControl, 1) << "the control it took comes back";
}

// A quake, a death throw and a bomb of the old map end with it and hand back what they hold;
// what the session gained on it (the bomb's range, lives) stays.
TEST_F(CreatureTest, AMapChangeEndsTheQuakeTheDeathThrowAndTheBomb) {
  applyPowerUp(29);  // the quake takes the player's control
  ASSERT_EQ(mymd2.playerControl, 0);
  bombState.bombRange = 4;
  dropBombEastOf(10, 4);
  ASSERT_TRUE(isSoundPlaying(kSoundFuse));
  frame();
  loseLife();
  ASSERT_EQ(mapPlay.playerDead, 1);
  ASSERT_EQ(play.walkAllowed, 0);
  const int lives = play.lives;
  endPlayOfOldMap();
  EXPECT_EQ(mapPlay.quake.quakeActive, 0);
  EXPECT_EQ(mapPlay.quake.tookControl, 0);
  EXPECT_EQ(mymd2.playerControl, 1) << "the control the quake took comes back";
  EXPECT_EQ(mapPlay.playerDead, 0);
  EXPECT_EQ(play.walkAllowed, 1);
  EXPECT_EQ(play.landingAllowed, 1);
  EXPECT_EQ(mapPlay.bomb.bombArmed, 0);
  EXPECT_EQ(mapPlay.bomb.bombReady, 1) << "a bomb may be dropped on the new map";
  EXPECT_TRUE(mapPlay.bomb.fireCells.empty());
  EXPECT_FALSE(isSoundPlaying(kSoundFuse));
  EXPECT_EQ(bombState.bombRange, 4);
  EXPECT_EQ(play.lives, lives);
}

// ---- The boss --------------------------------------------------------------------------------

class BossTest : public CreatureTest {
 protected:
  int addBoss(bool withRider) {
    const int b = addCreature(102, 4, bossKind);
    if (withRider) addCreature(102, 4, riderKind);
    creature(b).KosmaHizi = 4.0f;
    return b;
  }
  void putPlayerAt(float x, float z) {
    mymd2.position = vec3(x, 25, z);
    mymd2.cellX = cellOf(x);
    mymd2.cellZ = cellOf(z);
  }
};

TEST_F(BossTest, WaitsThenChasesThePlayerReAimingAtEachArrival) {
  const int b = addBoss(true);
  putPlayerAt(3000, 300);
  frames(40);
  const Md2Model& boss = creature(b);
  const Md2Model& rider = creature(b + 1);
  EXPECT_NEAR(boss.position.x(), bossWaitX, 5.0f);
  EXPECT_NEAR(boss.position.z(), bossWaitZ, 5.0f);
  EXPECT_FLOAT_EQ(boss.target.x(), bossWaitX);
  EXPECT_FLOAT_EQ(boss.scale[0], 1.2f);
  // Copied before it is drawn; its own grid step may nudge it afterwards, by one step at most.
  EXPECT_NEAR(rider.position.x(), boss.position.x(), rider.KosmaHizi + 1e-3f);
  EXPECT_NEAR(rider.position.z(), boss.position.z(), rider.KosmaHizi + 1e-3f);
  EXPECT_NEAR(rider.aci, boss.aci, rider.DonmeHizi);
  EXPECT_FLOAT_EQ(rider.scale[1], 1.2f);

  putPlayerAt(3800, 400);  // past x 3385: the boss aims at where the player is now
  frame();
  EXPECT_FLOAT_EQ(boss.target.x(), 3800);
  EXPECT_FLOAT_EQ(boss.target.z(), 400);
  frames(10);
  putPlayerAt(3700, 500);  // the old aim point holds until the boss gets there
  frame();
  EXPECT_FLOAT_EQ(boss.target.x(), 3800);
  ASSERT_GT(framesUntil([&] { return boss.target.x() == 3700.0f; }, 200), 0);
  EXPECT_LT(distance(boss.position, vec3(3800, 25, 400)), 5.0f) << "re-aimed on arrival";
  EXPECT_EQ(boss.currentAnimation, 0);

  ASSERT_GT(framesUntil([&] { return boss.currentAnimation == 1; }, 200), 0);
  EXPECT_LT(distance(boss.position, mymd2.position), 60.0f) << "it stops to strike";
  EXPECT_EQ(rider.currentAnimation, 1);
  const Vector3 there = boss.position;
  frames(5);
  EXPECT_FLOAT_EQ(boss.position.x(), there.x());
}

TEST_F(BossTest, ABossWithoutARiderStillWorks) {
  addCreature(50, 5);  // an ordinary creature before it
  const int b = addBoss(false);
  ASSERT_EQ(b, static_cast<int>(world.creatures.size()) - 1) << "the last entry";
  putPlayerAt(3000, 300);
  frames(40);
  EXPECT_NEAR(creature(b).position.z(), bossWaitZ, 5.0f);

  clearCreatures();
  const int first = addBoss(false);
  const int next = addCreature(60, 5);  // not a rider: the boss leaves it alone
  frames(5);
  EXPECT_NE(creature(next).position.x(), creature(first).position.x());
  EXPECT_FLOAT_EQ(creature(next).scale[0], 1.0f);
}

}  // namespace
