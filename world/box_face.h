// The current box's face selector, changed with the mouse buttons in any game state.
#pragma once

// Left held: next face; right held as well: back one, never below 0.
void selectBoxFace(bool leftHeld, bool rightHeld);
