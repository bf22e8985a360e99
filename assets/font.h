// Screen text: one GL display list per Windows-1254 character code, drawn with glBitmap at
// window pixel positions inside a one-pixel outline. Each distinct string is also kept as one
// picture of the same pixels, which costs one quad to draw instead of bitmaps per character.
#pragma once

#include <cstddef>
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

// The face and cell heights the screen's text positions were made for. A narrow face: the
// widest line, the model path of the creature mode at x 700, ends inside 1024 pixels, rows 20
// pixels apart keep clear of each other, and keypad digits 10 pixels apart do not touch.
constexpr const char* textFace = "DejaVu Sans Condensed";
constexpr int smallFontHeight = 15;  // a 13-pixel em
constexpr int largeFontHeight = 28;  // a 24-pixel em

// Both live for the whole run: created at startup, released at shutdown.
extern BitmapFont smallFont;
extern BitmapFont largeFont;

// x counts from the window's left edge, y down from the top of a 768-pixel window; the baseline
// lies 61 + y pixels below the top. Colour is whatever is current; every pixel next to the text
// takes the outline colour that sets it off. Text past 255 characters is cut off; a null format
// draws nothing. The raster position ends where the glyph bitmaps leave it.
void drawText(const BitmapFont& font, int x, int y, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// How far the pen moves over `text`: its width in pixels, for centring (0 before the font is made).
int textWidth(const BitmapFont& font, const std::string& text);

// A typed line that may grow without end shows its end, where the typing happens: "..." and its
// last `keep` characters once it is longer than that.
std::string lineEnd(const std::string& line, std::size_t keep);

// Of a line being typed, the bottom row shows as many last characters as fit after its label in
// the widest letters.
constexpr std::size_t typingLineShown = 32;

// A line being typed, on the bottom row of the screen in white over whatever is there: the
// label, the end of the typed text that fits, the cursor mark, then a note. Leaves the GL state
// and the colour as they were.
void drawTypingLine(const std::string& label, const std::string& typed, const std::string& note);
