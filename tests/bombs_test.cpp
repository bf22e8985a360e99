// Bombs and fire played through the window procedure and the frame with the scripted clock:
// placement and its refusals, the blast along the grid, the fuse, the remote bomb, fire damage,
// warp gates, the fire columns and their drawing, and the attract bomb that fades the menu in.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

#include "app/window.h"
#include "assets/camera.h"
#include "audio/sound.h"
#include "core/input.h"
#include "data_pack.h"
#include "game/actors.h"
#include "game/bombs.h"
#include "game/map_play.h"
#include "game/play_state.h"
#include "game/player.h"
#include "platform/data_folder.h"
#include "platform/keys.h"
#include "play_fixture.h"
#include "world/map_load.h"

namespace {
using CellSet = std::set<std::pair<int, int>>;  // (x, z)

// Shared ground for the bomb tests: a player in play at cell (10, 0, 4) facing +x, with one frame
// already run. The helpers work on the global play, bomb and grid state, so a test that loops over
// cases has to undo what the previous case left behind.
class BombTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    enterPlay();
    standAt(10, 0, 4, 0);  // facing +x: the bomb goes to (11, 0, 4)
    frame();
  }

  // Space between two frames; false when the command ended the press early (the key state
  // then stays up).
  bool pressSpace() {
    os.keyDown(vk::Space);
    pump();
    // Sampled while the key is still down, because after the release below the state no longer
    // tells an accepted press from an ended one.
    const bool wentOn = input.keyState[vk::Space] == 1;
    os.keyUp(vk::Space);
    pump();
    return wentOn;
  }

  void pressKey(int key) {
    os.press(key);
    pump();
  }

  // A fresh bomb state as the last frame left it, with the marks the last bomb left on the
  // grid taken away.
  void clearBomb() {
    // The fire marks go first, while the list of cells still exists; resetting the bomb run below
    // empties it. bombCell holds x, z, level while cell() takes x, level, z, hence the order 0, 2,
    // 1 on the next line.
    for (const FireCell& f : mapPlay.bomb.fireCells) cell(f.x, f.level, f.z).fire = 0;
    cell(bombState.bombCell[0], bombState.bombCell[2], bombState.bombCell[1]).solid = 0;
    bombState = BombState{};
    mapPlay.bomb = BombRun{};
    // The fresh state would otherwise carry a default placing time instead of the time of the last
    // frame.
    bombState.placedTime = shell.frameTime;
  }

  // Past the fuse of an ordinary bomb: the next frame sets it off.
  void detonateTimedBomb() { frame(3001); }

  // Returns the cells listed for the blast, not the grid's fire marks. The list is already filled
  // when the bomb is placed, so a test can read it straight after pressSpace(), before anything
  // burns. Being a set it would merge duplicates; fireCellCount is what shows those.
  CellSet burningCells(int level = 0) const {
    CellSet s;
    for (const FireCell& f : mapPlay.bomb.fireCells) {
      if (f.level == level) s.insert({f.x, f.z});
    }
    return s;
  }

  void wall(int x, int level, int z) { cell(x, level, z).solid = 1; }
  // Marks the grid only and creates no entry in world.boxes. The index is just the number expected
  // back in destroyedBoxes, so a test using it should check the list and not run on to the
  // detonation.
  void explodableBox(int x, int level, int z, int index) {
    Cell& c = cell(x, level, z);
    c.solid = 1;
    c.explodable = 1;
    c.boxIndex = index;
  }
};

// The diagonals pin down which direction wins when two match: -z beats +x, -x beats -z, and +z
// beats -x. The +x+z diagonal matches no direction, so the target stays at the cell of the
// previous bomb.
TEST_F(BombTest, FacingPicksTheCellInFrontLaterTestsWinning) {
  struct Case {
    const char* facing;
    Vector3 direction;
    int x, z;
  } cases[] = {
      {"+x", vec3(1, 0, 0), 11, 4},          {"+z", vec3(0, 0, 1), 10, 5},
      {"-x", vec3(-1, 0, 0), 9, 4},          {"-z", vec3(0, 0, -1), 10, 3},
      {"+x-z", vec3(0.75f, 0, -0.75f), 10, 3}, {"-x+z", vec3(-0.75f, 0, 0.75f), 10, 5},
      {"-x-z", vec3(-0.75f, 0, -0.75f), 9, 4}, {"+x+z matches none", vec3(0.75f, 0, 0.75f), 7, 9},
  };
  for (const Case& c : cases) {
    bombState = BombState{};
    mapPlay.bomb = BombRun{};
    // A cell no case could reach from (10, 0, 4). It shows up in the result only when the facing
    // picked nothing, as in the last row.
    bombState.bombCell[0] = 7;  // the last bomb's cell
    bombState.bombCell[1] = 9;
    play.bombs = 5;
    placePlayer(10, 0, 4);
    mymd2.direction = c.direction;
    EXPECT_TRUE(pressSpace()) << c.facing;
    EXPECT_EQ(mapPlay.bomb.bombArmed, 1) << c.facing;
    EXPECT_EQ(bombState.bombCell[0], c.x) << c.facing;
    EXPECT_EQ(bombState.bombCell[1], c.z) << c.facing;
    EXPECT_EQ(bombState.bombCell[2], 0) << c.facing;
    // The bomb lies at the centre of its cell and 10 above the floor: cell x 11 gives 11 * 40 + 20
    // = 460.
    EXPECT_EQ(bombState.bombPos.x(), c.x * 40 + 20.0f) << c.facing;
    EXPECT_EQ(bombState.bombPos.y(), 10.0f) << c.facing;
    EXPECT_EQ(bombState.bombPos.z(), c.z * 40 + 20.0f) << c.facing;
    EXPECT_EQ(play.bombs, 4) << c.facing;
    EXPECT_EQ(mapPlay.bomb.bombReady, 0) << c.facing;
  }
  EXPECT_TRUE(isSoundPlaying(kSoundLighter));
  EXPECT_TRUE(isSoundPlaying(kSoundFuse));
}

