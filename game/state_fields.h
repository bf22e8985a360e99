// The end-of-run state dump, written once: the keys of the play state a tester looks at, in the
// order of the file, and the fields of each creature's line. The writer and the key listing
// (which the README's table is checked against) both walk these lists.
#pragma once

#include <cstdint>

#include "core/math.h"
#include "game/actors.h"
#include "game/play_state.h"
#include "game/player.h"
#include "world/world.h"

// A cell as x, level, z.
struct CellPlace {
  int32_t x, level, z;
};

inline int boxesLeft() {
  int left = 0;
  for (int i = 0; i < world.boxCount && i < maxBoxes; ++i) left += world.boxes[i].cellX != -1;
  return left;
}

template <class V>
void stateFields(V& v, uint32_t framesRun) {
  v("lives", play.lives);
  v("health", mymd2.Hak);
  v("gold", player.gold);
  v("bombs", play.bombs);
  v("remote_bombs", play.remoteBombs);
  v("ammunition", play.machineLaserAmmo);
  v("weapon", play.weapon);
  v("position", mymd2.position);
  v("cell", CellPlace{mymd2.cellX, mymd2.cellLevel, mymd2.cellZ});
  v("boxes_left", boxesLeft());
  v("creatures_left", world.remainingCreatures);
  v("gates_left", world.remainingGates);
  v("frames", static_cast<int64_t>(framesRun));
}

// One line per creature after the keys above: "creature INDEX" and these.
template <class V>
void creatureFields(V& v, const Md2Model& creature) {
  v("cell", CellPlace{creature.cellX, creature.cellLevel, creature.cellZ});
  v("health", creature.Hak);
  v("in_play", creature.removed == 0 ? 1 : 0);
}
