// The eleven creature kinds of the editor's model list, each its own shape on its own skin:
// a pear-shaped blob, an alien, a masked figure, a beetle, a goblin, a ranger, a dancer, a
// hydrant, a tentacle, a robot and a rhino. The game plays walk 40-45 (a loop), the hit
// reaction 70-80 and the death 178-183, which ends lying on the floor; frames 0-39 hold a
// breathing stand and every other frame the rest pose.
#include <cmath>
#include <functional>

#include "biped.h"
#include "models.h"

namespace {

// Builds eleven animated creature models in code and hands each to writeModel as its own file.
// Each creature function assembles a rig of meshes joined parent to child, then defines a pose
// function that turns a motion and a time t into joint settings. creatureFile samples that
// function over fixed frame ranges and bakes the result, so all the creatures share one timeline.
// The two-legged figures start from the shared biped poses through figurePose and then overwrite
// or add to single joints; the others start from the rig's rest pose. Throughout, +x is forward,
// +y up and -z the left side.
constexpr float kCreatureFloor = -25;
// One more than the last death frame, 183, since frames count from 0; it must grow if a range in
// creatureFile is moved past it.
constexpr int kCreatureFrames = 184;

// The four ranges creatureFile fills. Pose functions often test some of these and leave the rest
// to a final else, so a new value would silently take that last branch.
enum class Motion { Stand, Walk, Hit, Death };
using PoseFn = std::function<Pose(Motion, float)>;

// part is the index Rig::add returned for the joint. The result refers into p, so it must not
// outlive that pose.
Joint& at(Pose& p, int part) { return p.joints[static_cast<size_t>(part)]; }

// The stand at t = 0 is the timeline's starting pose, and the four ranges are laid over it. Stand
// and walk are marked as loops, so a pose function must come back at t = 1 to where it was at t =
// 0; hit and death run once and may end anywhere.
ModelFile creatureFile(const Rig& rig, const PoseFn& pose) {
  Timeline tl(kCreatureFrames, pose(Motion::Stand, 0));
  tl.set(0, 39, "stand", true, [&](float t) { return pose(Motion::Stand, t); });
  tl.set(40, 45, "walk", true, [&](float t) { return pose(Motion::Walk, t); });
  tl.set(70, 80, "pain", false, [&](float t) { return pose(Motion::Hit, t); });
  tl.set(178, 183, "death", false, [&](float t) { return pose(Motion::Death, t); });
  return bake(rig, tl);
}

// A biped with the shared poses and the figure's own touches on top.
struct Figure {
  // The rig inside grows as a creature adds its ears, cloak or weapon. Pose functions copy the
  // whole Figure, so those parts have to be added before the pose function is made.
  Biped b;
  // Read by the shared poses each time a frame is posed, so it too must be filled in before the
  // Figure is copied into a pose function.
  Gait g;
};

// Gives the shared biped pose for a motion, which the caller then adjusts. Death leaves the switch
// and is returned below it, so every path returns a pose.
Pose figurePose(const Figure& f, Motion m, float t) {
  switch (m) {
    case Motion::Stand: return idlePose(f.b, f.g, t);
    case Motion::Walk: return walkPose(f.b, f.g, t);
    case Motion::Hit: return hitPose(f.b, f.g, t);
    case Motion::Death: break;
  }
  return deathPose(f.b, f.g, t);
}

// Skins the whole ball as the back of the head first, then lays the face over its front, so the
// order of the two calls matters. The face is fitted to the ball's own half width (z) and half
// height (y).
Mesh headBall(Vec3 centre, Vec3 radii, float faceFrom) {
  Mesh m = ellipsoid(centre, radii, 6, 8, skin::kHeadBack);
  projectFront(m, skin::kHeadFront, centre, radii.z, radii.y, faceFrom);
  return m;
}

// The pear: a squat body, a rounder head with the face, a stalk and leaf, stubby feet and arms.
// It waddles with a hop, squashes when hit and melts into a puddle when it dies.
void madpear(Output& out) {
  // The trunk's joint sits on the floor and its mesh starts at y = 0, so stretching or squashing
  // the trunk keeps its underside on the floor.
  Rig r(kCreatureFloor);
  Mesh body = lathe({0, 0, 0}, {{0, 0}, {8.5f, 1.2f}, {11.5f, 4.5f}, {12, 8.5f}, {10.5f, 12.5f}, {8, 15.5f}}, 10, skin::kHide);
  projectFront(body, skin::kTorsoFront, {0, 7.5f, 0}, 10, 9, 5);
  int trunk = r.add(-1, {0, kCreatureFloor, 0}, body);
  Mesh headMesh = lathe({0, 0, 0}, {{8, -0.5f}, {8.6f, 3}, {8, 7}, {6, 10.5f}, {3, 12.5f}, {0, 13.2f}}, 10, skin::kHide);
  projectFront(headMesh, skin::kHeadFront, {0, 5.5f, 0}, 7.5f, 6.5f, 3.5f);
  int head = r.add(trunk, {0, 15.5f, 0}, headMesh);
  int stalk = r.add(head, {0, 12.8f, 0}, tube({0, 0, 0}, {-1.2f, 4.5f, 0}, 0.9f, 0.5f, 5, skin::kExtra));
  // The leaf hangs on the stalk and its index is dropped: it is never posed itself and just
  // follows the stalk.
  r.add(stalk, {-1, 3.5f, 0}, ellipsoid({2.2f, 0.6f, 0.8f}, {3, 0.5f, 1.6f}, 3, 6, skin::kExtra));
  int foot[2], arm[2];
  for (int s = 0; s < 2; ++s) {
    float z = s == 0 ? -5.5f : 5.5f;
    foot[s] = r.add(trunk, {2, 0, z}, ellipsoid({1.5f, 1.6f, 0}, {4, 1.6f, 2.8f}, 3, 6, sub(skin::kLegs, 0, 0.8f, 1, 1)));
    Mesh a = tube({0, 0, 0}, {1.5f, -5, 0}, 1.5f, 1.1f, 5, sub(skin::kArms, 0, 0.3f, 1, 0.8f));
    a.append(ellipsoid({1.8f, -6, 0}, {1.8f, 1.6f, 1.6f}, 3, 6, sub(skin::kArms, 0, 0.85f, 1, 1)));
    // The arms root at z = 5.5 * 1.85, about 10.2, at height 11.5. The body's outline there is 12
    // - 1.5 * 3/4, about 10.9, so the shoulder ends stay buried in the body.
    arm[s] = r.add(trunk, {1, 11.5f, z * 1.85f}, a);
  }
  // Captures by value, so r is copied here with the parts it has now. A part added after this line
  // would be in the baked rig but not in the rest pose this function starts from.
  PoseFn pose = [=](Motion m, float t) {
    Pose p = r.rest();
    for (int s = 0; s < 2; ++s) at(p, arm[s]).spread = 18 * outward(s);
    if (m == Motion::Stand) {
      // Two breaths go with one turn of the head. Inside a loop t is multiplied by whole numbers,
      // so that the end meets the beginning.
      float b = wave(t * 2);
      // Width and height change in opposite directions, so the body seems to keep its bulk instead
      // of growing and shrinking.
      at(p, trunk).size = {1 + 0.03f * b, 1 - 0.025f * b, 1 + 0.03f * b};
      at(p, head).twist = 18 * wave(t);
      at(p, stalk).spread = 8 * wave(t * 2);
    } else if (m == Motion::Walk) {
      // The absolute value makes two hops out of each stride, one for each foot, while the signed
      // s rocks the body from side to side.
      float s = wave(t), hop = std::fabs(s);
      at(p, trunk).spread = 9 * s;
      at(p, trunk).size = {1 - 0.05f * hop, 1 + 0.06f * hop, 1 - 0.05f * hop};
      at(p, head).spread = -5 * s;
      at(p, stalk).swing = 20 * s;
      for (int k = 0; k < 2; ++k) {
        float d = k == 1 ? 1.0f : -1.0f;
        // The feet slide in opposite directions, and a foot is raised only while ahead of its rest
        // place. With s = 1 the right foot is 3 forward and 1.5 up, the left 3 back and flat; the
        // arm on each side swings against its foot.
        at(p, foot[k]).move = {3 * s * d, 1.5f * std::fmax(0.0f, s * d), 0};
        at(p, arm[k]).swing = -35 * s * d;
      }
      p.lift = 2.5f * hop;
    } else if (m == Motion::Hit) {
      // The wobble is one and a half sine waves fading out linearly. It is zero at both t = 0 and
      // t = 1, so it adds no jump at either end of the hit.
      float e = pulse(t, 0.2f), wobble = std::sin(t * 3.14159265f * 3) * (1 - t);
      // At e = 1 without wobble the body is 1.22 wide and 0.7 tall, and 1.22 * 1.22 * 0.7 is about
      // 1.04, so the volume hardly changes.
      at(p, trunk).size = {1 + 0.22f * e + 0.06f * wobble, 1 - 0.3f * e - 0.08f * wobble, 1 + 0.22f * e + 0.06f * wobble};
      at(p, head).swing = 25 * e;
      for (int s = 0; s < 2; ++s) at(p, arm[s]).spread = (18 + 25 * e) * outward(s);
    } else {
      // Ends at 1.3 times the width and 0.38 times the height. The head is also moved down and
      // flattened to go with it.
      at(p, trunk).size = {1 + 0.3f * t, 1 - 0.62f * t, 1 + 0.3f * t};
      at(p, head).move = {2 * t, -7 * t, 0};
      at(p, head).size = {1 + 0.2f * t, 1 - 0.45f * t, 1 + 0.2f * t};
      at(p, head).swing = 20 * pulse(t, 0.4f);
      at(p, stalk).swing = 70 * t;
      for (int s = 0; s < 2; ++s) at(p, arm[s]).spread = (18 + 10 * t) * outward(s);
    }
    return p;
  };
  writeModel(out, "MD2s\\madpear\\tris.md2", creatureFile(r, pose));
}

// A slight grey-green alien with a swollen head, long thin limbs and two antennae.
void alien(Output& out) {
  BipedSize s;
  s.shin = 8, s.thigh = 7.5f, s.legRadius = 1.3f, s.foot = 1.5f, s.footFront = 3.5f;
  s.torso = 8, s.torsoWidth = 7.5f, s.torsoDepth = 4.5f, s.waistWidth = 5.5f, s.pelvisWidth = 6.5f, s.pelvisDepth = 4;
  s.hipHalf = 1.9f;
  s.upperArm = 8, s.foreArm = 7.5f, s.armRadius = 1.0f, s.hand = 2.8f;
  s.neck = 1.5f, s.head = 10.5f, s.headWidth = 10, s.headDepth = 9.5f;
  BipedMeshes m = bipedMeshes(s);
  // The head has to be replaced before makeBiped, which builds the rig from the meshes it is
  // given.
  m.head = headBall({0.5f, s.neck + 5.6f, 0}, {4.8f, 5.8f, 5.1f}, 1.5f);
  Figure f{makeBiped(s, m), Gait{}};
  f.g.stride = 30, f.g.knee = 35, f.g.armSwing = 14, f.g.elbow = 12, f.g.armsOut = 9;
  int antenna[2];
  for (int k = 0; k < 2; ++k) {
    float z = k == 0 ? -2.5f : 2.5f;
    Mesh a = tube({0, 0, 0}, {-1, 5.5f, z * 0.8f}, 0.45f, 0.3f, 4, skin::kExtra);
    a.append(ellipsoid({-1, 6, z * 0.8f}, {1, 1, 1}, 3, 5, skin::kExtra));
    antenna[k] = f.b.rig.add(f.b.head, {-1, s.neck + 11.5f, z}, a);
  }
  PoseFn pose = [=](Motion mo, float t) {
    Pose p = figurePose(f, mo, t);
    // Walk sways once per loop and stand twice; hit and death share the last case, a single kick
    // of double strength.
    float sway = mo == Motion::Walk ? wave(t) : mo == Motion::Stand ? wave(t * 2) : pulse(t, 0.3f) * 2;
    for (int k = 0; k < 2; ++k) {
      at(p, antenna[k]).swing = -12 * sway;
      at(p, antenna[k]).spread = 10 * sway * outward(k);
    }
    // The head's swing is added to what deathPose set, while thighs and shins are replaced
    // outright. At t = 1 the thigh is at 65 and the shin folds back by 110 from it.
    if (mo == Motion::Death) {
      // Long legs: the knees come up higher as it lies.
      at(p, f.b.head).swing += -20 * t;
      for (int k = 0; k < 2; ++k) {
        at(p, f.b.thigh[k]).swing = 65 * t;
        at(p, f.b.shin[k]).swing = -110 * t;
      }
    }
    // Subtracted from the shared hit pose, so the torso and head keep its movement and get an
    // extra one on top.
    if (mo == Motion::Hit) {
      at(p, f.b.torso).swing -= 12 * pulse(t, 0.25f);
      at(p, f.b.head).swing -= 10 * pulse(t, 0.25f);
    }
    return p;
  };
  writeModel(out, "MD2s\\alien2\\tris.md2", creatureFile(f.b.rig, pose));
}

// A hunched figure in a robe behind a great painted mask with a feather crest, shaking a
// staff topped with a ball.
void voodoo(Output& out) {
  BipedSize s;
  s.shin = 6.5f, s.thigh = 6.5f, s.torso = 9.5f, s.torsoWidth = 9.5f, s.head = 8, s.headWidth = 7.5f, s.headDepth = 7.5f;
  BipedMeshes m = bipedMeshes(s);
  Figure f{makeBiped(s, m), Gait{}};
  f.g.lean = 14, f.g.stride = 22, f.g.knee = 55, f.g.armSwing = 18, f.g.elbow = 40, f.g.armsOut = 12;
  Rig& r = f.b.rig;
  // The robe hangs from the pelvis alone, so it does not bend with the thighs; the legs move
  // inside it.
  r.add(f.b.pelvis, {0, 0.5f, 0}, lathe({0, 0, 0}, {{5.5f, -10}, {5.8f, -5}, {4.8f, 0}}, 8, skin::kHide));
  // The mask: a board in front of the face with the face painted on it, feathers above.
  Mesh mask = box({0, -5.5f, -5.5f}, {1.6f, 5.5f, 5.5f}, faceSkin(skin::kHeadFront, sub(skin::kExtra, 0, 0, 0.3f, 0.3f)));
  // Narrows the chin to 0.75 and widens the brow to 1.1. It runs before the feathers are appended,
  // so they keep their own shape.
  taper(mask, -5.5f, 5.5f, 0.75f, 1.1f);
  // Seven feathers 18 degrees apart: k = 0 gives -54, k = 3 stands upright and k = 6 gives 54.
  // They join the mask's mesh, so mask and crest move as one part.
  for (int k = 0; k < 7; ++k) {
    float a = -54 + 18 * k;  // fanned out over the top of the mask
    Mesh feather = ellipsoid({0, 3.5f, 0}, {0.5f, 3.5f, 1.3f}, 3, 4, sub(skin::kExtra, 0.5f, 0, 1, 1));
    mask.append(transformed(feather, moved({0.6f, 4.5f, 0}) * aboutX(a)));
  }
  int maskPart = r.add(f.b.head, {s.headDepth / 2 + 0.3f, s.neck + s.head / 2, 0}, mask);
  Mesh staff = tube({0, 5, 0}, {0, -16, 0}, 0.7f, 0.7f, 5, sub(skin::kExtra, 0.6f, 0, 0.8f, 1));
  staff.append(ellipsoid({0, 7.5f, 0}, {2.6f, 2.6f, 2.6f}, 4, 6, sub(skin::kHide, 0.2f, 0.2f, 0.8f, 0.8f)));
  // The staff is modelled upright with its ball on top, then turned so the ball end points along
  // the hand's +x. An arm whose swings add up to 90 therefore stands it up.
  int staffPart = r.add(f.b.hand[1], {0, -1.2f, 0}, transformed(staff, aboutZ(-90)));
  PoseFn pose = [=](Motion mo, float t) {
    Pose p = figurePose(f, mo, t);
    // The staff hand is held forward, the staff upright.
    at(p, f.b.upperArm[1]).swing = 20 + (mo == Motion::Walk ? 12 * wave(t) : 0);
    // With the upper arm's 20 this makes 90 degrees, which brings the staff upright before the
    // body's lean. Both joints are replaced in every motion, so the staff arm does not take part
    // in the shared arm swing.
    at(p, f.b.foreArm[1]).swing = 70;
    float shake = mo == Motion::Stand ? 6 * wave(t * 4) : mo == Motion::Hit ? 30 * pulse(t, 0.25f) : 0;
    // Tips the staff 20 degrees forward of upright, with the shake on top. In death the shake is 0
    // and the line further down takes over from the same -20, ending at -60.
    at(p, staffPart).swing = -20 + shake;
    at(p, maskPart).swing = mo == Motion::Walk ? 4 * wave(t * 2) : 0;
    if (mo == Motion::Death) at(p, staffPart).swing = -20 - 40 * t;
    return p;
  };
  writeModel(out, "MD2s\\voodoo\\tris.md2", creatureFile(r, pose));
}

// A beetle: a domed shell, a head with many eyes and mandibles, six jointed legs. It walks in
// alternating tripods and dies flipped on its back with its legs curled.
void beetle(Output& out) {
  Rig r(kCreatureFloor);
  // Modelled standing and then laid along x, so its half sizes become 11 long, 6.5 high and 8.5
  // wide. The belly is appended after the turn because it is already built lying down.
  Mesh shell = ellipsoid({0, 0, 0}, {6.5f, 11, 8.5f}, 6, 10, skin::kTorsoBack);
  shell = transformed(shell, aboutZ(90));
  Mesh belly = box({-9, -3.5f, -6}, {9, -1, 6}, allFaces(skin::kHide));
  shell.append(belly);
  // The height follows from the legs: the hip is 2 below the body, the upper leg rises 3 and the
  // lower drops 12, which makes 11 down to the floor. Changing a leg's length means changing this
  // 11 too.
  int body = r.add(-1, {0, kCreatureFloor + 11, 0}, shell);
  int head = r.add(body, {10, -1, 0}, headBall({3, 0, 0}, {4.5f, 4.2f, 5.5f}, 3.5f));
  int jaw[2], leg[6], shin[6], feeler[2];
  for (int s = 0; s < 2; ++s) {
    float zs = s == 0 ? -1.0f : 1.0f;
    // Each jaw starts 2 off the middle and bends back by 2.2, so the closed tips just cross.
    jaw[s] = r.add(head, {6, -2.5f, 2 * zs}, tube({0, 0, 0}, {4, -0.5f, -2.2f * zs}, 1.1f, 0, 5, skin::kExtra));
    feeler[s] = r.add(head, {5, 3, 2 * zs}, tube({0, 0, 0}, {5, 5, 3 * zs}, 0.4f, 0.2f, 4, skin::kExtra));
  }
  for (int i = 0; i < 6; ++i) {
    // Odd and even i are the two sides, and the whole-number division i / 2 gives the row: x is
    // 5.5, 0 and -5.5 from front to back.
    int s = i % 2;
    float zs = s == 0 ? -1.0f : 1.0f, x = 5.5f - 5.5f * (i / 2);
    leg[i] = r.add(body, {x, -2, 6 * zs}, tube({0, 0, 0}, {0, 3, 5.5f * zs}, 1.4f, 1.1f, 5, sub(skin::kLegs, 0, 0, 1, 0.4f)));
    shin[i] = r.add(leg[i], {0, 3, 5.5f * zs}, tube({0, 0, 0}, {0, -12, 3 * zs}, 1.1f, 0.6f, 5, sub(skin::kLegs, 0, 0.4f, 1, 1)));
  }
  PoseFn pose = [=](Motion m, float t) {
    Pose p = r.rest();
    if (m == Motion::Stand) {
      at(p, head).twist = 12 * wave(t);
      // The half-turn offset for s = 1 makes the two feelers wave against each other.
      for (int s = 0; s < 2; ++s) at(p, feeler[s]).swing = 10 * wave(t * 3 + s * 0.5f);
      at(p, body).move = {0, 0.4f * wave(t * 2), 0};
    } else if (m == Motion::Walk) {
      for (int i = 0; i < 6; ++i) {
        int s = i % 2;
        // Front left, middle right and back left step together.
        float phase = ((i / 2) % 2 == s) ? 0.0f : 0.5f;
        float sw = wave(t + phase), lift = std::fmax(0.0f, std::cos((t + phase) * 2 * 3.14159265f));
        // The left side's sign is flipped because its legs point the other way; without that,
        // equal phases would sweep forward on one side and back on the other.
        at(p, leg[i]).twist = 22 * sw * (s == 0 ? -1.0f : 1.0f);
        at(p, leg[i]).spread = -14 * lift * outward(s);
      }
      at(p, body).spread = 3 * wave(t * 2);
      // Opposite signs mirror the jaws, so they open and close together instead of both turning
      // the same way.
      for (int s = 0; s < 2; ++s) at(p, jaw[s]).twist = 12 * wave(t * 2) * (s == 0 ? 1.0f : -1.0f);
    } else if (m == Motion::Hit) {
      float e = pulse(t, 0.2f);
      at(p, body).move = {-3 * e, 0, 0};
      at(p, body).swing = 14 * e;
      at(p, head).swing = 15 * e;
      for (int i = 0; i < 6; ++i) at(p, leg[i]).spread = 20 * e * outward(i % 2);
      for (int s = 0; s < 2; ++s) at(p, jaw[s]).twist = 35 * e * (s == 0 ? 1.0f : -1.0f);
    } else {
      // Half a turn about the long axis puts the beetle on its back. The negative spreads below
      // fold the legs in over the belly, the lower joints furthest at 100 degrees.
      at(p, body).spread = 180 * smooth(t);
      for (int i = 0; i < 6; ++i) {
        at(p, leg[i]).spread = -30 * t * outward(i % 2);
        at(p, shin[i]).spread = -100 * t * outward(i % 2);
      }
      p.lift = 2.5f * pulse(t, 0.45f);
      for (int s = 0; s < 2; ++s) at(p, jaw[s]).twist = 30 * t * (s == 0 ? 1.0f : -1.0f);
      p.centred = t;
    }
    return p;
  };
  writeModel(out, "MD2s\\mobmob\\tris.md2", creatureFile(r, pose));
}

// A squat goblin with a big head, long pointed ears, a hooked nose and a club.
void goblin(Output& out) {
  BipedSize s;
  s.shin = 5.5f, s.thigh = 5.5f, s.legRadius = 1.9f, s.footFront = 4.5f, s.hipHalf = 2.8f;
  s.torso = 9, s.torsoWidth = 10.5f, s.torsoDepth = 7, s.waistWidth = 9.5f, s.pelvisWidth = 9.5f;
  s.upperArm = 6.5f, s.foreArm = 6, s.armRadius = 1.6f, s.hand = 3;
  s.head = 11, s.headWidth = 10, s.headDepth = 10;
  BipedMeshes m = bipedMeshes(s);
  Figure f{makeBiped(s, m), Gait{}};
  f.g.lean = 18, f.g.stride = 26, f.g.knee = 40, f.g.armSwing = 30, f.g.elbow = 25, f.g.armsOut = 14;
  Rig& r = f.b.rig;
  int ear[2];
  for (int k = 0; k < 2; ++k) {
    float zs = k == 0 ? -1.0f : 1.0f;
    // The ear roots at 4.6 while the head's half width is 5, so its base starts inside the head;
    // the end radius of 0 makes the point.
    ear[k] = r.add(f.b.head, {0, s.neck + 6.5f, 4.6f * zs}, tube({0, 0, 0}, {-2.5f, 3, 7 * zs}, 1.6f, 0, 5, skin::kExtra));
  }
  r.add(f.b.head, {4.6f, s.neck + 4.5f, 0}, tube({0, 0, 0}, {3.2f, -1.8f, 0}, 1.4f, 0.2f, 5, skin::kHide));
  Mesh club = tube({0, 2, 0}, {0, -11, 0}, 0.8f, 2.0f, 6, sub(skin::kExtra, 0.55f, 0, 0.95f, 1));
  // The club is modelled hanging from the fist with its thick end down. Turning it 75 degrees
  // leaves it 15 below the hand's +x, so the elbow's 55 raises it to 40 before the shoulder adds
  // its share.
  int clubPart = r.add(f.b.hand[1], {0, -1.5f, 0}, transformed(club, aboutZ(75)));
  PoseFn pose = [=](Motion mo, float t) {
    Pose p = figurePose(f, mo, t);
    float flap = mo == Motion::Walk ? wave(t * 2) : mo == Motion::Hit ? 2 * pulse(t, 0.3f) : 0.5f * wave(t * 2);
    for (int k = 0; k < 2; ++k) at(p, ear[k]).spread = 10 * flap * outward(k);
    // Added rather than set, so the club arm still swings with the walk; the elbow on the next
    // line is replaced and stays bent.
    at(p, f.b.upperArm[1]).swing += 10;
    at(p, f.b.foreArm[1]).swing = 55 + (mo == Motion::Stand ? 10 * wave(t * 2) : 0);
    at(p, clubPart).swing = mo == Motion::Hit ? -40 * pulse(t, 0.25f) : mo == Motion::Death ? -80 * t : 0;
    return p;
  };
  writeModel(out, "MD2s\\goblin\\goblin.md2", creatureFile(r, pose));
}

// A hooded ranger in a cloak with a quiver on the back and a bow in the left hand.
void ranger(Output& out) {
  BipedSize s;
  s.shin = 7.5f, s.thigh = 7.5f, s.torso = 10.5f, s.torsoWidth = 9.5f, s.head = 8.5f, s.headWidth = 7.5f, s.headDepth = 8;
  BipedMeshes m = bipedMeshes(s);
  Figure f{makeBiped(s, m), Gait{}};
  f.g.stride = 30, f.g.knee = 45, f.g.armSwing = 22, f.g.lean = 4;
  Rig& r = f.b.rig;
  // The hood over the back and top of the head, its point hanging down behind.
  Mesh hood = ellipsoid({-1.4f, s.neck + s.head / 2 + 0.6f, 0}, {4.6f, s.head / 2 + 1, s.headWidth / 2 + 0.9f}, 6, 8,
                        sub(skin::kHide, 0, 0, 1, 0.5f));
  hood.append(tube({-4.5f, s.neck + s.head * 0.7f, 0}, {-7.5f, s.neck + 1, 0}, 2.6f, 0, 6, sub(skin::kHide, 0, 0, 1, 0.5f)));
  r.add(f.b.head, {0, 0, 0}, hood);
  // The cloak's box reaches from y = -17 up to 0, so its joint is at the top edge and a swing
  // turns it from the shoulders.
  int cloak = r.add(f.b.torso, {-s.torsoDepth / 2 - 0.4f, s.torso - 0.5f, 0},
                    box({-0.6f, -17, -6}, {0.4f, 0, 6}, allFaces(sub(skin::kHide, 0, 0.5f, 1, 1))));
  Mesh quiver = tube({0, 0, 0}, {0, 9, 0}, 1.8f, 1.8f, 6, skin::kExtra);
  for (int k = 0; k < 3; ++k) quiver.append(tube({0, 9, -0.8f + 0.8f * k}, {0, 11.5f, -0.8f + 0.8f * k}, 0.4f, 0, 4, sub(skin::kExtra, 0.7f, 0, 1, 0.3f)));
  r.add(f.b.torso, {-s.torsoDepth / 2 - 1.8f, 2, 2}, transformed(quiver, aboutX(-25)));
  Mesh bow;
  // Six straight pieces follow an ellipse from -60 to 60 degrees in steps of 20. Taking 3 off x
  // puts the grip at the origin; at the tips 3 * cos 60 - 3 is -1.5 and 9 * sin 60 about 7.8,
  // which is where the string is fixed.
  for (int k = 0; k < 6; ++k) {
    float a0 = (-60 + 20 * k) * 3.14159265f / 180, a1 = (-60 + 20 * (k + 1)) * 3.14159265f / 180;
    bow.append(tube({3 * std::cos(a0) - 3, 9 * std::sin(a0), 0}, {3 * std::cos(a1) - 3, 9 * std::sin(a1), 0}, 0.55f, 0.55f, 4,
                    sub(skin::kExtra, 0.2f, 0.2f, 0.5f, 0.8f)));
  }
  bow.append(tube({1.5f - 3, -7.8f, 0}, {1.5f - 3, 7.8f, 0}, 0.15f, 0.15f, 3, sub(skin::kHide, 0.4f, 0.4f, 0.6f, 0.6f)));
  int bowPart = r.add(f.b.hand[0], {0.5f, -1.5f, 0}, transformed(bow, aboutZ(90) * aboutY(180)));
  PoseFn pose = [=](Motion mo, float t) {
    Pose p = figurePose(f, mo, t);
    at(p, f.b.foreArm[0]).swing = 50;
    // Cancels the elbow's 50 degrees, so the bow keeps its angle to the upper arm. The two numbers
    // have to change together.
    at(p, bowPart).swing = -50;
    float flutter = mo == Motion::Walk ? 18 + 8 * wave(t * 2) : mo == Motion::Hit ? 25 * pulse(t, 0.3f) : 3 * wave(t);
    // Negative swings carry the hanging cloak backwards, away from the legs. Walking holds it
    // between 10 and 26 degrees out, and death replaces the value on the next line.
    at(p, cloak).swing = -flutter;
    if (mo == Motion::Death) at(p, cloak).swing = -10 * t;
    return p;
  };
  writeModel(out, "MD2s\\ranger\\tris.md2", creatureFile(r, pose));
}

// A fox-eared dancer in a flared skirt with a bushy tail, skipping with her arms up.
void dancer(Output& out) {
  BipedSize s;
  s.shin = 7.5f, s.thigh = 7, s.legRadius = 1.4f, s.foot = 1.8f, s.footFront = 3.5f, s.hipHalf = 2;
  s.torso = 9, s.torsoWidth = 8, s.torsoDepth = 5, s.waistWidth = 5.5f, s.pelvisWidth = 7;
  s.upperArm = 6.5f, s.foreArm = 6, s.armRadius = 1.1f, s.head = 8.5f, s.headWidth = 8, s.headDepth = 8;
  BipedMeshes m = bipedMeshes(s);
  Figure f{makeBiped(s, m), Gait{}};
  f.g.stride = 34, f.g.knee = 65, f.g.armSwing = 10, f.g.elbow = 15, f.g.armsOut = 15, f.g.twist = 22;
  Rig& r = f.b.rig;
  int skirt = r.add(f.b.pelvis, {0, 1, 0}, lathe({0, 0, 0}, {{9.5f, -7}, {7, -4.5f}, {4.2f, 0}}, 10, sub(skin::kExtra, 0, 0, 1, 0.6f)));
  for (int k = 0; k < 2; ++k) {
    float zs = k == 0 ? -1.0f : 1.0f;
    r.add(f.b.head, {-0.5f, s.neck + 7.5f, 2.6f * zs}, tube({0, 0, 0}, {-0.5f, 4.5f, 1.2f * zs}, 1.6f, 0, 4, skin::kExtra));
  }
  int tail[3];
  int parent = f.b.pelvis;
  Vec3 joint{-s.pelvisDepth / 2, -1, 0};
  // Each link is the parent of the next and starts at the far end of the one before, 4.5 further
  // back, so turning one link carries the rest of the tail.
  for (int k = 0; k < 3; ++k) {
    float r0 = 2.2f + (k == 1 ? 0.6f : 0), r1 = k == 2 ? 0.1f : 2.6f;
    tail[k] = r.add(parent, joint, tube({0, 0, 0}, {-4.5f, 0, 0}, r0, r1, 6, k == 2 ? skin::kExtra : skin::kHide));
    parent = tail[k];
    joint = {-4.5f, 0, 0};
  }
  PoseFn pose = [=](Motion mo, float t) {
    Pose p = figurePose(f, mo, t);
    if (mo == Motion::Walk) {
      // Arms raised in a curve over the head, swaying with the skip.
      for (int k = 0; k < 2; ++k) {
        // The arms sway in opposition about 150 degrees: when wave is 1 the left is at 162 and the
        // right at 138. outward mirrors the angle to each side.
        at(p, f.b.upperArm[k]).spread = (150 + 12 * wave(t) * (k == 0 ? 1 : -1)) * outward(k);
        at(p, f.b.foreArm[k]).swing = 35;
      }
      at(p, skirt).spread = 8 * wave(t);
      p.lift = 2.5f * std::fabs(wave(t));
    } else if (mo == Motion::Stand) {
      at(p, f.b.upperArm[0]).spread = (60 + 20 * wave(t)) * outward(0);
      at(p, f.b.upperArm[1]).spread = (60 - 20 * wave(t)) * outward(1);
      at(p, f.b.pelvis).twist = 10 * wave(t);
    }
    for (int k = 0; k < 3; ++k) {
      // The links' angles add up along the chain, so 18 each gives 18, 36 and 54 degrees. By the
      // end of death 3 each is left and the tail is nearly straight.
      at(p, tail[k]).swing = 18 - (mo == Motion::Death ? 15 * t : 0);
    if (mo == Motion::Death) at(p, skirt).size = {1 - 0.4f * t, 1, 1 - 0.4f * t};
      // The delay of 0.1 per link makes the sideways sway run down the tail like a whip.
      at(p, tail[k]).twist = (mo == Motion::Walk ? 25 * wave(t + k * 0.1f) : 10 * wave(t * 2 + k * 0.1f));
    }
    return p;
  };
  writeModel(out, "MD2s\\rena\\tris.md2", creatureFile(r, pose));
}

// A walking fire hydrant: a banded barrel on stubby legs, its side outlets for arms, the face
// under the dome and a big nozzle for a mouth.
void hydrant(Output& out) {
  Rig r(kCreatureFloor);
  // Pairs of radius and height from the bottom up. The rings at 6.5 and 10.5 repeat the radius
  // 5.6: they leave the outline alone but divide the straight wall on which the face is laid.
  Mesh barrel = lathe({0, 0, 0}, {{0, 0}, {7.5f, 0}, {7.5f, 2}, {5.6f, 2.5f}, {5.6f, 6.5f}, {5.6f, 10.5f}, {5.6f, 15.5f},
                                  {6.8f, 16}, {6.8f, 17.5f}, {5.6f, 18}, {4.5f, 20.5f}, {2.5f, 22}, {0, 22.5f}},
                      10, skin::kHide);
  projectFront(barrel, skin::kHeadFront, {0, 11.5f, 0}, 5.5f, 5, 4.2f);
  int body = r.add(-1, {0, kCreatureFloor + 5, 0}, barrel);
  r.add(body, {0, 22, 0}, tube({0, 0, 0}, {0, 2.5f, 0}, 1.6f, 1.6f, 6, skin::kExtra));
  int mouth = r.add(body, {5, 7.5f, 0}, tube({0, 0, 0}, {3, 0, 0}, 2.6f, 2.4f, 8, skin::kExtra));
  int outlet[2], leg[2];
  for (int s = 0; s < 2; ++s) {
    float zs = s == 0 ? -1.0f : 1.0f;
    Mesh o = tube({0, 0, 0}, {0, 0, 4 * zs}, 2, 2, 6, skin::kExtra);
    o.append(tube({0, 0, 4 * zs}, {0, 0, 5 * zs}, 2.6f, 2.6f, 6, skin::kExtra));
    outlet[s] = r.add(body, {0, 12, 5 * zs}, o);
    Mesh l = tube({0, 0, 0}, {0, -4, 0}, 2, 1.8f, 6, sub(skin::kLegs, 0, 0.4f, 1, 0.8f));
    l.append(box({-2, -5, -2}, {3.5f, -3.6f, 2}, allFaces(sub(skin::kLegs, 0, 0.85f, 1, 1))));
    leg[s] = r.add(body, {0, 0.5f, 3.3f * zs}, l);
  }
  PoseFn pose = [=](Motion m, float t) {
    Pose p = r.rest();
    if (m == Motion::Stand) {
      at(p, body).twist = 8 * wave(t);
      for (int s = 0; s < 2; ++s) at(p, outlet[s]).spread = 5 * wave(t * 2) * outward(s);
    } else if (m == Motion::Walk) {
      float sw = wave(t);
      at(p, body).spread = 8 * sw;
      for (int s = 0; s < 2; ++s) {
        // Sets the legs half a stride apart, the right one forward while the left is back.
        float d = s == 1 ? 1.0f : -1.0f;
        at(p, leg[s]).swing = 30 * sw * d;
        at(p, outlet[s]).twist = 25 * sw * d;
      }
    } else if (m == Motion::Hit) {
      float e = pulse(t, 0.2f);
      at(p, body).size = {1 + 0.12f * e, 1 - 0.15f * e, 1 + 0.12f * e};
      at(p, body).swing = 12 * e;
      at(p, mouth).size = {1 + 0.6f * e, 1 + 0.3f * e, 1 + 0.3f * e};
      for (int s = 0; s < 2; ++s) at(p, outlet[s]).spread = -25 * e * outward(s);
    } else {
      // The square makes the fall start slowly and speed up: 22.5 degrees at half time, 90 at the
      // end.
      at(p, body).spread = 90 * t * t;
      for (int s = 0; s < 2; ++s) at(p, leg[s]).swing = 25 * t;
      p.centred = t;
    }
    return p;
  };
  writeModel(out, "MD2s\\Hydrant\\tris.md2", creatureFile(r, pose));
}

// A tentacle rising from a sucker pad, one great eye at its tip; it slides along in S-waves and
// dies coiling down onto the floor.
void tentacle(Output& out) {
  Rig r(kCreatureFloor);
  int base = r.add(-1, {0, kCreatureFloor, 0}, lathe({0, 0, 0}, {{0, 0}, {9, 0}, {9, 1.2f}, {6.5f, 3}, {5, 3.5f}}, 10, skin::kHide));
  constexpr int kSegments = 5;
  int seg[kSegments];
  int parent = base;
  float y = 3.2f;
  // Each segment's end radius is the next one's start radius, from 4.8 down to 1.55, and each
  // takes the next fifth of the skin strip, so the joints show no step. The first starts at 3.2,
  // sunk 0.3 into the pad; the others start at the end of the 6.5 long segment below.
  for (int k = 0; k < kSegments; ++k) {
    float r0 = 4.8f - 0.65f * k, r1 = 4.8f - 0.65f * (k + 1);
    float v0 = static_cast<float>(k) / kSegments, v1 = static_cast<float>(k + 1) / kSegments;
    seg[k] = r.add(parent, {0, y, 0}, tube({0, 0, 0}, {0, 6.5f, 0}, r0, r1, 7, sub(skin::kTorsoBack, 0, v0, 1, v1)));
    parent = seg[k];
    y = 6.5f;
  }
  int eye = r.add(parent, {0, 6.5f, 0}, headBall({0.4f, 3.2f, 0}, {3.8f, 4, 4}, 1.2f));
  int small[2];
  for (int s = 0; s < 2; ++s) {
    float zs = s == 0 ? -1.0f : 1.0f;
    small[s] = r.add(base, {-2, 2, 4 * zs}, tube({0, 0, 0}, {-3, 7, 3 * zs}, 1.6f, 0.2f, 5, skin::kExtra));
  }
  PoseFn pose = [=](Motion m, float t) {
    Pose p = r.rest();
    for (int k = 0; k < kSegments; ++k) {
      // Each segment runs 0.12 behind the one below, so a bend travels up the tentacle. As the
      // segments are chained, their angles also add up towards the eye.
      float lag = t - 0.12f * k;
      if (m == Motion::Stand) {
        at(p, seg[k]).swing = 5 * wave(lag);
        at(p, seg[k]).spread = 4 * wave(lag * 2 + 0.25f);
      } else if (m == Motion::Walk) {
        at(p, seg[k]).swing = 12 * wave(lag);
        at(p, seg[k]).spread = 6 * wave(lag + 0.25f);
      } else if (m == Motion::Hit) {
        // The blow also climbs, 0.05 later per segment, so for the upper ones the time given to
        // pulse is negative at first.
        at(p, seg[k]).swing = 9 * pulse(t - 0.05f * k, 0.3f) - 4 * pulse(t, 0.8f);
      } else {
        // Topples forward to lie along the floor, the end curling round to one side.
        float fall = smooth(t * 1.15f - 0.04f * k);
        // The lowest two joints add up to -90, laying the column flat forward; the other three
        // turn 38 each sideways, 114 in all. The factor 1.15 makes up for the delay: at t = 1 the
        // last segment is still at 1.15 - 0.16 = 0.99.
        at(p, seg[k]).swing = k == 0 ? -68 * fall : k == 1 ? -22 * fall : 0;
        at(p, seg[k]).spread = k >= 2 ? 38 * fall : 0;
      }
    }
    if (m == Motion::Walk) at(p, base).move = {1.2f * wave(t), 0, 0};
    if (m == Motion::Death) {
      at(p, eye).size = {1 - 0.2f * t, 1 - 0.5f * t, 1 - 0.2f * t};
      // Runs ahead of t, passing 1 at about t = 0.77, so it relies on smooth staying at its end
      // value beyond that.
      p.centred = smooth(t * 1.3f);
    }
    for (int s = 0; s < 2; ++s) at(p, small[s]).spread = (m == Motion::Walk ? 12 * wave(t + s * 0.5f) : 6 * wave(t * 2)) * outward(s);
    return p;
  };
  writeModel(out, "MD2s\\tentacle\\tris.md2", creatureFile(r, pose));
}

// A boxy robot of plates with a visor, shoulder drums, claw hands and broad feet; it walks
// stiffly and falls flat without bending.
void robot(Output& out) {
  BipedSize s;
  s.shin = 7, s.thigh = 6.5f, s.foot = 2.2f, s.footFront = 5, s.footBack = 2.5f, s.footWidth = 4.5f, s.hipHalf = 3;
  s.torso = 10, s.torsoWidth = 12, s.torsoDepth = 7.5f, s.waistWidth = 12, s.pelvisWidth = 9, s.pelvisDepth = 6;
  s.upperArm = 6, s.foreArm = 6, s.armRadius = 1.7f, s.head = 7.5f, s.headWidth = 8, s.headDepth = 7.5f;
  BipedMeshes m = bipedMeshes(s);
  // The box ends at neck + 7.5, matching s.head. These plates stand in for the default meshes, so
  // they must be set before makeBiped; the pelvis and feet keep theirs.
  m.head = box({-3.75f, s.neck, -4}, {3.75f, s.neck + 7.5f, 4}, faceSkin(skin::kHeadFront, skin::kHeadBack));
  m.torso = box({-3.75f, 0, -6}, {3.75f, 10, 6}, {skin::kTorsoFront, skin::kTorsoBack, skin::kHide, skin::kHide, skin::kHide, skin::kHide});
  for (int k = 0; k < 2; ++k) {
    // The limb boxes hang from their joint at y = 0, and their lengths repeat s.upperArm,
    // s.foreArm, s.thigh and s.shin. If a size is changed without its box, a gap or overlap
    // appears at the next joint.
    m.upperArm[k] = box({-1.6f, -6, -1.6f}, {1.6f, 0.5f, 1.6f}, limbSkin(sub(skin::kArms, 0, 0, 1, 0.45f)));
    m.foreArm[k] = box({-1.4f, -6, -1.4f}, {1.4f, 0, 1.4f}, limbSkin(sub(skin::kArms, 0, 0.45f, 1, 0.85f)));
    m.hand[k] = box({-1.6f, -1, -0.6f}, {1.6f, 0.3f, 0.6f}, allFaces(sub(skin::kArms, 0, 0.88f, 1, 1)));
    // Two prongs joined to the palm's mesh form the claw; they have no joints of their own and
    // cannot close.
    m.hand[k].append(box({0.5f, -3.5f, -0.5f}, {1.5f, -1, 0.5f}, allFaces(sub(skin::kArms, 0, 0.88f, 1, 1))));
    m.hand[k].append(box({-1.5f, -3.5f, -0.5f}, {-0.5f, -1, 0.5f}, allFaces(sub(skin::kArms, 0, 0.88f, 1, 1))));
    m.thigh[k] = box({-2, -6.5f, -2}, {2, 0.5f, 2}, limbSkin(sub(skin::kLegs, 0, 0, 1, 0.45f)));
    m.shin[k] = box({-2.2f, -7, -2.2f}, {2.2f, 0, 2.2f}, limbSkin(sub(skin::kLegs, 0, 0.45f, 1, 0.85f)));
  }
  Figure f{makeBiped(s, m), Gait{}};
  f.g.stride = 22, f.g.knee = 25, f.g.armSwing = 16, f.g.elbow = 10, f.g.armsOut = 4, f.g.twist = 0;
  Rig& r = f.b.rig;
  for (int k = 0; k < 2; ++k) {
    float zs = k == 0 ? -1.0f : 1.0f;
    r.add(f.b.torso, {0, 8.5f, 6.2f * zs}, tube({0, 0, 0}, {0, 0, 2.2f * zs}, 2.6f, 2.6f, 8, skin::kExtra));
  }
  int antenna = r.add(f.b.head, {-1, s.neck + 7.5f, 2}, tube({0, 0, 0}, {0, 4, 0}, 0.35f, 0.35f, 4, skin::kExtra));
  r.add(antenna, {0, 4, 0}, ellipsoid({0, 0.6f, 0}, {0.9f, 0.9f, 0.9f}, 3, 5, skin::kExtra));
  PoseFn pose = [=](Motion mo, float t) {
    Pose p = figurePose(f, mo, t);
    at(p, antenna).swing = mo == Motion::Walk ? 10 * wave(t * 2) : 4 * wave(t * 3);
    // Rounding to halves allows only the angles -30, -15, 0, 15 and 30: a wave of 0.6 becomes 1.2,
    // rounds to 1 and gives 15.
    if (mo == Motion::Stand) at(p, f.b.head).twist = 30 * std::round(wave(t) * 2) / 2;  // turns in steps
    if (mo == Motion::Death) {
      for (int k = 0; k < 2; ++k) {
        at(p, f.b.thigh[k]).swing = 25 * t;
        at(p, f.b.shin[k]).swing = -40 * t;
        at(p, f.b.foot[k]).swing = 15 * t;
        // The 4 repeats g.armsOut, so the arms leave from their resting spread and open to 29;
        // change both together.
        at(p, f.b.upperArm[k]).spread = (4 + 25 * t) * outward(k);
      }
      at(p, f.b.head).swing = 0;
    }
    return p;
  };
  writeModel(out, "MD2s\\unit00\\tris.md2", creatureFile(r, pose));
}

// A rhino on four legs with a great horn; trots in diagonal pairs, rears when hit and keels over
// onto its side.
void rhino(Output& out) {
  Rig r(kCreatureFloor);
  Mesh hide = ellipsoid({0, 0, 0}, {11.5f, 7, 7.5f}, 6, 10, skin::kHide);
  projectFront(hide, skin::kTorsoFront, {0, -1, 0}, 7, 6, 9);
  // The legs reach 3 + 6.5 + 6.5 = 16 below the body's joint, so this height puts the feet exactly
  // on the floor.
  int body = r.add(-1, {-1.8f, kCreatureFloor + 16, 0}, hide);
  // Horns and ears are appended to the head's mesh, so they share its joint and need no posing.
  Mesh face = headBall({3.5f, -1, 0}, {5.5f, 4.2f, 4.2f}, 6);
  face.append(tube({7.5f, 0.5f, 0}, {11.5f, 6.5f, 0}, 1.8f, 0, 6, skin::kExtra));
  face.append(tube({4.5f, 2.5f, 0}, {5.5f, 5.5f, 0}, 1.2f, 0, 5, skin::kExtra));
  for (int k = 0; k < 2; ++k) {
    float zs = k == 0 ? -1.0f : 1.0f;
    face.append(tube({0, 2.8f, 2.5f * zs}, {-1, 5.5f, 3.5f * zs}, 1.1f, 0, 4, skin::kHide));
  }
  int head = r.add(body, {10, 2, 0}, face);
  int tail = r.add(body, {-11, 2, 0}, tube({0, 0, 0}, {-3, -5, 0}, 0.7f, 0.4f, 4, skin::kExtra));
  int upper[4], lower[4];
  for (int i = 0; i < 4; ++i) {
    // Legs 0 and 1 are the front pair, 2 and 3 the back pair; even numbers are on the left. The
    // poses below rely on this numbering.
    float x = i < 2 ? 6.5f : -6.5f, zs = i % 2 == 0 ? -1.0f : 1.0f;
    upper[i] = r.add(body, {x, -3, 4.3f * zs}, tube({0, 0, 0}, {0, -6.5f, 0}, 2.6f, 2.2f, 6, sub(skin::kLegs, 0, 0, 1, 0.5f)));
    lower[i] = r.add(upper[i], {0, -6.5f, 0}, tube({0, 0, 0}, {0, -6.5f, 0}, 2.2f, 2.1f, 6, sub(skin::kLegs, 0, 0.5f, 1, 1)));
  }
  PoseFn pose = [=](Motion m, float t) {
    Pose p = r.rest();
    if (m == Motion::Stand) {
      at(p, head).swing = -6 + 6 * wave(t);
      at(p, head).twist = 10 * wave(t * 2);
      at(p, tail).spread = 25 * wave(t * 4);
    } else if (m == Motion::Walk) {
      for (int i = 0; i < 4; ++i) {
        // Front left with back right, then front right with back left.
        float phase = (i == 0 || i == 3) ? 0.0f : 0.5f;
        // The cosine cut off at zero bends the lower leg for half of each stride and leaves it
        // straight for the other half.
        float sw = wave(t + phase), lift = std::fmax(0.0f, std::cos((t + phase) * 2 * 3.14159265f));
        at(p, upper[i]).swing = 24 * sw;
        at(p, lower[i]).swing = -30 * lift;
      }
      at(p, head).swing = 5 * wave(t * 2);
      at(p, tail).spread = 20 * wave(t);
    } else if (m == Motion::Hit) {
      float e = pulse(t, 0.3f);
      // The front legs hang on the body and rise with it; their own 35 forward and the lower legs'
      // -45 tuck them up, while the back legs get no swing of their own.
      at(p, body).swing = 16 * e;
      at(p, head).swing = 20 * e;
      at(p, upper[0]).swing = 35 * e;
      at(p, upper[1]).swing = 35 * e;
      at(p, lower[0]).swing = -45 * e;
      at(p, lower[1]).swing = -45 * e;
    } else {
      at(p, body).spread = 90 * t * t;
      for (int i = 0; i < 4; ++i) {
        // Front legs stretch forward and back legs backward as the body rolls through its quarter
        // turn.
        at(p, upper[i]).swing = (i < 2 ? 15 : -15) * t;
        at(p, lower[i]).swing = -10 * t;
      }
      at(p, head).swing = -15 * t;
      p.centred = t;
    }
    return p;
  };
  writeModel(out, "MD2s\\Rhino\\tris.md2", creatureFile(r, pose));
}

}  // namespace

// Each call builds its own rig and writes one file; they share nothing but out, so a creature can
// be added or dropped without touching the others.
void makeCreatureModels(Output& out) {
  madpear(out);
  alien(out);
  voodoo(out);
  beetle(out);
  goblin(out);
  ranger(out);
  dancer(out);
  hydrant(out);
  tentacle(out);
  robot(out);
  rhino(out);
}
