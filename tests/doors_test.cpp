// Coded doors through the real frame and window procedure: the keypad opens on the +x side of the
// door's code panel, clicked digits make the code, the door opens and frees its crossing for
// good; wrong codes, fifth digits and clicks beside the buttons.
#include <limits>
#include <vector>

#include "app/startup.h"
#include "core/input.h"
#include "core/resources.h"
#include "game/actors.h"
#include "game/doors.h"
#include "md2_writer.h"
#include "platform/keys.h"
#include "play_fixture.h"
#include "world/map_file.h"
#include "world/map_load.h"

namespace {

// load() writes this number into the panel record as its texture and SetUp puts it in
// res.panelTextures, so the two uses must stay equal.
constexpr GLuint panelTexture = 504;  // stands for "DATA\panel.dds"

// Clears the whole fixed-size array first, so the characters after the text are zeros. The text
// has to be shorter than a MapPath, since the copy checks no length.
void setPath(MapPath& to, const std::string& text) {
  std::fill(std::begin(to), std::end(to), '\0');
  std::copy(text.begin(), text.end(), to);
}

// A code panel in cell (5, 0, 3) and its door in (7, 0, 3) whose crossing is two cells along x
// and two levels high.
class DoorTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    Md2Fixture swing;
    swing.frameCount = 17;
    const std::vector<unsigned char> bytes = writeMd2(swing);
    data.write("MD2s/denemekapi.md2", std::string(bytes.begin(), bytes.end()));
    // The panel record that load() makes carries this same texture number.
    res.panelTextures[3] = panelTexture;
    load(123);
    enterPlay();
    setKeypadButtons();
    // Starts away from (6, 0, 3), the cell that opens the keypad, so each test chooses when to
    // step up to it.
    placePlayer(2, 0, 2);
  }

  // Replaces the world with one panel and one door. Object 0 is the panel and door 0 has the given
  // code, so a test may call this again to change the code, as the one for code zero does.
  void load(int code) {
    MapFile map;
    map.playerStart = vec3(100, 25, 100);
    MapObjectRecord panel = {};
    // Cells are 40 units wide: x 5 * 40 + 10 = 210 lies in cell 5, which runs from 200 to 240.
    panel.position = vec3(5 * 40 + 10, 0, 3 * 40 + 10);
    panel.cellX = 5;
    panel.cellZ = 3;
    panel.carpismaX = 1;
    panel.texture = static_cast<int32_t>(panelTexture);
    panel.scale = 1;
    setPath(panel.filePath, "C:\\zarvoni\\panel.txt");
    map.mapObjects.push_back(panel);
    DoorRecord door = {};
    setPath(door.modelPath, "C:\\zarvoni\\MD2s\\denemekapi.md2");
    door.position = vec3(7 * 40 + 20, 25, 3 * 40 + 20);
    door.animFps = 8;
    door.carpismaX = 2;
    door.carpismaY = 2;
    door.carpismaZ = 1;
    door.cellX = 7;
    door.cellZ = 3;
    map.doors.push_back(door);
    map.doorCodes.push_back(code);
    clearWorldForLoad();
    applyMap(map);
  }

  const std::vector<Cell*> crossing() {
    return {&cell(7, 0, 3), &cell(8, 0, 3), &cell(7, 1, 3)};
  }
  // Not the opposite of open(): with only some of the cells solid both return false, so a
  // half-freed crossing fails either check.
  bool shut() {
    for (Cell* c : crossing()) {
      if (!c->solid) return false;
    }
    return true;
  }
  bool open() {
    for (Cell* c : crossing()) {
      if (c->solid) return false;
    }
    return true;
  }

  void clickButton(int b) { click(keypadButtonCentre(b)); }

  // Steps off the keypad and lets the door finish whatever it started.
  void stepAside() {
    placePlayer(6, 0, 5);
    // The wait ends early only when the crossing is open. A door that stays shut uses up the
    // limit, so tests may call this and then expect shut().
    framesUntil([this] { return open(); }, 200, 50);
  }
};

// Leading zeros add nothing, so 0 0 7 gives 7 and thirty zeros give 0. A 1 followed by a long run
// of zeros is expected to give the largest long long, so it is the value and not the length alone
// that leads there.
TEST(TypedCode, LastDigitCountsOne) {
  const struct {
    std::vector<int> digits;
    long long code;
  } cases[] = {{{1, 2, 3}, 123},
               {{}, 0},
               {{0, 0, 7}, 7},
               {{3, 5, 1, 7}, 3517},
               {std::vector<int>(30, 0), 0},
               {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                std::numeric_limits<long long>::max()}};
  for (const auto& c : cases) EXPECT_EQ(typedCode(c.digits), c.code) << c.digits.size();
}

