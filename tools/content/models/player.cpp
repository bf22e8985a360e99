// The player, a bomber in a blue suit and visor helmet with a tank on the back, and the two
// guns it carries in the right hand. The guns are separate files posed from the player's own
// frames, so the game can draw either gun over the player at the same frame.
#include "biped.h"
#include "models.h"

namespace {

// The gun skin: steel with red bands every eighth of its height, the grip in its right quarter.
constexpr SkinRect kSteel{0.02f, 0.0f, 0.7f, 0.25f};
constexpr SkinRect kSteelLong{0.02f, 0.0f, 0.7f, 0.5f};
constexpr SkinRect kGrip{0.8f, 0.1f, 0.98f, 0.9f};
constexpr SkinRect kBand{0.1f, 0.0f, 0.6f, 0.03f};

constexpr int kPlayerFrames = 72;
constexpr int kRight = 1;

struct Player {
  Biped body;
  Gait gait;
};

Player buildPlayer() {
  BipedSize s;
  BipedMeshes m = bipedMeshes(s);
  Player p{makeBiped(s, m), Gait{}};
  p.gait.armsOut = 4;
  Rig& r = p.body.rig;
  // The bomb tank on the back, its fuse pipe over the shoulder, and a fin on the helmet.
  r.add(p.body.torso, {-s.torsoDepth / 2 - 2.2f, 5, 0}, tube({0, -4, 0}, {0, 4, 0}, 2.6f, 2.6f, 8, skin::kExtra));
  r.add(p.body.torso, {-s.torsoDepth / 2 - 2.2f, 9, 0}, tube({0, 0, 0}, {0, 2, 0}, 1.6f, 0.8f, 6, skin::kExtra));
  r.add(p.body.head, {0, s.neck + s.head * 0.55f, 0},
        box({-4.5f, 0, -0.6f}, {2.5f, 5.4f, 0.6f}, allFaces(sub(skin::kExtra, 0.1f, 0.1f, 0.5f, 0.5f))));
  return p;
}

// The right arm holds the gun forward at chest height; the muzzle stays inside the cell. Out of
// a shot the game runs the guns' clock at 4 frames a second against the player's 24, so a gun
// may show another frame than the player: the gun hand moves little then.
void holdGun(const Player& p, Pose& pose, float raise) {
  pose.joints[static_cast<size_t>(p.body.upperArm[kRight])].swing = 18 + raise;
  pose.joints[static_cast<size_t>(p.body.upperArm[kRight])].spread = -4;
  pose.joints[static_cast<size_t>(p.body.foreArm[kRight])].swing = 68 - raise * 0.6f;
  pose.joints[static_cast<size_t>(p.body.hand[kRight])].swing = 0;
}

Pose shootPose(const Player& p, float t) {
  const Biped& b = p.body;
  Pose pose = standPose(b, p.gait);
  auto j = [&](int part) -> Joint& { return pose.joints[static_cast<size_t>(part)]; };
  float kick = pulse(t, 0.15f);
  holdGun(p, pose, 12);
  j(b.upperArm[kRight]).swing += 14 * kick;
  j(b.foreArm[kRight]).swing -= 6 * kick;
  j(b.torso).swing = 5 * kick;
  j(b.torso).twist = -8;
  j(b.head).twist = 8;
  j(b.upperArm[0]).swing = 35;
  j(b.foreArm[0]).swing = 55;
  j(b.thigh[kRight]).swing = 12;
  j(b.thigh[0]).swing = -12;
  j(b.shin[0]).swing = -8;
  return pose;
}

Timeline playerTimeline(const Player& p) {
  const Biped& b = p.body;
  Pose rest = standPose(b, p.gait);
  holdGun(p, rest, 0);
  Timeline tl(kPlayerFrames, rest);
  tl.set(0, 39, "stand", true, [&](float t) {
    Pose pose = idlePose(b, p.gait, t);
    holdGun(p, pose, 4 * wave(t * 2));
    pose.joints[static_cast<size_t>(p.body.torso)].twist = 4 * wave(t);
    return pose;
  });
  tl.set(40, 45, "run", true, [&](float t) {
    Gait run = p.gait;
    run.stride = 34;
    run.knee = 60;
    run.lean = 8;
    Pose pose = walkPose(b, run, t);
    holdGun(p, pose, 8 * wave(t));
    return pose;
  });
  tl.set(46, 53, "shoot", true, [&](float t) { return shootPose(p, t); });
  tl.set(66, 71, "jump", true, [&](float t) {
    Pose pose = jumpPose(b, p.gait, t);
    holdGun(p, pose, 4 * wave(t));
    pose.joints[static_cast<size_t>(b.torso)].twist = 5 * wave(t);
    pose.joints[static_cast<size_t>(b.torso)].swing = 0;  // upright, to keep the gun in the cell
    return pose;
  });
  return tl;
}

// Guns in the hand's axes: the hand hangs along -y from the wrist, so the barrel runs along -y
// and the sights look along +x (up when the arm points forward); the grip goes through the fist.
Mesh laserGun() {
  Mesh m = box({1.2f, -8.5f, -1}, {3.6f, 1.5f, 1}, allFaces(kSteel));
  m.append(box({-2.6f, -2.2f, -0.8f}, {1.2f, 0, 0.8f}, allFaces(kGrip)));
  m.append(tube({2.4f, -8.5f, 0}, {2.4f, -10.2f, 0}, 1.1f, 0.7f, 8, kSteel));
  m.append(tube({2.4f, -4, 0}, {2.4f, -5.5f, 0}, 1.7f, 1.7f, 8, kBand));
  m.append(box({3.6f, -3, -0.4f}, {4.4f, -0.5f, 0.4f}, allFaces(kGrip)));
  return m;
}

Mesh machineGun() {
  Mesh m = box({0.9f, -6.5f, -1.5f}, {4.5f, 4.5f, 1.5f}, allFaces(kSteelLong));
  m.append(box({-2.6f, -2.2f, -0.9f}, {0.9f, 0, 0.9f}, allFaces(kGrip)));
  // Three barrels round a spindle, held by two bands.
  for (int k = 0; k < 3; ++k) {
    Vec3 off = aboutY(k * 120.0f).apply({0, 0, 1.1f});
    Vec3 a = Vec3{2.7f, -6.5f, 0} + Vec3{off.z, 0, off.x};
    m.append(tube(a, a + Vec3{0, -4, 0}, 0.55f, 0.55f, 5, kSteel));
  }
  m.append(tube({2.7f, -7.2f, 0}, {2.7f, -8.2f, 0}, 2.0f, 2.0f, 8, kBand));
  m.append(tube({2.7f, -9.6f, 0}, {2.7f, -10.4f, 0}, 1.9f, 1.9f, 8, kBand));
  // A drum magazine under the body and a stock back along the forearm.
  m.append(tube({-1.2f, -4.2f, -1.8f}, {-1.2f, -4.2f, 1.8f}, 2.4f, 2.4f, 8, kGrip));
  m.append(box({1.4f, 4.5f, -0.8f}, {3.6f, 7.5f, 0.8f}, allFaces(kGrip)));
  return m;
}

}  // namespace

void makePlayerModels(Output& out) {
  Player p = buildPlayer();
  Timeline tl = playerTimeline(p);
  writeModel(out, "MD2s\\spiff\\tris.md2", bake(p.body.rig, tl));
  writeModel(out, "MD2s\\spiff\\weapon.md2", bakeCarried(p.body.rig, tl, p.body.hand[kRight], laserGun()));
  writeModel(out, "MD2s\\spiff\\w_machinegun.md2", bakeCarried(p.body.rig, tl, p.body.hand[kRight], machineGun()));
}
