// Low-poly parts for the animated models: boxes, tubes and cones, bodies of revolution and
// ellipsoids, each laid out on a rectangle of the skin. Parts are built in the model's own axes
// (x forward, y up, z to the right) around the joint they turn about.
#pragma once

#include <vector>

#include "../art/skin_layout.h"
#include "../objdef_writer.h"

Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(Vec3 a, float k);

// A linear map (turns, and the scaling of squashed parts) and a translation: p -> r p + t.
struct Xform {
  float r[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 t{0, 0, 0};

  Vec3 apply(Vec3 p) const;
};
Xform operator*(const Xform& a, const Xform& b);  // b first, then a
Xform moved(Vec3 t);
// About the z axis (a hanging limb swings forward for positive degrees), the x axis (it swings
// to the left, -z) and the y axis (seen from above, x turns towards -z).
Xform aboutZ(float degrees);
Xform aboutX(float degrees);
Xform aboutY(float degrees);
Xform scaledBy(Vec3 k);

Mesh transformed(const Mesh& mesh, const Xform& x);

// The skin rectangle of each face of a box, named by where the face looks.
struct BoxSkin {
  SkinRect front, back, left, right, top, bottom;
};
BoxSkin allFaces(SkinRect r);
// A limb: every side shows the rectangle upright (its top at the box's top), the ends show
// a sliver of it.
BoxSkin limbSkin(SkinRect r);
// A head or a body: the face on the front, the back rectangle everywhere else.
BoxSkin faceSkin(SkinRect front, SkinRect rest);

// Part of a rectangle: fractions of its width and height.
SkinRect sub(SkinRect r, float s0, float t0, float s1, float t1);

Mesh box(Vec3 lo, Vec3 hi, const BoxSkin& skin);

// A tube from a to b with radius ra at a and rb at b (0 makes a cone), closed at both ends.
// The side wraps the rectangle once around, its top row at a; caps show its middle.
Mesh tube(Vec3 a, Vec3 b, float ra, float rb, int segments, SkinRect side);

// A body of revolution about the y axis through `base`: a profile of (radius, height) points
// from bottom to top. Ends with a non-zero radius are capped. The rectangle runs round the
// body, its top row at the profile's top.
struct Ring {
  float r, y;
};
Mesh lathe(Vec3 base, const std::vector<Ring>& profile, int segments, SkinRect side);

// An ellipsoid of the given radii around c.
Mesh ellipsoid(Vec3 c, Vec3 radii, int rings, int segments, SkinRect skin);

// Scales x and z of every vertex by k0 at height y0 running to k1 at y1 (a waist narrower than
// the shoulders, a robe flaring out).
void taper(Mesh& mesh, float y0, float y1, float k0, float k1);

// Paints a face on the front of a part: every triangle whose corners all look forward (x at
// least `fromX`) and lie within the face takes a flat projection along x onto `face`, whose
// middle lies at `centre` and spans halfWidth across z and halfHeight up y.
void projectFront(Mesh& mesh, SkinRect face, Vec3 centre, float halfWidth, float halfHeight,
                  float fromX);
