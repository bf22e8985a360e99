// Texture loaders: DXT sizes and chains, TGA headers and runs, picture sizing, and what each
// loader leaves in GL for small files written here.
#include <gtest/gtest.h>

#include <cstdio>  // jpeglib.h needs FILE
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include <jpeglib.h>

#include "assets/gl_extensions.h"
#include "assets/textures.h"
#include "gl_test.h"
#include "platform/data_folder.h"
#include "temp_dir.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Stores the value low byte first, the order both DDS and TGA use. It overwrites bytes already
// there, so the vector must reach at least at + 2. A negative value keeps its two's complement
// bits: -2 becomes FE FF, which is how the negative height case gets into a TGA header.
void put16(Bytes& b, size_t at, int v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}

// Same low-byte-first layout over four bytes, so 0xFFFFFFFF gives four FF bytes and the extreme
// linear size and level count survive unclipped. The vector must already hold at + 4 bytes.
void put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// Builds a DDS file as 4 magic bytes plus a 124-byte header, then appends the data as given.
// Nothing compares linearSize or mipmapCount with data.size(), and the tests rely on that to write
// headers that promise more than the file holds. fourCC must have at least four characters.
Bytes dds(const char* fourCC, uint32_t width, uint32_t height, uint32_t linearSize,
          uint32_t mipmapCount, const Bytes& data) {
  Bytes b(128, 0);
  b[0] = 'D', b[1] = 'D', b[2] = 'S', b[3] = ' ';
  // The header states its own length first. The offsets below are written as 4 + n, where 4 skips
  // the magic and n is the position inside the header.
  put32(b, 4, 124);
  put32(b, 4 + 8, height);
  put32(b, 4 + 12, width);
  put32(b, 4 + 16, linearSize);
  put32(b, 4 + 24, mipmapCount);
  for (int i = 0; i < 4; ++i) b[4 + 80 + i] = uint8_t(fourCC[i]);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// One DXT1 block with both end colours, every texel of row r using index r: rows 0 and 1 are
// exactly colour 0 and colour 1, rows 2 and 3 the two blends.
Bytes dxt1Block(uint16_t color0, uint16_t color1) {
  // A DXT1 block is two 16-bit colours and then one byte per row, two bits per texel: 0x55 is 01
  // 01 01 01, index 1 four times. Rows 2 and 3 are blends of both colours only while color0 >
  // color1 as unsigned numbers; otherwise the format gives index 3 another meaning. Calls here
  // pass the larger value first.
  Bytes block = {0, 0, 0, 0, 0x00, 0x55, 0xAA, 0xFF};
  put16(block, 0, color0);
  put16(block, 2, color1);
  return block;
}

// The defaults describe a 1 x 1 uncompressed 24-bit image, so a test sets just the fields it is
// about. Many cases fill the struct by position, as in {0, 0, 2, 0, 0, 0, 16, 0, 64, 2} for
// x-origin 16 and width 64, so reordering or inserting a field silently changes what those cases
// mean.
struct TgaHeader {
  int idLength = 0, mapType = 0, type = 2;
  int mapFirst = 0, mapLength = 0, mapBits = 0;
  int xOrigin = 0, yOrigin = 0, width = 1, height = 1;
  int bits = 24, descriptor = 0;
};

// Lays the fields out in the 18-byte TGA header, then the image ID, then the body. The body holds
// the colour map, if there is one, followed by the pixels or packets. Its length is not checked
// against the header, which lets tests write short files.
Bytes tga(const TgaHeader& h, const Bytes& body) {
  Bytes b(18, 0);
  b[0] = uint8_t(h.idLength);
  b[1] = uint8_t(h.mapType);
  b[2] = uint8_t(h.type);
  put16(b, 3, h.mapFirst);
  put16(b, 5, h.mapLength);
  b[7] = uint8_t(h.mapBits);
  put16(b, 8, h.xOrigin);
  put16(b, 10, h.yOrigin);
  put16(b, 12, h.width);
  put16(b, 14, h.height);
  b[16] = uint8_t(h.bits);
  b[17] = uint8_t(h.descriptor);
  // Grows the header by idLength filler bytes, so the body starts at 18 + idLength; with an ID of
  // 5 it starts at byte 23.
  b.resize(18 + size_t(h.idLength), 'i');
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// Takes its argument by value, so the caller's bytes stay whole. A size above the current one
// would pad with zeros instead of cutting.
Bytes cut(Bytes b, size_t size) {
  b.resize(size);
  return b;
}

Bytes repeated(const Bytes& pixel, size_t times) {
  Bytes out;
  for (size_t i = 0; i < times; ++i) out.insert(out.end(), pixel.begin(), pixel.end());
  return out;
}

// Copies the pixels out so they can be compared as a vector. An image without pixels gives an
// empty vector rather than a read through null.
Bytes pixelsOf(const TgaImage& image) {
  const unsigned char* p = image.getPixels();
  return p ? Bytes(p, p + image.getImageSize()) : Bytes{};
}

// A baseline JPEG at full quality without chroma subsampling, so flat 8 x 8 blocks come back
// within a step or two of the colours written.
Bytes jpeg(int width, int height, const Bytes& rgb) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  // The error manager has to be in place before jpeg_create_compress, which may already report
  // through it. This stock one ends the process on a fatal error, so the helper has no failure
  // result.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the output buffer and may replace it as it grows. Both out and size are
  // final only after jpeg_finish_compress, and the buffer is then the caller's to free.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults are chosen from in_color_space, so that must be set first. The call also writes
  // the sampling factors, so the loop that sets them to 1 has to come afterwards or it would be
  // undone.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  for (int i = 0; i < info.num_components; ++i) {
    info.comp_info[i].h_samp_factor = 1;
    info.comp_info[i].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg's row type is not const, hence the cast; compression just reads the row. Rows are
    // packed without padding, so row n starts at n * width * 3 and rgb must hold width * height *
    // 3 bytes.
    JSAMPROW row = const_cast<unsigned char*>(rgb.data()) + size_t(info.next_scanline) * width * 3;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The bytes are copied before the buffer is released, and after the compressor is destroyed,
  // which does not free a memory destination's buffer.
  Bytes result(out, out + size);
  std::free(out);
  return result;
}

}  // namespace

