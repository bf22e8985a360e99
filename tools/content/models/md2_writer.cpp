// MD2 writer: header, skin coordinates, triangles and byte-packed frames; no skin names and no
// GL commands, which the game does not read.
#include "md2_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace {

// 17 header fields of 4 bytes each.
constexpr int kHeaderBytes = 68;
// Six floats (24 bytes) and a 16-byte name stand before each frame's vertices.
constexpr int kFrameHeadBytes = 40;

void putFloat(std::vector<uint8_t>& out, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  put32(out, bits);
}

struct PackedFrame {
  float scale[3], translate[3];
  std::vector<uint8_t> bytes;  // x, y, z per vertex, in file axes
};

// Each axis of a frame gets its own offset and step, so its bounds spread over all 256 byte
// values. An axis running from -10 to 41 gets translate -10 and scale 0.2, and a position of 0 on
// it becomes byte 50.
PackedFrame pack(const std::vector<Vec3>& positions) {
  PackedFrame f{};
  std::vector<float> axes[3];
  for (const Vec3& p : positions) {
    axes[0].push_back(p.x);
    axes[1].push_back(-p.z);
    axes[2].push_back(p.y);
  }
  for (int a = 0; a < 3; ++a) {
    auto [lo, hi] = std::minmax_element(axes[a].begin(), axes[a].end());
    float low = axes[a].empty() ? 0 : *lo, high = axes[a].empty() ? 0 : *hi;
    f.translate[a] = low;
    // A flat axis has no extent, and a scale of 0 would make the division below 0/0. With 1/255
    // every vertex gets byte 0 and decodes to `low`.
    f.scale[a] = high > low ? (high - low) / 255 : 1.0f / 255;
  }
  for (size_t v = 0; v < positions.size(); ++v)
    for (int a = 0; a < 3; ++a) {
      float b = std::round((axes[a][v] - f.translate[a]) / f.scale[a]);
      f.bytes.push_back(static_cast<uint8_t>(std::clamp(b, 0.0f, 255.0f)));
    }
  return f;
}

}  // namespace

std::vector<uint8_t> encodeMd2(const ModelFile& model) {
  std::vector<PackedFrame> frames;
  for (const std::vector<Vec3>& positions : model.frames) frames.push_back(pack(positions));

  // A vertex is its bytes in every frame; equal ones merge.
  const size_t vertexCount = model.mesh.vertices.size();
  // Keys are compared after packing, so two vertices closer than a byte step can merge, but only
  // if they agree in every frame. Every frame therefore needs a position for each mesh vertex.
  std::map<std::vector<uint8_t>, int> vertexIds;
  std::vector<int> vertexOf(vertexCount);
  std::vector<size_t> firstOf;
  for (size_t v = 0; v < vertexCount; ++v) {
    std::vector<uint8_t> key;
    for (const PackedFrame& f : frames) key.insert(key.end(), f.bytes.begin() + 3 * v, f.bytes.begin() + 3 * v + 3);
    // The id offered is the next free slot of `firstOf`; when the key is already known, emplace
    // keeps the old id and nothing is pushed, so ids and `firstOf` stay in step.
    auto [it, added] = vertexIds.emplace(key, static_cast<int>(firstOf.size()));
    if (added) firstOf.push_back(v);
    vertexOf[v] = it->second;
  }

  std::map<std::pair<int, int>, int> stIds;
  std::vector<std::pair<int, int>> sts;
  std::vector<int> stOf;
  for (const Vec2& uv : model.mesh.texVertices) {
    // Stored as whole texels: 0.5 on a 256 wide skin becomes 128, and 1 becomes 256.
    std::pair<int, int> st{static_cast<int>(std::lround(uv.s * model.skinWidth)),
                           static_cast<int>(std::lround(uv.t * model.skinHeight))};
    auto [it, added] = stIds.emplace(st, static_cast<int>(sts.size()));
    if (added) sts.push_back(st);
    stOf.push_back(it->second);
  }

  const int32_t verts = static_cast<int32_t>(firstOf.size());
  const int32_t stCount = static_cast<int32_t>(sts.size());
  const int32_t tris = static_cast<int32_t>(model.mesh.tris.size());
  const int32_t frameCount = static_cast<int32_t>(frames.size());
  const int32_t frameSize = kFrameHeadBytes + 4 * verts;
  // The blocks follow each other in the order they are written below: 10 skin coordinates and 5
  // triangles put the triangles at 68 + 40 = 108 and the frames at 108 + 60 = 168. Reordering the
  // writes means changing these offsets too.
  const int32_t stAt = kHeaderBytes, triAt = stAt + 4 * stCount, frameAt = triAt + 12 * tris;
  const int32_t end = frameAt + frameSize * frameCount;
  const int32_t header[17] = {0x32504449, 8,      model.skinWidth, model.skinHeight, frameSize, 0,
                              verts,      stCount, tris,           0,                frameCount,
                              stAt,       stAt,    triAt,          frameAt,          end,
                              end};
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(end));
  for (int32_t h : header) put32(out, static_cast<uint32_t>(h));
  for (const auto& st : sts) {
    put16(out, static_cast<uint16_t>(st.first));
    put16(out, static_cast<uint16_t>(st.second));
  }
  for (const Mesh::Tri& t : model.mesh.tris) {
    // Triangles index the merged lists, not the mesh's own; ids must fit in 16 bits.
    for (int v : t.v) put16(out, static_cast<uint16_t>(vertexOf[static_cast<size_t>(v)]));
    for (int s : t.t) put16(out, static_cast<uint16_t>(stOf[static_cast<size_t>(s)]));
  }
  for (size_t f = 0; f < frames.size(); ++f) {
    for (float s : frames[f].scale) putFloat(out, s);
    for (float t : frames[f].translate) putFloat(out, t);
    char name[16] = {};
    // Copies at most 15 characters into a zeroed array, so the name always ends in a zero; a frame
    // without a name gets an empty one.
    if (f < model.frameNames.size()) std::strncpy(name, model.frameNames[f].c_str(), sizeof name - 1);
    out.insert(out.end(), name, name + sizeof name);
    // Runs in id order, which is what the triangle indices count on.
    for (size_t v : firstOf) {
      out.insert(out.end(), frames[f].bytes.begin() + 3 * v, frames[f].bytes.begin() + 3 * v + 3);
      out.push_back(0);  // normal index: the game lights nothing
    }
  }
  return out;
}

void writeModel(Output& out, const std::string& relative, const ModelFile& model) {
  out.write(relative, encodeMd2(model));
}
