// The bomb: a riveted iron ball on the floor with a fuse cap, a bent cord and a spark at its
// end. Frames 0-6 loop: the ball swells and eases, the spark flickers and turns. The game pins
// the bomb's origin to the cell floor.
#include "models.h"
#include "rig.h"

namespace {

constexpr int kBombFrames = 7;
// The bomb skin: the iron shell above, the brass cap and the cord in the bottom strip.
constexpr SkinRect kShell{0, 0, 1, 0.75f};
constexpr SkinRect kCap{0.02f, 0.77f, 0.48f, 0.98f};
constexpr SkinRect kCord{0.52f, 0.77f, 0.98f, 0.98f};

Mesh spark() {
  // Three crossed diamonds, bright brass.
  Mesh m;
  for (int k = 0; k < 3; ++k) {
    Mesh d;
    d.quad({0, 3.6f, 0}, {-1.6f, 0, 0}, {0, -3.6f, 0}, {1.6f, 0, 0}, {0.25f, 0.78f}, {0.05f, 0.88f}, {0.25f, 0.97f}, {0.45f, 0.88f});
    m.append(transformed(d, aboutY(k * 60.0f) * aboutX(k * 35.0f)));
  }
  return m;
}

}  // namespace

void makeBombModel(Output& out) {
  Rig rig(0);
  int ball = rig.add(-1, {0, 0, 0}, ellipsoid({0, 10.5f, 0}, {10.5f, 10.5f, 10.5f}, 7, 12, kShell));
  int cap = rig.add(ball, {0, 20.3f, 0}, tube({0, -0.5f, 0}, {0, 2.8f, 0}, 3.2f, 2.6f, 10, kCap));
  // The cord: three bent pieces from the cap.
  int cord = rig.add(cap, {0, 2.8f, 0}, tube({0, 0, 0}, {0.6f, 3, 0}, 0.8f, 0.75f, 5, kCord));
  int cord2 = rig.add(cord, {0.6f, 3, 0}, tube({0, 0, 0}, {1.8f, 2.2f, 0.4f}, 0.75f, 0.7f, 5, kCord));
  int cord3 = rig.add(cord2, {1.8f, 2.2f, 0.4f}, tube({0, 0, 0}, {2.4f, 0.8f, 0.6f}, 0.7f, 0.65f, 5, kCord));
  int flame = rig.add(cord3, {2.4f, 0.8f, 0.6f}, spark());
  const float flicker[kBombFrames] = {1.0f, 0.65f, 1.25f, 0.8f, 1.15f, 0.55f, 0.95f};
  Timeline tl(kBombFrames, rig.rest());
  tl.set(0, kBombFrames - 1, "tick", true, [&](float t) {
    Pose p = rig.rest();
    float swell = 0.5f + 0.5f * wave(t - 0.25f);
    p.joints[static_cast<size_t>(ball)].size = {1 + 0.07f * swell, 1 + 0.05f * swell, 1 + 0.07f * swell};
    p.joints[static_cast<size_t>(cord)].swing = 6 * wave(t);
    int i = static_cast<int>(t * kBombFrames + 0.5f) % kBombFrames;
    float k = flicker[i];
    p.joints[static_cast<size_t>(flame)].size = {k, k, k};
    p.joints[static_cast<size_t>(flame)].twist = 50.0f * i;
    return p;
  });
  writeModel(out, "MD2s\\bomb2.md2", bake(rig, tl));
}
