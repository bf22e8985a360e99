// Object definition files: the reader's conventions and its behaviour on bad files, the spin,
// the cell of placed objects, and the four draw operations on a real GL context.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "assets/camera.h"
#include "assets/object_def.h"
#include "gl_test.h"
#include "platform/data_folder.h"
#include "temp_dir.h"

namespace {

ObjectDef loaded(const std::string& text) {
  TempDataFolder data;
  ObjectDef def;
  def.load(data.writeLogical("mesh.txt", text));
  return def;
}

void expectPoint(const Vector3& v, float x, float y, float z) {
  EXPECT_FLOAT_EQ(v.x(), x);
  EXPECT_FLOAT_EQ(v.y(), y);
  EXPECT_FLOAT_EQ(v.z(), z);
}

void expectPair(const ObjectDef& def, std::size_t corner, float s, float t) {
  ASSERT_LT(corner * 2 + 1, def.texCoords->size());
  EXPECT_FLOAT_EQ((*def.texCoords)[corner * 2], s) << "corner " << corner;
  EXPECT_FLOAT_EQ((*def.texCoords)[corner * 2 + 1], t) << "corner " << corner;
}

}  // namespace

TEST(ObjectDefFile, AxisAndSignConventions) {
  const ObjectDef def = loaded(
      "vertices\n3\n1 2 3\n4 5 6\n7 8 9\n"
      "texture vertices\n2\n0.25 0.75 0\n0.5 0.125 0\n"
      "texture faces\n1\n1 2 1\n"
      "faces\n1\n1 2 3\n");
  EXPECT_STREQ(def.filePath, "C:\\zarvoni\\mesh.txt");
  EXPECT_EQ(def.vertexCount, 3);
  EXPECT_EQ(def.triangleCount, 1);
  ASSERT_EQ(def.vertices->size(), 3u);
  expectPoint((*def.vertices)[0], -1, 3, 2);
  expectPoint((*def.vertices)[1], -4, 6, 5);
  expectPoint((*def.vertices)[2], -7, 9, 8);
  ASSERT_EQ(def.texCoords->size(), 6u);
  expectPair(def, 0, 0.25f, -0.75f);
  expectPair(def, 1, 0.5f, -0.125f);
  expectPair(def, 2, 0.25f, -0.75f);
}

TEST(ObjectDefFile, TwelveFacesLineUpCornerByCorner) {
  // Eight corners of a cube and four texture vertices; face i uses corners (i, i+1, i+2) mod 8
  // and texture face i uses texture vertices (i, i+1, i+2) mod 4.
  std::string text = "v\n8\n";
  for (int i = 0; i < 8; ++i) text += std::to_string(i) + " " + std::to_string(10 * i) + " 1\n";
  text += "t\n4\n";
  for (int i = 0; i < 4; ++i) text += std::to_string(i) + " 0.5 0\n";
  text += "tf\n12\n";
  for (int i = 0; i < 12; ++i) {
    text += std::to_string(i % 4 + 1) + " " + std::to_string((i + 1) % 4 + 1) + " " +
            std::to_string((i + 2) % 4 + 1) + "\n";
  }
  text += "f\n12\n";
  for (int i = 0; i < 12; ++i) {
    text += std::to_string(i % 8 + 1) + " " + std::to_string((i + 1) % 8 + 1) + " " +
            std::to_string((i + 2) % 8 + 1) + "\n";
  }
  const ObjectDef def = loaded(text);
  EXPECT_EQ(def.triangleCount, 12);
  ASSERT_EQ(def.vertices->size(), 36u);
  ASSERT_EQ(def.texCoords->size(), 72u);
  for (int face = 0; face < 12; ++face) {
    for (int k = 0; k < 3; ++k) {
      const std::size_t corner = static_cast<std::size_t>(face * 3 + k);
      const int v = (face + k) % 8;
      expectPoint((*def.vertices)[corner], static_cast<float>(-v), 1, static_cast<float>(10 * v));
      expectPair(def, corner, static_cast<float>((face + k) % 4), -0.5f);
    }
  }
}

