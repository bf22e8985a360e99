// TGA images: uncompressed and run-length encoded, true-colour and colour-mapped.
#include "assets/textures.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "platform/file_bytes.h"
#include "platform/data_folder.h"

namespace {

constexpr size_t kHeaderBytes = 18;
constexpr size_t kPaletteBytes = 768;

int16_t readI16(const unsigned char* p) { return int16_t(uint16_t(p[0] | p[1] << 8)); }

// Most bytes `available` bytes of runs can decode to: every packet takes at least a header byte
// and one pixel, and yields at most 128 pixels.
uint64_t runCapacity(size_t available, size_t pixelBytes) {
  return uint64_t(available / (1 + pixelBytes)) * 128 * pixelBytes;
}

}  // namespace

int TgaImage::load(const std::string& path) {
  const std::string host = resolveDataPath(path);
  std::vector<unsigned char> file;
  if (host.empty() || !readFileBytes(host, file)) {
    *this = TgaImage{};
    return TGA_FILE_ERROR;
  }
  return decode(std::move(file));
}

int TgaImage::decode(std::vector<unsigned char> file) {
  *this = TgaImage{};
  fileData = std::move(file);
  const int status = parse();
  if (status != TGA_OK) pixels.clear();
  fileData = {};
  return status;
}

int TgaImage::parse() {
  const size_t fileSize = fileData.size();
  if (fileSize == 0) return TGA_FILE_ERROR;
  // A file cut inside its header promises more than it holds.
  if (fileSize < kHeaderBytes) return TGA_BAD_DATA;
  const unsigned char* header = fileData.data();
  const size_t idLength = header[0];
  const int mapType = header[1];
  if (mapType > 1) return TGA_UNSUPPORTED;
  imageType = int8_t(header[2]);
  if (imageType > 11) return TGA_UNSUPPORTED;
  if (mapType == 1 && (readI16(header + 3) != 0 || readI16(header + 5) != 256 || header[7] != 24))
    return TGA_UNSUPPORTED;
  width = int16_t(readI16(header + 12) - readI16(header + 8));
  height = int16_t(readI16(header + 14) - readI16(header + 10));
  if (width < 1 || height < 1) return TGA_BAD_DATA;
  bitsPerPixel = header[16];
  const unsigned descriptor = header[17];
  if (descriptor > 32) return TGA_UNSUPPORTED;
  const size_t pixelBytes = size_t(bitsPerPixel / 8);
  const uint64_t size = uint64_t(width) * uint64_t(height) * pixelBytes;

  size_t dataStart = kHeaderBytes + idLength;
  bool runs = false;
  switch (imageType) {
    case 1:
      if (fileSize < size + idLength + kHeaderBytes + kPaletteBytes) return TGA_BAD_DATA;
      if (mapType != 1) return TGA_BAD_DATA;
      dataStart += kPaletteBytes;
      break;
    case 2:
      if (fileSize < size + idLength + kHeaderBytes) return TGA_BAD_DATA;
      if (mapType != 0) return TGA_BAD_DATA;
      break;
    case 9:
      if (mapType != 1) return TGA_BAD_DATA;
      // The palette is read whole, so it must be there.
      if (fileSize < idLength + kHeaderBytes + kPaletteBytes) return TGA_BAD_DATA;
      dataStart += kPaletteBytes;
      runs = true;
      break;
    case 10:
      if (mapType != 0) return TGA_BAD_DATA;
      runs = true;
      break;
    default:
      return TGA_UNSUPPORTED;
  }
  // Refuse sizes the runs could never fill before allocating them: a tiny file must not claim
  // gigabytes. Within that, a short file decodes as far as its data goes.
  if (runs && size > runCapacity(fileSize > dataStart ? fileSize - dataStart : 0, pixelBytes))
    return TGA_BAD_DATA;
  if (size > uint64_t(INT32_MAX)) return TGA_BAD_DATA;
  imageSize = int32_t(size);

  try {
    pixels.assign(size_t(size), 0);
    if (mapType == 1) palette.resize(kPaletteBytes);
  } catch (const std::bad_alloc&) {
    return TGA_MEMORY_ERROR;
  }
  if (runs) {
    decodeRuns(dataStart);
  } else if (size > 0) {
    std::memcpy(pixels.data(), fileData.data() + dataStart, size_t(size));
  }
  if (mapType == 1) {
    loadPalette(kHeaderBytes + idLength);
  } else {
    swapRedBlue();
  }
  if ((descriptor & 0x20) == 0) flipRows();
  return TGA_OK;
}

void TgaImage::decodeRuns(size_t from) {
  const size_t pixelBytes = size_t(bitsPerPixel / 8);
  const size_t end = fileData.size();
  const size_t total = pixels.size();
  size_t in = from;
  size_t out = 0;
  // Stops at imageSize bytes written and at the first pixel the data no longer holds whole,
  // even inside a packet; whatever was not reached stays zero.
  while (out < total && in < end) {
    const unsigned c = fileData[in++];
    const size_t count = (c & 0x7F) + 1;
    if (c & 0x80) {
      if (end - in < pixelBytes) return;
      for (size_t k = 0; k < count && out < total; ++k, out += pixelBytes)
        std::memcpy(&pixels[out], &fileData[in], pixelBytes);
      in += pixelBytes;
    } else {
      for (size_t k = 0; k < count && out < total; ++k, out += pixelBytes, in += pixelBytes) {
        if (end - in < pixelBytes) return;
        std::memcpy(&pixels[out], &fileData[in], pixelBytes);
      }
    }
  }
}

void TgaImage::loadPalette(size_t from) {
  std::memcpy(palette.data(), fileData.data() + from, kPaletteBytes);
  for (size_t i = 0; i < kPaletteBytes; i += 3) std::swap(palette[i], palette[i + 2]);
}

void TgaImage::swapRedBlue() {
  // Depths under 24 bits still get the swap at their own stride; a swap that would reach past
  // the last pixel is left out.
  const size_t pixelBytes = size_t(bitsPerPixel / 8);
  const size_t count = size_t(width) * size_t(height);
  for (size_t i = 0, at = 0; i < count && at + 2 < pixels.size(); ++i, at += pixelBytes)
    std::swap(pixels[at], pixels[at + 2]);
}

void TgaImage::flipRows() {
  const size_t rowBytes = size_t(width) * size_t(bitsPerPixel / 8);
  for (size_t top = 0, bottom = size_t(height) - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(pixels.begin() + top * rowBytes, pixels.begin() + (top + 1) * rowBytes,
                     pixels.begin() + bottom * rowBytes);
}

bool loadTGATexture(GLuint* texture, const std::string& path) {
  TgaImage image;
  if (image.load(path) != TGA_OK) return false;
  GLint components = 0;
  GLenum format = 0;
  switch (image.getBitsPerPixel()) {
    case 24: components = 3; format = GL_RGB; break;
    case 32: components = 4; format = GL_RGBA; break;
    // Refused before a name is generated, so the caller's slot stays as it was.
    default: return false;
  }
  glGenTextures(1, texture);
  glBindTexture(GL_TEXTURE_2D, *texture);
  // Rows are packed tight; GL's default 4-byte row alignment would read past odd-width RGB rows.
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, components, image.getWidth(), image.getHeight(), 0, format,
               GL_UNSIGNED_BYTE, image.getPixels());
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return true;
}
