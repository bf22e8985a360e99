// The play HUD and the editor overlay in one frame: with everything both can show at once, each
// is drawn alone on black as the frame draws it, and no lit pixel of one lies inside a text row of
// the other (the rows found on the frame buffer from where each line is drawn).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input.h"
#include "core/shell.h"
#include "editor_fixture.h"
#include "game/actors.h"
#include "game/editor_overlay.h"
#include "game/hud.h"
#include "game/hud_layout.h"
#include "game/play_commands.h"
#include "game/play_state.h"
#include "game/player.h"
#include "game/weapon_lines.h"
#include "platform/keys.h"
#include "world/editor.h"

namespace {

struct Rect {
  int x0, y0, x1, y1;  // window pixels from the top-left corner, ends excluded
};

// What one drawing leaves lit, from the window's top-left corner.
struct Lit {
  std::vector<unsigned char> rgba;  // GL's rows, bottom first
  bool at(int x, int y) const {
    const size_t i = (static_cast<size_t>(767 - y) * 1024 + static_cast<size_t>(x)) * 4;
    return rgba[i] + rgba[i + 1] + rgba[i + 2] > 90;
  }
  int count(const Rect& r) const {
    int n = 0;
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, 768); ++y)
      for (int x = std::max(r.x0, 0); x < std::min(r.x1, 1024); ++x) n += at(x, y);
    return n;
  }
};

// The letters of the small font reach 21 rows above the baseline and 4 below, the large font's
// 41 and 9; the baseline lies 61 rows below drawText's y.
struct Reach {
  int above, below;
};
constexpr Reach smallReach = {21, 4}, largeReach = {41, 9};

// The row of a line drawn at (x, y): the rows its letters reach, from x to its last lit column
// (a gap of fewer than 32 columns still belongs to the line).
Rect rowOf(const Lit& lit, TextPlace at, Reach reach) {
  Rect r = {at.x, at.y + 61 - reach.above, at.x, at.y + 61 + reach.below + 1};
  int gap = 0;
  for (int x = at.x; x < 1024 && gap < 32; ++x) {
    bool any = false;
    for (int y = r.y0; y < r.y1 && !any; ++y) any = lit.at(x, y);
    if (any) {
      r.x1 = x + 1;
      gap = 0;
    } else {
      ++gap;
    }
  }
  return r;
}

class HudOverlayLayoutTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    drawWholeFrames();
    play.editorActive = 1;
    play.hudVisible = 1;
    playSettings.showWeaponHud = 1;
  }

  void clearToBlack() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
  }

  // The HUD's text phases, in the frame's order.
  Lit hudAlone() {
    clearToBlack();
    drawHud();
    drawWeaponLines();
    drawPowerUpMessage();
    glEnable(GL_DEPTH_TEST);
    return {pixels(0, 0, 1024, 768)};
  }

  // The overlay's text phases (its map is checked by its place).
  Lit overlayAlone() {
    clearToBlack();
    drawEditorOverlay();
    drawLaserHitLine();
    glEnable(GL_DEPTH_TEST);
    return {pixels(0, 0, 1024, 768)};
  }

  // Everything at once, in its widest form: large counters, the longest weapon name, a power-up
  // message, the typed code line, a refusal on the console and the laser-hit line.
  void showEverything() {
    play.lives = 555;
    mymd2.Hak = 1000;
    player.gold = 99999;
    world.remainingCreatures = 999;
    world.remainingGates = 99;
    play.weapon = 5;
    play.machineLaserAmmo = 9999;
    hud.powerUpMessage = "TREASURE +50 GOLD";
    hud.powerUpMessageOn = 1;
    input.textEntryMode = 1;
    playCommands.typedLine = "123456";
    editorSay("Kutu tablosu dolu");
  }
};

struct Line {
  std::string name;
  TextPlace at;
  Reach reach;
};

