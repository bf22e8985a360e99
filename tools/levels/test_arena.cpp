// "deneme.las": a walled strip with one of each element in a row along z 7, for trying the
// editor and the rules on each kind: boxes (plain, explodable with a chest, sliding, sinking),
// a spike, gold, a tower, a wall panel, every file of the object list, a laser, a coded door and
// a creature; the boss pair stands at its waiting place at the strip's east end.
#include "builder.h"
#include "core/resources.h"
#include "levels.h"

namespace {

int box(int x, int z, int slot) {
  const int b = placeBox(x, 0, z);
  paintBox(b, slot);
  return b;
}

}  // namespace

void buildTestArena() {
  beginLevel("deneme.las");
  setPlayerStart(vec3(60, 25, 300));
  const int stone = listSlot("DATA\\stone_blocks.dds");
  for (int z : {4, 10}) growBox(box(0, z, stone), 105, 0, 0);
  growBox(box(0, 5, stone), 0, 0, 4);
  growBox(box(105, 5, stone), 0, 0, 4);

  int x = 4;
  box(x, 7, listSlot("DATA\\brick_grey.dds"));
  const int chest = box(x += 3, 7, listSlot("DATA\\crate.dds"));
  makeExplodable(chest);
  hidePowerUp(chest, 28);
  makeSliding(box(x += 3, 7, listSlot("DATA\\warning.dds")), 0, 2);
  makeSinking(box(x += 3, 7, listSlot("DATA\\ice_cracked.dds")), 0);
  placeSpike(x += 3, 0, 7);
  placeGold(x += 3, 0, 7);
  placeTower(x += 3, 0, 7);
  placePuzzle(x += 3, 0, 7, 0);
  // The objects in list order, each one's own cell solid; the gate is three cells wide.
  for (int i = 0; i < res.objectFileCount; ++i) {
    const int o = placeObject(res.objectFileTable[i].c_str(), x += 4, 0, 7);
    blockObject(o, 1, 1, 1);
  }
  placeLaser(vec3((x += 4) * 40 + 20, 25, 7 * 40 + 20));
  const int door = placeDoor(vec3((x += 3) * 40 + 20, 25, 7 * 40 + 20));
  blockDoor(door, 1, 1, 1);
  setDoorCode(door, 1234);
  placeCreatures(0, x += 3, 0, 7);
  placeCreatures(11, 102, 0, 6);
}
