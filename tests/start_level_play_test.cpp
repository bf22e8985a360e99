// The generated start level played through the real frame: nothing solid is invisible, a power-up
// blown out of its crate is taken with its message and counter, the coded door opens with the
// keypad by mouse and the typed code shows in the keypad's own display, and the HUD comes with
// NEW GAME.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/window.h"
#include "assets/camera.h"
#include "contrast.h"
#include "core/input.h"
#include "data_pack.h"
#include "game/actors.h"
#include "game/bombs.h"
#include "game/frame.h"
#include "game/hud.h"
#include "game/map_play.h"
#include "game/play_state.h"
#include "game/player.h"
#include "platform/keys.h"
#include "play_fixture.h"
#include "world/map_load.h"

namespace {

constexpr int startDoorCode[4] = {3, 5, 1, 7};  // the code the plaque in the code room shows

struct At {
  int x, level, z;
};

class StartLevelPlay : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    restartOnDataPack();
    if (IsSkipped() || HasFatalFailure()) return;
    resizeViewport(1024, 768);
    drawWholeFrames();
  }

  void loadIntoPlay() {
    enterPlay();
    play.editorActive = 0;
    ASSERT_TRUE(loadMap(startLevelFile()));
  }

  bool openFloor(int x, int z) {
    const Cell& c = cell(x, 0, z);
    return x < mapSizeX && z < mapSizeZ && !c.solid && !c.deadly;
  }

  // The window pixels of a square around the point where a world point shows.
  std::vector<unsigned char> around(const Vector3& p, int half) {
    const std::pair<int, int> s = onScreen(p.x(), p.y(), p.z());
    return pixels(s.first - half, s.second - half, 2 * half + 1, 2 * half + 1);
  }

  // Pixels of a cell-sized square around the cell's centre that change when `show` hides what stands there, seen from
  // above and to the +z side so that nothing else can stand between.
  int shownOver(const At& c, const std::function<void(bool)>& show) {
    const Vector3 centre = vec3(c.x * 40.0f + 20, c.level * 40.0f + 20, c.z * 40.0f + 20);
    camera.centre = centre;
    camera.eye = centre + vec3(0, 220, 120);
    frames(2);  // the frustum lags one frame behind the view
    const std::vector<unsigned char> with = around(centre, 60);
    show(false);
    frame();
    const std::vector<unsigned char> without = around(centre, 60);
    show(true);
    int changed = 0;
    for (size_t i = 0; i < with.size(); i += 4) {
      int d = 0;
      for (int k = 0; k < 3; ++k) d += std::abs(with[i + k] - without[i + k]);
      changed += d > 30;
    }
    return changed;
  }

  int messagePixels() {
    const std::vector<unsigned char> f = readFrame();
    int n = 0;
    for (int y = 470; y < 520; y += 2) {
      for (int x = 100; x < 700; x += 2) {
        const unsigned char* p = frameAt(f, x, y);
        n += p[0] > 240 && p[1] < 20 && p[2] < 20;
      }
    }
    return n;
  }
};

// Every cell an object or a door makes solid shows it: walking into an invisible wall is over.
TEST_F(StartLevelPlay, EverySolidObjectCellIsDrawn) {
  loadIntoPlay();
  mymd2.playerControl = 0;  // the test holds the camera
  mymd2.visible = 0;
  struct Solid {
    At cell;
    std::function<void(bool)> show;
    std::string what;
  };
  std::vector<Solid> solids;
  for (size_t o = 0; o < world.mapObjects.size(); ++o) {
    ObjectDef& obj = world.mapObjects[o];
    auto show = [&obj](bool on) { obj.active = on; };
    const std::string what = std::string(obj.filePath) + " #" + std::to_string(o);
    for (int k = 0; k < std::max(obj.carpismaX, 1); ++k) {
      solids.push_back({{obj.cellX + k, obj.cellLevel, obj.cellZ}, show, what});
    }
    for (int k = 1; k < obj.carpismaY; ++k) {
      solids.push_back({{obj.cellX, obj.cellLevel + k, obj.cellZ}, show, what});
    }
    for (int k = 1; k < obj.carpismaZ; ++k) {
      solids.push_back({{obj.cellX, obj.cellLevel, obj.cellZ + k}, show, what});
    }
  }
  for (Md2Model& door : world.doors) {
    solids.push_back({{door.cellX, door.cellLevel, door.cellZ},
                      [&door](bool on) { door.visible = on; }, "door"});
  }
  ASSERT_GE(solids.size(), 30u);
  for (const Solid& s : solids) {
    EXPECT_GE(shownOver(s.cell, s.show), 1000)
        << s.what << " at " << s.cell.x << " " << s.cell.level << " " << s.cell.z;
  }
}

