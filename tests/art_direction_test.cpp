// The generated pack made for the game's blending, which adds every overlay and effect to what
// lies under it: the grounds are mid to dark, the menu reads over the attract scene on real
// frames, and fire stands out on the start level's ground.
#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/startup.h"
#include "app/window.h"
#include "core/resources.h"
#include "data_pack.h"
#include "game/actors.h"
#include "game/bombs.h"
#include "game/map_play.h"
#include "game/menu.h"
#include "game/play_state.h"
#include "platform/data_folder.h"
#include "platform/keys.h"
#include "play_fixture.h"
#include "world/map_load.h"

namespace {

namespace fs = std::filesystem;

// Grey of an 8-bit RGB colour, 0..1 (Rec. 601 weights).
float grey(const unsigned char* c) { return (0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2]) / 255.0f; }

// A screen rectangle in pixels from the window's top-left corner.
struct Area {
  int x0, y0, x1, y1;
};

// The layer quads of the title and the menu picture, (80, 20)..(720, 120) and
// (50, 130)..(502, 582) of the 800 x 600 layer, on the 1024 x 768 screen.
constexpr Area kTitleArea{102, 26, 922, 154};
constexpr Area kMenuArea{64, 166, 643, 745};

// Share of the area's pixels that read as white.
double nearWhiteShare(const std::vector<unsigned char>& frame, Area a) {
  int white = 0, all = 0;
  for (int y = a.y0; y < a.y1; ++y)
    for (int x = a.x0; x < a.x1; ++x) {
      white += grey(frameAt(frame, x, y)) >= 0.92f;
      ++all;
    }
  return static_cast<double>(white) / all;
}

// Mean grey of level 0 of a texture.
double meanGrey(GLuint texture) {
  GLint w = 0, h = 0;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  double sum = 0;
  for (size_t i = 0; i < rgba.size(); i += 4) sum += grey(&rgba[i]);
  return rgba.empty() ? 1.0 : sum / (rgba.size() / 4);
}

// The game as the program starts it on the generated folder: startup on the pack, the menu on.
class ArtDirection : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    if (startLevelFile().empty()) GTEST_SKIP() << "this build made no data folder and maps";
    shutdown();
    os.boxes.clear();  // what the fixture's own small folder lacks
    playSettings = PlaySettings{};
    play = PlayState{};
    frameState = FrameState{};
    setDataFolder(dataPack());
    ASSERT_EQ(startup(window, input.keyState), 1);
    resizeViewport(1024, 768);
  }

  void loadStartLevel() { ASSERT_TRUE(loadMap(startLevelFile())); }

  // A point inside each menu item's outline, found from the program's own hit areas.
  static std::vector<ScreenPoint> itemPoints() {
    std::vector<ScreenPoint> points;
    for (int item = 0; item < 5; ++item) {
      const MenuHotspot& h = res.menuHotspots[item];
      for (int k = 1; k < h.count / 2; ++k) {
        const Point2 a = h.points[k], b = h.points[h.count - 2 - k];
        const ScreenPoint p{static_cast<int>((a.x + b.x) / 2), static_cast<int>((a.y + b.y) / 2)};
        if (menuPictureAt(static_cast<float>(p.x), static_cast<float>(p.y)) == menuHotspotPicture[item]) {
          points.push_back(p);
          break;
        }
      }
    }
    return points;
  }
};

TEST_F(ArtDirection, GroundsAreMidToDark) {
  // The attract scene shows the world as startup leaves it, on the default ground.
  const double startupGround = meanGrey(res.textureTable[world.YerTextureID]);
  EXPECT_LE(startupGround, 0.45) << "texture slot " << world.YerTextureID;
  loadStartLevel();
  const double levelGround = meanGrey(res.textureTable[world.YerTextureID]);
  EXPECT_LE(levelGround, 0.6) << "texture slot " << world.YerTextureID;
  RecordProperty("startup_ground_grey", std::to_string(startupGround));
  RecordProperty("start_level_ground_grey", std::to_string(levelGround));
  EXPECT_TRUE(os.boxes.empty());
}

