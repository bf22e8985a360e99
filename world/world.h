// The world: the map settings and the editor's current indices of every kind of element.
#pragma once

constexpr int mapSizeX = 128;
constexpr int mapSizeZ = 16;
constexpr int mapLevels = 32;
constexpr float cellSize = 40.0f;

// Replaced by every map load.
struct World {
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
