// The menu's attract walk on the generated start level: the player walks from its start and
// drops a bomb on reaching cell x 2, through the real frame.
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/window_procedure.h"
#include "game/actors.h"
#include "game/play_state.h"
#include "platform/data_folder.h"
#include "platform/keys.h"
#include "play_fixture.h"
#include "world/map_load.h"

namespace {

std::vector<int> actions;
KeyResult recordAction(int key) {
  actions.push_back(key);
  return KeyResult::Continue;
}

class AttractWalk : public PlayTest {};

TEST_F(AttractWalk, ReachesCellTwoOfTheStartLevelAndDropsItsBomb) {
  const std::filesystem::path generated =
      std::filesystem::path(std::getenv("BLASTWICK_BINARY_DIR")) / "data";
  if (!std::filesystem::exists(generated / "buz1a.las")) GTEST_SKIP() << "this build made no maps";
  setDataFolder(generated.string());
  ASSERT_TRUE(loadMap((generated / "buz1a.las").string()));
  EXPECT_LT(cellOf(mymd2.position.x()), 2) << "the start lies west of the bomb cell";

  actions.clear();
  setKeyCommand(CommandGroup::Action, recordAction);
  play.menuActive = 1;
  const int ran = framesUntil([] { return !actions.empty(); }, 3000);
  setKeyCommand(CommandGroup::Action, nullptr);
  ASSERT_GT(ran, 0) << "the attract player never dropped its bomb";
  EXPECT_EQ(actions.front(), vk::Space);
  EXPECT_EQ(mymd2.cellX, 2);
  EXPECT_EQ(world.grid[2][mymd2.cellZ][mymd2.cellLevel].solid, 0);
}

}  // namespace
