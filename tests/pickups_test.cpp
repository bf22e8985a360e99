// Power-ups taken through the real frame: what each of the 32 kinds changes, the message and its
// expiry, indices that no longer match the table, and the quake's timing and reach.
#include <functional>
#include <string>

#include "assets/camera.h"
#include "audio/sound.h"
#include "game/actors.h"
#include "game/bombs.h"
#include "game/hud.h"
#include "game/map_play.h"
#include "game/pickups.h"
#include "game/play_state.h"
#include "game/player.h"
#include "game/ufo.h"
#include "platform/keys.h"
#include "play_fixture.h"

namespace {

// What the power-ups can change, read after a pickup.
struct Counters {
  // read() fills these fields by position, so their order is a contract: a field added or moved
  // here needs the same change there, and its own line in expectSame() to be compared at all.
  float speed, animFps;
  int resetRatesOnRelease, turnRate, health, lives, bombRange;
  float creatureSpeed, creatureFps;
  int creatureReaction, fireDamage, bombs, remoteBombs, jumpAllowed, jumpWindow, buzzyAmmo, gold;
  int playerControl, quakeActive, machineLaserAmmo, ghostTaken, ufoActive;

  // Takes the creature values from creature 0 alone, so that entry must exist: at() throws on an
  // empty table. Everything is copied by value, which lets a test keep a reading, turn it into the
  // expected one and compare it with a later reading.
  static Counters read() {
    const Md2Model& c = world.creatures.at(0);
    return {mymd2.KosmaHizi, mymd2.animFps, play.resetRatesOnRelease, play.turnRate, mymd2.Hak,
            play.lives, bombState.bombRange, c.KosmaHizi, c.animFps, c.reactionDone,
            bombState.fireDamage, play.bombs, play.remoteBombs, player.jumpAllowed,
            play.jumpWindow, play.buzzyAmmo, player.gold, mymd2.playerControl, mapPlay.quake.quakeActive,
            play.machineLaserAmmo, player.ghostTaken, play.ufoActive};
  }
};

// Allows the few units in the last place that EXPECT_FLOAT_EQ does; the streamed k names the axis
// that failed.
void expectNear(const Vector3& a, const Vector3& b) {
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(a.XYZ[k], b.XYZ[k]) << k;
}

// EXPECT rather than ASSERT lets one wrong kind report all the fields it got wrong, labelled with
// the kind.
void expectSame(const Counters& a, const Counters& e, int kind) {
  EXPECT_FLOAT_EQ(a.speed, e.speed) << kind;
  EXPECT_FLOAT_EQ(a.animFps, e.animFps) << kind;
  EXPECT_EQ(a.resetRatesOnRelease, e.resetRatesOnRelease) << kind;
  EXPECT_EQ(a.turnRate, e.turnRate) << kind;
  EXPECT_EQ(a.health, e.health) << kind;
  EXPECT_EQ(a.lives, e.lives) << kind;
  EXPECT_EQ(a.bombRange, e.bombRange) << kind;
  EXPECT_FLOAT_EQ(a.creatureSpeed, e.creatureSpeed) << kind;
  EXPECT_FLOAT_EQ(a.creatureFps, e.creatureFps) << kind;
  EXPECT_EQ(a.creatureReaction, e.creatureReaction) << kind;
  EXPECT_EQ(a.fireDamage, e.fireDamage) << kind;
  EXPECT_EQ(a.bombs, e.bombs) << kind;
  EXPECT_EQ(a.remoteBombs, e.remoteBombs) << kind;
  EXPECT_EQ(a.jumpAllowed, e.jumpAllowed) << kind;
  EXPECT_EQ(a.jumpWindow, e.jumpWindow) << kind;
  EXPECT_EQ(a.buzzyAmmo, e.buzzyAmmo) << kind;
  EXPECT_EQ(a.gold, e.gold) << kind;
  EXPECT_EQ(a.playerControl, e.playerControl) << kind;
  EXPECT_EQ(a.quakeActive, e.quakeActive) << kind;
  EXPECT_EQ(a.machineLaserAmmo, e.machineLaserAmmo) << kind;
  EXPECT_EQ(a.ghostTaken, e.ghostTaken) << kind;
  EXPECT_EQ(a.ufoActive, e.ufoActive) << kind;
}

class PickupTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    startFresh();
  }

  // The counters every case starts from.
  void startFresh() {
    // Whole structs are replaced, so timers and flags left by the previous case go too. Map cells
    // are not touched: a power-up left lying in a cell stays there for the next case.
    playSettings = PlaySettings{};
    play = PlayState{};
    frameState = FrameState{};
    player = PlayerState{};
    mapPlay.playerDead = 0;
    quake = QuakeState{};
    mapPlay.quake = QuakeRun{};
    hud = HudState{};
    // Zero would mean a death camera still running, and that holds back the player's control.
    mapPlay.deathCamera.deathCamDone = 1;
    enterPlay();
    placePlayer(10, 0, 4);
    bombState.bombRange = 2;
    // Kinds 14 to 16 give whole results from 2: 2 x 1.5 = 3, 2 x 2.5 = 5 and 2 x 5.5 = 11.
    bombState.fireDamage = 2;
    mymd2.KosmaHizi = 0.8f;
    mymd2.animFps = 8.0f;
    mymd2.Hak = 90;
    Md2Model creature;
    creature.KosmaHizi = 0.1f;
    creature.animFps = 6.0f;
    creature.reactionDone = 1;
    creature.position = vec3(2000, 25, 300);
    world.creatures = {creature, creature};
    world.creatureCount = 1;  // the second one came before the last load
    // With the table empty, the next hidePowerUp() gets index 0 again.
    world.powerUps.clear();
  }

  // A power-up of `kind` as entry `index` of the table, waiting in cell (x, 0, z).
  void hidePowerUp(int kind, int x, int z) {
    ObjectDef p;
    p.powerUpKind = kind;
    p.cellX = x;
    p.cellZ = z;
    world.powerUps.push_back(p);
    cell(x, 0, z).powerUpKind = kind;
    // Cell and table entry refer to each other: the entry names its cell, the cell holds the
    // entry's index. The index is taken after push_back, hence the - 1.
    cell(x, 0, z).powerUpIndex = static_cast<int>(world.powerUps.size()) - 1;
    cell(x, 0, z).reserved = cell(x, 0, z).powerUpIndex;
  }

  // Puts the power-up under the player and takes it directly, with no frame between, so neither
  // the clock nor the frame's other rules move the counters. Repeated calls append a new table
  // entry each time and reuse the cell.
  void takeKind(int kind) {
    hidePowerUp(kind, mymd2.cellX, mymd2.cellZ);
    pickUpPowerUp();
  }
};

