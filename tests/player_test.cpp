// The player's rules replayed frame by frame: walking, turning, the jump, spikes and lives,
// the death throw, blinking, gold, ghost and UFO modes, and the penalty reset.
#include <cmath>

#include "game/actors.h"
#include "game/ballistic_steps.h"
#include "game/ghost.h"
#include "game/map_play.h"
#include "game/play_state.h"
#include "game/player.h"
#include "game/ufo.h"
#include "platform/keys.h"
#include "play_fixture.h"

namespace {

class PlayerTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    enterPlay();
    placePlayer(10, 0, 4);
  }
  // The window runs from the clock at this call, so a test that lets time pass has to open it
  // again.
  void allowJumps() {
    player.jumpAllowed = 1;
    player.jumpWindowStart = os.clock;
  }
};

TEST_F(PlayerTest, ForwardKeyStepsAtMostEvery5ms) {
  // A step needs more than 5 ms since the last one. At 16 and 6 ms each frame steps; at 5 and 3 ms
  // one frame is too short but two make 10 or 6, so only every second frame does, 5 in 10.
  struct Case {
    uint32_t interval;
    int steps;  // in 10 frames
  } cases[] = {{16, 10}, {6, 10}, {5, 5}, {3, 5}};
  for (const Case& c : cases) {
    placePlayer(10, 0, 4);
    // A timer at 0 lies far in the past, so the first frame of each case steps at once.
    player.moveTimer = 0;
    hold(vk::Up);
    frames(10, c.interval);
    release(vk::Up);
    EXPECT_NEAR(mymd2.position.x(), 420 + 0.8f * c.steps, 1e-3) << c.interval;
    EXPECT_EQ(mymd2.position.z(), 180.0f);
    EXPECT_EQ(mymd2.currentAnimation, 1);
    EXPECT_EQ(gunModel.currentAnimation, 1);
    frame();
    EXPECT_EQ(mymd2.currentAnimation, 0) << "idle once the key is let go";
  }
}

TEST_F(PlayerTest, SolidCellStopsTheWalkAtItsWall) {
  cell(11, 0, 4).solid = 1;
  hold(vk::Up);
  frames(30);
  // Steps of 0.8 from 420 reach 425.6 and then 426.4, so ending at exactly 426 means that the last
  // step is cut at 14 units from the wall, not dropped.
  EXPECT_EQ(mymd2.position.x(), 11 * 40 - 14.0f);
  EXPECT_EQ(mymd2.cellX, 10);
}

TEST_F(PlayerTest, WalkNotAllowedKeepsThePlayerStill) {
  play.walkAllowed = 0;
  hold(vk::Up);
  frames(5);
  EXPECT_EQ(mymd2.position.x(), 420.0f);
  EXPECT_EQ(mymd2.currentAnimation, 0);
}

TEST_F(PlayerTest, TurningSkipsZeroDownwardsAndWrapsUpwards) {
  // A step is 3 degrees. To the left, any result below 1 becomes 359, so 3 - 3 = 0 and 1 - 3 = -2
  // both end there. To the right, 360 is taken off: 357 gives 0 and 358 gives 1.
  struct Case {
    int from, key, to;
  } cases[] = {{3, vk::Left, 359}, {1, vk::Left, 359}, {4, vk::Left, 1},
               {357, vk::Right, 0}, {358, vk::Right, 1}, {90, vk::Right, 93}};
  for (const Case& c : cases) {
    mymd2.aci = c.from;
    hold(c.key);
    frame();
    release(c.key);
    EXPECT_EQ(mymd2.aci, c.to) << c.from;
  }
}

TEST_F(PlayerTest, TurnStepsKeepTheirOwnTimers) {
  mymd2.aci = 90;
  hold(vk::Left);
  frame(16);
  frame(4);  // not more than 5 ms after the last step
  EXPECT_EQ(mymd2.aci, 87);
  hold(vk::Right);
  // 6 ms after its last step left takes 87 to 84, and right, with a timer of its own, brings it
  // back to 87 in the same frame. Equal angles alone would not show that, hence the check of both
  // timers.
  frame(2);  // left steps again, and right steps at once on its own timer
  EXPECT_EQ(mymd2.aci, 87);
  EXPECT_EQ(player.turnLeftTimer, shell.frameTime);
  EXPECT_EQ(player.turnRightTimer, shell.frameTime);
  release(vk::Right);
  // Left is still held, so only the missing control can keep the angle at 87.
  mymd2.playerControl = 0;
  frame();
  EXPECT_EQ(mymd2.aci, 87);
}

