// Warp gates: the blast that reveals them and the opening they play.
#include "game/warp_gates.h"

#include "game/bombs.h"
#include "game/map_play.h"
#include "game/model_rules.h"
#include "world/elements.h"
#include "world/world.h"

namespace {

// The gate's model rises from the object's place, its marker stops, and the object is gone
// for good: its cross is open ground and no longer marks a gate, so no later blast finds it.
void revealGate(int object) {
  if (object < 0 || object >= static_cast<int>(world.mapObjects.size())) return;
  ObjectDef& o = world.mapObjects[object];
  const int g = object < maxMapObjects ? world.objectGateQuad[object] : -1;
  if (g >= 0 && g < static_cast<int>(world.gateModels.size())) {
    Md2Model& gate = world.gateModels[g];
    gate.position = o.position - vec3(0, 25, 0);
    gate.active = 1;
    gate.restartClock();
  }
  if (g >= 0 && g < static_cast<int>(world.gateQuads.size())) world.gateQuads[g].visible = 0;
  o.active = 0;
  world.remainingGates -= 1;
  clearObjectCross(object);
}

}  // namespace

// In the detonation frame each direction, from the bomb's own cell out to the range, reveals
// the first warp gate it meets; solid cells do not hide a gate.
void revealWarpGates() {
  const BombState& b = bombState;
  if (!mapPlay.bomb.exploding) return;
  const int bx = cellOf(b.bombPos.x()), level = cellOf(b.bombPos.y()), bz = cellOf(b.bombPos.z());
  for (const auto& d : blastDirections) {
    for (int k = 0; k <= b.bombRange; ++k) {
      const int x = bx + k * d[0], z = bz + k * d[1];
      const Cell* c = inMap(x, level, z) ? cellAt(x, level, z) : nullptr;
      if (!c || !c->hasGate) continue;
      revealGate(c->gateObject);
      break;
    }
  }
}

void drawWarpGates() {
  for (Md2Model& gate : world.gateModels) {
    if (!gate.isAnimationFinished(0)) updateAndDraw(gate);
  }
}
