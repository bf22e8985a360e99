// Compressed 8-bit RGB PNG files through libpng.
#pragma once

#include <string>
#include <vector>

// `rgb` holds width x height pixels, top row first. False when the file cannot be written.
bool writeRgbPng(const std::string& path, const std::vector<unsigned char>& rgb, int width, int height);
