// INSERT in every mode with the fields it sets, and the keypad's moves, turns and scaling of the
// current element with the grid marks that follow them.
#include <algorithm>
#include <string>

#include "core/resources.h"
#include "core/shell.h"
#include "world/editor.h"
#include "world/editor_common.h"
#include "world/elements.h"

namespace {

// Every element stays in the used map, as inMap tells for a cell; this is the same for a world
// position: inside the map's extent in x, y and z.
bool positionInMap(const Vector3& p) {
  return p.x() >= 0 && p.x() < mapSizeX * cellSize && p.z() >= 0 && p.z() < mapSizeZ * cellSize &&
         p.y() >= 0 && p.y() < mapLevels * cellSize;
}

struct Step {
  int dx, dl, dz;
};
Step stepOf(MoveAxis axis, int sign) {
  switch (axis) {
    case MoveAxis::X: return {sign, 0, 0};
    case MoveAxis::Level: return {0, sign, 0};
    default: return {0, 0, sign};
  }
}
// The position component an axis moves: x 0, y 1, z 2.
int componentOf(MoveAxis axis) {
  return axis == MoveAxis::X ? 0 : axis == MoveAxis::Level ? 1 : 2;
}

std::string full(const char* table, int capacity) {
  return std::string(table) + " tablosu dolu: en fazla " + std::to_string(capacity);
}

// ---- INSERT ----

// modelChoice 11 places the boss and its rider, entries 11 and 12 of the model list.
void placeCreatures() {
  const EditorSettings& e = editorSettings;
  const int choice = e.modelChoice;
  const int n = choice == 11 ? 2 : 1;
  if (choice < 0 || choice + n > modelCount()) {
    editorSay("Model listesinde " + std::to_string(choice) + ". model yok");
    return;
  }
  if (world.creatures.size() + n > static_cast<size_t>(maxCreatures)) {
    editorSay(full("Yaratik", maxCreatures));
    return;
  }
  const Vector3 at = vec3(e.placeCursor.x() + 20.0f, e.placeCursor.y(), e.placeCursor.z() + 20.0f);
  for (int k = 0; k < n; ++k) {
    addCreature(choice, k, at);
    world.currentCreature = static_cast<int32_t>(world.creatures.size()) - 1;
  }
}

// A full table refuses the box rather than placing the last one again: that would move a box
// the level already has.
void placeBox(const Md2Model& player) {
  if (world.boxCount >= maxBoxes) {
    editorSay(full("Kutu", maxBoxes));
    return;
  }
  const int x = player.cellX + 1, level = player.cellLevel, z = player.cellZ;
  if (!inMap(x, level, z)) {
    editorSay("Kutu harita d\xFD\xFE\xFDna d\xFC\xFE" "er");
    return;
  }
  const int previous = validIndex(world.currentBox, maxBoxes) ? world.currentBox : 0;
  const int b = std::max(world.boxCount, 0);
  world.boxCount = b + 1;
  world.currentBox = b;
  Box& box = world.boxes[b];
  // A slot may hold a box of an earlier level (a load only overwrites the boxes it reads); a
  // new box starts from the start values, not from what the slot held.
  const Box before = world.boxes[previous];
  box = Box{};
  setUpBox(box, b, x, level, z, before);
  markBoxes();
}

void placeSpike() { addSpike(0, 0, 0); }

// The first piece lies at the origin; each further one one cell along +x from the current piece,
// provided that cell is in the map and holds no gold yet.
void placeGold() {
  const bool hasPrevious = validIndex(world.currentGold, world.golds.size());
  int x = 0, level = 0, z = 0;
  Vector3 position = vec3(0, 0, 0);
  if (hasPrevious) {
    const ObjectDef& p = world.golds[world.currentGold];
    x = p.cellX + 1;
    level = p.cellLevel;
    z = p.cellZ;
    position = vec3(p.position.x() + cellSize, p.position.y(), p.position.z());
  }
  Cell* c = inMap(x, level, z) ? cellAt(x, level, z) : nullptr;
  if (!c) {
    editorSay("Alt\xFDn harita d\xFD\xFE\xFDna d\xFC\xFE" "er");
    return;
  }
  if (hasPrevious && c->hasGold) {
    editorSay("Yandaki h\xFC" "crede alt\xFDn var");
    return;
  }
  addGold(x, level, z, position);
}

void placeTower() { addTower(0, 0, 0); }

void placePuzzle() { addPuzzle(makePuzzle()); }

void placeObject(const Md2Model& player) {
  const int choice = editorSettings.objectFileChoice;
  if (choice < 0 || choice >= objectFiles()) {
    editorSay("Obje listesi bo\xFE");
    return;
  }
  if (world.mapObjects.size() >= static_cast<size_t>(maxMapObjects)) {
    editorSay(full("Obje", maxMapObjects));
    return;
  }
  const Vector3 at = vec3(static_cast<float>(player.cellX + 1) * cellSize,
                          static_cast<float>(player.cellLevel) * cellSize,
                          static_cast<float>(player.cellZ) * cellSize);
  if (!positionInMap(at)) {
    editorSay("Obje harita d\xFD\xFE\xFDna d\xFC\xFE" "er");
    return;
  }
  const std::string& f = res.objectFileTable[choice];
  const int o = static_cast<int>(world.mapObjects.size());
  world.currentObject = o;
  addMapObject(makeMapObject(f, at), f, o);
}

void placeLaser(const Md2Model& player) { addLaser(makeLaser(player.position)); }

void doorCellFromPosition(Md2Model& d) {
  d.cellX = std::max(cellOf(d.position.x()), 0);
  d.cellLevel = std::max(cellOf(d.position.y()), 0);
  d.cellZ = std::max(cellOf(d.position.z()), 0);
}

void placeDoor(const Md2Model& player) {
  if (world.doors.size() >= static_cast<size_t>(maxDoors)) {
    editorSay(full("Kap\xFD", maxDoors));
    return;
  }
  if (!positionInMap(player.position)) {
    editorSay("Kap\xFD harita d\xFD\xFE\xFDna d\xFC\xFE" "er");
    return;
  }
  Md2Model d = makeDoor(player.position);
  d.kind = editorSettings.modelChoice;
  doorCellFromPosition(d);
  addDoor(d);
  world.currentDoor = static_cast<int32_t>(world.doors.size()) - 1;
  world.doorCodes.push_back(0);
}

// ---- Moves ----

void moveCursor(MoveAxis axis, int sign) {
  Vector3& c = editorSettings.placeCursor;
  const int k = componentOf(axis);
  float v = c.XYZ[k] + static_cast<float>(sign) * cellSize;
  if (axis == MoveAxis::Level) {
    if (v < 0) v = 25.0f;
    if (v >= mapLevels * cellSize) return;
  } else if (v < 0 || v > ((axis == MoveAxis::X ? mapSizeX : mapSizeZ) - 1) * cellSize) {
    return;
  }
  c.XYZ[k] = v;
}

// A spike or gold piece moves only into a cell of the map that holds none of its kind.
void moveSpike(const Step& s) {
  if (!validIndex(world.currentSpike, world.spikes.size())) return;
  ObjectDef& spike = world.spikes[world.currentSpike];
  const int x = spike.cellX + s.dx, level = spike.cellLevel + s.dl, z = spike.cellZ + s.dz;
  Cell* to = inMap(x, level, z) ? cellAt(x, level, z) : nullptr;
  if (!to || to->deadly) return;
  Cell* from = cellAt(spike.cellX, spike.cellLevel, spike.cellZ);
  setCell(spike, x, level, z);
  to->deadly = 1;
  // Spikes placed together share the origin cell: it stays deadly while one is left there.
  if (from) {
    from->deadly = std::any_of(world.spikes.begin(), world.spikes.end(), [&](const ObjectDef& o) {
      return cellAt(o.cellX, o.cellLevel, o.cellZ) == from;
    });
  }
}

void moveGold(const Step& s) {
  if (!validIndex(world.currentGold, world.golds.size())) return;
  ObjectDef& gold = world.golds[world.currentGold];
  const int x = gold.cellX + s.dx, level = gold.cellLevel + s.dl, z = gold.cellZ + s.dz;
  Cell* to = inMap(x, level, z) ? cellAt(x, level, z) : nullptr;
  if (!to || to->hasGold) return;
  if (Cell* from = cellAt(gold.cellX, gold.cellLevel, gold.cellZ)) {
    from->hasGold = 0;
    from->goldIndex = 0;
  }
  setCell(gold, x, level, z);
  gold.position = gold.position + vec3(s.dx * cellSize, s.dl * cellSize, s.dz * cellSize);
  to->hasGold = 1;
  to->goldIndex = world.currentGold;
}

// Towers and puzzle panels stop at the map's edges.
template <class Element>
void moveClamped(Element& e, const Step& s) {
  e.cellX = std::clamp(e.cellX + s.dx, 0, mapSizeX - 1);
  e.cellLevel = std::clamp(e.cellLevel + s.dl, 0, mapLevels - 1);
  e.cellZ = std::clamp(e.cellZ + s.dz, 0, mapSizeZ - 1);
}

// A gate's frame hangs in front of it: it follows every move.
void moveGateFrame(int o) {
  const ObjectDef& object = world.mapObjects[o];
  const int q = o < maxMapObjects ? world.objectGateQuad[o] : -1;
  if (!validIndex(q, world.gateQuads.size())) return;
  world.gateQuads[q] = gateFrame(object.position);
}

// An object's collision cross and gate marks go with it when it enters another cell.
void moveObject(MoveAxis axis, int sign) {
  const int o = world.currentObject;
  if (!validIndex(o, world.mapObjects.size())) return;
  ObjectDef& object = world.mapObjects[o];
  Vector3 p = object.position;
  p.XYZ[componentOf(axis)] += static_cast<float>(sign) * 4.0f;
  if (!positionInMap(p)) return;
  const Cell* origin = cellAt(object.cellX, object.cellLevel, object.cellZ);
  const bool gateMarked = isWarpGate(object) && origin && origin->hasGate && origin->gateObject == o;
  const int x = object.cellX, level = object.cellLevel, z = object.cellZ;
  object.position = p;
  moveGateFrame(o);
  object.updateCellFromPosition();
  if (object.cellX == x && object.cellLevel == level && object.cellZ == z) return;
  if (gateMarked) {
    ObjectDef moved = object;
    setCell(object, x, level, z);
    clearObjectCross(o);
    object = moved;
    markObjectCross(o, CrossMarks::Gate);
  }
  rebuildSolid();
}

void moveDoor(MoveAxis axis, int sign) {
  if (!validIndex(world.currentDoor, world.doors.size())) return;
  Md2Model& door = world.doors[world.currentDoor];
  Vector3 p = door.position;
  p.XYZ[componentOf(axis)] += static_cast<float>(sign) * 4.0f;
  if (!positionInMap(p)) return;
  const int x = door.cellX, level = door.cellLevel, z = door.cellZ;
  door.position = p;
  doorCellFromPosition(door);
  if (door.cellX != x || door.cellLevel != level || door.cellZ != z) rebuildSolid();
}

// The hidden power-ups of box b, with their pickup marks, one cell on.
void carryPowerUps(int b, const Step& s) {
  for (size_t i = 0; i < world.powerUps.size(); ++i) {
    ObjectDef& p = world.powerUps[i];
    if (p.ownerBox != b) continue;
    Cell* from = cellAt(p.cellX, p.cellLevel, p.cellZ);
    Cell* to = cellAt(p.cellX + s.dx, p.cellLevel + s.dl, p.cellZ + s.dz);
    if (from && to && from->powerUpIndex == static_cast<int32_t>(i)) {
      to->powerUpKind = from->powerUpKind;
      to->powerUpIndex = from->powerUpIndex;
      to->reserved = from->reserved;
      from->powerUpKind = 0;
      from->powerUpIndex = -1;
      from->reserved = -1;
    }
    setCell(p, p.cellX + s.dx, p.cellLevel + s.dl, p.cellZ + s.dz);
    p.position = p.position + vec3(s.dx * cellSize, s.dl * cellSize, s.dz * cellSize);
  }
}

}  // namespace

