// Md2Model in the frame: the animation clock, interpolation and drawing, gravity and walls, the
// health bar, the tints of slow-down and hits, death, and the steering helpers of the rules.
#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

#include "app/shell.h"
#include "assets/camera.h"
#include "assets/md2_model.h"
#include "game/play_state.h"
#include "world/world.h"

static_assert(sizeof(Vector3) == 3 * sizeof(float), "vertex arrays hand Vector3 to GL as floats");

Vector3 interpolationBuffer[md2BufferVertices];
WallBounds wallBounds;

namespace {

// Cells outside the grid count as open.
bool blocked(int x, int z, int level) {
  if (x < 0 || x >= gridX || z < 0 || z >= gridZ || level < 0 || level >= gridLevels) return false;
  return world.grid[x][z][level].solid != 0;
}

bool validAnimation(int i) { return i >= 0 && i < md2MaxRanges; }

// The trig tables cover 0..360; a dying creature spins far past that.
int tableAngle(int a) { return a >= 0 && a <= 360 ? a : (a % 360 + 360) % 360; }

}  // namespace

void Md2Model::setAnimation(int i) {
  if (i != currentAnimation) forceAnimation(i);
}

void Md2Model::forceAnimation(int i) {
  if (!validAnimation(i)) return;
  currentFrame = playRanges[i].first;
  currentAnimation = i;
  nextFrameStep = 1;
}

void Md2Model::restartClock() {
  lastTickTime = static_cast<float>(shell.frameTime);
  frameFraction = 0.0f;
}

bool Md2Model::isAnimationFinished(int i) const { return i == currentAnimation && animationFinished; }

void Md2Model::updateAnimationClock() {
  tickNow = static_cast<float>(shell.frameTime);
  tickElapsed = tickNow - lastTickTime;
  const float interval = 1000.0f / animFps;
  frameFraction = tickElapsed / interval;
  if (tickElapsed > interval) {
    lastTickTime = tickNow;
    frameStepDue = 1;
  } else {
    frameStepDue = 0;
  }
}

void Md2Model::directionFromAngle() {
  const int a = tableAngle(aci);
  direction = vec3(cosTable[a], 0.0f, sinTable[a]);
}

void Md2Model::clampToWalls() {
  if (!wallClamp) return;
  float& x = position.x();
  float& z = position.z();
  cellX = cellOf(x);
  cellZ = cellOf(z);
  cellLevel = cellOf(position.y());
  WallBounds& b = wallBounds;
  if (play.ghostUntil != -1) {
    b = {15000, 0, 0, 15000};
    return;
  }
  b.maxX = blocked(cellX + 1, cellZ, cellLevel) ? (cellX + 1) * cellSize : mapSizeX * cellSize;
  b.minZ = cellZ >= 1 && blocked(cellX, cellZ - 1, cellLevel) ? cellZ * cellSize : 0;
  b.minX = cellX >= 1 && blocked(cellX - 1, cellZ, cellLevel) ? cellX * cellSize : 0;
  b.maxZ = blocked(cellX, cellZ + 1, cellLevel) ? (cellZ + 1) * cellSize : mapSizeZ * cellSize;
  if (x > b.maxX - 14) x = b.maxX - 14;
  if (z < b.minZ + 14) z = b.minZ + 14;
  if (x < b.minX + 14) x = b.minX + 14;
  if (z > b.maxZ - 14) z = b.maxZ - 14;
}

void Md2Model::applyGravity() {
  float& y = position.y();
  if (recomputeCell) {
    cellX = cellOf(position.x());
    cellZ = cellOf(position.z());
    cellLevel = cellOf(y);
  }
  if (cellLevel > 0 && !blocked(cellX, cellZ, cellLevel - 1)) {
    cellLevel -= 1;
    aiPaused = 1;
  }
  if (!play.ufoBeam) {
    fallSpeed += 0.15f;
    y -= fallSpeed;
  }
  // Models rest with their origin 25 units above the floor; pinned ones sit on it.
  const float floor = cellLevel * cellSize;
  if (floor > y - 25) {
    fallSpeed = 0.25f;
    y = linkedObject == -1 ? floor + 25 : floor;
    if (levelPinned || ownerIndex != -1) y = floor;
    recomputeCell = 1;
    if (showHealthBar) std::fill(scale, scale + 3, 1.0f);
  }
  if (flashing) {
    flashColour[1] += 0.05f;
    flashColour[2] += 0.05f;
    if (flashColour[1] > 1) {
      flashColour[1] = flashColour[2] = 1;
      flashing = 0;
    }
  }
}

// Returns the number of corners written; 0 when there is nothing to draw. A frame number outside
// the kept frames shows the nearest kept frame.
size_t Md2Model::interpolate() {
  if (!frameVertices || frameVertices->empty() || !texCoords) return 0;
  const int last = static_cast<int>(frameVertices->size()) - 1;
  const std::vector<Vector3>& a = (*frameVertices)[std::clamp(currentFrame, 0, last)];
  const std::vector<Vector3>& b = (*frameVertices)[std::clamp(currentFrame + nextFrameStep, 0, last)];
  const size_t corners = std::min(a.size(), texCoords->size() / 2);
  for (size_t k = 0; k < corners; ++k) interpolationBuffer[k] = a[k] + (b[k] - a[k]) * frameFraction;
  return corners;
}

