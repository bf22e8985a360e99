/*
 * Moves the shared camera and works out what it can see. mouseLook turns the view about the eye
 * and followPath flies the eye along stored points, both writing to `camera`. Visibility starts
 * from the GL's current matrices, so projection and modelview must be set before clipMatrix or
 * extractFrustum reads them. From there extractFrustum fills `frustum` for sphereVisible, while
 * outsideView and windowBox take a clip matrix from their caller and work in clip space.
 */
#include "assets/camera.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/platform.h"

Camera camera;
Frustum frustum;

void positionCamera(float ex, float ey, float ez, float cx, float cy, float cz, float ux, float uy,
                    float uz) {
  camera.eye = vec3(ex, ey, ez);
  camera.centre = vec3(cx, cy, cz);
  camera.up = vec3(ux, uy, uz);
}

// Turns the horizontal view direction by 0.001 radian per pixel off the centre point, so 100
// pixels give 0.1 radian. Being a rotation, it keeps the horizontal distance from eye to centre.
void mouseLook(bool active, int mx, int my) {
  if (!active) return;
  float vx = camera.centre.x() - camera.eye.x();
  float vz = camera.centre.z() - camera.eye.z();
  if (mx > mouseLookCentreX) {
    const float a = static_cast<float>(mx - mouseLookCentreX) * 0.001f;
    const float nx = std::cos(a) * vx - std::sin(a) * vz;
    const float nz = std::sin(a) * vx + std::cos(a) * vz;
    vx = nx;
    vz = nz;
  } else if (mx < mouseLookCentreX) {
    const float a = static_cast<float>(mouseLookCentreX - mx) * 0.001f;
    const float nx = std::cos(a) * vx + std::sin(a) * vz;
    const float nz = std::cos(a) * vz - std::sin(a) * vx;
    vx = nx;
    vz = nz;
  }
  // Pitch is a height added to the eye's, not an angle. It carries over in savedView.y, so a
  // height written to centre elsewhere is replaced here.
  float pitch = camera.savedView.y();
  if (my > mouseLookCentreY) {
    pitch -= std::sin(static_cast<float>(my - mouseLookCentreY) * 0.001f);
  } else if (my < mouseLookCentreY) {
    pitch += std::sin(static_cast<float>(mouseLookCentreY - my) * 0.001f);
  }
  camera.savedView = vec3(vx, pitch, vz);
  camera.centre = camera.eye + camera.savedView;
  // Without this return to the centre, the same offset would turn the view again on the next call.
  platform().setCursorPosition({mouseLookCentreX, mouseLookCentreY});
}

// Moves the eye pathSpeed units towards the current path point per call, while the centre jumps
// straight to the matching look point. An index of -1 means no flight; the index is not advanced
// here.
void followPath(bool active) {
  if (!active || camera.pathIndex == -1) return;
  const int i = camera.pathIndex;
  Vector3 d = camera.pathPoints[i] - camera.eye;
  normalize(d);
  camera.eye = camera.eye + d * camera.pathSpeed;
  camera.centre = camera.pathLookPoints[i];
}

void cellOfEye(const Vector3& eye, int cell[3]) {
  for (int axis = 0; axis < 3; ++axis) cell[axis] = std::max(cellOf(eye.XYZ[axis]), 0);
}

void updateCameraCell() { cellOfEye(camera.eye, camera.cell); }

void clipMatrix(float clip[16]) {
  float p[16], m[16];
  glGetFloatv(GL_PROJECTION_MATRIX, p);
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      // Column i, row j of projection times modelview: a point meets the modelview first, then the
      // projection.
      clip[4 * i + j] =
          m[4 * i] * p[j] + m[4 * i + 1] * p[4 + j] + m[4 * i + 2] * p[8 + j] + m[4 * i + 3] * p[12 + j];
    }
  }
}

void extractFrustum() {
  float clip[16];
  clipMatrix(clip);
  auto column = [&](int k, int r) { return clip[4 * r + k]; };
  // right, left, bottom, top, far, near: column 3 minus or plus columns 0, 1, 2.
  static const int axisOf[6] = {0, 0, 1, 1, 2, 2};
  static const float signOf[6] = {-1, 1, 1, -1, -1, 1};
  for (int plane = 0; plane < 6; ++plane) {
    float* f = frustum.planes[plane];
    // A point is inside the right side when x <= w, so that plane is w - x >= 0: column 3 minus
    // column 0. The left side, x >= -w, takes the plus sign.
    for (int r = 0; r < 4; ++r) f[r] = column(3, r) + signOf[plane] * column(axisOf[plane], r);
    const float len = approxSqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    // Scaling to a unit normal turns the plane's value at a point into a distance, which
    // sphereVisible compares with a radius.
    for (int r = 0; r < 4; ++r) f[r] /= len;
  }
}

