// The biped rig and its shared poses.
#include "biped.h"
#include "../numbers.h"

#include <algorithm>
#include <cmath>

namespace {


// Builds a jointed figure from one set of measurements and computes its poses at a time t. The
// meshes are modelled around their own joints, makeBiped hangs them in a parent-to-child tree, and
// the pose functions index a pose's joints with the part numbers that tree returned. Each animated
// pose starts from standPose and then either adds to its values or replaces them, so a change
// there reaches the others only where they do not overwrite it. Side 0 lies towards negative z and
// side 1, the right, towards positive z.
BoxSkin torsoSkin() {
  return {skin::kTorsoFront, skin::kTorsoBack, skin::kHide, skin::kHide, skin::kHide, skin::kHide};
}

}  // namespace

// Limb meshes start at the joint and hang down the negative y axis, so turning a joint swings the
// part about its upper end. Both sides get the same shapes; only makeBiped tells them apart, by
// their z offset.
BipedMeshes bipedMeshes(const BipedSize& s) {
  BipedMeshes m;
  BoxSkin pelvisSkin = allFaces(skin::kHide);
  pelvisSkin.front = sub(skin::kTorsoFront, 0, 0.85f, 1, 1);
  // Reaches 1 unit up into the torso and 1.5 below the hip line, so the parts overlap instead of
  // merely touching.
  m.pelvis = box({-s.pelvisDepth / 2, -(s.pelvisDrop + 1.5f), -s.pelvisWidth / 2}, {s.pelvisDepth / 2, 1, s.pelvisWidth / 2}, pelvisSkin);
  m.torso = box({-s.torsoDepth / 2, 0, -s.torsoWidth / 2}, {s.torsoDepth / 2, s.torso, s.torsoWidth / 2}, torsoSkin());
  taper(m.torso, 0, s.torso, s.waistWidth / s.torsoWidth, 1);
  Vec3 headCentre{0, s.neck + s.head / 2, 0};
  m.head = ellipsoid(headCentre, {s.headDepth / 2, s.head / 2, s.headWidth / 2}, 6, 8, skin::kHeadBack);
  projectFront(m.head, skin::kHeadFront, headCentre, s.headWidth / 2, s.head / 2, s.headDepth * 0.12f);
  for (int side = 0; side < 2; ++side) {
    float ar = s.armRadius, lr = s.legRadius;
    m.upperArm[side] = tube({0, 0, 0}, {0, -s.upperArm, 0}, ar, ar * 0.9f, 6, sub(skin::kArms, 0, 0, 1, 0.45f));
    // Starts at 0.9 of the arm radius, where the upper arm ended, so the elbow has no step; the
    // shin meets the thigh in the same way at 0.85.
    m.foreArm[side] = tube({0, 0, 0}, {0, -s.foreArm, 0}, ar * 0.9f, ar * 0.8f, 6, sub(skin::kArms, 0, 0.45f, 1, 0.85f));
    m.hand[side] = box({-ar, -s.hand, -ar * 0.7f}, {ar, 0.3f, ar * 0.7f}, allFaces(sub(skin::kArms, 0, 0.88f, 1, 1)));
    m.thigh[side] = tube({0, 0.5f, 0}, {0, -s.thigh, 0}, lr, lr * 0.85f, 6, sub(skin::kLegs, 0, 0, 1, 0.45f));
    m.shin[side] = tube({0, 0, 0}, {0, -s.shin, 0}, lr * 0.85f, lr * 0.7f, 6, sub(skin::kLegs, 0, 0.45f, 1, 0.85f));
    m.foot[side] = box({-s.footBack, -s.foot, -s.footWidth / 2}, {s.footFront, 0.5f, s.footWidth / 2},
                       limbSkin(sub(skin::kLegs, 0, 0.85f, 1, 1)));
  }
  return m;
}