// ---- sizes and parsing, no GL ----

TEST(DxtSizes, BlockAndLevelBytes) {
  // Sides round up to whole 4 x 4 blocks: 5 x 4 is 2 x 1 blocks, so 2 * 8 = 16 bytes for DXT1. The
  // last case has 2^30 blocks of 8 bytes, 2^33 in total, so it needs a 64-bit result, and a
  // rounding of width + 3 done in 32 bits would wrap to a tiny number.
  const struct {
    int32_t format;
    uint32_t width, height;
    uint64_t bytes;
  } cases[] = {
      {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 1, 1, 8},
      {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 2, 2, 16},
      {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 4, 4, 16},
      {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 5, 4, 16},
      {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 256, 64, 8192},
      {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 256, 64, 16384},
      {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 4, 1, 16},
      {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0xFFFFFFFF, 1, 0x200000000ull},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dxtLevelBytes(c.width, c.height, dxtBlockBytes(c.format)), c.bytes)
        << std::hex << c.format << std::dec << " " << c.width << "x" << c.height;
}

TEST(DdsLevels, ChainOf256By64HalvesDownToOneByOne) {
  DdsImageData image;
  image.width = 256;
  image.height = 64;
  image.format = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
  image.mipmapCount = 9;
  // 65536 bytes is more than the 21904 the chain needs, so here the level count ends the chain and
  // not the data. Height reaches 1 two levels before width does and must then stay at 1 instead of
  // becoming 0.
  image.pixels.resize(1 << 16);
  // Width, height and bytes: 16 bytes a 4 x 4 block, a partial block counting whole.
  const uint32_t expected[][3] = {{256, 64, 64 * 16 * 16}, {128, 32, 32 * 8 * 16},
                                  {64, 16, 16 * 4 * 16},   {32, 8, 8 * 2 * 16},
                                  {16, 4, 4 * 16},         {8, 2, 2 * 16},
                                  {4, 1, 16},              {2, 1, 16},
                                  {1, 1, 16}};
  const std::vector<DxtLevel> levels = ddsLevels(image);
  ASSERT_EQ(levels.size(), 9u);
  // Levels lie back to back, so the expected offset is the running sum of the sizes before it: 0,
  // 16384, 20480 and so on.
  size_t offset = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(levels[i].width, expected[i][0]) << i;
    EXPECT_EQ(levels[i].height, expected[i][1]) << i;
    EXPECT_EQ(levels[i].offset, offset) << i;
    EXPECT_EQ(levels[i].size, expected[i][2]) << i;
    offset += levels[i].size;
  }
  EXPECT_EQ(offset, 16384u + 4096 + 1024 + 256 + 64 + 32 + 16 * 3);
}

TEST(DdsLevels, ChainEndsWhereTheBytesReadEnd) {
  DdsImageData image;
  image.width = 8;
  image.height = 8;
  image.format = GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
  // The 8 x 8 DXT1 levels take 32, 8, 8 and 8 bytes, 56 together. So 55 bytes hold three whole
  // levels, 40 hold two and 31 not even the first. A level count of 0 or below gives no levels
  // however much data there is.
  const struct {
    int32_t mipmapCount;
    size_t bytes;
    size_t levels;
  } cases[] = {
      {0, 64, 0}, {1, 64, 1},  {4, 56, 4},    {4, 55, 3}, {4, 40, 2},
      {4, 31, 0}, {-1, 64, 0}, {1000, 64, 5},  // past 1 x 1 every level is one more block, until
                                               // the bytes run out
  };
  for (const auto& c : cases) {
    image.mipmapCount = c.mipmapCount;
    image.pixels.assign(c.bytes, 0);
    EXPECT_EQ(ddsLevels(image).size(), c.levels)
        << c.mipmapCount << " levels, " << c.bytes << " bytes";
  }
}

TEST(ParseDds, ReadsTheLinearSizeTimesTheFactorOnlyForChains) {
  const Bytes data(1000, 0xAB);
  // With a level count of 0 or 1 just linearSize bytes are read. From 2 upward the size is doubled
  // for DXT1 and multiplied by four for DXT3 and DXT5: 64 * 4 = 256. The result is capped by what
  // follows the header, which the last row tests with a product that does not fit in 32 bits.
  const struct {
    const char* fourCC;
    uint32_t linearSize, mipmapCount;
    size_t dataBytes, read;
    int32_t format, components;
  } cases[] = {
      {"DXT1", 32, 0, 1000, 32, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 3},
      {"DXT1", 32, 1, 1000, 32, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 3},
      {"DXT1", 32, 2, 1000, 64, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 3},
      {"DXT3", 64, 4, 1000, 256, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 4},
      {"DXT5", 64, 4, 1000, 256, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 4},
      {"DXT5", 64, 4, 100, 100, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 4},  // short file: fewer bytes
      {"DXT5", 0xFFFFFFFF, 0xFFFFFFFF, 10, 10, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 4},
  };
  for (const auto& c : cases) {
    const Bytes file = dds(c.fourCC, 8, 8, c.linearSize, c.mipmapCount,
                           Bytes(data.begin(), data.begin() + c.dataBytes));
    DdsImageData image;
    // Starts as true, so the check for false below passes only if parseDds really wrote the flag.
    bool zeroLinearSize = true;
    ASSERT_EQ(parseDds(file.data(), file.size(), image, zeroLinearSize), DdsParse::Ok) << c.fourCC;
    EXPECT_FALSE(zeroLinearSize);
    EXPECT_EQ(image.pixels.size(), c.read)
        << c.fourCC << " " << c.linearSize << " " << c.mipmapCount;
    EXPECT_EQ(image.format, c.format);
    EXPECT_EQ(image.components, c.components);
    // The count is compared after conversion to a signed number, so 0xFFFFFFFF arrives as -1, a
    // value for which ddsLevels returns no levels.
    EXPECT_EQ(image.mipmapCount, int32_t(c.mipmapCount));
    EXPECT_EQ(image.width, 8);
  }
}

