// The action keys of play, one handler for the window procedure's action group: Space drops or
// sets off a bomb, Ctrl pushes a box.
#include "game/actions.h"

#include "app/window_procedure.h"
#include "game/bombs.h"
#include "game/boxes.h"
#include "platform/keys.h"

namespace {

KeyResult startPushCommand(int key) {
  startPush();
  return KeyResult::Continue;
}

KeyResult actionCommand(int key) {
  if (key == vk::Space) return placeBomb();
  if (key == vk::Control) return startPushCommand(key);
  return KeyResult::Continue;
}

}  // namespace

void startActions() { setKeyCommand(CommandGroup::Action, actionCommand); }
