// TGA writer: type 2, bottom-left origin, BGRA rows from the bottom up, as most tools write
// them; readers flip them so the image's top row comes first.
#include "tga_writer.h"

#include "output.h"

std::vector<uint8_t> encodeTga(const Image& image) {
  std::vector<uint8_t> out;
  out.push_back(0);  // no image id
  out.push_back(0);  // no colour map
  out.push_back(2);  // uncompressed true colour
  for (int i = 0; i < 5; ++i) out.push_back(0);  // no colour map
  put16(out, 0);
  put16(out, 0);
  put16(out, static_cast<uint32_t>(image.width()));
  put16(out, static_cast<uint32_t>(image.height()));
  out.push_back(32);
  out.push_back(0x08);  // 8 alpha bits, bottom-left origin
  std::vector<uint8_t> rgba = image.bytes();
  for (int y = image.height() - 1; y >= 0; --y)
    for (int x = 0; x < image.width(); ++x) {
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * image.width() + x) * 4];
      for (int c : {2, 1, 0, 3}) out.push_back(p[c]);
    }
  return out;
}
