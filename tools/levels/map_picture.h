// A top-down picture of the level in the world, for people who make levels: the used map in two
// strips of 64 cells, cells coloured by their grid marks and the boxes that make them, and every
// element drawn as a symbol with a legend.
#pragma once

#include <string>

// Draws the world as a map load left it and writes the PNG. False when it cannot be written.
bool writeMapPicture(const std::string& pngPath, const std::string& title);
