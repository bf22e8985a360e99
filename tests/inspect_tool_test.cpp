// The data-file inspector, run as people run it: exit codes and what it prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <string>

#include "data_pack.h"
#include "map_bytes.h"
#include "temp_dir.h"

namespace {

std::string inspector() { return binaryFolder() + "/blastwick-inspect"; }

CommandRun inspect(const std::string& args) {
  // Standard error is folded into the output, so a message counts whichever stream it went to.
  return runCommand(inspector() + " " + args + " 2>&1");
}

class InspectTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // Opening it only proves that the program exists; a skip here keeps the test body from
    // running.
    if (FILE* f = std::fopen(inspector().c_str(), "r")) {
      std::fclose(f);
    } else {
      GTEST_SKIP() << "the inspector is built with the programs";
    }
  }
  TempDir dir;
};

TEST_F(InspectTool, BadFilesGiveOneLineAndNonZero) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"bad.dds", "DDS nothing"},
      {"bad.tga", std::string(10, '\0')},
      {"bad.jpg", "not a picture"},
      {"bad.md2", "IDP2"},
      {"bad.wav", "RIFF"},
      {"short.las", "abc"},
      {"empty.txt", ""},
      {"what.xyz", "?"},
  };
  // Exactly one newline is required: a second line fails the case, and so does a message with no
  // line end.
  for (const auto& c : cases) {
    const CommandRun run = inspect(dir.write(c.name, c.bytes));
    EXPECT_NE(run.status, 0) << c.name;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << c.name << ": " << run.out;
    EXPECT_NE(run.out.find(c.name), std::string::npos) << run.out;
  }
  EXPECT_NE(inspect(dir.path() + "/missing.dds").status, 0);
  EXPECT_NE(inspect("").status, 0);
}

TEST_F(InspectTool, MapsAreCheckedAsTheGameChecksThem) {
  const CommandRun ok = inspect(dir.write("every.las", everySectionMap("C:\\zarvoni\\")));
  EXPECT_EQ(ok.status, 0) << ok.out;
  // Reads the file the first call left in the test's folder, so the two outputs differ only by the
  // option.
  const CommandRun records = inspect("--records " + dir.path() + "/every.las");
  EXPECT_EQ(records.status, 0);
  EXPECT_GT(records.out.size(), ok.out.size());
  EXPECT_NE(records.out.find("C:\\zarvoni\\"), std::string::npos) << "paths as stored";

  MapBytes negative;
  negative.vec(0, 25, 0).i32(-1);
  // The word is checked as well as the status, so a refusal on other grounds that lacks it doesn't
  // pass.
  const CommandRun refused = inspect(dir.write("negative.las", negative.bytes));
  EXPECT_NE(refused.status, 0);
  EXPECT_NE(refused.out.find("negatif"), std::string::npos) << refused.out;
  const std::string truncated = emptyMap().substr(0, 50);
  EXPECT_NE(inspect(dir.write("truncated.las", truncated)).status, 0);
}

// The pixels of a PNG written with stored deflate blocks and no row filter, as the inspector
// writes them; empty when the file is anything else.
std::vector<unsigned char> storedPngPixels(const std::string& png, int& width, int& height) {
  // PNG numbers are big-endian: bytes 0, 0, 1, 2 give 258. The uint8_t casts keep bytes above 127
  // from being sign-extended.
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
  };
  // The 8-byte signature and the 25-byte IHDR chunk make 33, so the width at 16 and the height at
  // 20 can be read.
  if (png.size() < 33 || png.compare(1, 3, "PNG") != 0) return {};
  width = int(be32(16));
  height = int(be32(20));
  std::string zlib;
  // A chunk is its data plus 12 bytes of length, type and checksum: IHDR, with 13 data bytes, runs
  // from 8 to 33. The IDAT parts are joined because one zlib stream may span several.
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = be32(at);
    if (png.compare(at + 4, 4, "IDAT") == 0) zlib += png.substr(at + 8, length);
    at += 12 + length;
  }
  std::vector<unsigned char> raw;
  // A stored block has five header bytes: a flag byte whose low bit marks the last block, a
  // little-endian length and its complement. Stopping at the last block keeps the trailing
  // checksum from being read as another.
  for (size_t at = 2; at + 5 <= zlib.size();) {  // past the two-byte zlib header
    const bool last = zlib[at] & 1;
    const size_t length = uint8_t(zlib[at + 1]) | (size_t(uint8_t(zlib[at + 2])) << 8);
    raw.insert(raw.end(), zlib.begin() + long(at + 5), zlib.begin() + long(at + 5 + length));
    at += 5 + length;
    if (last) break;
  }
  std::vector<unsigned char> rgba;
  const size_t row = size_t(width) * 4;
  // Each row is preceded by its filter byte: at width 2 a row takes 9 bytes, so 18 raw bytes give
  // two rows. A filter other than 0 gives an empty result.
  for (size_t y = 0; (y + 1) * (row + 1) <= raw.size(); ++y) {
    if (raw[y * (row + 1)] != 0) return {};
    const auto start = raw.begin() + long(y * (row + 1) + 1);
    rgba.insert(rgba.end(), start, start + long(row));
  }
  return rgba.size() == row * size_t(height) ? rgba : std::vector<unsigned char>{};
}

// --png writes what the loader decoded: a TGA stored bottom row first comes out upright.
TEST_F(InspectTool, PngOptionWritesTheDecodedPicture) {
  // The zeros left in the 18-byte header matter too: the clear descriptor byte at 17 means the
  // bottom row comes first.
  std::string tga(18, '\0');
  tga[2] = 2;   // uncompressed true colour
  tga[12] = 2;  // 2 x 2
  tga[14] = 2;
  tga[16] = 24;
  // The explicit length is needed because the pixels contain zero bytes, at which a plain literal
  // would end.
  tga += std::string("\x00\x00\xFF" "\x00\xFF\x00", 6);  // bottom row: red, green (BGR)
  tga += std::string("\xFF\x00\x00" "\xFF\xFF\xFF", 6);  // top row: blue, white
  const std::string png = dir.path() + "/out.png";
  const CommandRun run = inspect("--png " + png + " " + dir.write("four.tga", tga));
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string bytes = readFile(png);
  int width = 0, height = 0;
  const std::vector<unsigned char> rgba = storedPngPixels(bytes, width, height);
  ASSERT_EQ(width, 2);
  ASSERT_EQ(height, 2);
  ASSERT_EQ(rgba.size(), 16u);
  // The 24-bit source has no alpha, so 255 is expected in each fourth byte.
  const std::vector<unsigned char> expected = {0, 0, 255, 255, 255, 255, 255, 255,
                                               255, 0, 0, 255, 0, 255, 0, 255};
  EXPECT_EQ(rgba, expected) << "blue and white on top, red and green below";

  // The picture is the one just decoded successfully, so the missing folder is what makes this run
  // fail.
  const CommandRun unwritable =
      inspect("--png " + dir.path() + "/none/out.png " + dir.path() + "/four.tga");
  EXPECT_NE(unwritable.status, 0);
  EXPECT_NE(unwritable.out.find("cannot be written"), std::string::npos) << unwritable.out;
}

}  // namespace
