// The play HUD on screen: each row at its place in its colour, nothing of it in the menu, and the
// power-up message in the large font until it expires.
#include <GL/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/actors.h"
#include "game/hud.h"
#include "game/pickups.h"
#include "game/play_state.h"
#include "game/player.h"
#include "play_fixture.h"

namespace {

struct Area {
  int x0, y0, x1, y1;  // window pixels from the top-left corner, ends excluded
};

// Text drawn at text position (x, y) has its baseline 61 + y pixels below the window's top.
Area textLine(int x, int y, int width, int height) {
  return {x, y + 61 - height, x + width, y + 61 + 6};
}

class HudTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    drawWholeFrames();
    enterPlay();
    play.editorActive = 0;
    placePlayer(5, 0, 5);
  }

  // Pixels of the area within 3 of the colour.
  int count(const Area& a, int r, int g, int b) {
    const std::vector<unsigned char> rgba = pixels(a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0);
    int n = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) {
      n += std::abs(rgba[i] - r) <= 3 && std::abs(rgba[i + 1] - g) <= 3 &&
           std::abs(rgba[i + 2] - b) <= 3;
    }
    return n;
  }
};

struct Row {
  const char* name;
  Area area;
  int r, g, b;
};
const Row hudRows[] = {
    {"LIFE", textLine(10, 10, 200, 26), 128, 0, 0},
    {"HEALTH", textLine(10, 40, 200, 26), 128, 0, 0},
    {"GOLD", textLine(10, 70, 200, 26), 179, 179, 0},
    {"Remaining Creatures", textLine(700, 10, 324, 26), 0, 0, 128},
    {"Remaining Warp Gates", textLine(700, 40, 324, 26), 0, 0, 128},
};

TEST_F(HudTest, RowsAtTheirPlacesInTheirColours) {
  frame();
  for (const Row& row : hudRows) EXPECT_GT(count(row.area, row.r, row.g, row.b), 60) << row.name;
  EXPECT_EQ(count(hudRows[0].area, 179, 179, 0), 0) << "no gold in the life row";
  EXPECT_EQ(count(hudRows[2].area, 128, 0, 0), 0) << "no red in the gold row";
  EXPECT_EQ(count({10, 0, 690, 768}, 0, 0, 128), 0) << "the blue hudRows stay on the right";
  play.hudVisible = 0;
  frame();
  for (const Row& row : hudRows) EXPECT_EQ(count(row.area, row.r, row.g, row.b), 0) << row.name;
}

TEST_F(HudTest, RowsFollowTheCounters) {
  frame();
  const Area life = hudRows[0].area;
  const int fiveLives = count(life, 128, 0, 0);
  play.lives = 555;
  frame();
  EXPECT_GT(count(life, 128, 0, 0), fiveLives + 20) << "two more digits";
}

TEST_F(HudTest, NoHudInTheMenu) {
  play.menuActive = 1;
  play.hudVisible = 0;
  frames(3);
  for (const Row& row : hudRows) EXPECT_EQ(count(row.area, row.r, row.g, row.b), 0) << row.name;
}

TEST_F(HudTest, PowerUpMessageInTheLargeFontClearsAfterFourSeconds) {
  const Area message = textLine(100, 450, 800, 50);
  frame();
  EXPECT_EQ(count(message, 255, 0, 0), 0);
  applyPowerUp(28);
  hud.powerUpMessageOn = 1;
  frame();
  const int shown = count(message, 255, 0, 0);
  EXPECT_GT(shown, 800) << "\"TREASURE +50 GOLD\" in letters 50 pixels high";
  frames(240);  // 3840 ms
  EXPECT_EQ(count(message, 255, 0, 0), shown);
  frames(11);
  EXPECT_EQ(hud.powerUpMessageOn, 0);
  EXPECT_EQ(count(message, 255, 0, 0), 0);
}

TEST_F(HudTest, LaserHitLineOnlyWithTheEditorOverlay) {
  const Area line = textLine(500, 510, 400, 26);
  world.lasers.push_back({vec3(0, 25, 220), vec3(800, 25, 220)});
  frame();
  ASSERT_EQ(frameState.laserHit, 1);
  EXPECT_EQ(count(line, 255, 0, 0), 0);
  play.editorActive = 1;
  frame();
  EXPECT_GT(count(line, 255, 0, 0), 60);
}

}  // namespace
