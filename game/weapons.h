// The laser guns: the LASER GUN fires once a second and the MACHINE LASER GUN every 200 ms while
// Space is held; their shots fly straight on, hit the first creature they come near, and vanish
// in walls, off the map, or five seconds after the last shot. Also the gun the player holds.
#pragma once

#include <cstdint>
#include <vector>

#include "core/math.h"
#include "world/projectile.h"

// A shot is a quad of four flying corners: 0 at the muzzle, 1 eight units ahead, 2 and 3 beside
// them four units to the right.
struct LaserShot {
  Projectile corners[4];
  int inPlay = 1;  // 0 once it met a wall, left the map or hit a creature: no longer drawn or hitting
};

// The shots in flight: one map's (see MapPlay).
struct ShotsInFlight {
  std::vector<LaserShot> laserShots;    // LASER GUN, oldest first
  std::vector<LaserShot> machineShots;  // MACHINE LASER GUN
};

// Session-long: the guns' last shots.
struct WeaponState {
  uint32_t laserShotTime = 0;
  uint32_t machineShotTime = 0;
};
extern WeaponState weapons;

// The shot that leaves a player at p facing d.
LaserShot laserShot(const Vector3& p, const Vector3& d);

// The frame's weapon phases, in the order the frame calls them.
void expireLaserShots();
void fireHeldLaserGuns();
void trimShotLists();
void drawHeldGun();
void flyLaserShots();

