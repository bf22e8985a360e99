// The frame: every per-frame rule and all drawing, in one fixed order, and the start of play.
#pragma once

#include <string>

// One frame, after the clock, the tick and the held-key step.
void gameFrame();

// NEW GAME: loads the start map and leaves the menu for play. When the map cannot be loaded the
// menu stays, a message names the file, and no new try is made until the button is let go.
bool startNewGame();
// The logical path of the map NEW GAME loads.
std::string startMapPath();
