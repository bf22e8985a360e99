// The coded door: an iron frame with a double plank door that swings open away from the
// keypad side. Frames 0-16: shut, a jolt as the lock gives, the swing, and from frame 15 on
// open (the game holds frame 15 for good). The player types the code standing on the door's
// +x side in the world; the door keeps the model default facing of 90 degrees, so it is made
// in world axes and turned back by 90. It stands on its origin's floor 25 units down, where
// the game's landing rule puts a model that is neither a gate nor owned by a box.
#include "models.h"
#include "rig.h"

namespace {

constexpr int kDoorFrames = 17;
constexpr float kDoorFloor = -25, kTop = 15, kPost = 17, kLeafTop = 12.5f;
// The iron band of the door skin, rivets and all, for the frame.
constexpr SkinRect kIron{0, 0.11f, 1, 0.2f};

Mesh leaf(float width, SkinRect front, SkinRect back) {
  // Around its hinge, running towards -z; its +x face is the one the player sees.
  BoxSkin s = allFaces(sub(kIron, 0, 0, 0.1f, 1));
  s.front = front;
  s.back = back;
  return box({-1.5f, 0, -width}, {1.5f, kLeafTop - kDoorFloor, 0}, s);
}

}  // namespace

void makeDoorModel(Output& out) {
  Rig rig(kDoorFloor);
  Mesh frame = box({-2.5f, kDoorFloor, kPost}, {2.5f, kTop, 20}, allFaces(kIron));
  frame.append(box({-2.5f, kDoorFloor, -20}, {2.5f, kTop, -kPost}, allFaces(kIron)));
  frame.append(box({-2.5f, kLeafTop, -kPost}, {2.5f, kTop, kPost}, allFaces(kIron)));
  int root = rig.add(-1, {0, 0, 0}, frame);
  // Seen from +x the texture runs across both leaves, so the keypad lands on the -z leaf.
  int near = rig.add(root, {0, kDoorFloor, kPost}, leaf(kPost, {0, 0, 0.5f, 1}, {0.5f, 0, 0, 1}));
  Mesh far = leaf(kPost, {1, 0, 0.5f, 1}, {0.5f, 0, 1, 1});  // turned round below
  int farLeaf = rig.add(root, {0, kDoorFloor, -kPost}, transformed(far, aboutY(180)));

  auto pose = [&](float swing, float jolt) {
    Pose p = rig.rest();
    p.grounded = false;
    p.joints[static_cast<size_t>(root)].twist = 90;
    p.joints[static_cast<size_t>(near)].twist = 90 * swing + jolt;
    p.joints[static_cast<size_t>(farLeaf)].twist = -90 * swing - jolt;
    return p;
  };
  Timeline tl(kDoorFrames, pose(0, 0));
  tl.set(0, 16, "open", false, [&](float t) {
    int f = static_cast<int>(t * 16 + 0.5f);
    float jolt = f == 1 || f == 3 ? 2.5f : f == 2 ? -2.5f : 0;
    return pose(smooth((f - 3) / 12.0f), jolt);
  });
  writeModel(out, "MD2s\\denemekapi.md2", bake(rig, tl));
}
