// Whole-file reads for the loaders that parse their formats from memory, and whole-file writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The whole file at a host path; false when it cannot be opened or read, or when it holds more
// than maxBytes: reading then stops once past the limit, so `bytes` is left larger than it.
bool readFileBytes(const std::string& hostPath, std::vector<unsigned char>& bytes,
                   size_t maxBytes = SIZE_MAX);
// Writes `size` bytes as the whole file at a host path; false unless all of them reached it.
bool writeFileBytes(const std::string& hostPath, const void* data, size_t size);
