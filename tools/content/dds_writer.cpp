// DDS writer: mip chain by alpha-weighted halving, blocks by libsquish.
#include "dds_writer.h"

#include <squish.h>

#include "output.h"

namespace {

int squishFlags(Dxt kind) {
  int base = kind == Dxt::Dxt1 ? squish::kDxt1 : (kind == Dxt::Dxt3 ? squish::kDxt3 : squish::kDxt5);
  // Transparent texels carry no colour worth keeping.
  return base | squish::kColourClusterFit | (kind == Dxt::Dxt1 ? 0 : squish::kWeightColourByAlpha);
}

}  // namespace

std::vector<uint8_t> encodeDds(const Image& image, Dxt kind) {
  std::vector<Image> levels{image};
  while (levels.back().width() > 1 || levels.back().height() > 1) levels.push_back(halved(levels.back()));

  int flags = squishFlags(kind);
  std::vector<uint8_t> data;
  uint32_t linearSize = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    const Image& level = levels[i];
    std::vector<uint8_t> rgba = level.bytes();
    if (kind == Dxt::Dxt1)
      for (size_t p = 3; p < rgba.size(); p += 4) rgba[p] = 255;  // opaque: no 1-bit alpha blocks
    int size = squish::GetStorageRequirements(level.width(), level.height(), flags);
    std::vector<uint8_t> blocks(static_cast<size_t>(size));
    squish::CompressImage(rgba.data(), level.width(), level.height(), blocks.data(), flags);
    if (i == 0) linearSize = static_cast<uint32_t>(size);
    data.insert(data.end(), blocks.begin(), blocks.end());
  }

  std::vector<uint8_t> out;
  putText(out, "DDS ");
  put32(out, 124);                                   // surface description size
  put32(out, 0x1 | 0x2 | 0x4 | 0x1000 | 0x20000 | 0x80000);  // caps, height, width, pixel format, mips, linear size
  put32(out, static_cast<uint32_t>(image.height()));
  put32(out, static_cast<uint32_t>(image.width()));
  put32(out, linearSize);
  put32(out, 0);                                     // depth
  put32(out, static_cast<uint32_t>(levels.size()));  // mipmap count
  for (int i = 0; i < 11; ++i) put32(out, 0);        // reserved
  put32(out, 32);                                    // pixel format size
  put32(out, 0x4);                                   // four-character code present
  const char* fourcc = kind == Dxt::Dxt1 ? "DXT1" : (kind == Dxt::Dxt3 ? "DXT3" : "DXT5");
  putText(out, fourcc);
  for (int i = 0; i < 5; ++i) put32(out, 0);         // bit count and masks
  put32(out, 0x1000 | 0x8 | 0x400000);               // texture, complex, mipmap
  for (int i = 0; i < 4; ++i) put32(out, 0);         // caps2..4, reserved
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

void writeDds(Output& out, const std::string& relative, const Image& image, Dxt kind) {
  out.write(relative, encodeDds(image, kind));
}