// A refused target still costs a bomb (5 becomes 4) and ends the press, yet leaves bombReady at 1
// so the next try is possible. An empty stock is different: nothing is spent and the press runs on
// as usual.
TEST_F(BombTest, RefusedTargetsSpendTheBombAndEndThePress) {
  struct Case {
    const char* what;
    int playerX, level;
    bool solidTarget, floorUnderTarget;
    int bombsBefore;
    bool placed, pressGoesOn;
    int bombsAfter;
  } cases[] = {
      {"open floor", 10, 0, false, false, 5, true, true, 4},
      {"solid target", 10, 0, true, false, 5, false, false, 4},
      {"level 1 without a floor", 10, 1, false, false, 5, false, false, 4},
      {"level 1 on a box", 10, 1, false, true, 5, true, true, 4},
      {"outside the map", 0, 0, false, false, 5, false, false, 4},
      {"no bombs left", 10, 0, false, false, 0, false, true, 0},
  };
  for (const Case& c : cases) {
    bombState = BombState{};
    mapPlay.bomb = BombRun{};
    play.bombs = c.bombsBefore;
    const bool west = c.playerX == 0;  // facing out of the map from its first column
    standAt(c.playerX, c.level, 4, west ? 180 : 0);
    // From column 0 facing west the target is x = -1. There is no such grid cell, so the accesses
    // to the target below are guarded by tx >= 0.
    const int tx = c.playerX + (west ? -1 : 1);
    // On level 1 the player's own column gets a solid cell beneath it; whether the target has one
    // too is what the floorUnderTarget column varies.
    if (c.level == 1) wall(c.playerX, 0, 4);
    if (tx >= 0) {
      cell(tx, c.level, 4).solid = c.solidTarget;
      if (c.level == 1) cell(tx, 0, 4).solid = c.floorUnderTarget;
    }
    EXPECT_EQ(pressSpace(), c.pressGoesOn) << c.what;
    EXPECT_EQ(mapPlay.bomb.bombArmed, c.placed ? 1 : 0) << c.what;
    EXPECT_EQ(mapPlay.bomb.bombReady, c.placed ? 0 : 1) << c.what;
    EXPECT_EQ(play.bombs, c.bombsAfter) << c.what;
    if (c.placed) {
      EXPECT_EQ(bombState.bombPos.y(), c.level * 40 + 10.0f) << c.what;
    }
    // The cases share these cells, so the marks are taken off again before the next row runs.
    if (tx >= 0) {
      cell(tx, c.level, 4).solid = 0;
      cell(tx, 0, 4).solid = 0;
    }
    cell(c.playerX, 0, 4).solid = 0;
  }
}

