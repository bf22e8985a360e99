// Keyframe posing: a model is a tree of rigid parts, each turning about its joint, and every
// file frame is one pose of that tree. Poses are written as functions of time over the frame
// ranges the game plays; the rest of the frames keep the rest pose.
#pragma once

#include <string>
#include <vector>

#include "md2_writer.h"
#include "shapes.h"

// How one part sits in a pose, relative to its parent. Angles are degrees: `swing` about z
// (forward for a hanging limb), `spread` about x (to the left, -z), `twist` about y. `move`
// shifts the joint, `size` scales the part and everything it carries.
struct Joint {
  float swing = 0, spread = 0, twist = 0;
  Vec3 move{0, 0, 0};
  Vec3 size{1, 1, 1};
};

struct Pose {
  std::vector<Joint> joints;
  bool grounded = true;  // the lowest point is set on the floor
  float centred = 0;     // 0..1: how far the middle of the figure is pulled over the origin in x and z
  float lift = 0;        // raised this far after grounding (a hop)
};

class Rig {
 public:
  explicit Rig(float floor) : floor_(floor) {}
  // A part around its joint; the joint lies at `joint` in the parent's axes (in the model's
  // for a root part). Parents come first. Returns the part's index.
  int add(int parent, Vec3 joint, const Mesh& mesh);
  Pose rest() const;

  // Where every part lies in a pose, after grounding and centring.
  std::vector<Xform> place(const Pose& pose) const;
  std::vector<Vec3> vertices(const std::vector<Xform>& placed) const;
  // All parts in rest order: the triangles and skin coordinates of the file.
  Mesh mesh() const;

 private:
  struct Part {
    int parent;
    Vec3 joint;
    Mesh mesh;
  };
  std::vector<Part> parts_;
  float floor_;
};

// One named pose per file frame.
class Timeline {
 public:
  Timeline(int frames, const Pose& rest);
  // Frames first..last from pose(t): a loop when `loops` (t = i / n, so the last frame leads
  // back into the first) or once through (t = i / (n - 1), ending at 1).
  template <class F>
  void set(int first, int last, const std::string& name, bool loops, F pose) {
    const int n = last - first + 1;
    for (int i = 0; i < n; ++i) {
      float t = loops ? static_cast<float>(i) / n : (n > 1 ? static_cast<float>(i) / (n - 1) : 0.0f);
      poses_[static_cast<size_t>(first + i)] = pose(t);
      names_[static_cast<size_t>(first + i)] = name + std::to_string(i + 1);
    }
  }
  const std::vector<Pose>& poses() const { return poses_; }
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<Pose> poses_;
  std::vector<std::string> names_;
};

// The file of the rig itself, and of a thing carried by one of its parts (a gun in the hand),
// whose mesh is given in that part's axes.
ModelFile bake(const Rig& rig, const Timeline& timeline);
ModelFile bakeCarried(const Rig& rig, const Timeline& timeline, int part, const Mesh& item);

// Easing for keyframes.
float smooth(float t);                                  // 0..1, flat at both ends
float wave(float t);                                    // sin of a full turn at t
float pulse(float t, float peak);                       // 0 -> 1 at `peak` -> 0, smooth
float ramp(float t, float from, float to);              // 0 before `from`, 1 after `to`
