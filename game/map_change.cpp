// The end of the old map's play at a map load.
#include "game/map_change.h"

#include "game/bombs.h"
#include "game/buzzy.h"
#include "game/creatures.h"
#include "game/death_camera.h"
#include "game/pickups.h"
#include "game/player.h"
#include "game/weapons.h"

void endPlayOfOldMap() {
  endBombAndFire();
  clearShotLists();
  clearBuzzyParticles();
  endDeathThrow();
  endQuake();
  endDeathCamera();
}
