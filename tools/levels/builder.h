// The level generator's hands: each call makes or changes one element the way the editor's
// INSERT, keypad and property keys do, on the live world tables and grid marks, so a generated
// map holds exactly what the same level made by hand in the editor would hold. Cells are given
// where the editor user would have walked or moved the element to; the net effect of those
// moves is applied at once.
#pragma once

#include <string>

#include "core/math.h"

// Starts a map: the world as startup leaves it, every box slot at its start values.
void beginLevel(const std::string& name);
void setPlayerStart(const Vector3& position);
// False once a placement was refused (the reason has been printed).
bool levelIsSound();
// The textureTable slot of a "textures.txt" entry, by its path ("DATA\crate.dds").
int listSlot(const char* path);

// Box mode. INSERT next to the player, moved to (x, level, z); returns the box.
int placeBox(int x, int level, int z);
// The size lines, D pressed dx, dy and dz times.
void growBox(int box, int dx, int dy, int dz);
// Every face to one textureTable slot ("Box Yön" through all six, then back to 0).
void paintBox(int box, int slot);
// "Patlayabilir" on: the box can be blown up and gets its break-apart animation.
void makeExplodable(int box);
// The power-up line pressed up to `kind` (1..32).
void hidePowerUp(int box, int kind);
// "Hareket Yönu" to `axis` (0 x, 1 z, 2 y), then "Hareket Mesafe" up to `distance` steps of
// 20 units from 0.
void makeSliding(int box, int axis, int distance);
// "KutuDusebilir" on, and "AzalmaHizi" down by 0.1 `slowerSteps` times.
void makeSinking(int box, int slowerSteps);

// Spike and gold modes: one piece at the cell (none where one already is).
void placeSpike(int x, int level, int z);
void placeGold(int x, int level, int z);

// Tower mode: the tower, then its lines pressed the given number of times (negative: A).
int placeTower(int x, int level, int z);
void tuneTower(int tower, int rangeSteps, int damageSteps, int speedSteps, int frequencySteps);

// Puzzle mode: the panel at the cell with its "Yon"; the editor gives it the wall picture.
int placePuzzle(int x, int level, int z, int yon);
// The picture a panel shows: the editor has no key for it, so a level that needs another one
// sets it here.
void showOnPuzzle(int puzzle, int textureName);

// Object mode, with `file` chosen in the object list and the player one cell west of the cell.
int placeObject(const char* file, int x, int level, int z);
// Keypad moves of 4 units along axis 0 x, 1 y, 2 z.
void nudgeObject(int object, int axis, int steps);
// Keypad 7 `steps` times: 2 degrees each.
void turnObject(int object, int steps);
// The collision cross lines, then "Blok" on.
void blockObject(int object, int crossX, int crossY, int crossZ);

// Laser mode with the player at `player`; Point1 and Point2 lines in steps of 5 units.
int placeLaser(const Vector3& player);
void nudgeLaser(int laser, int point, int axis, int steps);

// Door mode with the player at `player`; keypad 7 in 2-degree steps; the cross lines, "Blok"
// on; "Sifre" up to `code`.
int placeDoor(const Vector3& player);
void turnDoor(int door, int steps);
void blockDoor(int door, int crossX, int crossY, int crossZ);
void setDoorCode(int door, int code);

// Creature mode with the placement cursor moved to the cell; model choice 11 places the boss
// and its rider. Returns the first creature placed.
int placeCreatures(int modelChoice, int x, int level, int z);
// "Yaratik Kosma Hizi" and "Yaratik Donme Hizi" pressed on creature `creature`.
void tuneCreature(int creature, int speedSteps, int turnSteps);
