// The level editor's overlay: the property rows of the current mode, the key legend, the ground
// and player lines, the console, the mini-map of level 0 and the selection markers. All of it is
// drawn only while the overlay is on.
#pragma once

#include <cstddef>

#include "platform/platform.h"

// Of a long typed code line, the console shows as many last characters as fit across the window
// in the widest letters.
constexpr std::size_t typedLineShown = 48;

// In the 3D scene: a triangle over the current spike, gold piece and tower.
void drawSelectionMarkers();
// In the 800 x 600 layer: one square per cell of level 0 for x and z below 32.
void drawEditorMiniMap();
// Screen text: the rows, the legend and the console lines.
void drawEditorOverlay();
// The window procedure's left click at a logical screen point: on a cell of the mini-map it picks
// there and returns true; elsewhere, or while the overlay is off, false.
bool pickOnMiniMap(ScreenPoint at);
// Once a frame: the pointer shows while the overlay does, for clicks on the mini-map, and hides
// again when it goes.
void keepPointerOverOverlay();
