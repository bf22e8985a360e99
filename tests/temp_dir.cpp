/*
 * Creates a uniquely named folder for a test, fills it with files and deletes it on destruction,
 * with a derived class that points the data folder setting at it meanwhile.
 */
#include "temp_dir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/data_folder.h"

TempDir::TempDir() {
  // mkdtemp replaces the X's in place, so it needs a writable buffer; on failure path_ stays empty
  // and the destructor removes nothing.
  std::string pattern = (std::filesystem::temp_directory_path() / "blastwick-XXXXXX").string();
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& relative, const std::string& bytes) const {
  const std::filesystem::path file = std::filesystem::path(path_) / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << bytes;
  return file.string();
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TempDataFolder::TempDataFolder() : previous_(dataFolder()) { setDataFolder(path()); }

// Runs before the base destructor, so the setting is back before the folder is deleted.
TempDataFolder::~TempDataFolder() { setDataFolder(previous_); }

std::string TempDataFolder::writeLogical(const std::string& relative,
                                         const std::string& bytes) const {
  write(relative, bytes);
  std::string logical = "C:\\zarvoni\\" + relative;
  std::replace(logical.begin(), logical.end(), '/', '\\');
  return logical;
}
