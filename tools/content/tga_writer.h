// Uncompressed 32-bit TGA with 8 alpha bits.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"

std::vector<uint8_t> encodeTga(const Image& image);
