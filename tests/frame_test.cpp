// The frame as a whole: the loss rule, the music handover, F10 and the attract bomb sent to the
// window, the start of a new game, and the GL state the frame leaves behind.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "audio/sound.h"
#include "core/input.h"
#include "game/actors.h"
#include "game/frame.h"
#include "game/menu.h"
#include "game/play_state.h"
#include "game/player.h"
#include "platform/keys.h"
#include "play_fixture.h"
#include "world/map_load.h"

namespace {

std::vector<int> sentKeys;
KeyResult recordKey(int key) {
  sentKeys.push_back(key);
  return KeyResult::Continue;
}

class FrameTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    sentKeys.clear();
  }
  void TearDown() override {
    setKeyCommand(CommandGroup::EditorMode, nullptr);
    setKeyCommand(CommandGroup::Action, nullptr);
    PlayTest::TearDown();
  }
  // A start map with one spike at cell (5, 0, 3), written as the editor saves it.
  void writeStartMap() {
    world.spikes.emplace_back();
    world.spikes.back().cellX = 5;
    world.spikes.back().cellZ = 3;
    world.spikeCount = 1;
    ASSERT_TRUE(saveMap(data.path() + "/buz1a.las"));
    world.spikes.clear();
    world.spikeCount = 0;
  }
};

// Only play can be lost: the menu's attract player never ends the program. The loss ends the
// game in its frame; the program ends after the GAME OVER notice.
TEST_F(FrameTest, LossEndsTheGameInTheSameFrame) {
  struct Case {
    int menu, lives, health;
    bool lost;
  } cases[] = {{0, 0, 100, true},  {0, 1, -1, true},  {0, 1, 0, false}, {0, 5, 100, false},
               {0, -1, 100, true}, {1, 0, 100, false}, {1, 1, -1, false}};
  for (const Case& c : cases) {
    play.gameOver = 0;
    play.menuActive = c.menu;
    play.lives = c.lives;
    mymd2.Hak = c.health;
    testing::internal::CaptureStderr();
    frame();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(play.gameOver, c.lost ? 1 : 0) << c.menu << " " << c.lives << " " << c.health;
    EXPECT_EQ(said.find("GAME OVER") != std::string::npos, c.lost) << said;
    EXPECT_FALSE(shell.quitPosted);
    EXPECT_EQ(shell.appRunning, 1);
  }
}

TEST_F(FrameTest, LastLifeOnASpikeEndsTheGame) {
  enterPlay();
  placePlayer(10, 0, 4);
  play.lives = 1;
  cell(10, 0, 4).deadly = 1;
  testing::internal::CaptureStderr();
  frame();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "blastwick: GAME OVER: no lives left\n");
  EXPECT_EQ(play.lives, 0);
  EXPECT_EQ(play.gameOver, 1);
  frame(3000);
  EXPECT_TRUE(shell.quitPosted);
}

TEST_F(FrameTest, PlayMusicTakesOverFromTheMenuMusic) {
  frame();
  EXPECT_TRUE(isSoundPlaying(kSoundMenuMusic));
  EXPECT_FALSE(isSoundPlaying(kSoundPlayMusic));
  enterPlay();
  frame();
  EXPECT_FALSE(isSoundPlaying(kSoundMenuMusic));
  EXPECT_TRUE(isSoundPlaying(kSoundPlayMusic));
  EXPECT_TRUE(isSoundPlaying(kSoundPlayLoop));
  stopSound(kSoundPlayMusic);
  stopSound(kSoundPlayLoop);
  frame();
  EXPECT_TRUE(isSoundPlaying(kSoundPlayMusic));
  EXPECT_TRUE(isSoundPlaying(kSoundPlayLoop));
}

TEST_F(FrameTest, HeldF10RepeatsOncePerFrame) {
  setKeyCommand(CommandGroup::EditorMode, recordKey);
  os.held.insert(vk::F10);
  frames(3);
  os.held.erase(vk::F10);
  frame();
  EXPECT_EQ(sentKeys, std::vector<int>(3, vk::F10));
}

TEST_F(FrameTest, AttractWalkDropsItsBombAtCellTwo) {
  setKeyCommand(CommandGroup::Action, recordKey);
  play.editorActive = 1;
  placePlayer(3, 0, 6, 180);
  frame();
  EXPECT_EQ(play.editorActive, 0);
  EXPECT_TRUE(sentKeys.empty());
  placePlayer(2, 0, 6, 180);
  frame();
  EXPECT_EQ(sentKeys, std::vector<int>{vk::Space});
  enterPlay();
  frame();
  EXPECT_EQ(sentKeys.size(), 1u) << "only the menu walks on its own";
}

