/*
 * Builds the elements of a level and appends them to the tables of world. The make functions
 * return a finished value, and the add functions push one and, for spikes, gold and power-ups,
 * also mark its cell in the grid. Cells and other tables refer to an element by its index, so an
 * entry and its marks or parallel entries have to be added together. Textures come from res and
 * file paths start at shell.dataRoot, so both must be filled before anything is made here.
 */
#include "world/elements.h"

#include <algorithm>
#include <cstring>

#include "core/resources.h"
#include "core/shell.h"
#include "world/world.h"

namespace {

// A row covers the kinds above the previous row's lastKind up to its own, so the rows must stay in
// ascending order.
struct PowerUpKindEntry {
  int lastKind;
  const char* file;  // below the data root
  int slot;          // textureTable slot
};

// Kinds up to lastKind use the entry; slot 49 is the machine-ammo picture from the texture list.
const PowerUpKindEntry powerUpKinds[] = {
    {4, "hizbotu.txt", 9},      {6, "hbox.txt", 13},     {8, "kalp.txt", 15},
    {10, "bombrange.txt", 12},  {13, "time.txt", 10},    {16, "firedmg.txt", 12},
    {18, "bombadd.txt", 12},    {20, "remote.txt", 16},  {25, "jump.txt", 14},
    {27, "buzzy.txt", 18},      {28, "sandik.txt", 11},  {29, "quake.txt", 17},
    {30, "machineammo.txt", 49}, {32, "sandik.txt", 11},
};

bool sameTexture(int32_t texture, GLuint slot) {
  return slot != 0 && static_cast<GLuint>(texture) == slot;
}

// The texture and size a placed map object of "objects\<file>" gets: 0 and 40 unless the file is
// one of the known ones.
int32_t objectTexture(const std::string& file) {
  if (file == "buzul.txt") return static_cast<int32_t>(res.textureTable[46]);
  if (file == "demircit.txt" || file == "demircit3.txt" || file == "demircit2.txt") {
    return static_cast<int32_t>(res.panelTextures[0]);
  }
  if (file == "bossbuz.txt") return static_cast<int32_t>(res.textureTable[38]);
  if (file == "sutun.txt") return static_cast<int32_t>(res.textureTable[39]);
  if (file == "gate.txt") return static_cast<int32_t>(res.panelTextures[1]);
  if (file == "panel.txt") return static_cast<int32_t>(res.panelTextures[3]);
  return 0;
}

// "demircit.txt" shares a texture with the two longer variants above but is not listed here, so it
// takes the common 40.
float objectSize(const std::string& file) {
  if (file == "demircit3.txt") return 120.0f;
  if (file == "demircit2.txt") return 80.0f;
  if (file == "gate.txt") return 220.0f;
  return 40.0f;
}

// A spike, a gold piece and a tower with their definitions and textures, at no cell yet.
ObjectDef makeSpike() {
  ObjectDef s;
  s.load(shell.dataRoot + "diken.txt");
  s.texture = static_cast<int>(res.textureTable[4]);
  return s;
}

ObjectDef makeGold() {
  ObjectDef g;
  g.load(shell.dataRoot + "altin.txt");
  g.texture = static_cast<int>(res.textureTable[5]);
  return g;
}

ObjectDef makeTower() {
  ObjectDef t;
  t.load(shell.dataRoot + "kule.txt");
  t.texture = static_cast<int>(res.textureTable[21]);  // "DATA\tower.dds"
  return t;
}

}  // namespace

void setCell(ObjectDef& o, int32_t x, int32_t level, int32_t z) {
  o.cellX = x;
  o.cellLevel = level;
  o.cellZ = z;
}

// The comparison stops at the size of filePath, so a path that fills the whole array without a
// terminator is not read past its end.
bool loadedFrom(const ObjectDef& object, const char* relative) {
  const std::string path = shell.dataRoot + relative;
  return std::strncmp(object.filePath, path.c_str(), sizeof object.filePath) == 0;
}

bool isWarpGate(const ObjectDef& object) { return loadedFrom(object, "objects\\gate.txt"); }

