// Where the generator writes: one data folder, files named by their logical relative path
// ("DATA\\gold.dds") so the names in the code read as the program asks for them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Output {
 public:
  explicit Output(std::string folder) : folder_(std::move(folder)) {}
  // Host path of a logical relative path, with its folders created.
  std::string prepare(const std::string& relative);
  bool write(const std::string& relative, const std::vector<uint8_t>& bytes);
  bool write(const std::string& relative, const std::string& text);
  bool ok() const { return ok_; }
  void fail(const std::string& what);

 private:
  std::string folder_;
  bool ok_ = true;
};

// Little-endian appenders for the binary writers.
void put16(std::vector<uint8_t>& out, uint32_t v);
void put32(std::vector<uint8_t>& out, uint32_t v);
void putText(std::vector<uint8_t>& out, const char* text);  // without its terminator
