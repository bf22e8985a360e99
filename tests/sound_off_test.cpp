// A game started without sound (--no-sound; the device-less set-ups run in sound_test.cpp):
// the notice in the first frames, and play with every sound call doing nothing.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "audio/sound.h"
#include "core/input.h"
#include "core/shell.h"
#include "game/bombs.h"
#include "game/map_play.h"
#include "game/notice.h"
#include "game/play_state.h"
#include "game/player.h"
#include "platform/keys.h"
#include "play_fixture.h"

namespace {

class SoundOffTest : public PlayTest {
 protected:
  void SetUp() override {
    shell.soundWanted = false;
    PlayTest::SetUp();
  }
  void TearDown() override {
    PlayTest::TearDown();
    shell.soundWanted = true;
  }

  // Pixels of the notice's colour, and pixels that are not black, in a rectangle given from the
  // window's top-left corner.
  struct Count {
    int notice = 0;
    int lit = 0;
  };
  Count countPixels(int x, int y, int width, int height) {
    const std::vector<unsigned char> rgba = pixels(x, y, width, height);
    Count c;
    for (size_t i = 0; i < rgba.size(); i += 4) {
      c.notice += rgba[i] == 255 && rgba[i + 1] >= 210 && rgba[i + 1] <= 220 && rgba[i + 2] >= 85 &&
                  rgba[i + 2] <= 95;
      c.lit += rgba[i] + rgba[i + 1] + rgba[i + 2] > 0;
    }
    return c;
  }
  Count textArea() { return countPixels(0, 675, 800, 36); }
  Count bandEnd() { return countPixels(900, 675, 124, 36); }
};

TEST_F(SoundOffTest, NothingIsMadeAndEveryCallDoesNothing) {
  for (int k = 0; k < kSoundSlots; ++k) {
    EXPECT_EQ(sound.soundSources[k], 0u) << k;
    EXPECT_EQ(sound.soundBuffers[k], 0u) << k;
  }
  EXPECT_EQ(boxesWithText("OpenAL"), 0);
  for (int id = -1; id <= kSoundCount; ++id) {
    playSound(id);
    EXPECT_FALSE(isSoundPlaying(id)) << id;
    stopSound(id);
  }
}

TEST_F(SoundOffTest, TheNoticeShowsForItsFirstFiveSeconds) {
  drawWholeFrames();
  frame();
  const uint32_t first = os.clock;
  Count text = textArea(), end = bandEnd();
  EXPECT_GT(text.notice, 100) << "the line is written";
  EXPECT_EQ(end.lit, 0) << "on a black band";
  frame(kNoticeMs - 1);
  EXPECT_GT(textArea().notice, 100) << os.clock - first;
  frame(1);
  text = textArea();
  EXPECT_EQ(text.notice, 0) << os.clock - first;
  // A later startup's notice shows again from its own first frame.
  postNotice("sound is off: --no-sound was given");
  frame(1);
  EXPECT_GT(textArea().notice, 100);
}

TEST_F(SoundOffTest, PlayAndABombGoOnSilently) {
  enterPlay();
  standAt(10, 0, 4, 0);
  frame();
  os.press(vk::Space);
  frame();
  EXPECT_EQ(mapPlay.bomb.bombArmed, 1);
  frame(3001);
  EXPECT_EQ(mapPlay.bomb.fireActive, 1) << "the bomb went off";
  frames(10);
  for (int id = 0; id < kSoundCount; ++id) EXPECT_FALSE(isSoundPlaying(id)) << id;
  EXPECT_EQ(boxesWithText("OpenAL"), 0);
  EXPECT_FALSE(shell.quitPosted);
}

}  // namespace
