/*
 * Hands platform events straight to windowProcedure and checks the key table, command hooks, text
 * entry, viewport, quitting, keypad and box faces afterwards. The hooks outlive a test, so the
 * fixture empties them before and after each one, and a test installs just those it needs.
 * Recording functions write what reached them, in order, into shared lists that SetUp clears. A
 * key press passes the command groups, then the text entry step, then enters the key table, and a
 * command can end it early. Clicks depend on os.held and input.cursor, which must be set before
 * the event is sent.
 */
#include <GL/gl.h>

#include <set>
#include <vector>

#include "app/startup.h"
#include "app/window.h"
#include "app/window_procedure.h"
#include "gl_test.h"
#include "platform/keys.h"
#include "world/box_face.h"
#include "world/world.h"

namespace {

// The thousands tell who was called: 1000 for camera, 2000 for weapon, 3000 for text. A 'C' (67)
// that reaches all three gives 1067, 2067, 3067.
std::vector<int> calls;
KeyResult recordCamera(int key) {
  calls.push_back(1000 + key);
  return KeyResult::Continue;
}
KeyResult recordWeapon(int key) {
  calls.push_back(2000 + key);
  return KeyResult::Continue;
}
KeyResult endOnSpace(int key) { return key == vk::Space ? KeyResult::EndPress : KeyResult::Continue; }
void recordText(int key) { calls.push_back(3000 + key); }

struct FaceCall {
  bool left, right;
};
std::vector<FaceCall> faceCalls;
void recordFace(bool left, bool right) { faceCalls.push_back({left, right}); }

class WindowProcedureTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    input = InputState{};
    window = RenderWindow{};
    window.keyState = input.keyState;
    shell.keyState = input.keyState;
    // window is a member of the fixture and new for each test, so the shell's pointer to it has to
    // be set again every time.
    shell.mainWindow = &window;
    shell.quitPosted = false;
    shell.appRunning = 1;
    calls.clear();
    faceCalls.clear();
    for (int g = 0; g < static_cast<int>(CommandGroup::Count); ++g) {
      setKeyCommand(static_cast<CommandGroup>(g), nullptr);
    }
    setTextEntryStep(nullptr);
    setFaceSelector(nullptr);
  }
  void TearDown() override {
    for (int g = 0; g < static_cast<int>(CommandGroup::Count); ++g) {
      setKeyCommand(static_cast<CommandGroup>(g), nullptr);
    }
    setTextEntryStep(nullptr);
    setFaceSelector(nullptr);
    GlTest::TearDown();
  }
  int send(EventType type, int key = 0) {
    PlatformEvent e;
    e.type = type;
    e.key = key;
    return windowProcedure(window, e);
  }
  RenderWindow window;
};

TEST_F(WindowProcedureTest, KeyDownAndUpKeepKeyState) {
  send(EventType::KeyDown, 'W');
  EXPECT_EQ(input.keyState[int{'W'}], 1);
  send(EventType::KeyUp, 'W');
  EXPECT_EQ(input.keyState[int{'W'}], 0);
  // Releasing a key never pressed in this window still clears its entry.
  input.keyState[vk::Up] = 1;
  send(EventType::KeyUp, vk::Up);
  EXPECT_EQ(input.keyState[vk::Up], 0);
}

TEST_F(WindowProcedureTest, CodesOutsideTheTableAreIgnored) {
  send(EventType::KeyDown, 256);
  send(EventType::KeyDown, -1);
  for (int k = 0; k < 256; ++k) ASSERT_EQ(input.keyState[k], 0);
}

TEST_F(WindowProcedureTest, CommandsRunInGroupOrderThenTextEntry) {
  // Installed in the reverse of the expected order, so the order of the calls comes from the
  // groups and not from setKeyCommand.
  setKeyCommand(CommandGroup::WeaponSelect, recordWeapon);
  setKeyCommand(CommandGroup::CameraSide, recordCamera);
  setTextEntryStep(recordText);
  send(EventType::KeyDown, 'C');
  EXPECT_EQ(calls, (std::vector<int>{1000 + 'C', 2000 + 'C', 3000 + 'C'}));
  EXPECT_EQ(input.keyState[int{'C'}], 1);
}

TEST_F(WindowProcedureTest, EarlyEndSkipsTextEntryAndKeyState) {
  setKeyCommand(CommandGroup::Action, endOnSpace);
  setKeyCommand(CommandGroup::WeaponSelect, recordWeapon);
  setTextEntryStep(recordText);
  // Action runs ahead of WeaponSelect, so its EndPress keeps the key from the weapon command as
  // well.
  send(EventType::KeyDown, vk::Space);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(input.keyState[vk::Space], 0);
  send(EventType::KeyDown, 'A');
  EXPECT_EQ(calls, (std::vector<int>{2000 + 'A', 3000 + 'A'}));
}

