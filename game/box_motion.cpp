// Boxes that move: the moving boxes sliding to and fro, and the box the player pushes one cell
// on with Ctrl, with the fall that follows when it is pushed over an edge.
#include <algorithm>

#include "game/actors.h"
#include "game/boxes.h"
#include "game/play_state.h"
#include "world/world.h"

BoxPush boxPush;

namespace {

constexpr float moverUnit = 20.0f;   // a mover's travel counts in these
constexpr float pushStep = 0.75f;    // per frame
constexpr float restFallStep = 0.75f;
constexpr float fallGrowth = 0.15f;  // the fall step grows by this every frame

// +x, -z, -x, +z: the order in which Ctrl tries them.
struct PushDirection {
  int dx, dz;
};
constexpr PushDirection pushDirections[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};

bool facesDirection(int d, int aci) {
  switch (d) {
    case 0: return aci < 90 || aci > 270;
    case 1: return aci > 180;
    case 2: return aci > 90 && aci < 270;
    default: return aci < 180;
  }
}

bool solidAt(int x, int level, int z) {
  const Cell* c = cellAt(x, level, z);
  return c && c->solid;
}

bool movedByMover(int box) {
  return std::any_of(world.boxMovers.begin(), world.boxMovers.end(),
                     [box](const BoxMover& m) { return m.box == box; });
}

// The box that may be pushed from cell T in direction d, or -1. A solid mark alone does not make
// a box: the box it names must stand in T itself, which rules out doors, objects, an armed bomb
// and moving boxes (those are marked far from where they are).
int pushableBox(int tx, int level, int tz, int d) {
  const PushDirection dir = pushDirections[d];
  const int bx = tx + dir.dx, bz = tz + dir.dz;
  if (!inMap(tx, level, tz) || !inMap(bx, level, bz)) return -1;
  const Cell& t = world.grid[tx][tz][level];
  if (!t.solid || solidAt(bx, level, bz) || solidAt(tx, level + 1, tz)) return -1;
  const int b = t.boxIndex;
  if (b < 0 || b >= std::min(world.boxCount, maxBoxes)) return -1;
  const Box& box = world.boxes[b];
  if (box.sizeX != 1 || box.sizeLevels != 1 || box.sizeZ != 1) return -1;
  if (!box.visible || box.cellX != tx || box.cellLevel != level || box.cellZ != tz) return -1;
  return movedByMover(b) ? -1 : b;
}

bool boxInMotion() {
  return boxPush.boxFalling ||
         std::any_of(std::begin(boxPush.pushing), std::end(boxPush.pushing), [](int f) { return f; });
}

// A box hides its power-ups in its own cell: they and their pickup marks go where it goes, so
// that nothing lies open in the cell it left.
void carryPowerUps(int box, int x, int level, int z) {
  Cell* to = cellAt(x, level, z);
  for (size_t i = 0; i < world.powerUps.size(); ++i) {
    ObjectDef& p = world.powerUps[i];
    if (p.ownerBox != box) continue;
    Cell* from = cellAt(p.cellX, p.cellLevel, p.cellZ);
    if (from && to && from != to && from->powerUpIndex == static_cast<int32_t>(i)) {
      to->powerUpKind = from->powerUpKind;
      to->powerUpIndex = from->powerUpIndex;
      from->powerUpKind = 0;
      from->powerUpIndex = -1;
    }
    p.cellX = x;
    p.cellLevel = level;
    p.cellZ = z;
  }
}

// The box has arrived in its new cell. Its marks follow it: the cell it left loses them, and the
// cell it comes to rest in (at the bottom of any fall) gets solid, its box index and its
// explodable flag, so a blast finds it where it lands.
void settle(int b, int fromX, int fromZ) {
  Box& box = world.boxes[b];
  if (Cell* from = cellAt(fromX, box.cellLevel, fromZ)) {
    from->explodable = 0;
    from->boxIndex = 0;
  }
  int& fall = boxPush.fallLevels;
  fall = 0;
  while (box.cellLevel - fall > 0 && !solidAt(box.cellX, box.cellLevel - fall - 1, box.cellZ)) {
    ++fall;
  }
  const int rest = box.cellLevel - fall;
  if (Cell* c = cellAt(box.cellX, rest, box.cellZ)) {
    c->solid = 1;
    c->boxIndex = b;
    c->explodable = box.Patlayabilir;
  }
  carryPowerUps(b, box.cellX, rest, box.cellZ);
  boxPush.boxFalling = fall != 0;
}

void slide(int b, int d) {
  Box& box = world.boxes[b];
  const PushDirection dir = pushDirections[d];
  const int step = dir.dx + dir.dz;
  float& at = dir.dx != 0 ? box.x : box.z;
  int32_t& cell = dir.dx != 0 ? box.cellX : box.cellZ;
  at += pushStep * static_cast<float>(step);
  const float boundary = static_cast<float>(cell + step) * cellSize;
  if (step > 0 ? at > boundary : at < boundary) {
    const int fromX = box.cellX, fromZ = box.cellZ;
    cell += step;
    at = static_cast<float>(cell) * cellSize;
    boxPush.pushing[d] = 0;
    settle(b, fromX, fromZ);
  }
  computeCorners(box);
}

void fall(Box& box) {
  play.boxFallStep += fallGrowth;
  box.y -= play.boxFallStep;
  box.currentY = box.y;  // a sinking box is drawn from here
  const int target = box.cellLevel - boxPush.fallLevels;
  if (static_cast<float>(target) * cellSize > box.y) {
    if (Cell* left = cellAt(box.cellX, box.cellLevel, box.cellZ)) left->explodable = 0;
    box.cellLevel = target;
    box.y = box.currentY = static_cast<float>(target) * cellSize;
    boxPush.boxFalling = 0;
    boxPush.fallLevels = 0;
    play.boxFallStep = restFallStep;
  }
  computeCorners(box);
}

}  // namespace

