// MD2 files: the parser that keeps only the frames a model's ranges ask for, and Md2Model::load.
#include "assets/md2_model.h"

#include <algorithm>
#include <cstring>

#include "platform/file_bytes.h"
#include "assets/textures.h"
#include "platform/data_folder.h"
#include "platform/platform.h"

namespace {

// Each name is the index of a 32-bit word, so field k starts at byte 4k: kFrameOffset is 14 and
// sits at byte 56.
enum HeaderField {
  kIdent, kVersion, kSkinWidth, kSkinHeight, kFrameSize, kSkinCount, kVertexCount,
  kTexCoordCount, kTriangleCount, kGlCommandCount, kFrameCount, kSkinOffset, kTexCoordOffset,
  kTriangleOffset, kFrameOffset, kGlCommandOffset, kEndOffset
};

constexpr size_t headerBytes = 68;
constexpr int32_t md2Ident = 0x32504449;  // "IDP2"
constexpr int64_t frameHeadBytes = 40;    // scale, translate, name
constexpr int64_t triangleBytes = 12;
constexpr int64_t texCoordBytes = 4;

// Built from single bytes, so neither the host's byte order nor the pointer's alignment matters;
// memcpy then takes the bits over as signed.
int32_t readInt32(const unsigned char* p) {
  const uint32_t u = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                     static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
  int32_t v;
  std::memcpy(&v, &u, sizeof v);
  return v;
}

int16_t readInt16(const unsigned char* p) {
  const uint16_t u = static_cast<uint16_t>(p[0] | p[1] << 8);
  int16_t v;
  std::memcpy(&v, &u, sizeof v);
  return v;
}

float readFloat(const unsigned char* p) {
  const int32_t bits = readInt32(p);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// Whether `count` items of `itemBytes` starting at `offset` lie inside the file.
bool fits(int64_t offset, int64_t count, int64_t itemBytes, size_t size) {
  // The counts and sizes come from 32-bit fields, so the 64-bit product cannot overflow.
  return offset >= 0 && count >= 0 && offset + count * itemBytes <= static_cast<int64_t>(size);
}

// Both ends count, so {5, 9} gives 5; a reversed range gives 0 instead of a negative length.
int64_t rangeLength(const AnimRange& r) {
  return std::max<int64_t>(0, static_cast<int64_t>(r.last) - r.first + 1);
}

int clampRangeCount(int n) { return std::clamp(n, 0, md2MaxRanges); }

// The first range holding file frame f, or -1.
int rangeOf(int f, const AnimRange* ranges, int count) {
  for (int k = 0; k < count; ++k) {
    if (ranges[k].first <= f && f <= ranges[k].last) return k;
  }
  return -1;
}

void message(const std::string& text) {
  platform().showMessage(text, "HATA", MessageIcon::Information, false);
}

// No terminator is needed: the buffer starts zeroed and the last byte is never written.
void copyPath(char (&to)[64], const std::string& from) {
  std::memcpy(to, from.data(), std::min(from.size(), sizeof to - 1));
}

}  // namespace

Md2Status parseMd2(const unsigned char* data, size_t size, const AnimRange* ranges, int rangeCount,
                   int32_t header[17], Md2Geometry& geometry) {
  geometry = Md2Geometry{};
  // Words past the end of a short file become 0, so the header is fully written even when the file
  // is rejected.
  for (size_t i = 0; i < 17; ++i) header[i] = i * 4 + 4 <= size ? readInt32(data + i * 4) : 0;
  if (size < headerBytes || header[kIdent] != md2Ident || header[kVersion] != 8) {
    return Md2Status::NotMd2;
  }
  const int64_t vertexCount = header[kVertexCount];
  const int64_t texCoordCount = header[kTexCoordCount];
  const int64_t triangleCount = header[kTriangleCount];
  const int64_t frameCount = header[kFrameCount];
  const int64_t frameSize = header[kFrameSize];
  // The frame size must cover its head and 4 bytes per vertex, at least 440 for 100 vertices, so
  // the vertex loop below stays inside its frame. The skin sizes are checked because they become
  // divisors.
  if (vertexCount < 0 || frameSize < frameHeadBytes + 4 * vertexCount ||
      !fits(header[kTexCoordOffset], texCoordCount, texCoordBytes, size) ||
      !fits(header[kTriangleOffset], triangleCount, triangleBytes, size) ||
      !fits(header[kFrameOffset], frameCount, frameSize, size) ||
      (texCoordCount > 0 && (header[kSkinWidth] <= 0 || header[kSkinHeight] <= 0))) {
    return Md2Status::NotMd2;
  }
  // 2730 triangles make 8190 corners, which fit the 8192 entries of interpolationBuffer;
  // interpolate() does not check that size itself.
  if (triangleCount > md2MaxTriangles) return Md2Status::TooManyTriangles;

  // Each triangle: three vertex indices, then three texture-coordinate indices.
  std::vector<int> corners(static_cast<size_t>(triangleCount) * 6);
  const unsigned char* tri = data + header[kTriangleOffset];
  for (size_t i = 0; i < corners.size(); ++i) {
    corners[i] = readInt16(tri + 2 * i);
    // Positions 0 to 2 of each six index vertices, 3 to 5 texture coordinates. Checking them here
    // lets the loops below look them up unchecked.
    const int64_t limit = (i % 6) < 3 ? vertexCount : texCoordCount;
    if (corners[i] < 0 || corners[i] >= limit) return Md2Status::NotMd2;
  }

  const unsigned char* st = data + header[kTexCoordOffset];
  const float width = static_cast<float>(header[kSkinWidth]);
  const float height = static_cast<float>(header[kSkinHeight]);
  std::vector<float> texCoords;
  texCoords.reserve(static_cast<size_t>(triangleCount) * 6);
  for (int64_t t = 0; t < triangleCount; ++t) {
    for (int c = 0; c < 3; ++c) {
      // Texture coordinates are stored in texels: s = 64 on a skin 256 wide becomes 0.25.
      const unsigned char* entry = st + texCoordBytes * corners[t * 6 + 3 + c];
      texCoords.push_back(static_cast<float>(readInt16(entry)) / width);
      texCoords.push_back(static_cast<float>(readInt16(entry + 2)) / height);
    }
  }

  // A frame in several overlapping ranges is kept once but counted in each, so some kept-frame
  // arrays stay unfilled at the end; they repeat the last filled pose rather than hold nothing.
  rangeCount = clampRangeCount(rangeCount);
  // With ranges {0, 3} and {2, 5} this counts 8, but only file frames 0 to 5 get stored; the last
  // two arrays then repeat frame 5.
  size_t keptFrames = 0;
  for (int k = 0; k < rangeCount; ++k) keptFrames += static_cast<size_t>(rangeLength(ranges[k]));
  std::vector<std::vector<Vector3>> frames(keptFrames);
  // Sized at the first frame read, whose bytes the file holds: a header with no frames must
  // not make the count of vertices it claims cost memory.
  std::vector<Vector3> decoded;
  size_t filled = 0;
  // Frames are stored in file order, not range order, so the numbers from renumberRanges match
  // them when the ranges ascend without overlapping.
  for (int64_t f = 0; f < frameCount && filled < keptFrames; ++f) {
    if (rangeOf(static_cast<int>(f), ranges, rangeCount) < 0) continue;
    decoded.resize(static_cast<size_t>(vertexCount));
    const unsigned char* frame = data + header[kFrameOffset] + f * frameSize;
    float scale[3], translate[3];
    for (int a = 0; a < 3; ++a) {
      scale[a] = readFloat(frame + 4 * a);
      translate[a] = readFloat(frame + 12 + 4 * a);
    }
    // The file is z-up; the world is y-up with the file's y axis running along -z.
    for (int64_t v = 0; v < vertexCount; ++v) {
      const unsigned char* b = frame + frameHeadBytes + 4 * v;
      // Swapping the axes with one sign change is a pure rotation, so the triangles keep their
      // winding.
      decoded[v] = vec3(b[0] * scale[0] + translate[0], b[2] * scale[2] + translate[2],
                        -(b[1] * scale[1] + translate[1]));
    }
    std::vector<Vector3>& out = frames[filled++];
    out.reserve(static_cast<size_t>(triangleCount) * 3);
    for (int64_t t = 0; t < triangleCount; ++t) {
      // Same triangle and corner order as texCoords, so one index serves both arrays.
      for (int c = 0; c < 3; ++c) out.push_back(decoded[corners[t * 6 + c]]);
    }
  }
  // Every kept frame ends up with the same number of corners; if no frame was read, they all lie
  // at the origin.
  for (size_t m = filled; m < keptFrames; ++m) {
    frames[m] = filled > 0 ? frames[filled - 1]
                           : std::vector<Vector3>(static_cast<size_t>(triangleCount) * 3,
                                                  vec3(0, 0, 0));
  }
  // Handed over only now, so each earlier return leaves the geometry empty.
  geometry.texCoords = std::move(texCoords);
  geometry.frameVertices = std::move(frames);
  return Md2Status::Ok;
}

void renumberRanges(const AnimRange* ranges, int rangeCount, AnimRange* out) {
  int64_t start = 0;
  for (int k = 0; k < clampRangeCount(rangeCount); ++k) {
    // File ranges {10, 14} and {30, 32} become {0, 4} and {5, 7}. An empty range ends one before
    // its start and takes up no number.
    const int64_t last = start + rangeLength(ranges[k]) - 1;
    out[k] = {static_cast<int32_t>(start), static_cast<int32_t>(last)};
    start = last + 1;
  }
}

// Has to run before load, which reads animRanges. Entries from n on keep their values.
void Md2Model::setAnimationRanges(const AnimRange* ranges, int n) {
  std::copy(ranges, ranges + clampRangeCount(n), animRanges);
}

// The paths and the skin are set before the model file is read, so they stay set on failure; the
// counts, geometry and playRanges change only after a successful parse.
bool Md2Model::load(std::string path, std::string skinPath, int textureName, int rangeCount) {
  copyPath(modelPath, path);
  if (textureName == -1) {
    copyPath(texturePath, skinPath);
    loadDDSTexture(&texture, skinPath);
  } else {
    texture = static_cast<GLuint>(textureName);
  }

  std::vector<unsigned char> bytes;
  if (!readFileBytes(resolveDataPath(path), bytes)) {
    message(path + " Adl\xFD dosya bulunamam\xFD\xFEt\xFDr");
    return false;
  }
  Md2Geometry geometry;
  const Md2Status status =
      parseMd2(bytes.data(), bytes.size(), animRanges, rangeCount, header, geometry);
  if (status != Md2Status::Ok) {
    message(path + (status == Md2Status::NotMd2
                        ? " Adl\xFD dosya MD2 deildir!"
                        : " Adl\xFD dosyada 2730'dan fazla \xFC\xE7gen var!"));
    return false;
  }
  triangleCount = header[kTriangleCount];
  fileFrameCount = header[kFrameCount];
  // Read before the move below empties the vector.
  keptFrameCount = static_cast<int32_t>(geometry.frameVertices.size());
  texCoords = std::make_shared<const std::vector<float>>(std::move(geometry.texCoords));
  frameVertices = std::make_shared<const std::vector<std::vector<Vector3>>>(
      std::move(geometry.frameVertices));
  // animRanges keeps the file's frame numbers; playRanges holds indices into frameVertices, which
  // the animation steps through.
  renumberRanges(animRanges, rangeCount, playRanges);
  return true;
}

// Afterwards interpolate() returns 0; the header, counts and ranges stay as they were.
void Md2Model::releaseFrames() {
  texCoords.reset();
  frameVertices.reset();
}
