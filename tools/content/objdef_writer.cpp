// Object definition writer. The file's axes differ from the world's: a vertex line holds
// (-x, z, y), and a texture vertex holds v counted upwards from the image's bottom.
#include "objdef_writer.h"

#include <cmath>
#include <cstdio>

// Collects triangles in a mesh and writes it out as the text of an object definition. Positions
// and texture points live in two separate lists, and each triangle holds zero-based indices into
// both, so adding to a list never disturbs earlier triangles. Moving, scaling and turning touch
// only the positions, about the model's origin, which makes their order matter. The encoder leaves
// the mesh unchanged and converts axes and indices as it writes.
int Mesh::vertex(Vec3 p) {
  vertices.push_back(p);
  return static_cast<int>(vertices.size()) - 1;
}

int Mesh::texVertex(Vec2 uv) {
  texVertices.push_back(uv);
  return static_cast<int>(texVertices.size()) - 1;
}

void Mesh::triangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ta, Vec2 tb, Vec2 tc) {
  Tri tri{{vertex(a), vertex(b), vertex(c)}, {texVertex(ta), texVertex(tb), texVertex(tc)}};
  tris.push_back(tri);
}

// Corners go round the outline; the quad is split along a to c, and both halves share those two
// vertices.
void Mesh::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ta, Vec2 tb, Vec2 tc, Vec2 td) {
  int va = vertex(a), vb = vertex(b), vc = vertex(c), vd = vertex(d);
  int ua = texVertex(ta), ub = texVertex(tb), uc = texVertex(tc), ud = texVertex(td);
  tris.push_back({{va, vb, vc}, {ua, ub, uc}});
  tris.push_back({{va, vc, vd}, {ua, uc, ud}});
}

// The other mesh must not be this one, since inserting a vector's own range into itself is
// undefined.
void Mesh::append(const Mesh& other) {
  // The offsets are taken before the lists grow: appended to a mesh of 24 vertices, corners 0, 1,
  // 2 become 24, 25, 26.
  int vo = static_cast<int>(vertices.size()), to = static_cast<int>(texVertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  texVertices.insert(texVertices.end(), other.texVertices.begin(), other.texVertices.end());
  for (Tri t : other.tris) {
    for (int i = 0; i < 3; ++i) {
      t.v[i] += vo;
      t.t[i] += to;
    }
    tris.push_back(t);
  }
}

void Mesh::translate(Vec3 d) {
  for (Vec3& p : vertices) p = {p.x + d.x, p.y + d.y, p.z + d.z};
}

void Mesh::scale(Vec3 k) {
  for (Vec3& p : vertices) p = {p.x * k.x, p.y * k.y, p.z * k.z};
}

// At 90 degrees (1, 0, 0) goes to (0, 0, -1), the same sense as aboutY.
void Mesh::rotateY(float degrees) {
  float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
  for (Vec3& p : vertices) p = {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}

void Mesh::rotateX(float degrees) {
  float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
  for (Vec3& p : vertices) p = {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
}

void Mesh::rotateZ(float degrees) {
  float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
  for (Vec3& p : vertices) p = {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

namespace {

// Fixed decimals: the same text on every run, and no "-0.0000".
std::string number(float v) {
  // Anything under half of the last printed decimal becomes plain zero; -0.00003 would otherwise
  // keep its sign.
  if (std::fabs(v) < 0.00005f) v = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
  return buf;
}

}  // namespace

std::string encodeObjectDef(const Mesh& mesh, const std::string& name) {
  std::string out = "Vertices of " + name + "\n" + std::to_string(mesh.vertices.size()) + "\n";
  // The point (1, 2, 3) is written as -1, 3, 2. Swapping two axes and negating one cancel out, so
  // the triangles keep their winding.
  for (const Vec3& p : mesh.vertices)
    out += number(-p.x) + " " + number(p.z) + " " + number(p.y) + "\n";
  out += "Texture vertices\n" + std::to_string(mesh.texVertices.size()) + "\n";
  for (const Vec2& uv : mesh.texVertices) out += number(uv.s) + " " + number(1.0f - uv.t) + " 0.0000\n";
  out += "Texture faces\n" + std::to_string(mesh.tris.size()) + "\n";
  // The file counts from 1. Both face lists follow the same triangle order, which is what pairs a
  // texture face with its face.
  for (const Mesh::Tri& t : mesh.tris)
    out += std::to_string(t.t[0] + 1) + " " + std::to_string(t.t[1] + 1) + " " + std::to_string(t.t[2] + 1) + "\n";
  out += "Faces\n" + std::to_string(mesh.tris.size()) + "\n";
  for (const Mesh::Tri& t : mesh.tris)
    out += std::to_string(t.v[0] + 1) + " " + std::to_string(t.v[1] + 1) + " " + std::to_string(t.v[2] + 1) + "\n";
  return out;
}
