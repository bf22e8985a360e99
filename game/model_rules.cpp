// A model in play: walls and gravity on the grid, the health bar, the tints of slow-down and
// hits, death and removal, and the steering the creature rules use.
#include "game/model_rules.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "assets/camera.h"
#include "core/shell.h"
#include "game/play_state.h"
#include "world/world.h"

WallBounds wallBounds;

namespace {

// Cells outside the grid count as open.
bool blocked(int x, int z, int level) {
  if (x < 0 || x >= gridX || z < 0 || z >= gridZ || level < 0 || level >= gridLevels) return false;
  return world.grid[x][z][level].solid != 0;
}

void applyGravity(Md2Model& m) {
  float& y = m.position.y();
  if (m.recomputeCell) {
    m.cellX = cellOf(m.position.x());
    m.cellZ = cellOf(m.position.z());
    m.cellLevel = cellOf(y);
  }
  if (m.cellLevel > 0 && !blocked(m.cellX, m.cellZ, m.cellLevel - 1)) {
    m.cellLevel -= 1;
    m.aiPaused = 1;
  }
  if (!frameState.ufoBeam) {
    m.fallSpeed += 0.15f;
    y -= m.fallSpeed;
  }
  // Models rest with their origin 25 units above the floor; pinned ones sit on it.
  const float floor = m.cellLevel * cellSize;
  if (floor > y - 25) {
    m.fallSpeed = 0.25f;
    y = m.linkedObject == -1 ? floor + 25 : floor;
    if (m.levelPinned || m.ownerIndex != -1) y = floor;
    m.recomputeCell = 1;
    if (m.showHealthBar) std::fill(m.scale, m.scale + 3, 1.0f);
  }
  if (m.flashing) {
    m.flashColour[1] += 0.05f;
    m.flashColour[2] += 0.05f;
    if (m.flashColour[1] > 1) {
      m.flashColour[1] = m.flashColour[2] = 1;
      m.flashing = 0;
    }
  }
}

void drawHealthBar(Md2Model& m) {
  const float x = m.position.x(), y = m.position.y(), z = m.position.z();
  const int lost = m.maxHak - m.Hak;
  const float bar = lost == 0 ? 0.0f : lost / (m.maxHak * 0.025f);
  m.healthBar[0] = vec3(x - 10, y + 40, z);
  m.healthBar[1] = vec3(x - 10, y + 30, z);
  m.healthBar[2] = vec3(x + 30 - bar, y + 30, z);
  m.healthBar[3] = vec3(x + 30 - bar, y + 40, z);
  glColor3f(0.5f, 0.0f, 0.0f);
  glBegin(GL_QUADS);
  for (const Vector3& corner : m.healthBar) glVertex3fv(corner.XYZ);
  glEnd();
  glColor3fv(playSettings.globalColour);
}

// A slowed creature turns bluer the slower it is; a hit flashes.
void tint(const Md2Model& m) {
  if (m.wallClamp || !m.showHealthBar) {
    glColor3fv(playSettings.globalColour);
  } else if (m.slowCount != 0) {
    glColor3f(m.KosmaHizi, m.KosmaHizi, 1.0f);
  }
  if (m.flashing) glColor3fv(m.flashColour);
}

// The expiry counts from the last frame with no slow-down pending, so further hits during a
// slow-down do not extend it.
void expireSlowDown(Md2Model& m) {
  if (m.slowCount == 0) {
    m.slowStart = shell.frameTime;
    return;
  }
  if (shell.frameTime - m.slowStart > m.slowDuration) {
    for (int i = 0; i < m.slowCount; ++i) {
      m.KosmaHizi *= 1.111111f;
      m.animFps *= 1.111111f;
    }
    m.slowCount = 0;
  }
}

}  // namespace

void clampToWalls(Md2Model& m) {
  if (!m.wallClamp) return;
  float& x = m.position.x();
  float& z = m.position.z();
  m.cellX = cellOf(x);
  m.cellZ = cellOf(z);
  m.cellLevel = cellOf(m.position.y());
  WallBounds& b = wallBounds;
  if (play.ghostUntil != -1) {
    b = {15000, 0, 0, 15000};
    return;
  }
  const int cx = m.cellX, cz = m.cellZ, level = m.cellLevel;
  b.maxX = blocked(cx + 1, cz, level) ? (cx + 1) * cellSize : mapSizeX * cellSize;
  b.minZ = cz >= 1 && blocked(cx, cz - 1, level) ? cz * cellSize : 0;
  b.minX = cx >= 1 && blocked(cx - 1, cz, level) ? cx * cellSize : 0;
  b.maxZ = blocked(cx, cz + 1, level) ? (cz + 1) * cellSize : mapSizeZ * cellSize;
  if (x > b.maxX - 14) x = b.maxX - 14;
  if (z < b.minZ + 14) z = b.minZ + 14;
  if (x < b.minX + 14) x = b.minX + 14;
  if (z > b.maxZ - 14) z = b.maxZ - 14;
}

void updateAndDraw(Md2Model& m) {
  if (m.Hak < 1) {
    m.setAnimation(2);
    m.animFps = 6.4f;
    if (m.isAnimationFinished(2)) {
      m.active = 0;
      m.cellX = m.cellZ = 0;
      if (play.deathCamTimer == shell.frameTime) removeFromPlay(m);
    }
    m.aiPaused = 1;
    m.showHealthBar = 0;
    m.reactionDone = 0;
  }
  if (!m.active) return;

  m.updateAnimationClock();
  m.directionFromAngle();
  clampToWalls(m);
  if (!m.wallClamp) applyGravity(m);
  if (!m.animating && m.fixedPose == 1) {
    m.nextFrameStep = 0;
    m.currentFrame = m.fixedFrame;
    m.frameFraction = 0;
  }
  const size_t corners = m.interpolate();

  glDisable(GL_TEXTURE_2D);
  if (m.showHealthBar) drawHealthBar(m);
  glEnable(GL_TEXTURE_2D);
  if (m.visible && sphereVisible(m.position.x(), m.position.y(), m.position.z(), 10)) {
    tint(m);
    m.drawModel(corners);
  }

  if (m.frameStepDue) m.stepFrame();
  expireSlowDown(m);
}

int moveTowards(Md2Model& m) {
  Vector3 d = m.target - m.position;
  normalize(d);
  d = d * m.KosmaHizi;
  int a = static_cast<int>(angleBetween(vec3(1, 0, 0), d));
  if (m.target.z() < m.position.z()) a = 360 - a;
  // Turn the short way round; within one turn step of the heading the angle stays put.
  int& aci = m.aci;
  if (std::abs(aci - a) > m.DonmeHizi) {
    if (a - aci > 0) {
      aci += a - aci < 180 ? m.DonmeHizi : -m.DonmeHizi;
    } else {
      aci += aci - a < 180 ? -m.DonmeHizi : m.DonmeHizi;
    }
    if (aci < 0) aci = 360;
    aci %= 361;
  }
  if (distance(m.position, m.target) < 5) return 1;
  m.position = m.position + d;
  return 0;
}

// A tower's damage comes from the map file and may be anything an int holds, heals included.
void damage(Md2Model& m, int n) {
  m.Hak = static_cast<int32_t>(std::clamp<long long>(static_cast<long long>(m.Hak) - n, INT32_MIN,
                                                     INT32_MAX));
}

void removeFromPlay(Md2Model& m) {
  m.position.x() = -200;
  m.position.z() = -200;
  m.cellX = m.cellZ = m.cellLevel = 0;
  if (!m.removed) world.remainingCreatures -= 1;
  m.removed = 1;
  m.active = 0;
}
