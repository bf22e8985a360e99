// The camera in the frame: eye and centre for each view, the look through it, and the swing of
// the third-person offset that stops at walls.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

#include "assets/camera.h"
#include "game/actors.h"
#include "game/play_state.h"
#include "game/scene.h"
#include "world/world.h"

namespace {

void showGuns(int shown) {
  gunModel.visible = shown;
  machineGunModel.visible = shown;
}

// The attract walk is watched from the side; the menu keeps the centre on z 260.
void attractView() { camera.eye = vec3(230.0f, mymd2.position.y(), 260.0f); }

void thirdPersonView() {
  camera.eye = mymd2.position + camera.offset;
  camera.centre = mymd2.position;
  camera.savedView = mymd2.direction;
  showGuns(1);
}

void firstPersonView() {
  // A first-person view taken up before any third-person frame has no saved direction yet; a
  // zero one would put the centre on the eye and leave no view at all.
  if (camera.savedView.x() == 0.0f && camera.savedView.z() == 0.0f) {
    camera.savedView = vec3(mymd2.direction.x(), camera.savedView.y(), mymd2.direction.z());
  }
  const Vector3 dir = vec3(camera.savedView.x(), 0.0f, camera.savedView.z());
  mymd2.direction = dir;
  const Vector3& p = mymd2.position;
  camera.eye = vec3(p.x(), p.y() + play.headBob + 6.0f, p.z());
  camera.centre = vec3(camera.eye.x() + dir.x(), camera.eye.y(), camera.eye.z() + dir.z());
  showGuns(0);
}

void ufoView() {
  camera.eye = ufo.position + camera.offset;
  camera.centre = ufo.position;
}

}  // namespace

void placeCamera() {
  if (play.menuActive) attractView();
  if (mymd2.playerControl && !play.firstPerson) thirdPersonView();
  if (play.firstPerson) firstPersonView();
  if (play.ufoActive) ufoView();
}

void lookThroughCamera() {
  glColor3fv(playSettings.globalColour);
  gluLookAt(camera.eye.x(), camera.eye.y(), camera.eye.z(), camera.centre.x(), camera.centre.y(),
            camera.centre.z(), camera.up.x(), camera.up.y(), camera.up.z());
}

void swingCameraOffset() {
  updateCameraCell();
  // The limit is kept as a distance along the side the offset swings to. A step that would take
  // the eye into a solid cell is not taken, and the limit is set where the swing stopped, so
  // that the camera never ends inside a wall and can always swing back out of one.
  const float side = play.cameraSide == 1 ? 1.0f : -1.0f;
  float& z = camera.offset.z();
  if (side * z >= play.cameraSwingLimit) return;
  const float next = side * std::min(side * z + 6.0f, play.cameraSwingLimit);
  int cell[3];
  cellOfEye(camera.eye + vec3(0, 0, next - z), cell);
  const Cell* ahead = cellAt(cell[0], cell[1], cell[2]);
  if (ahead && ahead->solid) {
    play.cameraSwingLimit = side * z;
    return;
  }
  z = next;
}
