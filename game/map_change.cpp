// The end of the old map's play at a map load.
#include "game/map_change.h"

#include "game/bombs.h"

void endPlayOfOldMap() { endBombAndFire(); }
