/*
 * Applies platform events to shared state: the window's visibility, and the key array and entered
 * code held in input. The left button goes through leftButton, which offers the click to the map,
 * the box faces and the open keypad in turn.
 */
#include "app/window_procedure.h"

#include "app/window.h"
#include "core/math.h"
#include "platform/keys.h"
#include "world/editor_history.h"

namespace {

// Outlines 0 to 8 enter 1 to 9, outline 9 enters 0, and outline 10 deletes the last digit.
void keypadClick() {
  for (int b = 0; b < 11; ++b) {
    if (!pointInOutline(input.keypadButtons[b].points, 5, static_cast<float>(input.cursor.x),
                        static_cast<float>(input.cursor.y))) {
      continue;
    }
    if (b < 9) {
      input.enteredCode.push_back(b + 1);
    } else if (b == 9) {
      input.enteredCode.push_back(0);
    } else if (!input.enteredCode.empty()) {
      // The emptiness test above guards this, since removing from an empty code is undefined.
      input.enteredCode.pop_back();
    }
  }
}

int leftButton() {
  Platform& os = platform();
  const bool leftHeld = os.keyHeld(vk::LButton);
  const bool rightHeld = os.keyHeld(vk::RButton);
  // A click on the overlay's map picks there and turns no box face; the open keypad takes clicks
  // before the map.
  const bool onMap = input.keypadOpen != 1 && leftHeld && pickOnMap(input.cursor);
  if (!onMap) selectFace(leftHeld, rightHeld);
  if (input.keypadOpen == 1) {
    if (leftHeld) keypadClick();
    os.showCursor(true);
  } else {
    os.showCursor(input.mapPointer != 0);
    input.keypadOpen = 0;
  }
  return 0;
}

}  // namespace

int windowProcedure(RenderWindow& window, const PlatformEvent& event) {
  switch (event.type) {
    case EventType::Size:
      if (event.size == SizeKind::Minimized) {
        window.visible = 0;
      } else {
        // Minimizing leaves the viewport as it was; a later size event sets it again.
        window.visible = 1;
        resizeViewport(event.width, event.height);
      }
      return 0;
    case EventType::Close:
      if (mayQuitOverEdits()) requestQuit(window);
      return 0;
    case EventType::KeyDown:
      // Key codes index a 256-entry array, so others are dropped here and on release.
      if (event.key < 0 || event.key > 255) return 0;
      pressKey(event.key);
      return 0;
    case EventType::KeyUp:
      if (event.key >= 0 && event.key <= 255) input.keyState[event.key] = 0;
      return 0;
    case EventType::LeftButtonDown:
      return leftButton();
    case EventType::Text:
      typeText(event.text);
      return 0;
  }
  return 0;
}
