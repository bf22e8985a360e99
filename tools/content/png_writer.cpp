// PNG writer with stored deflate blocks.
#include "png_writer.h"

#include <cstddef>

namespace {

// Builds a PNG in memory: the rows get a filter byte each, the result is wrapped in a zlib stream
// of stored blocks, and that stream goes out as one IDAT chunk between IHDR and IEND. The CRC
// helper returns the running value without the final inversion, which chunk applies itself.
uint32_t crc32(const uint8_t* data, std::size_t n, uint32_t crc = 0xFFFFFFFFu) {
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc;
}

void putBig32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  putBig32(out, static_cast<uint32_t>(body.size()));
  // The CRC covers type and body but not the length, so the two are joined first.
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  putBig32(out, crc32(typed.data(), typed.size()) ^ 0xFFFFFFFFu);
}

}  // namespace

std::vector<uint8_t> encodePng(const std::vector<uint8_t>& rgba, int width, int height) {
  std::vector<uint8_t> raw;
  std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    raw.insert(raw.end(), rgba.begin() + static_cast<long>(y * row), rgba.begin() + static_cast<long>((y + 1) * row));
  }
  std::vector<uint8_t> z{0x78, 0x01};
  // Adler-32 runs over the unpacked rows, not over the block headers in z.
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  // The pos == 0 test gives empty input one final block of length 0.
  for (std::size_t pos = 0; pos < raw.size() || pos == 0;) {
    // A stored block's length has 16 bits: 70000 bytes become blocks of 65535 and 4465.
    std::size_t n = raw.size() - pos > 65535 ? 65535 : raw.size() - pos;
    z.push_back(pos + n == raw.size() ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    // The length is repeated inverted: 4465 is written 71 11 8E EE.
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
    pos += n;
    if (n == 0) break;
  }
  putBig32(z, (b << 16) | a);

  std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  putBig32(ihdr, static_cast<uint32_t>(width));
  putBig32(ihdr, static_cast<uint32_t>(height));
  for (uint8_t v : {8, 6, 0, 0, 0}) ihdr.push_back(v);
  chunk(out, "IHDR", ihdr);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}
