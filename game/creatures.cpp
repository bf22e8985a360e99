// Creatures in play: the creature pass with its hit reactions, slow-down, contact, throw, spin
// and fire damage; the grid walk; the boss and its rider.
#include "game/creatures.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

#include "assets/camera.h"
#include "audio/sound.h"
#include "core/shell.h"
#include "game/ballistic_steps.h"
#include "game/bombs.h"
#include "game/boxes.h"
#include "game/buzzy.h"
#include "game/death_camera.h"
#include "game/map_play.h"
#include "game/marker.h"
#include "game/model_rules.h"
#include "game/play_state.h"
#include "game/player.h"
#include "world/world.h"

namespace {

constexpr int spinStep = 4;              // degrees a thrown creature turns per frame
constexpr int spinLimit = 1050;          // past this it is gone
constexpr float throwTopReach = 30.0f;   // as the player's throw body
constexpr float bossScale = 1.2f;
constexpr float bossReach = 60.0f;       // the boss stops and strikes this close to the player
constexpr float bossHeight = 25.0f;

// Cell steps of the four grid moves: 0 +x, 1 -z, 2 -x, 3 +z.
constexpr int moveSteps[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};

bool freeCell(int x, int level, int z) {
  const Cell* c = cellAt(x, level, z);
  return c && !c->solid;
}

// The neighbour is read at x + 1 modulo the map and at |x - 1| (likewise in z), so the read stays
// on the map; the bound test alone decides whether the move may be made.
bool canMove(const Md2Model& c, int dir) {
  const int x = c.cellX, z = c.cellZ;
  switch (dir) {
    case 0:
      return freeCell((x + 1) % mapSizeX, c.cellLevel, z) && x + 1 < mapSizeX;
    case 1:
      return freeCell(x, c.cellLevel, std::abs(z - 1)) && z - 1 >= 0;
    case 2:
      return freeCell(std::abs(x - 1), c.cellLevel, z) && x - 1 >= 0;
    default:
      return freeCell(x, c.cellLevel, (z + 1) % mapSizeZ) && z + 1 < mapSizeZ;
  }
}

// The centre of the next cell along the move, on the move's own axis.
void aimAt(Md2Model& c, int dir) {
  c.moveDir = dir;
  const int axis = moveSteps[dir][0] != 0 ? 0 : 2;
  const int step = moveSteps[dir][axis == 0 ? 0 : 1];
  const int from = cellOf(c.position.XYZ[axis] + c.direction.XYZ[axis]);
  const float centre = static_cast<float>(from) * cellSize + (step > 0 ? 60.0f : -20.0f);
  (axis == 0 ? c.targetX : c.targetZ) = centre;
  c.arrived = 0;
}

void touchPlayer(const Md2Model& c) {
  const Md2Model& p = mymd2;
  if (c.cellX == p.cellX && c.cellZ == p.cellZ && c.cellLevel == p.cellLevel) {
    if (!playerOpenToHarm()) return;
    playSound(kSoundPainYell);
    if (mapPlay.playerDead) return;
    play.blinkDuration = 4000;
    loseLife();
  } else if (!mapPlay.playerDead) {
    player.throwBody.pos = p.position;
  }
}

// Caught in the blast: thrown from where it stands, spinning, watched by the death camera.
void throwCreature(int i, Md2Model& c, BallisticBody& body) {
  c.setAnimation(1);
  c.KosmaHizi = 0;
  c.dying = 1;
  c.Hak = 0;
  playSound(kSoundScream);
  playSound(kSoundYippee);
  startDeathCamera(i);
  // The body follows only an ordinary creature at rest; a boss or a creature in its hit
  // reaction would otherwise fly from wherever its body was left.
  body.pos = c.position;
  const float r1 = frameState.frameRandom1, r2 = frameState.frameRandom2;
  body.vel = vec3((r2 - r1) * 6, 3, (r1 - r2) * 6);
}

void burnOrSpin(int i, Md2Model& c, BallisticBody& body) {
  const Cell* cell = cellAt(c.cellX, c.cellLevel, c.cellZ);
  if (cell && cell->fire) {
    if (!mapPlay.bomb.exploding) {
      damage(c, bombState.fireDamage);
    } else if (!c.dying) {
      throwCreature(i, c, body);
    }
    return;
  }
  if (c.dying) {
    c.aci += spinStep;  // never wrapped: the spin counts towards its end
    c.setAnimation(1);
    if (c.aci > spinLimit) {
      removeFromPlay(c);
      c.position.x() = 0;
      c.position.z() = 0;
    }
  } else if (c.reactionDone && c.kind != bossKind && c.kind != riderKind) {
    c.setAnimation(0);
    body.pos = c.position;
  }
}

// The rider is the entry after the boss, if there is one of the rider's kind.
Md2Model* riderOf(int i) {
  const size_t next = static_cast<size_t>(i) + 1;
  if (next >= world.creatures.size() || world.creatures[next].kind != riderKind) return nullptr;
  return &world.creatures[next];
}

void bossRule(int i) {
  Md2Model& boss = world.creatures[i];
  Md2Model* rider = riderOf(i);
  std::fill(boss.scale, boss.scale + 3, bossScale);
  const Vector3& p = mymd2.position;
  if (p.x() > bossWakeX) {
    if (distance(p, boss.position) < bossReach) {
      boss.setAnimation(1);
      if (rider) rider->setAnimation(1);
    } else if (moveTowards(boss) == 1) {
      boss.setAnimation(0);
      if (rider) rider->setAnimation(0);
      boss.setTarget(vec3(p.x(), bossHeight, p.z()));
    }
  } else {
    moveTowards(boss);
    boss.setTarget(vec3(bossWaitX, bossHeight, bossWaitZ));
  }
  if (!rider) return;
  rider->position = boss.position;
  rider->aci = boss.aci;
  rider->animFps = boss.animFps;
  std::copy(boss.scale, boss.scale + 3, rider->scale);
}

void passCreature(int i) {
  Md2Model& c = world.creatures[i];
  BallisticBody& body = world.creatureEmitters[i];
  if (c.isAnimationFinished(1)) {
    c.reactionDone = 1;
    c.aiPaused = 0;
  }
  if (c.removed) return;
  slowByBuzzyParticles(c);
  touchPlayer(c);
  if (c.dying) {
    stepBounce(body);
    c.position = body.pos + vec3(0, 20, 0);
  }
  updateAndDraw(c);
  if (c.kind == bossKind) {
    bossRule(i);
  } else {
    gridStep(c);
  }
  burnOrSpin(i, c, body);
}

}  // namespace

