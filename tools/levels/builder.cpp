// The editor's placements and property keys, applied by the level generator.
#include "builder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "core/resources.h"
#include "core/shell.h"
#include "game/actors.h"
#include "platform/data_folder.h"
#include "world/elements.h"
#include "world/map_load.h"
#include "world/world.h"

namespace {

// Builds a level by editing the global `world` in place, one call per element. beginLevel has to
// come first, because it replaces the whole world; the place functions then return indices that
// the grow, tune, nudge, turn and block functions take. Each call checks its arguments before it
// changes an element, and a bad request goes through refuse, which prints the reason and clears
// the shared `sound` flag. A refused placement returns 0, which can also be a real index, so
// levelIsSound is the way to learn whether the level is complete.
std::string levelName;
// Nothing sets this back to true, not even beginLevel, so one refusal also counts against later
// levels of the same run. buildLevels stops at the first level that is not sound.
bool sound = true;

void refuse(const std::string& why) {
  std::fprintf(stderr, "blastwick-levels: %s: %s\n", levelName.c_str(), why.c_str());
  sound = false;
}

std::string at(int x, int level, int z) {
  return "(" + std::to_string(x) + ", " + std::to_string(level) + ", " + std::to_string(z) + ")";
}

// Checks the index, makes the box the current one and returns a pointer into the world's table.
// After a refusal it returns null and the selection stays as it was, so callers return at once.
Box* selectBox(int box) {
  if (box < 0 || box >= world.boxCount) {
    refuse("no box " + std::to_string(box));
    return nullptr;
  }
  world.currentBox = box;
  return &world.boxes[box];
}

// The frame after an edit draws the object, and drawing takes its cell from its position.
void followPosition(ObjectDef& o) { o.updateCellFromPosition(); }

// An empty result from resolveDataPath means the file was not found; the refusal is already made
// here, so a caller only has to stop.
bool known(const std::string& logical) {
  if (!resolveDataPath(logical).empty()) return true;
  refuse(logical + " is not in the data folder");
  return false;
}

}  // namespace

void beginLevel(const std::string& name) {
  levelName = name;
  // The grid alone is 25 MB: the fresh copy lives on the heap.
  static const std::unique_ptr<const World> fresh = std::make_unique<World>();
  // `fresh` is built on the first call and is const, so each level starts from the same state,
  // whatever the one before left in the tables.
  world = *fresh;
  clearWorldForLoad();
  setMapPlayer(&mymd2);
}

void setPlayerStart(const Vector3& position) { mymd2.position = position; }

bool levelIsSound() { return sound; }

// The first line of the list is a count, then comes one path per line; the third path has k = 2
// and so slot 26. Paths are compared exactly, including case and slashes. An entry that is not
// found is refused and gives 0.
int listSlot(const char* path) {
  std::ifstream list(resolveDataPath(shell.dataRoot + "textures.txt"));
  std::string line;
  int count = 0;
  if (std::getline(list, line)) count = std::atoi(line.c_str());
  // Stopping at k = 231 keeps the highest slot at 255, the limit paintBox accepts too.
  for (int k = 0; k < count && k < 256 - 24 && std::getline(list, line); ++k) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line == path) return 24 + k;
  }
  refuse(std::string("\"") + path + "\" is not in textures.txt");
  return 0;
}

// ---- Boxes ------------------------------------------------------------------------------

int placeBox(int x, int level, int z) {
  if (!inMap(x, level, z)) {
    refuse("box outside the map at " + at(x, level, z));
    return 0;
  }
  if (world.boxCount == maxBoxes) {
    refuse("the box table is full");
    return 0;
  }
  // Saved before currentBox moves on, because setUpBox is also given the box that was selected
  // until now. Which box was touched last is therefore part of the input of a placement.
  const int previous = world.currentBox;
  world.boxCount += 1;
  world.currentBox = world.boxCount - 1;
  setUpBox(world.boxes[world.currentBox], world.currentBox, x, level, z, world.boxes[previous]);
  markBoxes();
  return world.currentBox;
}

