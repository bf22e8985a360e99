// Creatures in play: the per-frame pass over the creature table (hit reactions, the buzzy
// slow-down, contact with the player, the throw and spin of a creature caught in a blast, fire
// damage), the grid walk of ordinary creatures, the boss that waits and then chases the player
// with its rider on its back, and the death camera that watches a thrown creature.
#pragma once

#include <cstdint>

#include "assets/md2_model.h"
#include "core/math.h"

// Kinds with rules of their own.
constexpr int bossKind = 11;
constexpr int riderKind = 12;

// Where the boss waits, and how far east the player must come before it gives chase.
constexpr float bossWaitX = 4100.0f, bossWaitZ = 200.0f;
constexpr float bossWakeX = 3385.0f;

// The creature pass of the frame, in table order.
void runCreaturePass();
// Every creature's throw body bounces off every box.
void bounceThrowBodiesOffBoxes();
// A triangle over the point each boss walks to.
void drawBossAimMarkers();

// One grid step of an ordinary creature: keeps its direction while it can, else picks one from
// the clock and its triangle count, else walks on towards its target cell.
void gridStep(Md2Model& c);
// Turns towards the angle of moveDir and, once facing it, walks towards the target cell.
void moveStep(Md2Model& c);

// Every creature from index 0 below creatureCount runs and animates at `factor` of its rate, for
// good; the hit reaction starts over.
void slowCreatures(float factor);
// Every creature whose distance from `centre` is below `radius` loses `amount` health; it leaves
// play through its own death animation, so the remaining count drops once, at the removal.
void damageCreaturesNear(const Vector3& centre, float radius, int amount);
