// The LASER BUZZY GUN: firing, the particles' flight with their bounces, the slow-down they put
// on creatures, and their drawing as blue sprites and streaks; and the first debris set.
#include "game/buzzy.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "assets/gl_extensions.h"
#include "core/resources.h"
#include "core/shell.h"
#include "game/actors.h"
#include "game/ballistic_steps.h"
#include "game/boxes.h"
#include "game/map_play.h"
#include "game/play_state.h"
#include "game/player.h"
#include "game/texture_slots.h"
#include "world/world.h"

BuzzyState buzzy;

namespace {

constexpr uint32_t buzzySpacing = 3001;  // ms between two shots at the least
constexpr uint32_t buzzyShown = 3000;    // ms the burst is drawn
constexpr float particleGravity = 12.0f;
constexpr float particleTopReach = 3.0f;  // a particle this close under a box top lands on it
constexpr float slowReach = 20.0f;
constexpr float slowFactor = 0.9f;

// Boxes turn particles back (the box pass does it); anything else solid stops them for good.
bool stopsParticles(const int32_t cell[3]) {
  const Cell* c = cellAt(cell[0], cell[1], cell[2]);
  if (!c || !c->solid) return false;
  const int b = c->boxIndex;
  if (b < 0 || b >= std::min(world.boxCount, maxBoxes)) return true;
  return !boxHoldsCell(world.boxes[b], cell[0], cell[1], cell[2]);
}

void drawSprites() {
  setPointAttenuation(0.00025f, 0.00025f, 0.00025f);
  glBindTexture(GL_TEXTURE_2D, res.textureTable[fireTexture]);
  glColor3f(0, 0, 1);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glEnable(GL_POINT_SPRITE_ARB);
  glBegin(GL_POINTS);
  for (int k = 0; k < firstSlowingParticle; ++k) {
    if (mapPlay.buzzy.inPlay[k]) glVertex3fv(buzzy.buzzyParticles[k].pos.XYZ);
  }
  glEnd();
  glDisable(GL_POINT_SPRITE_ARB);
  glDisable(GL_BLEND);
}

// Each streak in its own blue, towards where the particle is heading.
void drawStreaks() {
  glDisable(GL_TEXTURE_2D);
  glDepthMask(GL_TRUE);
  glBegin(GL_TRIANGLES);
  for (int k = firstSlowingParticle; k < buzzyParticleCount; ++k) {
    if (!mapPlay.buzzy.inPlay[k]) continue;
    const BallisticBody& p = buzzy.buzzyParticles[k];
    glColor3f(0, 0, randomUnit());
    glTexCoord2f(0, 1);
    glVertex3fv(p.pos.XYZ);
    glTexCoord2f(0, 0);
    glVertex3fv((p.pos + vec3(0, 5, 0)).XYZ);
    glTexCoord2f(1, 0);
    glVertex3fv((p.pos + p.vel * 5.0f).XYZ);
  }
  glEnd();
  glEnable(GL_TEXTURE_2D);
  glColor3fv(playSettings.globalColour);
}

}  // namespace

void startDebris() {
  for (BallisticBody& body : buzzy.debris) {
    const float x = 12 + 16 * randomUnit();
    const float z = 12 + 16 * randomUnit();
    body = ballisticBody(randomUnit(), vec3(x, 0, z), vec3(0, 0.5f, 0));
  }
}

void startBuzzy() {
  play.buzzyAmmo = 5;
  for (BallisticBody& body : buzzy.buzzyParticles) {
    const float x = 52 + 16 * randomUnit();
    const float z = 52 + 16 * randomUnit();
    body = ballisticBody(particleGravity, vec3(x, 0, z), vec3(0, 0.5f, 0));
  }
  // Not fired yet: they rest where startup put them, neither slowing nor drawn.
  std::fill(std::begin(mapPlay.buzzy.inPlay), std::end(mapPlay.buzzy.inPlay), 0);
}

KeyResult fireBuzzy() {
  if (play.weapon != 3) return KeyResult::Continue;
  if (!mymd2.playerControl && !play.attractWalk) return KeyResult::Continue;
  if (play.buzzyAmmo <= 0 || msSince(buzzy.buzzyTime) < buzzySpacing) return KeyResult::Continue;
  mapPlay.buzzy.buzzyActive = 1;
  buzzy.buzzyTime = shell.frameTime;
  play.buzzyAmmo -= 1;
  const Vector3 d = mymd2.direction;
  for (int k = 0; k < buzzyParticleCount; ++k) {
    BallisticBody& p = buzzy.buzzyParticles[k];
    p.pos = mymd2.position;
    const float r1 = randomUnit(), r2 = randomUnit(), r3 = randomUnit();
    p.vel = vec3(4 * d.x() + r1, r2 * d.y(), 4 * d.z() + r3);
    mapPlay.buzzy.inPlay[k] = 1;
  }
  play.idleOnRelease = 0;
  mymd2.forceAnimation(2);
  gunModel.setAnimation(2);
  play.walkAllowed = 0;
  return KeyResult::Continue;
}

void expireBuzzyEffect() {
  if (mapPlay.buzzy.buzzyActive && msSince(buzzy.buzzyTime) > buzzyShown) mapPlay.buzzy.buzzyActive = 0;
}

void updateBuzzyParticles() {
  for (int k = 0; k < buzzyParticleCount; ++k) {
    BallisticBody& p = buzzy.buzzyParticles[k];
    stepBounce(p);
    updateCell(p);
    if (mapPlay.buzzy.inPlay[k] && (!inMap(p.cell[0], p.cell[1], p.cell[2]) || stopsParticles(p.cell))) {
      mapPlay.buzzy.inPlay[k] = 0;
    }
  }
}

void drawBuzzyParticles() {
  if (!mapPlay.buzzy.buzzyActive) return;
  drawSprites();
  drawStreaks();
}

void bounceBuzzyOffBox(const Box& box) {
  for (int k = 0; k < buzzyParticleCount; ++k) {
    if (mapPlay.buzzy.inPlay[k]) bounceOffBox(buzzy.buzzyParticles[k], box, particleTopReach);
  }
}

void slowByBuzzyParticles(Md2Model& c) {
  for (int k = firstSlowingParticle; k < buzzyParticleCount; ++k) {
    BallisticBody& p = buzzy.buzzyParticles[k];
    if (!mapPlay.buzzy.inPlay[k] || distance(p.pos, c.position) >= slowReach) continue;
    c.slowCount += 1;
    c.KosmaHizi *= slowFactor;
    c.animFps *= slowFactor;
    p.pos.x() = 0;
    p.pos.z() = 0;
    p.vel = vec3(0, 0, 0);
    mapPlay.buzzy.inPlay[k] = 0;
  }
}

