// The map objects (walls, pillars, fences, iron gates, code panels, warp-gate shells) drawn every
// frame where their definitions and placements put them.
#pragma once

void drawMapObjects();