TEST_F(PlayerTest, JumpStartsAboveTheLevelItStandsOn) {
  for (int level : {0, 2}) {
    placePlayer(10, level, 4);
    // The jump from the level before is still in the air and would keep a new one from starting.
    player.jumping = 0;
    allowJumps();
    hold(vk::RShift);
    frame();
    release(vk::RShift);
    EXPECT_EQ(player.jumping, 1);
    EXPECT_FLOAT_EQ(mymd2.position.y(), level * 40 + 25.1f);
    EXPECT_EQ(mymd2.currentAnimation, 3);
    EXPECT_EQ(machineGunModel.currentAnimation, 3);
    frame();
    // The first flight step adds 3 less 0.0082 x 15 = 0.123, so level 0 goes from 25.1 to 27.977.
    EXPECT_FLOAT_EQ(mymd2.position.y(), level * 40 + 25.1f + 3 - 0.0082f * 15);
  }
}

TEST_F(PlayerTest, NoJumpUnderASolidCellOrOutsideTheWindow) {
  cell(10, 1, 4).solid = 1;
  allowJumps();
  hold(vk::RShift);
  frame();
  EXPECT_EQ(player.jumping, 0);
  cell(10, 1, 4).solid = 0;
  // The jump key stays down and the block above is gone, so only the closed window prevents a jump
  // here.
  frame(1001);  // the window has closed
  EXPECT_EQ(player.jumpAllowed, 0);
  EXPECT_EQ(player.jumping, 0);
}

TEST_F(PlayerTest, JumpLandsAtItsFloorHeightStanding) {
  allowJumps();
  hold(vk::RShift);
  frame();
  release(vk::RShift);
  // More than 40 frames proves a real flight and not a jump that ended as it began; the -1 of a
  // jump that does not land fails as well.
  ASSERT_GT(framesUntil([] { return player.jumping == 0; }, 200), 40);
  EXPECT_EQ(player.jumpBody.pos.y(), 20.01f);
  EXPECT_EQ(mymd2.currentAnimation, 0);
  EXPECT_EQ(gunModel.currentAnimation, 3) << "the landing sets the player's animation alone";
  EXPECT_EQ(play.idleOnRelease, 1);
  EXPECT_EQ(player.jumpAnimActive, 0);
}

TEST_F(PlayerTest, SpikeCostsALifeThenTheThrowAndTheBlinkRunTheirTimes) {
  hold(vk::Up);  // the throw starts where the player last walked
  frame(50);
  release(vk::Up);
  cell(10, 0, 4).deadly = 1;
  frame(50);
  const uint32_t hit = os.clock;
  EXPECT_EQ(play.lives, 4);
  EXPECT_EQ(player.blinking, 1);
  EXPECT_EQ(play.blinkDuration, 5000);
  EXPECT_EQ(mapPlay.playerDead, 1);
  EXPECT_EQ(play.walkAllowed, 0);
  EXPECT_EQ(play.landingAllowed, 0);
  // One step takes 0.123 off the throw's 6, leaving 5.877.
  EXPECT_FLOAT_EQ(player.throwBody.vel.y(), 6.0f - 0.0082f * 15) << "thrown up, one step flown";

  // With 50 ms frames the model shows and hides every third frame (more than 100 ms).
  int flips = 0;
  int lastVisible = mymd2.visible;
  while (os.clock + 50 - hit <= 2000) {
    frame(50);
    if (mymd2.visible != lastVisible) {
      EXPECT_EQ((os.clock - hit) % 150, 100u) << os.clock - hit;
      ++flips;
    }
    lastVisible = mymd2.visible;
    EXPECT_EQ(mapPlay.playerDead, 1) << os.clock - hit;
  }
  // The blink timer started 50 ms before the hit, so the first flip comes 100 ms after it and the
  // rest every 150: 100, 250 and so on to 1900, which makes 13.
  EXPECT_EQ(flips, 13);
  EXPECT_GT(mymd2.position.y(), 30.0f) << "in the air";
  // At exactly 2000 ms the player is still dead, because the throw ends only after more than that.
  // It then carries on as a jump.
  frame(50);  // 2050 ms after the hit
  EXPECT_EQ(mapPlay.playerDead, 0);
  EXPECT_EQ(player.jumping, 1);
  EXPECT_EQ(play.walkAllowed, 1);
  EXPECT_EQ(play.landingAllowed, 1);

  // Back on the spike while still blinking: no life is lost.
  player.jumping = 0;
  placePlayer(10, 0, 4);
  frames(10, 50);
  EXPECT_EQ(play.lives, 4);
  // The blink counts from the last frame before the hit.
  while (os.clock + 50 - hit <= 4950) frame(50);
  EXPECT_EQ(player.blinking, 1);
  // 4950 ms after the hit the blink is exactly 5000 ms old and still on; this frame ends it. The
  // player is in the spike's cell, yet that frame takes no life.
  frame(50);
  EXPECT_EQ(player.blinking, 0);
  EXPECT_EQ(mymd2.visible, 1);
  EXPECT_EQ(play.lives, 4);
}