void loadPowerUpDefinition(ObjectDef& powerUp) {
  // The last row of powerUpKinds ends at 32, so every kind that passes this test finds a row.
  // Raising the limit needs a row to go with it.
  if (powerUp.powerUpKind < 1 || powerUp.powerUpKind > 32) return;
  for (const PowerUpKindEntry& entry : powerUpKinds) {
    // The first row that reaches the kind wins, and the return matters because later rows would
    // match too. Kind 14 passes over the rows ending at 4, 6, 8, 10 and 13 and stops at 16, which
    // gives "firedmg.txt" and slot 12.
    if (powerUp.powerUpKind <= entry.lastKind) {
      powerUp.texture = static_cast<int>(res.textureTable[entry.slot]);
      powerUp.load(shell.dataRoot + entry.file);
      return;
    }
  }
}

// The corners run top left, bottom left, bottom right, top right, all at one z. With an offset
// position of (10, 0, 5), width 40 and height 60 they are (10, 60, 5), (10, 0, 5), (50, 0, 5) and
// (50, 60, 5). They are absolute, so a gate that moves needs a new frame.
Panel gateFrame(const Vector3& position) {
  const Vector3 at = position + res.gateQuadOffset;
  const float w = editorSettings.gateQuadWidth, h = editorSettings.gateQuadHeight;
  Panel frame;
  frame.visible = 1;
  frame.texture = static_cast<int32_t>(res.panelTextures[2]);
  frame.corners[0] = vec3(at.x(), at.y() + h, at.z());
  frame.corners[1] = vec3(at.x(), at.y(), at.z());
  frame.corners[2] = vec3(at.x() + w, at.y(), at.z());
  frame.corners[3] = vec3(at.x() + w, at.y() + h, at.z());
  return frame;
}

Md2Model makeGateModel(int object) {
  Md2Model gate;
  const AnimRange opening = {0, 12};
  gate.setAnimationRanges(&opening, 1);
  gate.load(shell.dataRoot + "MD2s\\Kapipatla.md2", "", static_cast<int>(res.panelTextures[1]),
            1);
  startPlacedAnimation(gate, 8.0f, 0.8f);
  // startPlacedAnimation has already set animating to 1; active is the separate flag that holds
  // the gate back.
  gate.active = 0;
  gate.linkedObject = object;
  return gate;
}

bool hasGateTexture(int32_t texture) { return sameTexture(texture, res.panelTextures[1]); }

bool hasPanelTexture(int32_t texture) { return sameTexture(texture, res.panelTextures[3]); }

void addCreature(int kind, int k, const Vector3& at) {
  const AnimRange boss[3] = {{0, 17}, {17, 34}, {70, 80}};
  const AnimRange usual[3] = {{40, 45}, {70, 80}, {178, 183}};
  Md2Model m;
  m.kind = kind + k;
  // The choice goes by kind, not by kind + k, so the rider placed as 11 + 1 gets the boss's ranges
  // as well.
  m.setAnimationRanges(kind == 11 ? boss : usual, 3);
  // Skins exist for entries 0..11; entry 12, the boss's rider, always wears entry 10's, as it
  // does beside the boss.
  const int skin = kind - k > 11 ? 10 : kind - k;
  m.load(res.modelPathTable[kind + k], "", static_cast<int>(res.modelTextures[skin]), 3);
  const bool special = m.kind == 11 || m.kind == 12;
  m.animFps = special ? 22.0f : 8.0f;
  m.showHealthBar = special ? 0 : 1;
  m.KosmaHizi = 0.8f;
  addCreatureModel(m, at);
}

// Fills in the caller's model as well as the stored copy. animFps and KosmaHizi are left alone, so
// the caller sets them first.
void addCreatureModel(Md2Model& creature, const Vector3& at) {
  creature.position = at;
  // The target is the starting place and arrived is set, so the creature begins with no distance
  // left to cover.
  creature.target = at;
  creature.arrived = 1;
  creature.animating = 1;
  creature.setAnimation(0);
  creature.wallClamp = 0;
  creature.Hak = 100;
  creature.slowDuration = 10000;
  world.creatures.push_back(creature);
  // creatures and creatureEmitters run in parallel and creatureCount follows them, so all three
  // grow in the same call.
  world.creatureEmitters.push_back(ballisticBody(15.0f, vec3(0, 10.0f, 0), vec3(2.2f, 6.0f, 0)));
  world.creatureCount += 1;
}

