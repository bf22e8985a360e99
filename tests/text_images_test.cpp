// Text drawn from string pictures against the plain path of glyph bitmaps per character (the
// outline passes and the text): the same pixels and the same raster position afterwards, in
// every colour, place and font, and the plain path wherever the GL state would make a picture
// look different.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/font.h"
#include "assets/text_images.h"
#include "fonts_fixture.h"

namespace {

class TextImagesTest : public FontsTest {
 protected:
  // A grey background with a little pattern, so that blending and untouched pixels both show.
  static void background() {
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // The same font without string pictures: drawText then calls the glyph lists.
  static BitmapFont bitmapsOnly(const BitmapFont& font) {
    BitmapFont plain = font;
    plain.images.reset();
    return plain;
  }

  static std::vector<unsigned char> frame() {
    std::vector<unsigned char> rgba(1024 * 768 * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  }
  // The use counter of a font's pictures, read by using a picture of its own (which binds its
  // texture).
  static uint64_t uses(const BitmapFont& font) { return font.images->imageOf("\x01")->lastUse; }

  static std::vector<float> rasterPosition() {
    std::vector<float> p(4);
    glGetFloatv(GL_CURRENT_RASTER_POSITION, p.data());
    return p;
  }

};

TEST_F(TextImagesTest, PicturesSetTheSamePixelsAsTheGlyphBitmaps) {
  // Dark colours have a white outline, light ones a black one.
  struct Case {
    bool large;
    int x, y;
    const char* text;
    float colour[4];
  } cases[] = {
      {false, 10, 10, "LIFE: 5  ", {0.5f, 0, 0, 1}},
      {false, 700, 40, "Remaining Warp Gates : 12", {0, 0, 0.5f, 1}},
      {false, 10, 560, "Ana Karakter Pos = 20.000000 25.000000 160.000000", {1, 1, 1, 1}},
      {false, 0, 0, "jgqpy|[]{}_ f5 -> D\xDDKEN EKLEME = 0", {1, 1, 0, 1}},
      {false, 780, 680, "DEMO VERSION 1.0", {0.75f, 0, 0, 1}},
      {false, 10, 90, "Hareket Y\xF6n\xFC : \xDD" "LER\xDD \xFF\xFF ffTjWAV", {0, 1, 0, 1}},
      {false, -30, 700, "CONSOLE: MOKTU", {1, 0, 1, 1}},
      {false, 1000, 700, "edges", {0.2f, 0.2f, 0.2f, 1}},
      {true, 100, 450, " PowerUp : +3 Bomba", {1, 0, 0, 1}},
      {true, 100, 450, " YOU ARE A GHOST", {1, 0.5f, 0.25f, 0.4f}},
      {false, 10, 130, "Active weapon : LASER GUN ", {1, 0, 0, 0.7f}},
  };
  for (const Case& c : cases) {
    const BitmapFont& font = c.large ? large_ : small_;
    background();
    glColor4fv(c.colour);
    drawText(bitmapsOnly(font), c.x, c.y, "%s", c.text);
    const std::vector<unsigned char> expected = frame();
    const std::vector<float> expectedEnd = rasterPosition();
    const uint64_t before = uses(font);
    // Twice: the picture made on first use, then the one kept.
    for (int pass = 0; pass < 2; ++pass) {
      background();
      glColor4fv(c.colour);
      drawText(font, c.x, c.y, "%s", c.text);
      EXPECT_TRUE(frame() == expected) << c.text << " pass " << pass;
      EXPECT_EQ(rasterPosition(), expectedEnd) << c.text;
    }
    // Both were drawn from the picture: this look-up is its third use since `before`.
    const StringImage* image = font.images->imageOf(c.text);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->lastUse, before + 3) << c.text;
  }
}

TEST_F(TextImagesTest, StateThatWouldChangeAPictureKeepsTheGlyphBitmaps) {
  // A bound texture tints bitmaps by the raster position's texel; a transparent colour or the
  // caller's alpha test decide per fragment; under blending the outline passes add up where
  // they overlap. Each case is drawn as the bitmaps draw it.
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  const unsigned char texel[4] = {255, 128, 0, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  enum Setting { textured, alphaTested, transparent, blended };
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  for (Setting s : {textured, alphaTested, transparent, blended}) {
    const std::string text = "GOLD : " + std::to_string(static_cast<int>(s));
    const uint64_t before = uses(small_);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (s == textured) glEnable(GL_TEXTURE_2D);
    if (s == alphaTested) {
      glEnable(GL_ALPHA_TEST);
      glAlphaFunc(GL_GREATER, 0.1f);
    }
    if (s == blended) glEnable(GL_BLEND);
    const float alpha = s == transparent ? 0.0f : s == blended ? 0.6f : 1.0f;
    // Dark, so that its white outline passes overlap and add up under blending.
    const float level = s == blended ? 0.2f : 1.0f;
    background();
    glColor4f(level, level, level, alpha);
    drawText(bitmapsOnly(small_), 10, 70, "%s", text.c_str());
    const std::vector<unsigned char> expected = frame();
    background();
    glColor4f(level, level, level, alpha);
    drawText(small_, 10, 70, "%s", text.c_str());
    EXPECT_TRUE(frame() == expected) << s;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    // No picture was used: this look-up is the first use since `before`.
    EXPECT_EQ(small_.images->imageOf(text)->lastUse, before + 1) << s;
  }
  glDeleteTextures(1, &texture);
}

TEST_F(TextImagesTest, ThePictureLeavesTheCallersStateAlone) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
  glTexCoord2f(0.3f, 0.7f);
  glViewport(0, 0, 1024, 768);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(1, 2, 3);
  drawText(small_, 10, 10, "HEALTH: %d  ", 100);

  GLint bound = 0, viewport[4] = {}, mode = 0;
  GLfloat colour[4] = {}, coord[4] = {}, matrix[16] = {};
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glGetFloatv(GL_CURRENT_COLOR, colour);
  glGetFloatv(GL_CURRENT_TEXTURE_COORDS, coord);
  glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
  EXPECT_EQ(static_cast<GLuint>(bound), texture);
  EXPECT_EQ(viewport[2], 1024);
  EXPECT_EQ(mode, GL_MODELVIEW);
  EXPECT_FLOAT_EQ(colour[1], 0.5f);
  EXPECT_FLOAT_EQ(coord[0], 0.3f);
  EXPECT_FLOAT_EQ(matrix[14], 3.0f);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  glDeleteTextures(1, &texture);
}

TEST_F(TextImagesTest, TheLeastRecentlyDrawnPictureGoesFirst) {
  glColor3f(1, 1, 1);
  drawText(small_, 10, 10, "kept");
  drawText(small_, 10, 10, "dropped");
  const GLuint kept = small_.images->imageOf("kept")->texture;
  const GLuint dropped = small_.images->imageOf("dropped")->texture;
  for (int i = 0; i < 254; ++i) drawText(small_, 10, 10, "%d", i);
  drawText(small_, 10, 10, "kept");
  drawText(small_, 10, 10, "one more");
  EXPECT_TRUE(glIsTexture(kept));
  EXPECT_FALSE(glIsTexture(dropped));
}

}  // namespace
