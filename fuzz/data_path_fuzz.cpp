// The data-path resolver on arbitrary logical paths: whatever it finds exists and lies inside
// the data folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/data_fixture.h"
#include "platform/data_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::DataFixture& fixture = fuzz::dataFixture();
  const std::string path(reinterpret_cast<const char*>(data), size);
  fixture.checkInside(resolveDataPath(path));
  // Most inputs lack a data root; the same bytes under one reach the component walk.
  const std::string rooted = "C:\\zarvoni\\" + path;
  fixture.checkInside(resolveDataPath(rooted));
  bool ok = false;
  if (stripDataRoot(rooted, ok) != path || !ok) std::abort();
  return 0;
}