// The overlay's text lines of the mode, where it draws them.
std::vector<Line> overlayLines() {
  std::vector<Line> lines;
  for (int k = 0; k < 16; ++k) {
    lines.push_back({"row " + std::to_string(k), {10, 10 + 20 * k}, smallReach});
  }
  for (int k = 0; k < 12; ++k) {
    lines.push_back({"legend " + std::to_string(k), {700, 10 + 20 * k}, smallReach});
  }
  for (int y : {380, 400, 420, 500, 520, 540, 560, 580, 610}) {
    lines.push_back({"left line at " + std::to_string(y), {10, y}, smallReach});
  }
  for (int y : {540, 560}) {
    lines.push_back({"right line at " + std::to_string(y), {700, y}, smallReach});
  }
  lines.push_back({"laser hit", {500, 510}, smallReach});
  return lines;
}

std::vector<Line> hudLines(const HudLayout& l) {
  return {{"LIFE", l.life, smallReach},
          {"HEALTH", l.health, smallReach},
          {"GOLD", l.gold, smallReach},
          {"creatures", l.creatures, smallReach},
          {"gates", l.gates, smallReach},
          {"weapon", l.weaponName, smallReach},
          {"ammunition", l.ammunition, smallReach},
          {"power-up", l.powerUpMessage, largeReach}};
}

// The map's squares on the screen: columns 0..31 from 470 and rows from 245 in the 800 x 600
// layer, scaled to 1024 x 768.
constexpr Rect miniMap = {601, 313, 1005, 717};

TEST_F(HudOverlayLayoutTest, NoTextOfOneInsideTheRowsOfTheOtherInEveryMode) {
  for (int functionKey = 3; functionKey <= 11; ++functionKey) {
    input.textEntryMode = 0;  // the keys go to the editor again
    mode(functionKey);
    play.editorActive = 1;  // F11 turns the overlay over as it selects door mode
    if (functionKey == 3) key(vk::Insert);  // a creature, for its rows and the "aci" line
    if (functionKey == 4) {
      addBox(6, 0, 5);
      selectLine(9);
      key('D', 11);  // the longest power-up text
      selectLine(11);
      key('D');  // a mover, for the speed row
      selectLine(0);
    }
    frame();
    showEverything();
    frameState.laserHit = 1;
    const std::string mode = "F" + std::to_string(functionKey) + ": ";
    const Lit hud = hudAlone();
    const Lit overlay = overlayAlone();
    for (const Line& h : hudLines(hudLayout())) {
      const Rect row = rowOf(hud, h.at, h.reach);
      EXPECT_GT(hud.count(row), 30) << mode << h.name << " is drawn where the layout says";
      EXPECT_EQ(overlay.count(row), 0) << mode << "overlay inside the HUD's " << h.name << " row";
    }
    for (const Line& o : overlayLines()) {
      const Rect row = rowOf(overlay, o.at, o.reach);
      EXPECT_EQ(hud.count(row), 0) << mode << "HUD inside the overlay's " << o.name;
    }
    // The power-up message may run long over the map's squares; the counters and weapon lines
    // stay off it.
    for (const Line& h : hudLines(hudLayout())) {
      if (h.name == "power-up") continue;
      const Rect row = rowOf(hud, h.at, h.reach);
      const Rect on = {std::max(row.x0, miniMap.x0), std::max(row.y0, miniMap.y0),
                       std::min(row.x1, miniMap.x1), std::min(row.y1, miniMap.y1)};
      EXPECT_TRUE(on.x0 >= on.x1 || on.y0 >= on.y1) << mode << h.name << " over the mini-map";
    }
  }
}

TEST_F(HudOverlayLayoutTest, ThePlayLayoutComesBackWithTheOverlayOff) {
  frame();
  EXPECT_EQ(&hudLayout(), &editorHudLayout);
  mode(11);
  ASSERT_EQ(play.editorActive, 0);
  frame();
  EXPECT_EQ(&hudLayout(), &playHudLayout);
  showEverything();
  const Lit hud = hudAlone();
  EXPECT_GT(hud.count(rowOf(hud, {10, 10}, smallReach)), 30) << "LIFE at the top left again";
}

}  // namespace
