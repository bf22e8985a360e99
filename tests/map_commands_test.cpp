// F1 and F2 through the window procedure: the chooser's answers, the cursor around it, and the
// typed path line that stands in for a missing chooser, modal until Enter or Escape.
#include "world/map_commands.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/window.h"
#include "app/window_procedure.h"
#include "assets/font.h"
#include "game/actors.h"
#include "gl_test.h"
#include "map_bytes.h"
#include "platform/keys.h"
#include "platform/scripted_platform.h"
#include "temp_dir.h"
#include "world/map_load.h"
#include "world/world.h"
#include "world_fixture.h"

namespace {

// The player at (100, 25, 200), one box at cell (2, 0, 3), nothing else.
std::string oneBoxMap() {
  MapBytes m;
  m.vec(100, 25, 200).i32(1).box(0, 2, 0, 3, 1, 1, 1).i32(40).i32(2);
  for (int i = 0; i < 6; ++i) m.i32(0);
  m.i32(0).i32(-1);
  for (int i = 0; i < 5; ++i) m.i32(0);
  return m.bytes;
}

bool exists(const std::string& path) { return std::filesystem::exists(path); }

// The cursor after each key's chooser or line closes without a file: F1 leaves it shown, F2
// hides it again.
const std::pair<int, bool> f1ShowsF2Hides[] = {{vk::function(1), true}, {vk::function(2), false}};

void clearCommands() {
  for (int g = 0; g < static_cast<int>(CommandGroup::Count); ++g) {
    setKeyCommand(static_cast<CommandGroup>(g), nullptr);
  }
  setTextEntryStep(nullptr);
}

class MapCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    setPlatform(&os);
    resetWorld();
    input = InputState{};
    window = RenderWindow{};
    window.keyState = input.keyState;
    shell.keyState = input.keyState;
    shell.mainWindow = &window;
    shell.quitPosted = false;
    clearCommands();
    startMapCommands();
    mapPath = dir.write("maps/level.las", oneBoxMap());
  }
  void TearDown() override {
    clearCommands();
    pathPrompt = PathPrompt{};
    setPlatform(nullptr);
  }

  void send(EventType type, int key) {
    PlatformEvent e;
    e.type = type;
    e.key = key;
    windowProcedure(window, e);
  }
  void press(int key) {
    send(EventType::KeyDown, key);
    send(EventType::KeyUp, key);
  }
  // Types text as a fast typist's keyboard delivers it, back to back before any frame: the key
  // goes down and up, Shift around capitals and '_', and the platform's text follows the press.
  // The held-key state is never set, so only the text can say what was typed.
  void type(const std::string& text) {
    for (char c : text) {
      int key = c;
      bool shift = c == '_' || (c >= 'A' && c <= 'Z');
      if (c >= 'a' && c <= 'z') key = c - 'a' + 'A';
      if (c == '.') key = vk::OemPeriod;
      if (c == '/') key = vk::OemSlash;
      if (c == '-' || c == '_') key = vk::OemMinus;
      if (shift) send(EventType::KeyDown, vk::Shift);
      send(EventType::KeyDown, key);
      sendText(std::string(1, c));
      send(EventType::KeyUp, key);
      if (shift) send(EventType::KeyUp, vk::Shift);
    }
  }
  void sendText(const std::string& text) {
    PlatformEvent e;
    e.type = EventType::Text;
    e.text = text;
    windowProcedure(window, e);
  }
  // The world as a map file, to compare before and after.
  std::string worldBytes() {
    const std::string path = dir.path() + "/snapshot.las";
    EXPECT_TRUE(saveMap(path));
    return readFile(path);
  }

  ScriptedPlatform os;
  TempDir dir;
  RenderWindow window;
  std::string mapPath;
};

