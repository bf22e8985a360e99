// Lettering with FreeType in DejaVu Sans Bold (found through fontconfig): straight lines of
// text and text laid along a path, one turned glyph at a time.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

class Lettering {
 public:
  Lettering();
  ~Lettering();
  Lettering(const Lettering&) = delete;
  Lettering& operator=(const Lettering&) = delete;

  bool ok() const { return face_ != nullptr; }

  // Advance width of the text at a given pixel height (the em size).
  float width(const std::string& text, float pixelHeight, float spacing = 0) const;
  // Height of capital letters above the baseline.
  float capHeight(float pixelHeight) const;

  // Text from the pen at (x, baseline y), running in direction `angle` (radians, image axes:
  // 0 to the right, positive turning downwards). Coverage is composited with colour c.
  void draw(Image& img, const std::string& text, float x, float y, float pixelHeight,
            const Color& c, float angle = 0, float spacing = 0) const;
  // Text centred on the path (a polyline), capitals centred across it.
  void drawAlong(Image& img, const std::string& text, const std::vector<Point>& path,
                 float pixelHeight, const Color& c, float spacing = 0) const;

 private:
  void glyph(Image& img, unsigned char ch, float x, float y, float pixelHeight, float angle,
             const Color& c) const;
  float advance(unsigned char ch, float pixelHeight) const;

  void* library_ = nullptr;  // FT_Library
  void* face_ = nullptr;     // FT_Face
};

// Length of a polyline, and the point and direction at a distance along it.
float pathLength(const std::vector<Point>& path);
Point pathPoint(const std::vector<Point>& path, float distance, float* angle = nullptr);