TEST_F(StartLevelPlay, PowerUpBlownOutOfItsCrateIsTakenWithMessageAndCounter) {
  loadIntoPlay();
  frame();  // the box pass marks the boxes that explode
  int b = -1;
  for (int i = 0; i < world.boxCount && b < 0; ++i) {
    const Box& box = world.boxes[i];
    const int x = box.cellX, z = box.cellZ;
    const bool counted = box.powerUpKind == 7 || box.powerUpKind == 8 || box.powerUpKind == 28;
    if (box.Patlayabilir && box.hasPowerUp && counted && box.cellLevel == 0 && box.sizeX == 1 &&
        box.sizeZ == 1 && openFloor(x + 1, z) && openFloor(x + 2, z) && openFloor(x + 2, z + 1)) {
      b = i;
    }
  }
  ASSERT_GE(b, 0);
  const int x = world.boxes[b].cellX, z = world.boxes[b].cellZ, kind = world.boxes[b].powerUpKind;
  standAt(x + 2, 0, z, 180);
  os.press(vk::Space);
  frame();
  ASSERT_EQ(mapPlay.bomb.bombArmed, 1);
  standAt(x + 2, 0, z + 1, 180);  // out of the blast's reach
  ASSERT_GT(framesUntil([] { return mapPlay.bomb.fireActive == 1; }, 60, 100), 0);
  ASSERT_GT(framesUntil([] { return mapPlay.bomb.fireActive == 0; }, 80, 100), 0);
  EXPECT_EQ(cell(x, 0, z).solid, 0);
  EXPECT_EQ(cell(x, 0, z).powerUpKind, kind);

  const int lives = play.lives, gold = player.gold;
  standAt(x + 1, 0, z, 180);
  hold(vk::Up);
  ASSERT_GT(framesUntil([x] { return mymd2.cellX == x; }, 200), 0);
  release(vk::Up);
  frame();
  if (kind == 28) {
    EXPECT_GE(player.gold, gold + 50);
    EXPECT_EQ(hud.powerUpMessage, "TREASURE +50 GOLD");
  } else {
    EXPECT_EQ(play.lives, lives + (kind == 7 ? 1 : 3));
  }
  EXPECT_EQ(hud.powerUpMessageOn, 1);
  EXPECT_GT(messagePixels(), 100) << "the message shows";
  EXPECT_EQ(cell(x, 0, z).powerUpKind, 0);
}

TEST_F(StartLevelPlay, CodedDoorOpensWithTheKeypadByMouse) {
  loadIntoPlay();
  ASSERT_EQ(world.doors.size(), 1u);
  const int doorX = world.doors[0].cellX, doorZ = world.doors[0].cellZ;
  ASSERT_EQ(cell(doorX, 0, doorZ).solid, 1);
  standAt(doorX - 1, 0, doorZ - 1, 0);
  frame();
  EXPECT_EQ(input.keypadOpen, 0);
  const ScreenPoint five = keypadButtonCentre(4);
  const std::vector<unsigned char> before = pixel(five.x, five.y);

  standAt(doorX - 1, 0, doorZ, 0);
  frame();
  ASSERT_EQ(input.keypadOpen, 1);
  frame();
  const std::vector<unsigned char> keypad = pixel(five.x, five.y);
  int difference = 0;
  for (int k = 0; k < 3; ++k) difference += std::abs(before[k] - keypad[k]);
  EXPECT_GT(difference, 30) << "the keypad panel shows over the scene";

  for (int digit : startDoorCode) click(keypadButtonCentre(digit == 0 ? 9 : digit - 1));
  EXPECT_EQ(input.enteredCode, (std::vector<int>{3, 5, 1, 7}));
  frame();
  EXPECT_EQ(world.doors[0].animating, 1);

  standAt(doorX - 1, 0, doorZ - 1, 0);  // off the keypad: the opening plays on
  ASSERT_GT(framesUntil([&] { return cell(doorX, 0, doorZ).solid == 0; }, 300, 50), 0);
  standAt(doorX - 1, 0, doorZ, 0);
  hold(vk::Up);
  EXPECT_GT(framesUntil([doorX] { return mymd2.cellX == doorX + 1; }, 300), 0) << "through";
  release(vk::Up);
}

