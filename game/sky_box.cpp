// The sky box: six faces 600 units from the player, each with its own clamped texture. Of each
// face only the pixels that can show in the frame (not under the floor, not out of view) are
// shaded: only the window rectangle round what can show is rasterised, and inside it the
// floor's depth, laid down first, drops the pixels the floor will cover.
#include <GL/gl.h>

#include <algorithm>

#include "assets/camera.h"
#include "core/resources.h"
#include "game/actors.h"
#include "game/scene.h"
#include "world/world.h"

namespace {

struct Corner {
  float s, t, x, y, z;
};

// Faces in the order of res.skyTextures: north, south, down, up, west, east.
constexpr Corner faces[6][4] = {
    {{1, 0, 600, -600, -600}, {1, 1, 600, 600, -600}, {0, 1, -600, 600, -600}, {0, 0, -600, -600, -600}},
    {{1, 0, -600, -600, 600}, {1, 1, -600, 600, 600}, {0, 1, 600, 600, 600}, {0, 0, 600, -600, 600}},
    {{1, 0, -600, -600, -600}, {1, 1, -600, -600, 600}, {0, 1, 600, -600, 600}, {0, 0, 600, -600, -600}},
    {{0, 1, 600, 600, -600}, {0, 0, 600, 600, 600}, {1, 0, -600, 600, 600}, {1, 1, -600, 600, -600}},
    {{1, 1, -600, 600, -600}, {0, 1, -600, 600, 600}, {0, 0, -600, -600, 600}, {1, 0, -600, -600, -600}},
    {{0, 0, 600, -600, -600}, {1, 0, 600, -600, 600}, {1, 1, 600, 600, 600}, {0, 1, 600, 600, -600}},
};

// A convex polygon; four corners and one more per cut keep it well inside this.
struct Polygon {
  Vector3 v[12];
  int n = 0;
};

// The points with a x + b y + c z + d <= 0.
struct HalfSpace {
  float a, b, c, d;
  float at(const Vector3& p) const { return a * p.x() + b * p.y() + c * p.z() + d; }
};

Polygon cut(const Polygon& in, const HalfSpace& h) {
  Polygon out;
  for (int i = 0; i < in.n; ++i) {
    const Vector3& p = in.v[i];
    const Vector3& q = in.v[(i + 1) % in.n];
    const float fp = h.at(p), fq = h.at(q);
    if (fp <= 0.0f) out.v[out.n++] = p;
    if ((fp < 0.0f && fq > 0.0f) || (fp > 0.0f && fq < 0.0f)) {
      out.v[out.n++] = p + (q - p) * (fp / (fp - fq));
    }
  }
  return out;
}

// Grows `box` (x, y, width, height; width 0 while empty) by the rectangle `b`.
void addBox(const int b[4], int box[4]) {
  if (box[2] == 0) {
    std::copy(b, b + 4, box);
    return;
  }
  const int x1 = std::max(box[0] + box[2], b[0] + b[2]), y1 = std::max(box[1] + box[3], b[1] + b[3]);
  box[0] = std::min(box[0], b[0]);
  box[1] = std::min(box[1], b[1]);
  box[2] = x1 - box[0];
  box[3] = y1 - box[1];
}

// Grows `box` by the window rectangle of a part.
void addPart(const Polygon& part, const float clip[16], int box[4]) {
  int b[4];
  if (part.n > 0 && windowBox(clip, part.v, part.n, b)) addBox(b, box);
}

// The window rectangle round every pixel of a face that can show in this frame; false when
// none can. A face point P under the floor plane is seen along a ray that crosses the plane
// first, at a point Q nearer to the eye; where Q lies on the floor, the opaque floor drawn later
// covers P's pixel. So only the face's part above the floor, and the parts under it seen past
// the floor's edges, can show. Points close under the plane are counted as above it, so that
// the floor's depth stays clearly in front wherever the argument is used.
bool faceBox(const Polygon& face, const float clip[16], int box[4]) {
  const Vector3& eye = camera.eye;
  const float seam = std::max(20.0f, 0.1f * eye.y());
  box[2] = box[3] = 0;
  addPart(cut(face, {0, -1, 0, -seam}), clip, box);
  const Polygon under = cut(face, {0, 1, 0, seam});
  // Only an eye well above the floor sees it beyond the near plane everywhere; the floor's
  // edges are taken 10 units in, so that on screen they stay clear of the face's far beyond
  // the rasteriser's rounding.
  const Rect f = floorExtent();
  const float x0 = f.x0 + 10.0f, z0 = f.z0 + 10.0f, x1 = f.x1 - 10.0f, z1 = f.z1 - 10.0f;
  if (eye.y() < 10.0f || x0 >= x1 || z0 >= z1) {
    addPart(under, clip, box);
    return box[2] > 0;
  }
  // Past each floor edge: the points whose ray from the eye crosses the plane beyond that edge.
  const float e = eye.y();
  const HalfSpace pastEdges[4] = {
      {e, x0 - eye.x(), 0, -e * x0},
      {-e, eye.x() - x1, 0, e * x1},
      {0, z0 - eye.z(), e, -e * z0},
      {0, eye.z() - z1, -e, e * z1},
  };
  for (const HalfSpace& past : pastEdges) addPart(cut(under, past), clip, box);
  return box[2] > 0;
}

}  // namespace

void drawSkyBox() {
  const Vector3& p = mymd2.position;
  float clip[16];
  clipMatrix(clip);
  int boxes[6][4];
  bool shows[6];
  int all[4] = {0, 0, 0, 0};
  for (int f = 0; f < 6; ++f) {
    Polygon face;
    for (const Corner& c : faces[f]) face.v[face.n++] = p + vec3(c.x, c.y, c.z);
    shows[f] = faceBox(face, clip, boxes[f]);
    if (shows[f]) addBox(boxes[f], all);
  }
  // Only the window rectangle round what can show of a face is rasterised; inside it every
  // pixel comes out as the whole face and the floor over it give it. Where the floor's depth
  // lies nearer or level, the floor drawn later covers the sky; with that depth laid down first
  // the test drops those pixels before they are shaded, and the floor passes over its own depth.
  glEnable(GL_SCISSOR_TEST);
  if (all[2] > 0) {
    glScissor(all[0], all[1], all[2], all[3]);
    drawFloorDepth();
  }
  // The frame ends its 3D passes with texturing off.
  glEnable(GL_TEXTURE_2D);
  glPushMatrix();
  glTranslatef(p.x(), p.y(), p.z());
  for (int f = 0; f < 6; ++f) {
    if (!shows[f]) continue;
    const int* box = boxes[f];
    glScissor(box[0], box[1], box[2], box[3]);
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
  glDisable(GL_SCISSOR_TEST);
  glPopMatrix();
}
