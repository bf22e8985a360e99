// Where the program puts the menu pictures and the keypad panel on a 1024 x 768 screen, and
// the screen areas it hit-tests there: the art is painted to lie under those areas.
#pragma once

#include <vector>

#include "canvas.h"

// The 2D layer is 800 x 600 over the 1024 x 768 screen.
constexpr float kLayerToScreen = 1024.0f / 800.0f;

// The menu picture is drawn upright on the layer quad (50, 130)..(502, 582); the title on
// (80, 20)..(720, 120).
constexpr float kMenuLeft = 50, kMenuTop = 130, kMenuSide = 452;
constexpr int kMenuImage = 512;
constexpr float kTitleLayerWidth = 640, kTitleLayerHeight = 100;

struct MenuItem {
  const char* label;
  const char* file;            // the highlighted picture
  std::vector<Point> outline;  // screen pixels, first point repeated last
  int firstEdgePoints;         // the outline runs along one edge, then back along the other
};

const std::vector<MenuItem>& menuItems();

// Screen pixel to menu picture pixel.
Point menuImagePoint(Point screen);

// The keypad panel is drawn over the layer rectangle (0, 300)..(400, 600), its top row at the
// top; its picture is 512 x 512.
constexpr int kPanelImage = 512;
constexpr float kPanelLayerLeft = 0, kPanelLayerTop = 300, kPanelLayerSide = 300, kPanelLayerWidth = 400;

struct KeypadKey {
  const char* label;
  float x0, x1, y0, y1;  // screen pixels
};

// Digits 1..9, 0, then delete.
const std::vector<KeypadKey>& keypadKeys();

Point panelImagePoint(Point screen);
