// The end of a lost game: the reason on stderr, then "GAME OVER" over the last frame of play for
// a few seconds before the program ends.
#pragma once

#include <cstdint>

constexpr uint32_t kGameOverMs = 3000;  // how long the notice holds, from the frame of the loss

// The loss rule, at its place in the frame: in play, no lives left or health below 0 ends the
// game. The player no longer answers the keys from then on.
void checkLoss();

// The last phase of the frame: in the frame of the loss it keeps the picture for the frames
// that follow and draws the notice over it.
void holdLastFrame();

// Every frame after the loss is this alone: the kept picture under the notice, and the end of the
// program once the notice has had its time.
void showGameOver();
