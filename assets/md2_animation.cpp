// Md2Model's animation: the clock, the frame steps, interpolation and drawing the pose.
#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

#include "assets/camera.h"
#include "assets/md2_model.h"
#include "core/shell.h"

static_assert(sizeof(Vector3) == 3 * sizeof(float), "vertex arrays hand Vector3 to GL as floats");

Vector3 interpolationBuffer[md2BufferVertices];

namespace {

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
  // A late frame shows the next pose, never one past it: a fraction above 1 would stretch every
  // vertex beyond the next key frame by the time the frame came late.
  frameFraction = std::clamp(tickElapsed / interval, 0.0f, 1.0f);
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

void Md2Model::drawModel(size_t corners) {
  glBindTexture(GL_TEXTURE_2D, texture);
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

void Md2Model::setTarget(const Vector3& t) { target = t; }