// Follows one bomb through its whole cycle by the clock: armed for 3000 ms, burning from 3001 ms,
// out 5001 ms after the detonation, and then ready for the next. The limits are tested on both
// sides, so a comparison changed from "more than" to "at least" fails here.
TEST_F(BombTest, FuseThenFireThenTheNextBomb) {
  // The fuse counts from this frame's time, as the key press itself does not move the clock. That
  // makes the difference at detonation exactly 3001.
  const uint32_t placed = os.clock;  // the last frame before the press
  ASSERT_TRUE(pressSpace());
  standAt(30, 0, 10, 0);  // away from the fire
  frame(3000);
  EXPECT_EQ(mapPlay.bomb.bombArmed, 1) << "3000 ms are not more than the fuse";
  EXPECT_EQ(cell(11, 0, 4).solid, 1) << "the armed bomb's cell is solid";
  EXPECT_EQ(cell(11, 0, 4).fire, 0);
  frame(1);
  const uint32_t detonation = os.clock;
  ASSERT_EQ(detonation - placed, 3001u);
  EXPECT_EQ(mapPlay.bomb.bombArmed, 0);
  EXPECT_EQ(mapPlay.bomb.fireActive, 1);
  EXPECT_EQ(mapPlay.bomb.exploding, 0) << "the fire's first frame ends the detonation frame";
  EXPECT_EQ(bombState.detonationTime, detonation);
  // The default range of 2 on open ground: the bomb's cell (11, 4) and four arms of two cells,
  // nine in total.
  const CellSet fire = {{11, 4}, {12, 4}, {13, 4}, {10, 4}, {9, 4}, {11, 5}, {11, 6}, {11, 3}, {11, 2}};
  EXPECT_EQ(burningCells(), fire);
  for (const auto& [x, z] : fire) EXPECT_EQ(cell(x, 0, z).fire, 1) << x << "," << z;
  EXPECT_EQ(cell(11, 0, 4).solid, 0) << "the fire frees the bomb's cell";
  EXPECT_FALSE(isSoundPlaying(kSoundFuse));
  for (int s : {kSoundBombSmall, kSoundFire1, kSoundFire2}) EXPECT_TRUE(isSoundPlaying(s)) << s;

  // No second bomb while the fire burns, up to 5000 ms after the detonation frame.
  frame(4999);
  // Together with the frame before it this makes exactly 5000 ms, at which the fire still burns.
  // The press that follows is accepted but places nothing and spends nothing; one more millisecond
  // ends the fire.
  frame(1);
  EXPECT_EQ(mapPlay.bomb.fireActive, 1);
  EXPECT_TRUE(pressSpace());
  EXPECT_EQ(mapPlay.bomb.bombArmed, 0);
  EXPECT_EQ(play.bombs, 4);
  frame(1);
  EXPECT_EQ(mapPlay.bomb.fireActive, 0);
  EXPECT_EQ(mapPlay.bomb.bombReady, 1);
  EXPECT_TRUE(mapPlay.bomb.fireCells.empty());
  for (const auto& [x, z] : fire) EXPECT_EQ(cell(x, 0, z).fire, 0) << x << "," << z;
  EXPECT_TRUE(pressSpace());
  EXPECT_EQ(mapPlay.bomb.bombArmed, 1);
  EXPECT_EQ(play.bombs, 3);
  // The player was moved to (30, 0, 10) facing +x, so the second bomb lands at x 31.
  EXPECT_EQ(bombState.bombCell[0], 31);
}

// The table covers what stops a blast arm. A wall ends it. A box is listed as destroyed and keeps
// the fire from going further, but a box directly behind it is listed too: "XX" gives 101 and 102,
// "X.X" only 101. A cell without a floor does not burn, yet the blast passes over it to the next.
TEST_F(BombTest, BlastAlongOneAxis) {
  // The bomb lies at (11, level, 4); the row names the cells at x 12, 13, 14 in front of it:
  // '.' open floor, '_' open without a floor, '#' a wall, 'X' an explodable box numbered 100 + k.
  struct Case {
    const char* row;
    int range, level;
    const char* burns;  // 'B' where the cell at x 11 + k burns
    std::vector<int> destroyed;
  } cases[] = {
      {"XX", 2, 0, "..", {101, 102}},
      {"#X", 2, 0, "..", {}},
      {"X#X", 3, 0, "...", {101}},
      {"X.X", 3, 0, "...", {101}},
      {"..#", 3, 0, "BB.", {}},
      {"_.", 2, 1, ".B", {}},
      {"_X", 2, 1, "..", {102}},
      {"...", 2, 0, "BB.", {}},
  };
  for (const Case& c : cases) {
    // clearBomb() replaces the bomb state, range included, so the range of the case has to be set
    // after it.
    clearBomb();
    // Wipes the row on both levels, since walls, boxes and floors of the previous case would
    // otherwise stop or carry this blast.
    for (int x = 9; x <= 15; ++x) {
      for (int level : {0, 1}) cell(x, level, 4) = Cell{};
    }
    bombState.bombRange = c.range;
    play.bombs = 5;
    standAt(10, c.level, 4, 0);
    // Floor under the player at x 10 and under the bomb at x 11; without the second the placement
    // itself would be refused on level 1.
    if (c.level == 1) {
      wall(10, 0, 4);
      wall(11, 0, 4);
    }
    for (int k = 1; c.row[k - 1]; ++k) {
      const int x = 11 + k;
      switch (c.row[k - 1]) {
        case '#': wall(x, c.level, 4); break;
        case 'X': explodableBox(x, c.level, 4, 100 + k); break;
        default: break;
      }
      // On level 1 a solid cell below serves as the floor, so '_' is the one symbol that gets
      // none.
      if (c.level == 1 && c.row[k - 1] != '_') wall(x, 0, 4);
    }
    ASSERT_TRUE(pressSpace()) << c.row;
    ASSERT_EQ(mapPlay.bomb.bombArmed, 1) << c.row;
    // Read with no frame in between: the burning cells and the boxes to destroy are settled at
    // placement.
    const CellSet burning = burningCells(c.level);
    for (int k = 1; c.burns[k - 1]; ++k) {
      EXPECT_EQ(burning.count({11 + k, 4}) == 1, c.burns[k - 1] == 'B') << c.row << " k " << k;
    }
    // Compared as a vector, so the order counts as well: the box nearest the bomb comes first.
    EXPECT_EQ(mapPlay.bomb.destroyedBoxes, c.destroyed) << c.row;
  }
}

