// Undo and redo of editor changes, the question before unsaved edits are dropped (held Escape,
// the window closed, F1), and the recovery map written when the program ends without asking.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "game/actors.h"
#include "game/play_state.h"
#include "platform/keys.h"
#include "world/editor.h"
#include "world/editor_history.h"
#include "world/map_file.h"
#include "world/map_load.h"
#include "world/recovery_map.h"

namespace {

using vk::numpad;
using Bytes = std::vector<unsigned char>;

Bytes mapBytes() { return serializeMap(mapFromWorld()); }

// The map without its first field, the player's start: undo leaves the player where it stands.
Bytes levelBytes() {
  const Bytes all = mapBytes();
  return Bytes(all.begin() + 12, all.end());
}

// ---- Undo and redo ----

// One change of each kind, in order: the map after each.
TEST_F(EditorTest, UndoingEveryChangeGivesTheMapBeforeAndRedoingGivesTheMapAfter) {
  listObjects({"panel.txt"});
  std::vector<Bytes> after = {levelBytes()};
  const auto edit = [&](int mode, int k, int times = 1) {
    if (mode) this->mode(mode);
    key(k, times);
    after.push_back(levelBytes());
  };
  for (int x : {4, 6, 8}) {
    placePlayer(x - 1, 0, 5);
    edit(4, vk::Insert);
  }
  edit(0, numpad(2));            // a move
  selectLine(7);
  edit(0, 'D');                  // explodable, with its blast
  selectLine(9);
  edit(0, 'D', 3);               // a power-up, three steps of its kind
  world.currentBox = 1;
  edit(0, vk::Delete);
  edit(0, vk::Add);              // tile size
  edit(0, vk::Multiply);         // floor texture
  edit(9, vk::Insert);           // a map object
  edit(0, numpad(7));            // turned
  edit(0, numpad(1));            // scaled
  edit(11, vk::Insert);          // a door
  selectLine(5);
  edit(0, 'D');                  // its code
  edit(3, vk::Insert);           // a creature
  // Each key press above was one step: D pressed three times made three.
  const size_t steps = after.size() - 1 + 2;
  ASSERT_EQ(undoSteps(), steps);
  EXPECT_TRUE(hasUnsavedEdits());

  const Vector3 standing = mymd2.position;
  for (size_t i = after.size() - 1; i > 0; --i) {
    const size_t times = i == 6 ? 3 : 1;  // the three power-up steps
    for (size_t t = 0; t < times; ++t) ASSERT_TRUE(undoEdit());
    EXPECT_EQ(levelBytes(), after[i - 1]) << "undo back to change " << i - 1;
  }
  EXPECT_FALSE(undoEdit());
  EXPECT_EQ(levelBytes(), after.front());
  EXPECT_FLOAT_EQ(mymd2.position.x(), standing.x());

  while (redoEdit()) {
  }
  EXPECT_EQ(levelBytes(), after.back());
  EXPECT_EQ(redoSteps(), 0u);
}

TEST_F(EditorTest, UndoBringsBackTheCurrentIndexAndAKeyThatChangedNothingIsNoStep) {
  for (int x : {4, 6, 8}) addBox(x, 0, 5);
  const size_t steps = undoSteps();
  key('S');             // a line picked
  key(vk::Subtract);    // the tile size is at its least
  selectLine(0);
  key('D');             // another box made current
  EXPECT_EQ(undoSteps(), steps);
  world.currentBox = 1;
  key(vk::Delete);
  EXPECT_EQ(world.currentBox, 0);
  key(vk::Prior);  // PAGE UP
  EXPECT_EQ(world.boxCount, 3);
  EXPECT_EQ(world.currentBox, 1);
  key(vk::Next);  // PAGE DOWN
  EXPECT_EQ(world.boxCount, 2);
  EXPECT_EQ(world.currentBox, 0);
}

TEST_F(EditorTest, HundredStepsAreKeptAndANewChangeDropsTheRedoSteps) {
  const int32_t texture = world.YerTextureID;
  key(vk::Multiply, 120);
  EXPECT_EQ(world.YerTextureID, texture + 120);
  EXPECT_EQ(undoSteps(), maxUndoSteps);
  int undone = 0;
  while (undoEdit()) ++undone;
  EXPECT_EQ(undone, 100);
  EXPECT_EQ(world.YerTextureID, texture + 20);
  redoEdit();
  key(vk::Add);
  EXPECT_EQ(redoSteps(), 0u);
  EXPECT_FALSE(redoEdit());
}

TEST_F(EditorTest, ALoadStartsANewHistoryWithNothingUnsaved) {
  addBox(4, 0, 5);
  const std::string path = data.path() + "/one.las";
  ASSERT_TRUE(saveMap(path));
  EXPECT_TRUE(hasUnsavedEdits());  // a save alone says nothing of the editor's flag
  ASSERT_TRUE(loadMap(path));
  EXPECT_EQ(undoSteps(), 0u);
  EXPECT_FALSE(hasUnsavedEdits());
  EXPECT_FALSE(undoEdit());
}

// ---- The question before unsaved edits go ----

int questions(const ScriptedPlatform& os) {
  int n = 0;
  for (const ShownBox& b : os.boxes) n += b.question ? 1 : 0;
  return n;
}

TEST_F(EditorTest, HeldEscapeWithoutEditsQuitsAtOnce) {
  hold(vk::Escape);
  frame();
  EXPECT_TRUE(shell.quitPosted);
  EXPECT_EQ(questions(os), 0);
}

TEST_F(EditorTest, HeldEscapeAfterAnEditAsksAndNoKeepsProgramAndWorld) {
  addBox(4, 0, 5);
  const Bytes before = mapBytes();
  os.yesAnswer = false;
  hold(vk::Escape);
  frame();
  EXPECT_FALSE(shell.quitPosted);
  ASSERT_EQ(questions(os), 1);
  EXPECT_EQ(os.boxes.back().text,
            "Kaydedilmemi\xFE de\xF0i\xFEiklikler var. Kaydetmeden \xE7\xFDk\xFDls\xFDn m\xFD ?");
  frames(3);  // still held: asked once
  EXPECT_EQ(questions(os), 1);
  EXPECT_FALSE(shell.quitPosted);
  EXPECT_EQ(mapBytes(), before);
  EXPECT_TRUE(hasUnsavedEdits());

  release(vk::Escape);
  os.yesAnswer = true;
  hold(vk::Escape);
  frame();
  EXPECT_EQ(questions(os), 2);
  EXPECT_TRUE(shell.quitPosted);
  EXPECT_FALSE(hasUnsavedEdits());  // given up: nothing left to recover
}

TEST_F(EditorTest, ClosingTheWindowAsksTheSameQuestion) {
  addBox(4, 0, 5);
  os.yesAnswer = false;
  os.events.push_back({EventType::Close});
  pump();
  EXPECT_FALSE(shell.quitPosted);
  EXPECT_EQ(questions(os), 1);
  os.yesAnswer = true;
  os.events.push_back({EventType::Close});
  pump();
  EXPECT_TRUE(shell.quitPosted);
}

TEST_F(EditorTest, F1AsksBeforeTheChooserAndASaveEndsTheQuestions) {
  addBox(4, 0, 5);
  os.yesAnswer = false;
  key(vk::F1);
  EXPECT_EQ(questions(os), 1);
  EXPECT_TRUE(os.fileRequests.empty());
  os.yesAnswer = true;
  key(vk::F1);  // the chooser opens and is cancelled: the edits are still there, unsaved
  EXPECT_EQ(os.fileRequests.size(), 1u);
  EXPECT_TRUE(hasUnsavedEdits());

  os.fileChoice = FileChoice::Chosen;
  os.chosenPath = data.path() + "/saved.las";
  key(vk::function(2));
  EXPECT_FALSE(hasUnsavedEdits());
  key(vk::F1);
  EXPECT_EQ(questions(os), 2);  // no question this time
  EXPECT_EQ(os.fileRequests.size(), 3u);
}

// ---- Recovery maps ----

class RecoveryTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (const char* s = std::getenv("XDG_STATE_HOME")) {
      saved = s;
      hadState = true;
    }
    setenv("XDG_STATE_HOME", state.path().c_str(), 1);
  }
  void TearDown() override {
    if (hadState) {
      setenv("XDG_STATE_HOME", saved.c_str(), 1);
    } else {
      unsetenv("XDG_STATE_HOME");
    }
    EditorTest::TearDown();
  }
  size_t files() const {
    std::error_code error;
    size_t n = 0;
    for (auto it = std::filesystem::directory_iterator(folder(), error);
         it != std::filesystem::directory_iterator(); ++it) {
      ++n;
    }
    return n;
  }
  std::string folder() const { return state.path() + "/blastwick"; }

  TempDir state;
  std::string saved;
  bool hadState = false;
};

