// Bitmap fonts: glyph bitmaps from FreeType compiled into glBitmap display lists, one per
// Windows-1254 code, and the printf-style text drawing that calls them inside an outline.
#include "assets/font.h"

#include <GL/gl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "assets/identity_matrices.h"
#include "assets/text_images.h"
#include "platform/codepage.h"

BitmapFont smallFont;
BitmapFont largeFont;

namespace {

// Serves when the named face is not installed.
constexpr const char* fallbackFamily = "DejaVu Sans";

// The bold face fontconfig finds for a family, or null when the family is not installed
// (fontconfig would otherwise answer with whatever it likes best). `embolden` is set when the
// family has no bold face and the regular one has to be thickened.
FT_Face openBoldFace(FT_Library library, const char* family, bool& embolden) {
  FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, FC_WEIGHT,
                                      FcTypeInteger, FC_WEIGHT_BOLD, nullptr);
  if (!pattern) return nullptr;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return nullptr;

  bool named = false;
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    named = named || strcasecmp(reinterpret_cast<const char*>(value), family) == 0;
  }
  FT_Face face = nullptr;
  FcChar8* file = nullptr;
  if (named && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    int index = 0;
    FcBool bold = FcFalse;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetBool(match, FC_EMBOLDEN, 0, &bold);
    embolden = bold == FcTrue;
    if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face) != 0) {
      face = nullptr;
    } else if (!FT_IS_SCALABLE(face)) {
      FT_Done_Face(face);
      face = nullptr;
    }
  }
  FcPatternDestroy(match);
  return face;
}

// The height asked for is the glyph cell: the OS/2 table's winAscent plus winDescent (the
// face's ascender minus descender without one) comes out at that many pixels. The em is
// scaled to match and rounded to whole pixels, which is how the glyphs are hinted (for one-bit
// pixels). DejaVu Sans Condensed Bold: 15 -> 13 px em, 28 -> 24 px em.
FT_UInt emPixels(FT_Face face, int height) {
  long cell = face->ascender - face->descender;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    cell = os2->usWinAscent + os2->usWinDescent;
  }
  if (cell <= 0) return static_cast<FT_UInt>(std::max(height, 1));
  const long em = std::lround(static_cast<double>(height) * face->units_per_EM / cell);
  return static_cast<FT_UInt>(std::max(em, 1L));
}

// The glyph's one-bit bitmap with its origin on the baseline, as the pixels to draw; `kept`
// gets the same bits for the string pictures.
void compileGlyph(FT_Face face, bool embolden, unsigned list, uint8_t code, GlyphBits& kept) {
  glNewList(list, GL_COMPILE);
  const FT_UInt glyph = FT_Get_Char_Index(face, windows1254ToUnicode(code));
  FT_GlyphSlot slot = face->glyph;
  if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_MONO) == 0) {
    if (embolden) FT_GlyphSlot_Embolden(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0) {
      const FT_Bitmap& bitmap = slot->bitmap;
      const int width = static_cast<int>(bitmap.width);
      const int rows = static_cast<int>(bitmap.rows);
      const int rowBytes = (width + 7) / 8;
      // GL wants the bottom row first; FreeType gives the top row first.
      std::vector<GLubyte> bits(static_cast<std::size_t>(rowBytes * rows) + 1);
      for (int r = 0; r < rows; ++r) {
        std::memcpy(&bits[static_cast<std::size_t>((rows - 1 - r) * rowBytes)],
                    bitmap.buffer + static_cast<std::ptrdiff_t>(r) * bitmap.pitch,
                    static_cast<std::size_t>(rowBytes));
      }
      const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
      glBitmap(width, rows, static_cast<float>(-slot->bitmap_left),
               static_cast<float>(rows - slot->bitmap_top), static_cast<float>(advance), 0.0f,
               bits.data());
      bits.pop_back();
      kept = {width, rows, slot->bitmap_left, slot->bitmap_top - rows, advance, std::move(bits)};
    }
  }
  glEndList();
}

