// Mouse picking on the editor overlay's mini-map, through the scripted mouse and the real window
// procedure and frame: per mode the element in the clicked column becomes the current one, the
// creature cursor moves, and the keypad, box-face and pointer rules around it still hold.
#include <gtest/gtest.h>

#include <functional>

#include "core/input.h"
#include "editor_fixture.h"
#include "game/play_state.h"
#include "platform/keys.h"
#include "world/editor.h"

namespace {

// The middle of column (x, z)'s square on the 1024 x 768 screen (the map is drawn in the 800 x 600
// layer, squares of 5 every 10 from (470, 245)).
ScreenPoint squareOf(int x, int z) {
  return {static_cast<int>((472.5f + 10.0f * static_cast<float>(x)) * 1.28f),
          static_cast<int>((247.5f + 10.0f * static_cast<float>(z)) * 1.28f)};
}

class EditorPickTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    play.editorActive = 1;
  }
};

struct ModeCase {
  const char* name;
  int functionKey;
  int32_t* current;
  // Puts entry i of the mode's table on column (x, z).
  std::function<void(int i, int x, int z)> put;
  std::function<size_t()> size;
};

Vector3 columnCorner(int x, int z) {
  return vec3(static_cast<float>(x) * 40.0f, 0.0f, static_cast<float>(z) * 40.0f);
}

template <class Table>
std::function<void(int, int, int)> cellsOf(Table& table) {
  return [&table](int i, int x, int z) {
    table[static_cast<size_t>(i)].cellX = x;
    table[static_cast<size_t>(i)].cellZ = z;
  };
}

TEST_F(EditorPickTest, AClickOnAColumnMakesItsElementCurrentInEveryMode) {
  listObjects({"sutun.txt"});
  const ModeCase cases[] = {
      {"box", 4, &world.currentBox,
       [](int i, int x, int z) {
         Box& b = world.boxes[i];
         b.x = static_cast<float>(x) * 40.0f;
         b.z = static_cast<float>(z) * 40.0f;
       },
       [] { return static_cast<size_t>(world.boxCount); }},
      {"spike", 5, &world.currentSpike, cellsOf(world.spikes), [] { return world.spikes.size(); }},
      {"gold", 6, &world.currentGold, cellsOf(world.golds), [] { return world.golds.size(); }},
      {"tower", 7, &world.currentTower, cellsOf(world.towers), [] { return world.towers.size(); }},
      {"puzzle", 8, &world.currentPuzzle, cellsOf(world.puzzles),
       [] { return world.puzzles.size(); }},
      // A placed object's cell follows its position as it is drawn.
      {"object", 9, &world.currentObject,
       [](int i, int x, int z) {
         world.mapObjects[static_cast<size_t>(i)].position = columnCorner(x, z) + vec3(20, 0, 20);
       },
       [] { return world.mapObjects.size(); }},
      {"laser", 10, &world.currentLaser,
       [](int i, int x, int z) {
         Laser& l = world.lasers[static_cast<size_t>(i)];
         l.Point1 = columnCorner(x, z) + vec3(20, 25, 20);
         l.Point2 = columnCorner(x + 3, z) + vec3(20, 25, 20);
       },
       [] { return world.lasers.size(); }},
      {"door", 11, &world.currentDoor,
       [](int i, int x, int z) {
         world.doors[static_cast<size_t>(i)].position = columnCorner(x, z) + vec3(20, 0, 4);
       },
       [] { return world.doors.size(); }},
  };
  for (const ModeCase& c : cases) {
    mode(c.functionKey);
    play.editorActive = 1;  // F11 also turns the overlay over
    if (c.functionKey == 4) {
      addBox(12, 0, 12);
      addBox(14, 0, 12);
    } else {
      key(vk::Insert, 2);
    }
    ASSERT_EQ(c.size(), 2u) << c.name;
    c.put(0, 2, 3);
    c.put(1, 6, 7);
    *c.current = 0;
    click(squareOf(6, 7));
    EXPECT_EQ(*c.current, 1) << c.name;
    click(squareOf(2, 3));
    EXPECT_EQ(*c.current, 0) << c.name;
    click(squareOf(20, 12));
    EXPECT_EQ(*c.current, 0) << c.name << ": an empty column changes nothing";
  }
}

