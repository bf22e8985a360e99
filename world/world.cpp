// The world's storage and the procedures that rebuild the grid marks from the tables.
#include "world/world.h"

#include <algorithm>

#include "world/elements.h"

// Holds the one shared world and turns its tables into marks on the grid cells. Boxes cover a
// solid block of cells, while map objects and doors cover a cross of three arms; both are cut to
// the grid before a cell is touched. A mark does not count its owners, so clearing one cross also
// clears cells it shares with another, and rebuildSolid starts over from the tables.
World world;
EditorSettings editorSettings;

// Corners 0 to 3 go round the bottom and 4 to 7 repeat that order at the top, so corner i + 4
// stands above corner i. Only the bottom is lifted: y 0 with UzunY 10 spans 0.05 to 10.
void computeCorners(Box& box) {
  const float x0 = box.x, x1 = box.x + box.UzunX;
  const float z0 = box.z, z1 = box.z + box.UzunZ;
  const float y0 = box.y + 0.05f, y1 = box.y + box.UzunY;
  const Vector3 bottom[4] = {vec3(x0, y0, z0), vec3(x0, y0, z1), vec3(x1, y0, z1),
                             vec3(x1, y0, z0)};
  for (int i = 0; i < 4; ++i) {
    box.corners[i] = bottom[i];
    box.corners[i + 4] = vec3(bottom[i].x(), y1, bottom[i].z());
  }
}

namespace {

// Half-open range [from, from + length) cut to [0, limit); wide so no sum can overflow.
struct Span {
  long long begin, end;
};
// clip(-2, 5, 10) gives [0, 3). A start past the limit or a negative length gives an empty span,
// because end is never below begin.
Span clip(int32_t from, int32_t length, int limit) {
  const long long begin = std::max<long long>(from, 0);
  const long long end = std::min<long long>(static_cast<long long>(from) + length, limit);
  return {begin, std::max(begin, end)};
}

bool inGrid(long long x, long long level, long long z) {
  return x >= 0 && x < gridX && z >= 0 && z < gridZ && level >= 0 && level < gridLevels;
}

// Calls mark(cell) for each cell of a cross that lies in the grid.
template <class F>
void forCross(int32_t cx, int32_t cl, int32_t cz, int32_t lx, int32_t ly, int32_t lz, F mark) {
  // Each arm starts at the cell and runs towards higher coordinates. The shared cell can be
  // visited three times, so mark must give the same result when repeated.
  const Span xs = clip(cx, lx, gridX), ls = clip(cl, ly, gridLevels), zs = clip(cz, lz, gridZ);
  // Only the two fixed coordinates are tested; the 0 stands in for the running one, which clip has
  // already bounded. An arm starting at x -1 with length 3 thus still marks x 0 and 1.
  if (inGrid(0, cl, cz)) {
    for (long long x = xs.begin; x < xs.end; ++x) mark(world.grid[x][cz][cl]);
  }
  if (inGrid(cx, 0, cz)) {
    for (long long l = ls.begin; l < ls.end; ++l) mark(world.grid[cx][cz][l]);
  }
  if (inGrid(cx, cl, 0)) {
    for (long long z = zs.begin; z < zs.end; ++z) mark(world.grid[cx][z][cl]);
  }
}

template <class F>
void forObjectCross(const ObjectDef& o, F mark) {
  forCross(o.cellX, o.cellLevel, o.cellZ, o.carpismaX, o.carpismaY, o.carpismaZ, mark);
}

}  // namespace

void forBoxCells(const Box& box, const std::function<void(Cell&)>& visit) {
  const Span xs = clip(box.cellX, box.sizeX, gridX);
  const Span ls = clip(box.cellLevel, box.sizeLevels, gridLevels);
  const Span zs = clip(box.cellZ, box.sizeZ, gridZ);
  for (long long x = xs.begin; x < xs.end; ++x) {
    for (long long z = zs.begin; z < zs.end; ++z) {
      for (long long l = ls.begin; l < ls.end; ++l) visit(world.grid[x][z][l]);
    }
  }
}