// Grows the box one cell at a time, and after each step rebuilds the solid marks and the corners.
// Length, cell count and texture repeat have to move together: dx = 2 adds 80 units, 2 cells and 2
// repeats.
void growBox(int box, int dx, int dy, int dz) {
  Box* b = selectBox(box);
  if (!b) return;
  // Tested for all three axes before the first step, so a refused call leaves the size alone.
  if (dx < 0 || dy < 0 || dz < 0) {
    refuse("boxes only grow here");
    return;
  }
  for (int i = 0; i < dx; ++i) {
    b->UzunX += 40.0f;
    b->sizeX += 1;
    b->texRepeat[0] += 1.0f;
    rebuildSolid();
    computeCorners(*b);
  }
  for (int i = 0; i < dy; ++i) {
    b->UzunY += 40.0f;
    b->sizeLevels += 1;
    // The vertical repeat counts down as the box grows, while the other two count up.
    b->texRepeat[1] -= 1.0f;
    rebuildSolid();
    computeCorners(*b);
  }
  for (int i = 0; i < dz; ++i) {
    b->UzunZ += 40.0f;
    b->sizeZ += 1;
    b->texRepeat[2] += 1.0f;
    rebuildSolid();
    computeCorners(*b);
  }
}

void paintBox(int box, int slot) {
  Box* b = selectBox(box);
  if (!b) return;
  // Slot numbers run from 0 to 255; the test comes before the loop so that no face is painted with
  // a bad one.
  if (slot < 0 || slot > 255) {
    refuse("no texture slot " + std::to_string(slot));
    return;
  }
  for (int face = 0; face < 6; ++face) {
    b->BoxYon = face;
    b->faceTextures[face] = slot;
  }
  b->BoxYon = 0;
  computeCorners(*b);
}

void makeExplodable(int box) {
  Box* b = selectBox(box);
  if (!b) return;
  // A second call would append another blast entry for the same box.
  if (b->Patlayabilir) {
    refuse("box " + std::to_string(box) + " is explodable already");
    return;
  }
  b->Patlayabilir = 1;
  world.boxBlasts.push_back(makeBoxBlast(*b, world.currentBox));
  computeCorners(*b);
}

// Each press makes the power-up anew in place of the last one; the end result of pressing up to
// `kind` is one power-up of that kind.
void hidePowerUp(int box, int kind) {
  Box* b = selectBox(box);
  if (!b) return;
  // A box hides one power-up at most, so a second call for the same box is refused, whatever its
  // kind.
  if (kind < 1 || kind > 32 || b->hasPowerUp) {
    refuse("power-up " + std::to_string(kind) + " for box " + std::to_string(box));
    return;
  }
  // The kind has to be in the box first, because boxPowerUp is handed the box and not the kind.
  b->powerUpKind = kind;
  addPowerUp(boxPowerUp(*b, world.currentBox));
  b->hasPowerUp = 1;
  computeCorners(*b);
}

// The distance counter starts from 0 for a box without a mover: the first D makes the mover,
// the others lengthen it.
void makeSliding(int box, int axis, int distance) {
  Box* b = selectBox(box);
  if (!b) return;
  // Movers refer to their box by index, so a search through the table shows whether this box has
  // one; a box gets one mover at most.
  const bool moving = std::any_of(world.boxMovers.begin(), world.boxMovers.end(),
                                  [box](const BoxMover& m) { return m.box == box; });
  if (moving || axis < 0 || axis > 2 || distance < 1) {
    refuse("mover for box " + std::to_string(box));
    return;
  }
  addBoxMover(box, axis, distance);
  computeCorners(*b);
}

void makeSinking(int box, int slowerSteps) {
  Box* b = selectBox(box);
  if (!b) return;
  b->KutuDusebilir = 1;
  // Repeated subtraction rounds at each step, so a single subtraction of slowerSteps * 0.1f could
  // differ in the last bits. Calling the function again lowers the value further.
  for (int i = 0; i < slowerSteps; ++i) b->AzalmaHizi -= 0.1f;
  computeCorners(*b);
}

