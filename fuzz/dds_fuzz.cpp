// Fuzz target: DDS header parsing and the mip chain laid over the bytes read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "assets/textures.h"

namespace {
volatile unsigned sink;  // keeps the pixel reads from being optimised away
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DdsImageData image;
  bool zeroLinearSize = false;
  if (parseDds(data, size, image, zeroLinearSize) != DdsParse::Ok) return 0;
  // Touch every byte each level claims, as the upload would.
  unsigned sum = 0;
  for (const DxtLevel& level : ddsLevels(image))
    for (size_t i = 0; i < level.size; ++i) sum += image.pixels[level.offset + i];
  sink = sum;
  return 0;
}