TEST(ParseDds, RefusesWhatIsNoDxtFile) {
  Bytes notMagic = dds("DXT1", 4, 4, 8, 1, Bytes(8, 0));
  notMagic[3] = 'X';
  // The 127-byte file is one byte short of magic plus header and counts as no DDS at all, while
  // 128 bytes with no data after them parse as Ok. The four-character code is compared with case,
  // so "dxt1" is NotDxt.
  const struct {
    Bytes file;
    DdsParse result;
  } cases[] = {
      {{}, DdsParse::NotDds},
      {{'D', 'D', 'S'}, DdsParse::NotDds},
      {notMagic, DdsParse::NotDds},
      {cut(dds("DXT1", 4, 4, 8, 1, {}), 127), DdsParse::NotDds},
      {dds("DXT2", 4, 4, 8, 1, Bytes(8, 0)), DdsParse::NotDxt},
      {dds("dxt1", 4, 4, 8, 1, Bytes(8, 0)), DdsParse::NotDxt},
      {dds("DXT1", 4, 4, 8, 1, {}), DdsParse::Ok},
  };
  for (const auto& c : cases) {
    DdsImageData image;
    bool zeroLinearSize = false;
    EXPECT_EQ(parseDds(c.file.data(), c.file.size(), image, zeroLinearSize), c.result)
        << c.file.size();
  }
  DdsImageData image;
  bool zeroLinearSize = false;
  // A linear size of 0 is still Ok, but it raises the flag and leaves pixels empty although eight
  // data bytes follow, because the amount to read comes from the header field.
  const Bytes zero = dds("DXT1", 4, 4, 0, 1, Bytes(8, 0));
  EXPECT_EQ(parseDds(zero.data(), zero.size(), image, zeroLinearSize), DdsParse::Ok);
  EXPECT_TRUE(zeroLinearSize);
  EXPECT_TRUE(image.pixels.empty());
}

TEST(TgaHeader, OriginsDescriptorsAndColourMaps) {
  // The origin is subtracted from the size: 64 - 16 = 48 columns and 3 - 1 = 2 rows, and an origin
  // equal to the width leaves nothing and is bad data. Descriptor 33 is 0x21, so one low bit
  // beside the accepted 0x20 is enough to be refused. The 0, 0 sizes in refused rows are not
  // compared.
  const struct {
    const char* what;
    TgaHeader header;
    int status;
    int width, height;
  } cases[] = {
      {"x-origin 16 of width 64", {0, 0, 2, 0, 0, 0, 16, 0, 64, 2}, TGA_OK, 48, 2},
      {"y-origin 1 of height 3", {0, 0, 2, 0, 0, 0, 0, 1, 2, 3}, TGA_OK, 2, 2},
      {"origin equal to width", {0, 0, 2, 0, 0, 0, 4, 0, 4, 2}, TGA_BAD_DATA, 0, 0},
      {"negative height", {0, 0, 2, 0, 0, 0, 0, 0, 4, -2}, TGA_BAD_DATA, 0, 0},
      {"descriptor 0x28", {0, 0, 2, 0, 0, 0, 0, 0, 2, 2, 32, 0x28}, TGA_UNSUPPORTED, 0, 0},
      {"descriptor 0x20", {0, 0, 2, 0, 0, 0, 0, 0, 2, 2, 32, 0x20}, TGA_OK, 2, 2},
      {"descriptor 33", {0, 0, 2, 0, 0, 0, 0, 0, 2, 2, 32, 33}, TGA_UNSUPPORTED, 0, 0},
      {"colour-map type 2", {0, 2, 2}, TGA_UNSUPPORTED, 0, 0},
      {"image type 12", {0, 0, 12}, TGA_UNSUPPORTED, 0, 0},
      {"image type 3", {0, 0, 3}, TGA_UNSUPPORTED, 0, 0},
      {"image type 0x80", {0, 0, 0x80}, TGA_UNSUPPORTED, 0, 0},
      {"map of 255 entries", {0, 1, 1, 0, 255, 24, 0, 0, 1, 1, 8}, TGA_UNSUPPORTED, 0, 0},
      {"map entries of 32 bits", {0, 1, 1, 0, 256, 32, 0, 0, 1, 1, 8}, TGA_UNSUPPORTED, 0, 0},
      {"map starting at 1", {0, 1, 1, 1, 256, 24, 0, 0, 1, 1, 8}, TGA_UNSUPPORTED, 0, 0},
      {"true colour with a map", {0, 1, 2, 0, 256, 24}, TGA_BAD_DATA, 0, 0},
      {"mapped without a map", {0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 8}, TGA_BAD_DATA, 0, 0},
      {"image ID skipped", {5, 0, 2, 0, 0, 0, 0, 0, 2, 2}, TGA_OK, 2, 2},
      {"16 bits decode", {0, 0, 2, 0, 0, 0, 0, 0, 2, 2, 16}, TGA_OK, 2, 2},
  };
  for (const auto& c : cases) {
    TgaImage image;
    // 2048 bytes of body are more than the accepted cases need; the largest, 64 x 2 at 3 bytes,
    // takes 384. A refusal therefore comes from the header and not from missing data.
    const int status = image.decode(tga(c.header, Bytes(2048, 7)));
    EXPECT_EQ(status, c.status) << c.what;
    if (status != TGA_OK) continue;
    EXPECT_EQ(image.getWidth(), c.width) << c.what;
    EXPECT_EQ(image.getHeight(), c.height) << c.what;
    // The size follows the file's own depth, so 16-bit pixels stay two bytes each: 2 * 2 * 2 = 8.
    // They are not widened to 24 bits.
    EXPECT_EQ(image.getImageSize(), c.width * c.height * (c.header.bits / 8)) << c.what;
  }
}

