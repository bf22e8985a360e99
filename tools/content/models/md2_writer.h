// MD2 files: the triangles and skin coordinates of a mesh with one set of vertex positions per
// frame. Positions are given in the model's axes (x forward, y up, z right); the file is z-up
// with its y axis running along -z, and stores each frame as bytes scaled to the frame's bounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "../objdef_writer.h"
#include "../output.h"

struct ModelFile {
  int skinWidth = 256, skinHeight = 256;
  Mesh mesh;  // triangles and skin coordinates (0..1, t down); its positions are not used
  std::vector<std::string> frameNames;
  std::vector<std::vector<Vec3>> frames;  // per frame, one position per mesh vertex
};

// Vertices that land on the same bytes in every frame, and equal skin coordinates, are stored
// once.
std::vector<uint8_t> encodeMd2(const ModelFile& model);

// Encodes it and writes it under its logical relative path ("MD2s\\bomb2.md2").
void writeModel(Output& out, const std::string& relative, const ModelFile& model);
