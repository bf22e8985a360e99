// Coded doors: standing on the +x side of a door's code panel opens the keypad; the typed code
// opens the door, whose cells are free once its opening has played. The keypad panel and the
// typed digits are drawn over the scene.
#pragma once

#include <vector>

constexpr int maxTypedDigits = 4;
constexpr int doorOpenFrame = 15;

// The number the digits make, the last one counting 1, the one before it 10, and so on. Many
// clicks between two frames can queue more digits than a code holds: a number past the
// eighteenth place matches no code.
constexpr int maxCodePlaces = 18;
long long typedCode(const std::vector<int>& digits);

// The frame's door phases, in the order the frame calls them.
void checkDoorCodes();
void drawDoors();
// The keypad panel in the 800 x 600 layer, while it is open.
void drawKeypad();
// A fifth digit goes again, a closed keypad forgets the digits; the digits held are drawn.
void showTypedDigits();
