// PNG files for the preview sheet: 8-bit RGBA, stored (uncompressed) deflate blocks, so no
// compression library is needed.
#pragma once

#include <cstdint>
#include <vector>

// rgba holds width x height pixels, top row first.
std::vector<uint8_t> encodePng(const std::vector<uint8_t>& rgba, int width, int height);
