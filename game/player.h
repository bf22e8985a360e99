// The player: walking and turning under held keys, the jump, spikes and lost lives with the
// death throw and the blink that follows, gold, ghost and UFO modes, and the attract walk of the
// menu. The model itself is mymd2; its two gun models follow it.
#pragma once

#include <cstdint>

#include "core/math.h"
#include "game/actors.h"
#include "world/ballistic_body.h"
#include "world/world.h"

// Session-long player state beside the play values: timers compare with frameTime.
struct PlayerState {
  uint32_t moveTimer = 0, turnLeftTimer = 0, turnRightTimer = 0;  // last step of each kind

  int jumping = 0;         // a jump is in the air
  int jumpAnimActive = 0;  // the jump animation owns the model
  int jumpAllowed = 0;     // Right Shift may start a jump
  uint32_t jumpWindowStart = 0;
  BallisticBody jumpBody;  // its horizontal velocity is the box look-ahead, not the walk

  uint32_t ghostStart = 0;
  // The clock counts from the program's start, so a start time of 0 alone would make a ghost
  // of every player in the first seconds: the timer runs only once ghost mode has been given.
  int ghostTaken = 0;

  uint32_t deathTime = 0;  // the death throw (MapPlay::playerDead) runs from here
  BallisticBody throwBody;

  int blinking = 0;  // invulnerable
  uint32_t blinkStart = 0, blinkToggleTime = 0;

  int gold = 0;

  uint32_t ufoStart = 0;
  float ufoBeamScroll = 0.0f;

  // The attract walk's two vectors, kept for the marker lines.
  Vector3 attractFacing = vec3(0, 0, 0);
  Vector3 attractToTarget = vec3(0, 0, 0);
};
extern PlayerState player;

// Where the attract walk of the menu heads for.
constexpr float attractTargetX = 135.0f, attractTargetZ = 250.0f;

// The cell the player stands in, or levelAbove levels over it; null off the grid.
Cell* playerCell(int levelAbove = 0);

// Startup's values: both bodies, the ghost and UFO clocks.
void startPlayer();

// Animation a on the player and both gun models.
void setPlayerAnimation(int a);

// Walking under the forward key, run by the frame loop before the frame.
void heldKeyStep();

// The frame's player phases, in the order the frame calls them.
void updateJumpWindow();
void startJumpOnRightShift();
void turnPlayer();
void steerAttractWalk();
void updateBlinking();
void updateJump();
void gunsFollowPlayer();
void recoverFromShooting();
void drawPlayer();
void updateDeathThrow();
// Speed, turn and animation rates back to their defaults when the frame cost health or a life.
void resetPenalty(int healthBefore, int livesBefore);

// Whether anything may cost the player health or a life now: only in play. The attract player
// of the menu walks through fire, spikes and creatures unharmed, so the menu stays up until the
// user acts and play starts with the lives and health the player had at start.
bool playerCanBeHurt();
// Whether a harm that meets the player now takes effect: in play, and not while blinking.
bool playerOpenToHarm();

// A life lost: the throw starts and the player blinks. Callers set the blink length and play
// the pain sound themselves.
void loseLife();
// The throw of a lost life stops where the player is, who may walk and land again.
void endDeathThrow();

// Control switched off for a camera or an effect that owns the view for a while: returns whether
// it was on, so that the caller hands back only what it took.
int takePlayerControl();
// Control back on if `took`, unless the UFO flight holds it: that gives it back when it ends.
void handBackPlayerControl(int took);