TEST_F(PickupTest, EachKindChangesWhatItsRowSays) {
  using Change = std::function<void(Counters&)>;
  // The factor multiplies walking speed and animation rate together, while turn is added to the
  // turn rate. The cleared flag is the one that a penalty reset sets back to 1 along with the
  // plain rates.
  auto speed = [](float f, int turn) {
    return [f, turn](Counters& c) {
      c.speed *= f;
      c.animFps *= f;
      c.resetRatesOnRelease = 0;
      c.turnRate += turn;
    };
  };
  auto slow = [](float f) {
    return [f](Counters& c) {
      c.creatureSpeed *= f;
      c.creatureFps *= f;
      c.creatureReaction = 0;
    };
  };
  auto jump = [](int ms) {
    return [ms](Counters& c) {
      c.jumpAllowed = 1;
      c.jumpWindow = ms;
    };
  };
  // Each change is applied to a reading taken before the pickup, so a counter that its row leaves
  // alone must come out unchanged. From 90 health, kind 5 gives 120 and kind 6 gives 150.
  const struct {
    int kind;
    const char* message;
    Change change;
  } rows[] = {
      {1, "Speed Boosted 1.25 ", speed(1.25f, 0)},
      {2, "Speed Boosted 1.50 ", speed(1.5f, 1)},
      {3, "Speed Boosted 1.75 ", speed(1.75f, 1)},
      {4, "Speed Boosted 2.0 ", speed(2.0f, 2)},
      {5, "+30 Health", [](Counters& c) { c.health += 30; }},
      {6, "+60 Health", [](Counters& c) { c.health = 150; }},  // no cap
      {7, "+1 Life", [](Counters& c) { c.lives += 1; }},
      {8, "+3 Life", [](Counters& c) { c.lives += 3; }},
      {9, "+1 to Bomb Explosion Range", [](Counters& c) { c.bombRange += 1; }},
      {10, "+2 to Bomb Explosion Range", [](Counters& c) { c.bombRange += 2; }},
      {11, "All creatures are slowed 0.25", slow(0.25f)},
      {12, "All creatures are slowed 0.1", slow(0.1f)},
      {13, "All creatures are slowed 0.05", slow(0.05f)},
      {14, "Fire Damage is boosted by  1.5", [](Counters& c) { c.fireDamage = 3; }},
      {15, "Fire Damage is boosted by  2.5", [](Counters& c) { c.fireDamage = 5; }},
      {16, "Fire Damage is boosted by  5.5", [](Counters& c) { c.fireDamage = 11; }},
      {17, "+3 Bomb", [](Counters& c) { c.bombs += 3; }},
      {18, "+5 Bomb", [](Counters& c) { c.bombs += 5; }},
      {19, "Remote Bomb +2", [](Counters& c) { c.remoteBombs += 2; }},
      {20, "Remote Bomb +4", [](Counters& c) { c.remoteBombs += 4; }},
      {21, "Jumping is Enabled for 5 seconds", jump(5000)},
      {22, "Jumping is Enabled for 10 seconds", jump(10000)},
      {23, "Jumping is Enabled for 20 seconds", jump(20000)},
      {24, "Jumping is Enabled for 40 seconds", jump(40000)},
      {25, "Jumping is Enabled for 90 seconds", jump(90000)},
      {26, "Buzi Ammo +5", [](Counters& c) { c.buzzyAmmo += 5; }},
      {27, "Buzi Ammo +10", [](Counters& c) { c.buzzyAmmo += 10; }},
      {28, "TREASURE +50 GOLD", [](Counters& c) { c.gold += 50; }},
      {29, "QUAKE",
       [](Counters& c) {
         c.playerControl = 0;
         c.quakeActive = 1;
       }},
      {30, "MACHINE LASER AMMO +50", [](Counters& c) { c.machineLaserAmmo += 50; }},
      {31, "YOU ARE A GHOST YOU ARE A GHOST - Hint : can travel thru blocks",
       [](Counters& c) { c.ghostTaken = 1; }},
      {32, "U.F.O - Hint : can be controlled to absorb enemies",
       [](Counters& c) {
         c.playerControl = 0;
         c.ufoActive = 1;
       }},
  };
  // The loop visits only the rows it finds, so a row dropped by mistake would otherwise go
  // unnoticed.
  ASSERT_EQ(std::size(rows), 32u);
  for (const auto& row : rows) {
    // Boosts multiply and bonuses pile up, so without a fresh state each row would depend on the
    // rows before it.
    startFresh();
    Counters expected = Counters::read();
    row.change(expected);
    takeKind(row.kind);
    expectSame(Counters::read(), expected, row.kind);
    EXPECT_EQ(hud.powerUpMessage, row.message);
    EXPECT_EQ(hud.powerUpMessageOn, 1);
    EXPECT_EQ(world.creatures[1].KosmaHizi, 0.1f) << "made before the last load: never slowed";
    const ObjectDef& p = world.powerUps.back();
    EXPECT_EQ(p.active, 0);
    // Up to kind 16 the entry's own kind is zeroed as well; from 17 on it stays, and only active
    // tells that the entry is used up.
    EXPECT_EQ(p.powerUpKind, row.kind <= 16 ? 0 : row.kind) << row.kind;
    EXPECT_EQ(cell(10, 0, 4).powerUpKind, 0);
    EXPECT_EQ(cell(10, 0, 4).reserved, 0);
    if (row.kind == 32) expectNear(ufo.position, mymd2.position + vec3(0, 50, 0));
  }
}

