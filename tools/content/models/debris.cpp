// Cutting boxes into blocks and throwing the blocks.
#include "debris.h"

#include <algorithm>

namespace {

// Fractions f0..f1 of a face's rectangle, given along its right and down directions.
SkinRect part(SkinRect r, float s0, float s1, float t0, float t1) { return sub(r, s0, t0, s1, t1); }

}  // namespace

std::vector<Piece> splitBox(Vec3 lo, Vec3 hi, const BoxSkin& skin, int nx, int ny, int nz) {
  std::vector<Piece> pieces;
  const float dx = hi.x - lo.x, dy = hi.y - lo.y, dz = hi.z - lo.z;
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j)
      for (int k = 0; k < nz; ++k) {
        Vec3 a{lo.x + dx * i / nx, lo.y + dy * j / ny, lo.z + dz * k / nz};
        Vec3 b{lo.x + dx * (i + 1) / nx, lo.y + dy * (j + 1) / ny, lo.z + dz * (k + 1) / nz};
        // Where the block lies along each axis, as fractions of the whole.
        float x0 = (a.x - lo.x) / dx, x1 = (b.x - lo.x) / dx, y0 = (a.y - lo.y) / dy, y1 = (b.y - lo.y) / dy;
        float z0 = (a.z - lo.z) / dz, z1 = (b.z - lo.z) / dz;
        BoxSkin s;
        s.front = part(skin.front, 1 - z1, 1 - z0, 1 - y1, 1 - y0);   // right is -z
        s.back = part(skin.back, z0, z1, 1 - y1, 1 - y0);             // right is +z
        s.left = part(skin.left, 1 - x1, 1 - x0, 1 - y1, 1 - y0);     // right is -x
        s.right = part(skin.right, x0, x1, 1 - y1, 1 - y0);           // right is +x
        s.top = part(skin.top, z0, z1, 1 - x1, 1 - x0);               // up is +x, right +z
        s.bottom = part(skin.bottom, 1 - z1, 1 - z0, 1 - x1, 1 - x0);  // up is +x, right -z
        Vec3 c = (a + b) * 0.5f;
        pieces.push_back({box(a - c, b - c, s), c, {0, 0, 0}, {0, 0, 0}});
      }
  return pieces;
}

Rig debrisRig(const std::vector<Piece>& pieces, float floor) {
  Rig rig(floor);
  int root = rig.add(-1, {0, 0, 0}, Mesh{});
  for (const Piece& p : pieces) rig.add(root, p.home, p.mesh);
  return rig;
}

Pose debrisPose(const Rig& rig, const std::vector<Piece>& pieces, const Burst& burst, float t) {
  Pose pose = rig.rest();
  pose.grounded = false;
  pose.joints[0].twist = burst.turn;
  float size = 1 + (burst.shrinkTo - 1) * ramp(t, burst.shrinkFrom, 1);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    Joint& j = pose.joints[i + 1];
    j.swing = p.spin.x * t;
    j.spread = p.spin.y * t;
    j.twist = p.spin.z * t;
    j.size = {size, size, size};
    j.move = p.velocity * t - Vec3{0, burst.gravity * t * t, 0};
    // Keep the turned block inside the bounds: it comes to rest against them, and a block
    // turned wider than the bounds is made smaller.
    Vec3 lo, hi;
    auto measure = [&] {
      Xform x = aboutY(j.twist) * aboutX(j.spread) * aboutZ(j.swing) * scaledBy(j.size);
      lo = {1e9f, 1e9f, 1e9f};
      hi = {-1e9f, -1e9f, -1e9f};
      for (const Vec3& v : p.mesh.vertices) {
        Vec3 q = x.apply(v) + p.home + j.move;
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
      }
    };
    measure();
    float k = std::min({(burst.hi.x - burst.lo.x) / (hi.x - lo.x), (burst.hi.y - burst.lo.y) / (hi.y - lo.y),
                        (burst.hi.z - burst.lo.z) / (hi.z - lo.z), 1.0f});
    if (k < 1) {
      j.size = j.size * k;
      measure();
    }
    auto fit = [](float l, float h, float bl, float bh) { return l < bl ? bl - l : h > bh ? bh - h : 0.0f; };
    j.move = j.move + Vec3{fit(lo.x, hi.x, burst.lo.x, burst.hi.x), fit(lo.y, hi.y, burst.lo.y, burst.hi.y),
                           fit(lo.z, hi.z, burst.lo.z, burst.hi.z)};
  }
  return pose;
}