TEST_F(PlayerTest, DeathThrowFallsBackAsAJump) {
  frame();
  // Nobody has walked here, so the throw's starting point is set by hand.
  player.throwBody.pos = mymd2.position;
  loseLife();
  const int frames = framesUntil([] { return mapPlay.playerDead == 0; }, 500, 20);
  // 100 frames of 20 ms make exactly 2000, which is not yet enough.
  EXPECT_EQ(frames, 101);  // more than 2000 ms
  ASSERT_GT(framesUntil([] { return player.jumping == 0; }, 500), 0);
  EXPECT_EQ(player.jumpBody.pos.y(), 20.01f);
}

TEST_F(PlayerTest, SpikeWhileDeadButNotBlinkingTakesNoLife) {
  mapPlay.playerDead = 1;
  // A death time of now keeps the player dead through the frame. With no blink running, the dead
  // flag alone has to ward off the spike.
  player.deathTime = os.clock;
  cell(10, 0, 4).deadly = 1;
  frame();
  EXPECT_EQ(play.lives, 5);
  EXPECT_EQ(play.blinkDuration, 5000);
}

TEST_F(PlayerTest, GoldIsPickedUpAndFiftyOneBuyALife) {
  world.golds.resize(2);
  // The cell's goldIndex points into world.golds, and taking the gold must retire that entry and
  // leave its neighbour active.
  world.golds[0].cellX = 10;
  world.golds[0].cellZ = 4;
  cell(10, 0, 4).hasGold = 1;
  cell(10, 0, 4).goldIndex = 0;
  frame();
  EXPECT_EQ(player.gold, 1);
  EXPECT_EQ(cell(10, 0, 4).hasGold, 0);
  EXPECT_EQ(world.golds[0].active, 0);
  EXPECT_EQ(world.golds[0].cellX, 0);
  EXPECT_EQ(world.golds[1].active, 1);
  frame();
  EXPECT_EQ(player.gold, 1) << "a mark is taken once";

  struct Case {
    int before, goldAfter, livesAfter;
  } cases[] = {{49, 50, 5}, {50, 1, 6}};
  for (const Case& c : cases) {
    play.lives = 5;
    player.gold = c.before;
    cell(10, 0, 4).hasGold = 1;
    cell(10, 0, 4).goldIndex = 1;
    frame();
    EXPECT_EQ(player.gold, c.goldAfter) << c.before;
    EXPECT_EQ(play.lives, c.livesAfter) << c.before;
  }
}

TEST_F(PlayerTest, GhostModeLastsItsTimeAndWalksThroughWalls) {
  frame();
  EXPECT_EQ(play.ghostUntil, -1) << "no ghost before the power-up, however early in the run";
  startGhost();
  const uint32_t start = shell.frameTime;
  cell(11, 0, 4).solid = 1;
  hold(vk::Up);
  // 60 steps of 0.8 make 48 units, from 420 to about 468 and so past the wall at 440.
  frames(60);
  EXPECT_EQ(play.ghostUntil, 1);
  EXPECT_GT(mymd2.position.x(), 11 * 40.0f);
  release(vk::Up);
  // Brings the clock to 9999 ms after the start; the next millisecond makes 10000, and the mode
  // ends on that value.
  frame(start + 9999 - os.clock);
  EXPECT_EQ(play.ghostUntil, 1);
  frame(1);
  EXPECT_EQ(play.ghostUntil, -1);
}

