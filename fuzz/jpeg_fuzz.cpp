// The picture loader on arbitrary bytes: decoding, the texture size and the stretched RGBA
// image the upload is handed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "assets/textures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<unsigned char> rgb;
  int width = 0;
  int height = 0;
  if (!decodeJpeg(data, size, rgb, width, height)) return 0;
  if (width < 1 || height < 1 || rgb.size() != size_t(width) * size_t(height) * 3) std::abort();
  if (uint64_t(width) * uint64_t(height) > (uint64_t(1) << 26)) std::abort();  // the size cap

  // A small maximum keeps each run quick; the stretch is the same at any size.
  const int textureWidth = pictureTextureSize(width, 256);
  const int textureHeight = pictureTextureSize(height, 256);
  for (int side : {textureWidth, textureHeight}) {
    if (side < 1 || side > 256 || (side & (side - 1)) != 0) std::abort();
  }
  const std::vector<unsigned char> rgba =
      pictureTextureImage(rgb, width, height, textureWidth, textureHeight);
  if (rgba.size() != size_t(textureWidth) * size_t(textureHeight) * 4) std::abort();
  for (size_t i = 0; i < rgba.size(); i += 4) {
    const bool black = (rgba[i] | rgba[i + 1] | rgba[i + 2]) == 0;
    if (rgba[i + 3] != (black ? 0 : 255)) std::abort();
  }
  return 0;
}
