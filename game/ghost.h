// The ghost power-up: for ghostDuration the player walks through walls.
#pragma once

// Ghost mode from now for ghostDuration.
void startGhost();
// Keeps play.ghostUntil in step with the ghost time left.
void updateGhostMode();
