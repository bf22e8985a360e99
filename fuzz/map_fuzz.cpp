// Map file parser on arbitrary bytes: a file it accepts must write back to bytes it reads the
// same way, and listing it must not fail.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "world/map_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MapFile map;
  std::string error;
  if (!parseMap(data, size, map, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::vector<unsigned char> bytes = serializeMap(map);
  MapFile again;
  if (!parseMap(bytes.data(), bytes.size(), again, error)) std::abort();
  if (serializeMap(again) != bytes) std::abort();
  describeMap(map, true);
  return 0;
}
