// A small data folder for the targets that resolve paths, with files beside it that no
// logical path may reach, and the check that a resolved path stays inside it.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data_folder.h"

namespace fuzz {

namespace fs = std::filesystem;

class DataFixture {
 public:
  DataFixture() {
    std::string pattern = (fs::temp_directory_path() / "blastwick-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    // "data2" shares the folder's name as a prefix: a check by string prefix alone would let it in.
    for (const char* file : {"outside.txt", "data2/secret.txt", "data/textures.txt",
                             "data/DATA/crate.dds", "data/DATA/Sub/Wall.DDS",
                             "data/Objects/gate.txt", "data/Objects/Panel.TXT"}) {
      fs::create_directories((root_ / file).parent_path());
      std::ofstream(root_ / file) << "x";
    }
    folder_ = (root_ / "data").string();
    canonical_ = fs::canonical(folder_).string();
    setDataFolder(folder_);
  }
  ~DataFixture() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Aborts when a resolved host path names nothing or lies outside the data folder.
  void checkInside(const std::string& host) const {
    if (host.empty()) return;
    if (host.compare(0, folder_.size(), folder_) != 0) std::abort();
    if (host.size() > folder_.size() && host[folder_.size()] != '/') std::abort();
    for (const auto& part : fs::path(host.substr(folder_.size()))) {
      if (part == "." || part == "..") std::abort();
    }
    std::error_code error;
    const std::string real = fs::canonical(host, error).string();
    if (error) std::abort();
    if (real != canonical_ && real.compare(0, canonical_.size() + 1, canonical_ + "/") != 0) {
      std::abort();
    }
  }

 private:
  fs::path root_;
  std::string folder_;
  std::string canonical_;
};

// Made on first use and removed when the run ends.
inline const DataFixture& dataFixture() {
  static const DataFixture fixture;
  return fixture;
}

}  // namespace fuzz
