// Strings of a bitmap font kept as one texture each, holding exactly the pixels the glyph
// bitmaps of the string and their one-pixel outline set, so that a line of text costs one
// textured quad.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// One glyph as glBitmap draws it, placed from the pen on the baseline.
struct GlyphBits {
  int width = 0, rows = 0;
  int left = 0;     // from the pen to the bitmap's first column
  int bottom = 0;   // from the baseline up to the bitmap's bottom row
  int advance = 0;  // how far the pen moves; 0 for a code that draws nothing
  std::vector<GLubyte> bits;  // bottom row first, (width + 7) / 8 bytes a row, high bit first
};

// A string's pixels with its outline, placed from the pen at the start of the string.
struct StringImage {
  GLuint texture = 0;  // 0 when the string sets no pixel
  int left = 0, bottom = 0, width = 0, height = 0;
  int advance = 0;
  bool fits = true;  // false when too large for a texture: the bitmaps draw it
  uint64_t lastUse = 0;
};

class TextImages {
 public:
  GlyphBits glyphs[256];

  // The string's picture, made on first use (which binds its texture); null when it is too
  // large for a texture.
  const StringImage* imageOf(const std::string& text);
  // Deletes every picture's texture.
  void release();

 private:
  std::unordered_map<std::string, StringImage> strings_;
  uint64_t uses_ = 0;
};

// Draws text with the pen at window pixel (penX, penY) in the latched raster colour inside an
// `outline` of one pixel, as drawText draws the glyph bitmaps, with the raster position already
// there; leaves the raster position past the text as the bitmaps would. False, having drawn
// nothing, when the state would let the bitmaps look different from a quad (texturing, alpha
// testing or blending on, a transparent raster colour) or the string has no picture.
bool drawTextImage(TextImages& images, int penX, int penY, const char* text,
                   const GLfloat outline[4]);
