// The player's rules: held-key walking, turning, the jump, lost lives, the death throw,
// blinking, the attract walk and the penalty reset.
#include "game/player.h"

#include <GL/gl.h>

#include <algorithm>

#include "assets/camera.h"
#include "audio/sound.h"
#include "core/resources.h"
#include "core/shell.h"
#include "game/ballistic_steps.h"
#include "game/map_play.h"
#include "game/model_rules.h"
#include "game/play_state.h"
#include "game/scene.h"
#include "game/ufo.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "world/world.h"

PlayerState player;

namespace {

constexpr uint32_t stepInterval = 5;       // walking and turning step at most this often, ms
constexpr uint32_t deathThrowTime = 2000;  // ms in the air after a lost life
constexpr uint32_t blinkInterval = 100;

}  // namespace

Cell* playerCell(int levelAbove) {
  return cellAt(mymd2.cellX, mymd2.cellLevel + levelAbove, mymd2.cellZ);
}

void startPlayer() {
  player.throwBody = ballisticBody(15.0f, vec3(0, 10, 0), vec3(2.2f, 6.0f, 0));
  player.jumpBody = ballisticBody(15.0f, vec3(0, 0, 0), vec3(0, 0, 0));
  player.ghostStart = 0;
  player.ufoStart = 0;
}

void setPlayerAnimation(int a) {
  mymd2.setAnimation(a);
  gunModel.setAnimation(a);
  machineGunModel.setAnimation(a);
}

// Two drivers share this path: the forward key, which needs walkAllowed, and the attract walk,
// which needs no key. Without either, the early return also skips the UFO's drift at the end.
void heldKeyStep() {
  Md2Model& p = mymd2;
  const bool forward = platform().keyHeld(vk::Up) && play.walkAllowed != 0;
  if (!forward && play.attractWalk == 0) {
    play.headBob = 2.0f;
    // Runs on every call without the key, so startJumpOnRightShift clears idleOnRelease; otherwise
    // animation 0 would replace the jump animation at the next call.
    if (play.idleOnRelease) setPlayerAnimation(0);
    if (play.resetRatesOnRelease) {
      p.animFps = 8.0f;
      gunModel.animFps = machineGunModel.animFps = 8.0f;
    }
    return;
  }
  if (play.firstPerson) {
    // The direction flips only after a bound is passed, so the value overshoots 0 or 2 by up to a
    // step. At speed 0.8 the step is 0.8 * 0.12 = 0.096.
    if (play.headBob > 2.0f) {
      play.headBobRising = 0;
    } else if (play.headBob < 0.0f) {
      play.headBobRising = 1;
    }
    const float bob = p.KosmaHizi * playSettings.headBobFactor;
    play.headBob += play.headBobRising ? bob : -bob;
  }
  if (p.playerControl || play.attractWalk) {
    // The attract view; the play camera replaces it later in the same frame.
    camera.eye = vec3(230, p.position.y(), 260);
    // A throw starts from the position stored here. During the throw the copy runs the other way,
    // in updateDeathThrow, and writing here would stall it.
    if (!mapPlay.playerDead) player.throwBody.pos = p.position;
    // A late call still makes a single step of KosmaHizi; the distance is not scaled by the time
    // elapsed.
    if (msSince(player.moveTimer) > stepInterval) {
      player.moveTimer = shell.frameTime;
      if (!player.jumpAnimActive) setPlayerAnimation(1);
      p.position.x() += p.direction.x() * p.KosmaHizi;
      p.position.z() += p.direction.z() * p.KosmaHizi;
    }
  }
  if (play.ufoActive && !frameState.ufoBeam) ufo.position.z() -= playSettings.ufoStep;
}

void updateJumpWindow() {
  if (player.jumpAllowed && msSince(player.jumpWindowStart) > static_cast<uint32_t>(play.jumpWindow)) {
    player.jumpAllowed = 0;
  }
  // While jumping is not allowed the start follows the clock, so setting jumpAllowed alone opens a
  // full window, 1000 ms by default.
  if (!player.jumpAllowed) player.jumpWindowStart = shell.frameTime;
}

void startJumpOnRightShift() {
  if (!platform().keyHeld(vk::RShift) || player.jumping || !player.jumpAllowed) return;
  const Cell* above = playerCell(1);
  // A null cell, above the grid, counts as free and does not stop the jump.
  if (above && above->solid) return;
  Md2Model& p = mymd2;
  player.jumping = 1;
  setPlayerAnimation(3);
  play.idleOnRelease = 0;
  player.jumpAnimActive = 1;
  // The height is set from the cell's level, 25.1 on level 0, and must be set before the jump body
  // copies it below: updateJump then takes the model's height from that body.
  p.position.y() = p.cellLevel * cellSize + 25.1f;
  player.jumpBody.vel = vec3(0, static_cast<float>(play.jumpUpSpeed), 0);
  shadowPos.x() = p.position.x();
  shadowPos.z() = p.position.z();
  player.jumpBody.pos.y() = p.position.y();
  if (play.jumpSoundOn) playSound(kSoundJump);
}

void turnPlayer() {
  Platform& os = platform();
  Md2Model& p = mymd2;
  if (os.keyHeld(vk::Left) && p.playerControl && msSince(player.turnLeftTimer) > stepInterval) {
    player.turnLeftTimer = shell.frameTime;
    p.aci -= play.turnRate;
    if (p.aci < 1) p.aci = 359;  // 0 is skipped on the way down
  }
  if (os.keyHeld(vk::Right) && p.playerControl && msSince(player.turnRightTimer) > stepInterval) {
    player.turnRightTimer = shell.frameTime;
    // Turning right can land on 0: 357 + 3 gives 0, and 358 + 3 gives 1.
    p.aci = (p.aci + play.turnRate) % 360;
  }
  moveUfoOnKeys();
}

