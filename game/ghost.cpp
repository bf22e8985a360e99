// The ghost power-up's clock.
#include "game/ghost.h"

#include "core/shell.h"
#include "game/play_state.h"
#include "game/player.h"

void startGhost() {
  player.ghostStart = shell.frameTime;
  player.ghostTaken = 1;
  play.ghostUntil = 1;
}

void updateGhostMode() {
  const bool running = player.ghostTaken && msSince(player.ghostStart) < static_cast<uint32_t>(play.ghostDuration);
  // A flag, not a time: clampToWalls lifts the wall bounds for any value but -1, so 0 would still
  // ghost.
  play.ghostUntil = running ? 1 : -1;
}
