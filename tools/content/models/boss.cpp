// The boss: a big armoured knight with a visored helm, a plume, pauldrons and a shield, and its
// sword, a second model the game moves along with it. Both files share one timeline: walk 0-17
// (a loop), an overhead cut 18-34 back to the guard, and a death that sinks to the knees and
// falls forward, once over 60-70 and again over 71-80 (the game plays whichever range it was
// given). The game draws the boss at 1.2 times its size about its origin, so the feet stand
// at -25 / 1.2 for the drawn feet to meet the floor 25 units down.
#include <cmath>

#include "biped.h"
#include "models.h"

namespace {

constexpr int kBossFrames = 81;
constexpr float kDrawScale = 1.2f;
constexpr int kRight = 1, kLeft = 0;

struct Knight {
  Biped b;
  Gait g;
};

Knight buildKnight() {
  BipedSize s;
  s.floor = -25 / kDrawScale;
  s.foot = 2.5f, s.footFront = 5, s.footBack = 2, s.footWidth = 4.5f;
  s.shin = 9, s.thigh = 8.5f, s.legRadius = 2.5f, s.hipHalf = 3.4f;
  s.pelvisDrop = 2.5f, s.pelvisWidth = 12, s.pelvisDepth = 8;
  s.torso = 13, s.torsoWidth = 15, s.torsoDepth = 9, s.waistWidth = 11;
  s.upperArm = 8, s.foreArm = 7.5f, s.hand = 3, s.armRadius = 2.2f;
  s.neck = 1.2f, s.head = 9, s.headWidth = 8, s.headDepth = 8.5f;
  BipedMeshes m = bipedMeshes(s);
  // A box helm with the visor slit painted on its front, the plates of the torso as armour.
  m.head = box({-4.25f, s.neck, -4}, {4.25f, s.neck + s.head, 4}, faceSkin(skin::kHeadFront, skin::kHeadBack));
  Knight k{makeBiped(s, m), Gait{}};
  k.g.stride = 20, k.g.knee = 30, k.g.armSwing = 12, k.g.elbow = 15, k.g.lean = 6, k.g.twist = 6, k.g.armsOut = 10;
  Rig& r = k.b.rig;
  r.add(k.b.head, {-1, s.neck + s.head, 0}, lathe({0, 0, 0}, {{0.8f, 0}, {1.6f, 3}, {1.2f, 5.5f}, {0, 6.5f}}, 6, skin::kExtra));
  for (int side = 0; side < 2; ++side) {
    float zs = side == 0 ? -1.0f : 1.0f;
    r.add(k.b.torso, {0, s.torso - 1, (s.torsoWidth / 2 + 1) * zs},
          ellipsoid({0, 0, 0}, {5, 3.2f, 4.2f}, 4, 8, skin::kTorsoBack));
  }
  // A tasset skirt of plates round the hips.
  r.add(k.b.pelvis, {0, 0.5f, 0}, lathe({0, 0, 0}, {{7.5f, -7}, {7, -3}, {6.2f, 0}}, 8, skin::kTorsoBack));
  // The kite shield on the left forearm, its face outward.
  Mesh shield = box({-5, -9, -1}, {5, 5, 0}, allFaces(skin::kExtra));
  taper(shield, 5, -9, 1, 0.3f);
  r.add(k.b.foreArm[kLeft], {0, -4, -s.armRadius - 0.3f}, shield);
  return k;
}

// The sword arm: upper arm, forearm and wrist swings. The blade runs along the hand's +x, so
// the sum of the three is its angle: 90 up, 0 forward, 180 back.
struct SwordArm {
  float upper, fore, wrist;
};
SwordArm mix(SwordArm a, SwordArm b, float t) {
  return {a.upper + (b.upper - a.upper) * t, a.fore + (b.fore - a.fore) * t, a.wrist + (b.wrist - a.wrist) * t};
}
void setArm(const Knight& k, Pose& p, SwordArm a) {
  p.joints[static_cast<size_t>(k.b.upperArm[kRight])].swing = a.upper;
  p.joints[static_cast<size_t>(k.b.upperArm[kRight])].spread = -8;
  p.joints[static_cast<size_t>(k.b.foreArm[kRight])].swing = a.fore;
  p.joints[static_cast<size_t>(k.b.hand[kRight])].swing = a.wrist;
}

constexpr SwordArm kGuard{8, 82, 0};

Pose walk(const Knight& k, float t) {
  Pose p = walkPose(k.b, k.g, t);
  setArm(k, p, {kGuard.upper + 9 * wave(t), kGuard.fore, kGuard.wrist});
  p.joints[static_cast<size_t>(k.b.foreArm[kLeft])].swing = 45;
  return p;
}

// Guard, wind up over the right shoulder, cut down in front, recover.
Pose attack(const Knight& k, float t) {
  struct Key {
    float t;
    SwordArm arm;
    float lean, step;
  };
  const Key keys[] = {{0, kGuard, 0, 0},
                      {0.35f, {160, 35, 20}, 12, 0.3f},
                      {0.55f, {100, 40, -70}, -6, 1},
                      {0.7f, {50, 20, -95}, -14, 1},
                      {1, kGuard, 0, 0}};
  size_t i = 0;
  while (i + 2 < std::size(keys) && t > keys[i + 1].t) ++i;
  float u = smooth((t - keys[i].t) / (keys[i + 1].t - keys[i].t));
  SwordArm arm = mix(keys[i].arm, keys[i + 1].arm, u);
  float lean = keys[i].lean + (keys[i + 1].lean - keys[i].lean) * u;
  float step = keys[i].step + (keys[i + 1].step - keys[i].step) * u;
  Pose p = standPose(k.b, k.g);
  auto j = [&](int part) -> Joint& { return p.joints[static_cast<size_t>(part)]; };
  setArm(k, p, arm);
  j(k.b.torso).swing = -k.g.lean + lean;
  j(k.b.torso).twist = -10 * step;
  j(k.b.foreArm[kLeft]).swing = 45 + 20 * step;
  j(k.b.thigh[kLeft]).swing = 22 * step;
  j(k.b.shin[kLeft]).swing = -12 * step;
  j(k.b.thigh[kRight]).swing = -14 * step;
  return p;
}

// Staggers, drops to the knees, then falls forward on its face over them, the sword beside it.
Pose death(const Knight& k, float t) {
  Pose p = standPose(k.b, k.g);
  auto j = [&](int part) -> Joint& { return p.joints[static_cast<size_t>(part)]; };
  float kneel = ramp(t, 0.05f, 0.45f), fall = ramp(t, 0.45f, 1) * ramp(t, 0.45f, 1);
  j(k.b.torso).swing = 12 * pulse(t, 0.3f) - 28 * fall;
  j(k.b.head).swing = 15 * pulse(t, 0.3f) - 10 * fall;
  // The thighs stay upright under the hips as the body folds forward over the knees.
  for (int side = 0; side < 2; ++side) {
    j(k.b.thigh[side]).swing = 8 * kneel + 72 * fall;
    j(k.b.shin[side]).swing = -95 * kneel;
    j(k.b.foot[side]).swing = 40 * kneel;
  }
  j(k.b.pelvis).swing = -80 * fall;
  // The sword arm drops to the side; lying, the blade runs along the body towards the head.
  setArm(k, p, mix(mix(kGuard, {20, 20, -60}, kneel), {20, 10, 68}, fall));
  j(k.b.upperArm[kLeft]).spread = (10 + 40 * fall) * outward(kLeft);
  j(k.b.upperArm[kLeft]).swing = 30 * fall;
  p.centred = t;
  return p;
}

Timeline knightTimeline(const Knight& k) {
  Timeline tl(kBossFrames, walk(k, 0));
  tl.set(0, 17, "walk", true, [&](float t) { return walk(k, t); });
  // Frame 17 is the walk's last; the cut runs from just after the guard back to it.
  tl.set(18, 34, "attack", false, [&](float t) { return attack(k, 1.0f / 17 + t * 16 / 17); });
  tl.set(60, 70, "death", false, [&](float t) { return death(k, t); });
  tl.set(71, 80, "fall", false, [&](float t) { return death(k, 0.1f + 0.9f * t); });
  return tl;
}

// The sword in the hand's axes: the grip through the fist (centred 1.5 below the wrist), the
// guard at the thumb side and the blade running on along +x. Its blade takes the light middle
// of the torso plates, its hilt the hands' colour, so it reads on either skin it is given.
Mesh sword() {
  constexpr SkinRect kBlade = {0.09f, 0.3f, 0.16f, 0.6f};
  constexpr SkinRect kHilt = {0.5f, 0.56f, 0.75f, 0.625f};
  Mesh m = box({-3.2f, -2.2f, -0.9f}, {1.6f, -0.8f, 0.9f}, limbSkin(kHilt));
  m.append(ellipsoid({-4, -1.5f, 0}, {1.2f, 1.2f, 1.2f}, 3, 5, kHilt));
  m.append(box({1.6f, -2.6f, -3.6f}, {2.6f, -0.4f, 3.6f}, allFaces(kHilt)));
  Mesh blade = box({2.6f, -2.1f, -0.35f}, {18.5f, -0.9f, 0.35f}, allFaces(kBlade));
  blade.append(tube({18.5f, -1.5f, 0}, {21, -1.5f, 0}, 0.8f, 0, 4, kBlade));
  m.append(blade);
  return m;
}

}  // namespace

void makeBossModels(Output& out) {
  Knight k = buildKnight();
  Timeline tl = knightTimeline(k);
  writeModel(out, "MD2s\\deneme.md2", bake(k.b.rig, tl));
  writeModel(out, "MD2s\\kilic.md2", bakeCarried(k.b.rig, tl, k.b.hand[kRight], sword()));
}