// Parents are added before their children, because each add needs the parent's number.
Biped makeBiped(const BipedSize& s, const BipedMeshes& m) {
  Biped b{Rig(s.floor), s, 0, 0, 0, {}, {}, {}, {}, {}, {}};
  Rig& r = b.rig;
  // The height is the sum of the leg parts, which puts the soles on the floor. With foot 2, shin
  // 8, thigh 9 and drop 1 the pelvis sits 20 above it.
  b.pelvis = r.add(-1, {0, s.floor + s.foot + s.shin + s.thigh + s.pelvisDrop, 0}, m.pelvis);
  b.torso = r.add(b.pelvis, {0, 0, 0}, m.torso);
  b.head = r.add(b.torso, {0, s.torso, 0}, m.head);
  for (int side = 0; side < 2; ++side) {
    // An offset of 0.8 radius sinks the arm slightly into the torso: with width 10 and radius 1.5
    // the centre is at 6.2 and the inner side at 4.7.
    float z = (s.torsoWidth / 2 + s.armRadius * 0.8f) * (side == 0 ? -1 : 1);
    b.upperArm[side] = r.add(b.torso, {0, s.torso - s.armRadius - 0.5f, z}, m.upperArm[side]);
    b.foreArm[side] = r.add(b.upperArm[side], {0, -s.upperArm, 0}, m.foreArm[side]);
    b.hand[side] = r.add(b.foreArm[side], {0, -s.foreArm, 0}, m.hand[side]);
  }
  for (int side = 0; side < 2; ++side) {
    float z = s.hipHalf * (side == 0 ? -1 : 1);
    b.thigh[side] = r.add(b.pelvis, {0, -s.pelvisDrop, z}, m.thigh[side]);
    b.shin[side] = r.add(b.thigh[side], {0, -s.thigh, 0}, m.shin[side]);
    b.foot[side] = r.add(b.shin[side], {0, -s.shin, 0}, m.foot[side]);
  }
  return b;
}

Pose standPose(const Biped& b, const Gait& g) {
  Pose p = b.rig.rest();
  p.joints[static_cast<size_t>(b.torso)].swing = -g.lean;
  // The head hangs from the torso, so this takes back most of the lean: a lean of 10 leaves the
  // head tilted by 3.
  p.joints[static_cast<size_t>(b.head)].swing = g.lean * 0.7f;
  for (int side = 0; side < 2; ++side) {
    p.joints[static_cast<size_t>(b.upperArm[side])].spread = g.armsOut * outward(side);
    p.joints[static_cast<size_t>(b.foreArm[side])].swing = g.elbow * 0.5f;
  }
  return p;
}

Pose idlePose(const Biped& b, const Gait& g, float t) {
  Pose p = standPose(b, g);
  auto j = [&](int part) -> Joint& { return p.joints[static_cast<size_t>(part)]; };
  float breath = wave(t * 2);
  j(b.torso).size = {1 + 0.02f * breath, 1 + 0.015f * breath, 1 + 0.02f * breath};
  j(b.head).twist = 14 * wave(t);
  j(b.head).swing += 3 * wave(t * 2 + 0.25f);
  for (int side = 0; side < 2; ++side) {
    j(b.upperArm[side]).spread += 2.5f * breath * outward(side);
    j(b.foreArm[side]).swing += 4 * breath;
  }
  return p;
}