// setAnimation(0) picks the first range, so callers set the ranges beforehand. Position and active
// are left to them too.
void startPlacedAnimation(Md2Model& model, float fps, float walkSpeed) {
  model.animFps = fps;
  model.KosmaHizi = walkSpeed;
  model.animating = 1;
  model.setAnimation(0);
  model.wallClamp = 0;
}

void setUpBoxBlast(Md2Model& blast, const Box& owner, int ownerIndex) {
  // boxPowerUp uses the same offset, so the blast plays where the power-up lies. A box at (80, 40,
  // 120) gives (100, 42, 140).
  blast.position = vec3(owner.x + 20.0f, owner.y + 2.0f, owner.z + 20.0f);
  startPlacedAnimation(blast, 4.0f, 0.8f);
  blast.ownerIndex = ownerIndex;
}

Md2Model makeBoxBlast(const Box& owner, int ownerIndex) {
  Md2Model blast;
  const AnimRange breaking = {0, 10};
  blast.setAnimationRanges(&breaking, 1);
  // Two limits apply: BoxYon is brought into 0..5 to pick a face, then that face's value into the
  // range of texture slots. A BoxYon of -1 reads face 0, and 7 reads face 5.
  const int face = std::clamp(owner.faceTextures[std::clamp(owner.BoxYon, 0, 5)], 0, lastTextureSlot);
  blast.load(shell.dataRoot + "MD2s\\BoxExplode2.md2", "", static_cast<int>(res.textureTable[face]), 1);
  setUpBoxBlast(blast, owner, ownerIndex);
  return blast;
}

void setUpBox(Box& box, int index, int x, int level, int z, const Box& before) {
  // `before` may be the slot itself: its faces are taken before anything is written.
  int32_t faces[6];
  std::copy(std::begin(before.faceTextures), std::end(before.faceTextures), faces);
  box.index = index;
  box.cellX = x;
  box.cellLevel = level;
  box.cellZ = z;
  box.x = static_cast<float>(x) * cellSize;
  box.y = static_cast<float>(level) * cellSize;
  box.z = static_cast<float>(z) * cellSize;
  // A box starts at rest, with its current height equal to the height of its cell.
  box.currentY = box.y;
  if (index == 0) {
    std::fill(std::begin(box.faceTextures), std::end(box.faceTextures), 21);
  } else {
    std::copy(std::begin(faces), std::end(faces), box.faceTextures);
  }
  box.UzunX = box.UzunY = box.UzunZ = cellSize;
  // The corners come last, once the position and the three lengths are in place.
  computeCorners(box);
}

Panel makePuzzle() {
  Panel p;
  p.Yon = 0;
  p.texture = static_cast<int32_t>(res.wallPicture);
  p.visible = 1;
  return p;
}

Laser makeLaser(const Vector3& player) {
  Laser l;
  l.Point1 = vec3(player.x(), player.y(), player.z() - 40.0f);
  l.Point2 = player;
  return l;
}

void addSpike(int x, int level, int z) {
  ObjectDef s = makeSpike();
  setCell(s, x, level, z);
  world.spikes.push_back(s);
  world.spikeCount = static_cast<int32_t>(world.spikes.size());
  world.currentSpike = world.spikeCount - 1;
  // A cell outside the grid yields null; the spike is still in its table then, but no cell turns
  // deadly.
  if (Cell* c = cellAt(x, level, z)) c->deadly = 1;
}

void addGold(int x, int level, int z, const Vector3& position) {
  ObjectDef g = makeGold();
  setCell(g, x, level, z);
  g.position = position;
  world.golds.push_back(g);
  world.currentGold = static_cast<int32_t>(world.golds.size()) - 1;
  if (Cell* c = cellAt(x, level, z)) {
    c->hasGold = 1;
    // A cell remembers one gold piece, so a second one added at the same cell replaces the index
    // of the first.
    c->goldIndex = world.currentGold;
  }
}

int addTower(int x, int level, int z) {
  ObjectDef t = makeTower();
  setCell(t, x, level, z);
  world.towers.push_back(t);
  // towerParams shares its indices with towers, so every tower needs its entry here.
  world.towerParams.push_back(TowerParams{});
  world.currentTower = static_cast<int32_t>(world.towers.size()) - 1;
  return world.currentTower;
}

