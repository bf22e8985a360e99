// The fixed elements of a level other than boxes, doors and towers: iron gates that sink while
// the player stands at them, puzzle panels, laser beams and the spinning markers of hidden warp
// gates.
#pragma once

#include "core/math.h"

// How far a point may lie from a beam and still touch it.
constexpr float laserReach = 8.0f;
// An iron gate lets the player through once it has sunk below this height.
constexpr float ironGateOpenDepth = -46.0f;
constexpr float ironGateStep = 0.2f;

// Whether a point within laserReach of the beam p..q, beside the segment's own span.
bool touchesBeam(const Vector3& p, const Vector3& q, const Vector3& a);

// The frame's fixture phases, in the order the frame calls them.
void drawPuzzles();
void runIronGates();
void drawGateMarkers();
// Red lines for the beams, and the frame's laserHit for the player.
void drawLasers();
