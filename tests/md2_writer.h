// Writes small MD2 files for tests and benchmarks: every frame shares the vertex bytes and differs
// only by its translation, so a kept frame can be traced back to its file frame.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct Md2Fixture {
  int32_t skinWidth = 64;
  int32_t skinHeight = 32;
  std::vector<std::array<int16_t, 2>> texCoords = {{0, 0}, {32, 0}, {0, 16}};
  std::vector<std::array<uint8_t, 3>> vertices = {{0, 0, 0}, {200, 0, 0}, {0, 0, 200}};
  std::vector<std::array<int16_t, 6>> triangles = {{0, 1, 2, 0, 1, 2}};
  int frameCount = 1;
  float scale[3] = {1, 1, 1};
  float translate[3] = {0, 0, 0};
  float frameStepX = 1;  // file frame f is moved by f * frameStepX along the file's x axis
};

// Header fields by byte offset.
enum Md2HeaderOffset {
  md2FrameSizeAt = 16, md2VertexCountAt = 24, md2TexCoordCountAt = 28, md2TriangleCountAt = 32,
  md2FrameCountAt = 40, md2TexCoordOffsetAt = 48, md2TriangleOffsetAt = 52, md2FrameOffsetAt = 56
};

inline void putInt32(std::vector<unsigned char>& out, size_t at, int32_t v) {
  std::memcpy(out.data() + at, &v, 4);  // the test machines are little-endian, like the format
}

template <typename T>
void appendRaw(std::vector<unsigned char>& out, const T& v) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(&v);
  out.insert(out.end(), p, p + sizeof v);
}

inline std::vector<unsigned char> writeMd2(const Md2Fixture& m) {
  const int32_t vertexCount = static_cast<int32_t>(m.vertices.size());
  const int32_t stCount = static_cast<int32_t>(m.texCoords.size());
  const int32_t triCount = static_cast<int32_t>(m.triangles.size());
  const int32_t frameSize = 40 + 4 * vertexCount;
  const int32_t stOffset = 68;
  const int32_t triOffset = stOffset + 4 * stCount;
  const int32_t frameOffset = triOffset + 12 * triCount;
  const int32_t end = frameOffset + frameSize * m.frameCount;
  const int32_t header[17] = {0x32504449, 8, m.skinWidth, m.skinHeight, frameSize, 0, vertexCount,
                              stCount, triCount, 0, m.frameCount, stOffset, stOffset, triOffset,
                              frameOffset, end, end};
  std::vector<unsigned char> out;
  for (int32_t h : header) appendRaw(out, h);
  for (const auto& st : m.texCoords) appendRaw(out, st);
  for (const auto& tri : m.triangles) appendRaw(out, tri);
  for (int f = 0; f < m.frameCount; ++f) {
    for (float s : m.scale) appendRaw(out, s);
    appendRaw(out, m.translate[0] + f * m.frameStepX);
    appendRaw(out, m.translate[1]);
    appendRaw(out, m.translate[2]);
    char name[16] = "frame";
    appendRaw(out, name);
    for (const auto& v : m.vertices) {
      out.insert(out.end(), v.begin(), v.end());
      out.push_back(0);  // normal index
    }
  }
  return out;
}

// A model of `triangleCount` triangles over a ring of vertices, as a bench or fuzz seed wants.
inline Md2Fixture ringModel(int triangleCount, int frameCount) {
  Md2Fixture m;
  m.frameCount = frameCount;
  m.vertices.clear();
  m.triangles.clear();
  const int vertexCount = triangleCount / 2 + 2;
  for (int v = 0; v < vertexCount; ++v) {
    m.vertices.push_back({static_cast<uint8_t>(v * 7), static_cast<uint8_t>(v * 13),
                          static_cast<uint8_t>(v * 29)});
  }
  for (int t = 0; t < triangleCount; ++t) {
    const int16_t a = static_cast<int16_t>(t % vertexCount);
    const int16_t b = static_cast<int16_t>((t + 1) % vertexCount);
    const int16_t c = static_cast<int16_t>((t + 2) % vertexCount);
    m.triangles.push_back({a, b, c, 0, 1, 2});
  }
  return m;
}
