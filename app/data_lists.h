// The two lists startup reads from the data folder: the texture paths of "textures.txt" and
// the object files of "Objects\" that the editor offers.
#pragma once

#include <string>
#include <vector>

// The paths a "textures.txt" text lists, in order: a first line holding the count, then one
// path per line, ending in CR LF or LF. A count that is missing or below 1 lists nothing; the
// list stops at the end of the text or after maxEntries; a path keeps at most 254 characters.
std::vector<std::string> parseTextureList(const std::string& text, int maxEntries);

// Of a folder's file names, those ending in ".txt" (any case), in case-insensitive name order,
// at most maxFiles of them.
std::vector<std::string> objectFileList(std::vector<std::string> names, int maxFiles);
