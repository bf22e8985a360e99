// The main menu on the running game: hover by outline and its order where outlines overlap,
// the clicks that act and those that do not, control over RECORDS, the pictures where they
// belong in the 800 x 600 layer, and the demo label once the menu has faded in.
#include <GL/gl.h>

#include <vector>

#include "assets/camera.h"
#include "assets/font.h"
#include "core/input.h"
#include "core/resources.h"
#include "core/shell.h"
#include "game/actors.h"
#include "game/menu.h"
#include "game/play_state.h"
#include "platform/keys.h"
#include "play_fixture.h"
#include "world/map_load.h"

namespace {

// A point well inside each outline, and the picture it shows.
struct Item {
  const char* name;
  ScreenPoint inside;
  int picture;
};
const Item items[] = {
    {"NEW GAME", {240, 330}, 2}, {"EXIT", {426, 262}, 3},       {"CREDITS", {444, 610}, 4},
    {"RECORDS", {504, 394}, 5},  {"TUTORIALS", {210, 576}, 6},
};

class MenuTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    play.menuActive = 1;
  }

  void at(ScreenPoint p, bool leftHeld = false) {
    os.cursor = p;
    if (leftHeld) {
      os.held.insert(vk::LButton);
    } else {
      os.held.erase(vk::LButton);
    }
    readMenuPointer();
  }

  // The 800 x 600 layer with y downwards, as the frame sets it for the menu.
  static void layer2D() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 800, 600, 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // A picture texture: `top` over its upper half and `bottom` under it, opaque.
  static GLuint picture(const unsigned char top[3], const unsigned char bottom[3]) {
    std::vector<unsigned char> texels(16 * 16 * 4);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const unsigned char* c = y >= 8 ? top : bottom;  // row 0 is the bottom row
        unsigned char* t = &texels[static_cast<size_t>((y * 16 + x) * 4)];
        t[0] = c[0];
        t[1] = c[1];
        t[2] = c[2];
        t[3] = 255;
      }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texture;
  }
};

TEST_F(MenuTest, HoverShowsThePictureOfTheItemUnderThePointer) {
  for (const Item& item : items) {
    at(item.inside);
    menuFrame();
    EXPECT_EQ(play.menuImageIndex, item.picture) << item.name;
  }
  at({700, 100});
  menuFrame();
  EXPECT_EQ(play.menuImageIndex, 1);
}

TEST_F(MenuTest, AnOutlineVertexCountsAsOutside) {
  for (const MenuHotspot& h : res.menuHotspots) {
    for (int i = 0; i < h.count; ++i) {
      EXPECT_EQ(menuPictureAt(h.points[i].x, h.points[i].y), 1) << h.points[i].x << "," << h.points[i].y;
    }
  }
}

TEST_F(MenuTest, OverlappingOutlinesGoToRecordsThenExitNewGameCreditsTutorials) {
  // Five squares over the same spot, in the hotspot order EXIT, RECORDS, NEW GAME, CREDITS,
  // TUTORIALS; each round takes the winner away.
  for (MenuHotspot& h : res.menuHotspots) {
    const Point2 square[5] = {{100, 100}, {100, 200}, {200, 200}, {200, 100}, {100, 100}};
    std::copy(square, square + 5, h.points);
    h.count = 5;
  }
  const int order[5][2] = {{1, 5}, {0, 3}, {2, 2}, {3, 4}, {4, 6}};
  for (const auto& winner : order) {
    EXPECT_EQ(menuPictureAt(150, 150), winner[1]);
    res.menuHotspots[winner[0]].count = 0;
  }
  EXPECT_EQ(menuPictureAt(150, 150), 1);
}

TEST_F(MenuTest, OnlyNewGameAndExitActOnAHeldButton) {
  world.spikes.emplace_back();
  world.spikeCount = 1;
  ASSERT_TRUE(saveMap(data.path() + "/buz1a.las"));
  world.spikes.clear();
  world.spikeCount = 0;
  for (const Item& item : items) {
    play.menuActive = 1;
    shell.quitPosted = false;
    at(item.inside, true);
    menuFrame();
    const bool newGame = item.picture == 2, exitItem = item.picture == 3;
    EXPECT_EQ(play.menuActive, newGame ? 0 : 1) << item.name;
    EXPECT_EQ(world.spikes.size(), newGame ? 1u : 0u) << item.name;
    EXPECT_EQ(shell.quitPosted, exitItem) << item.name;
    world.spikes.clear();
  }
  // Hovering alone does neither.
  play.menuActive = 1;
  at(items[0].inside);
  menuFrame();
  at(items[1].inside);
  menuFrame();
  EXPECT_EQ(play.menuActive, 1);
  EXPECT_FALSE(shell.quitPosted);
}

