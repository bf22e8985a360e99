// What sets the three programs apart, each applied as its main() applies it: the data root its
// paths start with, whether it starts in the menu, the weapon lines of the HUD, and the step of
// the first-person head bob.
#include <cmath>

#include "app/deliverable.h"
#include "app/entry.h"
#include "game/actors.h"
#include "game/play_state.h"
#include "platform/data_folder.h"
#include "platform/keys.h"
#include "play_fixture.h"

namespace {

class Deliverables : public PlayTest {};

TEST_F(Deliverables, EachProgramHasItsRootMenuHudAndHeadBob) {
  const struct {
    const char* program;
    Deliverable deliverable;
    float bobStep;  // the walking speed 0.8 times the program's share
  } programs[] = {
      {"blastwick", {"C:\\zarvoni\\", 1, 1, 0.12f, "blastwick"}, 0.096f},
      {"blastwick_d", {"D:\\zarvoni\\", 0, 0, 0.12f, "blastwick_d"}, 0.096f},
      {"blastwick_b", {"C:\\zarvoni\\", 1, 1, 1.0f, "blastwick_b"}, 0.8f},
  };
  data.write("objects/gate.txt", "0\n0\n0\n0\n");
  for (const auto& p : programs) {
    SCOPED_TRACE(p.program);
    applyDeliverable(p.deliverable);
    EXPECT_EQ(shell.dataRoot, p.deliverable.dataRoot);
    EXPECT_NE(resolveDataPath(shell.dataRoot + "Objects\\gate.txt"), "");
    EXPECT_EQ(play.menuActive, p.deliverable.menuActive);
    EXPECT_EQ(playSettings.showWeaponHud, p.deliverable.showWeaponHud);

    enterPlay();
    placePlayer(10, 0, 4);
    play.firstPerson = 1;
    hold(vk::Up);
    float last = play.headBob;
    for (int i = 0; i < 4; ++i) {
      frame();
      EXPECT_NEAR(std::fabs(play.headBob - last), p.bobStep, 1e-4) << "step " << i;
      last = play.headBob;
    }
    release(vk::Up);
    frame();
    EXPECT_EQ(play.headBob, 2.0f) << "level again once the walk stops";
  }
  applyDeliverable(kBlastwick);
}

}  // namespace
