// A point with a velocity under per-frame gravity and damping: the jump, the death throws and
// the debris particles. Thirteen 32-bit words.
#pragma once

#include <cstdint>

#include "core/math.h"

struct BallisticBody {
  float gravityScale = 1.0f;  // times the global per-frame gravity
  Vector3 pos = {};
  Vector3 vel = {};                         // per frame
  Vector3 damping = {{0.99f, 0.0f, 0.99f}};  // x and z per frame; y is never applied
  int32_t cell[3] = {};                      // cell indices of pos
};
static_assert(sizeof(BallisticBody) == 13 * 4, "thirteen words");

// A body with the given gravity scale, position and velocity, the rest as constructed.
inline BallisticBody ballisticBody(float gravityScale, Vector3 pos, Vector3 vel) {
  BallisticBody body;
  body.gravityScale = gravityScale;
  body.pos = pos;
  body.vel = vel;
  return body;
}

void updateCell(BallisticBody& body);
