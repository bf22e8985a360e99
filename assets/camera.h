// The one camera: eye, centre and the third-person offset, mouse look, path flight for the
// death camera, the eye's grid cell, and the view frustum models test before they draw.
#pragma once

#include "core/math.h"

struct Camera {
  int cell[3] = {0, 0, 0};  // x, level, z of the eye
  Vector3 pathPoints[32] = {};
  Vector3 pathLookPoints[32] = {};
  int pathIndex = 0;
  float pathSpeed = 1.4f;
  Vector3 savedView = vec3(0, 0, 0);  // y holds the accumulated mouse-look pitch
  Vector3 eye = vec3(0, 0, 0);
  Vector3 centre = vec3(0, 0, 0);
  Vector3 up = vec3(0, 0, 0);
  Vector3 offset = vec3(0, 150, 140);
};
extern Camera camera;

// Six planes (a, b, c, d) in the order right, left, bottom, top, far, near.
struct Frustum {
  float planes[6][4] = {};
};
extern Frustum frustum;

// The screen point the cursor returns to after each mouse-look step.
constexpr int mouseLookCentreX = 512;
constexpr int mouseLookCentreY = 384;

void positionCamera(float ex, float ey, float ez, float cx, float cy, float cz, float ux, float uy,
                    float uz);
// (mx, my): the cursor the frame read, in screen pixels.
void mouseLook(bool active, int mx, int my);
void followPath(bool active);
// The cell (x, level, z) of an eye position, each index raised to 0 if negative.
void cellOfEye(const Vector3& eye, int cell[3]);
void updateCameraCell();
// The GL's current projection times modelview, column-major: what takes a point to clip space.
void clipMatrix(float clip[16]);
void extractFrustum();
// Whether a convex shape with these corners lies wholly outside the view volume of `clip`, so
// that drawing it could not reach a single pixel.
bool outsideView(const float clip[16], const Vector3* corners, int count);
// The window rectangle (x, y, width, height, in pixels of the current viewport) that holds every
// pixel a convex polygon with these corners can reach when drawn through `clip`; false when it
// reaches none. Past 8 corners it is the whole viewport.
bool windowBox(const float clip[16], const Vector3* corners, int count, int box[4]);
bool sphereVisible(float x, float y, float z, float radius);
