// Snapshots of the world around each editor change, the two step lists, and the unsaved flag
// with its question.
#include "world/editor_history.h"

#include <deque>

#include "platform/platform.h"
#include "world/map_file.h"
#include "world/map_load.h"
#include "world/world.h"

namespace {

std::deque<EditorSnapshot> undoList;
std::deque<EditorSnapshot> redoList;
bool unsavedEdits = false;

// The current indices a map file leaves out (it holds the tower's).
int32_t* const currentIndices[] = {
    &world.currentBox,    &world.currentCreature, &world.currentSpike, &world.currentGold,
    &world.currentPuzzle, &world.currentObject,   &world.currentLaser, &world.currentDoor};

// The world built again from a snapshot, the player left where it stands.
void restore(const EditorSnapshot& snapshot) {
  MapFile map;
  std::string error;
  // The bytes were written by serializeMap: they always parse.
  if (!parseMap(snapshot.map.data(), snapshot.map.size(), map, error)) return;
  map.playerStart = mapFromWorld().playerStart;
  replaceWorld(map);
  for (size_t i = 0; i < snapshot.indices.size(); ++i) *currentIndices[i] = snapshot.indices[i];
}

// One step from `from` to `to`: the world now goes on the other list.
bool step(std::deque<EditorSnapshot>& from, std::deque<EditorSnapshot>& to) {
  if (from.empty()) return false;
  to.push_back(takeEditorSnapshot());
  restore(from.back());
  from.pop_back();
  unsavedEdits = true;
  return true;
}

bool askAboutEdits(const char* question) {
  return !unsavedEdits || platform().askYesNo(question, "UYARI", true);
}

}  // namespace

EditorSnapshot takeEditorSnapshot() {
  EditorSnapshot s;
  s.map = serializeMap(mapFromWorld());
  for (const int32_t* index : currentIndices) s.indices.push_back(*index);
  return s;
}

void recordEditorChange(const EditorSnapshot& before) {
  if (takeEditorSnapshot().map == before.map) return;
  undoList.push_back(before);
  if (undoList.size() > maxUndoSteps) undoList.pop_front();
  redoList.clear();
  unsavedEdits = true;
}

bool undoEdit() { return step(undoList, redoList); }

bool redoEdit() { return step(redoList, undoList); }

size_t undoSteps() { return undoList.size(); }

size_t redoSteps() { return redoList.size(); }

void clearEditHistory() {
  undoList.clear();
  redoList.clear();
  unsavedEdits = false;
}

bool hasUnsavedEdits() { return unsavedEdits; }

void markEditsSaved() { unsavedEdits = false; }

bool mayQuitOverEdits() {
  const char* question =
      "Kaydedilmemi\xFE de\xF0i\xFEiklikler var. Kaydetmeden \xE7\xFDk\xFDls\xFDn m\xFD ?";
  if (!askAboutEdits(question)) return false;
  unsavedEdits = false;
  return true;
}

bool mayLoadOverEdits() {
  return askAboutEdits(
      "Kaydedilmemi\xFE de\xF0i\xFEiklikler var. Kaydetmeden harita y\xFCklensin mi ?");
}
