// Drawing of the things placed on cells: spikes, gold pieces and towers.
#include "game/placed_objects.h"

#include "world/world.h"

void drawSpikes() {
  for (const ObjectDef& spike : world.spikes) spike.drawAtCell();
}

// The common spin of the pickups moves on once a frame, here.
void drawGold() {
  advanceSpin();
  for (const ObjectDef& gold : world.golds) gold.drawSpinningAtPosition();
}

void drawTowers() {
  for (const ObjectDef& tower : world.towers) tower.drawAtCell();
}