TEST_F(PlayerTest, UfoTakesTheKeysForFifteenSeconds) {
  mymd2.aci = 90;
  startUfo();
  const uint32_t start = shell.frameTime;
  EXPECT_EQ(mymd2.playerControl, 0);
  EXPECT_EQ(ufo.position.y(), mymd2.position.y() + 50);
  const float x = ufo.position.x();
  hold(vk::Left);
  frames(4);
  // Each frame moves the UFO by 0.55, so four take it 2.2 units towards -x.
  EXPECT_NEAR(ufo.position.x(), x - 4 * 0.55f, 1e-4);
  EXPECT_EQ(mymd2.aci, 90) << "the player does not turn";
  hold(vk::Space);  // the beam holds the UFO still
  frames(2);
  EXPECT_NEAR(ufo.position.x(), x - 4 * 0.55f, 1e-4);
  release(vk::Space);
  release(vk::Left);
  // At exactly 15000 ms the UFO still flies; it takes one millisecond more to end it and give back
  // the control.
  frame(start + 15000 - os.clock);
  EXPECT_EQ(play.ufoActive, 1);
  frame(1);
  EXPECT_EQ(play.ufoActive, 0);
  EXPECT_EQ(mymd2.playerControl, 1);
}

TEST_F(PlayerTest, UfoBeamShrinksThenLiftsACreatureAway) {
  startUfo();
  frame();
  Md2Model creature;
  creature.position = vec3(ufo.position.x() + 3, 25, ufo.position.z());
  creature.cellX = ufo.cellX;
  creature.cellZ = ufo.cellZ;
  world.creatures.push_back(creature);
  Md2Model farOff = creature;
  // 9 units from the UFO instead of 3, but with the same cell fields, so distance alone keeps this
  // one out of the beam.
  farOff.position.x() += 6;
  world.creatures.push_back(farOff);
  world.remainingCreatures = 2;
  hold(vk::Space);
  frame();
  EXPECT_FLOAT_EQ(world.creatures[0].scale[1], 1 - 0.015f);
  EXPECT_EQ(world.creatures[1].scale[1], 1.0f);
  // Down to a quarter in 50 frames, then 45 units up at 0.5 a frame to within 5 of the UFO.
  const int frames = framesUntil([] { return world.creatures[0].removed == 1; }, 400);
  // Shrinking from 1 to 0.25 at 0.015 a frame takes 50 frames, one of them already run. Rising
  // from 25 to just above 70 at 0.5 a frame takes 91.
  EXPECT_NEAR(frames, 49 + 91, 1);
  EXPECT_EQ(world.creatures[0].scale[0], 0.25f);
  EXPECT_GT(world.creatures[0].position.y(), 70.0f);
  EXPECT_LE(world.creatures[0].position.y(), 70.5f);
  EXPECT_EQ(world.remainingCreatures, 1);
  EXPECT_EQ(world.creatures[1].removed, 0);
}

TEST_F(PlayerTest, PenaltyResetUndoesASpeedBoost) {
  // Twice the plain speed, animation rate and turn rate, set by hand together with the cleared
  // flag that a boost leaves.
  mymd2.KosmaHizi = 1.6f;
  mymd2.animFps = 16;
  play.turnRate = 6;
  play.resetRatesOnRelease = 0;
  frame();
  EXPECT_EQ(mymd2.KosmaHizi, 1.6f) << "nothing lost, nothing reset";
  EXPECT_EQ(play.turnRate, 6);
  // The lost life is what triggers the reset. The guns get rates of their own, 4 and 1, not the
  // player's 8 and 0.8.
  cell(10, 0, 4).deadly = 1;
  frame();
  EXPECT_EQ(mymd2.KosmaHizi, 0.8f);
  EXPECT_EQ(mymd2.animFps, 8.0f);
  EXPECT_EQ(play.turnRate, 3);
  EXPECT_EQ(play.resetRatesOnRelease, 1);
  for (const Md2Model* gun : {&gunModel, &machineGunModel}) {
    EXPECT_EQ(gun->animFps, 4.0f);
    EXPECT_EQ(gun->KosmaHizi, 1.0f);
  }
}