// Unlike forBoxCells this does not cut to the grid, so a cell outside it can still belong to a
// box.
bool boxHoldsCell(const Box& box, int32_t x, int32_t level, int32_t z) {
  const auto within = [](int32_t c, int32_t from, int32_t length) {
    return c >= from && c < static_cast<long long>(from) + length;
  };
  return within(x, box.cellX, box.sizeX) && within(level, box.cellLevel, box.sizeLevels) &&
         within(z, box.cellZ, box.sizeZ);
}

Cell* cellAt(int32_t x, int32_t level, int32_t z) {
  return inGrid(x, level, z) ? &world.grid[x][z][level] : nullptr;
}

// Where boxes overlap, the later one owns the cell's boxIndex.
void markBoxes() {
  const int count = std::min(world.boxCount, maxBoxes);
  for (int i = 0; i < count; ++i) {
    forBoxCells(world.boxes[i], [i](Cell& c) {
      c.solid = 1;
      c.boxIndex = i;
    });
  }
}

// Gate marks leave solid alone, so a warp gate needs a call for each kind. The index is not
// checked.
void markObjectCross(int o, CrossMarks marks) {
  if (marks == CrossMarks::Solid) {
    forObjectCross(world.mapObjects[o], [](Cell& c) { c.solid = 1; });
  } else {
    forObjectCross(world.mapObjects[o], [o](Cell& c) {
      c.hasGate = 1;
      c.gateObject = o;
    });
  }
}

// Works from the object's present cell, extents and gate state, so call it before changing or
// removing the record, or the old marks stay behind.
void clearObjectCross(int o) {
  const bool gate = isWarpGate(world.mapObjects[o]);
  forObjectCross(world.mapObjects[o], [gate](Cell& c) {
    c.solid = 0;
    if (gate) {
      c.hasGate = 0;
      c.gateObject = -1;
    }
  });
}

void markDoorCross(int d) {
  const Md2Model& door = world.doors[d];
  forCross(door.cellX, door.cellLevel, door.cellZ, door.carpismaX, door.carpismaY, door.carpismaZ,
           [](Cell& c) { c.solid = 1; });
}

// Recording the door as open matters as much as clearing its cells: rebuildSolid would otherwise
// make it solid again.
void openDoor(int d) {
  if (d < 0 || d >= static_cast<int>(world.doors.size())) return;
  if (static_cast<int>(world.doorOpen.size()) <= d) world.doorOpen.resize(world.doors.size(), 0);
  world.doorOpen[d] = 1;
  const Md2Model& door = world.doors[d];
  forCross(door.cellX, door.cellLevel, door.cellZ, door.carpismaX, door.carpismaY, door.carpismaZ,
           [](Cell& c) { c.solid = 0; });
}

// doorOpen grows only when a door is opened, so a door past its end counts as closed.
bool doorIsOpen(int d) {
  return d >= 0 && d < static_cast<int>(world.doorOpen.size()) && world.doorOpen[d] == 1;
}

// Gate marks are left as they are. A boxIndex of 0 is also the first box's index, so it does not
// by itself mean that the cell has no box.
void rebuildSolid() {
  for (int x = 0; x < mapSizeX; ++x) {
    for (int z = 0; z < mapSizeZ; ++z) {
      for (int l = 0; l < mapLevels; ++l) {
        world.grid[x][z][l].solid = 0;
        world.grid[x][z][l].boxIndex = 0;
      }
    }
  }
  markBoxes();
  for (size_t o = 0; o < world.mapObjects.size(); ++o) {
    markObjectCross(static_cast<int>(o), CrossMarks::Solid);
  }
  for (int d = 0; d < static_cast<int>(world.doors.size()); ++d) {
    if (!doorIsOpen(d)) markDoorCross(d);
  }
}