TEST_F(MenuTest, MenuFrameShowsTheCursorAndTakesControlExceptOverRecords) {
  camera.centre = vec3(5, 6, 7);
  os.cursorShown = false;
  mymd2.playerControl = 1;
  at({700, 100});
  menuFrame();
  EXPECT_TRUE(os.cursorShown);
  EXPECT_EQ(mymd2.playerControl, 0);
  EXPECT_FLOAT_EQ(camera.centre.z(), 260);
  EXPECT_FLOAT_EQ(camera.centre.x(), 5);
  at(items[3].inside);  // RECORDS
  menuFrame();
  EXPECT_EQ(mymd2.playerControl, 1);
}

TEST_F(MenuTest, PicturesLieWhereTheLayerPutsThem) {
  // Title red over blue, menu pictures green over their index in blue.
  const unsigned char red[3] = {255, 0, 0}, blue[3] = {0, 0, 255};
  res.menuPictures[0] = picture(red, blue);
  for (int i = 1; i < 7; ++i) {
    const unsigned char top[3] = {0, 255, 0};
    const unsigned char bottom[3] = {0, 0, static_cast<unsigned char>(40 * i)};
    res.menuPictures[i] = picture(top, bottom);
  }
  play.menuFade = 1.0f;
  at({700, 100});
  layer2D();
  menuFrame();
  // Window pixels are 1.28 layer units: the title spans 102..921 across and 26..153 down, the
  // menu picture 64..642 across and 166..745 down, each with its top row at the top.
  struct Probe {
    int x, y;
    unsigned char r, g, b;
  } probes[] = {
      {110, 40, 255, 0, 0},   {910, 140, 0, 0, 255},  {500, 15, 0, 0, 0},    {930, 90, 0, 0, 0},
      {70, 180, 0, 255, 0},   {630, 735, 0, 0, 40},   {300, 756, 0, 0, 0},   {655, 400, 0, 0, 0},
      {55, 400, 0, 0, 0},     {300, 160, 0, 0, 0},
  };
  const std::vector<unsigned char> frame = [] {
    std::vector<unsigned char> f(1024 * 768 * 4);
    glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, f.data());
    return f;
  }();
  for (const Probe& p : probes) {
    const unsigned char* c = &frame[static_cast<size_t>(((767 - p.y) * 1024 + p.x) * 4)];
    EXPECT_EQ(c[0], p.r) << p.x << "," << p.y;
    EXPECT_EQ(c[1], p.g) << p.x << "," << p.y;
    EXPECT_EQ(c[2], p.b) << p.x << "," << p.y;
  }

  // Over EXIT its own picture shows, half faded in: added at half strength.
  play.menuFade = 0.5f;
  at(items[1].inside);
  layer2D();
  menuFrame();
  const std::vector<unsigned char> exitShown = pixel(630, 735);
  EXPECT_NEAR(exitShown[2], 60, 1);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  glDeleteTextures(7, res.menuPictures);
}

TEST_F(MenuTest, DemoLabelOnceTheMenuHasFadedIn) {
  // The label at (780, 680): its baseline 741 rows down, its first column 779; round it, its
  // white outline.
  auto labelPixels = [] {
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    drawDemoLabel();
    glEnable(GL_DEPTH_TEST);
    std::vector<unsigned char> f(1024 * 768 * 4);
    glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, f.data());
    int label = 0, other = 0;
    for (int y = 0; y < 768; ++y) {
      for (int x = 0; x < 1024; ++x) {
        const unsigned char* c = &f[static_cast<size_t>(((767 - y) * 1024 + x) * 4)];
        if (c[0] == 0 && c[1] == 0 && c[2] == 0) continue;
        const bool inPlace = x >= 778 && y >= 741 - 31 && y <= 742;
        if (inPlace && c[0] == 191 && c[1] == 0 && c[2] == 0) {
          ++label;
        } else if (!inPlace || c[0] != 255 || c[1] != 255 || c[2] != 255) {
          ++other;
        }
      }
    }
    return std::make_pair(label, other);
  };
  struct Case {
    int menu;
    float fade;
    bool shown;
  } cases[] = {{1, 0.95f, true}, {1, 1.0f, true}, {1, 0.9f, false}, {1, 0.5f, false}, {0, 1.0f, false}};
  for (const Case& c : cases) {
    play.menuActive = c.menu;
    play.menuFade = c.fade;
    const auto [label, other] = labelPixels();
    EXPECT_EQ(label > 100, c.shown) << c.menu << " " << c.fade;
    EXPECT_EQ(other, 0) << c.menu << " " << c.fade;
  }
}

}  // namespace
