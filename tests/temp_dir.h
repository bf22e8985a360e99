// A fresh temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <string>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Writes a file (creating its folders) at a path relative to the folder; returns its path.
  std::string write(const std::string& relative, const std::string& bytes) const;

 private:
  std::string path_;
};
