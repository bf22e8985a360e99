/*
 * Ends a map's play, settling the quake's control debt before the reset erases it.
 */
#include "game/map_play.h"

#include "game/player.h"

MapPlay mapPlay;

void endPlayOfOldMap() {
  silenceBombAndFire();
  endDeathThrow();
  endQuake();
  endDeathCamera();
  mapPlay = MapPlay{};
}
