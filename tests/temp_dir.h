// A fresh temporary folder for one test, removed with everything in it afterwards, and the same
// folder standing as the game's data folder while it lives.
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

// The whole of a file's bytes, or "" when it cannot be read.
std::string readFile(const std::string& path);

// The data folder of a test; the previous one comes back afterwards.
class TempDataFolder : public TempDir {
 public:
  TempDataFolder();
  ~TempDataFolder();

  // Writes a file at a '/'-separated path inside the folder ("DATA/a.dds") and returns the
  // logical path the game reads it by ("C:\zarvoni\DATA\a.dds").
  std::string writeLogical(const std::string& relative, const std::string& bytes) const;

 private:
  std::string previous_;
};
