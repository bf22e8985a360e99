// Screen text on a real GL context: where the baseline falls, the empty code 255, the Turkish
// letters, the cut at 255 characters and the face fallback, all read back from the window.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/font.h"
#include "gl_test.h"

namespace {

// The whole window, one byte per pixel (red channel), row 0 at the top.
struct Frame {
  std::vector<unsigned char> red;
  bool lit(int x, int y) const { return red[static_cast<std::size_t>(y * 1024 + x)] != 0; }
  bool empty() const {
    for (unsigned char r : red) {
      if (r) return false;
    }
    return true;
  }
  // Top-most and bottom-most lit rows and left-most lit column; -1 when nothing is lit.
  int top() const {
    for (int y = 0; y < 768; ++y) {
      for (int x = 0; x < 1024; ++x) {
        if (lit(x, y)) return y;
      }
    }
    return -1;
  }
  int bottom() const {
    for (int y = 767; y >= 0; --y) {
      for (int x = 0; x < 1024; ++x) {
        if (lit(x, y)) return y;
      }
    }
    return -1;
  }
  int left() const {
    for (int x = 0; x < 1024; ++x) {
      for (int y = 0; y < 768; ++y) {
        if (lit(x, y)) return x;
      }
    }
    return -1;
  }
};

class FontTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    small_.createFont("Berylium", 26);
    large_.createFont("Berylium", 50);
    ASSERT_NE(small_.listBase, 0u);
    ASSERT_NE(large_.listBase, 0u);
  }
  void TearDown() override {
    small_.releaseFont();
    large_.releaseFont();
    GlTest::TearDown();
  }

  // Clears to black, draws `text` in white at (x, y) and reads the window back.
  Frame draw(const BitmapFont& font, const std::string& text, int x = 10, int y = 10) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    drawText(font, x, y, "%s", text.c_str());
    return grab();
  }
  Frame grab() {
    Frame frame;
    frame.red.resize(1024 * 768);
    std::vector<unsigned char> rows(1024 * 768);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1024, 768, GL_RED, GL_UNSIGNED_BYTE, rows.data());
    for (int y = 0; y < 768; ++y) {
      std::copy_n(&rows[static_cast<std::size_t>((767 - y) * 1024)], 1024,
                  &frame.red[static_cast<std::size_t>(y * 1024)]);
    }
    return frame;
  }
  static std::vector<float> rasterPosition() {
    std::vector<float> p(4);
    glGetFloatv(GL_CURRENT_RASTER_POSITION, p.data());
    return {p[0], p[1]};
  }

  BitmapFont small_;
  BitmapFont large_;
};

}  // namespace

TEST_F(FontTest, EmptyTextOnlyPlacesTheRasterPosition) {
  // Window rows count from the bottom: the origin lands at (x - 1, 707 - y).
  const struct {
    int x, y;
    float wx, wy;
  } cases[] = {{10, 10, 9, 697}, {0, 0, -1, 707}, {500, 700, 499, 7}};
  for (const auto& c : cases) {
    const Frame frame = draw(small_, "", c.x, c.y);
    EXPECT_TRUE(frame.empty());
    GLboolean valid = GL_FALSE;
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    EXPECT_TRUE(valid) << c.x << "," << c.y;
    EXPECT_EQ(rasterPosition(), (std::vector<float>{c.wx, c.wy})) << c.x << "," << c.y;
  }
}

TEST_F(FontTest, BothFontsShareTheBaseline) {
  // "H" sits on the baseline: its lowest row is the one whose lower edge is 71 pixels below
  // the window's top, for the small and the large font alike; the large one reaches higher.
  const Frame small = draw(small_, "H");
  const Frame large = draw(large_, "H");
  EXPECT_EQ(small.bottom(), 70);
  EXPECT_EQ(large.bottom(), 70);
  EXPECT_LT(large.top(), small.top());
  for (const Frame* frame : {&small, &large}) {
    EXPECT_GE(frame->left(), 9);
    EXPECT_LE(frame->left(), 14);
  }
  // Moving the pen moves the pixels by exactly as much.
  const Frame moved = draw(small_, "H", 13, 25);
  EXPECT_EQ(moved.bottom(), 85);
  EXPECT_EQ(moved.left(), small.left() + 3);
}

