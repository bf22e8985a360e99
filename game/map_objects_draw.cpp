// The map objects drawn every frame: each one placed, turned and scaled by its own record, an
// iron gate at the height it has risen or sunk to, a revealed warp gate's shell no more.
#include "game/map_objects_draw.h"

#include <GL/gl.h>

#include "game/play_state.h"
#include "world/world.h"

void drawMapObjects() {
  glColor3fv(playSettings.globalColour);
  for (ObjectDef& o : world.mapObjects) o.drawPlaced();
}