// ---- Spikes and gold ----------------------------------------------------------------------

void placeSpike(int x, int level, int z) {
  // inMap is asked first, so cellAt is not called for a cell outside the map; null stands for such
  // a cell in the test below.
  Cell* cell = inMap(x, level, z) ? cellAt(x, level, z) : nullptr;
  if (!cell || cell->deadly) {
    refuse("no room for a spike at " + at(x, level, z));
    return;
  }
  addSpike(x, level, z);
}

void placeGold(int x, int level, int z) {
  Cell* cell = inMap(x, level, z) ? cellAt(x, level, z) : nullptr;
  // One piece per cell: a cell already marked with gold is refused, like one outside the map.
  if (!cell || cell->hasGold) {
    refuse("no room for gold at " + at(x, level, z));
    return;
  }
  // Every piece starts from the first one's cell and position, (0, 0, 0), and moves by whole
  // cells, so its position is its cell's corner.
  addGold(x, level, z, vec3(x * cellSize, level * cellSize, z * cellSize));
}

// ---- Towers and puzzles -----------------------------------------------------------------

int placeTower(int x, int level, int z) {
  // The tower keys let a tower reach x = mapSizeX and z = mapSizeZ.
  if (x < 0 || x > mapSizeX || z < 0 || z > mapSizeZ || level < 0) {
    refuse("tower outside the map at " + at(x, level, z));
    return 0;
  }
  return addTower(x, level, z);
}

// Each argument is a signed number of key steps from the tower's present values: rangeSteps = -2
// lowers Mesafe by 16, and damageSteps = 3 raises Hasar by 12. A second call adds to the first.
void tuneTower(int tower, int rangeSteps, int damageSteps, int speedSteps, int frequencySteps) {
  if (tower < 0 || tower >= static_cast<int>(world.towerParams.size())) {
    refuse("no tower " + std::to_string(tower));
    return;
  }
  world.currentTower = tower;
  TowerParams& p = world.towerParams[tower];
  const int rangeSign = rangeSteps < 0 ? -1 : 1, damageSign = damageSteps < 0 ? -1 : 1;
  const int speedSign = speedSteps < 0 ? -1 : 1, frequencySign = frequencySteps < 0 ? -1 : 1;
  // The float values are changed step by step, as key presses would, so they collect the same
  // rounding.
  for (int i = 0; i < std::abs(rangeSteps); ++i) p.Mesafe += rangeSign * 8.0f;
  for (int i = 0; i < std::abs(damageSteps); ++i) p.Hasar += damageSign * 4;
  for (int i = 0; i < std::abs(speedSteps); ++i) p.Hiz += speedSign * 0.4f;
  for (int i = 0; i < std::abs(frequencySteps); ++i) p.Frekans += frequencySign * 40;
}

int placePuzzle(int x, int level, int z, int yon) {
  if (x < 0 || x > mapSizeX || z < 0 || z > mapSizeZ || level < 0 || yon < 0 || yon > 2) {
    refuse("puzzle at " + at(x, level, z));
    return 0;
  }
  // makePuzzle supplies the defaults; the cell and Yon must be filled in before addPuzzle receives
  // the panel.
  Panel p = makePuzzle();
  p.cellX = x;
  p.cellLevel = level;
  p.cellZ = z;
  p.Yon = yon;
  return addPuzzle(p);
}

// Takes a texture name, not a textureTable slot as paintBox does; 0 is refused.
void showOnPuzzle(int puzzle, int textureName) {
  if (puzzle < 0 || puzzle >= static_cast<int>(world.puzzles.size()) || textureName == 0) {
    refuse("picture for puzzle " + std::to_string(puzzle));
    return;
  }
  world.puzzles[puzzle].texture = textureName;
}

// ---- Map objects --------------------------------------------------------------------------

