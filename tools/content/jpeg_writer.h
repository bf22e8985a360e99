// Baseline JPEG through libjpeg.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"

std::vector<uint8_t> encodeJpeg(const Image& image, int quality);