TEST_F(MapCommands, F1LoadsTheChosenMapAndLeavesTheCursorShown) {
  os.cursorShown = false;
  os.fileChoice = FileChoice::Chosen;
  os.chosenPath = mapPath;
  press(vk::function(1));

  ASSERT_EQ(os.fileRequests.size(), 1u);
  EXPECT_FALSE(os.fileRequests[0].save);
  EXPECT_EQ(os.fileRequests[0].filterName, "Harita Dosyalar\xFD (*.las)");
  EXPECT_EQ(os.fileRequests[0].pattern, "*.las");
  EXPECT_TRUE(os.cursorShownAtChooser);
  EXPECT_TRUE(os.cursorShown);
  EXPECT_EQ(world.boxCount, 1);
  EXPECT_EQ(world.YerTextureID, 40);
  EXPECT_EQ(mymd2.position.x(), 100.0f);
  EXPECT_EQ(mymd2.position.z(), 200.0f);
  EXPECT_EQ(world.grid[2][3][0].solid, 1);
  EXPECT_TRUE(os.boxes.empty());
}

TEST_F(MapCommands, CancelledChoosersChangeNothing) {
  ASSERT_TRUE(loadMap(mapPath));
  world.YerTextureID = 7;  // an edit the map file does not have
  const std::string before = worldBytes();
  const std::string target = dir.path() + "/maps/out.las";
  for (const auto& [key, cursorAfter] : f1ShowsF2Hides) {
    os.cursorShown = !cursorAfter;
    os.fileChoice = FileChoice::Cancelled;
    os.chosenPath = target;
    press(key);
    EXPECT_TRUE(os.cursorShownAtChooser) << key;
    EXPECT_EQ(os.cursorShown, cursorAfter) << key;
    EXPECT_EQ(worldBytes(), before) << key;
    EXPECT_FALSE(exists(target)) << key;
    EXPECT_FALSE(pathPrompt.open);
  }
  EXPECT_TRUE(os.boxes.empty());
}

TEST_F(MapCommands, F2SavesTheWorldToTheChosenPathAndHidesTheCursor) {
  ASSERT_TRUE(loadMap(mapPath));
  world.YerTextureID = 7;
  os.cursorShown = false;
  os.fileChoice = FileChoice::Chosen;
  os.chosenPath = dir.path() + "/maps/saved.las";
  press(vk::function(2));

  ASSERT_EQ(os.fileRequests.size(), 1u);
  EXPECT_TRUE(os.fileRequests[0].save);
  EXPECT_EQ(os.fileRequests[0].filterName, "Harita Dosyalar\xFD (*.las)");
  EXPECT_EQ(os.fileRequests[0].pattern, "*.las");
  EXPECT_TRUE(os.cursorShownAtChooser);
  EXPECT_FALSE(os.cursorShown);
  ASSERT_TRUE(exists(os.chosenPath));
  EXPECT_EQ(readFile(os.chosenPath), worldBytes());
}

// A save that wrote its file says where, on the console line and on stderr; one that failed
// says only why, in its message.
TEST_F(MapCommands, F2ThatSavedSaysWhere) {
  const struct {
    const char* chosen;
    const char* written;  // empty: the save fails
  } cases[] = {{"maps/told", "maps/told.las"}, {"no/such/folder/told.las", ""}};
  os.fileChoice = FileChoice::Chosen;
  for (const auto& c : cases) {
    editorSettings = EditorSettings{};
    os.boxes.clear();
    shell.frameTime = 7000;
    os.chosenPath = dir.path() + "/" + c.chosen;
    testing::internal::CaptureStderr();
    press(vk::function(2));
    const std::string err = testing::internal::GetCapturedStderr();
    if (*c.written) {
      const std::string file = dir.path() + "/" + c.written;
      ASSERT_TRUE(exists(file)) << c.chosen;
      EXPECT_EQ(editorSettings.consoleLine, "saved: " + file);
      EXPECT_EQ(editorSettings.consoleTime, 7000u);
      EXPECT_NE(err.find("saved: " + file + "\n"), std::string::npos) << err;
      EXPECT_TRUE(os.boxes.empty());
    } else {
      EXPECT_EQ(editorSettings.consoleLine, "") << c.chosen;
      EXPECT_EQ(err.find("saved:"), std::string::npos) << err;
      ASSERT_EQ(os.boxes.size(), 1u);
      EXPECT_NE(os.boxes[0].text.find("kaydedilemedi"), std::string::npos) << os.boxes[0].text;
    }
  }
  shell.frameTime = 0;
}