// Bombs at a corner and at an edge. From (1, 0) facing -x the bomb lies at (0, 0) and the arms
// towards -x and -z vanish, leaving five cells. From (5, 15) facing +x it lies at (6, 15), the arm
// towards +z vanishes, and seven remain.
TEST_F(BombTest, CellsOutsideTheMapAreSkipped) {
  struct Case {
    int playerX, playerZ, aci;
    CellSet fire;
  } cases[] = {
      {1, 0, 180, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}},
      {5, 15, 0, {{6, 15}, {7, 15}, {8, 15}, {5, 15}, {4, 15}, {6, 14}, {6, 13}}},
  };
  for (const Case& c : cases) {
    clearBomb();
    standAt(c.playerX, 0, c.playerZ, c.aci);
    ASSERT_TRUE(pressSpace());
    EXPECT_EQ(burningCells(), c.fire) << c.playerX << "," << c.playerZ;
    // Each row of offsets leads from its cell back to the bomb's, which comes last.
    ASSERT_EQ(mapPlay.bomb.fireOffsets.size(), mapPlay.bomb.fireCells.size());
    EXPECT_EQ(mapPlay.bomb.fireCellCount, static_cast<int>(c.fire.size()));
    for (size_t i = 0; i < mapPlay.bomb.fireCells.size(); ++i) {
      // An offset points from the burning cell to the bomb: with the bomb at x 0, the cell at x 2
      // has the offset -2.
      EXPECT_EQ(mapPlay.bomb.fireCells[i].x + mapPlay.bomb.fireOffsets[i].x, bombState.bombCell[0]);
      EXPECT_EQ(mapPlay.bomb.fireCells[i].z + mapPlay.bomb.fireOffsets[i].z, bombState.bombCell[1]);
    }
    EXPECT_EQ(mapPlay.bomb.fireOffsets.back().x, 0);
    EXPECT_EQ(mapPlay.bomb.fireOffsets.back().z, 0);
  }
}

// A range of 12 could ask for up to 4 * 12 + 1 = 49 cells. The list ends at fireRows instead, and
// its last entry still has to be the bomb's own cell, so the arms are what gets cut short.
TEST_F(BombTest, LongRangeFireStaysWithinItsRows) {
  bombState.bombRange = 12;
  standAt(40, 0, 8, 0);
  ASSERT_TRUE(pressSpace());
  EXPECT_EQ(mapPlay.bomb.fireCellCount, fireRows);
  ASSERT_EQ(mapPlay.bomb.fireCells.size(), static_cast<size_t>(fireRows));
  EXPECT_EQ(mapPlay.bomb.fireCells.back().x, 41) << "the bomb's own cell always burns";
  EXPECT_EQ(mapPlay.bomb.fireCells.back().z, 8);
  standAt(80, 0, 8, 0);
  detonateTimedBomb();
  // The height grows by 4 a frame, so twenty frames are ample to reach its limit, fireColumnCount.
  frames(20);
  EXPECT_EQ(mapPlay.bomb.fireHeight, fireColumnCount);
}

TEST_F(BombTest, ArmedBombRestsOnTheFloorOfItsCell) {
  // The levels must rise: the supporting cells are never taken away between cases, and a lower
  // level tried after a higher one would find its target cell solid.
  for (int level : {0, 1, 3}) {
    clearBomb();
    for (int l = 0; l < level; ++l) {
      wall(10, l, 4);
      wall(11, l, 4);
    }
    standAt(10, level, 4, 0);
    ASSERT_TRUE(pressSpace());
    frames(5);
    // The model rests on the floor itself, at level * 40, whereas bombState.bombPos lies 10
    // higher.
    EXPECT_EQ(bombModel.position.y(), level * 40.0f) << level;
    EXPECT_EQ(bombModel.position.x(), 460.0f);
    EXPECT_EQ(bombModel.position.z(), 180.0f);
    EXPECT_EQ(cell(11, level, 4).solid, 1);
    mapPlay.bomb.bombArmed = 0;
  }
}

// The first Space arms the bomb and leaves bombReady at 1, which lets the second Space through.
// That second press ends at once and only clears bombReady; the explosion comes in the next frame.
TEST_F(BombTest, RemoteBombGoesOffOnTheSecondSpace) {
  struct Case {
    bool switchToBombFirst;
    int remoteAfter;
  } cases[] = {{false, 2}, {true, 3}};
  for (const Case& c : cases) {
    clearBomb();
    play.weapon = 2;
    play.remoteBombs = 3;
    standAt(10, 0, 4, 0);
    EXPECT_TRUE(pressSpace());
    EXPECT_EQ(mapPlay.bomb.bombArmed, 1);
    EXPECT_EQ(bombState.fuseMs, REMOTE_FUSE);
    EXPECT_EQ(mapPlay.bomb.bombReady, 1);
    standAt(30, 0, 10, 0);
    // Fifteen seconds in three frames, five times what an ordinary fuse allows.
    frames(3, 5000);
    EXPECT_EQ(mapPlay.bomb.bombArmed, 1) << "a remote bomb has no fuse";
    EXPECT_FALSE(pressSpace()) << "the detonating press ends at once";
    EXPECT_EQ(mapPlay.bomb.bombReady, 0);
    EXPECT_EQ(mapPlay.bomb.fireActive, 0);
    // Selects the ordinary bomb between the detonating press and the frame that acts on it. The
    // remote stock is settled in that frame by the weapon then selected: 3 becomes 2 with the
    // remote still in hand and stays 3 after the switch.
    if (c.switchToBombFirst) pressKey('4');
    frame();
    EXPECT_EQ(mapPlay.bomb.bombArmed, 0);
    EXPECT_EQ(mapPlay.bomb.fireActive, 1);
    EXPECT_EQ(play.remoteBombs, c.remoteAfter);
    EXPECT_EQ(play.bombs, 5);
  }
}

