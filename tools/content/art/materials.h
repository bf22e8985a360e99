// Tileable surface materials for box faces, floors and the big scenery objects.
#pragma once

#include <cstdint>

#include "../canvas.h"
#include "../lettering.h"

constexpr int kMaterialSize = 256;

Image iceMaterial(uint32_t seed, Color tint, float cracks);
Image glacierMaterial(uint32_t seed);            // deep layered ice
Image iceBlockMaterial(uint32_t seed);           // clear cube with bevelled rim
Image snowMaterial(uint32_t seed, float packed);
Image brickMaterial(uint32_t seed, Color brick, Color mortar, int rows, int perRow);
Image stoneBlockMaterial(uint32_t seed, Color stone);
Image cobbleMaterial(uint32_t seed, Color stone, int period);
Image crateMaterial(uint32_t seed, Color wood, bool dark);
Image plankMaterial(uint32_t seed, Color wood, int planks, bool vertical);
Image metalPlateMaterial(uint32_t seed, Color metal, bool rivets, bool rust);
Image stripeMaterial(uint32_t seed, Color a, Color b, int stripes);
Image pillarMaterial(uint32_t seed);             // fluted marble
Image tileFloorMaterial(uint32_t seed, Color a, Color b, int tiles, bool checker);
Image grateMaterial(uint32_t seed);
Image labelCrateMaterial(uint32_t seed, Color body, Color ink, const char* label,
                         const Lettering& font);
Image giftMaterial(uint32_t seed, Color paper, Color ribbon);
Image rockMaterial(uint32_t seed, Color rock);
Image frozenLakeMaterial(uint32_t seed);
Image glassBlockMaterial(uint32_t seed);
Image ammoIcon(const Lettering& font);           // the machine-gun ammunition pickup
// A riveted plaque showing a door code, stored upside down for the wall panels.
Image codePlaqueMaterial(uint32_t seed, const char* code, const Lettering& font);
