// Colour contrast as WCAG measures it, for colours read back from the window.
#pragma once

#include <algorithm>
#include <cmath>

// Relative luminance of an 8-bit sRGB colour.
inline double relativeLuminance(const unsigned char* rgb) {
  double l = 0;
  const double weight[3] = {0.2126, 0.7152, 0.0722};
  for (int k = 0; k < 3; ++k) {
    const double v = rgb[k] / 255.0;
    l += weight[k] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
  }
  return l;
}

// The contrast ratio of two colours, the lighter over the darker.
inline double contrast(const unsigned char* a, const unsigned char* b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
