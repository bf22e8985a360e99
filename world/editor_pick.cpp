// Picking on the overlay's map: a click on a column of the grid makes the element of the current
// mode standing there the current one; in creature mode it moves the placement cursor there.
#include <algorithm>

#include "world/editor.h"
#include "world/editor_common.h"

namespace {

template <class Record>
bool standsIn(const Record& r, int x, int z) {
  return r.cellX == x && r.cellZ == z;
}

// A box covers every column of its length and width, from where it is now (a moving box's cells
// are marked from (0, 0, 0)).
bool boxCovers(const Box& b, int x, int z) {
  const int x0 = cellOf(b.x), z0 = cellOf(b.z);
  return x >= x0 && x < x0 + std::max(b.sizeX, 1) && z >= z0 && z < z0 + std::max(b.sizeZ, 1);
}

bool laserTouches(const Laser& l, int x, int z) {
  return (cellOf(l.Point1.x()) == x && cellOf(l.Point1.z()) == z) ||
         (cellOf(l.Point2.x()) == x && cellOf(l.Point2.z()) == z);
}

bool doorStandsIn(const Md2Model& d, int x, int z) {
  return cellOf(d.position.x()) == x && cellOf(d.position.z()) == z;
}

// Searching from the entry after the current one, clicks on one column take turns among the
// elements stacked there.
template <class Covers>
void pickAmong(size_t count, int32_t& current, Covers covers) {
  const size_t start = validIndex(current, count) ? static_cast<size_t>(current) + 1 : 0;
  for (size_t k = 0; k < count; ++k) {
    const size_t i = (start + k) % count;
    if (covers(i)) {
      current = static_cast<int32_t>(i);
      return;
    }
  }
}

template <class Table, class Covers>
void pickIn(const Table& table, int32_t& current, int x, int z, Covers covers) {
  pickAmong(table.size(), current, [&](size_t i) { return covers(table[i], x, z); });
}

}  // namespace

void pickColumn(int x, int z) {
  if (x < 0 || x >= mapSizeX || z < 0 || z >= mapSizeZ) return;
  switch (editorSettings.mode) {
    case EditorMode::Creature:
      editorSettings.placeCursor.x() = static_cast<float>(x) * cellSize;
      editorSettings.placeCursor.z() = static_cast<float>(z) * cellSize;
      break;
    case EditorMode::Box:
      pickAmong(boxesInUse(), world.currentBox,
                [&](size_t i) { return boxCovers(world.boxes[i], x, z); });
      break;
    case EditorMode::Spike:
      pickIn(world.spikes, world.currentSpike, x, z, standsIn<ObjectDef>);
      break;
    case EditorMode::Gold: pickIn(world.golds, world.currentGold, x, z, standsIn<ObjectDef>); break;
    case EditorMode::Tower:
      pickIn(world.towers, world.currentTower, x, z, standsIn<ObjectDef>);
      break;
    case EditorMode::Puzzle:
      pickIn(world.puzzles, world.currentPuzzle, x, z, standsIn<Panel>);
      break;
    case EditorMode::Object:
      pickIn(world.mapObjects, world.currentObject, x, z, standsIn<ObjectDef>);
      break;
    case EditorMode::Laser: pickIn(world.lasers, world.currentLaser, x, z, laserTouches); break;
    case EditorMode::Door: pickIn(world.doors, world.currentDoor, x, z, doorStandsIn); break;
  }
}
