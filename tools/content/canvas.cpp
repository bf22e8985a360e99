// Float RGBA images and the painting tools the generated art is made with.
#include "canvas.h"

#include <algorithm>
#include <cmath>

Color mix(const Color& a, const Color& b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Alpha is left alone, and the colour channels may pass 1; they are not clamped until bytes()
// converts them.
Color scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// The edges may be given in falling order to get a falling ramp: smoothstep(0.5, 0.15, 0.15)
// divides -0.35 by -0.35 and returns 1, while x = 0.5 returns 0. Equal edges would divide by zero.
float smoothstep(float e0, float e1, float x) {
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

Image::Image(int width, int height, Color fill)
    : w_(width), h_(height), px_(static_cast<size_t>(width) * height, fill) {}

// Source-over blending on colours that are not premultiplied. Pixels outside the image are
// ignored, so callers may paint across the borders.
void Image::blend(int x, int y, const Color& c, float k) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  Color& d = at(x, y);
  float a = clamp01(c.a * k);
  // Past this point outA is above zero, so the divisions below hold even on a fully transparent
  // pixel.
  if (a <= 0) return;
  float outA = a + d.a * (1 - a);
  float keep = d.a * (1 - a);
  // Dividing by outA turns the weighted sum back into plain colour. With both alphas at 0.5, outA
  // is 0.75 and keep 0.25, so the new colour counts two thirds and the old one third.
  d.r = (c.r * a + d.r * keep) / outA;
  d.g = (c.g * a + d.g * keep) / outA;
  d.b = (c.b * a + d.b * keep) / outA;
  d.a = outA;
}

std::vector<uint8_t> Image::bytes() const {
  std::vector<uint8_t> out(px_.size() * 4);
  auto q = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); };
  for (size_t i = 0; i < px_.size(); ++i) {
    out[i * 4 + 0] = q(px_[i].r);
    out[i * 4 + 1] = q(px_[i].g);
    out[i * 4 + 2] = q(px_[i].b);
    out[i * 4 + 3] = q(px_[i].a);
  }
  return out;
}

Image halved(const Image& src) {
  int w = std::max(1, src.width() / 2), h = std::max(1, src.height() / 2);
  // A side of length 1 stays 1 and is sampled once, so no read passes the edge. An odd side loses
  // its last row or column: width 5 gives 2, built from columns 0 to 3.
  int sx = src.width() > 1 ? 2 : 1, sy = src.height() > 1 ? 2 : 1;
  Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Colour is averaged weighted by alpha, so transparent texels do not darken the edges.
      float r = 0, g = 0, b = 0, a = 0, n = 0;
      for (int j = 0; j < sy; ++j)
        for (int i = 0; i < sx; ++i) {
          const Color& c = src.at(x * sx + i, y * sy + j);
          // The small bias keeps n above zero, so a fully transparent block still gets its average
          // colour instead of 0/0.
          float wgt = c.a + 1e-4f;
          r += c.r * wgt;
          g += c.g * wgt;
          b += c.b * wgt;
          a += c.a;
          n += wgt;
        }
      out.at(x, y) = {r / n, g / n, b / n, a / (sx * sy)};
    }
  return out;
}

// Each output pixel averages the source area it covers, weighted by overlap. Going from 3 to 2
// pixels, fx is 1.5, so pixel 0 takes source pixel 0 whole and half of pixel 1. Unlike halved(),
// colour is not weighted by alpha.
Image resized(const Image& src, int width, int height) {
  Image out(width, height);
  float fx = static_cast<float>(src.width()) / width, fy = static_cast<float>(src.height()) / height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float x0 = x * fx, x1 = (x + 1) * fx, y0 = y * fy, y1 = (y + 1) * fy;
      float r = 0, g = 0, b = 0, a = 0, n = 0;
      for (int sy = static_cast<int>(y0); sy < static_cast<int>(std::ceil(y1)); ++sy)
        for (int sx = static_cast<int>(x0); sx < static_cast<int>(std::ceil(x1)); ++sx) {
          float wx = std::min<float>(sx + 1, x1) - std::max<float>(sx, x0);
          float wy = std::min<float>(sy + 1, y1) - std::max<float>(sy, y0);
          float wgt = wx * wy;
          if (wgt <= 0) continue;
          // Float rounding can push x1 or y1 just past the source size, so the indices are held to
          // the last texel.
          const Color& c = src.at(std::min(sx, src.width() - 1), std::min(sy, src.height() - 1));
          r += c.r * wgt;
          g += c.g * wgt;
          b += c.b * wgt;
          a += c.a * wgt;
          n += wgt;
        }
      out.at(x, y) = {r / n, g / n, b / n, a / n};
    }
  return out;
}

void compose(Image& dst, const Image& src, int x, int y) {
  for (int j = 0; j < src.height(); ++j)
    for (int i = 0; i < src.width(); ++i) dst.blend(x + i, y + j, src.at(i, j), 1.0f);
}

