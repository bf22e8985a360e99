// Surface relief: a height field lit from the upper left turns flat colour into something
// that reads as carved, raised or rough. Heights wrap around the edges so tiles stay seamless.
#pragma once

#include <vector>

#include "../canvas.h"

struct Relief {
  int w = 0, h = 0;
  std::vector<float> height;
  Relief(int width, int height_) : w(width), h(height_), height(static_cast<size_t>(width) * height_, 0.0f) {}
  float& at(int x, int y) { return height[static_cast<size_t>(y) * w + x]; }
  float wrapped(int x, int y) const;
  template <class F>
  void shade(F f) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) at(x, y) = f((x + 0.5f) / w, (y + 0.5f) / h);
  }
};

// Multiplies the colour by the light on the relief; `depth` scales the slopes, `ambient` is
// the light in full shadow. Adds a small specular glint where `shine` > 0.
void light(Image& img, const Relief& relief, float depth, float ambient = 0.45f, float shine = 0);