TEST_F(BombTest, ArmedRemoteBombHoldsBackTheOrdinaryBomb) {
  play.weapon = 2;
  ASSERT_TRUE(pressSpace());
  pressKey('4');
  // Moved away so that a wrongly placed second bomb would show up as bombCell x 21 instead of 11.
  standAt(20, 0, 4, 0);
  EXPECT_TRUE(pressSpace());
  EXPECT_EQ(play.bombs, 5);
  EXPECT_EQ(bombState.bombCell[0], 11);
  // Back to the remote: Space now sets off the bomb that has been lying armed.
  pressKey('5');
  EXPECT_FALSE(pressSpace());
  frame();
  EXPECT_EQ(mapPlay.bomb.fireActive, 1);
}

// Unlike an ordinary bomb, a refused remote bomb costs nothing: the stock stays at 3 and falls to
// 2 only once one has gone off. A refusal must not count as armed either, or the next Space would
// detonate a bomb that does not exist.
TEST_F(BombTest, RefusedRemoteBombLeavesTheRemoteUsable) {
  play.weapon = 2;
  wall(11, 0, 4);
  EXPECT_FALSE(pressSpace());
  EXPECT_EQ(mapPlay.bomb.bombArmed, 0);
  EXPECT_EQ(play.remoteBombs, 3);
  frame();
  EXPECT_FALSE(pressSpace()) << "nothing is armed: a new try, refused again";
  EXPECT_EQ(mapPlay.bomb.bombReady, 1);
  EXPECT_EQ(mapPlay.bomb.fireActive, 0);
  cell(11, 0, 4).solid = 0;
  EXPECT_TRUE(pressSpace());
  EXPECT_EQ(mapPlay.bomb.bombArmed, 1);
  standAt(30, 0, 10, 0);
  EXPECT_FALSE(pressSpace());
  frame();
  EXPECT_EQ(mapPlay.bomb.fireActive, 1);
  EXPECT_EQ(play.remoteBombs, 2);
}

// The player stands at (10, 0, 4), inside the arm of the bomb at x 11. A life is lost also when
// the player has been thrown already, but the throw is not restarted; blinking protects the life
// altogether.
TEST_F(BombTest, BlastCostsALifeInItsFrame) {
  struct Case {
    const char* what;
    int dead, blinking;
    int lives;
    bool throwStarts;
  } cases[] = {{"alive", 0, 0, 4, true}, {"thrown already", 1, 0, 4, false}, {"blinking", 0, 1, 5, false}};
  for (const Case& c : cases) {
    clearBomb();
    player = PlayerState{};
    mapPlay.playerDead = 0;
    startPlayer();
    play.lives = 5;
    standAt(10, 0, 4, 0);
    ASSERT_TRUE(pressSpace());
    frame();
    mapPlay.playerDead = c.dead;
    // Set before the 3001 ms pass, so afterwards it equals the clock only if the blast started a
    // new throw.
    player.deathTime = os.clock;
    player.blinking = c.blinking;
    player.blinkStart = os.clock;
    detonateTimedBomb();
    EXPECT_EQ(play.lives, c.lives) << c.what;
    EXPECT_EQ(player.deathTime == os.clock, c.throwStarts) << c.what;
    // The detonation frame takes a life and no health; burning health away begins with the next
    // frame.
    EXPECT_EQ(mymd2.Hak, 100) << c.what;
    if (c.throwStarts) {
      EXPECT_EQ(player.blinking, 1) << c.what;
      EXPECT_TRUE(isSoundPlaying(kSoundPainYell)) << c.what;
    }
  }
}

TEST_F(BombTest, FireCostsHealthEveryFrameAfterItsFirst) {
  ASSERT_TRUE(pressSpace());
  // Out of the way for the detonation, which would cost a life, and back in the fire for the
  // frames after it.
  standAt(30, 0, 10, 0);
  detonateTimedBomb();
  // x 13 is the last burning cell of the arm, two from the bomb at 11. Three frames there cost one
  // health each, from 100 to 97.
  standAt(13, 0, 4, 0);
  frames(3);
  EXPECT_EQ(mymd2.Hak, 97);
  EXPECT_EQ(play.lives, 5);
  EXPECT_TRUE(isSoundPlaying(kSoundFireHurt));
  standAt(14, 0, 4, 0);  // out of reach
  frames(3);
  EXPECT_EQ(mymd2.Hak, 97);
  player.blinking = 1;
  standAt(13, 0, 4, 0);
  frames(3);
  EXPECT_EQ(mymd2.Hak, 97) << "blinking keeps the fire off";
}

