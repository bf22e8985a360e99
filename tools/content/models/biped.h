// Two-legged figures: a rig of pelvis, torso, head, arms and legs sized from a few lengths,
// laid out on the character skin, and the poses every biped shares (stand, walk, recoil, fall
// dead, shoot, jump). Figures add their own parts (ears, masks, cloaks) to the rig afterwards.
#pragma once

#include "rig.h"

struct BipedSize {
  float floor = -25;
  float foot = 2, footFront = 4, footBack = 1.5f, footWidth = 3.2f;
  float shin = 7, thigh = 7, legRadius = 1.8f, hipHalf = 2.5f;
  float pelvisDrop = 2, pelvisWidth = 9, pelvisDepth = 5.5f;
  float torso = 10, torsoWidth = 10, torsoDepth = 6, waistWidth = 8.5f;
  float upperArm = 6.5f, foreArm = 6, hand = 2.5f, armRadius = 1.5f;
  float neck = 1, head = 10, headWidth = 9, headDepth = 9;
};

// The meshes the rig is made of, each around its own joint; a figure may replace any of them.
// Index 0 is the left side (-z), 1 the right.
struct BipedMeshes {
  Mesh pelvis, torso, head;
  Mesh upperArm[2], foreArm[2], hand[2], thigh[2], shin[2], foot[2];
};
BipedMeshes bipedMeshes(const BipedSize& size);

struct Biped {
  Rig rig;
  BipedSize size;
  int pelvis, torso, head;
  int upperArm[2], foreArm[2], hand[2], thigh[2], shin[2], foot[2];
};
Biped makeBiped(const BipedSize& size, const BipedMeshes& meshes);

// How a figure moves; angles in degrees.
struct Gait {
  float stride = 28, knee = 45, armSwing = 28, elbow = 20, lean = 0, twist = 5;
  float armsOut = 6;  // spread of the arms at rest
};

// A side's sign for spreading outward: the left arm spreads with positive angles.
inline float outward(int side) { return side == 0 ? 1.0f : -1.0f; }

Pose standPose(const Biped& b, const Gait& g);
Pose idlePose(const Biped& b, const Gait& g, float t);  // loop: breathing, looking about
Pose walkPose(const Biped& b, const Gait& g, float t);  // loop: one full stride
Pose hitPose(const Biped& b, const Gait& g, float t);   // once: knocked back and recovering
Pose deathPose(const Biped& b, const Gait& g, float t); // once: falls on its back, ends lying
Pose jumpPose(const Biped& b, const Gait& g, float t);  // loop: legs tucked in the air