// Each step is reversible, so different inputs never share a result; zero maps to zero.
uint32_t hash32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// y is hashed with the seed before x is folded in, so swapping x and y gives a different value.
// Negative coordinates wrap in the unsigned casts.
uint32_t hash2(int x, int y, uint32_t seed) {
  return hash32(static_cast<uint32_t>(x) * 0x9E3779B1u ^ hash32(static_cast<uint32_t>(y) + seed * 0x85EBCA77u));
}

// The top 24 bits fit a float exactly, and dividing by 2^24 - 1 makes both 0 and 1 reachable.
float hashUnit(int x, int y, uint32_t seed) { return (hash2(x, y, seed) >> 8) / 16777215.0f; }

// The state advances by a linear step and is scrambled only on output, so a given starting state
// replays the same sequence.
uint32_t Random::next() {
  state_ = state_ * 1664525u + 1013904223u;
  return hash32(state_);
}

float Random::unit() { return (next() >> 8) / 16777215.0f; }
float Random::range(float lo, float hi) { return lo + (hi - lo) * unit(); }

namespace {

// The % operator keeps the sign of i: -1 with period 8 gives -1, which is moved to 7. The period
// must be positive.
int wrapIndex(int i, int period) {
  i %= period;
  return i < 0 ? i + period : i;
}

// Slope and curvature are zero at t = 0 and 1, so neighbouring noise cells join without visible
// creases.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

// Lattice indices wrap at the period, so the pattern repeats every 1 in u and v. With period 8,
// the cell left of u = 1 blends column 7 with column 8, which wraps to 0.
float tileNoise(float u, float v, int period, uint32_t seed) {
  float x = u * period, y = v * period;
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = fade(x - x0), fy = fade(y - y0);
  auto h = [&](int i, int j) { return hashUnit(wrapIndex(i, period), wrapIndex(j, period), seed); };
  float a = lerp(h(x0, y0), h(x0 + 1, y0), fx);
  float b = lerp(h(x0, y0 + 1), h(x0 + 1, y0 + 1), fx);
  return lerp(a, b, fy);
}

float tileFbm(float u, float v, int period, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // Doubling the period per octave keeps it a whole number, so every layer still tiles.
    sum += amp * tileNoise(u, v, period << o, seed + o * 101u);
    norm += amp;
    amp *= 0.5f;
  }
  // Dividing by the summed weights (0.875 for three octaves) brings the result back to 0..1.
  return sum / norm;
}

// Finds the nearest and second nearest of one random point per cell, in units of cells. The id
// depends only on the winning cell, so it is constant across that point's region.
Cells tileCells(float u, float v, int period, uint32_t seed) {
  float x = u * period, y = v * period;
  int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  Cells out{1e9f, 1e9f, 0};
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      int gx = wrapIndex(cx + i, period), gy = wrapIndex(cy + j, period);
      // The jitter comes from the wrapped cell but the position from the unwrapped one, so
      // distances stay right across the tile seam.
      float px = cx + i + hashUnit(gx, gy, seed);
      float py = cy + j + hashUnit(gx, gy, seed + 17u);
      float d = std::hypot(px - x, py - y);
      if (d < out.d1) {
        // The old nearest must move to second place before it is overwritten.
        out.d2 = out.d1;
        out.d1 = d;
        out.id = hash2(gx, gy, seed + 31u);
      } else if (d < out.d2) {
        out.d2 = d;
      }
    }
  return out;
}

// Blends the eight lattice corners around the point. Nothing wraps here, so the pattern does not
// tile.
float noise3(float x, float y, float z, uint32_t seed) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y)),
      z0 = static_cast<int>(std::floor(z));
  float fx = fade(x - x0), fy = fade(y - y0), fz = fade(z - z0);
  auto h = [&](int i, int j, int k) {
    return (hash32(hash2(i, j, seed) ^ (static_cast<uint32_t>(k) * 0xC2B2AE35u)) >> 8) / 16777215.0f;
  };
  float c00 = lerp(h(x0, y0, z0), h(x0 + 1, y0, z0), fx);
  float c10 = lerp(h(x0, y0 + 1, z0), h(x0 + 1, y0 + 1, z0), fx);
  float c01 = lerp(h(x0, y0, z0 + 1), h(x0 + 1, y0, z0 + 1), fx);
  float c11 = lerp(h(x0, y0 + 1, z0 + 1), h(x0 + 1, y0 + 1, z0 + 1), fx);
  return lerp(lerp(c00, c10, fy), lerp(c01, c11, fy), fz);
}

float fbm3(float x, float y, float z, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0, f = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * noise3(x * f, y * f, z * f, seed + o * 131u);
    norm += amp;
    amp *= 0.5f;
    // A factor slightly off 2 keeps the octaves' lattices from lining up.
    f *= 2.03f;
  }
  return sum / norm;
}