int moverComponent(int axis) { return axis == 0 ? 0 : axis == 1 ? 2 : 1; }

void moveBoxes() {
  for (BoxMover& m : world.boxMovers) {
    if (m.box < 0 || m.box >= maxBoxes || m.axis < 0 || m.axis > 2) continue;
    Box& box = world.boxes[m.box];
    const int k = moverComponent(m.axis);
    float& at = k == 0 ? box.x : k == 2 ? box.z : box.y;
    const float start = m.start.XYZ[k];
    at += m.speed;
    if (at > start + static_cast<float>(m.distance) * moverUnit || at < start) m.speed = -m.speed;
    computeCorners(box);
  }
}

// One box at a time: a second push started while one moves would leave the first stranded
// between cells. When the facing tests two directions and both may go, the later one in the
// order +x, -z, -x, +z is pushed, alone.
void startPush() {
  if (boxInMotion()) return;
  const Md2Model& p = mymd2;
  int chosen = -1, box = -1;
  for (int d = 0; d < 4; ++d) {
    if (!facesDirection(d, p.aci)) continue;
    const int b = pushableBox(p.cellX + pushDirections[d].dx, p.cellLevel,
                              p.cellZ + pushDirections[d].dz, d);
    if (b >= 0) {
      chosen = d;
      box = b;
    }
  }
  if (chosen < 0) return;
  boxPush.pushBox = box;
  boxPush.pushing[chosen] = 1;
  const Box& pushed = world.boxes[box];
  world.grid[pushed.cellX][pushed.cellZ][pushed.cellLevel].solid = 0;
}

void stepBoxPush() {
  const int b = boxPush.pushBox;
  if (!boxInMotion()) return;
  // A box blown up on its way ends the push.
  if (b < 0 || b >= std::min(world.boxCount, maxBoxes) || !world.boxes[b].visible) {
    boxPush = BoxPush{};
    play.boxFallStep = restFallStep;
    return;
  }
  for (int d = 0; d < 4; ++d) {
    if (boxPush.pushing[d]) slide(b, d);
  }
  if (boxPush.boxFalling) fall(world.boxes[b]);
}
