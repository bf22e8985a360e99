// The program's strings are Windows-1254 (Turkish) bytes; the OS and the font library speak Unicode.
#pragma once

#include <cstdint>
#include <string>

char32_t windows1254ToUnicode(uint8_t code);
std::string windows1254ToUtf8(const std::string& text);