TEST_F(RecoveryTest, ALossWithUnsavedEditsWritesAMapThatLoadsBackTheSame) {
  addBox(4, 0, 5);
  mode(7);
  key(vk::Insert);
  play.lives = 0;
  frame();
  ASSERT_TRUE(play.gameOver);
  const Bytes edited = mapBytes();  // as the last frame left it
  const std::string path = saveRecoveryMap();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.rfind(folder() + "/recovery-", 0), 0u) << path;
  EXPECT_EQ(newestRecoveryMap(), path);
  clearWorldForLoad();
  ASSERT_TRUE(loadMap(path));
  EXPECT_EQ(mapBytes(), edited);
}

TEST_F(RecoveryTest, NothingIsWrittenWithoutUnsavedEdits) {
  play.lives = 0;
  frame();
  ASSERT_TRUE(play.gameOver);
  EXPECT_EQ(saveRecoveryMap(), "");
  EXPECT_EQ(files(), 0u);
  EXPECT_EQ(newestRecoveryMap(), "");
}

TEST_F(RecoveryTest, OnlyTheLastTenAreKept) {
  addBox(4, 0, 5);
  std::vector<std::string> written;
  for (int i = 0; i < 12; ++i) written.push_back(saveRecoveryMap());
  EXPECT_EQ(files(), maxRecoveryMaps);
  EXPECT_FALSE(std::filesystem::exists(written[0]));
  EXPECT_FALSE(std::filesystem::exists(written[1]));
  EXPECT_TRUE(std::filesystem::exists(written[2]));
  EXPECT_EQ(newestRecoveryMap(), written.back());
}

TEST_F(RecoveryTest, WithoutAStateFolderSetTheHomeFolderHoldsThem) {
  unsetenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  const std::string savedHome = home ? home : "";
  setenv("HOME", state.path().c_str(), 1);
  EXPECT_EQ(recoveryFolder(), state.path() + "/.local/state/blastwick");
  setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(RecoveryTest, TheEditorSaysAtStartThatOneExistsAndHowToLoadIt) {
  addBox(4, 0, 5);
  const std::string path = saveRecoveryMap();
  editorSettings.consoleLine.clear();
  announceRecoveryMap();
  EXPECT_NE(editorSettings.consoleLine.find("F1"), std::string::npos);
  EXPECT_NE(editorSettings.consoleLine.find(path), std::string::npos);
}

}  // namespace
