// Bombs and fire: the bomb dropped in front of the player, the blast along the grid, the armed
// bomb and its detonation, and the fire that burns for five seconds afterwards with what it
// does to the player.
#pragma once

#include <cstdint>
#include <vector>

#include "core/input.h"
#include "core/math.h"

// The fuse of an armed remote bomb: it waits for the second Space instead.
constexpr float REMOTE_FUSE = 100000000.0f;
// The four directions of a blast, in the order every blast rule walks them: +x, -x, +z, -z.
constexpr int blastDirections[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
// A blast burns at most this many cells, the bomb's own included: one row of fire points each.
constexpr int fireRows = 32;
constexpr int fireColumnCount = 32;

// A burning cell, absolute in fireCells; in fireOffsets the offset from the bomb negated.
struct FireCell {
  int32_t x, level, z;
};

struct FireColumn {
  float factor = 0.0f;  // random share of the rise speed, 0..1
  float baseX = 0.0f, baseY = 0.0f, baseZ = 0.0f;
  float riseSpeed = 0.5f;
};

// The armed bomb and its fire: one map's (see MapPlay).
struct BombRun {
  int bombReady = 1;    // a bomb may be placed: 0 from placement until its fire has died
  int bombArmed = 0;    // a bomb lies in the world
  int remotePlaced = 0; // the armed bomb is a remote one
  int exploding = 0;    // the frame of detonation
  int fireActive = 0;   // the fire of the last explosion burns
  std::vector<int> destroyedBoxes;  // boxes the blast reaches; the box pass makes them vanish
  std::vector<FireCell> fireCells;
  std::vector<FireCell> fireOffsets;
  int fireCellCount = 0;  // rows of firePoints in use
  int fireHeight = 0;     // points per burning cell drawn, 0..32
};

// Startup's values, then whatever play makes of them for the rest of the run: the range, the
// damage, the fire columns' shares and the clocks outlive a map.
struct BombState {
  int bombRange = 2;    // cells the blast reaches in each direction
  int fireDamage = 1;   // health a creature loses per frame in a burning cell
  float fuseMs = 3000.0f;
  int bombCell[3] = {0, 0, 0};  // x, z, level
  Vector3 bombPos = vec3(0, 0, 0);
  uint32_t placedTime = 0;      // follows frameTime while no bomb is armed
  uint32_t detonationTime = 0;  // follows frameTime while a bomb is armed

  FireColumn fireColumns[fireColumnCount];
  Vector3 firePoints[fireRows][fireColumnCount] = {};  // row per burning cell, column j
  uint32_t fireGrowTime = 0;
};
extern BombState bombState;

// Startup: the start values and the fire columns' random shares.
void startBombs();

// Space with the BOMB or the remote weapon: drops a bomb in front of the player, or sets off an
// armed remote bomb. A refused target and a remote detonation end the key press.
KeyResult placeBomb();

// The frame's bomb phases, in the order the frame calls them.
void updateArmedBomb();
void burnPlayer();
void updateFire();
void drawFire();

// The fuse and the fire fall silent (a map load, which also ends the bomb and the fire
// themselves: a remote bomb that never went off is not spent).
void silenceBombAndFire();