TEST(ObjectDefFile, ShortFileRepeatsItsLastLine) {
  // The file stops inside the vertex list: every later line read is "4 5 6" again, for the
  // missing vertices, every title and count, and every entry of the other three lists.
  const ObjectDef def = loaded("v\n4\n1 2 3\n4 5 6");
  EXPECT_EQ(def.vertexCount, 4);
  EXPECT_EQ(def.triangleCount, 4);
  ASSERT_EQ(def.vertices->size(), 12u);
  ASSERT_EQ(def.texCoords->size(), 24u);
  for (std::size_t face = 0; face < 4; ++face) {
    // Face numbers 4, 5, 6 of 4 vertices; texture-face numbers 4, 5, 6 of 4 texture vertices.
    expectPoint((*def.vertices)[face * 3], -4, 6, 5);
    expectPoint((*def.vertices)[face * 3 + 1], 0, 0, 0);
    expectPoint((*def.vertices)[face * 3 + 2], 0, 0, 0);
    expectPair(def, face * 3, 4, -5);
    expectPair(def, face * 3 + 1, 0, 0);
    expectPair(def, face * 3 + 2, 0, 0);
  }
}

TEST(ObjectDefFile, GarbledLinesKeepEarlierValues) {
  const ObjectDef def = loaded(
      "v\n5\n  1 2 3 trailing words\nnot a number\n7 x 9\n\n\t-1e1\t-2 -3e0\n"
      "t\n1\n0.5 0.5 0\ntf\n2\n1 1 1\n1 1 1\nf\n2\n1 2 3\n4 5 5\n");
  ASSERT_EQ(def.vertices->size(), 6u);
  expectPoint((*def.vertices)[0], -1, 3, 2);
  expectPoint((*def.vertices)[1], -1, 3, 2);  // nothing parsed: the previous vertex again
  expectPoint((*def.vertices)[2], -7, 3, 2);  // only the first number parsed
  expectPoint((*def.vertices)[3], -7, 3, 2);  // an empty line
  expectPoint((*def.vertices)[4], 10, -3, -2);
  expectPoint((*def.vertices)[5], 10, -3, -2);
}

TEST(ObjectDefFile, CountsAndIndicesOutsideTheLists) {
  const struct {
    const char* text;
    int vertexCount, triangleCount;
    std::size_t texCoordPairs;
  } cases[] = {
      // Face numbers 0, -1 and a number past the list: corners at the origin.
      {"v\n1\n1 1 1\nt\n1\n1 1 0\ntf\n1\n0 -1 2\nf\n1\n0 -2147483649 99999999999\n", 1, 1, 3},
      // Fewer texture faces than faces: the extra faces draw at texture coordinate (0, 0).
      {"v\n1\n1 1 1\nt\n1\n1 1 0\ntf\n1\n1 1 1\nf\n3\n1 1 1\n1 1 1\n1 1 1\n", 1, 3, 9},
      // Negative counts read nothing.
      {"v\n-3\nt\n-1\ntf\n-5\nf\n-2\n", 0, 0, 0},
      // Absurd counts are clamped.
      {"v\n2000000000\n", maxDefinitionEntries, maxDefinitionEntries, maxDefinitionEntries * 3},
  };
  for (const auto& c : cases) {
    const ObjectDef def = loaded(c.text);
    EXPECT_EQ(def.vertexCount, c.vertexCount) << c.text;
    EXPECT_EQ(def.triangleCount, c.triangleCount) << c.text;
    EXPECT_EQ(def.vertices->size(), static_cast<std::size_t>(c.triangleCount) * 3) << c.text;
    EXPECT_EQ(def.texCoords->size(), c.texCoordPairs * 2) << c.text;
  }
  const ObjectDef outside = loaded(cases[0].text);
  for (std::size_t corner = 0; corner < 3; ++corner) {
    expectPoint((*outside.vertices)[corner], 0, 0, 0);
    expectPair(outside, corner, 0, 0);
  }
  const ObjectDef fewerTextureFaces = loaded(cases[1].text);
  expectPair(fewerTextureFaces, 2, 1, -1);
  expectPair(fewerTextureFaces, 3, 0, 0);
}

TEST(ObjectDefFile, LinesAreCutAt254Characters) {
  // 254 blanks make one line that parses to nothing; "5 6 7" after them is the next line.
  const std::string text =
      "v\n3\n1 2 3\n" + std::string(254, ' ') + "5 6 7\nt\n0\ntf\n0\nf\n1\n1 2 3\n";
  const ObjectDef def = loaded(text);
  ASSERT_EQ(def.vertices->size(), 3u);
  expectPoint((*def.vertices)[0], -1, 3, 2);
  expectPoint((*def.vertices)[1], -1, 3, 2);
  expectPoint((*def.vertices)[2], -5, 7, 6);
}

