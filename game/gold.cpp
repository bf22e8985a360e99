// Gold: picking pieces up, the bonus life and their spinning drawing.
#include "game/gold.h"

#include "audio/sound.h"
#include "game/play_state.h"
#include "game/player.h"
#include "world/world.h"

void pickUpGold() {
  Cell* c = playerCell();
  if (!c || !c->hasGold) return;
  c->hasGold = 0;
  if (c->goldIndex >= 0 && c->goldIndex < static_cast<int>(world.golds.size())) {
    ObjectDef& g = world.golds[c->goldIndex];
    g.cellX = g.cellLevel = g.cellZ = 0;
    g.active = 0;
  }
  player.gold += 1;
  playSound(kSoundCoin);
}

void goldBonus() {
  if (player.gold <= 50) return;
  play.lives += 1;
  player.gold -= 50;
}

// The common spin of the pickups moves on once a frame, here.
void drawGold() {
  advanceSpin();
  for (const ObjectDef& gold : world.golds) gold.drawSpinningAtPosition();
}
