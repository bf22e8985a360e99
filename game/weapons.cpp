// The laser guns: firing while Space is held, the two shot lists with their limits and expiry,
// the shots' flight, hits and drawing, and the held gun model.
#include "game/weapons.h"

#include <GL/gl.h>

#include <algorithm>

#include "audio/sound.h"
#include "core/resources.h"
#include "core/shell.h"
#include "game/actors.h"
#include "game/map_play.h"
#include "game/model_rules.h"
#include "game/play_state.h"
#include "game/player.h"
#include "game/texture_slots.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "world/world.h"

WeaponState weapons;

namespace {

constexpr uint32_t laserSpacing = 1000;    // LASER GUN, ms
constexpr uint32_t machineSpacing = 200;   // MACHINE LASER GUN, ms
constexpr uint32_t shotLifetime = 5000;    // after the last shot of a gun, its shots are gone
constexpr size_t laserShotLimit = 3;
constexpr size_t machineShotLimit = 8;
constexpr float shotSpeed = 2.5f;
constexpr float hitReach = 15.0f;

// What a shot of each gun does to the creature it hits.
struct GunHit {
  int damage;
  float flashRed;
};
constexpr GunHit laserHit = {5, 0.7f};
constexpr GunHit machineHit = {10, 1.0f};

// Rates, animation and walking as every laser shot leaves them.
void shootPose(float fps) {
  play.resetRatesOnRelease = 0;
  play.idleOnRelease = 0;
  mymd2.animFps = fps;
  setPlayerAnimation(2);
  play.walkAllowed = 0;
}

void fireLaserGun() {
  WeaponState& w = weapons;
  if (msSince(w.laserShotTime) <= laserSpacing) return;
  playSound(kSoundLaser);
  w.laserShotTime = shell.frameTime;
  mapPlay.shots.laserShots.push_back(laserShot(mymd2.position, mymd2.direction));
  gunModel.animFps = 12.0f;
  shootPose(12.0f);
}

void fireMachineGun() {
  WeaponState& w = weapons;
  if (play.machineLaserAmmo <= 0) return;
  frameState.machineFiring = 1;
  if (msSince(w.machineShotTime) <= machineSpacing) return;
  playSound(kSoundLaser);
  w.machineShotTime = shell.frameTime;
  play.machineLaserAmmo -= 1;
  mapPlay.shots.machineShots.push_back(laserShot(mymd2.position, mymd2.direction));
  machineGunModel.animFps = 32.0f;
  shootPose(32.0f);
  mymd2.animating = 1;
  mymd2.animationFinished = 0;
}

// A shot that leaves the map, on any side, or meets a solid cell is out of play at once.
void moveShot(LaserShot& s) {
  for (Projectile& v : s.corners) v.position = v.position + v.direction * v.speed;
  Projectile& tip = s.corners[0];
  tip.cellX = cellOf(tip.position.x());
  tip.cellLevel = cellOf(tip.position.y());
  tip.cellZ = cellOf(tip.position.z());
  if (!inMap(tip.cellX, tip.cellLevel, tip.cellZ)) {
    s.inPlay = 0;
    return;
  }
  if (world.grid[tip.cellX][tip.cellZ][tip.cellLevel].solid) s.inPlay = 0;
}

void drawShot(const LaserShot& s) {
  glTexCoord2f(0, 1);
  glVertex3fv(s.corners[0].position.XYZ);
  glTexCoord2f(0, 0);
  glVertex3fv(s.corners[2].position.XYZ);
  glTexCoord2f(1, 0);
  glVertex3fv(s.corners[3].position.XYZ);
  glTexCoord2f(1, 1);
  glVertex3fv(s.corners[1].position.XYZ);
}

// The first creature in table order near the shot's point takes the hit, and the shot is spent.
void hitCreature(LaserShot& s, const GunHit& hit) {
  const size_t n = std::min(world.creatures.size(), static_cast<size_t>(std::max(world.creatureCount, 0)));
  const Vector3& point = s.corners[1].position;
  for (size_t i = 0; i < n; ++i) {
    Md2Model& c = world.creatures[i];
    if (c.removed || distance(point, c.position) >= hitReach) continue;
    damage(c, hit.damage);
    c.flashColour[0] = hit.flashRed;
    c.flashColour[1] = c.flashColour[2] = 0;
    c.flashing = 1;
    c.aiPaused = 1;
    c.reactionDone = 0;
    c.forceAnimation(1);
    playSound(kSoundCreatureHit);
    s.inPlay = 0;
    return;
  }
}

void flyShots(std::vector<LaserShot>& shots, const GunHit& hit) {
  if (shots.empty()) return;
  glBindTexture(GL_TEXTURE_2D, res.textureTable[laserShotTexture]);
  glEnable(GL_BLEND);
  glBegin(GL_QUADS);
  for (LaserShot& s : shots) {
    if (!s.inPlay) continue;
    moveShot(s);
    if (s.inPlay) drawShot(s);
  }
  glEnd();
  glDisable(GL_BLEND);
  for (LaserShot& s : shots) {
    if (s.inPlay) hitCreature(s, hit);
  }
}

}  // namespace

LaserShot laserShot(const Vector3& p, const Vector3& d) {
  LaserShot s;
  const Vector3 ahead = p + d * 8.0f;
  const Vector3 side = vec3(4 * d.z(), 0, -4 * d.x());
  const Vector3 corners[4] = {p, ahead, p + side, ahead + side};
  for (int k = 0; k < 4; ++k) {
    s.corners[k].position = corners[k];
    s.corners[k].direction = d;
    s.corners[k].speed = shotSpeed;
  }
  return s;
}

void expireLaserShots() {
  if (msSince(weapons.laserShotTime) > shotLifetime) mapPlay.shots.laserShots.clear();
  if (msSince(weapons.machineShotTime) > shotLifetime) mapPlay.shots.machineShots.clear();
}

void fireHeldLaserGuns() {
  if (!platform().keyHeld(vk::Space)) {
    frameState.machineFiring = 0;
    return;
  }
  // In UFO mode Space holds the beam instead.
  if ((!mymd2.playerControl && !play.attractWalk) || play.ufoActive) return;
  if (play.weapon == 4) fireLaserGun();
  if (play.weapon == 5) fireMachineGun();
}

void trimShotLists() {
  std::vector<LaserShot>& laser = mapPlay.shots.laserShots;
  std::vector<LaserShot>& machine = mapPlay.shots.machineShots;
  if (laser.size() > laserShotLimit) laser.erase(laser.begin());
  if (machine.size() > machineShotLimit) machine.erase(machine.begin());
}

void drawHeldGun() {
  if (play.weapon == 3 || play.weapon == 4) updateAndDraw(gunModel);
  if (play.weapon == 5) updateAndDraw(machineGunModel);
}

void flyLaserShots() {
  glColor3fv(playSettings.globalColour);
  flyShots(mapPlay.shots.laserShots, laserHit);
  flyShots(mapPlay.shots.machineShots, machineHit);
}

