/*
 * Drives the editor with key presses and reads results from the shared world and settings. Box
 * placement and line selection go through key(). The grid check compares two solidMarks()
 * snapshots.
 */
#include "editor_fixture.h"

#include "core/input.h"
#include "core/resources.h"
#include "game/play_state.h"
#include "world/editor.h"

void EditorTest::SetUp() {
  PlayTest::SetUp();
  enterPlay();
  placePlayer(3, 0, 5);
}

void EditorTest::key(int k, int times) {
  for (int i = 0; i < times; ++i) {
    os.press(k);
    pump();
  }
}

void EditorTest::selectLine(int line) {
  // Gives up after 20 presses, so an unreachable line fails below instead of looping forever.
  for (int guard = 0; guard < 20 && editorSettings.selectedProperty != line; ++guard) key('S');
  ASSERT_EQ(editorSettings.selectedProperty, line);
}

int EditorTest::addBox(int x, int level, int z) {
  // The box lands one cell further along x: the player stands at 3 for a box at 4.
  placePlayer(x - 1, level, z);
  mode(4);
  key(0x2D);  // INSERT
  return world.currentBox;
}

std::vector<int32_t> EditorTest::solidMarks() const {
  std::vector<int32_t> marks;
  marks.reserve(2 * gridX * gridZ * gridLevels);
  for (int x = 0; x < gridX; ++x)
    for (int z = 0; z < gridZ; ++z)
      for (int l = 0; l < gridLevels; ++l) {
        marks.push_back(world.grid[x][z][l].solid);
        marks.push_back(world.grid[x][z][l].boxIndex);
      }
  return marks;
}

bool EditorTest::marksMatchRebuild() {
  // Taken first, because rebuildSolid() overwrites the marks.
  const std::vector<int32_t> now = solidMarks();
  rebuildSolid();
  return now == solidMarks();
}

void EditorTest::listObjects(const std::vector<std::string>& names) {
  const std::string triangle = "v\n3\n0 0 0\n1 0 0\n0 1 0\nt\n3\n0 0 0\n1 0 0\n0 1 0\n"
                               "tf\n1\n1 2 3\nf\n1\n1 2 3\n";
  // Starts the list over, so names from an earlier call drop out.
  res.objectFileCount = 0;
  for (const std::string& n : names) {
    data.write("objects/" + n, triangle);
    res.objectFileTable[res.objectFileCount++] = n;
  }
}
