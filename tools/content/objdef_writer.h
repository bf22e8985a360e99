// Object definition text files: a triangle mesh with texture coordinates, in the four
// titled sections the program reads (vertices, texture vertices, texture faces, faces).
#pragma once

#include <string>
#include <vector>

struct Vec3 {
  float x, y, z;
};
struct Vec2 {
  float s, t;
};

// Built in world axes (y up) with image coordinates (s to the right, t down from the top
// row); the writer turns both into the file's conventions.
struct Mesh {
  struct Tri {
    int v[3];
    int t[3];
  };
  std::vector<Vec3> vertices;
  std::vector<Vec2> texVertices;
  std::vector<Tri> tris;

  int vertex(Vec3 p);
  int texVertex(Vec2 uv);
  void triangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ta, Vec2 tb, Vec2 tc);
  // Two triangles a-b-c and a-c-d.
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ta, Vec2 tb, Vec2 tc, Vec2 td);
  void append(const Mesh& other);
  void translate(Vec3 d);
  void scale(Vec3 k);
  void rotateY(float degrees);
  void rotateX(float degrees);
  void rotateZ(float degrees);
};

std::string encodeObjectDef(const Mesh& mesh, const std::string& name);
