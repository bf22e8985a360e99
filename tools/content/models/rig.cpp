// Rig posing and baking into MD2 frames.
#include "rig.h"
#include "../numbers.h"

#include <algorithm>
#include <cmath>

namespace {


// Turns each pose into one transform per part, then into the vertex list of a file frame. Joint
// transforms multiply down the part tree, so a parent must be added before its children, and the
// finished figure is then shifted as a whole. Vertices come out in the order the parts were added,
// the same order the merged mesh uses, so one set of triangles fits every frame.
Xform jointXform(Vec3 joint, const Joint& j) {
  // The rightmost factor acts first: size, swing, spread, twist, then the offset, so scaling and
  // turning happen about the joint itself.
  return moved(joint + j.move) * aboutY(j.twist) * aboutX(j.spread) * aboutZ(j.swing) * scaledBy(j.size);
}

}  // namespace

int Rig::add(int parent, Vec3 joint, const Mesh& mesh) {
  parts_.push_back({parent, joint, mesh});
  return static_cast<int>(parts_.size()) - 1;
}

Pose Rig::rest() const {
  Pose p;
  p.joints.resize(parts_.size());
  return p;
}

std::vector<Xform> Rig::place(const Pose& pose) const {
  std::vector<Xform> placed(parts_.size());
  for (size_t i = 0; i < parts_.size(); ++i) {
    const Part& p = parts_[i];
    Xform local = jointXform(p.joint, pose.joints[i]);
    placed[i] = p.parent < 0 ? local : placed[static_cast<size_t>(p.parent)] * local;
  }
  if (!pose.grounded && pose.centred == 0 && pose.lift == 0) return placed;
  std::vector<Vec3> v = vertices(placed);
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
  for (const Vec3& p : v) {
    float c[3] = {p.x, p.y, p.z};
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], c[a]);
      hi[a] = std::max(hi[a], c[a]);
    }
  }
  // With the floor at -24, a lowest vertex at -20 and a lift of 2, y shifts by -4 + 2 = -2 and the
  // figure ends 2 above the floor.
  Vec3 shift{-(lo[0] + hi[0]) / 2 * pose.centred, (pose.grounded ? floor_ - lo[1] : 0) + pose.lift,
             -(lo[2] + hi[2]) / 2 * pose.centred};
  for (Xform& x : placed) x = moved(shift) * x;
  return placed;
}

std::vector<Vec3> Rig::vertices(const std::vector<Xform>& placed) const {
  std::vector<Vec3> out;
  for (size_t i = 0; i < parts_.size(); ++i)
    for (const Vec3& p : parts_[i].mesh.vertices) out.push_back(placed[i].apply(p));
  return out;
}

Mesh Rig::mesh() const {
  Mesh m;
  for (const Part& p : parts_) m.append(p.mesh);
  return m;
}

Timeline::Timeline(int frames, const Pose& rest)
    : poses_(static_cast<size_t>(frames), rest), names_(static_cast<size_t>(frames), "rest") {}

ModelFile bake(const Rig& rig, const Timeline& timeline) {
  ModelFile f;
  f.mesh = rig.mesh();
  f.frameNames = timeline.names();
  for (const Pose& p : timeline.poses()) f.frames.push_back(rig.vertices(rig.place(p)));
  return f;
}

ModelFile bakeCarried(const Rig& rig, const Timeline& timeline, int part, const Mesh& item) {
  ModelFile f;
  f.mesh = item;
  f.frameNames = timeline.names();
  for (const Pose& p : timeline.poses()) {
    // Grounding and centring measure the rig's own parts, not the item, so a carried item stays in
    // the hand however low it reaches.
    Xform at = rig.place(p)[static_cast<size_t>(part)];
    std::vector<Vec3> v;
    for (const Vec3& q : item.vertices) v.push_back(at.apply(q));
    f.frames.push_back(v);
  }
  return f;
}

float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

float wave(float t) { return std::sin(t * 2 * kPi); }

float pulse(float t, float peak) {
  // Leaving early at both ends also keeps a peak of 0 or 1 from dividing by zero below.
  if (t <= 0 || t >= 1) return 0;
  return t < peak ? smooth(t / peak) : smooth((1 - t) / (1 - peak));
}

float ramp(float t, float from, float to) { return smooth((t - from) / (to - from)); }
