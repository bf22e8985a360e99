// The UFO power-up: its flight under the arrow keys, its time, its beam and what the beam takes.
#include "game/ufo.h"

#include <GL/gl.h>

#include <algorithm>

#include "core/resources.h"
#include "core/shell.h"
#include "game/actors.h"
#include "game/model_rules.h"
#include "game/play_state.h"
#include "game/player.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "world/world.h"

namespace {

constexpr uint32_t ufoTime = 15000;
constexpr float ufoBeamReach = 5.0f;   // creatures this close to the beam along x are taken
constexpr float beamSmallest = 0.25f;  // a taken creature shrinks to this before it rises

void drawUfoBeam() {
  const float x = ufo.position.x(), y = ufo.position.y(), z = ufo.position.z();
  const float v = player.ufoBeamScroll;
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBindTexture(GL_TEXTURE_2D, res.textureTable[22]);  // "DATA\ufolaser.dds"
  glBegin(GL_QUADS);
  glTexCoord2f(0, v - 1);
  glVertex3f(x - 10, y, z);
  glTexCoord2f(1, v - 1);
  glVertex3f(x + 10, y, z);
  glTexCoord2f(1, v);
  glVertex3f(x + 10, y - 60, z);
  glTexCoord2f(0, v);
  glVertex3f(x - 10, y - 60, z);
  glEnd();
  glDisable(GL_BLEND);
  // The quad always spans one full texture height, v - 1 at the top to v at the bottom. Raising v
  // by 0.01 per drawn frame makes the picture climb towards the UFO, and with a repeating texture
  // it comes round after 100 frames.
  player.ufoBeamScroll += 0.01f;
}

}  // namespace

// Calling this during a flight restarts the time and puts the UFO back above the player.
void startUfo() {
  mymd2.playerControl = 0;
  player.ufoStart = shell.frameTime;
  play.ufoActive = 1;
  ufo.position = mymd2.position + vec3(0, 50, 0);
}

void updateUfoMode() {
  if (!play.ufoActive) return;
  if (platform().keyHeld(vk::Space)) frameState.ufoBeam = 1;
  if (msSince(player.ufoStart) > ufoTime) {
    play.ufoActive = 0;
    mymd2.playerControl = 1;
  }
}

void moveUfoOnKeys() {
  // The UFO hangs still while the beam is on, so a creature being lifted is not left behind.
  if (!play.ufoActive || frameState.ufoBeam) return;
  Platform& os = platform();
  if (os.keyHeld(vk::Left)) ufo.position.x() -= playSettings.ufoStep;
  if (os.keyHeld(vk::Right)) ufo.position.x() += playSettings.ufoStep;
  if (os.keyHeld(vk::Down)) ufo.position.z() += playSettings.ufoStep;
}

void updateUfoBeam() {
  if (!frameState.ufoBeam) return;
  for (Md2Model& c : world.creatures) {
    if (c.removed || c.cellX != ufo.cellX || c.cellZ != ufo.cellZ) continue;
    if (absolute(c.position.x() - ufo.position.x()) >= ufoBeamReach) continue;
    // The clamp makes the scale land exactly on beamSmallest, which ends the shrinking and starts
    // the rise. From 1.0 that takes 50 frames; scale[0] alone decides for all axes.
    if (c.scale[0] > beamSmallest) {
      for (float& s : c.scale) s = std::max(s - 0.015f, beamSmallest);
    } else {
      c.position.y() += 0.5f;
    }
    c.forceAnimation(c.currentAnimation);
    // Less than 5 units below the UFO the creature is gone and the beam goes out undrawn this
    // frame. Starting 50 below, that takes 91 steps of 0.5.
    if (ufo.position.y() - c.position.y() < 5) {
      removeFromPlay(c);
      frameState.ufoBeam = 0;
    }
  }
  if (frameState.ufoBeam) drawUfoBeam();
}

void drawUfo() {
  if (!play.ufoActive) return;
  ufo.updateCellFromPosition();
  ufo.drawSpinning();
}