TEST(TgaHeader, BottomLeftOriginIsFlippedAndRedBlueSwapped) {
  // Two rows of two BGR pixels, bottom row first in the file.
  const Bytes body = {1, 2, 3, 4, 5, 6, /* top: */ 7, 8, 9, 10, 11, 12};
  const Bytes topFirst = {9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4};
  const Bytes asStored = {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10};
  // Bit 0x20 marks a top-left origin and leaves the row order alone; 0x00 and 0x08 both mean
  // bottom row first and are flipped. The bytes in a pixel are swapped either way, so 7, 8, 9
  // comes out as 9, 8, 7.
  const struct {
    int descriptor;
    Bytes pixels;
  } cases[] = {{0x00, topFirst}, {0x08, topFirst}, {0x20, asStored}};
  for (const auto& c : cases) {
    TgaImage image;
    TgaHeader h;
    h.width = 2, h.height = 2, h.descriptor = c.descriptor;
    ASSERT_EQ(image.decode(tga(h, body)), TGA_OK);
    EXPECT_EQ(pixelsOf(image), c.pixels) << c.descriptor;
    EXPECT_EQ(image.getPalette(), nullptr);
  }
}

TEST(TgaHeader, ColourMappedKeepsIndicesAndSwapsThePalette) {
  Bytes map(768);
  // Neighbouring bytes differ under this pattern, so within an entry a missing red and blue swap
  // shows up in the comparison.
  for (size_t i = 0; i < 768; ++i) map[i] = uint8_t(i % 251);
  Bytes body = map;
  body.insert(body.end(), {5, 6, 7, 8});
  TgaHeader h{0, 1, 1, 0, 256, 24, 0, 0, 2, 2, 8, 0x20};
  for (int type : {1, 9}) {
    h.type = type;
    TgaImage image;
    Bytes file = body;
    if (type == 9) {
      // Drops the four raw indices and keeps the 768 map bytes, because run-length encoding covers
      // just the pixels and the colour map stays plain. Packet byte 0x03 then means 3 + 1 = 4
      // literal indices.
      file.resize(768);
      file.insert(file.end(), {0x03, 5, 6, 7, 8});  // one literal packet of the four indices
    }
    ASSERT_EQ(image.decode(tga(h, file)), TGA_OK) << type;
    EXPECT_EQ(pixelsOf(image), (Bytes{5, 6, 7, 8})) << type;
    ASSERT_NE(image.getPalette(), nullptr);
    // Steps of 85 sample entries 0, 85, 170 and 255, which includes both ends of the palette.
    for (size_t e = 0; e < 256; e += 85) {
      EXPECT_EQ(image.getPalette()[3 * e], map[3 * e + 2]) << e;
      EXPECT_EQ(image.getPalette()[3 * e + 1], map[3 * e + 1]) << e;
      EXPECT_EQ(image.getPalette()[3 * e + 2], map[3 * e]) << e;
    }
  }
}

TEST(TgaRuns, PacketBytesAndTheirCounts) {
  // Each packet is followed by a one-pixel run of a marker colour, so the count is exact.
  const Bytes a = {10, 20, 30}, marker = {1, 2, 3};
  // The top bit of a packet byte selects a run and the low seven bits hold the count minus one:
  // 0xFF is a run of 127 + 1 = 128 pixels and 0x7F a literal of 128 pixels. A run is followed by
  // one pixel, a literal by all of its pixels.
  const struct {
    unsigned char packet;
    size_t count;
    bool literal;
  } cases[] = {{0x80, 1, false}, {0xFF, 128, false}, {0x00, 1, true}, {0x7F, 128, true}};
  for (const auto& c : cases) {
    Bytes body = {c.packet};
    const Bytes pixels = c.literal ? repeated(a, c.count) : a;
    body.insert(body.end(), pixels.begin(), pixels.end());
    body.push_back(0x80);
    body.insert(body.end(), marker.begin(), marker.end());
    TgaHeader h;
    // The width is the packet's count plus the marker, so the image is full exactly when both
    // packets are done. A count that is off by one would move the marker or lose it.
    h.type = 10, h.width = int(c.count) + 1, h.height = 1, h.descriptor = 0x20;
    TgaImage image;
    ASSERT_EQ(image.decode(tga(h, body)), TGA_OK) << int(c.packet);
    Bytes expected = repeated({30, 20, 10}, c.count);
    expected.insert(expected.end(), {3, 2, 1});
    EXPECT_EQ(pixelsOf(image), expected) << int(c.packet);
  }
}