TEST_F(PlayerTest, GunsFollowThePlayer) {
  mymd2.aci = 45;
  mymd2.KosmaHizi = 1.2f;
  hold(vk::Up);
  frames(3);
  for (const Md2Model* gun : {&gunModel, &machineGunModel}) {
    EXPECT_EQ(gun->position.x(), mymd2.position.x());
    EXPECT_EQ(gun->position.z(), mymd2.position.z());
    EXPECT_EQ(gun->aci, 45);
    EXPECT_EQ(gun->KosmaHizi, 1.2f);
    EXPECT_EQ(gun->currentAnimation, 1);
  }
}

TEST_F(PlayerTest, ShootRecoveryWaitsForTheEndOfTheShootAnimation) {
  play.walkAllowed = 0;
  play.idleOnRelease = 0;
  // Recovery needs two things at once: the shoot animation finished and the machine gun not
  // firing. The three calls leave out the first, then the second, and then meet both.
  gunModel.setAnimation(2);
  gunModel.animationFinished = 0;
  recoverFromShooting();
  EXPECT_EQ(play.walkAllowed, 0);
  gunModel.animationFinished = 1;
  frameState.machineFiring = 1;
  recoverFromShooting();
  EXPECT_EQ(play.walkAllowed, 0);
  frameState.machineFiring = 0;
  recoverFromShooting();
  EXPECT_EQ(play.walkAllowed, 1);
  EXPECT_EQ(play.idleOnRelease, 1);
  EXPECT_EQ(gunModel.animFps, 8.0f);
}

TEST_F(PlayerTest, AttractWalkTurnsLeftUntilItFacesTheTarget) {
  play.menuActive = 1;
  placePlayer(10, 0, 4, 0);  // facing +x, the target lies behind and to the right
  frame();
  EXPECT_EQ(play.attractWalk, 1);
  EXPECT_EQ(play.editorActive, 0);
  EXPECT_EQ(mymd2.aci, 358);
  // After the first frame's 358 the turn goes on by one degree a frame: 357, 356, 355.
  frames(3);
  EXPECT_EQ(mymd2.aci, 355);
  placePlayer(3, 0, 6, 0);
  // 5 units short of the target counts as arrived, so the walk ends without reaching the exact
  // point.
  mymd2.position = vec3(attractTargetX - 5, 25, attractTargetZ);
  frame();
  EXPECT_EQ(play.attractWalk, 0);
  const float x = mymd2.position.x();
  frames(2);
  EXPECT_EQ(mymd2.position.x(), x) << "stopped at the target";
}

TEST(BallisticBody, BouncesOffTheMapSidesAndTheGround) {
  BallisticBody b = ballisticBody(1.0f, vec3(1, 0.5f, 1), vec3(-2, -1, -2));
  stepBounce(b);
  // Sideways speed is damped by 0.99 and then turned round with 0.85 of it left: -2 becomes 1.683.
  // Downwards, gravity comes first: -1.0082 becomes about 0.857.
  EXPECT_NEAR(b.vel.x(), -2 * 0.99f * -0.85f, 1e-5);
  EXPECT_NEAR(b.vel.z(), -2 * 0.99f * -0.85f, 1e-5);
  EXPECT_NEAR(b.vel.y(), (-1 - 0.0082f) * -0.85f, 1e-5);
  EXPECT_EQ(b.pos.y(), 0.0001f);
  b.pos = vec3(128 * 40 - 1, 50, 16 * 40 - 1);
  b.vel = vec3(2, 0, 2);
  stepBounce(b);
  EXPECT_LT(b.vel.x(), 0);
  EXPECT_LT(b.vel.z(), 0);
  updateCell(b);
  // The bounce at the far sides turns the speed but leaves the body past the edge, so its cells
  // come out as 128 and 16, one beyond the last; code that uses them as indices must allow for
  // that.
  EXPECT_EQ(b.cell[0], 128);
  EXPECT_EQ(b.cell[1], 1);
  EXPECT_EQ(b.cell[2], 16);
}

}  // namespace