TEST_F(MapCommands, SavedNamesWithoutAnExtensionGetLas) {
  const struct {
    const char* chosen;
    const char* written;
  } cases[] = {
      {"out", "out.las"},
      {"out.map", "out.map"},
      {"out.LAS", "out.LAS"},
      {"v1.2/out", "v1.2/out.las"},
      {"v1.2/.hidden", "v1.2/.hidden"},
  };
  std::filesystem::create_directories(dir.path() + "/v1.2");
  os.fileChoice = FileChoice::Chosen;
  for (const auto& c : cases) {
    os.chosenPath = dir.path() + "/" + c.chosen;
    press(vk::function(2));
    EXPECT_TRUE(exists(dir.path() + "/" + c.written)) << c.chosen;
    if (std::string(c.chosen) != c.written) {
      EXPECT_FALSE(exists(os.chosenPath)) << c.chosen;
    }
  }
}

TEST_F(MapCommands, WithoutAChooserATypedPathLoads) {
  os.cursorShown = false;
  os.fileChoice = FileChoice::Unavailable;
  press(vk::function(1));
  ASSERT_TRUE(pathPrompt.open);
  EXPECT_FALSE(pathPrompt.save);
  EXPECT_TRUE(os.cursorShown);

  type(mapPath);
  EXPECT_EQ(pathPrompt.typed, mapPath);
  EXPECT_EQ(world.boxCount, 0);
  press(vk::Return);

  EXPECT_FALSE(pathPrompt.open);
  EXPECT_EQ(world.boxCount, 1);
  EXPECT_EQ(mymd2.position.x(), 100.0f);
  EXPECT_TRUE(os.cursorShown);
  EXPECT_EQ(os.fileRequests.size(), 1u);
  EXPECT_EQ(input.keyState[vk::Return], 0);
}

TEST_F(MapCommands, WithoutAChooserATypedPathSavesWithTheExtension) {
  ASSERT_TRUE(loadMap(mapPath));
  os.fileChoice = FileChoice::Unavailable;
  press(vk::function(2));
  ASSERT_TRUE(pathPrompt.open);
  EXPECT_TRUE(pathPrompt.save);
  EXPECT_TRUE(os.cursorShown);

  type(dir.path() + "/maps/typed_copy-2");
  press(vk::Return);
  const std::string written = dir.path() + "/maps/typed_copy-2.las";
  ASSERT_TRUE(exists(written));
  EXPECT_EQ(readFile(written), worldBytes());
  EXPECT_FALSE(os.cursorShown);
  EXPECT_FALSE(pathPrompt.open);
}

TEST_F(MapCommands, FastTypedMixedCaseSavesUnderExactlyThatName) {
  ASSERT_TRUE(loadMap(mapPath));
  os.fileChoice = FileChoice::Unavailable;
  for (const char* name : {"MiXeD_CaSe_Q1.las", "MiXeD_caSe_q2.las", "miXeD-Case-q3"}) {
    press(vk::function(2));
    type(dir.path() + "/maps/" + name);
    press(vk::Return);
    EXPECT_FALSE(pathPrompt.open);
  }
  std::vector<std::string> saved;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path() + "/maps")) {
    saved.push_back(entry.path().filename().string());
  }
  std::sort(saved.begin(), saved.end());
  const std::vector<std::string> expected = {"MiXeD_CaSe_Q1.las", "MiXeD_caSe_q2.las",
                                             "level.las", "miXeD-Case-q3.las"};
  EXPECT_EQ(saved, expected);
}