TEST_F(EditorPickTest, CreatureModeMovesThePlacementCursorAndKeepsItsLevel) {
  mode(3);
  editorSettings.placeCursor = vec3(40, 65, 40);
  click(squareOf(7, 9));
  EXPECT_FLOAT_EQ(editorSettings.placeCursor.x(), 280.0f);
  EXPECT_FLOAT_EQ(editorSettings.placeCursor.y(), 65.0f);
  EXPECT_FLOAT_EQ(editorSettings.placeCursor.z(), 360.0f);
  // The map is 16 cells deep: its first and last corners on the mini-map.
  click(squareOf(0, 0));
  EXPECT_FLOAT_EQ(editorSettings.placeCursor.x(), 0.0f);
  click(squareOf(31, 15));
  EXPECT_FLOAT_EQ(editorSettings.placeCursor.x(), 31 * 40.0f);
  EXPECT_FLOAT_EQ(editorSettings.placeCursor.z(), 15 * 40.0f);
  // Past the map's last row, and past the mini-map's last column, nothing moves.
  click(squareOf(10, 16));
  click(squareOf(32, 3));
  EXPECT_FLOAT_EQ(editorSettings.placeCursor.x(), 31 * 40.0f);
  EXPECT_FLOAT_EQ(editorSettings.placeCursor.z(), 15 * 40.0f);
}

TEST_F(EditorPickTest, ABoxIsPickedOnAnyColumnItCoversAndStackedOnesTakeTurns) {
  const int wide = addBox(4, 0, 5);
  selectLine(4);
  key('D');  // two cells along x
  const int above = addBox(4, 1, 5);
  const int other = addBox(9, 0, 9);
  ASSERT_EQ(world.currentBox, other);
  click(squareOf(5, 5));
  EXPECT_EQ(world.currentBox, wide);
  click(squareOf(4, 5));
  EXPECT_EQ(world.currentBox, above);
  click(squareOf(4, 5));
  EXPECT_EQ(world.currentBox, wide);
}

TEST_F(EditorPickTest, OnlyClicksOnTheMapPickAndThoseTurnNoBoxFace) {
  const int first = addBox(4, 0, 5);
  const int second = addBox(9, 0, 9);
  const int face = world.boxes[second].BoxYon;
  click(squareOf(4, 5));
  EXPECT_EQ(world.currentBox, first);
  EXPECT_EQ(world.boxes[first].BoxYon, face);
  EXPECT_EQ(world.boxes[second].BoxYon, face);
  // Off the map a click turns the current box's face, as ever.
  click({100, 700});
  EXPECT_EQ(world.currentBox, first);
  EXPECT_EQ(world.boxes[first].BoxYon, (face + 1) % 6);
  // With the overlay off the map takes no clicks.
  mode(11);  // F11: the overlay off or on
  ASSERT_EQ(play.editorActive, 0);
  click(squareOf(9, 9));
  EXPECT_EQ(world.currentBox, first);
  EXPECT_EQ(world.boxes[first].BoxYon, (face + 2) % 6);
}

TEST_F(EditorPickTest, TheOpenKeypadTakesClicksBeforeTheMap) {
  const int first = addBox(4, 0, 5);
  addBox(9, 0, 9);
  input.keypadOpen = 1;
  input.enteredCode.clear();
  click(keypadButtonCentre(2));
  ASSERT_EQ(input.enteredCode.size(), 1u);
  EXPECT_EQ(input.enteredCode[0], 3);
  input.keypadOpen = 1;
  click(squareOf(4, 5));
  EXPECT_NE(world.currentBox, first);
}

TEST_F(EditorPickTest, ThePointerShowsWhileTheOverlayDoes) {
  frame();
  EXPECT_TRUE(os.cursorShown);
  click(squareOf(3, 3));
  EXPECT_TRUE(os.cursorShown) << "a click keeps it";
  mode(11);  // F11: the overlay off or on
  frame();
  EXPECT_FALSE(os.cursorShown);
  click({100, 700});
  EXPECT_FALSE(os.cursorShown);
  mode(11);  // F11: the overlay off or on
  frame();
  EXPECT_TRUE(os.cursorShown);
}

}  // namespace
