// The editor's placements and property keys, applied by the level generator.
#include "builder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "app/resources.h"
#include "app/shell.h"
#include "game/actors.h"
#include "platform/data_folder.h"
#include "world/elements.h"
#include "world/map_load.h"
#include "world/world.h"

namespace {

std::string levelName;
bool sound = true;

void refuse(const std::string& why) {
  std::fprintf(stderr, "blastwick-levels: %s: %s\n", levelName.c_str(), why.c_str());
  sound = false;
}

std::string at(int x, int level, int z) {
  return "(" + std::to_string(x) + ", " + std::to_string(level) + ", " + std::to_string(z) + ")";
}

// Where the keypad can take an element: the box moves stop at the map's last cell, the other
// marks need a cell of the used map.
bool inMap(int x, int level, int z) {
  return x >= 0 && x < mapSizeX && z >= 0 && z < mapSizeZ && level >= 0 && level < mapLevels;
}

Box* selectBox(int box) {
  if (box < 0 || box >= world.boxCount) {
    refuse("no box " + std::to_string(box));
    return nullptr;
  }
  world.currentBox = box;
  return &world.boxes[box];
}

void setCell(ObjectDef& o, int x, int level, int z) {
  o.cellX = x;
  o.cellLevel = level;
  o.cellZ = z;
}

// The frame after an edit draws the object, and drawing takes its cell from its position.
void followPosition(ObjectDef& o) { o.updateCellFromPosition(); }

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
  world = *fresh;
  clearWorldForLoad();
}

void setPlayerStart(const Vector3& position) { mymd2.position = position; }

bool levelIsSound() { return sound; }

int listSlot(const char* path) {
  std::ifstream list(resolveDataPath(shell.dataRoot + "textures.txt"));
  std::string line;
  int count = 0;
  if (std::getline(list, line)) count = std::atoi(line.c_str());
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
  const int previous = world.currentBox;
  world.boxCount += 1;
  world.currentBox = world.boxCount - 1;
  Box& b = world.boxes[world.currentBox];
  b.index = world.currentBox;
  b.cellX = x;
  b.cellLevel = level;
  b.cellZ = z;
  b.x = x * cellSize;
  b.y = level * cellSize;
  b.z = z * cellSize;
  b.currentY = b.y;
  if (world.currentBox == 0) {
    std::fill(std::begin(b.faceTextures), std::end(b.faceTextures), 21);
  } else {
    std::copy(std::begin(world.boxes[previous].faceTextures),
              std::end(world.boxes[previous].faceTextures), b.faceTextures);
  }
  b.UzunX = b.UzunY = b.UzunZ = 40.0f;
  computeCorners(b);
  markBoxes();
  return world.currentBox;
}

void growBox(int box, int dx, int dy, int dz) {
  Box* b = selectBox(box);
  if (!b) return;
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
  if (b->Patlayabilir) {
    refuse("box " + std::to_string(box) + " is explodable already");
    return;
  }
  b->Patlayabilir = 1;
  Md2Model blast;
  const AnimRange breaking = {0, 10};
  blast.setAnimationRanges(&breaking, 1);
  blast.load(shell.dataRoot + "MD2s\\BoxExplode2.md2", "",
             static_cast<int>(res.textureTable[b->faceTextures[b->BoxYon]]), 1);
  blast.position = vec3(b->x + 20.0f, b->y + 2.0f, b->z + 20.0f);
  blast.animFps = 4.0f;
  blast.KosmaHizi = 0.8f;
  blast.animating = 1;
  blast.setAnimation(0);
  blast.wallClamp = 0;
  blast.ownerIndex = world.currentBox;
  world.boxBlasts.push_back(blast);
  computeCorners(*b);
}

