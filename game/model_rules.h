// A model in play: walls and gravity on the grid, the health bar, the tints of slow-down and
// hits, death and removal, and the steering the creature rules use.
#pragma once

#include "assets/md2_model.h"

// Wall bounds of the last clamped model, kept between calls.
struct WallBounds {
  float maxX = 0, minZ = 0, minX = 0, maxZ = 0;
};
extern WallBounds wallBounds;

// One frame of a model: death, animation clock, walls and gravity, the health bar, the pose
// drawn where the view can see it, the next frame step and the end of a slow-down.
void updateAndDraw(Md2Model& m);
// Keeps a wall-clamped model (the player) 14 units from the solid cells around it.
void clampToWalls(Md2Model& m);
// One step towards the target, turning one turn step; 1 once within 5 units of it.
int moveTowards(Md2Model& m);
// The remaining count drops at the removal alone, so every creature counts once however it goes.
void damage(Md2Model& m, int n);
void removeFromPlay(Md2Model& m);
