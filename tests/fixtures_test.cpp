// The fixed elements through the real frame: iron gates rising and sinking with their cell, tower
// cadence, range, damage, the projectile cap and projectiles that meet a wall or leave the grid,
// the laser-hit distance, the warp-gate markers' spin and the puzzle planes.
#include <GL/gl.h>

#include <algorithm>
#include <cstring>

#include "game/actors.h"
#include "game/fixtures.h"
#include "game/hud.h"
#include "game/play_state.h"
#include "game/player.h"
#include "game/towers.h"
#include "play_fixture.h"
#include "world/map_file.h"
#include "world/map_load.h"

namespace {

// Runs gates, towers, lasers, markers and puzzle planes through whole frames, with play entered,
// the editor off and the player in cell (2, 0, 2). The helpers append to the world's vectors and
// return a reference to the new last element, so adding another gate or tower, or clearing the
// list, leaves an earlier reference dangling.
class FixtureTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    enterPlay();
    play.editorActive = 0;
    placePlayer(2, 0, 2);
  }

  // An iron gate in cell (x, 0, z) whose crossing reaches `levels` levels up, its cell solid as
  // a map load leaves it.
  ObjectDef& ironGate(int x, int z, int levels) {
    ObjectDef gate;
    const std::string path = "C:\\zarvoni\\objects\\demircit.txt";
    std::memcpy(gate.filePath, path.c_str(), path.size());
    gate.position = vec3(x * 40.0f + 5, 0, z * 40.0f + 5);
    gate.cellX = x;
    gate.cellZ = z;
    gate.carpismaX = gate.carpismaY = gate.carpismaZ = 1;
    // Replaces the 1 set just above: one level leaves the gate no room to rise, two let it climb
    // one 40-unit level.
    gate.carpismaY = levels;
    world.mapObjects.push_back(gate);
    cell(x, 0, z).solid = 1;
    return world.mapObjects.back();
  }

  // A tower in cell (x, 0, z) with its parameters.
  TowerParams& tower(int x, int z, float range, int damage, float speed, int interval) {
    ObjectDef t;
    t.cellX = x;
    t.cellZ = z;
    // Each call adds one entry to both lists, so a tower and its parameters keep the same index.
    // Add to or clear the two together.
    world.towers.push_back(t);
    TowerParams p;
    p.Mesafe = range;
    p.Hasar = damage;
    p.Hiz = speed;
    p.Frekans = interval;
    // Counting starts now, so the first shot comes only after a full interval.
    p.lastShot = os.clock;
    world.towerParams.push_back(p);
    return world.towerParams.back();
  }
};

TEST_F(FixtureTest, IronGateOfOneLevelNeverRisesAboveTheFloor) {
  ObjectDef& gate = ironGate(10, 5, 1);
  // At 0.2 a frame, 300 frames would lift an unlimited gate by 60 units.
  frames(300);
  EXPECT_EQ(gate.position.y(), 0.0f);
  EXPECT_EQ(cell(10, 0, 5).solid, 1);
}

TEST_F(FixtureTest, IronGateRisesToItsHeightAwayFromThePlayer) {
  ObjectDef& gate = ironGate(10, 5, 2);
  frame();
  EXPECT_FLOAT_EQ(gate.position.y(), 0.2f);
  // Unlimited, the gate would now stand near 60. The tolerance of 0.25 leaves room for one 0.2
  // step either side of 40.
  frames(300);
  EXPECT_NEAR(gate.position.y(), 40.0f, 0.25f);
  const float top = gate.position.y();
  frames(10);
  EXPECT_EQ(gate.position.y(), top) << "no higher than its extent";
}

