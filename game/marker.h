// The marker triangle set over a place: the editor's current element and the point a boss walks
// to. Sends its three corners inside glBegin(GL_TRIANGLES) ... glEnd().
#pragma once

#include <GL/gl.h>

#include "core/math.h"

// `a` is the low corner of the place; the triangle stands upside down 20 to 40 units above it.
inline void markerTriangle(const Vector3& a) {
  glVertex3f(a.x() + 20, a.y() + 20, a.z() + 20);
  glVertex3f(a.x(), a.y() + 40, a.z() + 20);
  glVertex3f(a.x() + 40, a.y() + 40, a.z() + 20);
}
