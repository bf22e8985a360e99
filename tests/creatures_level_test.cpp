// Creatures of the generated start level through the real frame: they walk its grid, the laser
// shortens a creature's health bar on screen, and a bomb kills one, the count dropping by one.
#include <GL/gl.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/window.h"
#include "core/input.h"
#include "data_pack.h"
#include "game/actors.h"
#include "game/bombs.h"
#include "game/creatures.h"
#include "game/map_play.h"
#include "game/play_state.h"
#include "platform/keys.h"
#include "play_fixture.h"
#include "world/map_load.h"

namespace {

class StartLevelCreatures : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    restartOnDataPack();
    if (IsSkipped() || HasFatalFailure()) return;
    enterPlay();
    ASSERT_TRUE(loadMap(startLevelFile()));
    play.editorActive = 0;
  }

  bool open(int x, int z) { return x >= 0 && x < mapSizeX && !cell(x, 0, z).solid && !cell(x, 0, z).deadly; }

  // An ordinary creature on the ground with two open cells west of it, moved to the centre of
  // its cell and standing still; -1 when there is none.
  int creatureWithRoomToTheWest() {
    for (size_t i = 0; i < world.creatures.size(); ++i) {
      Md2Model& c = world.creatures[i];
      const int x = cellOf(c.position.x()), z = cellOf(c.position.z());
      if (c.kind == bossKind || c.kind == riderKind || !open(x - 1, z) || !open(x - 2, z)) continue;
      c.position = vec3(x * cellSize + 20, 25, z * cellSize + 20);
      c.aiPaused = 1;
      c.reactionDone = 0;
      return static_cast<int>(i);
    }
    return -1;
  }

  void standWestOf(const Md2Model& c) {
    standAt(cellOf(c.position.x()) - 2, 0, cellOf(c.position.z()), 0);
  }

  void pressKey(int key) {
    os.press(key);
    frame();
  }
};

TEST_F(StartLevelCreatures, TheyWalkTheGridOnOpenGround) {
  int walkers = 0;
  std::vector<std::vector<std::pair<int, int>>> visited(world.creatures.size());
  for (int k = 0; k < 1500; ++k) {
    frame(17);  // the clock's last bits pick the turns
    for (size_t i = 0; i < world.creatures.size(); ++i) {
      const Md2Model& c = world.creatures[i];
      if (c.kind == bossKind || c.kind == riderKind || c.removed) continue;
      ASSERT_EQ(cell(c.cellX, c.cellLevel, c.cellZ).solid, 0) << "creature " << i << " frame " << k;
      auto& cells = visited[i];
      if (cells.empty() || cells.back() != std::make_pair(c.cellX, c.cellZ)) cells.push_back({c.cellX, c.cellZ});
    }
  }
  for (const auto& cells : visited) walkers += cells.size() >= 3;
  EXPECT_GE(walkers, 3) << "creatures roam from cell to cell";
}

TEST_F(StartLevelCreatures, MachineLaserHitsShortenTheHealthBar) {
  drawWholeFrames();
  resizeViewport(1024, 768);
  const int i = creatureWithRoomToTheWest();
  ASSERT_GE(i, 0);
  const Md2Model& c = world.creatures[i];
  standWestOf(c);
  pressKey('3');
  frames(40);  // the camera settles on its side
  standWestOf(c);
  frame();
  // The bar's right end: 30 units right of the creature at full health, 8 units shorter at 80.
  const Vector3 end = c.position + vec3(26, 35, 0);
  const std::vector<unsigned char> full = pixelAt(end.x(), end.y(), end.z());
  EXPECT_GT(full[0], 100);
  EXPECT_LT(full[1], 30);

  hold(vk::Space);
  ASSERT_GT(framesUntil([&] { return c.Hak <= 80; }, 120), 0);
  release(vk::Space);
  EXPECT_EQ(c.Hak, 80);
  standWestOf(c);
  frame();
  const std::vector<unsigned char> shorter = pixelAt(end.x(), end.y(), end.z());
  EXPECT_FALSE(shorter[0] > 100 && shorter[1] < 30 && shorter[2] < 30) << "the bar no longer reaches there";
  const Vector3 left = c.position + vec3(0, 35, 0);
  const std::vector<unsigned char> stillBar = pixelAt(left.x(), left.y(), left.z());
  EXPECT_GT(stillBar[0], 100);
}

TEST_F(StartLevelCreatures, ABombKillsACreatureAndTheCountDropsByOne) {
  const int i = creatureWithRoomToTheWest();
  ASSERT_GE(i, 0);
  const Md2Model& c = world.creatures[i];
  const int before = world.remainingCreatures;
  ASSERT_EQ(before, static_cast<int>(world.creatures.size()));
  standWestOf(c);
  frame();
  pressKey(vk::Space);
  ASSERT_EQ(mapPlay.bomb.bombArmed, 1);
  placePlayer(1, 0, 6, 0);  // back at the start, far from the blast
  frame(3001);
  EXPECT_EQ(c.dying, 1);
  ASSERT_GT(framesUntil([&] { return c.removed == 1; }, 1500), 0);
  EXPECT_EQ(world.remainingCreatures, before - 1);
  frames(200);
  EXPECT_EQ(world.remainingCreatures, before - 1);
}

}  // namespace