Pose walkPose(const Biped& b, const Gait& g, float t) {
  Pose p = standPose(b, g);
  auto j = [&](int part) -> Joint& { return p.joints[static_cast<size_t>(part)]; };
  float s = wave(t), c = std::cos(t * 2 * kPi);
  for (int side = 0; side < 2; ++side) {
    float dir = side == 1 ? 1.0f : -1.0f;  // the right leg leads at t = 0.25
    float thigh = g.stride * s * dir;
    // At t = 0 the cosine is 1, so only side 1 lifts; at t = 0.5 only side 0 does, and at 0.25
    // neither.
    float lift = std::max(0.0f, c * dir);  // bent while the leg swings forward
    float shin = -g.knee * lift - 6;
    j(b.thigh[side]).swing = thigh;
    j(b.shin[side]).swing = shin;
    // Undoes 60% of the tilt inherited from the leg: thigh 30 and shin -6 give the foot -14.4,
    // leaving 9.6.
    j(b.foot[side]).swing = -(thigh + shin) * 0.6f;
    // The opposite sign to the thigh makes each arm swing against the leg on its own side.
    j(b.upperArm[side]).swing = -g.armSwing * s * dir;
    j(b.foreArm[side]).swing = g.elbow + 0.3f * g.armSwing * std::fabs(s);
  }
  // Twists add up down the tree. With twist 10 and s = 1 the pelvis turns 6, the torso ends at -4
  // and the head at 1, so the face stays nearly straight ahead.
  j(b.torso).twist = -g.twist * s;
  j(b.pelvis).twist = g.twist * 0.6f * s;
  j(b.head).twist = g.twist * 0.5f * s;
  return p;
}

Pose hitPose(const Biped& b, const Gait& g, float t) {
  Pose p = standPose(b, g);
  auto j = [&](int part) -> Joint& { return p.joints[static_cast<size_t>(part)]; };
  // One envelope scales every offset below, so the whole body reacts in step.
  float e = pulse(t, 0.25f);
  j(b.torso).swing += 28 * e;
  j(b.head).swing += 22 * e;
  j(b.pelvis).move = {-3 * e, 0, 0};
  for (int side = 0; side < 2; ++side) {
    j(b.upperArm[side]).swing += 40 * e;
    j(b.upperArm[side]).spread += 25 * e * outward(side);
    j(b.foreArm[side]).swing += 35 * e;
  }
  j(b.thigh[1]).swing = -18 * e;
  j(b.shin[1]).swing = -15 * e;
  j(b.thigh[0]).swing = 10 * e;
  j(b.shin[0]).swing = -10 * e;
  return p;
}

Pose deathPose(const Biped& b, const Gait& g, float t) {
  Pose p = standPose(b, g);
  auto j = [&](int part) -> Joint& { return p.joints[static_cast<size_t>(part)]; };
  // Halfway through, the pelvis has turned only 22.5 of its 90, while the legs, linear in t, are
  // already half folded.
  float fall = t * t;  // topples faster and faster
  j(b.pelvis).swing = 90 * fall;
  j(b.torso).swing = -g.lean * (1 - t) - 12 * pulse(t, 0.5f);
  j(b.head).swing = 30 * pulse(t, 0.7f);
  for (int side = 0; side < 2; ++side) {
    j(b.thigh[side]).swing = 50 * t;
    j(b.shin[side]).swing = -85 * t;
    j(b.foot[side]).swing = 30 * t;
    j(b.upperArm[side]).spread = (g.armsOut + 20 * t) * outward(side);
    j(b.upperArm[side]).swing = 10 * t;
    // At t = 0 this equals the standPose value, as does the arm spread above, so the arms do not
    // jump when the fall begins.
    j(b.foreArm[side]).swing = g.elbow * 0.5f + 20 * t;
  }
  p.centred = smooth(t * 1.3f);
  return p;
}

Pose jumpPose(const Biped& b, const Gait& g, float t) {
  Pose p = standPose(b, g);
  auto j = [&](int part) -> Joint& { return p.joints[static_cast<size_t>(part)]; };
  float s = wave(t);
  for (int side = 0; side < 2; ++side) {
    // The sides get opposite signs, so the legs pedal: at s = 1 the thighs are at 69 and 41.
    float kick = s * (side == 0 ? 1 : -1);
    j(b.thigh[side]).swing = 55 + 14 * kick;
    j(b.shin[side]).swing = -85 - 12 * kick;
    j(b.foot[side]).swing = 25;
    j(b.upperArm[side]).swing = 140 + 15 * s;
    j(b.upperArm[side]).spread = 20 * outward(side);
    j(b.foreArm[side]).swing = 15;
  }
  j(b.torso).swing = -10;
  // Only this pose clears the flag, as both feet are meant to be off the floor.
  p.grounded = false;
  return p;
}