// Each press makes the power-up anew in place of the last one; the end result of pressing up to
// `kind` is one power-up of that kind.
void hidePowerUp(int box, int kind) {
  Box* b = selectBox(box);
  if (!b) return;
  if (kind < 1 || kind > 32 || b->hasPowerUp) {
    refuse("power-up " + std::to_string(kind) + " for box " + std::to_string(box));
    return;
  }
  b->powerUpKind = kind;
  ObjectDef p;
  setCell(p, b->cellX, b->cellLevel, b->cellZ);
  p.powerUpKind = kind;
  p.ownerBox = world.currentBox;
  p.position = vec3(b->x + 20.0f, b->y + 2.0f, b->z + 20.0f);
  loadPowerUpDefinition(p);
  b->hasPowerUp = 1;
  world.powerUps.push_back(p);
  if (Cell* c = cellAt(b->cellX, b->cellLevel, b->cellZ)) {
    c->reserved = static_cast<int32_t>(world.powerUps.size()) - 1;
  }
  computeCorners(*b);
}

// The distance counter starts from 0 for a box without a mover: the first D makes the mover,
// the others lengthen it.
void makeSliding(int box, int axis, int distance) {
  Box* b = selectBox(box);
  if (!b) return;
  const bool moving = std::any_of(world.boxMovers.begin(), world.boxMovers.end(),
                                  [box](const BoxMover& m) { return m.box == box; });
  if (moving || axis < 0 || axis > 2 || distance < 1) {
    refuse("mover for box " + std::to_string(box));
    return;
  }
  BoxMover m;
  m.axis = axis;
  m.distance = distance;
  m.box = box;
  m.speed = 0.4f;
  m.start = vec3(b->x, b->y, b->z);
  world.boxMovers.push_back(m);
  // Moving boxes are marked in the grid from cell (0, 0, 0).
  for (const BoxMover& each : world.boxMovers) {
    Box& moved = world.boxes[each.box];
    moved.cellX = moved.cellLevel = moved.cellZ = 0;
  }
  computeCorners(*b);
}

void makeSinking(int box, int slowerSteps) {
  Box* b = selectBox(box);
  if (!b) return;
  b->KutuDusebilir = 1;
  for (int i = 0; i < slowerSteps; ++i) b->AzalmaHizi -= 0.1f;
  computeCorners(*b);
}

// ---- Spikes and gold ----------------------------------------------------------------------

void placeSpike(int x, int level, int z) {
  Cell* cell = inMap(x, level, z) ? cellAt(x, level, z) : nullptr;
  if (!cell || cell->deadly) {
    refuse("no room for a spike at " + at(x, level, z));
    return;
  }
  ObjectDef s;
  s.load(shell.dataRoot + "diken.txt");
  s.texture = static_cast<int>(res.textureTable[4]);
  setCell(s, x, level, z);
  world.spikes.push_back(s);
  world.spikeCount += 1;
  world.currentSpike += 1;
  cell->deadly = 1;
}

void placeGold(int x, int level, int z) {
  Cell* cell = inMap(x, level, z) ? cellAt(x, level, z) : nullptr;
  if (!cell || cell->hasGold) {
    refuse("no room for gold at " + at(x, level, z));
    return;
  }
  ObjectDef g;
  g.load(shell.dataRoot + "altin.txt");
  g.texture = static_cast<int>(res.textureTable[5]);
  world.golds.push_back(g);
  world.currentGold += 1;
  // Every piece starts from the first one's cell and position, (0, 0, 0), and moves by whole
  // cells, so its position is its cell's corner.
  ObjectDef& placed = world.golds[world.currentGold];
  setCell(placed, x, level, z);
  placed.position = vec3(x * cellSize, level * cellSize, z * cellSize);
  cell->hasGold = 1;
  cell->goldIndex = world.currentGold;
}

// ---- Towers and puzzles -----------------------------------------------------------------

int placeTower(int x, int level, int z) {
  // The tower keys let a tower reach x = mapSizeX and z = mapSizeZ.
  if (x < 0 || x > mapSizeX || z < 0 || z > mapSizeZ || level < 0) {
    refuse("tower outside the map at " + at(x, level, z));
    return 0;
  }
  ObjectDef t;
  t.load(shell.dataRoot + "kule.txt");
  t.texture = static_cast<int>(res.textureTable[21]);
  setCell(t, x, level, z);
  world.towers.push_back(t);
  world.currentTower = static_cast<int32_t>(world.towers.size()) - 1;
  world.towerParams.push_back(TowerParams{});
  return world.currentTower;
}

