/*
 * Fills the shared model globals from the data folder and the texture table, both of which must be
 * ready first; the player and both guns go through one helper, so an animation index means the
 * same frames on all three.
 */
#include "game/actors.h"

#include "core/resources.h"
#include "core/shell.h"
#include "world/elements.h"

Md2Model mymd2;
Md2Model gunModel;
Md2Model machineGunModel;
Md2Model bombModel;
ObjectDef ufo;

namespace {
// Idle, run, shoot and jump: the player and both guns share them frame for frame.
constexpr AnimRange playerRanges[4] = {{0, 39}, {40, 45}, {46, 53}, {66, 71}};

// The skin is an already loaded texture, hence the empty path; the bomb below passes a path and -1
// instead. Animation 1 is frames 40 to 45.
void loadHeld(Md2Model& model, const char* path, GLuint skin, float animFps, float speed) {
  model.setAnimationRanges(playerRanges, 4);
  model.load(shell.dataRoot + path, "", static_cast<int>(skin), 4);
  model.animFps = animFps;
  model.KosmaHizi = speed;
  model.animating = 1;
  model.setAnimation(1);
  model.wallClamp = 1;
}
}  // namespace

void loadActors() {
  loadHeld(mymd2, "MD2s\\spiff\\tris.md2", res.textureTable[20], 24.0f, 0.8f);
  mymd2.playerControl = 1;
  mymd2.Hak = 100;
  loadHeld(gunModel, "MD2s\\spiff\\weapon.md2", res.textureTable[23], 4.0f, 1.0f);
  loadHeld(machineGunModel, "MD2s\\spiff\\w_machinegun.md2", res.textureTable[23], 4.0f, 1.0f);

  const AnimRange bombRange[1] = {{0, 6}};
  bombModel.setAnimationRanges(bombRange, 1);
  bombModel.load(shell.dataRoot + "MD2s\\bomb2.md2", shell.dataRoot + "DATA\\bomb.dds", -1, 1);
  startPlacedAnimation(bombModel, 4.0f, 0.0f);
  bombModel.aci = 270;
  bombModel.showHealthBar = 0;
  bombModel.levelPinned = 1;
  // Only a start value: placeBomb overwrites it with the target cell's centre.
  bombModel.position = vec3(60, 80, 60);
}
