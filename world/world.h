// The world of one level: the cell grid with its marks, the map settings, one table per kind of
// placed thing and the editor's current index into each. A map load empties the tables (one
// reset of `MapTables`), clears the grid's marks and refills both; the editor's own settings
// below live for the whole run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "assets/md2_model.h"
#include "assets/object_def.h"
#include "world/ballistic_body.h"
#include "world/world_records.h"

constexpr int mapSizeX = 128;
constexpr int mapSizeZ = 16;
constexpr int mapLevels = 32;
constexpr float cellSize = 40.0f;

// Storage keeps the full extent so that a neighbour test one cell past the used map still
// lands inside it.
constexpr int gridX = 128;
constexpr int gridZ = 128;
constexpr int gridLevels = 32;

struct Cell {
  int32_t deadly;
  int32_t solid;
  int32_t explodable;
  int32_t fire;
  int32_t boxIndex;
  int32_t hasGold;
  int32_t goldIndex;
  int32_t powerUpKind;
  int32_t powerUpIndex;
  int32_t reserved;
  int32_t hasGate;
  int32_t gateObject;
};
static_assert(sizeof(Cell) == 48, "twelve int32 marks");

// What a map load empties before it reads a map: every table of placed things, with the
// editor's current index into each. The boxes are not among them (see World).
struct MapTables {
  std::vector<BoxMover> boxMovers;
  int32_t currentMover = -1;
  std::vector<Md2Model> boxBlasts;  // blow-up animation of each explodable box
  std::vector<ObjectDef> powerUps;  // hidden in boxes, waiting at their cells

  std::vector<Md2Model> creatures;
  std::vector<BallisticBody> creatureEmitters;  // throw body of creature i
  int32_t creatureCount = 0;  // creatures added since the last load; the array size on saving
  int32_t currentCreature = -1;

  std::vector<ObjectDef> spikes;
  int32_t spikeCount = 0;  // always the array size
  int32_t currentSpike = -1;

  std::vector<ObjectDef> golds;
  int32_t currentGold = -1;

  std::vector<ObjectDef> towers;
  std::vector<TowerParams> towerParams;  // entry i belongs to tower i
  int32_t currentTower = -1;

  std::vector<Panel> puzzles;
  int32_t currentPuzzle = -1;

  // Map objects and their side tables, indexed by object index.
  std::vector<ObjectDef> mapObjects;
  int32_t objectGateQuad[maxMapObjects] = {};  // index into gateQuads, -1 none
  std::vector<Panel> gateQuads;                // frame of each gate object
  std::vector<Md2Model> gateModels;            // opening animation of each gate object
  std::vector<int32_t> panelObjects;           // objects that are code panels
  int32_t currentObject = -1;

  std::vector<Laser> lasers;
  int32_t currentLaser = -1;

  std::vector<Md2Model> doors;
  std::vector<int32_t> doorCodes;  // entry i opens door i
  std::vector<int32_t> doorOpen;   // 1 once door i has opened: doors never shut again
  int32_t currentDoor = -1;
};

struct World : MapTables {
  Cell grid[gridX][gridZ][gridLevels] = {};  // grid[x][z][level]

  int32_t MapSize = 1;  // floor tile size in cells
  int32_t YerTextureID = 33;

  // What the HUD counts down: set by a map load, lowered as play removes them.
  int32_t remainingCreatures = 1;
  int32_t remainingGates = 0;  // lowered by every warp gate a blast reveals

  // boxCount boxes from index 0 are in use. A load writes only the boxes it reads: the slots
  // past them keep an earlier level's boxes, which a new box's start values come from.
  Box boxes[maxBoxes];
  int32_t boxCount = 0;
  int32_t currentBox = 0;  // survives a map load

  // The block flags of objects and doors, by index: set by the start, a load sets the loaded
  // objects' flags and keeps the rest.
  int32_t objectBlok[maxMapObjects] = {};
  int32_t doorBlok[maxDoors] = {};
};
extern World world;

// The editor's placement modes, in the order of their keys F3..F11.
enum class EditorMode { Creature, Box, Spike, Gold, Tower, Puzzle, Object, Laser, Door };
constexpr int editorModeCount = 9;

// The editor's settings: kept for the whole run, untouched by map loads.
struct EditorSettings {
  EditorMode mode = EditorMode::Box;  // what INSERT, the keypad and the property keys act on
  float gateQuadWidth = 60.0f;
  float gateQuadHeight = 60.0f;
  Vector3 placeCursor = {{0.0f, 25.0f, 0.0f}};  // where the next creature goes
  int32_t modelChoice = 0;       // modelPathTable entry of the next creature
  int32_t objectFileChoice = 0;  // objectFileTable entry of the next map object
  int32_t selectedProperty = 0;  // highlighted property line, shared by every mode
  int32_t HareketYonu = 0;       // axis of the next box mover: 0 x, 1 z, 2 y
  int32_t HareketMesafe = 0;     // distance of the current box's mover, found every frame
  std::string consoleLine;       // the editor's last refusal, shown on the overlay's console
  uint32_t consoleTime = 0;      // frameTime when it was said
};
extern EditorSettings editorSettings;

// The marks below never write outside the grid storage: cells beyond it (from a map file or an
// element pushed past the border) are skipped, so no value can reach memory outside the grid.

// The cell at (x, level, z), or null outside the grid storage.
Cell* cellAt(int32_t x, int32_t level, int32_t z);
// Whether (x, level, z) lies in the used map: x 0..127, z 0..15, level 0..31, whatever the sign.
// Past it the play rules never look, though the grid storage reaches further in z.
inline bool inMap(int x, int level, int z) {
  return x >= 0 && x < mapSizeX && z >= 0 && z < mapSizeZ && level >= 0 && level < mapLevels;
}
// Every cell of a box that lies in the grid storage.
void forBoxCells(const Box& box, const std::function<void(Cell&)>& visit);
// Whether the cell (x, level, z) lies in the box, whatever cells and sizes a map file gave it.
bool boxHoldsCell(const Box& box, int32_t x, int32_t level, int32_t z);

// solid and boxIndex over every cell of every box in use; where boxes overlap the higher
// index wins.
void markBoxes();

enum class CrossMarks { Solid, Gate };

// The collision cross of map object o: from its own cell carpismaX cells along +x, carpismaY
// along +y, carpismaZ along +z. Solid writes solid = 1; Gate writes hasGate = 1, gateObject = o.
void markObjectCross(int o, CrossMarks marks);
// The same cells back to open ground, and for a warp gate without its gate marks.
void clearObjectCross(int o);
// Door d's cross from its cell, written solid.
void markDoorCross(int d);
// Door d opened for good: every cell of its cross is free, and stays free through rebuilds.
void openDoor(int d);
bool doorIsOpen(int d);
// Solid and boxIndex cleared over the map, then boxes, map objects and the doors still shut
// marked again. The gate marks stay as they are.
void rebuildSolid();
