// The world: the cell grid, the map settings and the editor's current index of every kind of
// element. A map load replaces all of it.
#pragma once

#include <cstdint>

constexpr int mapSizeX = 128;
constexpr int mapSizeZ = 16;
constexpr int mapLevels = 32;
constexpr float cellSize = 40.0f;

// Storage keeps the full extent so that a neighbour test one cell past the used map still
// lands inside it.
constexpr int gridX = 128;
constexpr int gridZ = 128;
constexpr int gridLevels = 32;

struct Cell {
  int32_t deadly;
  int32_t solid;
  int32_t explodable;
  int32_t fire;
  int32_t boxIndex;
  int32_t hasGold;
  int32_t goldIndex;
  int32_t powerUpKind;
  int32_t powerUpIndex;
  int32_t reserved;
  int32_t hasGate;
  int32_t gateObject;
};
static_assert(sizeof(Cell) == 48, "twelve int32 marks");

struct World {
  Cell grid[gridX][gridZ][gridLevels] = {};  // grid[x][z][level]
  int MapSize = 1;
  int YerTextureID = 33;
  int boxMode = 1;
  float gateQuadWidth = 60.0f;
  float gateQuadHeight = 60.0f;
  int currentBox = 0;
  int currentCreature = -1;
  int currentPuzzle = -1;
  int currentObject = -1;
  int currentLaser = -1;
  int currentDoor = -1;
  int currentSpike = -1;
  int currentTower = -1;
  int currentGold = -1;
};
extern World world;

// Cell index of a world coordinate.
inline int cellOf(float c) { return static_cast<int>(c * 0.025f); }
