// What one map's play holds, apart from the map's own tables: the bomb and its fire, the shots
// and the buzzy burst in flight, a quake, the death camera and the death throw. Nothing of it may
// act on the next map's cells, so a map change (NEW GAME, F1) ends it and starts it afresh; the
// session's values (lives, ammunition, the bomb's range, the clocks) stay in their own records.
#pragma once

#include "game/bombs.h"
#include "game/buzzy.h"
#include "game/death_camera.h"
#include "game/pickups.h"
#include "game/weapons.h"

struct MapPlay {
  BombRun bomb;
  ShotsInFlight shots;
  BuzzyBurst buzzy;
  QuakeRun quake;
  DeathCamera deathCamera;
  int playerDead = 0;  // the death throw of a lost life is running
};
extern MapPlay mapPlay;

// Hands back what the old map's play holds (the player's control, walking and landing, the
// fuse's and the fire's sounds) and then resets `mapPlay` in one. Installed as the map loader's
// hook, so every load runs it before the new map's first frame.
void endPlayOfOldMap();
