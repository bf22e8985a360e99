// DDS files of DXT1, DXT3 or DXT5 blocks with the full mipmap chain down to 1 x 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"
#include "output.h"

enum class Dxt { Dxt1, Dxt3, Dxt5 };

// The file's bytes; the image's sides must be powers of two.
std::vector<uint8_t> encodeDds(const Image& image, Dxt kind);

// Encodes and writes it under its logical relative path.
void writeDds(Output& out, const std::string& relative, const Image& image, Dxt kind);
