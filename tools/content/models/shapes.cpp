// Part builders for the animated models.
#include "shapes.h"
#include "../numbers.h"

#include <cmath>

namespace {


// Builds meshes from simple solids and maps each onto a rectangle of the skin, where fractions (0,
// 0) mean the top-left corner and (1, 1) the bottom-right. The builders compute corner points and
// pass them with their skin points to the mesh, which stores separate copies for each face. An
// ellipsoid is a lathed unit sphere, stretched and then moved. The transforms place finished
// parts, while tapering and face projection edit a mesh in place and expect it still in the axes
// it was built in.
Vec2 at(SkinRect r, float fs, float ft) { return {r.s0 + (r.s1 - r.s0) * fs, r.t0 + (r.t1 - r.t0) * ft}; }

Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

Vec3 unit(Vec3 a) {
  float l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  // A zero-length vector becomes straight up instead of dividing by zero, so a tube whose ends
  // coincide still has an axis.
  return l > 0 ? Vec3{a.x / l, a.y / l, a.z / l} : Vec3{0, 1, 0};
}

}  // namespace

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }

Vec3 Xform::apply(Vec3 p) const {
  return {r[0][0] * p.x + r[0][1] * p.y + r[0][2] * p.z + t.x, r[1][0] * p.x + r[1][1] * p.y + r[1][2] * p.z + t.y,
          r[2][0] * p.x + r[2][1] * p.y + r[2][2] * p.z + t.z};
}

// The translation of b passes through a as well. moved({0, 5, 0}) * aboutZ(90) takes (1, 0, 0) to
// (0, 1, 0) and then to (0, 6, 0); the other order would give (-5, 1, 0).
Xform operator*(const Xform& a, const Xform& b) {
  Xform c;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) c.r[i][j] = a.r[i][0] * b.r[0][j] + a.r[i][1] * b.r[1][j] + a.r[i][2] * b.r[2][j];
  c.t = a.apply(b.t);
  return c;
}

Xform moved(Vec3 t) {
  Xform x;
  x.t = t;
  return x;
}

// At 90 degrees a limb tip at (0, -1, 0) lands on (1, 0, 0), straight ahead.
Xform aboutZ(float degrees) {
  float c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180);
  Xform x;
  x.r[0][0] = c;
  x.r[0][1] = -s;
  x.r[1][0] = s;
  x.r[1][1] = c;
  return x;
}

Xform aboutX(float degrees) {
  float c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180);
  Xform x;
  x.r[1][1] = c;
  x.r[1][2] = -s;
  x.r[2][1] = s;
  x.r[2][2] = c;
  return x;
}

Xform aboutY(float degrees) {
  float c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180);
  Xform x;
  x.r[0][0] = c;
  x.r[0][2] = s;
  x.r[2][0] = -s;
  x.r[2][2] = c;
  return x;
}

// Unequal factors skew whatever is turned inside the scaled axes, such as a rotated child of a
// squashed part.
Xform scaledBy(Vec3 k) {
  Xform x;
  x.r[0][0] = k.x;
  x.r[1][1] = k.y;
  x.r[2][2] = k.z;
  return x;
}

Mesh transformed(const Mesh& mesh, const Xform& x) {
  Mesh m = mesh;
  for (Vec3& p : m.vertices) p = x.apply(p);
  return m;
}

BoxSkin allFaces(SkinRect r) { return {r, r, r, r, r, r}; }

// The last two entries are the top and bottom of the box; they take the middle 40% of the width
// and 10% of the height.
BoxSkin limbSkin(SkinRect r) {
  SkinRect end = sub(r, 0.3f, 0.45f, 0.7f, 0.55f);
  return {r, r, r, r, end, end};
}

BoxSkin faceSkin(SkinRect front, SkinRect rest) { return {front, rest, rest, rest, rest, rest}; }

// The result is again a full rectangle, so cuts can be nested. For s from 0.02 to 0.7, the
// fractions 0.25 and 0.75 give 0.19 and 0.53.
SkinRect sub(SkinRect r, float s0, float t0, float s1, float t1) {
  float w = r.s1 - r.s0, h = r.t1 - r.t0;
  return {r.s0 + w * s0, r.t0 + h * t0, r.s0 + w * s1, r.t0 + h * t1};
}

