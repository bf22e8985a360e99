// The play keys and the typed code line, pressed through the window procedure of a running game.
#include <vector>

#include "core/input.h"
#include "game/actors.h"
#include "game/play_commands.h"
#include "game/play_state.h"
#include "game/player.h"
#include "platform/keys.h"
#include "play_fixture.h"

namespace {

class PlayCommandsTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    enterPlay();
    placePlayer(10, 0, 4);
  }
  // Enter, the word, Enter: the line opens, takes the word and closes.
  void typeCode(const std::string& word) {
    type("\r" + word + "\r");
    pump();
  }
};

TEST_F(PlayCommandsTest, WeaponKeysChooseAndTakeUpTheGun) {
  struct Case {
    const char* keys;
    int weapon;
  } cases[] = {{"1", 4}, {"2", 3}, {"22", 3}, {"3", 5}, {"4", 1}, {"5", 2}, {"24", 1}, {"6", 1}};
  for (const Case& c : cases) {
    play.weapon = 1;
    type(c.keys);
    pump();
    EXPECT_EQ(play.weapon, c.weapon) << c.keys;
  }
  mymd2.currentFrame = 7;
  mymd2.currentAnimation = 1;
  gunModel.currentFrame = machineGunModel.currentFrame = 0;
  type("3");
  pump();
  EXPECT_EQ(machineGunModel.currentFrame, 7);
  EXPECT_EQ(machineGunModel.currentAnimation, 1);
  EXPECT_EQ(gunModel.currentFrame, 0);
  type("1");
  pump();
  EXPECT_EQ(gunModel.currentFrame, 7);
}

TEST_F(PlayCommandsTest, CameraSideAndFirstPerson) {
  play.cameraSwingLimit = 100.0f;  // the camera had settled against a wall
  type("C");
  pump();
  EXPECT_EQ(play.cameraSide, -1);
  EXPECT_EQ(play.cameraSwingLimit, 220.0f);
  type("C");
  pump();
  EXPECT_EQ(play.cameraSide, 1);
  EXPECT_EQ(play.cameraSwingLimit, 220.0f);
  os.press(vk::Home);
  pump();
  EXPECT_EQ(play.firstPerson, 1);
  os.press(vk::Home);
  pump();
  EXPECT_EQ(play.firstPerson, 0);
}

TEST_F(PlayCommandsTest, CodeWordsMatchOnlyExactly) {
  struct Case {
    const char* typed;
    int free, high;
  } cases[] = {{"MOKTU", 1, 0}, {"MOKTU ", 0, 0}, {"MOKT", 0, 0}, {"MOKTU_", 0, 0},
               {"GRASEN", 0, 1}, {"", 0, 0}};
  for (const Case& c : cases) {
    playCommands.freeJumpCode = playCommands.highJumpCode = 0;
    typeCode(c.typed);
    EXPECT_EQ(playCommands.freeJumpCode, c.free) << '"' << c.typed << '"';
    EXPECT_EQ(playCommands.highJumpCode, c.high) << '"' << c.typed << '"';
    EXPECT_EQ(input.textEntryMode, 0);
    EXPECT_EQ(playCommands.typedLine, "");
  }
}

TEST_F(PlayCommandsTest, BackspaceEditsTheOpenLine) {
  type("\r\b");
  pump();
  EXPECT_EQ(input.textEntryMode, 1);
  EXPECT_EQ(playCommands.typedLine, "");
  type("MOKTUX\b");
  pump();
  EXPECT_EQ(playCommands.typedLine, "MOKTU");
  type("\r");
  pump();
  EXPECT_EQ(playCommands.freeJumpCode, 1);
}

TEST_F(PlayCommandsTest, OpenLineTakesTheCommandKeys) {
  type("\rC2");
  os.keyDown(vk::Home);
  pump();
  EXPECT_EQ(play.cameraSide, 1);
  EXPECT_EQ(play.weapon, 1);
  EXPECT_EQ(play.firstPerson, 0);
  EXPECT_EQ(playCommands.typedLine, "C2") << "keys that type no text add nothing";
  EXPECT_EQ(input.keyState[vk::Home], 1) << "the key still counts as held";
}

// The line takes text as the keyboard typed it: small letters name the same words, and what
// Shift or another key alone sends adds nothing.
TEST_F(PlayCommandsTest, CodeWordsComeAsTextInEitherCase) {
  type("\r");
  os.keyDown(vk::Shift);
  os.keyDown('M');
  os.text("M");
  os.keyUp('M');
  os.keyUp(vk::Shift);
  os.text("okTu");
  os.keyDown(vk::function(3));
  pump();
  EXPECT_EQ(playCommands.typedLine, "MokTu");
  type("\r");
  pump();
  EXPECT_EQ(playCommands.freeJumpCode, 1);
  type("\r");
  os.text("borunek fi");
  type("\r");
  pump();
  EXPECT_EQ(play.ghostUntil, 1);
  type("\r");
  os.text("gr\xFD" "sen");  // a dotless i is no I
  type("\r");
  pump();
  EXPECT_EQ(playCommands.highJumpCode, 0);
}

// While the line is open it is drawn on the bottom row over play, overlay or not, so the keys
// it takes have a visible reason; the second Enter takes it away.
TEST_F(PlayCommandsTest, TheOpenLineIsDrawnOverPlay) {
  drawWholeFrames();
  // White text pixels in the bottom rows, left half.
  const auto whiteAtBottom = [this] {
    const std::vector<unsigned char> p = pixels(0, 720, 512, 48);
    int n = 0;
    for (size_t i = 0; i < p.size(); i += 4) n += p[i] > 230 && p[i + 1] > 230 && p[i + 2] > 230;
    return n;
  };
  for (const int overlay : {0, 1}) {
    play.editorActive = overlay;
    frame();
    const int closed = whiteAtBottom();
    type("\rMOKTU");
    frame();
    EXPECT_GT(whiteAtBottom(), closed + 150) << "overlay " << overlay;
    type("\r");
    frame();
    EXPECT_LT(whiteAtBottom(), closed + 20) << "overlay " << overlay;
  }
}

TEST_F(PlayCommandsTest, FreeJumpKeepsTheJumpWindowOpen) {
  typeCode("MOKTU");
  frame();
  EXPECT_EQ(player.jumpAllowed, 1);
  frames(3, 2000);
  EXPECT_EQ(player.jumpAllowed, 1);
  hold(vk::RShift);
  frame();
  EXPECT_EQ(player.jumping, 1);
}

TEST_F(PlayCommandsTest, HighJumpRaisesTheJumpSpeed) {
  typeCode("GRASEN");
  frame();
  EXPECT_EQ(play.jumpUpSpeed, 7);
}

TEST_F(PlayCommandsTest, GhostWordGivesGhostModeForGood) {
  typeCode("BORUNEK FI");
  EXPECT_EQ(play.ghostUntil, 1);
  EXPECT_EQ(play.ghostDuration, 99999999);
  frames(5, 60000);
  EXPECT_EQ(play.ghostUntil, 1);
}

}  // namespace
