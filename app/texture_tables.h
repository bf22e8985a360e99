// The GL texture names startup loads, by the slots the rules and the map files use. Filled once
// at startup and kept for the whole run; a slot whose file failed to load stays 0.
#pragma once

#include <GL/gl.h>

struct TextureTables {
  GLuint menuPictures[7] = {};
  GLuint panelTextures[6] = {};  // 1 "DATA\kapi.dds", 2 "DATA\deneme.dds", 3 "DATA\panel.dds",
                                 // 4 "DATA\denemekapi.dds"
  GLuint modelTextures[12] = {};
  GLuint textureTable[256] = {};  // 4 "DATA\kazik.dds", 5 "DATA\gold.dds", ...
  GLuint wallPicture = 0;
  GLuint skyTextures[6] = {};
};
extern TextureTables textures;