// Slowing compounds: a creature already slowed by kind 11 is slowed again by kind 13.
TEST_F(PickupTest, KindThirteenOnASlowCreature) {
  takeKind(11);
  takeKind(13);
  // 0.1 x 0.25 x 0.05 leaves a speed of 0.00125, and 6 x 0.25 x 0.05 an animation rate of 0.075.
  EXPECT_FLOAT_EQ(world.creatures[0].KosmaHizi, 0.1f * 0.25f * 0.05f);
  EXPECT_FLOAT_EQ(world.creatures[0].animFps, 6.0f * 0.25f * 0.05f);
}

TEST_F(PickupTest, TwoSpeedBoostsOfKindTwo) {
  takeKind(2);
  takeKind(2);
  // Factors multiply but turn steps add: 1.5 x 1.5 = 2.25 takes the speed from 0.8 to 1.8 and the
  // animation rate from 8 to 18, while the turn rate goes from 3 to 5.
  EXPECT_FLOAT_EQ(mymd2.KosmaHizi, 0.8f * 2.25f);
  EXPECT_FLOAT_EQ(mymd2.animFps, 8.0f * 2.25f);
  EXPECT_EQ(play.turnRate, 5);
}

TEST_F(PickupTest, FireDamageIsTruncated) {
  // The product is cut, not rounded: 1 x 1.5 stays 1, so a boost can gain nothing, and 3 x 1.5 =
  // 4.5 gives 4. The damage is set anew before each pickup because boosts would compound.
  const struct {
    int before, kind, after;
  } cases[] = {{1, 14, 1}, {1, 15, 2}, {1, 16, 5}, {2, 14, 3}, {3, 14, 4}};
  for (const auto& c : cases) {
    bombState.fireDamage = c.before;
    takeKind(c.kind);
    EXPECT_EQ(bombState.fireDamage, c.after) << c.before << " " << c.kind;
  }
}

