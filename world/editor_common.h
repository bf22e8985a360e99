// What the editor's own files share: index checks and the counts of the startup lists that its
// modes, placements and property lines all read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/world.h"

// Whether i indexes a table of `size` entries.
inline bool validIndex(int32_t i, size_t size) { return i >= 0 && static_cast<size_t>(i) < size; }

// The boxes in use: the first boxCount slots, no more than the table holds (editor_properties.cpp).
size_t boxesInUse();
// Whether the current box is one in use (editor_properties.cpp).
bool haveBox();
// Box `box`'s hidden power-ups leave the table with their pickup marks; the marks of the entries
// after them follow them down (editor_properties.cpp).
void removeBoxPowerUps(int box);
// The mover of the current box, or null (editor_properties.cpp).
BoxMover* currentBoxMover();
// The model list holds at most 32 paths, whatever count startup reports (editor_modes.cpp).
int modelCount();
// The object list likewise (editor_properties.cpp).
int objectFiles();
