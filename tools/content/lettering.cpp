// FreeType lettering.
#include "lettering.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace {

// Finds a font file, opens it once and paints text glyph by glyph onto an Image. Straight and
// curved text differ only in how they place the pen: both measure each character, then hand one
// position and angle to the same glyph painter. All drawing shares one FreeType face whose size
// and transform change with each call, even from const methods, so one Lettering must not be used
// from two threads at once.
std::string findBoldSans() {
  std::string file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:bold"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* path = nullptr;
  // The path string belongs to the matched pattern, so it is copied into file before the pattern
  // is destroyed.
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
    file = reinterpret_cast<const char*>(path);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

FT_Face asFace(void* f) { return static_cast<FT_Face>(f); }

}  // namespace

Lettering::Lettering() {
  std::string file = findBoldSans();
  FT_Library lib = nullptr;
  if (file.empty() || FT_Init_FreeType(&lib)) return;
  // Stored before the face is opened, so the destructor still releases the library when that
  // fails; face_ then stays null and ok() reports it.
  library_ = lib;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, file.c_str(), 0, &face)) return;
  face_ = face;
}

Lettering::~Lettering() {
  // The face goes first, because closing the library also destroys the faces opened from it.
  if (face_) FT_Done_Face(asFace(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

float Lettering::advance(unsigned char ch, float pixelHeight) const {
  FT_Face face = asFace(face_);
  // Clears the turn and shift that the last glyph() left on the shared face.
  FT_Set_Transform(face, nullptr, nullptr);
  // Sizes are in 64ths of a point, and at 72 dpi a point is a pixel: 20 pixels become 1280.
  FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelHeight * 64), 72, 72);
  if (FT_Load_Char(face, ch, FT_LOAD_NO_HINTING)) return 0;
  // The unhinted advance is 16.16 fixed point, so fractions of a pixel survive and do not add up
  // to an error over a long text.
  return face->glyph->linearHoriAdvance / 65536.0f;
}

float Lettering::width(const std::string& text, float pixelHeight, float spacing) const {
  float w = 0;
  for (unsigned char ch : text) w += advance(ch, pixelHeight) + spacing;
  // Spacing goes between letters only, so the last one is taken off: three advances of 10 with
  // spacing 2 give 36 - 2 = 34.
  return text.empty() ? 0 : w - spacing;
}

float Lettering::capHeight(float pixelHeight) const { return pixelHeight * 0.729f; }

void Lettering::glyph(Image& img, unsigned char ch, float x, float y, float pixelHeight,
                      float angle, const Color& c) const {
  FT_Face face = asFace(face_);
  // FreeType's y axis points up; the image's points down.
  double ca = std::cos(-angle), sa = std::sin(-angle);
  FT_Matrix m;
  m.xx = static_cast<FT_Fixed>(ca * 65536);
  m.xy = static_cast<FT_Fixed>(-sa * 65536);
  m.yx = static_cast<FT_Fixed>(sa * 65536);
  m.yy = static_cast<FT_Fixed>(ca * 65536);
  // The whole pixels place the bitmap and the fraction goes into the rendering. For x = 10.25 the
  // bitmap is placed from column 10 and delta.x is 16 of 64.
  float ix = std::floor(x), iy = std::floor(y);
  FT_Vector delta;
  delta.x = static_cast<FT_Pos>((x - ix) * 64);
  delta.y = static_cast<FT_Pos>(-(y - iy) * 64);
  FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelHeight * 64), 72, 72);
  FT_Set_Transform(face, &m, &delta);
  if (FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_NO_HINTING)) return;
  const FT_Bitmap& bm = face->glyph->bitmap;
  int left = static_cast<int>(ix) + face->glyph->bitmap_left;
  // bitmap_top counts rows upwards from the baseline, hence the minus.
  int top = static_cast<int>(iy) - face->glyph->bitmap_top;
  for (unsigned row = 0; row < bm.rows; ++row)
    for (unsigned col = 0; col < bm.width; ++col) {
      unsigned char cov = bm.buffer[row * bm.pitch + col];
      if (cov) img.blend(left + static_cast<int>(col), top + static_cast<int>(row), c, cov / 255.0f);
    }
}

void Lettering::draw(Image& img, const std::string& text, float x, float y, float pixelHeight,
                     const Color& c, float angle, float spacing) const {
  float dx = std::cos(angle), dy = std::sin(angle);
  for (unsigned char ch : text) {
    glyph(img, ch, x, y, pixelHeight, angle, c);
    float a = advance(ch, pixelHeight) + spacing;
    x += dx * a;
    y += dy * a;
  }
}

void Lettering::drawAlong(Image& img, const std::string& text, const std::vector<Point>& path,
                          float pixelHeight, const Color& c, float spacing) const {
  float total = pathLength(path);
  // Equal space is left at both ends; d starts negative when the text is longer than the path.
  float d = (total - width(text, pixelHeight, spacing)) / 2;
  float lift = capHeight(pixelHeight) / 2;
  for (unsigned char ch : text) {
    float a = advance(ch, pixelHeight);
    // Each glyph turns with the path at its middle and sits on the path there.
    float angle = 0;
    Point mid = pathPoint(path, d + a / 2, &angle);
    float dx = std::cos(angle), dy = std::sin(angle);
    // The baseline lies half a capital below the path; "below" is the glyph's own down.
    float bx = mid.x - dx * a / 2 - dy * lift, by = mid.y - dy * a / 2 + dx * lift;
    glyph(img, ch, bx, by, pixelHeight, angle, c);
    d += a + spacing;
  }
}

float pathLength(const std::vector<Point>& path) {
  float len = 0;
  for (size_t i = 1; i < path.size(); ++i)
    len += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
  return len;
}

Point pathPoint(const std::vector<Point>& path, float distance, float* angle) {
  for (size_t i = 1; i < path.size(); ++i) {
    float seg = std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
    // The last segment takes whatever distance remains, even beyond its end. With segments of 10
    // and 20, distance 15 leaves 5 for the second, so t = 0.25.
    if (distance <= seg || i + 1 == path.size()) {
      float t = seg > 0 ? distance / seg : 0;
      if (angle) *angle = std::atan2(path[i].y - path[i - 1].y, path[i].x - path[i - 1].x);
      return {lerp(path[i - 1].x, path[i].x, t), lerp(path[i - 1].y, path[i].y, t)};
    }
    distance -= seg;
  }
  if (angle) *angle = 0;
  return path.empty() ? Point{0, 0} : path.back();
}
