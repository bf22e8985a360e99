// Warp gates: hidden in map objects until a blast reaches them, then they open once.
#pragma once

// In the detonation frame each direction, from the bomb's own cell out to the range, reveals
// the first warp gate it meets; solid cells do not hide a gate.
void revealWarpGates();
// A revealed gate plays its opening once; hidden ones are inactive and draw nothing.
void drawWarpGates();