TEST_F(WindowProcedureTest, TextEntryModeSkipsCommandsButKeepsKeyState) {
  setKeyCommand(CommandGroup::CameraSide, recordCamera);
  setTextEntryStep(recordText);
  input.textEntryMode = 1;
  send(EventType::KeyDown, vk::Escape);
  EXPECT_EQ(calls, (std::vector<int>{3000 + vk::Escape}));
  EXPECT_EQ(input.keyState[vk::Escape], 1);
  frameTick(0);  // Escape still ends the program while the code line is open
  EXPECT_TRUE(shell.quitPosted);
  EXPECT_EQ(shell.appRunning, 0);
}

TEST_F(WindowProcedureTest, SizeEventsSetVisibilityAndViewport) {
  PlatformEvent e;
  e.type = EventType::Size;
  e.size = SizeKind::Minimized;
  window.visible = 1;
  windowProcedure(window, e);
  EXPECT_EQ(window.visible, 0);
  for (SizeKind kind : {SizeKind::Restored, SizeKind::Maximized}) {
    // Set to the opposite first, so that the 1 can only come from this event.
    window.visible = 0;
    e.size = kind;
    e.width = 800;
    e.height = 600;
    windowProcedure(window, e);
    EXPECT_EQ(window.visible, 1);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 600);
  }
}

TEST_F(WindowProcedureTest, CloseRequestQuits) {
  send(EventType::Close);
  EXPECT_TRUE(shell.quitPosted);
  EXPECT_EQ(shell.appRunning, 0);
}

TEST_F(WindowProcedureTest, LeftButtonFeedsTheOpenKeypad) {
  setKeypadButtons();
  setFaceSelector(recordFace);
  input.keypadOpen = 1;
  os.held = {vk::LButton};
  // The code carries over from click to click: each row holds the whole code after its click, so
  // the rows depend on their order.
  const struct {
    int x, y;
    std::vector<int> code;
  } clicks[] = {
      {411, 650, {5}},        // button 5
      {387, 610, {5, 1}},     // button 1
      {412, 720, {5, 1, 0}},  // button 0
      {438, 720, {5, 1}},     // delete
      {600, 100, {5, 1}},     // outside every button
  };
  for (const auto& c : clicks) {
    input.cursor = {c.x, c.y};
    os.cursorShown = false;
    send(EventType::LeftButtonDown);
    EXPECT_EQ(input.enteredCode, c.code) << c.x << "," << c.y;
    EXPECT_TRUE(os.cursorShown);
  }
  // The face selector is called for each left press, even while the keypad is open.
  ASSERT_EQ(faceCalls.size(), 5u);
  EXPECT_TRUE(faceCalls[0].left);
  EXPECT_FALSE(faceCalls[0].right);
}

TEST_F(WindowProcedureTest, DeleteOnEmptyCodeAndClosedKeypad) {
  setKeypadButtons();
  os.held = {vk::LButton};
  input.keypadOpen = 1;
  input.cursor = {438, 720};
  send(EventType::LeftButtonDown);
  EXPECT_TRUE(input.enteredCode.empty());
  input.keypadOpen = 0;
  input.cursor = {411, 650};
  send(EventType::LeftButtonDown);
  EXPECT_TRUE(input.enteredCode.empty());
  // The click on the open keypad showed the cursor, so the click on the closed one must have
  // hidden it again.
  EXPECT_FALSE(os.cursorShown);
}

TEST_F(WindowProcedureTest, LeftClicksTurnTheCurrentBoxsFaceSelector) {
  setFaceSelector(selectBoxFace);
  world.currentBox = 3;
  // The left step comes first, one forward with 5 wrapping to 0; then the right step, one back and
  // stopping at 0. With both held, 2 goes to 3 and back to 2, and 5 goes to 0 and stays; in the
  // other order 5 would end at 5.
  const struct {
    std::set<int> held;
    int before, after;
  } clicks[] = {
      {{vk::LButton}, 0, 1},
      {{vk::LButton}, 5, 0},               // wraps
      {{vk::LButton, vk::RButton}, 2, 2},  // forward and back again
      {{vk::LButton, vk::RButton}, 5, 0},  // 5 wraps to 0, and 0 stays 0
      {{vk::LButton, vk::RButton}, 0, 0},
      {{}, 4, 4},                          // a press whose button is already up again
  };
  for (const auto& c : clicks) {
    world.boxes[3].BoxYon = c.before;
    os.held = c.held;
    send(EventType::LeftButtonDown);
    EXPECT_EQ(world.boxes[3].BoxYon, c.after) << c.before;
  }
  world.currentBox = 0;
}

}  // namespace
