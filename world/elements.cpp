#include "world/elements.h"

#include <cstring>

#include "app/resources.h"
#include "app/shell.h"
#include "world/world.h"

namespace {

struct PowerUpKindEntry {
  int lastKind;
  const char* file;  // below the data root
  int slot;          // textureTable slot
};

// Kinds up to lastKind use the entry; slot 49 is the machine-ammo picture from the texture list.
const PowerUpKindEntry powerUpKinds[] = {
    {4, "hizbotu.txt", 9},      {6, "hbox.txt", 13},     {8, "kalp.txt", 15},
    {10, "bombrange.txt", 12},  {13, "time.txt", 10},    {16, "firedmg.txt", 12},
    {18, "bombadd.txt", 12},    {20, "remote.txt", 16},  {25, "jump.txt", 14},
    {27, "buzzy.txt", 18},      {28, "sandik.txt", 11},  {29, "quake.txt", 17},
    {30, "machineammo.txt", 49}, {32, "sandik.txt", 11},
};

bool sameTexture(int32_t texture, GLuint slot) {
  return slot != 0 && static_cast<GLuint>(texture) == slot;
}

}  // namespace

bool loadedFrom(const ObjectDef& object, const char* relative) {
  const std::string path = shell.dataRoot + relative;
  return std::strncmp(object.filePath, path.c_str(), sizeof object.filePath) == 0;
}

bool isWarpGate(const ObjectDef& object) { return loadedFrom(object, "objects\\gate.txt"); }

void loadPowerUpDefinition(ObjectDef& powerUp) {
  if (powerUp.powerUpKind < 1 || powerUp.powerUpKind > 32) return;
  for (const PowerUpKindEntry& entry : powerUpKinds) {
    if (powerUp.powerUpKind <= entry.lastKind) {
      powerUp.texture = static_cast<int>(res.textureTable[entry.slot]);
      powerUp.load(shell.dataRoot + entry.file);
      return;
    }
  }
}

Panel gateFrame(const Vector3& position) {
  const Vector3 at = position + res.gateQuadOffset;
  const float w = editorSettings.gateQuadWidth, h = editorSettings.gateQuadHeight;
  Panel frame;
  frame.visible = 1;
  frame.texture = static_cast<int32_t>(res.panelTextures[2]);
  frame.corners[0] = vec3(at.x(), at.y() + h, at.z());
  frame.corners[1] = vec3(at.x(), at.y(), at.z());
  frame.corners[2] = vec3(at.x() + w, at.y(), at.z());
  frame.corners[3] = vec3(at.x() + w, at.y() + h, at.z());
  return frame;
}

Md2Model makeGateModel(int object) {
  Md2Model gate;
  const AnimRange opening = {0, 12};
  gate.setAnimationRanges(&opening, 1);
  gate.load(shell.dataRoot + "MD2s\\Kapipatla.md2", "", static_cast<int>(res.panelTextures[1]),
            1);
  gate.animFps = 8.0f;
  gate.KosmaHizi = 0.8f;
  gate.animating = 1;
  gate.setAnimation(0);
  gate.wallClamp = 0;
  gate.active = 0;
  gate.linkedObject = object;
  return gate;
}

bool hasGateTexture(int32_t texture) { return sameTexture(texture, res.panelTextures[1]); }

bool hasPanelTexture(int32_t texture) { return sameTexture(texture, res.panelTextures[3]); }