TEST_F(FixtureTest, IronGateSinksUnderThePlayerAndFreesItsCellOnlyBelow46) {
  // The gate sinks for a player in its own cell or in the next one on either side in z.
  for (int dz : {-1, 0, 1}) {
    ObjectDef& gate = ironGate(10, 5, 1);
    gate.position.y() = 0;
    cell(10, 0, 5).solid = 1;
    placePlayer(10, 0, 5 + dz);
    // This counter hides the fixture's frames() inside the loop, so the steps below use frame().
    int frames = 0;
    // The limit of 400 ends the loop if the gate never opens.
    while (cell(10, 0, 5).solid && frames < 400) {
      // While the cell is still solid, the gate may be at most one 0.2 step below the opening
      // depth; the extra 0.01 absorbs float error.
      ASSERT_GE(gate.position.y(), ironGateOpenDepth - 0.21f);
      frame();
      ++frames;
    }
    EXPECT_LT(gate.position.y(), ironGateOpenDepth) << dz;
    EXPECT_GT(gate.position.y(), ironGateOpenDepth - 0.21f) << dz;
    EXPECT_NEAR(frames, 232, 2) << "0.2 a frame from 0";
    const float low = gate.position.y();
    frame();
    EXPECT_EQ(gate.position.y(), low) << "sunk: it stays";
    // One cell off in x already counts as away, unlike one cell off in z.
    placePlayer(11, 0, 5);
    frame();
    EXPECT_EQ(cell(10, 0, 5).solid, 1) << "rising again, solid at once";
    EXPECT_FLOAT_EQ(gate.position.y(), low + 0.2f);
    // Leaves a single gate for the next round; the reference above is dead from here on.
    world.mapObjects.clear();
  }
  placePlayer(10, 0, 7);  // two cells off in z: not at the gate
  ObjectDef& gate = ironGate(10, 5, 1);
  gate.position.y() = -10;
  frame();
  EXPECT_FLOAT_EQ(gate.position.y(), -9.8f);
}

TEST_F(FixtureTest, TowerFiresEveryFrekansMsAtThePlayerInRange) {
  placePlayer(10, 0, 2);  // about 135 units from the tower's corner
  // With speed 0 the shots hang where they were fired, so the size of the list counts the shots
  // made.
  TowerParams& p = tower(10, 5, 200, 10, 0, 1000);
  const uint32_t start = os.clock;
  frames(62);  // 992 ms
  EXPECT_TRUE(p.shots.empty());
  frame();  // 1008 ms: more than Frekans
  ASSERT_EQ(p.shots.size(), 1u);
  EXPECT_EQ(p.lastShot, start + 1008);
  const Projectile& shot = p.shots[0];
  EXPECT_FLOAT_EQ(shot.position.x(), 420);
  EXPECT_FLOAT_EQ(shot.position.y(), 40);
  EXPECT_FLOAT_EQ(shot.position.z(), 220);
  EXPECT_NEAR(length(shot.direction), 1.0f, 0.01f);
  EXPECT_LT(shot.direction.z(), 0) << "towards the player";
  // Another 1008 ms, so the second shot falls 2016 ms after the start.
  frames(63);
  EXPECT_EQ(p.shots.size(), 2u);

  placePlayer(16, 0, 5);  // 262 units off the corner: out of range
  // 70 frames are 1120 ms, longer than the interval: the tower's clock moves on although nothing
  // is fired.
  frames(70);
  EXPECT_EQ(p.shots.size(), 2u);
  EXPECT_GT(p.lastShot, start + 2016) << "the clock of the tower runs on";
}

TEST_F(FixtureTest, TowerShotHurtsAndBlinksThePlayerOnce) {
  placePlayer(10, 0, 3);
  mymd2.Hak = 100;
  TowerParams& p = tower(10, 5, 300, 12, 4, 100);
  ASSERT_GT(framesUntil([] { return mymd2.Hak != 100; }, 200), 0);
  EXPECT_EQ(mymd2.Hak, 88);
  EXPECT_EQ(player.blinking, 1);
  EXPECT_EQ(play.blinkDuration, towerHitBlink);
  frames(30);  // 480 ms of blinking: shots pass through
  EXPECT_EQ(mymd2.Hak, 88);
  // Shots are still in the air, so the steady health comes from the blink and not from a silent
  // tower.
  EXPECT_FALSE(p.shots.empty());
  ASSERT_GT(framesUntil([] { return mymd2.Hak != 88; }, 200), 0);
  EXPECT_EQ(mymd2.Hak, 76) << "after the 1000 ms blink";
}

// A map file may give a tower any damage an int holds; health stops at the int's ends.
TEST_F(FixtureTest, TowerDamageFromTheFileNeverWrapsHealth) {
  const struct {
    // Negative damage adds health: 100 - INT32_MIN and 2000000000 + 500000000 both pass INT32_MAX
    // and stop there, while 100 + 5 fits.
    int health, damage, after;
  } cases[] = {{100, INT32_MIN, INT32_MAX}, {2000000000, -500000000, INT32_MAX}, {100, -5, 105}};
  for (const auto& c : cases) {
    placePlayer(10, 0, 3);
    mymd2.Hak = c.health;
    // The hit of the previous case leaves the player blinking, and a blinking player takes no
    // damage.
    player.blinking = 0;
    world.towers.clear();
    // The shots live in the parameters, so this also removes those still flying from the previous
    // case.
    world.towerParams.clear();
    tower(10, 5, 300, c.damage, 4, 100);
    ASSERT_GT(framesUntil([&c] { return mymd2.Hak != c.health; }, 200), 0) << c.damage;
    EXPECT_EQ(mymd2.Hak, c.after) << c.damage;
  }
}

