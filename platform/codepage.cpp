#include "platform/codepage.h"

namespace {
// 0x80..0x9F differ from Latin-1 and so do the six Turkish letters in 0xD0..0xFE.
// Zero marks a code the code page leaves undefined.
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};
}  // namespace

char32_t windows1254ToUnicode(uint8_t code) {
  if (code >= 0x80 && code < 0xA0) return kHigh[code - 0x80];
  switch (code) {
    case 0xD0: return 0x011E;  // Ğ
    case 0xDD: return 0x0130;  // İ
    case 0xDE: return 0x015E;  // Ş
    case 0xF0: return 0x011F;  // ğ
    case 0xFD: return 0x0131;  // ı
    case 0xFE: return 0x015F;  // ş
    default: return code;
  }
}

std::string windows1254ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (unsigned char c : text) {
    char32_t u = windows1254ToUnicode(c);
    if (u == 0 && c != 0) u = 0xFFFD;
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

namespace {

// The code point of the UTF-8 sequence at `i`, moving `i` past it; 0xFFFD for a broken one.
char32_t nextCodePoint(const std::string& text, size_t& i) {
  const unsigned char lead = static_cast<unsigned char>(text[i++]);
  int more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (more < 0 || lead >= 0xF8) return 0xFFFD;
  char32_t u = more == 0 ? lead : lead & (0x3F >> more);
  for (; more > 0; --more) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
    u = u << 6 | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return u;
}

}  // namespace

std::string utf8ToWindows1254(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const char32_t u = nextCodePoint(text, i);
    char code = 0;
    if (u < 0x80) {
      code = static_cast<char>(u);
    } else {
      for (int c = 0x80; c <= 0xFF; ++c) {
        if (windows1254ToUnicode(static_cast<uint8_t>(c)) == u) code = static_cast<char>(c);
      }
    }
    out += code;
  }
  return out;
}
