// Screen text: one GL display list per Windows-1254 character code, drawn with glBitmap at
// window pixel positions. Each distinct string is also kept as one picture of the same pixels,
// which costs one quad to draw instead of one bitmap per character.
#pragma once

#include <memory>
#include <string>

class TextImages;

struct BitmapFont {
  // Builds the lists for a bold face of the given cell height in pixels; returns listBase
  // (0 without a GL context).
  unsigned createFont(const char* face, int height);
  void releaseFont();

  int glyphCount = 256;
  int topMargin = 60;     // the baseline row lies this many rows below the requested y
  unsigned listBase = 0;  // character code c calls list listBase + c
  std::shared_ptr<TextImages> images;  // the glyphs' bits and the strings drawn so far
};

// Both live for the whole run: created at startup, released at shutdown.
extern BitmapFont smallFont;  // "Berylium" 26
extern BitmapFont largeFont;  // "Berylium" 50

// x counts from the window's left edge, y down from the top of a 768-pixel window; the baseline
// lies 61 + y pixels below the top. Colour is whatever is current. Text past 255 characters is
// cut off; a null format draws nothing. The raster position ends where the glyph bitmaps leave
// it.
void drawText(const BitmapFont& font, int x, int y, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// A line being typed, on the bottom row of the screen in white over whatever is there: the
// label, the end of the typed text that fits, the cursor mark, then a note. Leaves the GL state
// and the colour as they were.
void drawTypingLine(const std::string& label, const std::string& typed, const std::string& note);
