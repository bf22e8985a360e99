// What play leaves behind when the map changes under it (NEW GAME, F1): nothing of the old map's
// play may act on the new map's cells.
#pragma once

// Ends the armed bomb, the fire with its burning cells and columns, and whatever is in flight.
// Installed as the map loader's hook, so every load runs it before the new map's first frame.
void endPlayOfOldMap();
