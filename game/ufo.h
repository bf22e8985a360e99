// The UFO power-up: for fifteen seconds a UFO above the player takes the controls, and its beam
// lifts the creatures it catches out of play.
#pragma once

// UFO mode from now: the UFO takes over the controls above the player.
void startUfo();
// The frame's UFO phases, in the order the frame calls them.
void updateUfoMode();
void moveUfoOnKeys();
void updateUfoBeam();
void drawUfo();
