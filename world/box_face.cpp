#include "world/box_face.h"

#include "world/world.h"

void selectBoxFace(bool leftHeld, bool rightHeld) {
  // The current index survives map loads; a damaged value selects nothing.
  if (world.currentBox < 0 || world.currentBox >= maxBoxes) return;
  int32_t& face = world.boxes[world.currentBox].BoxYon;
  if (leftHeld) face = (face + 1) % 6;
  if (rightHeld) {
    face -= 1;
    if (face == -1) face = 0;
  }
}