// WCAG relative luminance of a colour as the window shows it.
float luminance(const GLfloat c[3]) {
  auto linear = [](float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(c[0]) + 0.7152f * linear(c[1]) + 0.0722f * linear(c[2]);
}

// Black round light text, white round dark text: whichever stands further from the colour, so
// that text of any colour stands at least 4.5 : 1 against its outline over any ground. Alpha is
// the text's.
void outlineColour(const GLfloat text[4], GLfloat outline[4]) {
  const float l = luminance(text);
  const float againstBlack = (l + 0.05f) / 0.05f;
  const float againstWhite = 1.05f / (l + 0.05f);
  const GLfloat level = againstBlack >= againstWhite ? 0.0f : 1.0f;
  outline[0] = outline[1] = outline[2] = level;
  outline[3] = text[3];
}

// A 0 x 0 viewport at the pen position puts the raster origin there whatever the caller's
// matrices and viewport are, and keeps it valid even left of the window. The raster colour is
// the colour current now.
void placeRaster(int penX, int penY) {
  glPushAttrib(GL_TRANSFORM_BIT | GL_VIEWPORT_BIT);
  {
    const IdentityMatrices identity;
    glViewport(penX, penY, 0, 0);
    glRasterPos4f(0.0f, 0.0f, 0.0f, 1.0f);
  }
  glPopAttrib();
}

}  // namespace

unsigned BitmapFont::createFont(const char* face, int height) {
  releaseFont();
  listBase = glGenLists(glyphCount);
  if (listBase == 0) return 0;
  images = std::make_shared<TextImages>();
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return listBase;
  bool embolden = false;
  FT_Face ftFace = face ? openBoldFace(library, face, embolden) : nullptr;
  if (!ftFace) ftFace = openBoldFace(library, fallbackFamily, embolden);
  if (ftFace && FT_Set_Pixel_Sizes(ftFace, 0, emPixels(ftFace, height)) == 0) {
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    // The last code's list stays undefined: calling it draws nothing and does not advance.
    for (int code = 0; code < glyphCount - 1; ++code) {
      compileGlyph(ftFace, embolden, listBase + static_cast<unsigned>(code), static_cast<uint8_t>(code),
                   images->glyphs[code]);
    }
    glPopClientAttrib();
  }
  if (ftFace) FT_Done_Face(ftFace);
  FT_Done_FreeType(library);
  return listBase;
}

void BitmapFont::releaseFont() {
  if (listBase == 0) return;
  glDeleteLists(listBase, glyphCount);
  listBase = 0;
  if (images) images->release();
  images.reset();
}

int textWidth(const BitmapFont& font, const std::string& text) {
  if (!font.images) return 0;
  int width = 0;
  for (unsigned char c : text) width += font.images->glyphs[c].advance;
  return width;
}

std::string lineEnd(const std::string& line, std::size_t keep) {
  return line.size() > keep ? "..." + line.substr(line.size() - keep) : line;
}

void drawText(const BitmapFont& font, int x, int y, const char* format, ...) {
  if (!format || font.listBase == 0) return;
  char text[256];
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (written < 0) return;

  const int penX = x - 1;
  const int penY = 767 - font.topMargin - y;
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  GLfloat outline[4];
  outlineColour(colour, outline);
  placeRaster(penX, penY);
  if (font.images && drawTextImage(*font.images, penX, penY, text, outline)) return;

  // The outline is the text drawn once from each of the eight pens around its own, under it.
  const GLsizei length = static_cast<GLsizei>(std::strlen(text));
  glPushAttrib(GL_LIST_BIT);
  glListBase(font.listBase);
  glColor4fv(outline);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      placeRaster(penX + dx, penY + dy);
      glCallLists(length, GL_UNSIGNED_BYTE, text);
    }
  }
  glColor4fv(colour);
  placeRaster(penX, penY);
  glCallLists(length, GL_UNSIGNED_BYTE, text);
  glPopAttrib();
}

void drawTypingLine(const std::string& label, const std::string& typed, const std::string& note) {
  constexpr int lineY = 688;  // baseline 749: the bottom line of the screen
  const std::string shown = lineEnd(typed, typingLineShown);
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glColor3f(1.0f, 1.0f, 1.0f);
  drawText(smallFont, 10, lineY, "%s%s_%s", label.c_str(), shown.c_str(), note.c_str());
  glPopAttrib();
  glColor4fv(colour);
}
