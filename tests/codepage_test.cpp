// The Windows-1254 table behind every message box and window title: a few characters from
// each range, the undefined codes, and the UTF-8 the platform is handed.
#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"

TEST(Windows1254, EachRangeMapsToItsCharacters) {
  const struct {
    unsigned char code;
    char32_t unicode;
  } cases[] = {
      {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F},                  // ASCII as it is
      {0x80, 0x20AC}, {0x85, 0x2026}, {0x8A, 0x0160}, {0x8C, 0x0152},  // the punctuation block
      {0x91, 0x2018}, {0x96, 0x2013}, {0x99, 0x2122}, {0x9F, 0x0178},
      {0xA0, 0x00A0}, {0xC7, 0x00C7}, {0xD6, 0x00D6}, {0xDC, 0x00DC},  // Latin-1 where it agrees
      {0xE7, 0x00E7}, {0xF6, 0x00F6}, {0xFC, 0x00FC}, {0xFF, 0x00FF},
      {0xD0, 0x011E}, {0xDD, 0x0130}, {0xDE, 0x015E},                  // the Turkish letters
      {0xF0, 0x011F}, {0xFD, 0x0131}, {0xFE, 0x015F},
      {0x81, 0}, {0x8D, 0}, {0x8E, 0}, {0x8F, 0}, {0x90, 0}, {0x9D, 0}, {0x9E, 0},  // undefined
  };
  for (const auto& c : cases) {
    EXPECT_EQ(windows1254ToUnicode(c.code), c.unicode) << std::hex << int(c.code);
  }
}

TEST(Windows1254, Utf8TakesOneToThreeBytesAndMarksUndefinedCodes) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"HATA", "HATA"},
      {"\xC7\xFDk\xFDl\xFDyor", "\xC3\x87\xC4\xB1k\xC4\xB1l\xC4\xB1yor"},  // Çıkılıyor
      {"\xDD\xFE\xF0\xD0", "\xC4\xB0\xC5\x9F\xC4\x9F\xC4\x9E"},
      {"\x80 \x99", "\xE2\x82\xAC \xE2\x84\xA2"},
      {"a\x81z", "a\xEF\xBF\xBDz"},  // the replacement character
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(windows1254ToUtf8(c.in), c.out) << c.in;
}

// Typed text reaches the game in its code page; what the code page lacks, or what is not UTF-8
// at all, becomes a zero byte the reader can refuse.
TEST(Windows1254, TypedUtf8BecomesCodePageBytes) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"MiXeD_q1/.-", "MiXeD_q1/.-"},
      {"\xC3\xBC", "\xFC"},                      // ü
      {"\xC4\x9F\xC4\xB1\xC5\x9F", "\xF0\xFD\xFE"},  // ğ ı ş
      {"\xC4\xB0", "\xDD"},                      // İ
      {"\xE2\x82\xAC", "\x80"},                  // €
      {"\xC3\x90", std::string(1, '\0')},        // Ð: its Latin-1 code is Ğ here
      {"a\xD0\xB6" "b", std::string("a\0b", 3)},  // ж
      {"\xF0\x9F\x98\x80", std::string(1, '\0')},  // an emoji
      {"\xC3", std::string(1, '\0')},            // cut short
      {"\x80x", std::string("\0x", 2)},          // a stray continuation byte
  };
  for (const auto& c : cases) EXPECT_EQ(utf8ToWindows1254(c.in), c.out) << c.in;
}