// The first place opens the keypad and the rest must close it again: the far side, one cell off in
// z, one level up and the panel's own cell.
TEST_F(DoorTest, KeypadOpensOnlyOnThePlusXSideOfThePanel) {
  const struct {
    int x, level, z, open;
  } places[] = {{6, 0, 3, 1}, {4, 0, 3, 0}, {6, 0, 4, 0}, {6, 1, 3, 0}, {5, 0, 3, 0}};
  for (const auto& p : places) {
    placePlayer(p.x, p.level, p.z);
    frame();
    EXPECT_EQ(input.keypadOpen, p.open) << p.x << " " << p.level << " " << p.z;
  }
}

TEST_F(DoorTest, ClickedCodeOpensTheDoorAndFreesItsCrossingForGood) {
  ASSERT_TRUE(shut());
  placePlayer(6, 0, 3);
  frame();
  ASSERT_EQ(input.keypadOpen, 1);
  // Button b types the digit b + 1, so buttons 0, 1, 2 enter 1 2 3, which is the code 123 from
  // SetUp.
  for (int b : {0, 1, 2}) clickButton(b);
  EXPECT_EQ(input.enteredCode, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(os.cursorShown);
  frame();
  const Md2Model& door = world.doors[0];
  EXPECT_EQ(door.animating, 1);
  EXPECT_TRUE(shut()) << "the cells wait for the opening to play";
  stepAside();
  EXPECT_EQ(input.keypadOpen, 0);
  EXPECT_TRUE(input.enteredCode.empty()) << "a closed keypad forgets the digits";
  ASSERT_TRUE(open());
  EXPECT_EQ(door.animating, 0);
  EXPECT_EQ(door.fixedFrame, doorOpenFrame);
  // More frames after the opening has ended must hold the last pose and not start the swing over.
  frames(5);
  EXPECT_EQ(door.currentFrame, doorOpenFrame);

  // The rebuild makes the solid marks anew, so the door's opened state has to be taken into
  // account or the crossing would fill again.
  rebuildSolid();  // as every box edit does
  EXPECT_TRUE(open()) << "an opened door stays open";
  // Back at the panel with an empty entry, the opened door must neither close nor change its pose.
  placePlayer(6, 0, 3);
  frames(3);
  stepAside();
  EXPECT_TRUE(open());
  EXPECT_EQ(door.fixedFrame, doorOpenFrame);
}

TEST_F(DoorTest, WrongCodeLeavesTheDoorShutAndTheKeypadOpen) {
  placePlayer(6, 0, 3);
  frame();
  for (int b : {0, 1, 3}) clickButton(b);  // 1 2 4
  frames(60, 50);
  EXPECT_EQ(input.keypadOpen, 1);
  EXPECT_EQ(world.doors[0].animating, 0);
  stepAside();
  EXPECT_TRUE(shut());
}

// An empty entry counts as 0, which equals the code 0, so the door starts in the first frame at
// the panel without a click.
TEST_F(DoorTest, CodeZeroMatchesAnEmptyEntry) {
  load(0);
  placePlayer(6, 0, 3);
  frame();
  EXPECT_TRUE(input.enteredCode.empty());
  EXPECT_EQ(world.doors[0].animating, 1);
  stepAside();
  EXPECT_TRUE(open());
}

TEST_F(DoorTest, FifthDigitGoesAgainOnePerFrame) {
  placePlayer(6, 0, 3);
  frame();
  for (int b : {0, 1, 2, 3, 4}) clickButton(b);
  EXPECT_EQ(input.enteredCode, (std::vector<int>{1, 2, 3, 4}));
  // Six digits are set directly, as clicks leave no more than four. Each frame drops one from the
  // end, 6 to 5 to 4, and the third frame leaves the four alone.
  input.enteredCode = {1, 2, 3, 4, 5, 6};
  frame();
  EXPECT_EQ(input.enteredCode, (std::vector<int>{1, 2, 3, 4, 5}));
  frame();
  EXPECT_EQ(input.enteredCode, (std::vector<int>{1, 2, 3, 4}));
  frame();
  EXPECT_EQ(input.enteredCode.size(), 4u);
}

TEST_F(DoorTest, ClicksBesideEveryButtonChangeNothing) {
  placePlayer(6, 0, 3);
  frame();
  // Enters a 7 first, so a stray click that adds a digit and one that deletes a digit would both
  // show.
  clickButton(6);
  for (const ScreenPoint at : {ScreenPoint{10, 10}, ScreenPoint{399, 611}, ScreenPoint{500, 700},
                               ScreenPoint{377, 598}}) {
    click(at);
    EXPECT_EQ(input.enteredCode, std::vector<int>{7}) << at.x << " " << at.y;
  }
  clickButton(10);  // delete
  EXPECT_TRUE(input.enteredCode.empty());
}

// The player stands where the keypad would open, but with panelObjects empty nothing ties the door
// to a panel.
TEST_F(DoorTest, DoorWithoutACodePanelHasNoKeypad) {
  world.panelObjects.clear();
  placePlayer(6, 0, 3);
  frames(3);
  EXPECT_EQ(input.keypadOpen, 0);
  EXPECT_TRUE(shut());
}

}  // namespace