TEST_F(FontTest, TheCapitalHeightFollowsTheCellHeight) {
  // A 26-pixel cell of DejaVu Sans Bold has a 22-pixel em, 16 pixels of capital; 50 has 43 and 31.
  EXPECT_EQ(draw(small_, "H").top(), 70 - 16 + 1);
  EXPECT_EQ(draw(large_, "H").top(), 70 - 31 + 1);
}

TEST_F(FontTest, Code255DrawsNothingAndTakesNoSpace) {
  const Frame plain = draw(small_, "AB");
  const std::vector<float> afterPlain = rasterPosition();
  const Frame with255 = draw(small_, "A\xFF" "B");
  EXPECT_EQ(with255.red, plain.red);
  EXPECT_EQ(rasterPosition(), afterPlain);

  EXPECT_TRUE(draw(small_, "\xFF\xFF").empty());
  EXPECT_EQ(rasterPosition(), (std::vector<float>{9, 697}));
}

TEST_F(FontTest, TurkishLettersHaveTheirOwnGlyphs) {
  const struct {
    const char* turkish;
    const char* latin;
  } pairs[] = {{"\xDD", "I"}, {"\xFD", "i"}, {"\xDE", "S"}, {"\xFE", "s"}, {"\xD0", "G"},
               {"\xF0", "g"}, {"\xC7", "C"}, {"\xD6", "O"}, {"\xFC", "u"}};
  for (const auto& p : pairs) {
    const Frame turkish = draw(small_, p.turkish);
    const Frame latin = draw(small_, p.latin);
    EXPECT_FALSE(turkish.empty()) << p.latin;
    EXPECT_NE(turkish.red, latin.red) << p.latin;
  }
  // The dot of the capital I lies above the top of the plain I.
  EXPECT_LT(draw(small_, "\xDD").top(), draw(small_, "I").top());
}

TEST_F(FontTest, PixelsAreTheTextColourOrUntouched) {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1.0f, 0.0f, 0.0f);
  drawText(small_, 10, 10, "Hareket Y\xF6n\xFC : %s", "ileri");
  std::vector<unsigned char> rgba(1024 * 100 * 4);
  glReadPixels(0, 668, 1024, 100, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  int red = 0;
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    const bool background = rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0;
    const bool text = rgba[i] == 255 && rgba[i + 1] == 0 && rgba[i + 2] == 0;
    ASSERT_TRUE(background || text) << "pixel " << i / 4;
    red += text;
  }
  EXPECT_GT(red, 200);
}

TEST_F(FontTest, LongTextIsCutAt255Characters) {
  draw(small_, std::string(254, 'H'));
  const std::vector<float> after254 = rasterPosition();
  draw(small_, std::string(255, 'H'));
  const std::vector<float> after255 = rasterPosition();
  draw(small_, std::string(300, 'H'));
  EXPECT_EQ(rasterPosition(), after255);
  EXPECT_GT(after255[0], after254[0]);
}

TEST_F(FontTest, AMissingFaceFallsBackToDejaVuSansBold) {
  BitmapFont dejaVu;
  BitmapFont unknown;
  dejaVu.createFont("DejaVu Sans", 26);
  unknown.createFont("No Such Face 12345", 26);
  const std::string text = "F5 -> D\xDDKEN EKLEME = 3";
  const Frame expected = draw(dejaVu, text);
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(draw(unknown, text).red, expected.red);
  EXPECT_EQ(draw(small_, text).red, expected.red);
  dejaVu.releaseFont();
  unknown.releaseFont();
}