// Each component of lo must be below that of hi; swapping one axis turns the faces inside out.
// Faces share no vertices, so a box has 24 of them.
Mesh box(Vec3 lo, Vec3 hi, const BoxSkin& skin) {
  Mesh m;
  // Each face from its top-left corner, counter-clockwise as seen from outside.
  auto face = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, SkinRect r) {
    m.quad(a, b, c, d, at(r, 0, 0), at(r, 0, 1), at(r, 1, 1), at(r, 1, 0));
  };
  float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
  face({x1, y1, z1}, {x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, skin.front);   // +x: right is -z
  face({x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, skin.back);    // -x: right is +z
  face({x1, y1, z0}, {x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, skin.left);    // -z: right is -x
  face({x0, y1, z1}, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, skin.right);   // +z: right is +x
  face({x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, skin.top);     // forward is up
  face({x1, y0, z1}, {x0, y0, z1}, {x0, y0, z0}, {x1, y0, z0}, skin.bottom);
  return m;
}

Mesh tube(Vec3 a, Vec3 b, float ra, float rb, int segments, SkinRect side) {
  Mesh m;
  Vec3 axis = unit(b - a);
  // The helper must not run along the axis, or the cross product would vanish. Near-vertical axes
  // therefore use x, the others y.
  Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  // v needs no normalising, since axis and u are already perpendicular unit vectors.
  Vec3 u = unit(cross(axis, helper)), v = cross(axis, u);
  auto rim = [&](Vec3 c, float r, int i) {
    float ang = i * 2 * kPi / segments;
    return c + u * (r * std::cos(ang)) + v * (r * std::sin(ang));
  };
  SkinRect cap = sub(side, 0.25f, 0.25f, 0.75f, 0.75f);
  // Runs round the ellipse that just fits the cap rectangle, so the cap's texture never leaves it.
  auto disc = [&](int i) { return at(cap, 0.5f + 0.5f * std::cos(i * 2 * kPi / segments), 0.5f + 0.5f * std::sin(i * 2 * kPi / segments)); };
  for (int i = 0; i < segments; ++i) {
    // The last segment ends at s = 1 rather than returning to 0, which would squeeze the whole
    // rectangle backwards into that one segment.
    float s0 = static_cast<float>(i) / segments, s1 = static_cast<float>(i + 1) / segments;
    Vec3 a0 = rim(a, ra, i), a1 = rim(a, ra, i + 1), b0 = rim(b, rb, i), b1 = rim(b, rb, i + 1);
    // A cone has no rim at b: each side piece is one triangle whose tip takes the middle of its
    // strip, and there is no cap.
    if (rb > 0) {
      m.quad(a0, b0, b1, a1, at(side, s0, 0), at(side, s0, 1), at(side, s1, 1), at(side, s1, 0));
      m.triangle(b, b1, b0, at(cap, 0.5f, 0.5f), disc(i + 1), disc(i));
    } else {
      m.triangle(a0, b, a1, at(side, s0, 0), at(side, (s0 + s1) / 2, 1), at(side, s1, 0));
    }
    if (ra > 0) m.triangle(a, a0, a1, at(cap, 0.5f, 0.5f), disc(i), disc(i + 1));
  }
  return m;
}

// The profile must hold at least one ring, and two to give any side surface; its heights are
// relative to base.
Mesh lathe(Vec3 base, const std::vector<Ring>& profile, int segments, SkinRect side) {
  Mesh m;
  const size_t n = profile.size();
  float yLo = profile.front().y, yHi = profile.back().y;
  // The seam runs down the back (-x), so the middle of the rectangle faces forward.
  auto point = [&](size_t k, int i) {
    float ang = kPi + i * 2 * kPi / segments;
    return base + Vec3{profile[k].r * std::cos(ang), profile[k].y, profile[k].r * std::sin(ang)};
  };
  auto tex = [&](size_t k, int i) {
    // Rows count down from the top: on a profile from 0 to 10, height 7.5 gives 0.25. A profile
    // without height uses the middle row.
    float ft = yHi > yLo ? (yHi - profile[k].y) / (yHi - yLo) : 0.5f;
    return at(side, static_cast<float>(i) / segments, ft);
  };
  for (size_t k = 0; k + 1 < n; ++k)
    for (int i = 0; i < segments; ++i) {
      Vec3 p00 = point(k, i), p01 = point(k, i + 1), p10 = point(k + 1, i), p11 = point(k + 1, i + 1);
      Vec2 t00 = tex(k, i), t01 = tex(k, i + 1), t10 = tex(k + 1, i), t11 = tex(k + 1, i + 1);
      // All points of a zero-radius ring coincide, so a quad there would waste one triangle on
      // zero area.
      if (profile[k].r <= 0) {
        m.triangle(p00, p10, p11, t00, t10, t11);
      } else if (profile[k + 1].r <= 0) {
        m.triangle(p00, p10, p01, t00, t10, t01);
      } else {
        m.quad(p10, p00, p01, p11, t10, t00, t01, t11);
      }
    }
  SkinRect cap = sub(side, 0.3f, 0.3f, 0.7f, 0.7f);
  auto disc = [&](int i) { return at(cap, 0.5f + 0.5f * std::cos(i * 2 * kPi / segments), 0.5f + 0.5f * std::sin(i * 2 * kPi / segments)); };
  for (size_t k : {size_t{0}, n - 1}) {
    if (profile[k].r <= 0) continue;
    Vec3 c = base + Vec3{0, profile[k].y, 0};
    for (int i = 0; i < segments; ++i) {
      if (k == 0) m.triangle(c, point(k, i), point(k, i + 1), at(cap, 0.5f, 0.5f), disc(i), disc(i + 1));
      else m.triangle(c, point(k, i + 1), point(k, i), at(cap, 0.5f, 0.5f), disc(i + 1), disc(i));
    }
  }
  return m;
}

Mesh ellipsoid(Vec3 c, Vec3 radii, int rings, int segments, SkinRect skin) {
  std::vector<Ring> profile;
  for (int k = 0; k <= rings; ++k) {
    float th = kPi - k * kPi / rings;  // from the bottom pole up
    // The poles are set to exactly 0 because the sine of a rounded pi is not, and a tiny positive
    // radius would make the lathe add quads and a cap there.
    profile.push_back({k == 0 || k == rings ? 0.0f : std::sin(th), std::cos(th)});
  }
  Mesh m = lathe({0, 0, 0}, profile, segments, skin);
  // Scaling has to come before the move, or the centre would be scaled too.
  m.scale(radii);
  m.translate(c);
  return m;
}

// The factor is not clamped outside y0..y1. Running from 1 at height 0 to 0.5 at 10, it is 0.75 at
// 5 and 0.25 at 15. Scaling is towards the y axis, so taper a part before moving it sideways.
// Equal heights apply k0 everywhere.
void taper(Mesh& mesh, float y0, float y1, float k0, float k1) {
  for (Vec3& p : mesh.vertices) {
    float f = y1 != y0 ? (p.y - y0) / (y1 - y0) : 0;
    float k = k0 + (k1 - k0) * f;
    p.x *= k;
    p.z *= k;
  }
}

// Only the y and z of centre count. Both half sizes must be above zero, as they are divisors.
void projectFront(Mesh& mesh, SkinRect face, Vec3 centre, float halfWidth, float halfHeight, float fromX) {
  for (Mesh::Tri& tri : mesh.tris) {
    bool front = true;
    for (int v : tri.v) {
      Vec3 p = mesh.vertices[static_cast<size_t>(v)];
      front = front && p.x >= fromX && std::fabs(p.z - centre.z) <= halfWidth && std::fabs(p.y - centre.y) <= halfHeight;
    }
    if (!front) continue;
    for (int c = 0; c < 3; ++c) {
      Vec3 p = mesh.vertices[static_cast<size_t>(tri.v[c])];
      // Seen from the front, +z is on the left, hence the minus: with halfWidth 4, a corner 2
      // towards +z gets 0.25.
      float fs = 0.5f - (p.z - centre.z) / (2 * halfWidth), ft = 0.5f - (p.y - centre.y) / (2 * halfHeight);
      // Adds new texture vertices instead of changing the old ones, which neighbouring triangles
      // may share.
      tri.t[c] = mesh.texVertex(at(face, fs, ft));
    }
  }
}