TEST(TgaRuns, StopAtTheImageSizeAndAtTheEndOfTheData) {
  TgaHeader h;
  h.type = 10, h.bits = 32, h.descriptor = 0x20, h.height = 1;
  // Pixels are four bytes here, with red and blue swapped and alpha left in place. In the first
  // row 0xFF asks for 128 pixels and the image takes 2. In the third, 0x02 asks for 12 bytes and 9
  // are present, so two whole pixels are kept, the odd byte is dropped and the third pixel stays
  // zero. The last row lacks a byte of its first pixel, so nothing can be decoded.
  const struct {
    const char* what;
    int width;
    Bytes body;
    Bytes pixels;
  } cases[] = {
      {"run past the image", 2, {0xFF, 1, 2, 3, 4}, {3, 2, 1, 4, 3, 2, 1, 4}},
      {"literal past the image", 1, {0x01, 1, 2, 3, 4, 5, 6, 7, 8}, {3, 2, 1, 4}},
      {"literal past the data",
       3,
       {0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9},
       {3, 2, 1, 4, 7, 6, 5, 8, 0, 0, 0, 0}},
      {"run without its pixel", 2, {0x80, 1, 2, 3, 4, 0x81, 9, 9}, {3, 2, 1, 4, 0, 0, 0, 0}},
      {"no data for one packet", 2, {0x80, 1, 2, 3}, {}},
  };
  for (const auto& c : cases) {
    h.width = c.width;
    TgaImage image;
    const int status = image.decode(tga(h, c.body));
    // An empty expectation marks a body that must be refused. Data that ends later, after at least
    // one pixel was decoded, is accepted with the rest zero.
    if (c.pixels.empty()) {
      EXPECT_EQ(status, TGA_BAD_DATA) << c.what;
      continue;
    }
    ASSERT_EQ(status, TGA_OK) << c.what;
    EXPECT_EQ(pixelsOf(image), c.pixels) << c.what;
  }
}

TEST(TgaFile, ShortAndEmptyFilesAreRefused) {
  TgaHeader big;
  // 32767 * 32767 * 4 is 4,294,705,156 bytes, just under 2^32 and far beyond a signed 32-bit size.
  // The single packet in this file yields at most 128 pixels, so the loader has to refuse the
  // image as bad data instead of filling the rest with zeros.
  big.type = 10, big.bits = 32, big.width = 32767, big.height = 32767;
  TgaHeader mapped{0, 1, 9, 0, 256, 24, 0, 0, 1, 1, 8};
  TgaHeader plain;
  plain.width = 2, plain.height = 2;
  // The limits are tested from both sides where it matters: 2 x 2 at 3 bytes needs 12, so 11 fail
  // and 12 pass. A header needs 18 bytes and gets 17, and the palette needs 768 and gets 700. An
  // empty file is a file error, not bad data.
  const struct {
    const char* what;
    Bytes file;
    int status;
  } cases[] = {
      {"empty", {}, TGA_FILE_ERROR},
      {"cut header", Bytes(17, 0), TGA_BAD_DATA},
      {"pixels one byte short", tga(plain, Bytes(11, 0)), TGA_BAD_DATA},
      {"pixels complete", tga(plain, Bytes(12, 0)), TGA_OK},
      {"runs that could never fill 4 GB", tga(big, {0xFF, 1, 2, 3, 4}), TGA_BAD_DATA},
      {"palette cut short", tga(mapped, Bytes(700, 0)), TGA_BAD_DATA},
  };
  for (const auto& c : cases) {
    TgaImage image;
    EXPECT_EQ(image.decode(c.file), c.status) << c.what;
    // A refused decode must also leave no pixels behind, so a caller that looks at the pointer
    // sees null.
    if (c.status != TGA_OK) {
      EXPECT_EQ(image.getPixels(), nullptr) << c.what;
    }
  }
}

TEST(PictureSize, NearestPowerOfTwoOrTheMaximum) {
  // Nearest is meant by ratio and not by difference: the switch from 256 to 512 lies at 256 *
  // 1.4142 = 362.04, so 362 goes down and 363 goes up, although the plain midpoint is 384. For the
  // same reason 3 becomes 4 and 725 becomes 1024. Anything above the maximum becomes the maximum.
  const struct {
    int pixels, maximum, size;
  } cases[] = {
      {300, 1024, 256},   {200, 1024, 256},   {700, 1024, 512},   {725, 1024, 1024},
      {362, 1024, 256},   {363, 1024, 512},   {3000, 1024, 1024}, {1025, 1024, 1024},
      {1024, 1024, 1024}, {1, 1024, 1},       {3, 1024, 4},       {768, 1024, 1024},
      {3000, 2048, 2048}, {1400, 2048, 1024}, {1500, 2048, 2048},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pictureTextureSize(c.pixels, c.maximum), c.size) << c.pixels << " max " << c.maximum;
}

TEST(PictureImage, StretchedUprightWithBlackTransparent) {
  // 3 x 2 picture, top row first: red, black, blue / white, (0,0,1), green.
  const Bytes rgb = {255, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 1, 0, 255, 0};
  // The column is the texel centre cut down to a whole number, so four texels take columns 0, 1, 1
  // and 2 and nothing is blended. Blending would turn exact black into dark colours and lose its
  // transparency: 0, 0, 0 gets alpha 0 while 0, 0, 1 stays opaque.
  const Bytes rgba = pictureTextureImage(rgb, 3, 2, 4, 2);
  const Bytes expected = {// bottom picture row first, texel centres 0.375, 1.125, 1.875, 2.625 of 3
                          255, 255, 255, 255, 0, 0, 1, 255, 0, 0, 1, 255, 0, 255, 0,   255,
                          255, 0,   0,   255, 0, 0, 0, 0,   0, 0, 0, 0,   0, 0,   255, 255};
  EXPECT_EQ(rgba, expected);
}

