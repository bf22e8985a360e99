// libFuzzer target for the MD2 parser: any bytes, with overlapping and plain range sets.
#include <cstdlib>

#include "assets/md2_model.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  static const AnimRange player[] = {{0, 39}, {40, 45}, {46, 53}, {66, 71}};
  static const AnimRange rider[] = {{0, 17}, {17, 34}, {60, 70}};
  const struct {
    const AnimRange* ranges;
    int count;
  } sets[] = {{player, 4}, {rider, 3}};
  for (const auto& set : sets) {
    int32_t header[17];
    Md2Geometry geometry;
    const Md2Status status = parseMd2(data, size, set.ranges, set.count, header, geometry);
    if (status != Md2Status::Ok) {
      if (!geometry.frameVertices.empty() || !geometry.texCoords.empty()) std::abort();
      continue;
    }
    // Every kept frame holds one vertex per corner, and corners fit the shared buffer.
    const size_t corners = geometry.texCoords.size() / 2;
    const size_t triangles = static_cast<size_t>(header[8]);  // header triangle count
    if (corners > md2BufferVertices || corners != triangles * 3) std::abort();
    for (const auto& frame : geometry.frameVertices) {
      if (frame.size() != corners) std::abort();
    }
  }
  return 0;
}
