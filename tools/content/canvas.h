// Float RGBA images and the painting tools every piece of generated art is made with:
// tileable noise, soft shapes, blending and resampling. Everything is deterministic.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

constexpr Color rgb(int r, int g, int b, float a = 1.0f) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}
Color mix(const Color& a, const Color& b, float t);
Color scaled(const Color& c, float k);  // colour times k, alpha kept

float clamp01(float v);
float smoothstep(float e0, float e1, float x);
float lerp(float a, float b, float t);

class Image {
 public:
  Image() = default;
  Image(int width, int height, Color fill = {0, 0, 0, 1});

  int width() const { return w_; }
  int height() const { return h_; }
  Color& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
  const Color& at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

  // Composites c over the pixel with coverage k (0..1): c's alpha times k covers what was
  // there, and a transparent pixel takes on c's alpha.
  void blend(int x, int y, const Color& c, float k);

  // Calls f(x, y) -> Color for every pixel, u and v running 0..1 over pixel centres.
  template <class F>
  void shade(F f) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) at(x, y) = f((x + 0.5f) / w_, (y + 0.5f) / h_);
  }

  // 8-bit RGBA, top row first.
  std::vector<uint8_t> bytes() const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<Color> px_;
};

// Half-size image averaged over 2 x 2 pixels (a dimension of 1 stays 1).
Image halved(const Image& src);
// Area-averaged resize to any size.
Image resized(const Image& src, int width, int height);
// Copies src into dst with its top-left at (x, y), blending by src alpha.
void compose(Image& dst, const Image& src, int x, int y);

// Integer hash and a small seeded generator; no library distributions, so the same numbers
// come out everywhere.
uint32_t hash32(uint32_t x);
uint32_t hash2(int x, int y, uint32_t seed);
float hashUnit(int x, int y, uint32_t seed);  // 0..1

class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  uint32_t next();
  float unit();                       // 0..1
  float range(float lo, float hi);    // lo..hi
 private:
  uint32_t state_;
};

// Value noise on a lattice of `period` cells per unit, wrapping at u, v = 0 and 1, so a
// texture made of it tiles. fbm adds octaves with doubled periods and halved amplitudes.
float tileNoise(float u, float v, int period, uint32_t seed);
float tileFbm(float u, float v, int period, int octaves, uint32_t seed);
// Cellular noise wrapping the same way: distance to the nearest and second nearest feature
// point, in cell units, and the id of the nearest cell.
struct Cells {
  float d1, d2;
  uint32_t id;
};
Cells tileCells(float u, float v, int period, uint32_t seed);
// 3D value noise for directions (the sky), unbounded and smooth.
float noise3(float x, float y, float z, uint32_t seed);
float fbm3(float x, float y, float z, int octaves, uint32_t seed);

// Anti-aliased shapes, painted with 4 x 4 supersampling of coverage.
struct Point {
  float x, y;
};
void fillPolygon(Image& img, const std::vector<Point>& poly, const Color& c);
void fillCircle(Image& img, float cx, float cy, float r, const Color& c);
void fillRect(Image& img, float x0, float y0, float x1, float y1, const Color& c);
void strokeLine(Image& img, float x0, float y0, float x1, float y1, float width,
                const Color& c);
void fillRoundRect(Image& img, float x0, float y0, float x1, float y1, float radius,
                   const Color& c);

// Whether p lies inside the closed polygon (even-odd rule).
bool insidePolygon(const std::vector<Point>& poly, float x, float y);

// Soft blur of the alpha-weighted image (box blur passes), for glows and shadows.
Image blurred(const Image& src, int radius, int passes = 3);
