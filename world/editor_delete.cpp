// DELETE: the current element of the current mode leaves its table with everything that belongs
// to it, and every index that pointed past it follows it down, so the tables stay compact and a
// save writes a map that loads back to the same world.
#include <algorithm>
#include <string>

#include "world/editor.h"
#include "world/editor_common.h"
#include "world/world.h"

namespace {

template <class T>
void eraseAt(std::vector<T>& table, int i) {
  if (validIndex(i, table.size())) table.erase(table.begin() + i);
}

// An index into a table that lost entry `removed`: the ones past it move down one.
void shiftPast(int32_t& index, int removed) {
  if (index > removed) --index;
}

// The current index after entry `removed` went: the previous entry, or none.
void previousOf(int32_t& current, int removed) {
  if (current >= removed) current = removed - 1;
}

// Every cell of the grid storage, for the marks that hold an index.
template <class F>
void forEveryCell(F visit) {
  for (auto& plane : world.grid) {
    for (auto& row : plane) {
      for (Cell& c : row) visit(c);
    }
  }
}

std::string numbered(const char* name, int i) {
  return std::string(name) + " " + std::to_string(i);
}

// ---- Boxes ----

std::string deleteBox() {
  const int b = world.currentBox;
  const int count = std::min(world.boxCount, maxBoxes);
  Box& box = world.boxes[b];
  // The frame's box pass keeps the origin's explodable mark only for boxes still in the table.
  if (Cell* origin = cellAt(box.cellX, box.cellLevel, box.cellZ)) origin->explodable = 0;
  removeBoxPowerUps(b);
  for (ObjectDef& p : world.powerUps) shiftPast(p.ownerBox, b);
  auto& blasts = world.boxBlasts;
  blasts.erase(std::remove_if(blasts.begin(), blasts.end(),
                              [b](const Md2Model& m) { return m.ownerIndex == b; }),
               blasts.end());
  for (Md2Model& m : blasts) shiftPast(m.ownerIndex, b);
  auto& movers = world.boxMovers;
  movers.erase(std::remove_if(movers.begin(), movers.end(),
                              [b](const BoxMover& m) { return m.box == b; }),
               movers.end());
  for (BoxMover& m : movers) shiftPast(m.box, b);
  world.currentMover = -1;  // found again by the next frame
  std::copy(world.boxes + b + 1, world.boxes + count, world.boxes + b);
  world.boxes[count - 1] = Box{};
  world.boxCount = count - 1;
  for (int k = b; k < world.boxCount; ++k) shiftPast(world.boxes[k].index, b);
  previousOf(world.currentBox, b);
  return numbered("Kutu", b);
}

// ---- Creatures ----

// The boss (model 11) and its rider (model 12) were placed together and go together.
std::string deleteCreature() {
  int first = world.currentCreature;
  int n = 1;
  const auto kindAt = [](int i) {
    return validIndex(i, world.creatures.size()) ? world.creatures[i].kind : -1;
  };
  if (kindAt(first) == 11 && kindAt(first + 1) == 12) n = 2;
  if (kindAt(first) == 12 && kindAt(first - 1) == 11) {
    first -= 1;
    n = 2;
  }
  for (int i = first; i < first + n; ++i) {
    // The HUD counts the creatures still to beat; one that is gone cannot be beaten.
    if (!world.creatures[i].removed && world.remainingCreatures > 0) --world.remainingCreatures;
  }
  world.creatures.erase(world.creatures.begin() + first, world.creatures.begin() + first + n);
  for (int k = 0; k < n; ++k) eraseAt(world.creatureEmitters, first);
  world.creatureCount = std::max(world.creatureCount - n, 0);
  previousOf(world.currentCreature, first);
  std::string said = numbered("Yaratik", first);
  if (n == 2) said += " ve " + std::to_string(first + 1);
  return said;
}

// ---- Spikes and gold ----

// Spikes may share a cell: it stays deadly while one is left there.
std::string deleteSpike() {
  const int s = world.currentSpike;
  const ObjectDef spike = world.spikes[s];
  eraseAt(world.spikes, s);
  world.spikeCount = static_cast<int32_t>(world.spikes.size());
  if (Cell* c = cellAt(spike.cellX, spike.cellLevel, spike.cellZ)) {
    c->deadly = std::any_of(world.spikes.begin(), world.spikes.end(), [&](const ObjectDef& o) {
      return cellAt(o.cellX, o.cellLevel, o.cellZ) == c;
    });
  }
  previousOf(world.currentSpike, s);
  return numbered("Diken", s);
}

std::string deleteGold() {
  const int g = world.currentGold;
  const ObjectDef gold = world.golds[g];
  eraseAt(world.golds, g);
  if (Cell* c = cellAt(gold.cellX, gold.cellLevel, gold.cellZ)) {
    if (c->hasGold && c->goldIndex == g) c->hasGold = c->goldIndex = 0;
  }
  forEveryCell([g](Cell& c) {
    if (c.hasGold) shiftPast(c.goldIndex, g);
  });
  previousOf(world.currentGold, g);
  return numbered("Alt\xFDn", g);
}

// ---- Map objects and doors ----

// Map object o with its collision cross, gate marks, gate frame and model, and panel entry.
void removeObject(int o) {
  clearObjectCross(o);
  const int q = world.objectGateQuad[o];
  if (validIndex(q, world.gateQuads.size())) eraseAt(world.gateQuads, q);
  auto& gates = world.gateModels;
  gates.erase(std::remove_if(gates.begin(), gates.end(),
                             [o](const Md2Model& m) { return m.linkedObject == o; }),
              gates.end());
  for (Md2Model& m : gates) shiftPast(m.linkedObject, o);
  int32_t* quads = world.objectGateQuad;
  std::copy(quads + o + 1, quads + maxMapObjects, quads + o);
  quads[maxMapObjects - 1] = -1;
  if (q >= 0) {
    for (int k = 0; k < maxMapObjects; ++k) shiftPast(quads[k], q);
  }
  std::copy(world.objectBlok + o + 1, world.objectBlok + maxMapObjects, world.objectBlok + o);
  world.objectBlok[maxMapObjects - 1] = 0;
  auto& panels = world.panelObjects;
  panels.erase(std::remove(panels.begin(), panels.end(), o), panels.end());
  for (int32_t& p : panels) shiftPast(p, o);
  eraseAt(world.mapObjects, o);
  forEveryCell([o](Cell& c) {
    if (c.hasGate) shiftPast(c.gateObject, o);
  });
  if (world.currentObject == o) {
    previousOf(world.currentObject, o);
  } else {
    shiftPast(world.currentObject, o);
  }
}

// Door d with its open state, code and blocking flag.
void removeDoor(int d) {
  eraseAt(world.doors, d);
  eraseAt(world.doorOpen, d);
  eraseAt(world.doorCodes, d);
  std::copy(world.doorBlok + d + 1, world.doorBlok + maxDoors, world.doorBlok + d);
  world.doorBlok[maxDoors - 1] = 0;
  if (world.currentDoor == d) {
    previousOf(world.currentDoor, d);
  } else {
    shiftPast(world.currentDoor, d);
  }
}

// Door d's keypad is the d-th code panel among the map objects: the two go together, so every
// other door keeps its own panel.
int panelOfDoor(int d) {
  return validIndex(d, world.panelObjects.size()) ? world.panelObjects[d] : -1;
}

std::string deleteObject() {
  const int o = world.currentObject;
  const auto listed = std::find(world.panelObjects.begin(), world.panelObjects.end(), o);
  const int door = listed == world.panelObjects.end()
                       ? -1
                       : static_cast<int>(listed - world.panelObjects.begin());
  removeObject(o);
  std::string said = numbered("Obje", o);
  if (validIndex(door, world.doors.size())) {
    removeDoor(door);
    said += " ve " + numbered("kap\xFD", door);
  }
  return said;
}

std::string deleteDoor() {
  const int d = world.currentDoor;
  const int panel = panelOfDoor(d);
  std::string said = numbered("Kap\xFD", d);
  if (validIndex(panel, world.mapObjects.size())) {
    removeObject(panel);
    said += " ve paneli (" + numbered("obje", panel) + ")";
  }
  removeDoor(d);
  return said;
}

// ---- The rest ----

template <class T>
std::string deleteSimple(std::vector<T>& table, int32_t& current, const char* name) {
  const int i = current;
  eraseAt(table, i);
  previousOf(current, i);
  return numbered(name, i);
}

std::string deleteTower() {
  const int t = world.currentTower;
  eraseAt(world.towerParams, t);
  return deleteSimple(world.towers, world.currentTower, "Kule");
}

// Whether the current mode has a current element.
bool haveCurrent() {
  switch (editorSettings.mode) {
    case EditorMode::Creature: return validIndex(world.currentCreature, world.creatures.size());
    case EditorMode::Box: return haveBox();
    case EditorMode::Spike: return validIndex(world.currentSpike, world.spikes.size());
    case EditorMode::Gold: return validIndex(world.currentGold, world.golds.size());
    case EditorMode::Tower: return validIndex(world.currentTower, world.towers.size());
    case EditorMode::Puzzle: return validIndex(world.currentPuzzle, world.puzzles.size());
    case EditorMode::Object: return validIndex(world.currentObject, world.mapObjects.size());
    case EditorMode::Laser: return validIndex(world.currentLaser, world.lasers.size());
    case EditorMode::Door: return validIndex(world.currentDoor, world.doors.size());
  }
  return false;
}

std::string deleteInMode() {
  switch (editorSettings.mode) {
    case EditorMode::Creature: return deleteCreature();
    case EditorMode::Box: return deleteBox();
    case EditorMode::Spike: return deleteSpike();
    case EditorMode::Gold: return deleteGold();
    case EditorMode::Tower: return deleteTower();
    case EditorMode::Puzzle: return deleteSimple(world.puzzles, world.currentPuzzle, "Puzzle");
    case EditorMode::Object: return deleteObject();
    case EditorMode::Laser: return deleteSimple(world.lasers, world.currentLaser, "Lazer");
    case EditorMode::Door: return deleteDoor();
  }
  return "";
}

}  // namespace

void deleteCurrent() {
  if (!haveCurrent()) {
    editorSay("Silinecek eleman yok");
    return;
  }
  const std::string said = deleteInMode();
  // Boxes, objects and doors leave solid cells behind; the rest leave none, and the rebuild
  // changes nothing for them.
  rebuildSolid();
  editorSay(said + " silindi");
}
