// DDS textures: DXT1/3/5 images with their mip chains, uploaded compressed.
#include "assets/textures.h"

#include <algorithm>
#include <cstring>

#include "platform/file_bytes.h"
#include "assets/gl_extensions.h"
#include "platform/data_folder.h"
#include "platform/platform.h"

namespace {

constexpr size_t kDdsHeaderBytes = 128;  // "DDS " and the 124-byte surface description

// Assembles the little-endian value byte by byte, so neither the host's byte order nor alignment
// matters.
uint32_t readU32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Packs the letters in the order readU32 reads them, so "DXT1" becomes 0x31545844 and can serve as
// a case label.
constexpr uint32_t fourCC(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
         uint32_t(uint8_t(s[3])) << 24;
}

void ddsMessage(const std::string& text) {
  platform().showMessage(text, "ERROR", MessageIcon::Exclamation, false);
}

}  // namespace

// Fills `image` only when it returns Ok; on the other results the caller's image is untouched. The
// size test comes before the comparison, so an empty buffer is not read.
DdsParse parseDds(const unsigned char* bytes, size_t size, DdsImageData& image,
                  bool& zeroLinearSize) {
  zeroLinearSize = false;
  // A file cut inside its header is no DDS file: nothing after the magic could be trusted.
  if (size < kDdsHeaderBytes || std::memcmp(bytes, "DDS ", 4) != 0) return DdsParse::NotDds;
  const unsigned char* description = bytes + 4;
  // Offsets count from after the four magic bytes: the height sits at byte 12 of the file, the
  // width at byte 16.
  const uint32_t height = readU32(description + 8);
  const uint32_t width = readU32(description + 12);
  const uint32_t linearSize = readU32(description + 16);
  const uint32_t mipmapCount = readU32(description + 24);

  int32_t format = 0;
  // 64 bits wide, so that multiplying a 32-bit size by it cannot overflow.
  uint64_t factor = 0;
  switch (readU32(description + 80)) {
    case fourCC("DXT1"): format = GL_COMPRESSED_RGBA_S3TC_DXT1_EXT; factor = 2; break;
    case fourCC("DXT3"): format = GL_COMPRESSED_RGBA_S3TC_DXT3_EXT; factor = 4; break;
    case fourCC("DXT5"): format = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT; factor = 4; break;
    default: return DdsParse::NotDxt;
  }
  zeroLinearSize = linearSize == 0;

  // The chain is taken to fit in factor x level 0; a shorter file simply yields fewer bytes.
  const uint64_t wanted = mipmapCount > 1 ? linearSize * factor : linearSize;
  // The header check above keeps the subtraction from wrapping. For a DXT1 file of 40128 bytes
  // with mipmaps and a linear size of 32768, 65536 bytes are wanted and the 40000 present are
  // taken.
  const size_t read = size_t(std::min<uint64_t>(wanted, size - kDdsHeaderBytes));
  image = DdsImageData{};
  image.width = int32_t(width);
  image.height = int32_t(height);
  image.components = format == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT ? 3 : 4;
  image.format = format;
  image.mipmapCount = int32_t(mipmapCount);
  image.pixels.assign(bytes + kDdsHeaderBytes, bytes + kDdsHeaderBytes + read);
  return DdsParse::Ok;
}

// Shows a message for each failure and returns null, so callers need no report of their own.
std::unique_ptr<DdsImageData> loadDDSTextureFile(const std::string& path) {
  const std::string host = resolveDataPath(path);
  std::vector<unsigned char> bytes;
  if (host.empty() || !readFileBytes(host, bytes)) {
    ddsMessage("loadDDSTextureFile bulamadi \"" + path + "\"");
    return nullptr;
  }
  auto image = std::make_unique<DdsImageData>();
  bool zeroLinearSize = false;
  switch (parseDds(bytes.data(), bytes.size(), *image, zeroLinearSize)) {
    case DdsParse::NotDds:
      ddsMessage("\"" + path + "\" Adl\xFD dosya dds dosyas\xFD deildir!");
      return nullptr;
    case DdsParse::NotDxt:
      ddsMessage("The file \"" + path +
                 "\" doesn't appear to be compressed using DXT1, DXT3, or DXT5!");
      return nullptr;
    case DdsParse::Ok:
      break;
  }
  // A notice, not a failure: the image is still returned, but with no pixel bytes, so ddsLevels
  // finds no level in it.
  if (zeroLinearSize) ddsMessage("dwLinearSize is 0!");
  return image;
}

// Bytes per block of 4 x 4 pixels.
uint32_t dxtBlockBytes(int32_t format) {
  return format == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT ? 8 : 16;
}

// Rounds each side up to whole blocks: 10 x 6 pixels in DXT1 take 3 x 2 blocks, 48 bytes, and a 1
// x 1 level still takes a full block. Widening before adding 3 prevents wrap-around.
uint64_t dxtLevelBytes(uint32_t width, uint32_t height, uint32_t blockBytes) {
  return (uint64_t(width) + 3) / 4 * ((uint64_t(height) + 3) / 4) * blockBytes;
}

// Lays the levels end to end. An 8 x 4 DXT1 image has 16 bytes at offset 0, then 4 x 2 with 8
// bytes at 16, then 2 x 1 with 8 bytes at 24.
std::vector<DxtLevel> ddsLevels(const DdsImageData& image) {
  std::vector<DxtLevel> levels;
  const uint32_t blockBytes = dxtBlockBytes(image.format);
  uint32_t w = uint32_t(image.width);
  uint32_t h = uint32_t(image.height);
  size_t offset = 0;
  for (int32_t i = 0; i < image.mipmapCount; ++i) {
    // Halving 1 gives 0, so a side that runs out first stays at 1 while the other shrinks on.
    if (w == 0) w = 1;
    if (h == 0) h = 1;
    const uint64_t size = dxtLevelBytes(w, h, blockBytes);
    // The chain ends at the first level the bytes read do not wholly hold, so a header that
    // promises more than the file has never makes the upload read past the buffer.
    if (size > image.pixels.size() - offset) break;
    levels.push_back({w, h, offset, size_t(size)});
    // Each size was checked against what remained, so offset cannot pass the end and the
    // subtraction above cannot wrap.
    offset += size_t(size);
    w /= 2;
    h /= 2;
  }
  return levels;
}

void loadDDSTexture(GLuint* texture, const std::string& path) {
  const std::unique_ptr<DdsImageData> image = loadDDSTextureFile(path);
  // Returning before a name is generated leaves the caller's slot as it was.
  if (!image) return;
  glGenTextures(1, texture);
  glBindTexture(GL_TEXTURE_2D, *texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  const std::vector<DxtLevel> levels = ddsLevels(*image);
  for (size_t i = 0; i < levels.size(); ++i) {
    const DxtLevel& level = levels[i];
    // The position in the list is the GL level number, so the largest image must come first.
    glx.compressedTexImage2D(GL_TEXTURE_2D, GLint(i), GLenum(image->format), GLsizei(level.width),
                             GLsizei(level.height), 0, GLsizei(level.size),
                             image->pixels.data() + level.offset);
  }
}