TEST_F(PickupTest, KindOutsideTheTableOnlyClearsTheCell) {
  // Leaves a known text behind, so the loop can tell that a kind outside 1 to 32 brings up the old
  // message.
  takeKind(7);
  for (int kind : {33, -3, 1000}) {
    const Counters before = Counters::read();
    hud.powerUpMessageOn = 0;
    takeKind(kind);
    expectSame(Counters::read(), before, kind);
    EXPECT_EQ(hud.powerUpMessage, "+1 Life") << "the message keeps its text";
    EXPECT_EQ(hud.powerUpMessageOn, 1);
    EXPECT_EQ(cell(10, 0, 4).powerUpKind, 0);
    EXPECT_EQ(world.powerUps.back().active, 0);
    // Unlike kinds 1 to 16, an unknown kind stays in its used entry, even -3.
    EXPECT_EQ(world.powerUps.back().powerUpKind, kind);
  }
}

TEST_F(PickupTest, StaleIndexChangesNothingButTheCell) {
  // The only entry has index 0 and belongs to cell (3, 3), so -1, 1 and 500 lie before, just past
  // and far past the table.
  hidePowerUp(17, 3, 3);
  for (int index : {-1, 1, 500}) {
    cell(10, 0, 4).powerUpKind = 7;
    cell(10, 0, 4).powerUpIndex = index;
    const int lives = play.lives;
    pickUpPowerUp();
    EXPECT_EQ(cell(10, 0, 4).powerUpKind, 0) << index;
    EXPECT_EQ(play.lives, lives + 1) << "the cell's kind still takes effect";
    // A stray index must not end up at entry 0 by clamping or wrapping.
    const ObjectDef& other = world.powerUps[0];
    EXPECT_EQ(other.active, 1);
    EXPECT_EQ(other.cellX, 3);
    EXPECT_EQ(other.powerUpKind, 17);
  }
}

