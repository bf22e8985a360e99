// A ballistic body's cell on the grid.
#include "world/ballistic_body.h"

#include "world/world.h"

void updateCell(BallisticBody& body) {
  for (int axis = 0; axis < 3; ++axis) body.cell[axis] = cellOf(body.pos.XYZ[axis]);
}
