// Power-ups: the pickup when the player reaches a power-up's cell, the effect and message of each
// of the 32 kinds, and the quake that shakes the camera and hurts nearby creatures for four
// seconds after its pickup.
#pragma once

#include <cstdint>

// A running quake: one map's (see MapPlay).
struct QuakeRun {
  int quakeActive = 0;
  int tookControl = 0;  // the quake switched the player's control off and owes it back
};

// Session-long quake clocks; idle until a quake power-up is taken.
struct QuakeState {
  uint32_t quakeStart = 0;     // follows frameTime while no quake runs
  uint32_t quakeTickTime = 0;  // the last damage tick
};
extern QuakeState quake;

constexpr int powerUpKinds = 32;
constexpr uint32_t quakeDuration = 4000;
constexpr uint32_t quakeTickInterval = 100;
constexpr float quakeReach = 200.0f;
constexpr int quakeDamage = 10;

// The effect of kind k with its message; false for a kind outside 1..32, which changes nothing.
bool applyPowerUp(int kind);
// The message a kind shows, null outside 1..32.
const char* powerUpMessageOf(int kind);

// The frame's power-up phases, in the order the frame calls them.
void pickUpPowerUp();
void runQuake();
// The quake stops; the control it took comes back, through a death camera still running.
void endQuake();