int placeObject(const char* file, int x, int level, int z) {
  const std::string name = file;
  // The name must match an entry of the object file table exactly.
  const bool listed = std::find(res.objectFileTable, res.objectFileTable + res.objectFileCount,
                                name) != res.objectFileTable + res.objectFileCount;
  if (!listed || static_cast<int>(world.mapObjects.size()) >= maxMapObjects) {
    refuse("object " + name + " cannot be placed");
    return 0;
  }
  const int o = world.currentObject + 1;
  // Checked before currentObject moves on, so a missing file does not use up a number.
  if (!known(shell.dataRoot + "objects\\" + name)) return 0;
  world.currentObject = o;
  addMapObject(makeMapObject(name, vec3(x * cellSize, level * cellSize, z * cellSize)), name, o);
  return o;
}

void nudgeObject(int object, int axis, int steps) {
  if (object < 0 || object >= static_cast<int>(world.mapObjects.size()) || axis < 0 || axis > 2) {
    refuse("no object " + std::to_string(object) + " to move");
    return;
  }
  world.currentObject = object;
  ObjectDef& o = world.mapObjects[object];
  const float step = steps < 0 ? -4.0f : 4.0f;
  for (int i = 0; i < std::abs(steps); ++i) {
    o.position.XYZ[axis] += step;
    // A negative entry means that the object has no gate quad to carry along.
    const int32_t frame = world.objectGateQuad[object];
    if (hasGateTexture(o.texture) && frame >= 0) {
      Panel& q = world.gateQuads[frame];
      const Vector3 p = o.position;
      // The quad is rebuilt from the object's new position: 60 units wide and 60 high, from 30 to
      // 90 in x and from 12 to 72 in y, flat at the object's z. An object at x = 400 gets corners
      // at 430 and 490.
      q.corners[0].x() = q.corners[1].x() = p.x() + 30.0f;
      q.corners[2].x() = q.corners[3].x() = p.x() + 90.0f;
      q.corners[0].y() = q.corners[3].y() = p.y() + 72.0f;
      q.corners[1].y() = q.corners[2].y() = p.y() + 12.0f;
      for (Vector3& c : q.corners) c.z() = p.z();
    }
  }
  // The cell is derived from the position, so once after the last step is enough.
  followPosition(o);
}

void turnObject(int object, int steps) {
  if (object < 0 || object >= static_cast<int>(world.mapObjects.size())) {
    refuse("no object " + std::to_string(object) + " to turn");
    return;
  }
  world.currentObject = object;
  // Only positive steps turn the object, and the angle is not wrapped: 200 steps add 400 degrees.
  for (int i = 0; i < steps; ++i) world.mapObjects[object].angle += 2.0f;
}

void blockObject(int object, int crossX, int crossY, int crossZ) {
  if (object < 0 || object >= static_cast<int>(world.mapObjects.size())) {
    refuse("no object " + std::to_string(object) + " to block");
    return;
  }
  world.currentObject = object;
  ObjectDef& o = world.mapObjects[object];
  // The cross values are added to those the object already has, so a second call widens the cross
  // again.
  o.carpismaX += crossX;
  o.carpismaY += crossY;
  o.carpismaZ += crossZ;
  followPosition(o);
  world.objectBlok[object] = 1;
  // markObjectCross gets only the index, so the cell and the cross sizes have to be in the table
  // before this call. Warp gates get a second set of marks on top of the solid ones.
  markObjectCross(object, CrossMarks::Solid);
  if (isWarpGate(o)) markObjectCross(object, CrossMarks::Gate);
}

// ---- Lasers and doors ---------------------------------------------------------------------

int placeLaser(const Vector3& player) { return addLaser(makeLaser(player)); }

void nudgeLaser(int laser, int point, int axis, int steps) {
  if (laser < 0 || laser >= static_cast<int>(world.lasers.size()) || point < 1 || point > 2 ||
      axis < 0 || axis > 2) {
    refuse("no laser " + std::to_string(laser) + " to move");
    return;
  }
  world.currentLaser = laser;
  // Only the chosen end moves; the other end stays, so the beam changes its length or slant. With
  // steps = -3 the end moves by -15 units.
  Vector3& p = point == 1 ? world.lasers[laser].Point1 : world.lasers[laser].Point2;
  const float step = steps < 0 ? -5.0f : 5.0f;
  for (int i = 0; i < std::abs(steps); ++i) p.XYZ[axis] += step;
}

