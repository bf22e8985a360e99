// Startup on a small data folder the test writes: load order, missing files, the editor's lists.
#include <GL/gl.h>

#include <cstring>
#include <string>

#include "app/startup.h"
#include "core/input.h"
#include "core/resources.h"
#include "core/shell.h"
#include "game/actors.h"
#include "gl_test.h"
#include "md2_writer.h"
#include "platform/data_folder.h"
#include "temp_dir.h"
#include "world/world.h"

namespace {

// A 4 x 4 DXT1 texture with one level.
std::string dxt1() {
  // The 4-byte magic and the 124-byte header take 128 bytes; a 4 x 4 DXT1 image is one 8-byte
  // block, left zero.
  std::string f(128 + 8, '\0');
  std::memcpy(&f[0], "DDS ", 4);
  const uint32_t size = 124, h = 4, w = 4, linear = 8, mips = 1;
  // Header fields are counted from byte 4, just after the magic, so the format code at +80 lands
  // at byte 84. The copies use the host's byte order, which fits the format on little-endian
  // machines.
  std::memcpy(&f[4], &size, 4);
  std::memcpy(&f[4 + 8], &h, 4);
  std::memcpy(&f[4 + 12], &w, 4);
  std::memcpy(&f[4 + 16], &linear, 4);
  std::memcpy(&f[4 + 24], &mips, 4);
  std::memcpy(&f[4 + 80], "DXT1", 4);
  return f;
}

// Each test writes its files into dir, points the data folder there and then calls startup, which
// reads them. dir outlives TearDown, so the files still exist while shutdown runs.
class StartupTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    shell.dataRoot = "C:\\zarvoni\\";
    window.keyState = input.keyState;
  }
  void TearDown() override {
    shutdown();
    setDataFolder("");
    GlTest::TearDown();
  }
  // Counts message boxes, not occurrences: a box naming the part twice adds one.
  int boxesWithText(const std::string& part) const {
    int n = 0;
    for (const auto& b : os.boxes) n += b.text.find(part) != std::string::npos;
    return n;
  }
  TempDir dir;
  RenderWindow window;
};

TEST_F(StartupTest, LoadsInOrderAndListsObjectFiles) {
  for (const char* f : {"DATA/REFMAP.dds", "DATA/kazik.dds", "DATA/ctf_b.dds", "DATA/list0.dds",
                        "DATA/list1.dds", "DATA/winter_north.dds", "DATA/knight.dds"}) {
    dir.write(f, dxt1());
  }
  // CRLF line ends and backslashes must still lead to DATA/list0.dds and DATA/list1.dds.
  dir.write("textures.txt", "2\r\nDATA\\list0.dds\r\nDATA\\list1.dds\r\n");
  const auto md2 = writeMd2(Md2Fixture{});
  dir.write("MD2s/spiff/tris.md2", std::string(md2.begin(), md2.end()));
  dir.write("Objects/b.txt", "");
  dir.write("Objects/A.txt", "");
  dir.write("Objects/c.TXT", "");
  dir.write("Objects/d.dat", "");
  setDataFolder(dir.path());

  ASSERT_EQ(startup(window, input.keyState), 1);
  EXPECT_EQ(shell.mainWindow, &window);
  // Texture names stand in for load times: the test relies on GL handing out rising names, so a
  // larger one was loaded later.
  const GLuint order[] = {res.panelTextures[0], res.textureTable[4], res.textureTable[20],
                          res.textureTable[24], res.textureTable[25], res.skyTextures[0],
                          res.modelTextures[11]};
  for (size_t i = 0; i < std::size(order); ++i) {
    EXPECT_NE(order[i], 0u) << i;
    if (i > 0) {
      EXPECT_GT(order[i], order[i - 1]) << i;
    }
  }
  EXPECT_EQ(res.textureTable[26], 0u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(res.textureTable[i], 0u);
  EXPECT_EQ(mymd2.texture, res.textureTable[20]);
  EXPECT_EQ(mymd2.triangleCount, 1);
  EXPECT_EQ(mymd2.animFps, 24.0f);
  EXPECT_EQ(bombModel.aci, 270);

  // Of the four files d.dat is left out, while c.TXT counts despite its capitals; written as b, A,
  // c, they come back sorted.
  ASSERT_EQ(res.objectFileCount, 3);
  EXPECT_EQ(res.objectFileTable[0], "A.txt");
  EXPECT_EQ(res.objectFileTable[1], "b.txt");
  EXPECT_EQ(res.objectFileTable[2], "c.TXT");
  EXPECT_EQ(res.modelChoiceCount, 13);
  EXPECT_EQ(res.modelPathTable[12], "C:\\zarvoni\\MD2s\\kilic.md2");
  EXPECT_EQ(res.gateQuadOffset.x(), 30.0f);
  EXPECT_EQ(world.objectGateQuad[0], -1);
  EXPECT_EQ(world.objectGateQuad[127], -1);
  EXPECT_EQ(res.menuHotspots[2].count, 9);
  EXPECT_EQ(res.menuHotspots[0].count, 7);
}

TEST_F(StartupTest, MissingFilesOnlyShowTheirLoadersMessages) {
  dir.write("DATA/kazik.dds", dxt1());
  setDataFolder(dir.path());
  ASSERT_EQ(startup(window, input.keyState), 1);
  EXPECT_NE(res.textureTable[4], 0u);
  EXPECT_EQ(res.textureTable[5], 0u);  // gold is missing: the slot stays empty
  // No list, no object folder: both empty without a message of their own.
  EXPECT_EQ(res.textureTable[24], 0u);
  EXPECT_EQ(res.objectFileCount, 0);
  EXPECT_EQ(boxesWithText("textures.txt"), 0);
  // A missing texture is reported by name but does not stop startup, which still returned 1.
  EXPECT_GE(boxesWithText("gold.dds"), 1);
  for (const auto& b : os.boxes) EXPECT_FALSE(b.question);
}

TEST_F(StartupTest, ListStopsAtTheEndOfTheFileAndAtItsCount) {
  for (const char* f : {"DATA/a.dds", "DATA/b.dds", "DATA/c.dds"}) dir.write(f, dxt1());
  // The count promises 5 paths but the file holds 2, so loading ends with slot 25. c.dds exists
  // yet is not listed, so slot 26 must stay empty.
  dir.write("textures.txt", "5\nDATA\\a.dds\nDATA\\b.dds\n");
  setDataFolder(dir.path());
  ASSERT_EQ(startup(window, input.keyState), 1);
  EXPECT_NE(res.textureTable[24], 0u);
  EXPECT_NE(res.textureTable[25], 0u);
  EXPECT_EQ(res.textureTable[26], 0u);
}

TEST_F(StartupTest, ZeroCountLoadsNoListTextures) {
  dir.write("DATA/a.dds", dxt1());
  // With a count of 0 the path after it must be ignored, although a.dds exists.
  dir.write("textures.txt", "0\nDATA\\a.dds\n");
  setDataFolder(dir.path());
  ASSERT_EQ(startup(window, input.keyState), 1);
  for (int i = 24; i < 256; ++i) ASSERT_EQ(res.textureTable[i], 0u) << i;
}

}  // namespace