namespace {

// A point taken to clip space (x, y, z, w).
void toClip(const float clip[16], const Vector3& v, float h[4]) {
  for (int j = 0; j < 4; ++j) {
    h[j] = clip[j] * v.x() + clip[4 + j] * v.y() + clip[8 + j] * v.z() + clip[12 + j];
  }
}

struct ClipPoint {
  float h[4];
};

// Keeps the part of a convex polygon with sign * h[axis] <= h[3]; the outcome has at most one
// corner more than `in`.
int clipToSide(const ClipPoint* in, int n, int axis, float sign, ClipPoint* out) {
  // `out` must be a different array from `in`, with room for the extra corner. An empty polygon
  // stays empty.
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const ClipPoint& p = in[i];
    const ClipPoint& q = in[(i + 1) % n];
    const float fp = sign * p.h[axis] - p.h[3], fq = sign * q.h[axis] - q.h[3];
    if (fp <= 0.0f) out[m++] = p;
    // Both tests are strict, so a corner exactly on the side is kept once and adds no crossing.
    // With fp = -1 and fq = 3, t is 0.25, a quarter of the way from p to q.
    if ((fp < 0.0f && fq > 0.0f) || (fp > 0.0f && fq < 0.0f)) {
      const float t = fp / (fp - fq);
      ClipPoint c;
      for (int k = 0; k < 4; ++k) c.h[k] = p.h[k] + (q.h[k] - p.h[k]) * t;
      out[m++] = c;
    }
  }
  return m;
}

}  // namespace

bool outsideView(const float clip[16], const Vector3* corners, int count) {
  // Per side of the view volume (x > w, x < -w, y > w, y < -w, z > w, z < -w), the corners
  // strictly beyond it. A convex shape whose corners all lie beyond one side is wholly outside.
  int beyond[6] = {};
  for (int c = 0; c < count; ++c) {
    float h[4];
    toClip(clip, corners[c], h);
    for (int axis = 0; axis < 3; ++axis) {
      if (h[axis] > h[3]) ++beyond[2 * axis];
      if (h[axis] < -h[3]) ++beyond[2 * axis + 1];
    }
  }
  // False does not prove visibility: a shape can miss the view without lying beyond one single
  // side. A count of 0 gives true.
  for (int side : beyond) {
    if (side == count) return true;
  }
  return false;
}

bool windowBox(const float clip[16], const Vector3* corners, int count, int box[4]) {
  // Eight corners and one more for each of the six sides.
  ClipPoint a[14], b[14];
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (count > 8) {
    for (int k = 0; k < 4; ++k) box[k] = viewport[k];
    return true;
  }
  int n = count;
  for (int c = 0; c < count; ++c) toClip(clip, corners[c], a[c].h);
  ClipPoint* in = a;
  ClipPoint* out = b;
  for (int axis = 0; axis < 3 && n > 0; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      n = clipToSide(in, n, axis, sign, out);
      // After the swap `in` holds the latest polygon, so the loop ends with the result there.
      std::swap(in, out);
    }
  }
  if (n == 0) return false;
  // The bounds start reversed so that the first corner sets both ends.
  float x0 = 1.0f, y0 = 1.0f, x1 = -1.0f, y1 = -1.0f;
  for (int i = 0; i < n; ++i) {
    // What is left lies inside the view volume, where w > 0.
    const float x = in[i].h[0] / in[i].h[3], y = in[i].h[1] / in[i].h[3];
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  // A pixel of margin on each side covers the rasteriser's own rounding.
  const auto toWindow = [](float ndc, int origin, int size) {
    return static_cast<float>(origin) + (ndc + 1.0f) * 0.5f * static_cast<float>(size);
  };
  // In a viewport 1024 wide starting at 0, x from -0.5 to 0.5 maps to 256 and 768, giving left 255
  // and right 769.
  const int left = static_cast<int>(std::floor(toWindow(x0, viewport[0], viewport[2]))) - 1;
  const int right = static_cast<int>(std::ceil(toWindow(x1, viewport[0], viewport[2]))) + 1;
  const int bottom = static_cast<int>(std::floor(toWindow(y0, viewport[1], viewport[3]))) - 1;
  const int top = static_cast<int>(std::ceil(toWindow(y1, viewport[1], viewport[3]))) + 1;
  box[0] = std::max(left, static_cast<int>(viewport[0]));
  box[1] = std::max(bottom, static_cast<int>(viewport[1]));
  // The size is taken from the clamped corner, so the box stays inside the viewport.
  box[2] = std::min(right, viewport[0] + viewport[2]) - box[0];
  box[3] = std::min(top, viewport[1] + viewport[3]) - box[1];
  return box[2] > 0 && box[3] > 0;
}

// Needs extractFrustum to have run for the current matrices. A sphere near a corner of the view
// can pass although it is outside, which costs a needless draw but loses nothing visible.
bool sphereVisible(float x, float y, float z, float radius) {
  for (const auto& f : frustum.planes) {
    if (f[0] * x + f[1] * y + f[2] * z + f[3] <= -radius) return false;
  }
  return true;
}
