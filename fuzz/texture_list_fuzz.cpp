// "textures.txt" on arbitrary text: the list fits its slots, each path is one clean line, and
// no listed path resolves outside the data folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/data_lists.h"
#include "fuzz/data_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::DataFixture& fixture = fuzz::dataFixture();
  constexpr int slots = 232;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto paths = parseTextureList(text, slots);
  if (paths.size() > size_t(slots)) std::abort();
  for (const std::string& path : paths) {
    if (path.size() > 254 || path.find('\n') != std::string::npos) std::abort();
    if (!path.empty() && path.back() == '\r') std::abort();
    fixture.checkInside(resolveDataPath("C:\\zarvoni\\" + path));
  }
  return 0;
}
