// How the elements are made and recognised, shared by the map loader, the editor and the level
// generator: creatures, boxes, spikes, gold, towers, puzzles, map objects, lasers and doors as a
// placement makes them, power-ups from their kind, gate frames and gate models of warp gates.
#pragma once

#include <cstdint>
#include <string>

#include "assets/md2_model.h"
#include "assets/object_def.h"
#include "world/world_records.h"

// The cell an object stands in.
void setCell(ObjectDef& o, int32_t x, int32_t level, int32_t z);

// Whether an object was loaded from dataRoot + `relative`. The comparison is exact, so the same
// file under the other program's root does not count.
bool loadedFrom(const ObjectDef& object, const char* relative);
// A warp gate: an object loaded from "objects\gate.txt" under this program's data root.
bool isWarpGate(const ObjectDef& object);

// Loads a power-up's definition and sets its texture from its powerUpKind; a kind outside 1..32
// gets neither.
void loadPowerUpDefinition(ObjectDef& powerUp);

// The frame of a gate object at `position`: visible, with the frame texture and absolute
// corners, offset by the startup setting and sized by the editor settings.
Panel gateFrame(const Vector3& position);

// The opening animation of gate object `object`, inactive until the gate opens.
Md2Model makeGateModel(int object);

// Whether an object's texture is the gate texture ("DATA\kapi.dds") or the code-panel texture
// ("DATA\panel.dds"). A slot whose image failed to load holds 0, and nothing matches it then.
bool hasGateTexture(int32_t texture);
bool hasPanelTexture(int32_t texture);

// A placed model's animation as every one starts (gates, box blasts, doors, the bomb): its first
// range running at `fps`, a walking speed of `walkSpeed` units a frame, never clamped to the
// walls.
void startPlacedAnimation(Md2Model& model, float fps, float walkSpeed);

// The blow-up animation of box `ownerIndex`, standing on it: how every box blast plays, whether
// the model came from a map file or from the box's own face.
void setUpBoxBlast(Md2Model& blast, const Box& owner, int ownerIndex);
// A new blast for box `ownerIndex`, wearing the texture of the face the box shows.
Md2Model makeBoxBlast(const Box& owner, int ownerIndex);

// A creature model's play values as every creature starts, standing at `at`, appended with its
// throw body to the creature tables.
void addCreatureModel(Md2Model& creature, const Vector3& at);

// Creature `kind` + `k` of model choice `kind` (11 places the boss, then its rider as k 1),
// standing at `at`, with its throw body, appended to the creature tables.
void addCreature(int kind, int k, const Vector3& at);

// Box slot `index` as a new one-cell box at cell (x, level, z); its faces are 21 for the first
// slot and `before`'s for the others. The caller counts it and marks the grid.
void setUpBox(Box& box, int index, int x, int level, int z, const Box& before);

// A puzzle panel showing the wall picture.
Panel makePuzzle();
// A laser from 40 units in -z of `player` to `player`.
Laser makeLaser(const Vector3& player);

// The additions every maker of a level shares (the map loader, the editor and the level
// generator): each appends to its table, makes the new entry the current one and sets the grid
// marks a map load would give it.
// A spike at cell (x, level, z), whose cell turns deadly.
void addSpike(int x, int level, int z);
// A gold piece at cell (x, level, z), lying at `position`; its cell holds it.
void addGold(int x, int level, int z, const Vector3& position);
// A tower at cell (x, level, z) with the start parameters; returns its index.
int addTower(int x, int level, int z);
// Returns the new entry's index.
int addPuzzle(const Panel& puzzle);
int addLaser(const Laser& laser);
// The power-up of box `box` as it hides there: its kind, cell and position from the box.
ObjectDef boxPowerUp(const Box& box, int index);
// `powerUp` appended; its cell holds its kind and index.
void addPowerUp(const ObjectDef& powerUp);
// A mover for box `box` along `axis` over `distance` cells; moving boxes are marked in the grid
// from cell (0, 0, 0), as a map load marks them, and the grid is marked again.
void addBoxMover(int box, int axis, int distance);

// Map object "objects\<file>" as placed at `at`: active, no collision cross, its cell from `at`.
ObjectDef makeMapObject(const std::string& file, const Vector3& at);
// `object` appended as map object `o`, with the gate frame and gate model of a gate and the
// panel entry of a code panel.
void addMapObject(const ObjectDef& object, const std::string& file, int o);

// The door model with its swing, as stored doors start before their fields are read.
Md2Model loadDoorModel();
// A new door at `position`, swinging. The caller gives it its cell.
Md2Model makeDoor(const Vector3& position);
// Door `door` appended, shut.
void addDoor(const Md2Model& door);