TEST_F(BombTest, FireRisesThenSinksThenGoesOut) {
  ASSERT_TRUE(pressSpace());
  standAt(30, 0, 10, 0);
  detonateTimedBomb();
  const float ground = bombState.bombPos.y();
  EXPECT_EQ(mapPlay.bomb.fireHeight, 0) << "not in the detonation frame itself";
  // Four more points a frame, reached in eight frames; the repeated 32 shows that the growth stops
  // there.
  for (int expected : {4, 8, 12, 16, 20, 24, 28, 32, 32}) {
    frame();
    EXPECT_EQ(mapPlay.bomb.fireHeight, expected);
  }
  bool rose = false;
  // Steps on while the next 50 ms frame would still fall within 3999 ms of the detonation, so the
  // loop never enters the sinking phase.
  while (os.clock - bombState.detonationTime + 50 <= 3999) {
    frame(50);
    for (int j = 0; j < fireColumnCount; ++j) {
      const float y = bombState.firePoints[0][j].y();
      EXPECT_LE(y, ground + 30.5f);
      rose = rose || y > ground + 5;
      // The points of a column have the same heights in every burning cell: row 0 is the pattern
      // and the others must match it.
      for (int i = 1; i < mapPlay.bomb.fireCellCount; ++i) EXPECT_EQ(bombState.firePoints[i][j].y(), y);
    }
  }
  EXPECT_TRUE(rose);
  EXPECT_EQ(play.menuFade, 0.0f) << "the menu is gone in play";

  frame(50);  // past 3999 ms: the columns sink, one point fewer each frame
  EXPECT_EQ(mapPlay.bomb.fireHeight, 31);
  // One point fewer a frame, so 31 takes exactly 31 frames to reach 0.
  const int left = framesUntil([] { return mapPlay.bomb.fireHeight == 0; }, 100);
  EXPECT_EQ(left, 31);
  // Started afresh, so that silence after the next frame can only come from being stopped and not
  // from the sound having run out.
  playSound(kSoundFire2);
  frame();
  EXPECT_EQ(mapPlay.bomb.fireHeight, 0);
  EXPECT_FALSE(isSoundPlaying(kSoundFire2)) << "stopped once the fire would drop below 0";
  EXPECT_EQ(mapPlay.bomb.fireActive, 1);
  // Brings the clock to 5001 ms after the detonation whatever has passed so far: with 4700 ms
  // gone, for example, the frame lasts 301.
  frame(5000 - (os.clock - bombState.detonationTime) + 1);
  EXPECT_EQ(mapPlay.bomb.fireActive, 0);
  for (int j = 0; j < fireColumnCount; ++j) EXPECT_EQ(bombState.firePoints[0][j].y(), ground);
}

// A gate object standing in one cell at (x, 0, z), with its model and marker.
int addGate(int x, int z, int carpismaX = 1, int carpismaZ = 1) {
  // The index the new object will have, taken before it is added. The marks, the marker's entry
  // and the model below all refer to the gate by it.
  const int o = static_cast<int>(world.mapObjects.size());
  ObjectDef gate;
  std::snprintf(gate.filePath, sizeof gate.filePath, "C:\\zarvoni\\objects\\gate.txt");
  gate.position = vec3(x * 40.0f + 20, 25, z * 40.0f + 20);
  gate.cellX = x;
  gate.cellZ = z;
  gate.carpismaX = carpismaX;
  gate.carpismaY = 1;
  gate.carpismaZ = carpismaZ;
  // Added before the marking calls, which are given its index. Solid and Gate are separate marks
  // over the same cells.
  world.mapObjects.push_back(gate);
  markObjectCross(o, CrossMarks::Solid);
  markObjectCross(o, CrossMarks::Gate);
  world.objectGateQuad[o] = static_cast<int>(world.gateQuads.size());
  Panel marker;
  marker.visible = 1;
  world.gateQuads.push_back(marker);
  Md2Model model;
  // Hidden and left without a position here; the blast that reveals the gate is expected to give
  // it the object's place, lowered by 25.
  model.active = 0;
  model.linkedObject = o;
  world.gateModels.push_back(model);
  return o;
}

