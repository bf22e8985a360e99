// The action keys of play, one handler for the window procedure's action group: Space drops or
// sets off a bomb or fires the buzzy gun, Ctrl pushes a box.
#include "game/actions.h"

#include "core/input.h"
#include "game/bombs.h"
#include "game/boxes.h"
#include "game/buzzy.h"
#include "platform/keys.h"

namespace {

KeyResult startPushCommand(int key) {
  startPush();
  return KeyResult::Continue;
}

// Space tries the bomb first, then the buzzy gun; each acts only with its own weapon selected.
KeyResult spaceCommand() {
  if (placeBomb() == KeyResult::EndPress) return KeyResult::EndPress;
  return fireBuzzy();
}

KeyResult actionCommand(int key) {
  if (key == vk::Space) return spaceCommand();
  if (key == vk::Control) return startPushCommand(key);
  return KeyResult::Continue;
}

}  // namespace

void startActions() { setKeyCommand(CommandGroup::Action, actionCommand); }
