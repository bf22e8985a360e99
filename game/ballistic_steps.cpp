// The ballistic body's steps: the jump with its landing, free flight with bounces.
#include "game/ballistic_steps.h"

#include "game/play_state.h"
#include "game/player.h"
#include "world/world.h"

namespace {

constexpr float landingHeight = 20.01f;
constexpr float groundHeight = 0.0001f;

// The y damping is never applied: only gravity changes the vertical speed.
void integrate(BallisticBody& body) {
  body.vel.y() += playSettings.gravityStep * body.gravityScale;
  body.vel.x() *= body.damping.x();
  body.vel.z() *= body.damping.z();
  body.pos = body.pos + body.vel;
}

}  // namespace

void stepJump(BallisticBody& body) {
  integrate(body);
  if (body.pos.y() >= landingHeight) return;
  mymd2.setAnimation(0);  // the guns keep theirs until the next walk or release
  play.idleOnRelease = 1;
  player.jumpAnimActive = 0;
  player.jumping = 0;
  body.pos.y() = landingHeight;
}

void stepBounce(BallisticBody& body) {
  integrate(body);
  if (body.pos.x() < 0 || body.pos.x() > mapSizeX * cellSize) body.vel.x() *= bounceFactor;
  if (body.pos.z() < 0 || body.pos.z() > mapSizeZ * cellSize) body.vel.z() *= bounceFactor;
  if (body.pos.y() < groundHeight) {
    body.vel.y() *= bounceFactor;
    body.pos.y() = groundHeight;
  }
}
