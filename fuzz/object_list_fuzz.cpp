// The editor's object file list on arbitrary folder listings ('/' separates the names, as no
// file name holds one): only ".txt" files, in case-insensitive order, at most the table's 32,
// and each one's definition path resolves inside the data folder or not at all.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/data_lists.h"
#include "fuzz/data_fixture.h"

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::DataFixture& fixture = fuzz::dataFixture();
  std::vector<std::string> names;
  const std::string listing(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start <= listing.size();) {
    const size_t end = std::min(listing.find('/', start), listing.size());
    if (end > start) names.push_back(listing.substr(start, end - start));
    start = end + 1;
  }
  const size_t txt = size_t(std::count_if(names.begin(), names.end(), [](const std::string& n) {
    return n.size() >= 4 && lower(n.substr(n.size() - 4)) == ".txt";
  }));

  const std::vector<std::string> files = objectFileList(names, 32);
  if (files.size() != std::min<size_t>(txt, 32)) std::abort();
  for (size_t i = 0; i < files.size(); ++i) {
    if (lower(files[i].substr(files[i].size() - 4)) != ".txt") std::abort();
    if (std::find(names.begin(), names.end(), files[i]) == names.end()) std::abort();
    if (i > 0 && lower(files[i]) < lower(files[i - 1])) std::abort();
    fixture.checkInside(resolveDataPath("C:\\zarvoni\\objects\\" + files[i]));
  }
  return 0;
}
