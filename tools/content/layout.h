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
// top: the screen rectangle (0, 384)..(512, 768). Its picture is 512 x 512, squeezed to 384 rows
// on screen.
constexpr int kPanelImage = 512;
constexpr float kPanelScreenLeft = 0, kPanelScreenTop = 384, kPanelScreenWidth = 512,
                kPanelScreenHeight = 384;

struct KeypadKey {
  const char* label;
  float x0, x1, y0, y1;  // screen pixels
};

// Digits 1..9, 0, then delete.
const std::vector<KeypadKey>& keypadKeys();

// The keypad's code display in screen pixels: the game writes the typed digits 10 pixels apart
// from x 40 on the baseline 647 (text position (40, 586)), four at most, in its small font
// (10 rows of capital, glyphs up to 7 pixels wide with their outline).
constexpr float kCodeWindowX0 = 30, kCodeWindowX1 = 90, kCodeWindowY0 = 626, kCodeWindowY1 = 658;
