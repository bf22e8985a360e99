// The small records of the world tables: boxes and their movers (whose byte layout is also the
// map file's), tower parameters, wall and gate panels, laser beams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/math.h"
#include "world/projectile.h"

// Capacities of the box table and of the side tables of map objects and doors.
constexpr int maxBoxes = 512;
constexpr int maxMapObjects = 128;
constexpr int maxDoors = 128;

// An axis-aligned block of whole cells. Stored in map files byte for byte: 244 bytes,
// little-endian, so nothing may be added, removed or reordered here.
struct Box {
  int32_t cellX = 0;
  int32_t cellLevel = 0;
  int32_t cellZ = 0;
  int32_t reserved0 = 0;
  float currentY = 0.0f;  // drawn height now; moves towards y or falls
  float AzalmaHizi = 0.5f;
  int32_t sizeX = 1;
  int32_t sizeLevels = 1;
  int32_t sizeZ = 1;
  int32_t visible = 1;
  float x = 0.0f;  // minimum corner in world units
  float y = 0.0f;
  float z = 0.0f;
  int32_t Patlayabilir = 0;
  int32_t index = 0;
  int32_t reserved1 = 0;
  int32_t faceTextures[6] = {19, 19, 19, 19, 19, 19};
  int32_t powerUpKind = 0;
  int32_t hasPowerUp = 0;
  float texRepeat[3] = {1.0f, 0.0f, 1.0f};
  float UzunX = 0.0f;
  float UzunY = 0.0f;
  float UzunZ = 0.0f;
  int32_t KutuDusebilir = 0;
  int32_t playerOnTop = 0;
  int32_t BoxYon = 0;
  Vector3 corners[8] = {};
  uint8_t reserved2[16] = {};  // written as zero, ignored on reading
};
static_assert(sizeof(Vector3) == 12, "three packed floats");
static_assert(sizeof(Box) == 244, "map file box record");
static_assert(offsetof(Box, reserved0) == 12 && offsetof(Box, currentY) == 16 &&
                  offsetof(Box, AzalmaHizi) == 20 && offsetof(Box, sizeX) == 24 &&
                  offsetof(Box, sizeLevels) == 28 && offsetof(Box, sizeZ) == 32 &&
                  offsetof(Box, visible) == 36 && offsetof(Box, x) == 40 &&
                  offsetof(Box, y) == 44 && offsetof(Box, z) == 48 &&
                  offsetof(Box, Patlayabilir) == 52 && offsetof(Box, index) == 56 &&
                  offsetof(Box, reserved1) == 60 && offsetof(Box, faceTextures) == 64 &&
                  offsetof(Box, powerUpKind) == 88 && offsetof(Box, hasPowerUp) == 92 &&
                  offsetof(Box, texRepeat) == 96 && offsetof(Box, UzunX) == 108 &&
                  offsetof(Box, UzunY) == 112 && offsetof(Box, UzunZ) == 116 &&
                  offsetof(Box, KutuDusebilir) == 120 && offsetof(Box, playerOnTop) == 124 &&
                  offsetof(Box, BoxYon) == 128 && offsetof(Box, corners) == 132 &&
                  offsetof(Box, reserved2) == 228,
              "map file box layout");

// Sets the eight corners from the minimum corner and the lengths: bottom four slightly above
// the floor so a box standing on another does not z-fight with it, then the top four.
void computeCorners(Box& box);

// Slides one box back and forth. 28 bytes in memory; the map file stores the same fields in
// another order.
struct BoxMover {
  int32_t axis = 0;      // 0 = x, 1 = z, 2 = y
  int32_t distance = 0;  // travel in steps of 20 world units
  int32_t box = 0;       // index into boxes
  float speed = 0.0f;    // step per frame; its sign flips at each end
  Vector3 start = {};    // the box's position when the mover was made
};
static_assert(sizeof(BoxMover) == 28 && offsetof(BoxMover, axis) == 0 &&
                  offsetof(BoxMover, distance) == 4 && offsetof(BoxMover, box) == 8 &&
                  offsetof(BoxMover, speed) == 12 && offsetof(BoxMover, start) == 16,
              "box mover layout");

// Entry i describes tower i beside towers[i].
struct TowerParams {
  std::vector<Projectile> shots;
  float Mesafe = 200.0f;  // firing range in world units
  int32_t Hasar = 10;     // damage per hit
  float Hiz = 1.4f;       // projectile speed
  int32_t Frekans = 1000; // ms between shots
  uint32_t lastShot = 0;  // frameTime of the last shot
};

// A textured vertical square: puzzle panels (corners are offsets from the cell, recomputed from
// Yon before each draw) and gate frames (absolute corners).
struct Panel {
  Vector3 corners[4] = {};
  int32_t cellX = 0;
  int32_t cellLevel = 0;
  int32_t cellZ = 0;
  int32_t Yon = 0;
  int32_t visible = 0;
  int32_t texture = 0;
  int32_t spinAngle = 0;  // gate frames: the marker's turn in degrees
};

struct Laser {
  Vector3 Point1 = {};
  Vector3 Point2 = {};
};
static_assert(sizeof(Laser) == 24, "map file laser record");
