// The ballistic body's steps in play: the player's jump with its landing, and free flight.
#pragma once

#include "world/ballistic_body.h"

// A bounce keeps this share of the speed, reversed: off the map's sides, the ground and boxes.
constexpr float bounceFactor = -0.85f;

// One frame of the player's jump: gravity, damping, then the landing at the floor's height.
void stepJump(BallisticBody& body);
// One frame of free flight that bounces off the map's sides and the ground.
void stepBounce(BallisticBody& body);
