// Fuzz target: TGA header checks, run decoding, palette, colour swap and row flip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "assets/textures.h"

namespace {
volatile unsigned sink;  // keeps the pixel reads from being optimised away
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TgaImage image;
  if (image.decode(std::vector<unsigned char>(data, data + size)) != TGA_OK) return 0;
  // The upload reads width x height pixels of the decoded depth: all of them must be there.
  const size_t expected =
      size_t(image.getWidth()) * size_t(image.getHeight()) * size_t(image.getBitsPerPixel() / 8);
  if (size_t(image.getImageSize()) != expected) std::abort();
  unsigned sum = 0;
  const unsigned char* pixels = image.getPixels();
  for (size_t i = 0; i < expected; ++i) sum += pixels[i];
  sink = sum;
  return 0;
}
