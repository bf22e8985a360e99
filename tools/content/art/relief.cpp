// Relief lighting.
#include "relief.h"

#include <cmath>

// Lights an image from a height field: each pixel's slope comes from its four neighbours, becomes
// a surface normal, and the resulting brightness is multiplied into the colour in place.
// Neighbours are read with wrapped indices, and since a C++ remainder keeps its sign, a negative
// one gets the size added back: with w = 256, x = -1 reads column 255.
float Relief::wrapped(int x, int y) const {
  x %= w;
  y %= h;
  if (x < 0) x += w;
  if (y < 0) y += h;
  return height[static_cast<size_t>(y) * w + x];
}

void light(Image& img, const Relief& relief, float depth, float ambient, float shine) {
  // Light from the upper left and a little in front.
  const float lx = -0.5f, ly = -0.6f, lz = 0.62f;
  // Slopes grow with the width, because at twice the resolution neighbouring heights differ by
  // about half as much.
  float scale = depth * relief.w / 256.0f;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      float dx = (relief.wrapped(x + 1, y) - relief.wrapped(x - 1, y)) * scale;
      float dy = (relief.wrapped(x, y + 1) - relief.wrapped(x, y - 1)) * scale;
      float nx = -dx, ny = -dy, nz = 1;
      float len = std::sqrt(nx * nx + ny * ny + nz * nz);
      nx /= len;
      ny /= len;
      nz /= len;
      float lambert = std::fmax(0.0f, nx * lx + ny * ly + nz * lz);
      float k = ambient + (1 - ambient) * lambert / lz;  // flat ground keeps its colour
      Color& c = img.at(x, y);
      c.r *= k;
      c.g *= k;
      c.b *= k;
      if (shine > 0) {
        // Blinn highlight towards a viewer straight in front.
        float hx = lx, hy = ly, hz = lz + 1;
        float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
        // Flat ground gets a little too: 0.9 to the 24th power, about 0.08 of shine.
        float specular = std::pow(std::fmax(0.0f, (nx * hx + ny * hy + nz * hz) / hl), 24.0f) * shine;
        c.r += specular;
        c.g += specular;
        c.b += specular;
      }
    }
}
