// "bos.las": nothing but the snow floor and the player, for a level begun from scratch in the
// editor.
#include "builder.h"
#include "levels.h"

void buildEmptyFloor() {
  beginLevel("bos.las");
  setPlayerStart(vec3(60, 25, 300));
}
