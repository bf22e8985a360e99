// The key commands of play (camera side, first-person view, weapon choice) and the typed code
// line with its three code words.
#pragma once

#include <string>

// Session-long: the line is emptied by every Enter; the code flags stay set once typed.
struct PlayCommands {
  std::string typedLine;  // what was typed while the line is open
  std::string codeWords[3];
  int freeJumpCode = 0;
  int highJumpCode = 0;
};
extern PlayCommands playCommands;

// Startup: the code words, an empty line, and the commands installed in the window procedure.
void startPlayCommands();

// What typed code words do in every frame: the jump window stays open, jumps go higher.
void applyCodeWordEffects();

// The open code line on the bottom row of the screen, over play, overlay or not: the keys it
// takes do nothing else, and this says why. Drawn in the frame's 2D phase.
void drawCodeLine();
