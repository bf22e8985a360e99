// Play's own values by how long they hold: fixed for the run, kept by the game session, used
// by one frame. What one map's play holds is `mapPlay` (game/map_play.h).
#pragma once

#include <cstdint>

// Fixed for the run: the deliverable's and startup's values, which play never changes.
struct PlaySettings {
  float gravityStep = -0.0082f;
  float ufoStep = 0.55f;
  float headBobFactor = 0.12f;  // head-bob step as a share of the walking speed
  int showWeaponHud = 1;
  float globalColour[3] = {1, 1, 1};  // default draw colour, restored after tinted passes
};
extern PlaySettings playSettings;

// What the game session keeps: set before the entry point, never restored; lives, bombs,
// ammunition and the flags keep whatever the game makes of them for the rest of the run.
struct PlayState {
  float cameraSwingLimit = 220.0f;
  int boxUnder = -1;
  int boxAbove = -1;  // the box the player last stood above
  float boxFallStep = 0.75f;
  int blinkDuration = 6000;
  int landingAllowed = 1;
  int editorActive = 1;
  int menuActive = 1;
  int resetRatesOnRelease = 1;
  int idleOnRelease = 1;
  int turnRate = 3;
  int bombs = 5;
  int remoteBombs = 3;
  int lives = 5;
  int walkAllowed = 1;
  int jumpSoundOn = 1;
  int weapon = 1;
  int jumpWindow = 1000;
  int jumpUpSpeed = 3;
  int ghostDuration = 10000;
  int machineLaserAmmo = 80;
  int buzzyAmmo = 0;  // startup gives the LASER BUZZY GUN its five shots
  float headBob = 2.0f;
  int headBobRising = 1;
  int cameraSide = 1;
  int ghostUntil = -1;           // 1 while ghost mode is on
  uint32_t deathCamTimer = 0;    // follows frameTime while no death camera runs

  // Where the game is. playerControl is the player model's own flag (mymd2).
  int attractWalk = 0;      // the player walks on its own (menu)
  int hudVisible = 0;
  float menuFade = 0.0f;    // opacity of the menu image
  int menuImageIndex = 1;   // 1 plain menu, 2..6 one item highlighted
  int newGameRefused = 0;   // NEW GAME found no start map: no new try until the button is let go
  int gameOver = 0;         // the game is lost: its last frame shows under the notice until the end
  uint32_t gameOverSince = 0;  // frameTime of the loss
  int firstPerson = 0;
  int ufoActive = 0;
};
extern PlayState play;

// What one frame uses: drawn or found during the frame, of no meaning to the next one.
struct FrameState {
  float frameRandom1 = 0.0f, frameRandom2 = 0.0f;  // drawn once per frame
  int ufoBeam = 0;        // the UFO beam is on: nothing falls
  int machineFiring = 0;  // Space is held with the MACHINE LASER GUN
  int laserHit = 0;       // the player touches a laser beam
};
extern FrameState frameState;
