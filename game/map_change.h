// What play leaves behind when the map changes under it (NEW GAME, F1): nothing of the old map's
// play may act on the new map's cells.
#pragma once

// Ends the armed bomb, the fire with its burning cells and columns, whatever is in flight (shots,
// buzzy particles), the throw of a lost life, the quake and the death camera.
// Installed as the map loader's hook, so every load runs it before the new map's first frame.
void endPlayOfOldMap();
