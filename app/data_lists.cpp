// "textures.txt" and the object file list, as text and names, apart from the loading they feed.
#include "app/data_lists.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

std::vector<std::string> parseTextureList(const std::string& text, int maxEntries) {
  std::vector<std::string> paths;
  std::istringstream list(text);
  std::string line;
  if (!std::getline(list, line)) return paths;
  int count = 0;
  // sscanf takes the number at the start of the line and ignores what follows, so a CR left by
  // getline does no harm.
  if (std::sscanf(line.c_str(), "%d", &count) != 1 || count <= 0) return paths;
  count = std::min(count, maxEntries);
  for (int k = 0; k < count && std::getline(list, line); ++k) {
    // The cut comes before the stripping: a path of 254 characters plus a CR loses just the CR
    // here, and a shorter one loses it below.
    if (line.size() > 254) line.resize(254);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    // A blank line is kept as an empty path, so the paths after it keep their positions and with
    // them their texture slots.
    paths.push_back(line);
  }
  return paths;
}

namespace {

bool endsWithTxt(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".txt";
}

}  // namespace

std::vector<std::string> objectFileList(std::vector<std::string> names, int maxFiles) {
  names.erase(std::remove_if(names.begin(), names.end(),
                             [](const std::string& name) { return !endsWithTxt(name); }),
              names.end());
  // The unsigned char parameters matter, since tolower is undefined for negative values and char
  // may be signed.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
  });
  // A negative maxFiles becomes 0 before the cast, which would otherwise turn it into a huge
  // limit. Cutting after the sort keeps the first names in order: "b.txt", "C.txt" and "a.TXT"
  // with a limit of 2 leave "a.TXT" and "b.txt".
  const size_t limit = static_cast<size_t>(std::max(maxFiles, 0));
  if (names.size() > limit) names.resize(limit);
  return names;
}
