// The death camera: its timer, its start and end with the control it borrows, and the eye's path.
#include "game/death_camera.h"

#include "assets/camera.h"
#include "core/shell.h"
#include "game/map_play.h"
#include "game/play_state.h"
#include "game/player.h"
#include "world/world.h"

namespace {

constexpr uint32_t deathCamTime = 2000;  // ms the camera watches a thrown creature
constexpr float deathCamSpeed = 3.0f;

}  // namespace

// Runs once a frame, before the creatures: run per creature, the last creature's removal would
// stop it and the camera would then keep the player's control for good.
void runDeathCameraTimer() {
  if (mapPlay.deathCamera.deathCamDone) {
    play.deathCamTimer = shell.frameTime;
    return;
  }
  if (msSince(play.deathCamTimer) <= deathCamTime) return;
  play.deathCamTimer = shell.frameTime;
  endDeathCamera();
}

void startDeathCamera(int i) {
  const int took = takePlayerControl();
  mapPlay.deathCamera.tookControl = mapPlay.deathCamera.deathCamDone ? took : (mapPlay.deathCamera.tookControl | took);
  mapPlay.deathCamera.creature = i;
  mapPlay.deathCamera.deathCamDone = 0;
  camera.pathIndex = 0;
  camera.pathSpeed = deathCamSpeed;
}

void endDeathCamera() {
  if (mapPlay.deathCamera.deathCamDone) return;
  mapPlay.deathCamera.deathCamDone = 1;
  handBackPlayerControl(mapPlay.deathCamera.tookControl);
  mapPlay.deathCamera.tookControl = 0;
}

void followDeathCamera() {
  if (mapPlay.deathCamera.deathCamDone) return;
  const int i = mapPlay.deathCamera.creature;
  // A map loaded meanwhile may have fewer creatures: the eye then holds its last goal.
  if (i >= 0 && static_cast<size_t>(i) < world.creatures.size() && !world.creatures[i].removed) {
    const Vector3& c = world.creatures[i].position;
    camera.pathPoints[0] = c + vec3(0, 10, 10);
    camera.pathLookPoints[0] = c;
  }
  followPath(true);
}