void runCreaturePass() {
  runDeathCameraTimer();
  // Every creature has its throw body; a table that lost one gets a fresh one.
  if (world.creatureEmitters.size() < world.creatures.size()) {
    world.creatureEmitters.resize(world.creatures.size(),
                                  ballisticBody(15.0f, vec3(0, 10.0f, 0), vec3(2.2f, 6.0f, 0)));
  }
  for (size_t i = 0; i < world.creatures.size(); ++i) passCreature(static_cast<int>(i));
}

void bounceThrowBodiesOffBoxes() {
  const int boxes = std::min(world.boxCount, maxBoxes);
  const size_t n = std::min(world.creatures.size(), world.creatureEmitters.size());
  for (size_t i = 0; i < n; ++i) {
    // Only a thrown creature's body is read, and the throw sets it afresh.
    const Md2Model& c = world.creatures[i];
    if (c.removed || !c.dying) continue;
    for (int l = 0; l < boxes; ++l) bounceOffBox(world.creatureEmitters[i], world.boxes[l], throwTopReach);
  }
}

void drawBossAimMarkers() {
  const GLboolean textured = glIsEnabled(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_2D);
  glColor3f(1, 1, 1);
  glBegin(GL_TRIANGLES);
  for (const Md2Model& c : world.creatures) {
    if (c.kind != bossKind || c.removed) continue;
    markerTriangle(c.target);
  }
  glEnd();
  glColor3fv(playSettings.globalColour);
  if (textured) glEnable(GL_TEXTURE_2D);
}

void gridStep(Md2Model& c) {
  if (c.aiPaused) return;
  if (c.arrived && c.moveDir >= 0 && c.moveDir < 4 && canMove(c, c.moveDir)) {
    aimAt(c, c.moveDir);
    return;
  }
  const int r = static_cast<int>((shell.frameTime + static_cast<uint32_t>(c.triangleCount)) % 4);
  if (!c.arrived || !canMove(c, r)) {
    moveStep(c);
    return;
  }
  aimAt(c, r);
}

void moveStep(Md2Model& c) {
  const int t = c.DonmeHizi;
  int& a = c.aci;
  float& x = c.position.x();
  float& z = c.position.z();
  const float step = c.KosmaHizi;
  switch (c.moveDir) {
    case 0:
      if (-t < a && a < t) {
        if (x > c.targetX) {
          c.arrived = 1;
        } else {
          x += step * c.direction.x();
        }
      } else {
        a += a > 179 ? t : -t;
      }
      break;
    case 1:
      if (270 - t < a && a < 270 + t) {
        if (z < c.targetZ) {
          c.arrived = 1;
        } else {
          z += c.direction.z() * step;
        }
      } else {
        a += 90 < a && a < 271 ? t : -t;
      }
      break;
    case 2:
      if (180 - t < a && a < 180 + t) {
        if (x < c.targetX) {
          c.arrived = 1;
        } else {
          x += step * c.direction.x();
        }
      } else {
        a += a < 181 ? t : -t;
      }
      break;
    case 3:
      if (90 - t < a && a < 90 + t) {
        if (z > c.targetZ) {
          c.arrived = 1;
        } else {
          z += c.direction.z() * step;
        }
      } else {
        a += t;
      }
      break;
    default:
      break;
  }
  if (c.dying) return;
  a %= 360;
  if (a < 0) a = 359;
}

void slowCreatures(float factor) {
  const size_t n = std::min(world.creatures.size(), static_cast<size_t>(std::max(world.creatureCount, 0)));
  for (size_t i = 0; i < n; ++i) {
    Md2Model& c = world.creatures[i];
    c.KosmaHizi *= factor;
    c.animFps *= factor;
    c.reactionDone = 0;
  }
}

void damageCreaturesNear(const Vector3& centre, float radius, int amount) {
  for (Md2Model& c : world.creatures) {
    if (distance(c.position, centre) < radius) damage(c, amount);
  }
}
