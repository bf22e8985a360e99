// Towers: each fires a projectile at the player in range every Frekans ms; the projectiles fly
// straight on, hurt the player they reach and blink him, and go once they meet a wall.
#pragma once

constexpr int maxTowerShots = 16;
constexpr float towerShotReach = 15.0f;
constexpr int towerHitBlink = 1000;

// Oldest projectiles go while a tower has more than maxTowerShots.
void trimTowerShots();
// Firing, flight, hits and the projectiles drawn as point sprites.
void updateTowers();
// Each tower at its cell.
void drawTowers();
