#include "data_pack.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

std::string binaryFolder() { return std::getenv("BLASTWICK_BINARY_DIR"); }

std::string dataPack() {
  const char* folder = std::getenv("BLASTWICK_DATA_DIR");
  return folder && fs::is_directory(folder) ? folder : "";
}

std::string startLevelFile() {
  const std::string folder = dataPack();
  const fs::path level = fs::path(folder) / "buz1a.las";
  return !folder.empty() && fs::exists(level) ? level.string() : "";
}
