// The input state and the key command table.
#include "core/input.h"

// Keeps the input state and the installed handlers, and passes each key, typed text or click on to
// them. Installing a handler replaces the one before it, and null slots are skipped, so input can
// arrive before anything is installed.
InputState input;

namespace {

KeyCommand commands[static_cast<int>(CommandGroup::Count)] = {};
TextEntryStep textEntryStep = nullptr;
TextTaker textTakers[static_cast<int>(TextLine::Count)] = {};
FaceSelector faceSelector = nullptr;
MapPicker mapPicker = nullptr;

}  // namespace

void setKeyCommand(CommandGroup group, KeyCommand command) {
  commands[static_cast<int>(group)] = command;
}

void setTextEntryStep(TextEntryStep step) { textEntryStep = step; }

void setTextTaker(TextLine line, TextTaker taker) { textTakers[static_cast<int>(line)] = taker; }

void typeText(const std::string& text) {
  for (TextTaker taker : textTakers) {
    if (taker && taker(text)) return;
  }
}

void setFaceSelector(FaceSelector selector) { faceSelector = selector; }

void setMapPicker(MapPicker picker) { mapPicker = picker; }

void pressKey(int key) {
  // In text entry mode no command group sees the key, but it still reaches the typed code step and
  // is marked held.
  if (input.textEntryMode == 0) {
    for (KeyCommand command : commands) {
      if (command && command(key) == KeyResult::EndPress) return;
    }
  }
  if (textEntryStep) textEntryStep(key);
  input.keyState[key] = 1;
}

void selectFace(bool leftHeld, bool rightHeld) {
  if (faceSelector) faceSelector(leftHeld, rightHeld);
}

bool pickOnMap(ScreenPoint at) { return mapPicker && mapPicker(at); }
