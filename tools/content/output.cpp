// Writes generated files into the data folder.
#include "output.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

// Maps logical relative paths into the data folder and writes whole files there. Both write
// overloads go through prepare, and a failure is printed and kept in ok_, which nothing sets back
// to true, so a caller can write many files and test ok() once at the end.
std::string Output::prepare(const std::string& relative) {
  std::string path = relative;
  for (char& c : path)
    if (c == '\\') c = '/';
  std::filesystem::path full = std::filesystem::path(folder_) / path;
  std::error_code ec;
  // With ec this call does not throw; a folder that could not be made shows up as a failed open in
  // write.
  std::filesystem::create_directories(full.parent_path(), ec);
  return full.string();
}

bool Output::write(const std::string& relative, const std::vector<uint8_t>& bytes) {
  std::string path = prepare(relative);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!f) {
    fail("cannot write " + path);
    return false;
  }
  return true;
}

bool Output::write(const std::string& relative, const std::string& text) {
  return write(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

void Output::fail(const std::string& what) {
  std::fprintf(stderr, "blastwick-content: %s\n", what.c_str());
  ok_ = false;
}

void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  // Low half first: 0x12345678 is appended as 78 56 34 12.
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

void putText(std::vector<uint8_t>& out, const char* text) {
  for (; *text; ++text) out.push_back(static_cast<uint8_t>(*text));
}