TEST(ObjectDefFile, MissingFileGivesAnEmptyMesh) {
  TempDataFolder data;
  ObjectDef def;
  def.load("C:\\zarvoni\\nowhere.txt");
  EXPECT_EQ(def.vertexCount, 0);
  EXPECT_EQ(def.triangleCount, 0);
  EXPECT_TRUE(def.vertices->empty());
  EXPECT_TRUE(def.texCoords->empty());
  EXPECT_STREQ(def.filePath, "C:\\zarvoni\\nowhere.txt");

  // A path too long for the record keeps its first 63 characters and a terminator.
  const std::string longPath = "C:\\zarvoni\\" + std::string(80, 'a') + ".txt";
  def.load(longPath);
  EXPECT_EQ(std::string(def.filePath), longPath.substr(0, 63));
}

TEST(ObjectDefFile, CopiesShareGeometryUntilTheLastRelease) {
  ObjectDef original = loaded("v\n1\n1 2 3\nt\n0\ntf\n0\nf\n1\n1 1 1\n");
  ObjectDef copy = original;
  EXPECT_EQ(copy.vertices.get(), original.vertices.get());
  original.release();
  EXPECT_EQ(original.vertices, nullptr);
  ASSERT_NE(copy.vertices, nullptr);
  expectPoint((*copy.vertices)[0], -1, 3, 2);
}

TEST(ObjectDefSpin, StepsSixDegreesModulo359) {
  const struct {
    int frames, angle;
  } cases[] = {{0, 0}, {1, 6}, {59, 354}, {60, 1}, {61, 7}, {120, 2}};
  for (const auto& c : cases) {
    spinAngle = 0;
    for (int i = 0; i < c.frames; ++i) advanceSpin();
    EXPECT_EQ(spinAngle, c.angle) << c.frames << " frames";
  }
  spinAngle = 0;
}

TEST(ObjectDefCell, FromPositionTruncatedAndRaisedToZero) {
  const struct {
    Vector3 position;
    int x, level, z;
  } cases[] = {
      {vec3(-5, 10, 90), 0, 0, 2},
      {vec3(39.9f, 40, 80), 0, 1, 2},
      {vec3(-45, -80, 5119), 0, 0, 127},
      {vec3(1e30f, 0, 0), farCell, 0, 0},
      {vec3(std::nanf(""), -1e30f, -std::numeric_limits<float>::infinity()), 0, 0, 0},
  };
  for (const auto& c : cases) {
    ObjectDef def;
    def.position = c.position;
    def.updateCellFromPosition();
    EXPECT_EQ(def.cellX, c.x);
    EXPECT_EQ(def.cellLevel, c.level);
    EXPECT_EQ(def.cellZ, c.z);
  }
}

// Drawing, seen through an orthographic view of x -128..128 and y -96..96 (4 pixels a unit).
class ObjectDefDraw : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-128, 128, -96, 96, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    extractFrustum();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    // A right triangle with its right angle at the origin, 60 units along +x and +y.
    mesh_ = loaded("v\n3\n0 0 0\n-60 0 0\n0 0 60\nt\n1\n0.75 0.25 0\ntf\n1\n1 1 1\nf\n1\n1 2 3\n");
    spinAngle = 0;
  }
  void TearDown() override {
    spinAngle = 0;
    GlTest::TearDown();
  }

  std::vector<unsigned char> at(float wx, float wy) {
    return pixel(static_cast<int>((wx + 128) * 4), static_cast<int>((96 - wy) * 4));
  }
  bool lit(float wx, float wy) { return at(wx, wy)[0] > 128; }

  ObjectDef mesh_;
};

TEST_F(ObjectDefDraw, DrawAtCellTranslatesToTheCellCorner) {
  ObjectDef def = mesh_;
  def.cellX = 1;
  def.cellLevel = -2;
  def.drawAtCell();
  EXPECT_TRUE(lit(45, -75));
  EXPECT_FALSE(lit(35, -75));
  EXPECT_FALSE(lit(45, -85));
}