// Keys type nothing themselves; the text does. A code-page letter is kept and reaches the disk
// as the host's UTF-8; a character the code page lacks is refused, and the line says so until
// the next key or text.
TEST_F(MapCommands, TextTypesItsCharacters) {
  os.fileChoice = FileChoice::Unavailable;
  press(vk::function(2));
  const std::string zero(1, '\0');
  const struct {
    int key;           // a key pressed, or 0 for the text
    std::string text;
    std::string typed;
    bool refused;
  } steps[] = {
      {vk::Back, "", "", false},  // nothing to remove
      {'M', "", "", false},
      {0, "m", "m", false},
      {0, "M7", "mM7", false},
      {0, "\t\r\x7F", "mM7", false},  // control characters type nothing
      {0, "\xFC", "mM7\xFC", false},
      {0, "a" + zero + "b", "mM7\xFC" "ab", true},
      {vk::Up, "", "mM7\xFC" "ab", false},
      {vk::function(1), "", "mM7\xFC" "ab", false},
      {vk::Back, "", "mM7\xFC" "a", false},
      {0, zero, "mM7\xFC" "a", true},
  };
  for (const auto& s : steps) {
    if (s.key) {
      press(s.key);
    } else {
      sendText(s.text);
    }
    EXPECT_EQ(pathPrompt.typed, s.typed) << s.key << " " << s.text;
    EXPECT_EQ(pathPrompt.refused, s.refused) << s.typed;
  }
  EXPECT_EQ(os.fileRequests.size(), 1u);  // F1 typed into the open line asks no chooser

  pathPrompt.typed.clear();
  type(dir.path() + "/");
  sendText("g\xFC" "zel");
  press(vk::Return);
  EXPECT_TRUE(exists(dir.path() + "/g\xC3\xBCzel.las"));
}

TEST_F(MapCommands, TheTypedLineHasABound) {
  os.fileChoice = FileChoice::Unavailable;
  press(vk::function(1));
  for (int i = 0; i < 250; ++i) type("a");
  EXPECT_EQ(pathPrompt.typed, std::string(200, 'a'));
}

TEST_F(MapCommands, EnterNeedsAFileName) {
  ASSERT_TRUE(loadMap(mapPath));
  const std::string before = worldBytes();
  os.fileChoice = FileChoice::Unavailable;
  for (int key : {vk::function(1), vk::function(2)}) {
    press(key);
    press(vk::Return);
    EXPECT_TRUE(pathPrompt.open) << key;
    type(dir.path() + "/maps/");
    press(vk::Return);
    EXPECT_TRUE(pathPrompt.open) << key;
    press(vk::Escape);
  }
  EXPECT_EQ(worldBytes(), before);
  EXPECT_FALSE(exists(dir.path() + "/maps/.las"));
  EXPECT_TRUE(os.boxes.empty());
}

TEST_F(MapCommands, EscapeClosesTheLineWithoutEndingTheProgram) {
  ASSERT_TRUE(loadMap(mapPath));
  const std::string before = worldBytes();
  os.fileChoice = FileChoice::Unavailable;
  for (const auto& [key, cursorAfter] : f1ShowsF2Hides) {
    press(key);
    type("x.las");
    send(EventType::KeyDown, vk::Escape);  // still held when the frame ticks
    EXPECT_FALSE(pathPrompt.open) << key;
    EXPECT_EQ(input.keyState[vk::Escape], 0) << key;
    frameTick(0);
    EXPECT_FALSE(shell.quitPosted) << key;
    EXPECT_EQ(os.cursorShown, cursorAfter) << key;
    send(EventType::KeyUp, vk::Escape);
  }
  EXPECT_EQ(worldBytes(), before);
  EXPECT_FALSE(exists("x.las"));

  // With the line closed, Escape ends the program as always.
  send(EventType::KeyDown, vk::Escape);
  frameTick(0);
  EXPECT_TRUE(shell.quitPosted);
}

std::vector<int> ran;
KeyResult recordCommand(int key) {
  ran.push_back(key);
  return KeyResult::Continue;
}
void recordTyped(int key) { ran.push_back(1000 + key); }

