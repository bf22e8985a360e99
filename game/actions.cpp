// The action keys of play, one handler for the window procedure's action group: Ctrl pushes a box.
#include "game/actions.h"

#include "app/window_procedure.h"
#include "game/boxes.h"
#include "platform/keys.h"

namespace {

KeyResult startPushCommand(int key) {
  startPush();
  return KeyResult::Continue;
}

KeyResult actionCommand(int key) {
  if (key == vk::Control) return startPushCommand(key);
  return KeyResult::Continue;
}

}  // namespace

void startActions() { setKeyCommand(CommandGroup::Action, actionCommand); }
