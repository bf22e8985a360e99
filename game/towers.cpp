// Towers and their projectiles.
#include "game/towers.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "assets/gl_extensions.h"
#include "core/resources.h"
#include "core/shell.h"
#include "game/actors.h"
#include "game/model_rules.h"
#include "game/play_state.h"
#include "game/player.h"
#include "game/texture_slots.h"
#include "world/world.h"

namespace {


int towerCount() { return static_cast<int>(std::min(world.towers.size(), world.towerParams.size())); }

void fire(const ObjectDef& tower, TowerParams& params) {
  if (msSince(params.lastShot) <= static_cast<uint32_t>(params.Frekans)) return;
  params.lastShot = shell.frameTime;
  const Vector3 corner = vec3(static_cast<float>(tower.cellX) * cellSize,
                              static_cast<float>(tower.cellLevel) * cellSize,
                              static_cast<float>(tower.cellZ) * cellSize);
  if (distance(corner, mymd2.position) >= params.Mesafe) return;
  Projectile shot;
  shot.position = corner + vec3(20, 40, 20);
  shot.direction = mymd2.position - shot.position;
  normalize(shot.direction);
  shot.speed = params.Hiz;
  params.shots.push_back(shot);
}

// A projectile in a wall or outside the grid (on any side) is out of play for good.
bool flyOn(Projectile& shot) {
  shot.position = shot.position + shot.direction * shot.speed;
  const Vector3& p = shot.position;
  if (p.x() < 0 || p.y() < 0 || p.z() < 0) return false;
  shot.cellX = cellOf(p.x());
  shot.cellLevel = cellOf(p.y());
  shot.cellZ = cellOf(p.z());
  const Cell* c = cellAt(shot.cellX, shot.cellLevel, shot.cellZ);
  return c && !c->solid;
}

// A hit takes the projectile out of play with the health; the tower's later projectiles wait
// for the next frame, as the blink would spare the player from them anyway. The menu's attract
// player is never hit.
bool hitsPlayer(const Projectile& shot, const TowerParams& params) {
  if (!playerOpenToHarm()) return false;
  if (distance(shot.position, mymd2.position) >= towerShotReach) return false;
  damage(mymd2, params.Hasar);
  player.blinking = 1;
  play.blinkDuration = towerHitBlink;
  return true;
}

void flyShots(TowerParams& params) {
  std::vector<Projectile>& shots = params.shots;
  for (size_t i = 0; i < shots.size();) {
    if (!flyOn(shots[i])) {
      shots.erase(shots.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    glVertex3fv(shots[i].position.XYZ);
    if (hitsPlayer(shots[i], params)) {
      shots.erase(shots.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
    ++i;
  }
}

}  // namespace

void trimTowerShots() {
  for (TowerParams& params : world.towerParams) {
    std::vector<Projectile>& shots = params.shots;
    if (shots.size() > maxTowerShots) shots.erase(shots.begin(), shots.end() - maxTowerShots);
  }
}

void updateTowers() {
  setPointAttenuation(0.01f, 0.01f, 0.000001f);
  glBindTexture(GL_TEXTURE_2D, res.textureTable[shadowTexture]);
  glColor3fv(playSettings.globalColour);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glEnable(GL_POINT_SPRITE_ARB);
  glBegin(GL_POINTS);
  for (int i = 0; i < towerCount(); ++i) {
    fire(world.towers[i], world.towerParams[i]);
    flyShots(world.towerParams[i]);
  }
  glEnd();
  glDisable(GL_POINT_SPRITE_ARB);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void drawTowers() {
  for (const ObjectDef& tower : world.towers) tower.drawAtCell();
}