TEST(PictureJpeg, DecodesWhatLibjpegWroteAndRefusesTheRest) {
  const Bytes grey(8 * 8 * 3, 128);
  const Bytes file = jpeg(8, 8, grey);
  Bytes rgb;
  int width = 0, height = 0;
  ASSERT_TRUE(decodeJpeg(file.data(), file.size(), rgb, width, height));
  EXPECT_EQ(width, 8);
  EXPECT_EQ(height, 8);
  ASSERT_EQ(rgb.size(), grey.size());
  for (unsigned char v : rgb) EXPECT_NEAR(v, 128, 2);
  const Bytes notJpeg = {'n', 'o', 't'};
  EXPECT_FALSE(decodeJpeg(notJpeg.data(), notJpeg.size(), rgb, width, height));
  // A valid pointer with length 0, and below it a file cut inside its headers at 20 bytes, must
  // both come back as false, as the three bytes of text do.
  EXPECT_FALSE(decodeJpeg(file.data(), 0, rgb, width, height));
  EXPECT_FALSE(decodeJpeg(file.data(), 20, rgb, width, height));
}

// A header asking for more than 2^26 pixels is refused before anything is decoded; the same
// file at its own size still decodes.
TEST(PictureJpeg, RefusesPicturesPastTheSizeCap) {
  const Bytes file = jpeg(8, 8, Bytes(8 * 8 * 3, 90));
  size_t frame = 0;  // the baseline frame header: FF C0, length, precision, height, width
  while (frame + 9 < file.size() && !(file[frame] == 0xFF && file[frame + 1] == 0xC0)) ++frame;
  // Covers two things: the search found the marker, and the size bytes up to frame + 8 that the
  // lambda overwrites lie inside the file.
  ASSERT_LT(frame + 9, file.size());
  // Patches the stated size in a copy of the file. JPEG stores these numbers high byte first,
  // unlike the DDS and TGA helpers above, and the height comes before the width.
  auto sized = [&](int w, int h) {
    Bytes bytes = file;
    bytes[frame + 5] = static_cast<unsigned char>(h >> 8);
    bytes[frame + 6] = static_cast<unsigned char>(h);
    bytes[frame + 7] = static_cast<unsigned char>(w >> 8);
    bytes[frame + 8] = static_cast<unsigned char>(w);
    return bytes;
  };
  Bytes rgb;
  int width = 0, height = 0;
  // 8193 x 8192 is 67,117,056 pixels, 8192 above 2^26, and 65535 x 1025 is 67,173,375, also barely
  // past it. 65535 x 65535 is 4,294,836,225, which would overflow a signed 32-bit product and
  // could then slip under the cap.
  for (const auto& [w, h] :
       {std::pair{8193, 8192}, std::pair{65535, 65535}, std::pair{65535, 1025}}) {
    const Bytes big = sized(w, h);
    EXPECT_FALSE(decodeJpeg(big.data(), big.size(), rgb, width, height)) << w << " x " << h;
  }
  const Bytes same = sized(8, 8);
  EXPECT_TRUE(decodeJpeg(same.data(), same.size(), rgb, width, height));
}

// ---- loaders with a GL context and files in a temporary data folder ----

class TextureLoad : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // DXT uploads go through this extension pointer in glx, which has to be looked up at run time.
    // The base set-up runs before the lookup.
    glx.compressedTexImage2D = reinterpret_cast<PFNGLCOMPRESSEDTEXIMAGE2DARBPROC>(
        os.glProcAddress("glCompressedTexImage2DARB"));
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to call a null
    // entry point.
    ASSERT_NE(glx.compressedTexImage2D, nullptr);
    // write() puts its files under DATA, so the directory must exist before the first call.
    std::filesystem::create_directory(folder.path() + "/DATA");
  }

  // Writes DATA\name and returns its logical path.
  std::string write(const std::string& name, const Bytes& bytes) {
    // The string is built from a range and not from a C string, so zero bytes in the file data are
    // kept.
    return folder.writeLogical("DATA/" + name, std::string(bytes.begin(), bytes.end()));
  }

  // Level `level` of a texture read back as RGBA, bottom row first; width 0 when undefined.
  Bytes readBack(GLuint texture, int level, int& width, int& height) {
    // Leaves the texture bound. The level's size is asked for first because glGetTexImage writes
    // width * height * 4 bytes without knowing how large the buffer is.
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    Bytes rgba(size_t(width) * size_t(height) * 4);
    if (width == 0) return rgba;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  }

  // gtest creates a new fixture object for each test, so the tests do not share a folder object.
  TempDataFolder folder;
};

TEST_F(TextureLoad, DxtChainReadsBackLevelByLevel) {
  // 8 x 8 DXT1 with four levels; each level's blocks say red/blue rows, the last level green.
  Bytes data;
  // An 8 x 8 level is four blocks, 32 bytes. The 4 x 4, 2 x 2 and 1 x 1 levels that the next loop
  // adds take one block each, which makes 56 bytes.
  for (int i = 0; i < 4; ++i) {
    const Bytes b = dxt1Block(0xF800, 0x001F);
    data.insert(data.end(), b.begin(), b.end());
  }
  for (int level = 1; level < 4; ++level) {
    const Bytes b = level == 3 ? dxt1Block(0x07E0, 0x0000) : dxt1Block(0xF800, 0x001F);
    data.insert(data.end(), b.begin(), b.end());
  }
  GLuint texture = 0;
  // The header's 32 is doubled for a DXT1 chain, so up to 64 bytes are read and the 56 present all
  // arrive.
  loadDDSTexture(&texture, write("chain.dds", dds("DXT1", 8, 8, 32, 4, data)));
  ASSERT_NE(texture, 0u);
  EXPECT_TRUE(os.boxes.empty());
  const int sizes[] = {8, 4, 2, 1};
  for (int level = 0; level < 4; ++level) {
    int width = 0, height = 0;
    const Bytes rgba = readBack(texture, level, width, height);
    EXPECT_EQ(width, sizes[level]) << level;
    EXPECT_EQ(height, sizes[level]) << level;
    // A 1 x 1 level shows just the first texel of its block, index 0, which is colour 0: pure
    // green. It has no second row, so the row checks below must be skipped.
    if (level == 3) {
      EXPECT_EQ(rgba, (Bytes{0, 255, 0, 255}));
      continue;
    }
    // Row 0 of each 4-row block is colour 0, row 1 colour 1; the file's rows are not flipped.
    for (int x = 0; x < width; ++x) {
      const unsigned char* row0 = &rgba[size_t(x) * 4];
      EXPECT_EQ(Bytes(row0, row0 + 4), (Bytes{255, 0, 0, 255})) << level << " " << x;
      const unsigned char* row1 = &rgba[(size_t(width) + x) * 4];
      EXPECT_EQ(Bytes(row1, row1 + 4), (Bytes{0, 0, 255, 255})) << level << " " << x;
    }
  }
  glDeleteTextures(1, &texture);
}