// From the moment the menu has faded in, every half second while the attract bomb's fire
// burns, with the pointer off the menu and over each item in turn: little of the title and of
// the menu picture may read as white.
TEST_F(ArtDirection, MenuStaysReadableOverTheAttractScene) {
  drawWholeFrames();
  std::vector<ScreenPoint> pointers = itemPoints();
  ASSERT_EQ(pointers.size(), 5u);
  pointers.insert(pointers.begin(), ScreenPoint{960, 700});
  os.cursor = pointers.front();
  ASSERT_EQ(play.menuActive, 1);
  ASSERT_GT(framesUntil([] { return play.menuFade >= 1.0f; }, 1500, 40), 0) << "the menu never faded in";

  double worstMenu = 0, worstTitle = 0;
  for (int sample = 0; sample < 9; ++sample) {
    os.cursor = pointers[static_cast<size_t>(sample) % pointers.size()];
    frames(sample == 0 ? 1 : 12, 40);
    SCOPED_TRACE(testing::Message() << "sample " << sample << ", menu picture " << play.menuImageIndex);
    ASSERT_EQ(play.menuActive, 1);
    const std::vector<unsigned char> f = readFrame();
    const double menu = nearWhiteShare(f, kMenuArea), title = nearWhiteShare(f, kTitleArea);
    EXPECT_LE(menu, 0.05);
    EXPECT_LE(title, 0.10);
    worstMenu = std::max(worstMenu, menu);
    worstTitle = std::max(worstTitle, title);
  }
  RecordProperty("worst_menu_white_share", std::to_string(worstMenu));
  RecordProperty("worst_title_white_share", std::to_string(worstTitle));
}

// Fire on the start level's ground, in the open middle of the start plaza, seen past the
// player from the camera's side. The contrast measured is Weber's, (fire - ground) / ground,
// on the mean grey of a 9 x 9 patch in the column of flames of each cell at the blast's reach,
// against the same patch while the fuse burns: the fire must make the ground at least half
// again as bright on the whole, and a quarter again in every cell.
TEST_F(ArtDirection, FireStandsOutOnTheStartLevelGround) {
  drawWholeFrames();
  loadStartLevel();
  enterPlay();
  play.editorActive = 0;
  frame(20);
  // The blast from (7, 6) reaches two cells each way, all open floor.
  for (int x = 5; x <= 9; ++x) ASSERT_EQ(cell(x, 0, 6).solid, 0) << x;
  for (int z = 4; z <= 8; ++z) ASSERT_EQ(cell(7, 0, z).solid, 0) << z;
  standAt(8, 0, 6, 180);
  frame(20);
  os.keyDown(vk::Space);
  os.keyUp(vk::Space);
  frame(20);
  ASSERT_EQ(mapPlay.bomb.bombArmed, 1);
  ASSERT_EQ(bombState.bombCell[0], 7);
  standAt(7, 0, 11, 180);  // out of the blast's reach, the camera looking on from +z
  frames(10, 40);
  ASSERT_EQ(mapPlay.bomb.fireActive, 0);

  std::vector<std::pair<int, int>> spots;
  // The cells at the blast's reach, clear of the bomb model in the frame before.
  for (const std::pair<int, int>& c : {std::pair<int, int>{5, 6}, {9, 6}, {7, 4}, {7, 8}}) {
    const std::pair<int, int> p = onScreen(c.first * 40.0f + 20, 10, c.second * 40.0f + 20);
    if (p.first >= 8 && p.first < 1016 && p.second >= 8 && p.second < 760) spots.push_back(p);
  }
  ASSERT_GE(spots.size(), 3u);
  auto patchGrey = [](const std::vector<unsigned char>& f, std::pair<int, int> p) {
    double sum = 0;
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) sum += grey(frameAt(f, p.first + dx, p.second + dy));
    return sum / 81;
  };
  const std::vector<unsigned char> before = readFrame();
  ASSERT_GT(framesUntil([] { return mapPlay.bomb.fireHeight >= fireColumnCount; }, 200, 40), 0)
      << "the bomb never burned";
  const std::vector<unsigned char> burning = readFrame();

  double contrastSum = 0;
  for (const auto& p : spots) {
    const double ground = patchGrey(before, p), fire = patchGrey(burning, p);
    const double weber = (fire - ground) / std::max(ground, 0.01);
    EXPECT_GT(weber, 0.25) << "at " << p.first << ", " << p.second << ": ground " << ground << ", fire " << fire;
    contrastSum += weber;
  }
  const double meanContrast = contrastSum / static_cast<double>(spots.size());
  RecordProperty("fire_weber_contrast", std::to_string(meanContrast));
  EXPECT_GE(meanContrast, 0.5);
}

}  // namespace
