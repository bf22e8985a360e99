// Whole-file reads for the loaders that parse their formats from memory, and whole-file writes.
#include "platform/file_bytes.h"

#include <cstdio>

bool readFileBytes(const std::string& hostPath, std::vector<unsigned char>& bytes, size_t maxBytes) {
  bytes.clear();
  std::FILE* file = std::fopen(hostPath.c_str(), "rb");
  if (!file) return false;
  // Read to the end rather than trusting a size from seeking: a folder opens but never reads.
  unsigned char chunk[65536];
  size_t n = 0;
  while (bytes.size() <= maxBytes && (n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + n);
  const bool ok = !std::ferror(file) && bytes.size() <= maxBytes;
  std::fclose(file);
  return ok;
}

bool writeFileBytes(const std::string& hostPath, const void* data, size_t size) {
  std::FILE* file = std::fopen(hostPath.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}