TEST_F(FixtureTest, TowerShotsPassTheAttractPlayerOfTheMenu) {
  // SetUp has entered play; this puts the menu back over the same world.
  play.menuActive = 1;
  placePlayer(10, 0, 3);
  mymd2.Hak = 100;
  const int lives = play.lives;
  TowerParams& p = tower(10, 5, 300, 12, 4, 100);
  frames(60);
  EXPECT_FALSE(p.shots.empty());
  EXPECT_EQ(mymd2.Hak, 100);
  EXPECT_EQ(play.lives, lives);
  EXPECT_EQ(player.blinking, 0);
}

TEST_F(FixtureTest, EachTowerKeepsAtMost16Projectiles) {
  placePlayer(10, 0, 2);
  TowerParams& p = tower(10, 5, 300, 10, 0, 0);  // a shot every frame, none moves
  for (int n = 1; n <= 40; ++n) {
    frame();
    // The list may hold one shot over the cap between frames: 17 from the 17th frame on, until a
    // trim brings it back to 16.
    EXPECT_EQ(p.shots.size(), static_cast<size_t>(std::min(n, maxTowerShots + 1))) << n;
  }
  trimTowerShots();
  EXPECT_EQ(p.shots.size(), 16u);
}

TEST_F(FixtureTest, ProjectileInAWallOrOutsideTheGridLeavesPlay) {
  placePlayer(10, 0, 1);
  // The interval of 100000 ms keeps the tower itself silent, so the list holds only the shots
  // placed by hand.
  TowerParams& p = tower(10, 5, 300, 10, 0, 100000);
  const struct {
    Vector3 from, direction;
    const char* where;
  } cases[] = {{vec3(130, 20, 100), vec3(-1, 0, 0), "wall"},
               {vec3(2, 20, 100), vec3(-1, 0, 0), "x below 0"},
               {vec3(100, 20, 1), vec3(0, 0, -1), "z below 0"},
               {vec3(100, 1, 100), vec3(0, -1, 0), "y below 0"},
               {vec3(5118, 20, 100), vec3(1, 0, 0), "x past the grid"},
               {vec3(100, 1278, 100), vec3(0, 1, 0), "past the top level"}};
  cell(2, 0, 2).solid = 1;
  const int health = mymd2.Hak;
  for (const auto& c : cases) {
    Projectile shot;
    shot.position = c.from;
    shot.direction = c.direction;
    shot.speed = 5;
    p.shots = {shot};
    if (std::strcmp(c.where, "wall") == 0) {
      // The shot goes 130, 125, 120 and is still outside; the third step, to 115, enters the wall.
      frames(2);  // 5 units a frame from x 130 towards the wall that starts below x 120
      EXPECT_EQ(p.shots.size(), 1u);
    }
    frame();
    EXPECT_TRUE(p.shots.empty()) << c.where;
  }
  EXPECT_EQ(mymd2.Hak, health);
  Projectile shot;
  shot.position = vec3(100, 20, 300);
  shot.direction = vec3(0, 0, 1);
  shot.speed = 5;
  // The counterpart to the cases above: a shot with nothing in its way must survive its steps.
  p.shots = {shot};
  frames(3);
  EXPECT_EQ(p.shots.size(), 1u) << "open ground: it flies on";
}

// A stored current tower past the table: the editor's lines, marker and edits leave it alone.
TEST_F(FixtureTest, StoredCurrentTowerOutsideTheTableIsNeverUsed) {
  MapFile map;
  // The map holds one tower, so index 7 points past the end of the table.
  map.currentTower = 7;
  map.towers.push_back({3, 0, 3, 0, 1000, 10, 1.4f, 200.0f, 0});
  clearWorldForLoad();
  applyMap(map);
  play.editorActive = 1;
  editorSettings.mode = EditorMode::Tower;
  for (int line = 1; line < 5; ++line) {  // the tower's own lines; line 0 picks a tower
    editorSettings.selectedProperty = line;
    os.press('D');
    os.press('A');
    frame();
  }
  const TowerParams& p = world.towerParams[0];
  EXPECT_EQ(p.Mesafe, 200.0f);
  EXPECT_EQ(p.Hasar, 10);
  EXPECT_EQ(p.Frekans, 1000);
  EXPECT_EQ(world.towers.size(), 1u);
}