int placeDoor(const Vector3& player) {
  if (static_cast<int>(world.doors.size()) >= maxDoors) {
    refuse("the door table is full");
    return 0;
  }
  Md2Model d = makeDoor(player);
  d.kind = 0;  // the editor's model choice, which a door does not keep in the file
  // The model's update takes its cell from its position in the next frame.
  d.cellX = cellOf(player.x());
  d.cellZ = cellOf(player.z());
  d.cellLevel = cellOf(player.y());
  addDoor(d);
  world.currentDoor += 1;
  // Codes are held in a table parallel to the doors, so each new door needs its entry here;
  // setDoorCode relies on the shared index.
  world.doorCodes.push_back(0);
  return static_cast<int>(world.doors.size()) - 1;
}

void turnDoor(int door, int steps) {
  if (door < 0 || door >= static_cast<int>(world.doors.size())) {
    refuse("no door " + std::to_string(door) + " to turn");
    return;
  }
  world.currentDoor = door;
  // A negative count leaves the door as it is.
  for (int i = 0; i < steps; ++i) world.doors[door].aci += 2;
}

void blockDoor(int door, int crossX, int crossY, int crossZ) {
  if (door < 0 || door >= static_cast<int>(world.doors.size())) {
    refuse("no door " + std::to_string(door) + " to block");
    return;
  }
  world.currentDoor = door;
  Md2Model& d = world.doors[door];
  d.carpismaX += crossX;
  d.carpismaY += crossY;
  d.carpismaZ += crossZ;
  // This toggles, unlike the flag of blockObject, so a second call for the same door switches it
  // off again while the cross values keep adding up.
  world.doorBlok[door] = !world.doorBlok[door];
  markDoorCross(door);
}

void setDoorCode(int door, int code) {
  if (door < 0 || door >= static_cast<int>(world.doorCodes.size()) || code < 0) {
    refuse("no door " + std::to_string(door) + " for a code");
    return;
  }
  world.currentDoor = door;
  world.doorCodes[door] = code;
}

// ---- Creatures --------------------------------------------------------------------------

int placeCreatures(int modelChoice, int x, int level, int z) {
  if (modelChoice < 0 || modelChoice > 11 || !inMap(x, level, z)) {
    refuse("creature " + std::to_string(modelChoice) + " at " + at(x, level, z));
    return 0;
  }
  // The cursor stands 25 units above the level's base at the cell's corner; the 20 added below
  // centre the creature. Cell (3, 0, 2) gives (140, 25, 100).
  const Vector3 cursor = vec3(x * cellSize, 25.0f + level * cellSize, z * cellSize);
  const int first = static_cast<int>(world.creatures.size());
  // Choice 11 adds two creatures at the same spot, so the second one has the returned index plus
  // 1.
  const int count = modelChoice == 11 ? 2 : 1;
  for (int k = 0; k < count; ++k) {
    addCreature(modelChoice, k, vec3(cursor.x() + 20.0f, cursor.y(), cursor.z() + 20.0f));
    world.currentCreature += 1;
  }
  return first;
}

void tuneCreature(int creature, int speedSteps, int turnSteps) {
  if (creature < 0 || creature >= static_cast<int>(world.creatures.size())) {
    refuse("no creature " + std::to_string(creature));
    return;
  }
  world.currentCreature = creature;
  Md2Model& m = world.creatures[creature];
  const float sign = speedSteps < 0 ? -1.0f : 1.0f;
  for (int i = 0; i < std::abs(speedSteps); ++i) {
    m.KosmaHizi += sign * 0.1f;
    // The animation rate changes along with the running speed: 10 steps add 1.0 to the speed and
    // 4.0 to the frame rate.
    m.animFps += sign * 0.4f;
  }
  for (int i = 0; i < std::abs(turnSteps); ++i) m.DonmeHizi += turnSteps < 0 ? -1 : 1;
}