TEST_F(MapCommands, NoOtherCommandActsWhileTheLineIsOpen) {
  for (int g = 0; g < static_cast<int>(CommandGroup::Count); ++g) {
    const auto group = static_cast<CommandGroup>(g);
    if (group != CommandGroup::PathLine && group != CommandGroup::MapFile) {
      setKeyCommand(group, recordCommand);
    }
  }
  setTextEntryStep(recordTyped);
  os.fileChoice = FileChoice::Unavailable;
  press(vk::function(1));
  ran.clear();

  const int keys[] = {'C', vk::numpad(4), vk::Insert, 'D', 'A', 'S', 'W', vk::function(2),
                      vk::function(3), vk::Tab, vk::Add, vk::Home, vk::Space, vk::Control, '1'};
  for (int key : keys) {
    send(EventType::KeyDown, key);
    EXPECT_EQ(input.keyState[key], 0) << key;
  }
  sendText("c4dasw 1");
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(os.fileRequests.size(), 1u);
  EXPECT_EQ(pathPrompt.typed, "c4dasw 1");

  // Once the line is closed every command runs again.
  press(vk::Escape);
  EXPECT_TRUE(ran.empty());
  press('C');
  std::vector<int> everyGroup(static_cast<int>(CommandGroup::Count) - 2, 'C');
  everyGroup.push_back(1000 + 'C');
  EXPECT_EQ(ran, everyGroup);
}

// Prompt drawing on a real GL window: white text on the bottom line only, whatever the frame's
// texture and depth state, which it leaves as it was.
class PathPromptDrawing : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    smallFont.createFont(textFace, smallFontHeight);
    ASSERT_NE(smallFont.listBase, 0u);
    pathPrompt = PathPrompt{};
  }
  void TearDown() override {
    pathPrompt = PathPrompt{};
    smallFont.releaseFont();
    GlTest::TearDown();
  }
  // The red channel of the window, top row first.
  static std::vector<unsigned char> redChannel() {
    std::vector<unsigned char> rows(1024 * 768), top(1024 * 768);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1024, 768, GL_RED, GL_UNSIGNED_BYTE, rows.data());
    for (int y = 0; y < 768; ++y) {
      std::copy_n(&rows[static_cast<size_t>((767 - y) * 1024)], 1024, &top[static_cast<size_t>(y * 1024)]);
    }
    return top;
  }
  // Lit pixels in rows [top, bottom) counted from the top.
  static int litPixels(int top, int bottom) {
    const std::vector<unsigned char> r = redChannel();
    return static_cast<int>(std::count_if(r.begin() + top * 1024, r.begin() + bottom * 1024,
                                          [](unsigned char v) { return v > 128; }));
  }
  void drawOnBlack() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawPathPrompt();
  }
};

TEST_F(PathPromptDrawing, TheOpenLineIsTextOnTheBottomLine) {
  drawOnBlack();
  EXPECT_EQ(litPixels(0, 768), 0);  // closed: nothing

  pathPrompt = PathPrompt{true, false, "maps/buz1a.las"};
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glClearDepth(0.0);  // a depth buffer nothing can pass
  glColor3f(0, 0, 0);
  drawOnBlack();
  glClearDepth(1.0);
  EXPECT_GT(litPixels(720, 768), 200);
  EXPECT_EQ(litPixels(0, 715), 0);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  float colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[0], 0.0f);
}

// A refused character is named on the line itself, after the cursor mark.
TEST_F(PathPromptDrawing, ARefusalIsSaidAfterTheLine) {
  pathPrompt = PathPrompt{true, false, "maps/x"};
  drawOnBlack();
  const int plain = litPixels(720, 768);
  pathPrompt.refused = true;
  drawOnBlack();
  EXPECT_GT(litPixels(720, 768), plain + 200);
  EXPECT_EQ(litPixels(0, 715), 0);
}

TEST_F(PathPromptDrawing, ALongPathShowsItsEnd) {
  // A line wider than the screen would lose its cursor mark off the right edge.
  pathPrompt = PathPrompt{true, true, std::string(150, 'W')};  // the widest letter
  drawOnBlack();
  const std::vector<unsigned char> r = redChannel();
  int rightmost = -1;
  for (size_t i = 0; i < r.size(); ++i) {
    if (r[i] > 128) rightmost = std::max(rightmost, static_cast<int>(i % 1024));
  }
  EXPECT_GT(rightmost, 0);
  EXPECT_LT(rightmost, 1014);
}

}  // namespace
