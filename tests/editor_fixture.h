// A running game for editor tests: key presses go straight through the window procedure, without
// a frame between them, and the grid can be compared with a fresh rebuild of the tables.
#pragma once

#include <string>
#include <vector>

#include "play_fixture.h"

class EditorTest : public PlayTest {
 protected:
  void SetUp() override;

  // Presses and releases a key through the window procedure; no frame runs.
  void key(int k, int times = 1);
  // A mode key, F3..F11, as an editor mode.
  void mode(int functionKey) { key(0x70 + functionKey - 1); }
  // S or W until `line` is highlighted.
  void selectLine(int line);
  // A box of whole cells in the next slot, with the grid marked as the editor marks it.
  int addBox(int x, int level, int z);
  // The solid and boxIndex marks of the whole storage.
  std::vector<int32_t> solidMarks() const;
  // True when the marks equal what a fresh rebuild of the tables gives.
  bool marksMatchRebuild();
  // Object files listed as startup lists them, each a one-triangle definition in "objects".
  void listObjects(const std::vector<std::string>& names);
};
