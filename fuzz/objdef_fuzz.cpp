// libFuzzer target: the object definition reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "assets/object_def.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ObjectDef def;
  def.parseDefinition(reinterpret_cast<const char*>(data), size);
  // The arrays must always cover what a draw would read.
  const std::size_t corners = static_cast<std::size_t>(def.triangleCount) * 3;
  if (def.vertexCount < 0 || def.triangleCount < 0 || def.vertices->size() != corners ||
      def.texCoords->size() < corners * 2) {
    std::abort();
  }
  return 0;
}