// Fifteen-bit values over 32767, drawn afresh each frame: over fifty frames they are whole
// steps of 1 / 32767 and spread over most of the unit range.
TEST_F(FrameTest, FrameRandomsAreFreshUnitValues) {
  std::set<float> seen;
  float low = 1, high = 0;
  for (int i = 0; i < 50; ++i) {
    frame();
    for (float r : {frameState.frameRandom1, frameState.frameRandom2}) {
      const float steps = r * 32767.0f;
      EXPECT_NEAR(steps, std::round(steps), 1e-2) << r;
      seen.insert(r);
      low = std::min(low, r);
      high = std::max(high, r);
    }
  }
  EXPECT_GT(seen.size(), 90u);
  EXPECT_LT(low, 0.2f);
  EXPECT_GT(high, 0.8f);
}

TEST_F(FrameTest, FrameLeavesTheProjectionAndDepthTestAsItFoundThem) {
  GLdouble before[16], after[16];
  glMatrixMode(GL_PROJECTION);
  glGetDoublev(GL_PROJECTION_MATRIX, before);
  glMatrixMode(GL_MODELVIEW);
  frame();
  enterPlay();
  frame();
  glGetDoublev(GL_PROJECTION_MATRIX, after);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]) << i;
  GLint depth = 0, mode = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(mode, GL_MODELVIEW);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(FrameTest, NewGameLoadsTheStartMapIntoPlay) {
  writeStartMap();
  ASSERT_TRUE(startNewGame());
  EXPECT_EQ(play.menuActive, 0);
  EXPECT_EQ(mymd2.playerControl, 1);
  EXPECT_EQ(play.attractWalk, 0);
  EXPECT_EQ(play.hudVisible, 1);
  ASSERT_EQ(world.spikes.size(), 1u);
  EXPECT_EQ(cell(5, 0, 3).deadly, 1);
}

TEST_F(FrameTest, MissingStartMapKeepsTheMenuAndSaysWhichFile) {
  play.attractWalk = 1;
  EXPECT_FALSE(startNewGame());
  EXPECT_EQ(play.menuActive, 1);
  EXPECT_EQ(play.attractWalk, 1);
  EXPECT_EQ(boxesWithText("C:\\zarvoni\\buz1a.las"), 1);
  // Still held: no new try and no second message.
  os.held.insert(vk::LButton);
  frame();
  EXPECT_FALSE(startNewGame());
  EXPECT_EQ(boxesWithText("buz1a.las"), 1);
  // Let go, then a new click tries again, and finds the file now there.
  os.held.erase(vk::LButton);
  frame();
  writeStartMap();
  EXPECT_TRUE(startNewGame());
  EXPECT_EQ(play.menuActive, 0);
}

TEST_F(FrameTest, NewGameClickPlaysFromTheNextFrame) {
  writeStartMap();
  placePlayer(10, 0, 4);
  frames(2);
  EXPECT_EQ(play.attractWalk, 1);
  const ScreenPoint newGame = {175, 390};
  ASSERT_EQ(menuPictureAt(newGame.x, newGame.y), 2);
  os.cursor = newGame;
  os.held.insert(vk::LButton);
  frame();
  EXPECT_EQ(play.menuActive, 0);
  EXPECT_EQ(world.spikes.size(), 1u);
  os.held.erase(vk::LButton);

  frame();
  EXPECT_EQ(mymd2.playerControl, 1) << "no menu frame took control away";
  EXPECT_EQ(play.attractWalk, 0);
  EXPECT_FALSE(isSoundPlaying(kSoundMenuMusic));
  EXPECT_TRUE(isSoundPlaying(kSoundPlayMusic));
  const Vector3 start = mymd2.position;
  hold(vk::Up);
  frames(5);
  EXPECT_GT(distance(mymd2.position, start), 3.0f) << "the forward key walks";
}

TEST_F(FrameTest, BrokenStartMapKeepsTheMenu) {
  data.write("buz1a.las", "not a map");
  EXPECT_FALSE(startNewGame());
  EXPECT_EQ(play.menuActive, 1);
  EXPECT_EQ(boxesWithText("buz1a.las"), 1);
}

}  // namespace
