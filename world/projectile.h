// A point that flies straight on: tower shots and the laser gun's shot vertices.
#pragma once

#include <cstdint>

#include "core/math.h"

struct Projectile {
  Vector3 position = {};
  Vector3 direction = {};
  float speed = 0.0f;
  int32_t cellX = 0;
  int32_t cellLevel = 0;
  int32_t cellZ = 0;
};