TEST_F(ObjectDefDraw, VisibilityAndActiveFlag) {
  // Probes just inside the left edge of the view, where the mesh of each case would reach.
  const struct {
    const char* what;
    void (*setup)(ObjectDef&);
    bool drawn;
  } cases[] = {
      {"cell corner 8 units in view", [](ObjectDef& d) { d.cellX = -3; d.drawAtCell(); }, true},
      {"cell corner 32 units out", [](ObjectDef& d) { d.cellX = -4; d.drawAtCell(); }, false},
      {"inactive", [](ObjectDef& d) { d.cellX = -3; d.active = 0; d.drawAtCell(); }, false},
      {"gold culled by its cell, not its position",
       [](ObjectDef& d) { d.cellX = -4; d.position = vec3(-136, 0, 0); d.drawSpinningAtPosition(); },
       false},
      {"gold in view",
       [](ObjectDef& d) { d.cellX = -3; d.position = vec3(-136, 0, 0); d.drawSpinningAtPosition(); },
       true},
      {"the UFO is never culled",
       [](ObjectDef& d) { d.cellX = -40; d.position = vec3(-116, 0, 0); d.drawSpinning(); }, true},
      {"inactive UFO", [](ObjectDef& d) { d.position = vec3(-116, 0, 0); d.active = 0; d.drawSpinning(); },
       false},
      {"placed 42 units out, size 40",
       [](ObjectDef& d) { d.position = vec3(-170, 0, 0); d.scale = 1.2f; d.drawPlaced(); }, false},
      {"placed 42 units out, size 50",
       [](ObjectDef& d) { d.position = vec3(-170, 0, 0); d.scale = 1.2f; d.size = 50; d.drawPlaced(); },
       true},
  };
  for (const auto& c : cases) {
    glClear(GL_COLOR_BUFFER_BIT);
    ObjectDef def = mesh_;
    c.setup(def);
    EXPECT_EQ(lit(-110, 2), c.drawn) << c.what;
  }
}

TEST_F(ObjectDefDraw, SpinningTurnsAboutTheVerticalAxis) {
  const struct {
    bool atPosition;
    int spin;
    float litX, darkX;
  } cases[] = {
      // Gold is moved 20 units to its cell centre on x and z: (-50 + 20) = -30.
      {true, 0, -25, -35},
      {true, 180, -35, -25},
      {false, 0, -45, -55},
      {false, 180, -55, -45},
  };
  for (const auto& c : cases) {
    glClear(GL_COLOR_BUFFER_BIT);
    ObjectDef def = mesh_;
    def.position = vec3(-50, 0, 0);
    spinAngle = c.spin;
    if (c.atPosition) {
      def.drawSpinningAtPosition();
    } else {
      def.drawSpinning();
    }
    EXPECT_TRUE(lit(c.litX, 5)) << c.atPosition << " " << c.spin;
    EXPECT_FALSE(lit(c.darkX, 5)) << c.atPosition << " " << c.spin;
  }
}

TEST_F(ObjectDefDraw, PlacedTurnsScalesAndTakesItsCell) {
  ObjectDef def = mesh_;
  def.position = vec3(20, -60, 90);
  def.angle = 180;
  def.scale = 0.5f;
  def.drawPlaced();
  EXPECT_TRUE(lit(15, -55));   // 30 units wide, to the left of the position after the turn
  EXPECT_FALSE(lit(25, -55));
  EXPECT_FALSE(lit(-15, -55));
  EXPECT_FALSE(lit(15, -25));
  EXPECT_EQ(def.cellX, 0);
  EXPECT_EQ(def.cellLevel, 0);
  EXPECT_EQ(def.cellZ, 2);
}

TEST_F(ObjectDefDraw, TextureCoordinatesKeepUAndNegateV) {
  // 2 x 2 texels: row 0 red, green; row 1 blue, white. The mesh's one texture vertex is
  // (0.75, 0.25), drawn at (0.75, -0.25), which wraps to the white texel.
  const unsigned char texels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  glEnable(GL_TEXTURE_2D);
  ObjectDef def = mesh_;
  def.texture = static_cast<int>(name);
  def.drawAtCell();
  glDisable(GL_TEXTURE_2D);
  glDeleteTextures(1, &name);
  EXPECT_EQ(at(5, 5), (std::vector<unsigned char>{255, 255, 255, 255}));
}
