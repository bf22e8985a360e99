// Inspecting meshes: MD2 models and object definitions through the game's loaders.
#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <vector>

#include "assets/md2_model.h"
#include "assets/object_def.h"
#include "inspect.h"

namespace {
// Loads a mesh through the game's loader, prints its counts and the box around its points, and on
// request renders it to a PNG. Bounds starts inside out, so the first point added sets both ends
// of each axis. Both inspectors pass corners through flatten, which turns them into the plain
// float list renderTriangles takes.
struct Bounds {
  float lo[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
  float hi[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
  void add(const Vector3& v) {
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], v.XYZ[a]);
      hi[a] = std::max(hi[a], v.XYZ[a]);
    }
  }
  void print(const char* label) const {
    std::printf("%s x %.2f..%.2f  y %.2f..%.2f  z %.2f..%.2f\n", label, lo[0], hi[0], lo[1],
                hi[1], lo[2], hi[2]);
  }
};

std::vector<float> flatten(const std::vector<Vector3>& corners) {
  std::vector<float> out;
  out.reserve(corners.size() * 3);
  for (const Vector3& v : corners) out.insert(out.end(), v.XYZ, v.XYZ + 3);
  return out;
}
}  // namespace

int inspectMd2(ScriptedPlatform& os, const std::string& logical, const InspectRequest& request) {
  // Keep every frame of the file: one range from the first frame to the last the header gives.
  std::vector<unsigned char> bytes;
  readWholeFile(request.hostPath, bytes);
  int32_t frames = 0;
  // The header stores the frame count at byte 40, low byte first: C6 00 00 00 is 198. A shorter
  // file leaves it at 0.
  if (bytes.size() >= 44) frames = static_cast<int32_t>(bytes[40] | bytes[41] << 8 | bytes[42] << 16 | bytes[43] << 24);
  // Keeps the range valid, 0 to 0 at the least; judging a broken file is left to the loader.
  if (frames < 1) frames = 1;
  const AnimRange all[1] = {{0, frames - 1}};
  Md2Model model;
  // The ranges are set before load so that it keeps every frame.
  model.setAnimationRanges(all, 1);
  GLuint dummySkin = 0;
  if (!model.load(logical, "", static_cast<int>(dummySkin), 1) || !model.frameVertices) {
    return failWith(request.hostPath, firstMessage(os).empty() ? "is not a usable MD2 model"
                                                               : firstMessage(os));
  }
  std::printf("md2: %d frames in the file, %d kept, %d triangles, skin %d x %d\n",
              model.fileFrameCount, model.keptFrameCount, model.triangleCount, model.header[2],
              model.header[3]);
  Bounds overall;
  for (size_t f = 0; f < model.frameVertices->size(); ++f) {
    Bounds b;
    // The comma puts each vertex into the frame's box and the overall one in a single pass.
    for (const Vector3& v : (*model.frameVertices)[f]) b.add(v), overall.add(v);
    // Long animations are shortened: 10 frames print 0, 1, 2, dots and 9. With 4 frames, frame 3
    // is the last and is printed, so no dots appear.
    if (f < 3 || f + 1 == model.frameVertices->size()) {
      char label[32];
      std::snprintf(label, sizeof label, "  frame %zu:", f);
      b.print(label);
    } else if (f == 3) {
      std::printf("  ...\n");
    }
  }
  overall.print("all frames:");
  if (request.pngPath.empty() || model.frameVertices->empty()) return 0;
  // Only the first frame is drawn.
  return writePicture(renderTriangles(flatten((*model.frameVertices)[0])), request.pngPath);
}

int inspectObjectDef(ScriptedPlatform& os, const std::string& logical,
                     const InspectRequest& request) {
  ObjectDef mesh;
  mesh.load(logical);
  // Loading returns no status here, so the mesh itself shows whether anything was read.
  if (!mesh.vertices || mesh.triangleCount == 0) {
    return failWith(request.hostPath, "holds no triangles (not an object definition?)");
  }
  // Texture coordinates are stored as single floats, two for each pair, hence the division.
  std::printf("object definition: %d vertices, %d triangles, %zu texture coordinates\n",
              mesh.vertexCount, mesh.triangleCount, mesh.texCoords ? mesh.texCoords->size() / 2 : 0);
  Bounds b;
  for (const Vector3& v : *mesh.vertices) b.add(v);
  b.print("bounds:");
  if (request.pngPath.empty()) return 0;
  return writePicture(renderTriangles(flatten(*mesh.vertices)), request.pngPath);
}
