// Static meshes read from the little text definition files (spikes, gold, towers, power-ups,
// map objects, the UFO), with the placement and gameplay fields of the thing they show.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/math.h"

// No definition count may exceed this; bigger counts are clamped (the shipped meshes have a few
// hundred triangles, and a file that ends early repeats its last line for every missing entry).
constexpr int maxDefinitionEntries = 65536;

class ObjectDef {
 public:
  // Reads the definition file a logical path names. A missing file leaves an empty mesh.
  void load(std::string path);
  // The file format itself, on bytes already in memory.
  void parseDefinition(const char* data, std::size_t length);
  // Drops this record's share of the geometry; the last copy to let go frees it.
  void release();

  void drawAtCell() const;              // spikes, towers, power-ups
  void drawSpinningAtPosition() const;  // gold
  void drawSpinning() const;            // the UFO
  void drawPlaced();                    // map objects
  void updateCellFromPosition();

  int vertexCount = 0;
  int triangleCount = 0;
  int texture = 0;
  int cellX = 0, cellLevel = 0, cellZ = 0;
  char filePath[64] = {};
  int active = 1;
  int powerUpKind = 0;
  int ownerBox = 0;
  float size = 40.0f;
  float angle = 0.0f;
  Vector3 position = vec3(0, 0, 0);
  int carpismaX = 0, carpismaY = 0, carpismaZ = 0;
  float scale = 1.0f;
  // Corners face by face, and (s, t) pairs texture face by texture face. Copies of a record
  // in the world tables share them.
  std::shared_ptr<const std::vector<Vector3>> vertices;
  std::shared_ptr<const std::vector<float>> texCoords;

 private:
  void drawMesh() const;
};

// The common turn of every spinning pickup, in degrees.
extern int spinAngle;
// Once per frame: 6 degrees on, modulo 359.
void advanceSpin();
