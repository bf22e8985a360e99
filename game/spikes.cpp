// Spikes: the life they cost and their drawing.
#include "game/spikes.h"

#include "audio/sound.h"
#include "game/map_play.h"
#include "game/play_state.h"
#include "game/player.h"
#include "world/world.h"

void hurtOnSpikes() {
  const Cell* c = playerCell();
  // Standing on no cell, on a harmless one, or while not open to harm ends here.
  if (!c || !c->deadly || !playerOpenToHarm()) return;
  play.blinkDuration = 5000;
  setPlayerAnimation(0);
  playSound(kSoundPainYell);
  // A player already marked dead still blinks and yells, but no further life is taken.
  if (!mapPlay.playerDead) loseLife();
}

void drawSpikes() {
  for (const ObjectDef& spike : world.spikes) spike.drawAtCell();
}
