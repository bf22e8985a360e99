// The end of a lost game through the real frame: one stderr line with the reason, the last frame
// held under a GAME OVER notice, the end of the program when the notice has had its time, and
// Escape ending it at once.
#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/shell.h"
#include "game/actors.h"
#include "game/game_over.h"
#include "game/play_state.h"
#include "platform/keys.h"
#include "play_fixture.h"

namespace {

constexpr int kBandTop = 330, kBandBottom = 430;  // the notice's rows, from the window's top

struct BandLit {
  int notice = 0;  // pixels of the band with the notice's red or yellow in them
  int other = 0;   // pixels of the band neither black nor the notice's
  int x0 = 1024, x1 = -1;
};

BandLit bandOf(const std::vector<unsigned char>& f) {
  BandLit l;
  for (int y = kBandTop; y < kBandBottom; ++y) {
    for (int x = 0; x < 1024; ++x) {
      const unsigned char* p = frameAt(f, x, y);
      if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
      if (p[0] > 200 && p[2] < 120) {
        ++l.notice;
        l.x0 = std::min(l.x0, x);
        l.x1 = std::max(l.x1, x);
      } else {
        ++l.other;
      }
    }
  }
  return l;
}

// Pixels outside the band that are not black: the scene under it.
int sceneOutsideBand(const std::vector<unsigned char>& f) {
  int n = 0;
  for (int y = 0; y < 768; ++y) {
    if (y >= kBandTop && y < kBandBottom) continue;
    for (int x = 0; x < 1024; ++x) {
      const unsigned char* p = frameAt(f, x, y);
      n += p[0] + p[1] + p[2] > 30;
    }
  }
  return n;
}

class GameOver : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    enterPlay();
    standAt(10, 0, 4, 0);
    frames(3);
  }
  // The frame in which the last life goes; returns what it wrote to stderr.
  std::string loseLastLife() {
    play.lives = 0;
    testing::internal::CaptureStderr();
    frame();
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(GameOver, TheLossSaysWhyOnceOnStderr) {
  const struct {
    int lives, health;
    const char* line;
  } cases[] = {
      {0, 100, "blastwick: GAME OVER: no lives left\n"},
      {1, -1, "blastwick: GAME OVER: health below 0\n"},
      {-1, -5, "blastwick: GAME OVER: no lives left\n"},
  };
  for (const auto& c : cases) {
    play.gameOver = 0;
    shell.quitPosted = false;
    play.lives = c.lives;
    mymd2.Hak = c.health;
    testing::internal::CaptureStderr();
    frames(10);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    EXPECT_EQ(play.gameOver, 1);
    EXPECT_FALSE(shell.quitPosted) << "the notice comes first";
  }
}

// The frame of the loss stays on the screen, with the notice bright on a black band across it;
// nothing moves under it, not even a player walking on a held key.
TEST_F(GameOver, TheNoticeShowsOverTheLastFrame) {
  drawWholeFrames();
  loseLastLife();
  const std::vector<unsigned char> last = readFrame();
  const BandLit band = bandOf(last);
  EXPECT_GT(band.notice, 500) << "GAME OVER and its reason";
  EXPECT_EQ(band.other, 0) << "the band is black under the text";
  EXPECT_NEAR((band.x0 + band.x1) / 2, 512, 12) << "centred: " << band.x0 << ".." << band.x1;
  EXPECT_GT(sceneOutsideBand(last), 10000) << "the scene shows around the band";

  const Vector3 where = mymd2.position;
  hold(vk::Up);
  hold(vk::Left);
  frames(30);
  EXPECT_EQ(readFrame(), last);
  EXPECT_EQ(mymd2.position.x(), where.x());
  EXPECT_EQ(mymd2.position.z(), where.z());
}

TEST_F(GameOver, TheProgramEndsWhenTheNoticeHasHadItsTime) {
  loseLastLife();
  const uint32_t lost = shell.frameTime;
  while (shell.frameTime - lost + 16 < kGameOverMs) {
    frame(16);
    ASSERT_FALSE(shell.quitPosted) << shell.frameTime - lost << " ms after the loss";
  }
  frame(16);
  EXPECT_GE(shell.frameTime - lost, kGameOverMs);
  EXPECT_TRUE(shell.quitPosted);
  EXPECT_EQ(shell.appRunning, 0);
}

TEST_F(GameOver, EscapeEndsTheNoticeAtOnce) {
  loseLastLife();
  frames(5);
  ASSERT_FALSE(shell.quitPosted);
  hold(vk::Escape);
  frame();
  EXPECT_TRUE(shell.quitPosted);
  EXPECT_EQ(shell.appRunning, 0);
}

}  // namespace
