// Baseline JPEG through libjpeg: the encoder, and a decoder to check what a picture reads as.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"

std::vector<uint8_t> encodeJpeg(const Image& image, int quality);
// RGB bytes, top row first, of a JPEG made by encodeJpeg; empty if it cannot be read.
std::vector<uint8_t> decodeJpeg(const std::vector<uint8_t>& jpeg);