TEST_F(PickupTest, WalkingOntoThePowerUpTakesItOnceWithItsSound) {
  // The player starts at x = 420 facing +x and cell 11 begins at 440, about 25 steps of 0.8 away.
  // The limit of 200 frames only stops a walk that does not arrive.
  hidePowerUp(7, 11, 4);
  frame();
  EXPECT_EQ(play.lives, 5);
  hold(vk::Up);
  ASSERT_GT(framesUntil([] { return mymd2.cellX == 11; }, 200), 0);
  release(vk::Up);
  EXPECT_EQ(play.lives, 6);
  EXPECT_TRUE(isSoundPlaying(kSoundPowerUp));
  frames(3);
  EXPECT_EQ(play.lives, 6);
}

TEST_F(PickupTest, MessageShowsForFourSeconds) {
  frame();
  const uint32_t before = os.clock;  // the last frame without a message
  takeKind(5);
  frame();
  EXPECT_EQ(hud.powerUpMessageOn, 1);
  while (os.clock + 16 <= before + 4000) frame();
  EXPECT_EQ(hud.powerUpMessageOn, 1) << os.clock - before;
  // The loop steps by 16 ms to exactly 4000 ms after the last frame without a message, where it
  // still shows. This frame lasts 1 ms, and at 4001 the message goes.
  frame(4001 - (os.clock - before));
  EXPECT_EQ(hud.powerUpMessageOn, 0);
}

TEST_F(PickupTest, MessageGoesAtOnceWhenNoCreatureHasRemainedForFourSeconds) {
  world.remainingCreatures = 0;
  frames(2);
  // With no creature remaining, the 4000 ms run out before the pickup, so the message taken next
  // is gone after a single frame.
  frame(4001);
  takeKind(5);
  frame();
  EXPECT_EQ(hud.powerUpMessageOn, 0);
  world.remainingCreatures = 2;
  frame();
  takeKind(5);
  frame();
  EXPECT_EQ(hud.powerUpMessageOn, 1);
}

// Creatures 150 and 250 units from the player; the quake taken in one frame runs its course.
class QuakeTest : public PickupTest {
 protected:
  void SetUp() override {
    PickupTest::SetUp();
    // Has to follow the base SetUp(), because startFresh() replaces the creatures; a test that
    // calls startFresh() again must place them again.
    placeCreatures();
  }
  void placeCreatures() {
    world.creatures[0].position = mymd2.position + vec3(150, 0, 0);
    world.creatures[1].position = mymd2.position + vec3(0, 0, -250);
    // Enough health for the whole quake: even 40 ticks of 10 would leave 600.
    world.creatures[0].Hak = world.creatures[1].Hak = 1000;
  }
};

