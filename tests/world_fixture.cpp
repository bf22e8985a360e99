#include "world_fixture.h"

#include <memory>

#include "core/input.h"
#include "core/resources.h"
#include "game/actors.h"
#include "game/buzzy.h"
#include "game/creatures.h"
#include "game/hud.h"
#include "game/map_play.h"
#include "game/pickups.h"
#include "game/play_state.h"
#include "game/weapons.h"
#include "world/map_load.h"
#include "world/world.h"

void resetWorld() {
  res = Resources{};
  res.gateQuadOffset = vec3(30, 12, 0);  // as startup sets it
  editorSettings = EditorSettings{};
  playSettings = PlaySettings{};

  play = PlayState{};
  weapons = WeaponState{};
  buzzy = BuzzyState{};
  quake = QuakeState{};
  hud = HudState{};
  mymd2 = Md2Model{};
  setMapPlayer(&mymd2);

  // The grid alone is 25 MB: the fresh copy lives on the heap, never on the stack.
  static const std::unique_ptr<const World> fresh = std::make_unique<World>();
  world = *fresh;
  input.enteredCode.clear();
  mapPlay = MapPlay{};

  frameState = FrameState{};
}