// Always turns the same way, one degree a frame, until the target is within a few degrees.
void steerAttractWalk() {
  Md2Model& p = mymd2;
  const Vector3 target = vec3(attractTargetX, 25, attractTargetZ);
  player.attractFacing = p.direction;
  player.attractToTarget = target - p.position;
  // The cast drops the fraction, so turning stops below 5 degrees: 4.9 counts as 4.
  if (static_cast<int>(angleBetween(player.attractFacing, player.attractToTarget)) > 4) p.aci -= 1;
  // Together with the next line this keeps the angle in 1..358: both 359 and 0 become 358.
  p.aci %= 359;
  if (p.aci < 1) p.aci = 358;
  if (distance(p.position, target) < 10) play.attractWalk = 0;
}

void loseLife() {
  play.lives -= 1;
  player.blinking = 1;
  play.walkAllowed = 0;
  play.landingAllowed = 0;
  player.deathTime = shell.frameTime;
  mapPlay.playerDead = 1;
  const float r1 = frameState.frameRandom1, r2 = frameState.frameRandom2;
  // The sideways parts are equal and opposite: randoms 0.2 and 0.7 give x = 1 and z = -1. Equal
  // randoms throw the player straight up.
  player.throwBody.vel = vec3((r2 - r1) * 2, 6.0f, (r1 - r2) * 2);
}

// With nested takers, the second gets 0 and so hands nothing back while the first still holds
// control.
int takePlayerControl() {
  const int had = mymd2.playerControl;
  mymd2.playerControl = 0;
  return had;
}

void handBackPlayerControl(int took) {
  if (took && !play.ufoActive) mymd2.playerControl = 1;
}

bool playerCanBeHurt() { return play.menuActive == 0; }

bool playerOpenToHarm() { return !player.blinking && playerCanBeHurt(); }

void updateBlinking() {
  if (!player.blinking) {
    // Both timers follow the clock while idle, so loseLife only has to set the blinking flag.
    player.blinkStart = player.blinkToggleTime = shell.frameTime;
    return;
  }
  if (msSince(player.blinkToggleTime) > blinkInterval) {
    player.blinkToggleTime = shell.frameTime;
    mymd2.visible = !mymd2.visible;
  }
  if (msSince(player.blinkStart) > static_cast<uint32_t>(play.blinkDuration)) {
    player.blinking = 0;
    // The last toggle may have left the model hidden.
    mymd2.visible = 1;
  }
}

// On the ground the body follows the model. In the air the body supplies the height, while x and z
// still come from the model, so walking steers the jump.
void updateJump() {
  Md2Model& p = mymd2;
  BallisticBody& body = player.jumpBody;
  if (!player.jumping) {
    body.pos = p.position;
    play.jumpSoundOn = 1;
    body.vel.x() = p.direction.x() * 1.25f;
    body.vel.z() = p.direction.z() * 1.25f;
    return;
  }
  play.jumpSoundOn = 0;
  p.position.y() = body.pos.y();
  body.pos.x() = p.position.x();
  body.pos.z() = p.position.z();
  stepJump(body);
}

void gunsFollowPlayer() {
  for (Md2Model* gun : {&gunModel, &machineGunModel}) {
    gun->position = mymd2.position;
    gun->aci = mymd2.aci;
    gun->KosmaHizi = mymd2.KosmaHizi;
  }
}

void recoverFromShooting() {
  if (frameState.machineFiring) return;
  // One gun with animation 2 finished is enough to recover; the wait lasts only while both are
  // unfinished.
  if (!gunModel.isAnimationFinished(2) && !machineGunModel.isAnimationFinished(2)) return;
  play.resetRatesOnRelease = 1;
  mymd2.animFps = 8.0f;
  gunModel.animFps = 8.0f;
  play.idleOnRelease = 1;
  play.walkAllowed = 1;
}

// In first person the eye sits inside the head: the model moves and animates as ever but is not
// drawn (its shadow still is). The UFO view looks from outside, so it shows the player.
void drawPlayer() {
  // The flag is put back after drawing because updateBlinking toggles it from its current value.
  const int shown = mymd2.visible;
  if (play.firstPerson && !play.ufoActive) mymd2.visible = 0;
  updateAndDraw(mymd2);
  mymd2.visible = shown;
}

void endDeathThrow() {
  // Without a running throw nothing changes, so a walking ban set for another reason stays.
  if (!mapPlay.playerDead) return;
  mapPlay.playerDead = 0;
  play.landingAllowed = 1;
  play.walkAllowed = 1;
}

void updateDeathThrow() {
  if (!mapPlay.playerDead) return;
  Md2Model& p = mymd2;
  stepBounce(player.throwBody);
  p.position = player.throwBody.pos + vec3(0, 20, 0);
  p.aci = (p.aci + 4) % 360;
  if (msSince(player.deathTime) > deathThrowTime) {
    endDeathThrow();
    player.jumping = 1;  // down from wherever the throw ended
  }
  // The throw has just moved and turned the model, so the guns must copy it again or they would
  // trail behind.
  gunsFollowPlayer();
}

void resetPenalty(int healthBefore, int livesBefore) {
  // Both values must be taken before the frame's harm. Either loss is enough: health 100 to 90
  // resets the rates even if a life was gained.
  if (mymd2.Hak >= healthBefore && play.lives >= livesBefore) return;
  mymd2.KosmaHizi = 0.8f;
  mymd2.animFps = 8.0f;
  play.resetRatesOnRelease = 1;
  play.turnRate = 3;
  for (Md2Model* gun : {&gunModel, &machineGunModel}) {
    gun->animFps = 4.0f;
    gun->KosmaHizi = 1.0f;
  }
}