// Even-odd test: counts the edges crossed by a ray towards +x. An empty polygon never enters the
// loop and gives false.
bool insidePolygon(const std::vector<Point>& poly, float x, float y) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Point& a = poly[i];
    const Point& b = poly[j];
    // The strict comparison on both ends counts a shared vertex once and skips horizontal edges,
    // so b.y - a.y is never zero when divided.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

namespace {

// Paints with a coverage function over a bounding box, 4 x 4 samples per pixel.
template <class Inside>
void coverage(Image& img, float x0, float y0, float x1, float y1, const Color& c, Inside inside) {
  // The box is widened by a pixel and cut to the image; a shape wholly outside leaves an empty
  // loop.
  int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
  int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  int ix1 = std::min(img.width() - 1, static_cast<int>(std::ceil(x1)) + 1);
  int iy1 = std::min(img.height() - 1, static_cast<int>(std::ceil(y1)) + 1);
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) {
      int n = 0;
      for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
          if (inside(x + (i + 0.5f) / 4, y + (j + 0.5f) / 4)) ++n;
      // The share of samples hit becomes the blend strength: 4 of 16 gives 0.25, which smooths the
      // edges.
      if (n) img.blend(x, y, c, n / 16.0f);
    }
}

}  // namespace

void fillPolygon(Image& img, const std::vector<Point>& poly, const Color& c) {
  // An empty point list leaves this box inverted, so nothing is painted.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Point& p : poly) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  coverage(img, x0, y0, x1, y1, c, [&](float x, float y) { return insidePolygon(poly, x, y); });
}

void fillCircle(Image& img, float cx, float cy, float r, const Color& c) {
  coverage(img, cx - r, cy - r, cx + r, cy + r, c,
           [&](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; });
}

void fillRect(Image& img, float x0, float y0, float x1, float y1, const Color& c) {
  coverage(img, x0, y0, x1, y1, c,
           [&](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; });
}

void strokeLine(Image& img, float x0, float y0, float x1, float y1, float width,
                const Color& c) {
  float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy, hw = width / 2;
  coverage(img, std::min(x0, x1) - hw, std::min(y0, y1) - hw, std::max(x0, x1) + hw,
           std::max(y0, y1) + hw, c, [&](float x, float y) {
             // Clamping t to the segment gives round ends; a line of zero length becomes a dot.
             float t = len2 > 0 ? clamp01(((x - x0) * dx + (y - y0) * dy) / len2) : 0;
             float px = x0 + t * dx - x, py = y0 + t * dy - y;
             return px * px + py * py <= hw * hw;
           });
}

void fillRoundRect(Image& img, float x0, float y0, float x1, float y1, float radius,
                   const Color& c) {
  coverage(img, x0, y0, x1, y1, c, [&](float x, float y) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    // Measures from the nearest point of the rectangle shrunk by the radius, which rounds only the
    // corners. The radius must not exceed half the shorter side, or the clamp bounds cross.
    float cx = std::clamp(x, x0 + radius, x1 - radius), cy = std::clamp(y, y0 + radius, y1 - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
  });
}

Image blurred(const Image& src, int radius, int passes) {
  // Premultiplied, so transparent surroundings blur without a dark fringe.
  int w = src.width(), h = src.height();
  std::vector<Color> a(static_cast<size_t>(w) * h), b(a.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color c = src.at(x, y);
      a[y * w + x] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    }
  auto pass = [&](std::vector<Color>& in, std::vector<Color>& out, bool horizontal) {
    int n = horizontal ? w : h, lines = horizontal ? h : w;
    for (int l = 0; l < lines; ++l)
      for (int i = 0; i < n; ++i) {
        Color s{0, 0, 0, 0};
        int cnt = 0;
        for (int k = i - radius; k <= i + radius; ++k) {
          // Samples beyond the border are left out and cnt shrinks with them, so the image edges
          // do not fade.
          if (k < 0 || k >= n) continue;
          const Color& c = horizontal ? in[l * w + k] : in[k * w + l];
          s.r += c.r;
          s.g += c.g;
          s.b += c.b;
          s.a += c.a;
          ++cnt;
        }
        Color& o = horizontal ? out[l * w + i] : out[i * w + l];
        o = {s.r / cnt, s.g / cnt, s.b / cnt, s.a / cnt};
      }
  };
  for (int p = 0; p < passes; ++p) {
    // Each round goes from a to b and back, so the result is in a however many passes run.
    pass(a, b, true);
    pass(b, a, false);
  }
  Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color c = a[y * w + x];
      // Undoes the premultiplying; nearly empty pixels become clear black rather than dividing by
      // almost zero.
      out.at(x, y) = c.a > 1e-6f ? Color{c.r / c.a, c.g / c.a, c.b / c.a, c.a} : Color{0, 0, 0, 0};
    }
  return out;
}
