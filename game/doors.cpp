// Coded doors and their keypad.
#include "game/doors.h"

#include <GL/gl.h>

#include <limits>

#include "assets/font.h"
#include "core/input.h"
#include "core/resources.h"
#include "game/actors.h"
#include "game/model_rules.h"
#include "game/play_state.h"
#include "game/screen_picture.h"
#include "world/world.h"

namespace {

constexpr int keypadPicture = 5;  // "DATA\panel1.tga"
// The typed digits light up in the green of the keypad's code display, where they are written.
constexpr float digitColour[3] = {0.45f, 0.95f, 0.5f};
// Digits are typed up to the opening frame; a door past it is already open.
constexpr int lastOpeningFrame = 17;

// Door d's keypad is its code panel, the map object listed at d among the panels; a door
// without one has no keypad to stand at.
bool standingAtKeypad(int d) {
  if (d >= static_cast<int>(world.panelObjects.size())) return false;
  const int o = world.panelObjects[d];
  if (o < 0 || o >= static_cast<int>(world.mapObjects.size())) return false;
  const ObjectDef& panel = world.mapObjects[o];
  return mymd2.cellX == panel.cellX + 1 && mymd2.cellZ == panel.cellZ &&
         mymd2.cellLevel == panel.cellLevel;
}

// A door without a code cannot be opened.
bool codeMatches(int d) {
  return d < static_cast<int>(world.doorCodes.size()) &&
         typedCode(input.enteredCode) == world.doorCodes[d];
}

void tryCode(int d) {
  Md2Model& door = world.doors[d];
  if (doorIsOpen(d) || !codeMatches(d)) return;
  if (door.currentFrame < lastOpeningFrame) {
    door.setAnimation(0);
    door.animating = 1;
  }
}

// Once the opening has played the door rests open and every cell of its crossing is free.
void finishOpening(int d) {
  Md2Model& door = world.doors[d];
  if (!door.isAnimationFinished(0)) return;
  door.animating = 0;
  door.fixedFrame = doorOpenFrame;
  openDoor(d);
}

}  // namespace

long long typedCode(const std::vector<int>& digits) {
  long long n = 0, weight = 1;
  int place = 0;
  for (auto d = digits.rbegin(); d != digits.rend(); ++d, ++place) {
    if (place < maxCodePlaces) {
      n += *d * weight;
      weight *= 10;
    } else if (*d != 0) {
      return std::numeric_limits<long long>::max();
    }
  }
  return n;
}

void checkDoorCodes() {
  for (int d = 0; d < static_cast<int>(world.doors.size()); ++d) {
    if (standingAtKeypad(d)) {
      tryCode(d);
      input.keypadOpen = 1;
      return;
    }
    input.keypadOpen = 0;
    finishOpening(d);
  }
}

void drawDoors() {
  glColor3fv(playSettings.globalColour);
  for (Md2Model& door : world.doors) updateAndDraw(door);
}

void drawKeypad() {
  if (!input.keypadOpen) return;
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.1f);
  glColor3fv(playSettings.globalColour);
  drawScreenPicture(res.panelTextures[keypadPicture], 0, 300, 400, 600, RowOrder::FirstRowOnTop);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_TEXTURE_2D);
}

void showTypedDigits() {
  std::vector<int>& digits = input.enteredCode;
  if (!input.keypadOpen) {
    digits.clear();
    return;
  }
  if (static_cast<int>(digits.size()) > maxTypedDigits) digits.pop_back();
  glColor3fv(digitColour);
  for (size_t k = 0; k < digits.size(); ++k) {
    drawText(smallFont, static_cast<int>(k) * 10 + 40, 586, "%d", digits[k]);
  }
  glColor3fv(playSettings.globalColour);
}