TEST_F(TextureLoad, DxtChainStopsAtTheLastWholeLevelRead) {
  // The header promises four levels of 32 + 8 + 8 + 8 bytes; the file holds 44.
  GLuint texture = 0;
  // 32 + 8 = 40 bytes make two whole levels; the 4 bytes left are half a block. The remaining
  // levels must stay undefined, which reads back as width 0.
  loadDDSTexture(&texture, write("short.dds", dds("DXT1", 8, 8, 32, 4, Bytes(44, 0))));
  ASSERT_NE(texture, 0u);
  const int widths[] = {8, 4, 0, 0};
  for (int level = 0; level < 4; ++level) {
    int width = 0, height = 0;
    readBack(texture, level, width, height);
    EXPECT_EQ(width, widths[level]) << level;
  }
  // Passing GL a level with too few bytes would leave an error here, so this shows the chain was
  // cut before the upload.
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  glDeleteTextures(1, &texture);
}

TEST_F(TextureLoad, DxtFailuresShowTheirMessageAndLeaveTheSlot) {
  Bytes notDds = dds("DXT1", 4, 4, 8, 1, Bytes(8, 0));
  notDds[0] = 'B';
  // A null name means no file is written and the path points at nothing. Messages are compared
  // byte for byte, including the single 0xFD bytes, so the encoding must not change.
  const struct {
    const char* name;
    Bytes file;
    const char* message;
  } cases[] = {
      {"notdds.dds", notDds,
       "\"C:\\zarvoni\\DATA\\notdds.dds\" Adl\xFD dosya dds dosyas\xFD deildir!"},
      {"cut.dds", cut(dds("DXT1", 4, 4, 8, 1, {}), 100),
       "\"C:\\zarvoni\\DATA\\cut.dds\" Adl\xFD dosya dds dosyas\xFD deildir!"},
      {"dxt2.dds", dds("DXT2", 4, 4, 8, 1, Bytes(8, 0)),
       "The file \"C:\\zarvoni\\DATA\\dxt2.dds\" doesn't appear to be compressed using DXT1, DXT3, "
       "or DXT5!"},
      {nullptr, {}, "loadDDSTextureFile bulamadi \"C:\\zarvoni\\DATA\\missing.dds\""},
  };
  for (const auto& c : cases) {
    // os keeps the boxes from earlier cases, so the list is emptied to let the count of exactly
    // one apply to this load.
    os.boxes.clear();
    const std::string path = c.name ? write(c.name, c.file) : "C:\\zarvoni\\DATA\\missing.dds";
    GLuint texture = 0;
    loadDDSTexture(&texture, path);
    EXPECT_EQ(texture, 0u) << path;
    ASSERT_EQ(os.boxes.size(), 1u) << path;
    EXPECT_EQ(os.boxes[0].text, c.message);
    EXPECT_EQ(os.boxes[0].caption, "ERROR");
    EXPECT_EQ(os.boxes[0].icon, MessageIcon::Exclamation);
    EXPECT_FALSE(os.boxes[0].owned);
  }
}

TEST_F(TextureLoad, DxtWithoutLevelsMakesAnEmptyTexture) {
  // The first row has a level count of 0 and gives no message. The second has a linear size of 0,
  // so no bytes are read and one message appears. In both cases a texture name is still created,
  // with level 0 undefined.
  const struct {
    const char* name;
    uint32_t linearSize, mipmapCount;
    size_t boxes;
  } cases[] = {{"nolevels.dds", 8, 0, 0}, {"zerosize.dds", 0, 1, 1}};
  for (const auto& c : cases) {
    os.boxes.clear();
    GLuint texture = 0;
    loadDDSTexture(&texture,
                   write(c.name, dds("DXT1", 4, 4, c.linearSize, c.mipmapCount, Bytes(8, 0))));
    EXPECT_NE(texture, 0u) << c.name;
    // Starts at -1 so that the 0 checked below must have come from GL.
    int width = -1, height = -1;
    readBack(texture, 0, width, height);
    EXPECT_EQ(width, 0) << c.name;
    ASSERT_EQ(os.boxes.size(), c.boxes) << c.name;
    if (c.boxes) {
      EXPECT_EQ(os.boxes[0].text, "dwLinearSize is 0!");
    }
    glDeleteTextures(1, &texture);
  }
}

