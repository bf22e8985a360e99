// The editor overlay read back from the frame buffer: the rows of two modes at their places and
// in their colours, the creature rows and the "aci" line only with creatures, the end of a long
// typed line, the mini-map.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "app/window.h"
#include "app/window_procedure.h"
#include "assets/camera.h"
#include "editor_fixture.h"
#include "game/actors.h"
#include "game/editor_overlay.h"
#include "game/play_state.h"
#include "platform/keys.h"
#include "world/editor.h"

namespace {

class EditorOverlayTest : public EditorTest {
 protected:
  // The overlay alone on black, as the frame's text phase draws it.
  void drawOverlay() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    drawEditorOverlay();
    glEnable(GL_DEPTH_TEST);
  }

  struct Count {
    int red = 0, white = 0;
  };
  // Red and white pixels in the band of text whose drawText y is `y`, from x0 to x1: the rows
  // above the baseline that no neighbouring row reaches.
  Count band(int x0, int x1, int y) {
    const int baseline = 61 + y;
    const std::vector<unsigned char> p = pixels(x0, baseline - 12, x1 - x0, 10);
    Count c;
    for (size_t i = 0; i < p.size(); i += 4) {
      if (p[i] > 200 && p[i + 1] < 60 && p[i + 2] < 60) ++c.red;
      if (p[i] > 200 && p[i + 1] > 200 && p[i + 2] > 200) ++c.white;
    }
    return c;
  }
  Count row(int k) { return band(10, 330, 10 + 20 * k); }
};

TEST_F(EditorOverlayTest, BoxRowsInTheirPlacesWithTheSelectedOneRed) {
  addBox(4, 0, 5);
  play.editorActive = 1;
  editorSettings.selectedProperty = 2;
  drawOverlay();
  for (int k = 0; k < 16; ++k) {
    const Count c = row(k);
    if (k == 2) {
      EXPECT_GT(c.red, 20) << "row " << k;
      EXPECT_EQ(c.white, 0) << "row " << k;
    } else if (k != 12) {  // the speed row shows only for a box with a mover
      EXPECT_GT(c.white, 20) << "row " << k;
      EXPECT_EQ(c.red, 0) << "row " << k;
    } else {
      EXPECT_EQ(c.white + c.red, 0);
    }
  }
  // The legend: the box mode's flag line at the right, the ground lines at the bottom.
  EXPECT_GT(band(700, 1000, 70).white, 20);
  EXPECT_GT(band(10, 300, 520).white, 20);
  EXPECT_GT(band(10, 300, 500).white, 20);  // "INSERT -> Kutu Ekle "
}

TEST_F(EditorOverlayTest, TowerRowsStopAfterTheirFifthLine) {
  mode(7);
  key(vk::Insert);
  play.editorActive = 1;
  editorSettings.selectedProperty = 0;
  drawOverlay();
  EXPECT_GT(row(0).red, 20);
  for (int k = 1; k < 5; ++k) EXPECT_GT(row(k).white, 20) << "row " << k;
  for (int k = 5; k < 16; ++k) EXPECT_EQ(row(k).white + row(k).red, 0) << "row " << k;
}

TEST_F(EditorOverlayTest, CreatureRowsAndTheAciLineOnlyWithCreatures) {
  mode(3);
  play.editorActive = 1;
  editorSettings.selectedProperty = 0;
  drawOverlay();
  for (int k = 10; k <= 12; ++k) EXPECT_EQ(row(k).white + row(k).red, 0) << "row " << k;
  EXPECT_EQ(band(700, 1000, 230).white, 0);
  EXPECT_GT(band(700, 1000, 540).white, 20);  // "TAB -> MODEL SECME "

  key(vk::Insert);
  drawOverlay();
  for (int k = 10; k <= 12; ++k) EXPECT_GT(row(k).white, 20) << "row " << k;
  EXPECT_GT(band(700, 1000, 230).white, 20);
}

TEST_F(EditorOverlayTest, NothingWhileTheOverlayIsOff) {
  addBox(4, 0, 5);
  play.editorActive = 0;
  drawOverlay();
  for (int k = 0; k < 16; ++k) EXPECT_EQ(row(k).white + row(k).red, 0);
}

TEST_F(EditorOverlayTest, RefusalShowsOnTheConsole) {
  play.editorActive = 1;
  world.boxCount = maxBoxes;
  key(vk::Insert);
  drawOverlay();
  EXPECT_GT(band(10, 300, 380).white, 20);  // "CONSOLE:"
  EXPECT_GT(band(10, 300, 420).red, 20);
  os.clock += 5000;
  shell.frameTime = os.clock;
  drawOverlay();
  EXPECT_EQ(band(10, 300, 380).white, 0);
}

TEST_F(EditorOverlayTest, ALongTypedLineShowsItsEndInsideTheWindow) {
  play.editorActive = 1;
  key(vk::Return);
  ASSERT_EQ(input.textEntryMode, 1);
  // The line's band: baseline 461, from the tallest capital to the outline under it.
  auto typedRow = [&] {
    drawOverlay();
    return pixels(0, 448, 1024, 18);
  };
  typeText(std::string(300, 'W'));
  const std::vector<unsigned char> letters = typedRow();
  typeText("M");
  const std::vector<unsigned char> word = typedRow();
  EXPECT_NE(word, letters) << "the end of the line, where the typing happens, shows";
  // Lit far along, and nothing of it reaches the window's last columns.
  int right = -1;
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 1024; ++x) {
      const unsigned char* p = &word[(static_cast<size_t>(y) * 1024 + static_cast<size_t>(x)) * 4];
      if (p[0] | p[1] | p[2]) right = std::max(right, x);
    }
  }
  EXPECT_GT(right, 500);
  EXPECT_LT(right, 1016);
}

