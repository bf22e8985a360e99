// Whole-file reads for the loaders that parse their formats from memory.
#pragma once

#include <string>
#include <vector>

// The whole file at a host path; false when it cannot be opened or read.
bool readFileBytes(const std::string& hostPath, std::vector<unsigned char>& bytes);