TEST_F(BombTest, GateIsRevealedThroughAWallOnce) {
  world.remainingGates = 3;
  const int o = addGate(13, 4);
  // Between the bomb at x 11 and the gate at x 13: the wall stops the fire but not the search for
  // gates.
  wall(12, 0, 4);
  ASSERT_TRUE(pressSpace());
  standAt(30, 0, 10, 0);
  frame();
  EXPECT_EQ(world.gateModels[0].active, 0) << "hidden until the blast";
  detonateTimedBomb();
  EXPECT_EQ(world.remainingGates, 2);
  EXPECT_EQ(world.gateModels[0].active, 1);
  EXPECT_EQ(world.gateModels[0].position.x(), 540.0f);
  EXPECT_EQ(world.gateModels[0].position.y(), 0.0f) << "lowered by 25, on the floor";
  EXPECT_EQ(world.gateQuads[0].visible, 0) << "the marker stops";
  EXPECT_EQ(world.mapObjects[o].active, 0) << "the object is no longer drawn";
  EXPECT_EQ(cell(13, 0, 4).solid, 0) << "its cross is open ground";
  EXPECT_EQ(cell(13, 0, 4).hasGate, 0);
  EXPECT_TRUE(burningCells().count({13, 4}) == 0) << "the wall still stopped the fire";

  // A second blast over the same cells finds no gate there.
  frame(5001);
  // The fire has gone out, so the same bomb cell can be used again for the second blast.
  ASSERT_EQ(mapPlay.bomb.bombReady, 1);
  standAt(10, 0, 4, 0);
  ASSERT_TRUE(pressSpace());
  standAt(30, 0, 10, 0);
  detonateTimedBomb();
  EXPECT_EQ(world.remainingGates, 2);
}

TEST_F(BombTest, GateReachedTwiceInOneBlastCountsOnce) {
  // Its cross runs from (10, 0, 3) to (11, 0, 3) and (10, 0, 4), (10, 0, 5): the blast from
  // (11, 0, 4) meets it going -x and going -z.
  world.remainingGates = 1;
  // The size of 2 by 3 cells gives the cross two cells that lie on different arms of one blast.
  // Counted once, the 1 remaining gate becomes 0; counted twice it would be -1.
  addGate(10, 3, 2, 3);
  // At 270 degrees the player faces -z, which puts the bomb at (11, 0, 4).
  standAt(11, 0, 5, 270);
  ASSERT_TRUE(pressSpace());
  ASSERT_EQ(bombState.bombCell[0], 11);
  ASSERT_EQ(bombState.bombCell[1], 4);
  standAt(30, 0, 10, 0);
  detonateTimedBomb();
  EXPECT_EQ(world.remainingGates, 0);
  EXPECT_EQ(cell(10, 0, 5).solid, 0);
}

TEST_F(BombTest, FirePointsDrawAsOrangeSprites) {
  glViewport(0, 0, 1024, 768);  // drawn here without a frame of the fixture's
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45, 1024.0 / 768.0, 1, 1000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  mapPlay.bomb.fireActive = 1;
  mapPlay.bomb.fireCellCount = 1;
  // Straight ahead of the camera, so the sprite is centred on pixel (512, 384). With a height of 0
  // no point is drawn and the pixel stays black.
  bombState.firePoints[0][0] = vec3(0, 0, -100);
  for (int height : {0, 1}) {
    mapPlay.bomb.fireHeight = height;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawFire();
    const std::vector<unsigned char> centre = pixel(512, 384);
    const std::vector<unsigned char> expected =
        height ? std::vector<unsigned char>{255, 102, 0} : std::vector<unsigned char>{0, 0, 0};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(centre[k], expected[k], 1) << height << " " << k;
    EXPECT_EQ(pixel(512, 384 + 40)[0], 0) << "a sprite no bigger than 64 pixels";
  }
  // The drawing has to leave depth writes on and blending and point sprites off, or whatever is
  // drawn next would inherit its state.
  GLboolean depthWrites = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
  EXPECT_EQ(depthWrites, GL_TRUE);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_POINT_SPRITE_ARB));
}

// The generated start level with the generated textures and models, loaded as NEW GAME loads it.
class GeneratedLevel : public BombTest {
 protected:
  void SetUp() override {
    BombTest::SetUp();
    restartOnDataPack();
    // A skip or fatal failure inside the helper returns from the helper alone, so this function
    // has to check for it before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    enterPlay();
    ASSERT_TRUE(loadMap(startLevelFile()));
  }

  bool openFloor(int x, int z) {
    const Cell& c = cell(x, 0, z);
    return x < mapSizeX && !c.solid && !c.deadly;
  }

  // An explodable one-cell box on the ground, open floor east of it for the bomb and the
  // player, and nothing between it and the camera that looks on from the player's +z side.
  int boxInTheOpen() {
    // Returns the index of the first box that fits, or -1. The grid's explodable mark is one of
    // the conditions, so a frame must have run before the search.
    for (int i = 0; i < world.boxCount; ++i) {
      const Box& b = world.boxes[i];
      const bool oneCell = b.sizeX == 1 && b.sizeZ == 1 && b.sizeLevels == 1;
      if (!b.Patlayabilir || b.cellLevel != 0 || !oneCell) continue;
      bool room = cell(b.cellX, 0, b.cellZ).explodable == 1 && openFloor(b.cellX + 1, b.cellZ) &&
                  openFloor(b.cellX + 2, b.cellZ);
      for (int x = b.cellX; x <= b.cellX + 2; ++x) {
        for (int z = b.cellZ + 1; z <= b.cellZ + 7; ++z) {
          // The bound on z is tested first, so cells beyond the map's +z edge are not read.
          room = room && z < mapSizeZ && openFloor(x, z);
        }
      }
      if (room) return i;
    }
    return -1;
  }
};

