// Text pictures: a string's glyph bits and the ring of pixels round them gathered into one
// luminance-alpha texture on first use (luminance 1 for the text, 0 for its outline), then drawn
// as a quad that covers exactly those pixels, texel for pixel, with the alpha test keeping the
// pixels the bitmaps would set and nothing else.
#include "assets/text_images.h"

#include <algorithm>
#include <climits>

#include "assets/identity_matrices.h"
#include "assets/texel_texture.h"

namespace {

// Strings on screen change with the values they show; the least recently drawn go first.
constexpr std::size_t maxStrings = 256;

bool bitSet(const GlyphBits& g, int column, int row) {
  const int rowBytes = (g.width + 7) / 8;
  return (g.bits[static_cast<std::size_t>(row * rowBytes + column / 8)] >> (7 - column % 8)) & 1;
}

StringImage makeImage(const GlyphBits* glyphs, const std::string& text) {
  StringImage image;
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  int pen = 0;
  for (unsigned char c : text) {
    const GlyphBits& g = glyphs[c];
    if (g.width > 0 && g.rows > 0) {
      x0 = std::min(x0, pen + g.left);
      x1 = std::max(x1, pen + g.left + g.width);
      y0 = std::min(y0, g.bottom);
      y1 = std::max(y1, g.bottom + g.rows);
    }
    pen += g.advance;
  }
  image.advance = pen;
  if (x0 >= x1) return image;

  // One pixel of outline on every side.
  x0 -= 1;
  y0 -= 1;
  x1 += 1;
  y1 += 1;
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  image.left = x0;
  image.bottom = y0;
  image.width = x1 - x0;
  image.height = y1 - y0;
  if (image.width > maxSize || image.height > maxSize) {
    image.fits = false;
    return image;
  }
  // Luminance and alpha per texel.
  std::vector<GLubyte> texels(static_cast<std::size_t>(image.width * image.height) * 2, 0);
  auto texel = [&](int x, int y) { return &texels[static_cast<std::size_t>(y * image.width + x) * 2]; };
  pen = 0;
  for (unsigned char c : text) {
    const GlyphBits& g = glyphs[c];
    for (int r = 0; r < g.rows; ++r) {
      for (int i = 0; i < g.width; ++i) {
        if (!bitSet(g, i, r)) continue;
        const int x = pen + g.left + i - x0, y = g.bottom + r - y0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) texel(x + dx, y + dy)[1] = 255;
        }
      }
    }
    pen += g.advance;
  }
  pen = 0;
  for (unsigned char c : text) {
    const GlyphBits& g = glyphs[c];
    for (int r = 0; r < g.rows; ++r) {
      for (int i = 0; i < g.width; ++i) {
        if (bitSet(g, i, r)) texel(pen + g.left + i - x0, g.bottom + r - y0)[0] = 255;
      }
    }
    pen += g.advance;
  }
  image.texture = makeTexelTexture(GL_LUMINANCE8_ALPHA8, image.width, image.height,
                                   GL_LUMINANCE_ALPHA, texels.data());
  return image;
}

}  // namespace

const StringImage* TextImages::imageOf(const std::string& text) {
  auto found = strings_.find(text);
  if (found == strings_.end()) {
    if (strings_.size() >= maxStrings) {
      auto oldest = std::min_element(strings_.begin(), strings_.end(), [](const auto& a, const auto& b) {
        return a.second.lastUse < b.second.lastUse;
      });
      glDeleteTextures(1, &oldest->second.texture);
      strings_.erase(oldest);
    }
    found = strings_.emplace(text, makeImage(glyphs, text)).first;
  }
  found->second.lastUse = ++uses_;
  return found->second.fits ? &found->second : nullptr;
}

void TextImages::release() {
  for (auto& entry : strings_) glDeleteTextures(1, &entry.second.texture);
  strings_.clear();
}

bool drawTextImage(TextImages& images, int penX, int penY, const char* text,
                   const GLfloat outline[4]) {
  // Under blending the bitmaps' outline passes add up where they overlap, which one quad
  // cannot do.
  if (glIsEnabled(GL_TEXTURE_2D) || glIsEnabled(GL_ALPHA_TEST) || glIsEnabled(GL_BLEND)) {
    return false;
  }
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_RASTER_COLOR, colour);
  if (colour[3] <= 0.0f) return false;
  // Everything changed here, a new picture's texture binding included, comes back below.
  glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT |
               GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
  const StringImage* image = images.imageOf(text);
  if (image && image->texture) {
    // The quad fills a viewport the size of the picture, so pixel centres meet texel centres.
    const IdentityMatrices identity;
    glViewport(penX + image->left, penY + image->bottom, image->width, image->height);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, image->texture);
    // The blend environment gives the outline (the fragment colour) where the luminance is 0
    // and the text (the environment colour) where it is 1.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glColor4f(outline[0], outline[1], outline[2], colour[3]);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
  }
  glPopAttrib();
  if (!image) return false;
  glBitmap(0, 0, 0, 0, static_cast<GLfloat>(image->advance), 0, nullptr);
  return true;
}