void Md2Model::drawHealthBar() {
  const float x = position.x(), y = position.y(), z = position.z();
  const int lost = maxHak - Hak;
  const float bar = lost == 0 ? 0.0f : lost / (maxHak * 0.025f);
  healthBar[0] = vec3(x - 10, y + 40, z);
  healthBar[1] = vec3(x - 10, y + 30, z);
  healthBar[2] = vec3(x + 30 - bar, y + 30, z);
  healthBar[3] = vec3(x + 30 - bar, y + 40, z);
  glColor3f(0.5f, 0.0f, 0.0f);
  glBegin(GL_QUADS);
  for (const Vector3& corner : healthBar) glVertex3fv(corner.XYZ);
  glEnd();
  glColor3fv(play.globalColour);
}

void Md2Model::drawModel(size_t corners) {
  glBindTexture(GL_TEXTURE_2D, texture);
  // A slowed creature turns bluer the slower it is.
  if (wallClamp || !showHealthBar) {
    glColor3fv(play.globalColour);
  } else if (slowCount != 0) {
    glColor3f(KosmaHizi, KosmaHizi, 1.0f);
  }
  if (flashing) glColor3fv(flashColour);
  if (corners == 0) return;

  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, 0, texCoords->data());
  glVertexPointer(3, GL_FLOAT, 0, interpolationBuffer);
  glPushMatrix();
  glTranslatef(position.x(), position.y(), position.z());
  glRotatef(static_cast<float>(-aci), 0.0f, 1.0f, 0.0f);
  glScalef(scale[0], scale[1], scale[2]);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners));
  glPopMatrix();
  glPopClientAttrib();
}

// Every animation loops; animationFinished holds exactly while the last frame shows, which for a
// one-frame range is every step.
void Md2Model::stepFrame() {
  if (!animating || !validAnimation(currentAnimation)) return;
  const AnimRange r = playRanges[currentAnimation];
  currentFrame += 1;
  if (currentFrame == r.last + 1) {
    currentFrame = r.first;
    nextFrameStep = 1;
  }
  if (currentFrame == r.last) {
    animationFinished = 1;
    nextFrameStep = r.first - r.last;
  } else {
    animationFinished = 0;
  }
}

// The expiry counts from the last frame with no slow-down pending, so further hits during a
// slow-down do not extend it.
void Md2Model::expireSlowDown() {
  if (slowCount == 0) {
    slowStart = shell.frameTime;
    return;
  }
  if (shell.frameTime - slowStart > slowDuration) {
    for (int i = 0; i < slowCount; ++i) {
      KosmaHizi *= 1.111111f;
      animFps *= 1.111111f;
    }
    slowCount = 0;
  }
}

void Md2Model::updateAndDraw() {
  if (Hak < 1) {
    setAnimation(2);
    animFps = 6.4f;
    if (isAnimationFinished(2)) {
      active = 0;
      cellX = cellZ = 0;
      if (play.deathCamTimer == shell.frameTime) removeFromPlay();
    }
    aiPaused = 1;
    showHealthBar = 0;
    reactionDone = 0;
  }
  if (!active) return;

  updateAnimationClock();
  directionFromAngle();
  clampToWalls();
  if (!wallClamp) applyGravity();
  if (!animating && fixedPose == 1) {
    nextFrameStep = 0;
    currentFrame = fixedFrame;
    frameFraction = 0;
  }
  const size_t corners = interpolate();

  glDisable(GL_TEXTURE_2D);
  if (showHealthBar) drawHealthBar();
  glEnable(GL_TEXTURE_2D);
  if (visible && sphereVisible(position.x(), position.y(), position.z(), 10)) drawModel(corners);

  if (frameStepDue) stepFrame();
  expireSlowDown();
}

void Md2Model::setTarget(const Vector3& t) { target = t; }

int Md2Model::moveTowards() {
  Vector3 d = target - position;
  normalize(d);
  d = d * KosmaHizi;
  int a = static_cast<int>(angleBetween(vec3(1, 0, 0), d));
  if (target.z() < position.z()) a = 360 - a;
  // Turn the short way round; within one turn step of the heading the angle stays put.
  if (std::abs(aci - a) > DonmeHizi) {
    if (a - aci > 0) {
      aci += a - aci < 180 ? DonmeHizi : -DonmeHizi;
    } else {
      aci += aci - a < 180 ? -DonmeHizi : DonmeHizi;
    }
    if (aci < 0) aci = 360;
    aci %= 361;
  }
  if (distance(position, target) < 5) return 1;
  position = position + d;
  return 0;
}

// The remaining count drops at the removal alone, so every creature counts once however it goes.
void Md2Model::damage(int n) { Hak -= n; }

void Md2Model::removeFromPlay() {
  position.x() = -200;
  position.z() = -200;
  cellX = cellZ = cellLevel = 0;
  if (!removed) play.remainingCreatures -= 1;
  removed = 1;
  active = 0;
}