TEST_F(QuakeTest, HurtsNearCreaturesEvery100msForFourSeconds) {
  frame();
  const uint32_t lastBefore = os.clock;
  hidePowerUp(29, 10, 4);
  int ticks = 0;
  int lastHak = world.creatures[0].Hak;
  uint32_t lastTick = quake.quakeTickTime;
  int ended = 0;
  // 400 frames make about 14.7 seconds, so a quake that does not end fails the assertion below
  // instead of hanging.
  for (int n = 0; n < 400 && !ended; ++n) {
    // Frames of 50, 30 and 30 ms add up to 110, so a timer that starts with the pattern passes 100
    // ms once a round: 36 ticks by 3960 ms, above the 30 asked for below.
    frame(n % 3 == 0 ? 50 : 30);
    if (world.creatures[0].Hak != lastHak) {
      EXPECT_EQ(world.creatures[0].Hak, lastHak - 10);
      EXPECT_GT(os.clock - lastTick, 100u) << "at most one tick per 100 ms";
      lastHak = world.creatures[0].Hak;
      lastTick = os.clock;
      ++ticks;
    } else if (mapPlay.quake.quakeActive || n == 0) {
      // The two branches pin the tick from both sides: more than 100 ms have passed when it comes,
      // at most 100 when it does not.
      EXPECT_LE(os.clock - lastTick, 100u) << "a tick is due";
    }
    if (!mapPlay.quake.quakeActive) {
      ended = 1;
      EXPECT_GE(os.clock - lastBefore, 4000u);
      // No frame is longer than 50 ms, so the first one at or past 4000 comes before 4050.
      EXPECT_LT(os.clock - lastBefore, 4050u) << "the first frame 4000 ms after";
    }
  }
  ASSERT_TRUE(ended);
  EXPECT_GE(ticks, 30);
  EXPECT_EQ(world.creatures[1].Hak, 1000) << "250 units away";
  EXPECT_EQ(mymd2.playerControl, 1);
  // Each of these frames is longer than the 100 ms between ticks, so a quake still running would
  // hurt the creature again.
  frames(10, 120);
  EXPECT_EQ(world.creatures[0].Hak, lastHak) << "over";
}

TEST_F(QuakeTest, ShakesTheEyeAroundThePlayer) {
  hidePowerUp(29, 10, 4);
  frame();
  for (int n = 0; n < 20; ++n) {
    frame();
    const Vector3& p = mymd2.position;
    // The shake moves the eye alone: the centre stays on the player while the eye strays up to 15
    // units from its offset in x and z.
    expectNear(camera.centre, p);
    EXPECT_LE(std::abs(camera.eye.x() - (p.x() + camera.offset.x())), 15.0f);
    EXPECT_LE(std::abs(camera.eye.z() - (p.z() + camera.offset.z())), 15.0f);
  }
}

TEST_F(QuakeTest, ControlComesBackOnceFromWhoeverHoldsIt) {
  // The UFO outlasts the 2100 ms and still holds the control then, while the death camera is done
  // by that time. A second quake neither lengthens the first nor records the missing control as
  // the state to return to.
  const struct {
    const char* name;
    std::function<void()> during;
    int atQuakeEnd, later;  // playerControl when the quake ends, and 2100 ms after
  } cases[] = {
      {"UFO", [] { startUfo(); }, 0, 0},
      {"death camera", [] { mapPlay.deathCamera.deathCamDone = 0; }, 0, 1},
      {"second quake", [] { applyPowerUp(29); }, 1, 1},
  };
  for (const auto& c : cases) {
    startFresh();
    placeCreatures();
    frame();  // the idle quake's start follows the clock
    hidePowerUp(29, 10, 4);
    frame();
    ASSERT_EQ(mapPlay.quake.quakeActive, 1) << c.name;
    frame(3000);
    c.during();
    EXPECT_EQ(mapPlay.quake.quakeActive, 1) << c.name;
    // 3000 + 1001 ms carry the quake past its 4000, counted from the pickup or from the frame
    // before it.
    frame(1001);
    EXPECT_EQ(mapPlay.quake.quakeActive, 0) << c.name;
    EXPECT_EQ(mymd2.playerControl, c.atQuakeEnd) << c.name;
    frame(2100);
    frame();
    EXPECT_EQ(mymd2.playerControl, c.later) << c.name;
    EXPECT_EQ(mapPlay.deathCamera.deathCamDone, 1) << c.name;
  }
}

TEST_F(QuakeTest, QuakeTakenWithoutControlGivesNoneBack) {
  frame();
  // Control is already gone when the quake starts, so its end must leave it at 0 instead of
  // handing it out.
  mymd2.playerControl = 0;
  applyPowerUp(29);
  frame(4100);
  EXPECT_EQ(mapPlay.quake.quakeActive, 0);
  EXPECT_EQ(mymd2.playerControl, 0);
}

}  // namespace
