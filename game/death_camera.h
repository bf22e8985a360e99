// The death camera: for two seconds after a blast throws a creature, the eye flies after it and
// the player's controls wait.
#pragma once

// The death camera, one map's (see MapPlay): it runs for 2000 ms after a blast throws a creature.
struct DeathCamera {
  int deathCamDone = 1;  // no death camera runs
  int creature = 0;      // deathCamCreature: the creature the camera flies to
  int tookControl = 0;   // the camera switched the player's control off and owes it back
};

// Runs once a frame, before the creatures.
void runDeathCameraTimer();
// The camera starts watching creature i and takes the player's control for the while.
void startDeathCamera(int i);
// The eye flies towards the thrown creature while the death camera runs.
void followDeathCamera();
// The death camera stops at once and hands back the control it took (a map load: the creature it
// watched is gone).
void endDeathCamera();