int addPuzzle(const Panel& puzzle) {
  world.puzzles.push_back(puzzle);
  world.currentPuzzle = static_cast<int32_t>(world.puzzles.size()) - 1;
  return world.currentPuzzle;
}

int addLaser(const Laser& laser) {
  world.lasers.push_back(laser);
  world.currentLaser = static_cast<int32_t>(world.lasers.size()) - 1;
  return world.currentLaser;
}

ObjectDef boxPowerUp(const Box& box, int index) {
  ObjectDef p;
  setCell(p, box.cellX, box.cellLevel, box.cellZ);
  p.powerUpKind = box.powerUpKind;
  p.ownerBox = index;
  p.position = vec3(box.x + 20.0f, box.y + 2.0f, box.z + 20.0f);
  // The definition is chosen by powerUpKind, so the kind has to be set before this call.
  loadPowerUpDefinition(p);
  return p;
}

void addPowerUp(const ObjectDef& powerUp) {
  world.powerUps.push_back(powerUp);
  const int32_t index = static_cast<int32_t>(world.powerUps.size()) - 1;
  if (Cell* c = cellAt(powerUp.cellX, powerUp.cellLevel, powerUp.cellZ)) {
    c->powerUpKind = powerUp.powerUpKind;
    c->powerUpIndex = index;
    c->reserved = index;
  }
}

// `box` must be a valid slot, as its position is read right away. The start point comes from x, y
// and z, which the loop below does not change.
void addBoxMover(int box, int axis, int distance) {
  const Box& b = world.boxes[box];
  BoxMover m;
  m.axis = axis;
  m.distance = distance;
  m.box = box;
  m.speed = 0.4f;
  m.start = vec3(b.x, b.y, b.z);
  world.boxMovers.push_back(m);
  for (const BoxMover& each : world.boxMovers) {
    if (each.box >= 0 && each.box < maxBoxes) {
      Box& moving = world.boxes[each.box];
      moving.cellX = moving.cellLevel = moving.cellZ = 0;
    }
  }
  // The grid is marked again only after the cells of all moving boxes are zeroed, otherwise the
  // new mover's box would keep its old cell.
  rebuildSolid();
}

ObjectDef makeMapObject(const std::string& file, const Vector3& at) {
  ObjectDef object;
  object.load(shell.dataRoot + "objects\\" + file);
  object.carpismaX = object.carpismaY = object.carpismaZ = 0;
  // Texture and size are looked up by the bare file name, so `file` must not carry the "objects\"
  // prefix.
  object.texture = objectTexture(file);
  object.size = objectSize(file);
  object.active = 1;
  object.position = at;
  // Its cell would follow the position at its next drawing; the marks need it now.
  object.updateCellFromPosition();
  return object;
}

// `o` has to be the index the last push gives the object, since objectGateQuad, the gate model and
// panelObjects all refer to the object by it. A gate adds one frame and one model, and the frame
// is built from the object's position, which must be final by now.
void addMapObject(const ObjectDef& object, const std::string& file, int o) {
  if (file == "gate.txt") {
    world.gateQuads.push_back(gateFrame(object.position));
    world.objectGateQuad[o] = static_cast<int32_t>(world.gateQuads.size()) - 1;
    world.gateModels.push_back(makeGateModel(o));
  }
  if (file == "panel.txt") world.panelObjects.push_back(o);
  world.mapObjects.push_back(object);
}

Md2Model loadDoorModel() {
  Md2Model d;
  const AnimRange swing = {0, 16};
  d.setAnimationRanges(&swing, 1);
  d.load(shell.dataRoot + "MD2s\\denemekapi.md2", "", static_cast<int>(res.panelTextures[4]), 1);
  return d;
}

Md2Model makeDoor(const Vector3& position) {
  Md2Model d = loadDoorModel();
  d.position = position;
  startPlacedAnimation(d, 8.0f, 0.8f);
  return d;
}

void addDoor(const Md2Model& door) {
  world.doors.push_back(door);
  // doorOpen runs parallel to doors, and 0 means shut.
  world.doorOpen.push_back(0);
}
