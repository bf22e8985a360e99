// Marks drawn into the scene: the player's shadow, and the attract walk's two direction lines.
#include <GL/gl.h>

#include <algorithm>

#include "core/resources.h"
#include "game/actors.h"
#include "game/play_state.h"
#include "game/scene.h"
#include "game/texture_slots.h"
#include "world/world.h"

Vector3 shadowPos = vec3(0, 0, 0);

namespace {


// Below 0.5 the shadow would pass twice its own size, and at 0 its scale would be infinite: the
// player can only come that close to the shadow's height while the game throws it about.
constexpr float minShadowScale = 0.5f;

bool solidBelowPlayer() {
  for (int level = 0; level < mymd2.cellLevel; ++level) {
    const Cell* c = cellAt(mymd2.cellX, level, mymd2.cellZ);
    if (c && c->solid) return true;
  }
  return false;
}

}  // namespace

void updateShadowHeight() {
  const int b = play.boxAbove;
  // Solid ground under the player that is not a box in use (a door, a map object, a box since
  // removed) gives no box top to lie on: the shadow stays on the floor.
  if ((mymd2.onBox || solidBelowPlayer()) && b >= 0 && b < world.boxCount) {
    const Box& box = world.boxes[b];
    const float base = mymd2.onBox ? box.y : box.currentY;
    shadowPos.y() = static_cast<float>(box.sizeLevels) * cellSize + base + 1.0f;
  } else {
    shadowPos.y() = 1.0f;
  }
}

void drawShadow() {
  const float d = std::min(distance(shadowPos, mymd2.position), 60.0f);
  const float s = std::max(d * 0.05f, minShadowScale);
  shadowPos.x() = mymd2.position.x();
  shadowPos.z() = mymd2.position.z();

  glPushMatrix();
  glTranslatef(shadowPos.x(), shadowPos.y(), shadowPos.z());
  glScalef(1.0f / s, 1.0f, 1.0f / s);
  glBindTexture(GL_TEXTURE_2D, res.textureTable[shadowTexture]);
  glColor3f(1, 0, 0);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1);
  glVertex3f(-15, 0, -15);
  glTexCoord2f(0, 0);
  glVertex3f(-15, 0, 15);
  glTexCoord2f(1, 0);
  glVertex3f(15, 0, 15);
  glTexCoord2f(1, 1);
  glVertex3f(15, 0, -15);
  glEnd();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glColor3f(1, 1, 1);
  glPopMatrix();
}

void drawMarkerLines(const Vector3& facing, const Vector3& toTarget) {
  // Texturing would tint the lines with whatever texture is bound.
  const GLboolean textured = glIsEnabled(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_2D);
  glColor3f(1, 1, 1);
  glBegin(GL_LINES);
  glVertex3f(0, 0, 0);
  glVertex3f(facing.x(), facing.y(), facing.z());
  glVertex3f(0, 0, 0);
  glVertex3f(toTarget.x(), toTarget.y(), toTarget.z());
  glEnd();
  glColor3fv(playSettings.globalColour);
  if (textured) glEnable(GL_TEXTURE_2D);
}