TEST_F(GeneratedLevel, BombBesideAnExplodableBoxBlowsItAway) {
  drawWholeFrames();
  resizeViewport(1024, 768);
  play.editorActive = 0;
  frame();  // the box pass marks the boxes that explode
  const int b = boxInTheOpen();
  ASSERT_GE(b, 0);
  // A reference, so that the checks after the blast see the live slot. x and z are copies, since
  // the explosion sets the slot's cellX to -1.
  const Box& box = world.boxes[b];
  const int x = box.cellX, z = box.cellZ;
  const Vector3 centre = vec3(x * 40.0f + 20, 20, z * 40.0f + 20);

  standAt(x + 2, 0, z, 180);  // facing the box, one open cell between
  ASSERT_TRUE(pressSpace());
  ASSERT_EQ(bombState.bombCell[0], x + 1);
  // Copied before the blast, so the boxes checked afterwards are the ones listed at placement.
  const std::vector<int> listed = mapPlay.bomb.destroyedBoxes;  // the box and any box chained to it
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed.front(), b);
  // With the bomb at (x + 1, z) this cell is diagonal to it and on none of the arms, which is why
  // the lives stay at 5.
  standAt(x + 2, 0, z + 1, 180);  // out of the fire's reach, the box in view
  frames(30);
  const std::vector<unsigned char> standing = pixelAt(centre.x(), centre.y(), centre.z());
  EXPECT_EQ(box.visible, 1) << "nothing happens before the fuse runs out";

  // Up to 4000 ms in steps of 100, more than the fuse needs. The wait for the fire to end below
  // allows 6000 against its 5000.
  ASSERT_GT(framesUntil([] { return mapPlay.bomb.fireActive == 1; }, 40, 100), 0);
  for (int listedBox : listed) EXPECT_EQ(world.boxes[listedBox].visible, 0) << listedBox;
  EXPECT_EQ(box.cellX, -1) << "its slot is empty";
  EXPECT_EQ(cell(x, 0, z).solid, 0);
  EXPECT_EQ(cell(x, 0, z).explodable, 0);
  EXPECT_EQ(play.lives, 5);

  ASSERT_GT(framesUntil([] { return mapPlay.bomb.fireActive == 0; }, 60, 100), 0);
  frames(30, 100);  // the pieces have played out
  const std::vector<unsigned char> gone = pixelAt(centre.x(), centre.y(), centre.z());
  // Summed over the three colour channels, so a slight change in shading is not taken for the box
  // having gone.
  int difference = 0;
  for (int k = 0; k < 3; ++k) difference += std::abs(standing[k] - gone[k]);
  EXPECT_GT(difference, 40) << "the box no longer shows where it stood";
}

// The menu's attract scene on the generated start level, through the real frame: the player
// walks from its start west of cell x 2, drops its bomb there, and the menu picture fades in
// while that bomb's fire grows.
class AttractBomb : public PlayTest {};

TEST_F(AttractBomb, MenuFadesInWhileTheBombBurns) {
  if (startLevelFile().empty()) GTEST_SKIP() << "this build made no maps";
  setDataFolder(dataPack());
  ASSERT_TRUE(loadMap(startLevelFile()));
  ASSERT_EQ(play.menuActive, 1);
  EXPECT_LT(cellOf(mymd2.position.x()), 2) << "the start lies west of the bomb cell";
  int droppedAt = -1;
  int n = 0;
  // Stops at the first frame that fades the menu, so the value checked below is that of exactly
  // one step. The limit is 2000 frames of 20 ms, 40 seconds of play.
  for (; n < 2000 && play.menuFade == 0.0f; ++n) {
    frame(20);
    // Notes the player's cell in the first frame with an armed bomb; the test for a negative value
    // keeps later frames from overwriting it.
    if (droppedAt < 0 && mapPlay.bomb.bombArmed) droppedAt = mymd2.cellX;
  }
  ASSERT_GT(play.menuFade, 0.0f) << "no fire within " << n << " frames";
  EXPECT_EQ(droppedAt, 2);
  EXPECT_EQ(play.bombs, 5) << "the menu's bomb comes out of no stock";
  EXPECT_EQ(mapPlay.bomb.fireActive, 1);
  EXPECT_FLOAT_EQ(play.menuFade, 0.025f);
  frame(20);
  EXPECT_FLOAT_EQ(play.menuFade, 0.05f);
  // Forty more steps of 0.025 on top of 0.05 would give 1.05, so the exact 1.0 shows that the fade
  // is held at its limit.
  for (int k = 0; k < 40; ++k) frame(20);
  EXPECT_EQ(play.menuFade, 1.0f) << "full after forty frames, and no further";
}

}  // namespace
