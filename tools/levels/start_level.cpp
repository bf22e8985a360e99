// "buz1a.las": the winter level NEW GAME opens, 128 x 16 cells walked from west to east, every
// kind of element at least once. Sections by cell x (z runs 1..14 inside the outer walls):
//   0-10    start plaza: the attract walk and its bomb, two hint crates, rows of gold
//   11      wall with a crate to blow open
//   12-26   crate maze between stone pillars round a clearing: common power-ups, gold,
//           two creatures
//   27-42   spike slalom under two wall towers, a laser across its end
//   43-51   court split by an iron gate that sinks when the player comes to it
//   52-57   code room: a plaque shows the code, the keypad post stands before the door
//   58-69   jump yard: jump power-ups, a platform with a box to push off its ledge, a sinking
//           ice block with gold on top; out through a gap a sliding box sweeps
//   70-84   creature field, two warp gates behind crates, a third tower
//   85-127  boss arena: ghost and UFO, pillars, fences, a treasure; the boss waits near
//           (4100, 25, 200) until the player passes x 3385
#include <initializer_list>

#include "builder.h"
#include "core/resources.h"
#include "door_code.h"
#include "levels.h"

namespace {

// textureTable slots of the box dressings, looked up in the texture list.
struct Dressing {
  int outer, wall, pillar, crate, hint, gift, platform, pushable, sinking, slider;
};

Dressing dressing() {
  return {listSlot("DATA\\snow_brick.dds"),  listSlot("DATA\\castle_wall.dds"),
          listSlot("DATA\\stone_blocks.dds"), listSlot("DATA\\crate.dds"),
          listSlot("DATA\\question.dds"),    listSlot("DATA\\gift.dds"),
          listSlot("DATA\\granite.dds"),     listSlot("DATA\\crate_metal.dds"),
          listSlot("DATA\\ice_cracked.dds"), listSlot("DATA\\warning.dds")};
}

struct Cell2 {
  int x, z;
};

// A solid block of cells on the floor, one level high.
int wall(int x0, int z0, int x1, int z1, int slot) {
  const int b = placeBox(x0, 0, z0);
  growBox(b, x1 - x0, 0, z1 - z0);
  paintBox(b, slot);
  return b;
}

// A one-cell box that a blast destroys, hiding power-up `kind` when it is not 0.
void crate(int x, int z, int slot, int kind = 0) {
  const int b = placeBox(x, 0, z);
  paintBox(b, slot);
  makeExplodable(b);
  if (kind) hidePowerUp(b, kind);
}

void goldRow(int x0, int x1, int z) {
  for (int x = x0; x <= x1; ++x) placeGold(x, 0, z);
}

void golds(std::initializer_list<Cell2> cells) {
  for (const Cell2& c : cells) placeGold(c.x, 0, c.z);
}

void spikeColumn(int x, int z0, int z1) {
  for (int z = z0; z <= z1; ++z) placeSpike(x, 0, z);
}

// A scenery object whose collision cross is solid.
void scenery(const char* file, int x, int z, int crossX, int crossY, int crossZ) {
  blockObject(placeObject(file, x, 0, z), crossX, crossY, crossZ);
}

// A warp gate against an outer wall, pushed half a cell into the open, behind three crates.
void warpGate(int x, int z, int crateZ, int crateSlot) {
  const int o = placeObject("gate.txt", x, 0, z);
  nudgeObject(o, 2, 5);
  blockObject(o, 3, 2, 1);
  for (int k = 0; k < 3; ++k) crate(x + k, crateZ, crateSlot);
}

// Towers stand on the outer walls; they shoot a little farther, less hard and less often than
// the editor's default tower, for a first level.
void wallTower(int x, int z) { tuneTower(placeTower(x, 1, z), 10, -1, 0, 12); }

// Ordinary creatures turn in 3-degree steps; early ones run slower.
void creature(int kind, int x, int z, bool slow) {
  tuneCreature(placeCreatures(kind, x, 0, z), slow ? -2 : 0, 2);
}

void outerWalls(const Dressing& d) {
  for (int x0 = 0; x0 < 128; x0 += 32) {
    wall(x0, 0, x0 + 31, 0, d.outer);
    wall(x0, 15, x0 + 31, 15, d.outer);
  }
  wall(127, 1, 127, 14, d.outer);
}

// The menu shows this from (230, 25, 260): the attract player starts in cell (0, 6), walks
// east and drops its bomb at cell x 2, and the blast breaks one or both hint crates.
void startPlaza(const Dressing& d) {
  setPlayerStart(vec3(30, 25, 250));
  scenery("bossbuz.txt", 0, 1, 2, 1, 2);
  scenery("bossbuz.txt", 0, 13, 2, 1, 2);
  scenery("sutun.txt", 2, 3, 1, 2, 1);
  scenery("sutun.txt", 2, 10, 1, 2, 1);
  crate(3, 4, d.hint, 17);
  crate(3, 8, d.hint, 9);
  goldRow(3, 9, 2);
  goldRow(3, 9, 12);
  wall(11, 1, 11, 5, d.wall);
  wall(11, 9, 11, 14, d.wall);
  crate(11, 6, d.crate);
  crate(11, 7, d.hint, 1);
  crate(11, 8, d.crate);
}

// Stone pillars on a grid, with a clearing in the middle where the two creatures roam.
void crateMaze(const Dressing& d) {
  for (int x = 13; x <= 25; x += 2) {
    for (int z = 2; z <= 12; z += 2) {
      const bool clearing = x >= 17 && x <= 21 && z >= 6 && z <= 8;
      if (!clearing) paintBox(placeBox(x, 0, z), d.pillar);
    }
  }
  const struct {
    int x, z, kind;
  } prizes[] = {{14, 5, 2},   {16, 11, 5},  {18, 3, 7},   {24, 7, 10}, {22, 11, 18}, {24, 5, 19},
                {12, 11, 26}, {26, 3, 28},  {18, 11, 30}, {20, 1, 14}, {24, 9, 6}};
  for (const auto& p : prizes) crate(p.x, p.z, d.hint, p.kind);
  for (const Cell2& c : {Cell2{14, 9}, {16, 3}, {22, 3}, {24, 11}, {26, 7}, {26, 11}, {12, 3},
                         {20, 11}}) {
    crate(c.x, c.z, d.crate);
  }
  goldRow(13, 25, 13);
  golds({{13, 1}, {15, 1}, {17, 1}, {19, 7}, {21, 6}});
  creature(3, 18, 6, true);
  creature(4, 21, 8, true);
}

void spikeHall(const Dressing& d) {
  spikeColumn(29, 1, 9);
  spikeColumn(32, 6, 14);
  spikeColumn(35, 1, 9);
  spikeColumn(38, 6, 14);
  golds({{30, 12}, {31, 12}, {33, 3}, {34, 3}, {36, 12}, {37, 12}, {39, 3}, {40, 3},
         {30, 6}, {33, 9}, {36, 6}, {39, 9}});
  wallTower(33, 15);
  wallTower(37, 0);
  // Across the hall from wall to wall at knee height.
  const int l = placeLaser(vec3(1660, 25, 300));
  nudgeLaser(l, 1, 2, -43);
  nudgeLaser(l, 1, 1, -1);
  nudgeLaser(l, 2, 2, 59);
  nudgeLaser(l, 2, 1, -1);
  crate(27, 14, d.crate, 3);
  crate(31, 1, d.crate, 11);
  crate(34, 14, d.crate, 27);
  crate(42, 1, d.crate, 8);
  crate(42, 14, d.crate, 20);
}

// In from the north-west, through the gate southwards, out to the south-east.
void ironGateCourt(const Dressing& d) {
  wall(43, 1, 43, 11, d.wall);
  wall(43, 14, 43, 14, d.wall);
  wall(44, 8, 46, 8, d.wall);
  wall(48, 8, 50, 8, d.wall);
  wall(51, 4, 51, 14, d.wall);
  scenery("demircit.txt", 47, 8, 1, 1, 1);
  golds({{45, 11}, {46, 12}, {48, 12}, {49, 11}, {45, 2}, {49, 2}, {45, 6}, {49, 6}});
  crate(44, 13, d.crate, 12);
  crate(50, 10, d.crate, 15);
  creature(0, 46, 4, true);
}

// The door fills the gap in the wall at x 57; its keypad opens from cell (56, 7), the +x side of
// the keypad post, and the plaque beside it on the wall shows the code.
void codeRoom(const Dressing& d) {
  wall(57, 1, 57, 6, d.wall);
  wall(57, 8, 57, 14, d.wall);
  const int door = placeDoor(vec3(57 * 40 + 20, 25, 7 * 40 + 20));
  turnDoor(door, 90);  // its keypad side towards the room
  blockDoor(door, 1, 1, 1);
  setDoorCode(door, kStartDoorCode);
  // The post's plate faces +z as made; turned to face the player and kept inside its cell.
  const int post = placeObject("panel.txt", 55, 0, 7);
  turnObject(post, 45);
  nudgeObject(post, 2, 9);
  blockObject(post, 1, 0, 0);
  showOnPuzzle(placePuzzle(56, 0, 5, 2),
               static_cast<int>(res.textureTable[listSlot("DATA\\sifre.dds")]));
  golds({{53, 10}, {54, 12}, {53, 13}});
  crate(52, 13, d.crate, 4);
  crate(55, 2, d.crate, 16);
}

void jumpYard(const Dressing& d) {
  crate(58, 2, d.crate, 24);
  crate(60, 10, d.crate, 21);
  crate(59, 13, d.crate, 22);
  crate(64, 6, d.crate, 13);
  crate(66, 3, d.crate, 23);
  crate(68, 12, d.crate, 25);
  // A platform one level high; on its west edge a box to push off the ledge.
  const int platform = placeBox(62, 0, 9);
  growBox(platform, 4, 0, 4);
  paintBox(platform, d.platform);
  paintBox(placeBox(62, 1, 11), d.pushable);
  for (const Cell2& c : {Cell2{63, 10}, {64, 12}, {65, 10}, {66, 12}}) placeGold(c.x, 1, c.z);
  const int ice = placeBox(60, 0, 6);
  paintBox(ice, d.sinking);
  makeSinking(ice, 2);
  placeGold(60, 1, 6);
  spikeColumn(68, 1, 3);
  wall(70, 1, 70, 4, d.wall);
  wall(70, 8, 70, 14, d.wall);
  // Two cells long in a three-cell gap, sliding one cell back and forth along z.
  const int slider = placeBox(70, 0, 5);
  growBox(slider, 0, 0, 1);
  paintBox(slider, d.slider);
  makeSliding(slider, 1, 2);
}

void creatureField(const Dressing& d) {
  creature(1, 73, 4, false);
  creature(5, 75, 10, false);
  creature(6, 77, 6, false);
  creature(7, 79, 11, false);
  creature(9, 81, 4, false);
  creature(10, 83, 9, false);
  warpGate(73, 14, 13, d.crate);
  warpGate(79, 1, 2, d.crate);
  wallTower(80, 15);
  crate(77, 13, d.crate, 29);
  golds({{72, 7}, {74, 7}, {76, 9}, {78, 4}, {80, 8}, {82, 6}, {84, 3}, {84, 12}});
  wall(85, 1, 85, 5, d.wall);
  wall(85, 10, 85, 14, d.wall);
}

void bossArena(const Dressing& d) {
  crate(88, 2, d.gift, 32);
  crate(88, 13, d.gift, 31);
  for (const Cell2& c : {Cell2{92, 3}, {92, 12}, {98, 8}, {108, 3}, {108, 12}, {114, 7}}) {
    scenery("sutun.txt", c.x, c.z, 1, 2, 1);
  }
  scenery("demircit3.txt", 110, 10, 3, 1, 1);
  scenery("demircit2.txt", 119, 4, 2, 1, 1);
  scenery("buzul.txt", 126, 1, 1, 1, 1);
  scenery("buzul.txt", 126, 14, 1, 1, 1);
  creature(2, 95, 11, false);
  creature(8, 110, 2, false);
  // The boss and its rider: the boss turns faster than the editor's default.
  tuneCreature(placeCreatures(11, 102, 0, 4), 0, 3);
  spikeColumn(116, 6, 9);
  goldRow(118, 125, 7);
  goldRow(118, 125, 8);
  warpGate(123, 14, 13, d.crate);
}

}  // namespace

void buildStartLevel() {
  beginLevel("buz1a.las");
  const Dressing d = dressing();
  outerWalls(d);
  startPlaza(d);
  crateMaze(d);
  spikeHall(d);
  ironGateCourt(d);
  codeRoom(d);
  jumpYard(d);
  creatureField(d);
  bossArena(d);
}
