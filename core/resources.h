// What startup loads and fills and keeps for the whole run: texture names, path and name
// tables, the main-menu hit areas and the typed code words.
#pragma once

#include <GL/gl.h>

#include <string>

#include "core/math.h"

struct MenuHotspot {
  Point2 points[9];
  int count;  // points in the outline, the first repeated last
};

// The last slot of the texture table.
constexpr int lastTextureSlot = 255;

struct Resources {
  GLuint menuPictures[7] = {};  // splash, plain menu, then one picture per highlighted item
  GLuint panelTextures[6] = {};
  GLuint modelTextures[12] = {};  // skins paired by index with modelPathTable
  GLuint textureTable[256] = {};  // 4..23 fixed, 24 on from "textures.txt"
  GLuint wallPicture = 0;
  GLuint skyTextures[6] = {};  // north, south, down, up, west, east
  std::string modelPathTable[32];
  int modelChoiceCount = 0;
  std::string objectFileTable[32];
  int objectFileCount = 0;
  MenuHotspot menuHotspots[5] = {};  // EXIT, RECORDS, NEW GAME, CREDITS, TUTORIALS
  Vector3 gateQuadOffset = vec3(0, 0, 0);
};
extern Resources res;

// The menu picture each hotspot highlights, in hotspot order.
constexpr int menuHotspotPicture[5] = {3, 5, 2, 4, 6};
