// Undo and redo of the editor's changes, and the record of edits not yet saved. A change is kept
// as the map file the world made before it, with the editor's current indices; going back builds
// the world again from those bytes through the loader's own steps, so every kind of change is
// covered alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The world as a map file, with the current indices a map file does not hold.
struct EditorSnapshot {
  std::vector<unsigned char> map;
  std::vector<int32_t> indices;
};

// How many changes undo can take back; older ones drop off.
constexpr size_t maxUndoSteps = 100;

EditorSnapshot takeEditorSnapshot();
// After an editor key: a change from `before` becomes an undo step (and the redo steps go);
// the world then has unsaved edits. No change records nothing.
void recordEditorChange(const EditorSnapshot& before);

// Page Up and Page Down: the world as it was before the last change, and again after it. The
// player stays where it stands. False (nothing changed) with no step to take.
bool undoEdit();
bool redoEdit();
size_t undoSteps();
size_t redoSteps();

// A load or a new game starts a new history, with nothing unsaved.
void clearEditHistory();

// Whether the world has editor changes not yet saved; a successful save clears it.
bool hasUnsavedEdits();
void markEditsSaved();

// Before a quit (held Escape, the window closed): with unsaved edits the player is asked whether
// to quit without saving. Yes gives them up (nothing is kept for recovery); No keeps them.
bool mayQuitOverEdits();
// Before F1's load: the same question about loading; the edits stay until the load succeeds.
bool mayLoadOverEdits();