TEST(LaserBeam, HitsWithin8UnitsOfItsSpan) {
  const Vector3 p = vec3(0, 25, 0), q = vec3(100, 25, 0);
  const struct {
    Vector3 a, b, player;
    bool hit;
  } cases[] = {
      {p, q, vec3(50, 25, 7.5f), true},   {p, q, vec3(50, 25, 8.5f), false},
      {p, q, vec3(50, 25, 8), false},     {p, q, vec3(50, 31, 5), true},
      {p, q, vec3(100, 25, 0), true},     {p, q, vec3(101, 25, 0), false},
      {p, q, vec3(0, 25, 0), false},      {p, q, vec3(-1, 25, 0), false},
      {p, p, vec3(0, 25, 0), false},      {p, p, vec3(0, 25, 3), false},
      {q, p, vec3(99, 25, 7), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(touchesBeam(c.a, c.b, c.player), c.hit)
        << c.player.x() << " " << c.player.y() << " " << c.player.z();
  }
}

TEST_F(FixtureTest, LaserHitShowsItsLineInTheEditorOverlay) {
  world.lasers.push_back({vec3(0, 25, 100), vec3(400, 25, 100)});
  placePlayer(2, 0, 2);  // on the beam
  frame();
  EXPECT_EQ(frameState.laserHit, 1);
  // Cell 4 in z spans 160 to 200, well clear of the beam at z 100; the flag must drop again
  // without any reset by the test.
  placePlayer(2, 0, 4);
  frame();
  EXPECT_EQ(frameState.laserHit, 0);
  // The new beam is second in the list, so a check of the first one alone would miss it.
  world.lasers.push_back({vec3(0, 25, 180), vec3(400, 25, 180)});
  frame();
  EXPECT_EQ(frameState.laserHit, 1) << "any beam";
}

TEST_F(FixtureTest, WarpGateMarkersSpinUntilRevealed) {
  Panel marker;
  marker.visible = 1;
  world.gateQuads = {marker, marker};
  // The hidden marker is the control: its angle must stay 0 throughout.
  world.gateQuads[1].visible = 0;
  frames(3);
  EXPECT_EQ(world.gateQuads[0].spinAngle, 12);
  // With the 3 frames before, this makes 90 steps of 4 degrees, and 360 wraps to 0.
  frames(87);
  EXPECT_EQ(world.gateQuads[0].spinAngle, 0) << "90 frames: a full turn";
  frame();
  EXPECT_EQ(world.gateQuads[0].spinAngle, 4);
  // Hiding a marker freezes its angle where it is and does not set it back.
  world.gateQuads[0].visible = 0;
  frames(5);
  EXPECT_EQ(world.gateQuads[0].spinAngle, 4);
  EXPECT_EQ(world.gateQuads[1].spinAngle, 0);
}

TEST_F(FixtureTest, PuzzleCornersFollowTheirPlane) {
  Panel puzzle;
  puzzle.visible = 1;
  world.puzzles = {puzzle, puzzle, puzzle, puzzle};
  for (int yon = 0; yon < 4; ++yon) world.puzzles[yon].Yon = yon;
  // Replaces the 3 from the loop with a value that has no plane.
  world.puzzles[3].Yon = 7;
  frame();
  // Indexed by Yon, corner and axis. Each plane is a 35-unit square set 2 units in from a side: x
  // 2, z 2, and x 33, which is 35 - 2. The third runs its corners the opposite way in z from the
  // first.
  const float expected[3][4][3] = {
      {{2, 35, 35}, {2, 0, 35}, {2, 0, 0}, {2, 35, 0}},
      {{0, 35, 2}, {0, 0, 2}, {35, 0, 2}, {35, 35, 2}},
      {{33, 35, 0}, {33, 0, 0}, {33, 0, 35}, {33, 35, 35}},
  };
  for (int yon = 0; yon < 3; ++yon) {
    for (int k = 0; k < 4; ++k) {
      for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(world.puzzles[yon].corners[k].XYZ[a], expected[yon][k][a]) << yon << k << a;
      }
    }
  }
  EXPECT_EQ(world.puzzles[3].corners[0].x(), 0.0f) << "no plane 7: left alone";
}

}  // namespace