TEST_F(TextureLoad, TgaReadsBackTopRowFirst) {
  // 3 x 2 BGR stored bottom row first: odd-width RGB rows that are not 4-byte aligned.
  TgaHeader h;
  h.width = 3, h.height = 2;
  const Bytes bottom = {1, 2, 3, 4, 5, 6, 7, 8, 9}, top = {11, 12, 13, 14, 15, 16, 17, 18, 19};
  Bytes body = bottom;
  body.insert(body.end(), top.begin(), top.end());
  GLuint texture = 0;
  ASSERT_TRUE(loadTGATexture(&texture, write("panel.tga", tga(h, body))));
  ASSERT_NE(texture, 0u);
  int width = 0, height = 0;
  // A row is 9 bytes. With GL's default unpack alignment of 4 each row would be taken as 12 bytes
  // and the second would start 3 bytes late, so this fails if the loader leaves that default. The
  // file's top row comes back first because the loader uploads it as GL row 0.
  EXPECT_EQ(readBack(texture, 0, width, height),
            (Bytes{13, 12, 11, 255, 16, 15, 14, 255, 19, 18, 17, 255,
                   3,  2,  1,  255, 6,  5,  4,  255, 9,  8,  7,  255}));
  EXPECT_EQ(width, 3);
  glDeleteTextures(1, &texture);

  // 32 bits, run-length encoded, top-left origin.
  TgaHeader r;
  r.type = 10, r.bits = 32, r.width = 2, r.height = 2, r.descriptor = 0x20;
  texture = 0;
  // 0x82 is a run of three pixels that crosses from the first row into the second, and 0x00 adds
  // one literal pixel. Its alpha of 0 must survive, unlike the filled-in 255 of 24-bit images.
  ASSERT_TRUE(loadTGATexture(&texture,
                             write("runs.tga", tga(r, {0x82, 10, 20, 30, 40, 0x00, 1, 2, 3, 0}))));
  EXPECT_EQ(readBack(texture, 0, width, height),
            (Bytes{30, 20, 10, 40, 30, 20, 10, 40, 30, 20, 10, 40, 3, 2, 1, 0}));
  glDeleteTextures(1, &texture);
}

TEST_F(TextureLoad, TgaThatGivesNoTextureLeavesTheSlot) {
  TgaHeader sixteen;
  sixteen.bits = 16, sixteen.width = 2, sixteen.height = 2;
  TgaHeader mapped{0, 1, 1, 0, 256, 24, 0, 0, 2, 2, 8};
  TgaHeader plain;
  plain.width = 2, plain.height = 2;
  // The first two files are complete and of kinds that TgaImage decodes, 16-bit and colour-mapped,
  // yet the loader gives no texture for them. The third has 5 of its 12 pixel bytes, and the last
  // does not exist. Unlike the DDS loader, this one shows no message box.
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"sixteen.tga", tga(sixteen, Bytes(8, 1))},
      {"mapped.tga", tga(mapped, Bytes(768 + 4, 1))},
      {"short.tga", tga(plain, Bytes(5, 1))},
      {nullptr, {}},
  };
  for (const auto& c : cases) {
    GLuint texture = 0;
    EXPECT_FALSE(
        loadTGATexture(&texture, c.name ? write(c.name, c.file) : "C:\\zarvoni\\DATA\\none.tga"));
    EXPECT_EQ(texture, 0u);
  }
  EXPECT_TRUE(os.boxes.empty());
  GLuint unused = 0;
  glGenTextures(1, &unused);
  EXPECT_EQ(unused, 1u);  // no name was taken by the refused loads
  glDeleteTextures(1, &unused);
}

TEST_F(TextureLoad, PictureIsUprightWithBlackTransparent) {
  // 16 x 16 in four flat 8 x 8 quadrants: red, green above black, blue.
  const Bytes colors[2][2] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 0}, {0, 0, 255}}};
  Bytes rgb;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const Bytes& c = colors[y / 8][x / 8];
      rgb.insert(rgb.end(), c.begin(), c.end());
    }
  GLuint texture = 0;
  ASSERT_EQ(loadPictureTexture(&texture, write("title.jpg", jpeg(16, 16, rgb))), 1);
  ASSERT_NE(texture, 0u);
  int width = 0, height = 0;
  const Bytes rgba = readBack(texture, 0, width, height);
  ASSERT_EQ(width, 16);
  ASSERT_EQ(height, 16);
  // Steps of 5 give 0, 5, 10 and 15, two samples on either side of the middle in both directions.
  for (int row = 0; row < 16; row += 5) {
    for (int x = 0; x < 16; x += 5) {
      const Bytes& c = colors[(15 - row) / 8][x / 8];  // GL row 0 is the picture's bottom
      const unsigned char* t = &rgba[(size_t(row) * 16 + x) * 4];
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(t[k], c[k], 3) << row << " " << x;
      EXPECT_EQ(t[3], (c[0] | c[1] | c[2]) ? 255 : 0) << row << " " << x;
    }
  }
  glDeleteTextures(1, &texture);
}

TEST_F(TextureLoad, PictureSizesToPowersOfTwo) {
  GLuint texture = 0;
  // 24 lies midway between 16 and 32, but the switch is at 16 * 1.4142 = 22.6, so the width goes
  // up to 32. The height of 8 is already a power of two and stays.
  ASSERT_EQ(loadPictureTexture(&texture, write("wide.jpg", jpeg(24, 8, Bytes(24 * 8 * 3, 200)))),
            1);
  int width = 0, height = 0;
  readBack(texture, 0, width, height);
  EXPECT_EQ(width, 32);
  EXPECT_EQ(height, 8);
  glDeleteTextures(1, &texture);

  const Bytes good = jpeg(8, 8, Bytes(8 * 8 * 3, 50));
  // Text, a JPEG cut to 30 bytes and a missing file must look alike to the caller: the result is 0
  // and the slot keeps its value.
  for (const std::string& path : {write("text.jpg", {'n', 'o'}), write("cut.jpg", cut(good, 30)),
                                  std::string("C:\\zarvoni\\DATA\\none.jpg")}) {
    texture = 0;
    EXPECT_EQ(loadPictureTexture(&texture, path), 0) << path;
    EXPECT_EQ(texture, 0u) << path;
  }
}