void placeElement(const Md2Model& player) {
  switch (editorSettings.mode) {
    case EditorMode::Creature: placeCreatures(); break;
    case EditorMode::Box: placeBox(player); break;
    case EditorMode::Spike: placeSpike(); break;
    case EditorMode::Gold: placeGold(); break;
    case EditorMode::Tower: placeTower(); break;
    case EditorMode::Puzzle: placePuzzle(); break;
    case EditorMode::Object: placeObject(player); break;
    case EditorMode::Laser: placeLaser(player); break;
    case EditorMode::Door: placeDoor(player); break;
  }
}

bool moveBox(MoveAxis axis, int sign) {
  if (!haveBox()) return false;
  const int b = world.currentBox;
  Box& box = world.boxes[b];
  const Step s = stepOf(axis, sign);
  const bool moves = inMap(box.cellX + s.dx, box.cellLevel + s.dl, box.cellZ + s.dz);
  if (moves) {
    if (Cell* origin = cellAt(box.cellX, box.cellLevel, box.cellZ)) origin->explodable = 0;
    box.cellX += s.dx;
    box.cellLevel += s.dl;
    box.cellZ += s.dz;
    box.x += static_cast<float>(s.dx) * cellSize;
    box.y += static_cast<float>(s.dl) * cellSize;
    box.z += static_cast<float>(s.dz) * cellSize;
    if (s.dl != 0) box.currentY = box.y;
    if (Cell* origin = cellAt(box.cellX, box.cellLevel, box.cellZ)) {
      origin->explodable = box.Patlayabilir;
    }
    carryPowerUps(b, s);
  }
  computeCorners(box);
  rebuildSolid();
  return moves;
}

