// The sky box: six faces 600 units from the player, each with its own clamped texture. The
// bottom face lies under the floor for most views and is left out when no pixel of it can show.
#include <GL/gl.h>

#include "app/resources.h"
#include "assets/camera.h"
#include "game/actors.h"
#include "game/scene.h"
#include "world/world.h"

namespace {

constexpr float half = 600.0f;

struct Corner {
  float s, t, x, y, z;
};

// Faces in the order of res.skyTextures: north, south, down, up, west, east.
constexpr int bottomFace = 2;
constexpr Corner faces[6][4] = {
    {{1, 0, 600, -600, -600}, {1, 1, 600, 600, -600}, {0, 1, -600, 600, -600}, {0, 0, -600, -600, -600}},
    {{1, 0, -600, -600, 600}, {1, 1, -600, 600, 600}, {0, 1, 600, 600, 600}, {0, 0, 600, -600, 600}},
    {{1, 0, -600, -600, -600}, {1, 1, -600, -600, 600}, {0, 1, 600, -600, 600}, {0, 0, 600, -600, -600}},
    {{0, 1, 600, 600, -600}, {0, 0, 600, 600, 600}, {1, 0, -600, 600, 600}, {1, 1, -600, 600, -600}},
    {{1, 1, -600, 600, -600}, {0, 1, -600, 600, 600}, {0, 0, -600, -600, 600}, {1, 0, -600, -600, -600}},
    {{0, 0, 600, -600, -600}, {1, 0, 600, -600, 600}, {1, 1, 600, 600, 600}, {0, 1, 600, 600, -600}},
};

// Whether the bottom face, centred under `centre`, can show anywhere in this frame. Every ray
// from the eye to the face crosses the floor plane first; where it crosses inside the floor, the
// opaque floor drawn later covers that pixel nearer to the eye. Seen from the eye, the face maps
// onto the floor plane as a square scaled by k about the eye; only the parts of that square off
// the floor can let the face through, and they cannot when they lie wholly outside the view.
bool bottomFaceShows(const Vector3& centre, const float clip[16]) {
  const Vector3& eye = camera.eye;
  const float faceY = centre.y() - half;
  // An eye close to the floor could see the floor cut by the near plane; 10 units keeps every
  // visible floor point beyond it for any sensible window shape.
  if (eye.y() < 10.0f || faceY >= 0.0f) return true;
  const float k = eye.y() / (eye.y() - faceY);
  const Rect face = {centre.x() - half, centre.z() - half, centre.x() + half, centre.z() + half};
  const Rect onFloor = {eye.x() + (face.x0 - eye.x()) * k, eye.z() + (face.z0 - eye.z()) * k,
                        eye.x() + (face.x1 - eye.x()) * k, eye.z() + (face.z1 - eye.z()) * k};
  // A margin of 10 units keeps the floor's edge clear of the face's edge on screen by far more
  // than the rasteriser's rounding.
  Rect floor = floorExtent();
  floor = {floor.x0 + 10.0f, floor.z0 + 10.0f, floor.x1 - 10.0f, floor.z1 - 10.0f};
  if (floor.x0 >= floor.x1 || floor.z0 >= floor.z1) return true;
  // The parts of the crossing square beyond each floor edge, as strips.
  Rect strips[4];
  int count = 0;
  if (onFloor.x0 < floor.x0) strips[count++] = {onFloor.x0, onFloor.z0, floor.x0, onFloor.z1};
  if (onFloor.x1 > floor.x1) strips[count++] = {floor.x1, onFloor.z0, onFloor.x1, onFloor.z1};
  if (onFloor.z0 < floor.z0) strips[count++] = {onFloor.x0, onFloor.z0, onFloor.x1, floor.z0};
  if (onFloor.z1 > floor.z1) strips[count++] = {onFloor.x0, floor.z1, onFloor.x1, onFloor.z1};
  for (int i = 0; i < count; ++i) {
    // Back from the floor plane to the face: the part of the face that shows through the strip.
    const Rect& r = strips[i];
    const float inv = 1.0f / k;
    const float x0 = eye.x() + (r.x0 - eye.x()) * inv, x1 = eye.x() + (r.x1 - eye.x()) * inv;
    const float z0 = eye.z() + (r.z0 - eye.z()) * inv, z1 = eye.z() + (r.z1 - eye.z()) * inv;
    const Vector3 corners[4] = {vec3(x0, faceY, z0), vec3(x0, faceY, z1), vec3(x1, faceY, z1),
                                vec3(x1, faceY, z0)};
    if (!outsideView(clip, corners, 4)) return true;
  }
  return false;
}

}  // namespace

void drawSkyBox() {
  const Vector3& p = mymd2.position;
  float clip[16];
  clipMatrix(clip);
  const bool bottom = bottomFaceShows(p, clip);
  // The frame ends its 3D passes with texturing off.
  glEnable(GL_TEXTURE_2D);
  glPushMatrix();
  glTranslatef(p.x(), p.y(), p.z());
  for (int f = 0; f < 6; ++f) {
    if (f == bottomFace && !bottom) continue;
    glBindTexture(GL_TEXTURE_2D, res.skyTextures[f]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBegin(GL_QUADS);
    for (const Corner& c : faces[f]) {
      glTexCoord2f(c.s, c.t);
      glVertex3f(c.x, c.y, c.z);
    }
    glEnd();
  }
  glPopMatrix();
}
