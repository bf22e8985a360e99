// The main menu: hover by outline, NEW GAME and EXIT under the held left button, and the title
// and menu pictures blended over the attract scene.
#include "game/menu.h"

#include <GL/gl.h>

#include <algorithm>

#include "assets/camera.h"
#include "assets/font.h"
#include "core/input.h"
#include "core/resources.h"
#include "core/shell.h"
#include "game/actors.h"
#include "game/frame.h"
#include "game/play_state.h"
#include "game/screen_picture.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

// Indices into res.menuHotspots.
enum Hotspot { exitItem = 0, recordsItem = 1, newGameItem = 2, creditsItem = 3, tutorialsItem = 4 };

// Which item wins where outlines overlap.
constexpr Hotspot hoverOrder[5] = {recordsItem, exitItem, newGameItem, creditsItem, tutorialsItem};

constexpr int recordsPicture = 5;

bool inside(Hotspot item, float x, float y) {
  const MenuHotspot& h = res.menuHotspots[item];
  return pointInOutline(h.points, h.count, x, y);
}

}  // namespace

void readMenuPointer() { input.cursor = platform().cursorPosition(); }

int menuPictureAt(float x, float y) {
  for (Hotspot item : hoverOrder) {
    if (inside(item, x, y)) return menuHotspotPicture[item];
  }
  return 1;
}

void menuFrame() {
  platform().showCursor(true);
  mymd2.playerControl = 0;
  const float x = static_cast<float>(input.cursor.x);
  const float y = static_cast<float>(input.cursor.y);
  play.menuImageIndex = menuPictureAt(x, y);
  if (platform().keyHeld(vk::LButton)) {
    if (inside(exitItem, x, y)) requestQuit(*shell.mainWindow);
    if (inside(newGameItem, x, y)) startNewGame();
  }
  if (play.menuImageIndex == recordsPicture) mymd2.playerControl = 1;
  camera.centre.z() = 260.0f;

  // The title shows in the default colour, the menu picture fades in over the scene.
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glColor3fv(playSettings.globalColour);
  drawScreenPicture(res.menuPictures[0], 80, 20, 720, 120);
  glColor4f(1, 1, 1, play.menuFade);
  drawScreenPicture(res.menuPictures[play.menuImageIndex], 50, 130, 502, 582);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
}

void drawDemoLabel() {
  if (!play.menuActive || play.menuFade <= 0.9f) return;
  glColor3f(0.75f, 0, 0);
  drawText(smallFont, 780, 680, "DEMO VERSION 1.0");
}

void fadeInMenu() {
  if (play.menuActive) play.menuFade = std::min(play.menuFade + 0.025f, 1.0f);
}
