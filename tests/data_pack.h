// Where the tests find the build tree's tools and the data folder with the real content.
#pragma once

#include <string>

// The build tree, where its programs and tools lie.
std::string binaryFolder();

// The data folder with the generated content, or "" when this tree has none.
std::string dataPack();

// The generated start level, or "" when the data folder holds no maps.
std::string startLevelFile();