void moveCurrent(MoveAxis axis, int sign) {
  const Step s = stepOf(axis, sign);
  switch (editorSettings.mode) {
    case EditorMode::Creature: moveCursor(axis, sign); break;
    case EditorMode::Box: moveBox(axis, sign); break;
    case EditorMode::Spike: moveSpike(s); break;
    case EditorMode::Gold: moveGold(s); break;
    case EditorMode::Tower:
      if (validIndex(world.currentTower, world.towers.size())) {
        moveClamped(world.towers[world.currentTower], s);
      }
      break;
    case EditorMode::Puzzle:
      if (validIndex(world.currentPuzzle, world.puzzles.size())) {
        moveClamped(world.puzzles[world.currentPuzzle], s);
      }
      break;
    case EditorMode::Object: moveObject(axis, sign); break;
    case EditorMode::Door: moveDoor(axis, sign); break;
    case EditorMode::Laser: break;
  }
}

// Turns stay within one full circle, so a saved angle reads the same after any number of turns.
void turnCurrent(int sign) {
  if (inMode(EditorMode::Door) && validIndex(world.currentDoor, world.doors.size())) {
    int32_t& aci = world.doors[world.currentDoor].aci;
    aci = ((aci + 2 * sign) % 360 + 360) % 360;
  } else if (inMode(EditorMode::Object) && validIndex(world.currentObject, world.mapObjects.size())) {
    float& angle = world.mapObjects[world.currentObject].angle;
    angle += 2.0f * static_cast<float>(sign);
    if (angle >= 360.0f) angle -= 360.0f;
    if (angle < 0.0f) angle += 360.0f;
  }
}

// An object keeps a scale of at least one step: at 0 it vanishes, below it turns inside out.
void scaleCurrent(int sign) {
  if (!inMode(EditorMode::Object) || !validIndex(world.currentObject, world.mapObjects.size())) {
    return;
  }
  float& scale = world.mapObjects[world.currentObject].scale;
  const float next = scale + 0.05f * static_cast<float>(sign);
  if (next >= 0.05f - 1e-4f) scale = next;
}