void tuneTower(int tower, int rangeSteps, int damageSteps, int speedSteps, int frequencySteps) {
  if (tower < 0 || tower >= static_cast<int>(world.towerParams.size())) {
    refuse("no tower " + std::to_string(tower));
    return;
  }
  world.currentTower = tower;
  TowerParams& p = world.towerParams[tower];
  const int rangeSign = rangeSteps < 0 ? -1 : 1, damageSign = damageSteps < 0 ? -1 : 1;
  const int speedSign = speedSteps < 0 ? -1 : 1, frequencySign = frequencySteps < 0 ? -1 : 1;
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
  world.currentPuzzle += 1;
  Panel p;
  p.texture = static_cast<int32_t>(res.wallPicture);
  p.visible = 1;
  p.cellX = x;
  p.cellLevel = level;
  p.cellZ = z;
  p.Yon = yon;
  world.puzzles.push_back(p);
  return static_cast<int>(world.puzzles.size()) - 1;
}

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
  const bool listed = std::find(res.objectFileTable, res.objectFileTable + res.objectFileCount,
                                name) != res.objectFileTable + res.objectFileCount;
  if (!listed || static_cast<int>(world.mapObjects.size()) >= maxMapObjects) {
    refuse("object " + name + " cannot be placed");
    return 0;
  }
  const int o = world.currentObject + 1;
  ObjectDef object;
  const std::string path = shell.dataRoot + "objects\\" + name;
  if (!known(path)) return 0;
  object.load(path);
  object.carpismaX = object.carpismaY = object.carpismaZ = 0;
  if (name == "buzul.txt") {
    object.texture = static_cast<int>(res.textureTable[46]);
  } else if (name == "demircit.txt" || name == "demircit3.txt" || name == "demircit2.txt") {
    object.texture = static_cast<int>(res.panelTextures[0]);
  } else if (name == "bossbuz.txt") {
    object.texture = static_cast<int>(res.textureTable[38]);
  } else if (name == "sutun.txt") {
    object.texture = static_cast<int>(res.textureTable[39]);
  } else if (name == "gate.txt") {
    object.texture = static_cast<int>(res.panelTextures[1]);
  } else if (name == "panel.txt") {
    object.texture = static_cast<int>(res.panelTextures[3]);
  }
  if (name == "demircit3.txt") {
    object.size = 120.0f;
  } else if (name == "demircit2.txt") {
    object.size = 80.0f;
  } else if (name == "gate.txt") {
    object.size = 220.0f;
  }
  object.active = 1;
  object.position = vec3(x * cellSize, level * cellSize, z * cellSize);
  if (name == "gate.txt") {
    world.gateQuads.push_back(gateFrame(object.position));
    world.objectGateQuad[o] = static_cast<int32_t>(world.gateQuads.size()) - 1;
    world.gateModels.push_back(makeGateModel(o));
  }
  if (name == "panel.txt") world.panelObjects.push_back(o);
  world.currentObject = o;
  followPosition(object);
  world.mapObjects.push_back(object);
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
    const int32_t frame = world.objectGateQuad[object];
    if (hasGateTexture(o.texture) && frame >= 0) {
      Panel& q = world.gateQuads[frame];
      const Vector3 p = o.position;
      q.corners[0].x() = q.corners[1].x() = p.x() + 30.0f;
      q.corners[2].x() = q.corners[3].x() = p.x() + 90.0f;
      q.corners[0].y() = q.corners[3].y() = p.y() + 72.0f;
      q.corners[1].y() = q.corners[2].y() = p.y() + 12.0f;
      for (Vector3& c : q.corners) c.z() = p.z();
    }
  }
  followPosition(o);
}

void turnObject(int object, int steps) {
  if (object < 0 || object >= static_cast<int>(world.mapObjects.size())) {
    refuse("no object " + std::to_string(object) + " to turn");
    return;
  }
  world.currentObject = object;
  for (int i = 0; i < steps; ++i) world.mapObjects[object].angle += 2.0f;
}

void blockObject(int object, int crossX, int crossY, int crossZ) {
  if (object < 0 || object >= static_cast<int>(world.mapObjects.size())) {
    refuse("no object " + std::to_string(object) + " to block");
    return;
  }
  world.currentObject = object;
  ObjectDef& o = world.mapObjects[object];
  o.carpismaX += crossX;
  o.carpismaY += crossY;
  o.carpismaZ += crossZ;
  followPosition(o);
  world.objectBlok[object] = 1;
  markObjectCross(object, CrossMarks::Solid);
  if (isWarpGate(o)) markObjectCross(object, CrossMarks::Gate);
}

