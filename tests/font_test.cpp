// Screen text on a real GL context: where the baseline falls, the empty code 255, the Turkish
// letters, the cut at 255 characters, the outline, the face and its fallback, all read back from
// the window.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/font.h"
#include "contrast.h"
#include "fonts_fixture.h"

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
  int right() const {
    for (int x = 1023; x >= 0; --x) {
      for (int y = 0; y < 768; ++y) {
        if (lit(x, y)) return x;
      }
    }
    return -1;
  }
};

class FontTest : public FontsTest {
 protected:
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
  // A 15-pixel cell of DejaVu Sans Condensed Bold has a 13-pixel em, 9 pixels of capital; 28
  // has 24 and 18.
  EXPECT_EQ(draw(small_, "H").top(), 70 - 9 + 1);
  EXPECT_EQ(draw(large_, "H").top(), 70 - 18 + 1);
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
  dejaVu.releaseFont();
  unknown.releaseFont();
}

TEST_F(FontTest, TheTextFaceIsInstalledAndNarrowerThanTheFallback) {
  BitmapFont fallback;
  fallback.createFont("DejaVu Sans", smallFontHeight);
  const std::string text = "Remaining Warp Gates : 100";
  const Frame narrow = draw(small_, text);
  const Frame wide = draw(fallback, text);
  EXPECT_FALSE(narrow.empty());
  EXPECT_LT(narrow.right(), wide.right() - 10);
  EXPECT_EQ(narrow.bottom(), wide.bottom());
  fallback.releaseFont();
}

TEST_F(FontTest, EveryColourHasAOnePixelOutlineThatSetsItOff) {
  // The colours the game writes in, over a ground of the dusk floor's grey-blue.
  const float colours[][3] = {{0.5f, 0, 0},    {0.7f, 0.7f, 0}, {0, 0, 0.5f},
                              {1, 0, 0},       {0.75f, 0, 0},   {1, 1, 1},
                              {0.45f, 0.95f, 0.5f}, {1, 0.85f, 0.35f}};
  const int x0 = 0, y0 = 55, w = 220, h = 25;  // round the line's pixels at (10, 10)
  for (const auto& c : colours) {
    SCOPED_TRACE(testing::Message() << c[0] << " " << c[1] << " " << c[2]);
    glClearColor(0.42f, 0.46f, 0.55f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<unsigned char> ground(4);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, ground.data());
    glColor3fv(c);
    drawText(small_, 10, 10, "HEALTH: 100 gjy");
    const std::vector<unsigned char> rgba = pixels(x0, y0, w, h);
    auto at = [&](int x, int y) { return &rgba[(static_cast<std::size_t>(h - 1 - y) * w + x) * 4]; };
    // The colour as the window holds it, from a quad drawn in it in a corner the text leaves.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1024, 0, 768, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRecti(1000, 0, 1010, 10);
    const std::vector<unsigned char> text = pixel(1005, 763);
    auto same = [](const unsigned char* a, const unsigned char* b) {
      return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
    };
    auto isText = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < w && y < h && same(at(x, y), text.data());
    };
    auto nextToText = [&](int x, int y) {
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (isText(x + dx, y + dy)) return true;
        }
      }
      return false;
    };
    int textPixels = 0, outlinePixels = 0;
    const unsigned char* outline = nullptr;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (isText(x, y)) {
          ++textPixels;
          continue;
        }
        const bool ring = nextToText(x, y);
        const bool untouched = same(at(x, y), ground.data());
        ASSERT_EQ(ring, !untouched) << "the ring round the text, and nothing else, is outline at " << x << "," << y;
        if (!ring) continue;
        ++outlinePixels;
        if (!outline) outline = at(x, y);
        ASSERT_TRUE(same(at(x, y), outline)) << x << "," << y;
      }
    }
    EXPECT_GT(textPixels, 100);
    ASSERT_GT(outlinePixels, textPixels / 2);
    EXPECT_GE(contrast(text.data(), outline), 4.5);
  }
}
