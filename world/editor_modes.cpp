// The editor's keys: the mode keys F3..F11, TAB and the ground keys, the keypad and INSERT, and
// the property keys, each group installed at its place in the window procedure's chain.
#include <algorithm>
#include <cstdio>

#include "core/input.h"
#include "core/resources.h"
#include "core/shell.h"
#include "platform/codepage.h"
#include "platform/keys.h"
#include "world/editor.h"
#include "world/editor_common.h"
#include "world/editor_history.h"

namespace {

const Md2Model* editorPlayer = nullptr;
int* editorOverlayFlag = nullptr;

// Doubling stops at the map's length: a larger tile would only repeat the same floor.
constexpr int32_t maxMapSize = mapSizeX;
// The ground texture indexes the 256-entry texture table.

const char* const modeLabels[editorModeCount] = {
    "F3 -> MODEL YUKLEME = %d", "F4 -> KUTU EKLEME = %d",     "F5 -> D\xDDKEN EKLEME = %d",
    "F6 -> ALTIN EKLEME = %d",  "F7 -> KULE EKLEME = %d",     "F8 -> PUZZLE EKLEME = %d",
    "F9 -> OBJE EKLEME = %d",   "F10 -> LAZER EKLEME = %d",   "F11 -> KAPI EKLEME = %d"};

KeyResult modeKey(int key) {
  EditorSettings& e = editorSettings;
  if (key >= vk::function(3) && key <= vk::function(11)) {
    selectMode(static_cast<EditorMode>(key - vk::function(3)));
    if (key == vk::function(11) && editorOverlayFlag) *editorOverlayFlag = 1 - *editorOverlayFlag;
  } else if (key == vk::Tab) {
    if (inMode(EditorMode::Creature) && modelCount() > 0) {
      e.modelChoice = (e.modelChoice + 1) % modelCount();
    }
  } else if (key == vk::Add) {
    if (world.MapSize < maxMapSize) world.MapSize *= 2;
  } else if (key == vk::Subtract) {
    // A map file may hold a size below 1; halving it could never bring it back.
    if (world.MapSize > 1) world.MapSize /= 2;
  } else if (key == vk::Multiply) {
    if (world.YerTextureID < lastTextureSlot) world.YerTextureID += 1;
  } else if (key == vk::Divide) {
    if (world.YerTextureID > 0) world.YerTextureID -= 1;
  }
  return KeyResult::Continue;
}

KeyResult moveKey(int key) {
  switch (key) {
    case vk::numpad(4): moveCurrent(MoveAxis::X, -1); break;
    case vk::numpad(6): moveCurrent(MoveAxis::X, +1); break;
    case vk::numpad(8): moveCurrent(MoveAxis::Z, -1); break;
    case vk::numpad(2): moveCurrent(MoveAxis::Z, +1); break;
    case vk::numpad(5): moveCurrent(MoveAxis::Level, +1); break;
    case vk::numpad(0): moveCurrent(MoveAxis::Level, -1); break;
    case vk::numpad(7): turnCurrent(+1); break;
    case vk::numpad(9): turnCurrent(-1); break;
    case vk::numpad(1): scaleCurrent(+1); break;
    case vk::numpad(3): scaleCurrent(-1); break;
    case vk::Insert:
      if (editorPlayer) placeElement(*editorPlayer);
      break;
    case vk::Delete: deleteCurrent(); break;
    case vk::Prior: undoEdit(); break;
    case vk::Next: redoEdit(); break;
    default: break;
  }
  return KeyResult::Continue;
}

// D and A end the press: the letter neither reaches the typed code line nor sets its key state.
KeyResult propertyKey(int key) {
  switch (key) {
    case 'S': nextLine(); return KeyResult::Continue;
    case 'W': previousLine(); return KeyResult::Continue;
    case 'D': changeProperty(+1); return KeyResult::EndPress;
    case 'A': changeProperty(-1); return KeyResult::EndPress;
    default: return KeyResult::Continue;
  }
}

// The keys of each group that change the map. Undo and redo keep their own lists.
bool movesOrPlaces(int key) {
  return (key >= vk::numpad(0) && key <= vk::numpad(9)) || key == vk::Insert ||
         key == vk::Delete;
}
bool changesProperty(int key) { return key == 'D' || key == 'A'; }
bool changesGround(int key) {
  return key == vk::Add || key == vk::Subtract || key == vk::Multiply || key == vk::Divide;
}

// Every editor key that changes the map becomes one undo step.
template <KeyCommand command, bool (*changesMap)(int)>
KeyResult recorded(int key) {
  if (!changesMap(key)) return command(key);
  const EditorSnapshot before = takeEditorSnapshot();
  const KeyResult result = command(key);
  recordEditorChange(before);
  return result;
}

}  // namespace

int modelCount() { return std::clamp(res.modelChoiceCount, 0, 32); }

void startEditorCommands(const Md2Model& player, int& editorActive) {
  editorPlayer = &player;
  editorOverlayFlag = &editorActive;
  clearEditHistory();
  setKeyCommand(CommandGroup::EditorMove, recorded<moveKey, movesOrPlaces>);
  setKeyCommand(CommandGroup::PropertyEdit, recorded<propertyKey, changesProperty>);
  setKeyCommand(CommandGroup::EditorMode, recorded<modeKey, changesGround>);
}

void selectMode(EditorMode mode) { editorSettings.mode = mode; }

bool inMode(EditorMode mode) { return editorSettings.mode == mode; }

const char* modeLabel(EditorMode mode) { return modeLabels[static_cast<int>(mode)]; }

void editorSay(const std::string& text) {
  std::fprintf(stderr, "blastwick: %s\n", windows1254ToUtf8(text).c_str());
  editorSettings.consoleLine = text;
  editorSettings.consoleTime = shell.frameTime;
}
