// The three texture loaders (DDS with DXT mip chains, TGA, JPEG pictures) and the byte parsing
// they rest on. Paths are the program's logical paths; a loader that fails leaves the caller's
// texture slot as it was, so a slot whose load failed stays 0 and draws untextured.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// ---- DDS ----

struct DdsImageData {
  int32_t width = 0;  // level 0
  int32_t height = 0;
  int32_t components = 0;             // 3 for DXT1, 4 for DXT3 and DXT5
  int32_t format = 0;                 // GL_COMPRESSED_RGBA_S3TC_DXT1/3/5_EXT
  int32_t mipmapCount = 0;            // as the header says, may be 0
  std::vector<unsigned char> pixels;  // compressed levels as read, level 0 first
};

enum class DdsParse { Ok, NotDds, NotDxt };

// Parses a whole DDS file held in memory. zeroLinearSize tells the caller the header gave
// level 0 no size (loading still goes on).
DdsParse parseDds(const unsigned char* bytes, size_t size, DdsImageData& image,
                  bool& zeroLinearSize);

// Reads and checks a DDS file; null after showing the reason.
std::unique_ptr<DdsImageData> loadDDSTextureFile(const std::string& path);

// Generates a texture into *texture and uploads every mip level the file holds.
void loadDDSTexture(GLuint* texture, const std::string& path);

// Bytes of one 4 x 4 block: 8 for DXT1, 16 for DXT3 and DXT5.
uint32_t dxtBlockBytes(int32_t format);
uint64_t dxtLevelBytes(uint32_t width, uint32_t height, uint32_t blockBytes);

struct DxtLevel {
  uint32_t width = 0, height = 0;
  size_t offset = 0, size = 0;  // within DdsImageData::pixels
};

// The levels of the chain that lie wholly inside the bytes read, level 0 first.
std::vector<DxtLevel> ddsLevels(const DdsImageData& image);

// ---- TGA ----

enum TgaStatus {
  TGA_OK = 1,
  TGA_FILE_ERROR = 2,
  TGA_MEMORY_ERROR = 4,
  TGA_BAD_DATA = 8,
  TGA_UNSUPPORTED = 64,
};

class TgaImage {
 public:
  // Reads the file a logical path names and decodes it; returns a TgaStatus.
  int load(const std::string& path);
  // Decodes a whole TGA file held in memory; returns a TgaStatus.
  int decode(std::vector<unsigned char> file);

  int16_t getWidth() const { return width; }
  int16_t getHeight() const { return height; }
  int16_t getBitsPerPixel() const { return bitsPerPixel; }
  // imageSize bytes, top row first; null before a successful load.
  const unsigned char* getPixels() const { return pixels.empty() ? nullptr : pixels.data(); }
  // 256 RGB entries of a colour-mapped image, else null.
  const unsigned char* getPalette() const { return palette.empty() ? nullptr : palette.data(); }
  int32_t getImageSize() const { return imageSize; }

 private:
  int parse();
  void decodeRuns(size_t from);
  void loadPalette(size_t from);
  void swapRedBlue();
  void flipRows();

  int16_t width = 0;
  int16_t height = 0;
  int16_t bitsPerPixel = 0;
  int32_t imageSize = 0;
  int8_t imageType = 0;
  std::vector<unsigned char> pixels;
  std::vector<unsigned char> palette;
  std::vector<unsigned char> fileData;
};

bool loadTGATexture(GLuint* texture, const std::string& path);

// ---- JPEG pictures ----

// Decodes a JPEG held in memory to RGB rows, top row first. False for anything libjpeg
// refuses and for pictures too large to hold.
bool decodeJpeg(const unsigned char* bytes, size_t size, std::vector<unsigned char>& rgb,
                int& width, int& height);

// Texture size for one picture dimension: the maximum texture size when the picture is larger,
// otherwise the nearest power of two on a logarithmic scale (700 -> 512, 725 -> 1024).
int pictureTextureSize(int pixels, int maxTextureSize);

// The picture stretched to the texture size as RGBA, bottom row first, with pure black pixels
// made fully transparent.
std::vector<unsigned char> pictureTextureImage(const std::vector<unsigned char>& rgb, int width,
                                               int height, int textureWidth, int textureHeight);

// Returns 1 when the texture was created, 0 otherwise.
int loadPictureTexture(GLuint* texture, const std::string& path);