TEST_F(StartLevelPlay, TypedDigitsShowInTheKeypadsCodeWindow) {
  loadIntoPlay();
  const int doorX = world.doors[0].cellX, doorZ = world.doors[0].cellZ;
  standAt(doorX - 1, 0, doorZ, 0);
  frames(2);
  ASSERT_EQ(input.keypadOpen, 1);
  const std::vector<unsigned char> empty = readFrame();
  for (int digit : startDoorCode) click(keypadButtonCentre(digit == 0 ? 9 : digit - 1));
  ASSERT_EQ(input.enteredCode.size(), 4u);
  frame();
  const std::vector<unsigned char> typed = readFrame();

  // The code display of the keypad picture, in window pixels, and its bezel around it.
  const int x0 = 30, x1 = 90, y0 = 626, y1 = 658, bezel = 5;
  auto inWindow = [&](int x, int y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
  // The digits' own green, which nothing else on the screen shows.
  const unsigned char green[3] = {115, 242, 128};
  auto isGreen = [&](const unsigned char* p) {
    return std::abs(p[0] - green[0]) <= 1 && std::abs(p[1] - green[1]) <= 1 && std::abs(p[2] - green[2]) <= 1;
  };
  int digitPixels = 0;
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) {
      ASSERT_FALSE(isGreen(frameAt(empty, x, y))) << x << "," << y;
      if (!isGreen(frameAt(typed, x, y))) continue;
      ++digitPixels;
      EXPECT_TRUE(inWindow(x, y)) << "digit pixel at " << x << "," << y;
    }
  }
  EXPECT_GT(digitPixels, 4 * 15) << "four digits";
  // Their outline too: round the window, on the picture's opaque bezel, nothing changed.
  for (int y = y0 - bezel; y < y1 + bezel; ++y) {
    for (int x = x0 - bezel; x < x1 + bezel; ++x) {
      if (inWindow(x, y)) continue;
      const unsigned char* before = frameAt(empty, x, y);
      const unsigned char* after = frameAt(typed, x, y);
      EXPECT_TRUE(std::equal(before, before + 3, after)) << x << "," << y;
    }
  }
  // Every pixel of the window stands at least 4.5 : 1 against the digits.
  double leastContrast = 1e9;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      leastContrast = std::min(leastContrast, (relativeLuminance(green) + 0.05) / (relativeLuminance(frameAt(empty, x, y)) + 0.05));
    }
  }
  EXPECT_GE(leastContrast, 4.5);
}

TEST_F(StartLevelPlay, NewGameBringsTheHudWithTheLevelsCounts) {
  ASSERT_TRUE(loadMap(startLevelFile()));
  frames(3);
  EXPECT_EQ(play.menuActive, 1);
  EXPECT_EQ(play.hudVisible, 0);
  ASSERT_TRUE(startNewGame());
  EXPECT_EQ(play.hudVisible, 1);
  EXPECT_EQ(world.remainingGates, 3) << "the three warp gates of the level";
  EXPECT_EQ(world.remainingCreatures, static_cast<int>(world.creatures.size()));
  frame();
  const std::vector<unsigned char> f = readFrame();
  int blue = 0;
  for (int y = 40; y < 110; ++y) {
    for (int x = 700; x < 1024; x += 2) {
      const unsigned char* p = frameAt(f, x, y);
      blue += p[0] < 4 && p[1] < 4 && std::abs(p[2] - 128) < 4;
    }
  }
  EXPECT_GT(blue, 60) << "the two counters on the right";
}

}  // namespace