// ---- Lasers and doors ---------------------------------------------------------------------

int placeLaser(const Vector3& player) {
  Laser l;
  l.Point1 = vec3(player.x(), player.y(), player.z() - 40.0f);
  l.Point2 = player;
  world.currentLaser += 1;
  world.lasers.push_back(l);
  return static_cast<int>(world.lasers.size()) - 1;
}

void nudgeLaser(int laser, int point, int axis, int steps) {
  if (laser < 0 || laser >= static_cast<int>(world.lasers.size()) || point < 1 || point > 2 ||
      axis < 0 || axis > 2) {
    refuse("no laser " + std::to_string(laser) + " to move");
    return;
  }
  world.currentLaser = laser;
  Vector3& p = point == 1 ? world.lasers[laser].Point1 : world.lasers[laser].Point2;
  const float step = steps < 0 ? -5.0f : 5.0f;
  for (int i = 0; i < std::abs(steps); ++i) p.XYZ[axis] += step;
}

int placeDoor(const Vector3& player) {
  if (static_cast<int>(world.doors.size()) >= maxDoors) {
    refuse("the door table is full");
    return 0;
  }
  Md2Model d;
  d.kind = 0;  // the editor's model choice, which a door does not keep in the file
  const AnimRange swing = {0, 16};
  d.setAnimationRanges(&swing, 1);
  d.load(shell.dataRoot + "MD2s\\denemekapi.md2", "", static_cast<int>(res.panelTextures[4]), 1);
  d.position = player;
  d.animFps = 8.0f;
  d.KosmaHizi = 0.8f;
  d.animating = 1;
  d.setAnimation(0);
  d.wallClamp = 0;
  // The model's update takes its cell from its position in the next frame.
  d.cellX = cellOf(player.x());
  d.cellZ = cellOf(player.z());
  d.cellLevel = cellOf(player.y());
  world.doors.push_back(d);
  world.currentDoor += 1;
  world.doorCodes.push_back(0);
  return static_cast<int>(world.doors.size()) - 1;
}

void turnDoor(int door, int steps) {
  if (door < 0 || door >= static_cast<int>(world.doors.size())) {
    refuse("no door " + std::to_string(door) + " to turn");
    return;
  }
  world.currentDoor = door;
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
  const Vector3 cursor = vec3(x * cellSize, 25.0f + level * cellSize, z * cellSize);
  const int first = static_cast<int>(world.creatures.size());
  const int count = modelChoice == 11 ? 2 : 1;
  for (int k = 0; k < count; ++k) {
    Md2Model m;
    m.kind = modelChoice + k;
    const AnimRange boss[3] = {{0, 17}, {17, 34}, {70, 80}};
    const AnimRange usual[3] = {{40, 45}, {70, 80}, {178, 183}};
    m.setAnimationRanges(modelChoice == 11 ? boss : usual, 3);
    m.load(res.modelPathTable[modelChoice + k], "",
           static_cast<int>(res.modelTextures[modelChoice - k]), 3);
    m.position = m.target = vec3(cursor.x() + 20.0f, cursor.y(), cursor.z() + 20.0f);
    const bool special = m.kind == 11 || m.kind == 12;
    m.animFps = special ? 22.0f : 8.0f;
    m.showHealthBar = special ? 0 : 1;
    m.KosmaHizi = 0.8f;
    m.arrived = 1;
    m.animating = 1;
    m.setAnimation(0);
    m.wallClamp = 0;
    m.Hak = 100;
    m.slowDuration = 10000;
    world.creatures.push_back(m);
    world.creatureEmitters.push_back(ballisticBody(15.0f, vec3(0, 10.0f, 0), vec3(2.2f, 6.0f, 0)));
    world.creatureCount += 1;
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
    m.animFps += sign * 0.4f;
  }
  for (int i = 0; i < std::abs(turnSteps); ++i) m.DonmeHizi += turnSteps < 0 ? -1 : 1;
}