TEST_F(EditorOverlayTest, MiniMapShowsCellsOfLevel0) {
  play.editorActive = 1;
  cell(3, 0, 4).solid = 1;
  cell(5, 0, 4).solid = 1;
  cell(5, 0, 4).explodable = 1;
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 800, 600, 0, 0, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  drawEditorMiniMap();
  glEnable(GL_DEPTH_TEST);
  // The centre of cell (x, z)'s square, in window pixels (the layer is 800 x 600 on 1024 x 768).
  auto at = [this](int x, int z) {
    return pixel(static_cast<int>((472.5f + 10 * x) * 1.28f), static_cast<int>((247.5f + 10 * z) * 1.28f));
  };
  const std::vector<unsigned char> solid = at(3, 4), open = at(0, 0), explodable = at(5, 4);
  const std::vector<unsigned char> player = at(3, 5);
  EXPECT_GT(solid[0], 200);
  EXPECT_LT(solid[1], 60);
  EXPECT_LT(solid[2], 60);
  EXPECT_GT(open[1], 200);
  EXPECT_GT(open[2], 200);
  EXPECT_LT(open[0], 60);
  EXPECT_GT(explodable[1], 200);
  EXPECT_LT(explodable[0], 60);
  EXPECT_GT(player[2], 200);
  EXPECT_LT(player[1], 60);
  // Between the squares the layer stays black.
  const std::vector<unsigned char> gap = pixel(static_cast<int>(478 * 1.28f), static_cast<int>(253 * 1.28f));
  EXPECT_LT(gap[0] + gap[1] + gap[2], 30);
}

// The squares the mini-map stands for, one quad each as the layer's geometry gives them.
void drawMiniMapSquares(const std::vector<std::array<GLubyte, 3>>& colours) {
  glDisable(GL_TEXTURE_2D);
  glBegin(GL_QUADS);
  for (int x = 0; x < 32; ++x) {
    for (int z = 0; z < 32; ++z) {
      glColor3ubv(colours[static_cast<size_t>(x * 32 + z)].data());
      const float left = 470.0f + 10.0f * static_cast<float>(x);
      const float top = 245.0f + 10.0f * static_cast<float>(z);
      glVertex2f(left, top + 5);
      glVertex2f(left, top);
      glVertex2f(left + 5, top);
      glVertex2f(left + 5, top + 5);
    }
  }
  glEnd();
}

// The mini-map sets the pixels of every cell's square in its colour and leaves every other pixel
// as it was, in any window size whose square edges miss pixel centres, blended or not.
TEST_F(EditorOverlayTest, MiniMapSetsExactlyThePixelsOfItsSquares) {
  play.editorActive = 1;
  placePlayer(7, 0, 9);
  std::vector<std::array<GLubyte, 3>> colours(32 * 32, {25, 255, 255});
  for (int x = 0; x < 32; ++x) {
    for (int z = 0; z < 32; ++z) {
      Cell& c = cell(x, 0, z);
      const int kind = (x * 7 + z * 3) % 5;
      c.solid = kind >= 2;
      c.explodable = kind == 3;
      c.hasGate = kind == 4;
      const std::array<GLubyte, 3> shown[5] = {{25, 255, 255}, {25, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 128}};
      colours[static_cast<size_t>(x * 32 + z)] = shown[kind];
    }
  }
  colours[7 * 32 + 9] = {0, 0, 255};

  struct Case {
    int width, height;
    bool blended;
  };
  const Case cases[] = {{1024, 768, false}, {1024, 768, true}, {800, 600, false}, {512, 384, true}, {1280, 960, false}};
  for (const Case& k : cases) {
    auto draw = [&](bool picture) {
      glViewport(0, 0, 1024, 768);
      glClearColor(0.2f, 0.3f, 0.4f, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glViewport(0, 0, k.width, k.height);
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glOrtho(0, 800, 600, 0, 0, 1);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      if (k.blended) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      }
      glDisable(GL_TEXTURE_2D);
      if (picture) {
        drawEditorMiniMap();
      } else {
        drawMiniMapSquares(colours);
      }
      glDisable(GL_BLEND);
      std::vector<unsigned char> rgba(1024 * 768 * 4);
      glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
      return rgba;
    };
    const std::vector<unsigned char> squares = draw(false), picture = draw(true);
    size_t differing = 0, lit = 0;
    for (size_t i = 0; i < squares.size(); i += 4) {
      if (!std::equal(&squares[i], &squares[i] + 3, &picture[i])) ++differing;
      if (!std::equal(&squares[i], &squares[i] + 3, &squares[0])) ++lit;  // the corner is the ground
    }
    EXPECT_EQ(differing, 0u) << k.width << " x " << k.height << (k.blended ? " blended" : "");
    EXPECT_GT(lit, 1000u) << "the squares show in the window";
  }
  glViewport(0, 0, 1024, 768);
}

// A triangle over the current tower, in the scene, only while the overlay is on.
TEST_F(EditorOverlayTest, SelectionMarkerOverTheCurrentTower) {
  drawWholeFrames();
  resizeViewport(1024, 768);
  mode(7);
  key(vk::Insert);
  world.towers[0].cellX = 11;
  world.towers[0].cellZ = 4;
  placePlayer(12, 0, 2);
  mymd2.visible = 0;
  play.editorActive = 1;
  camera.offset.z() = play.cameraSwingLimit;
  frame();
  std::vector<unsigned char> p = pixelAt(460, 52, 180);
  EXPECT_TRUE(p[0] > 240 && p[1] > 240 && p[2] < 20) << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
  play.editorActive = 0;
  frame();
  p = pixelAt(460, 52, 180);
  EXPECT_FALSE(p[0] > 240 && p[1] > 240 && p[2] < 20);
}

}  // namespace
