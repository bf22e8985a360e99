// The program's strings are Windows-1254 (Turkish) bytes; the OS and the font library speak Unicode.
#pragma once

#include <cstdint>
#include <string>

char32_t windows1254ToUnicode(uint8_t code);
std::string windows1254ToUtf8(const std::string& text);

// UTF-8 text as Windows-1254 bytes; a character the code page lacks (or a broken sequence)
// becomes a zero byte, so the reader can refuse it rather than take another letter for it.
std::string utf8ToWindows1254(const std::string& text);
