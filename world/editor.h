// The level editor: the nine placement modes and their keys, INSERT with the keypad moves, and
// the property lines that S, W, D and A pick and change. Everything acts at once on the live
// world; the overlay that shows it is drawn by the game.
#pragma once

#include <string>

#include "assets/md2_model.h"
#include "world/world.h"

// Startup: the editor's key groups installed in the window procedure, with an empty undo
// history. New boxes, objects, lasers and doors go beside `player`; F11 flips `editorActive`.
// Both live for the whole run.
void startEditorCommands(const Md2Model& player, int& editorActive);

// ---- Modes (editor_modes.cpp) ----

// F3..F11: the mode whose flag the overlay shows as 1.
void selectMode(EditorMode mode);
bool inMode(EditorMode mode);
// The overlay's name of a mode's key and flag, e.g. "F4 -> KUTU EKLEME = %d".
const char* modeLabel(EditorMode mode);
// Says why an edit did not happen: on stderr and on the overlay's console line.
void editorSay(const std::string& text);

// The capacity of the creature table: the editor places no more than this.
constexpr int maxCreatures = 256;

// ---- Placement and moves (editor_placement.cpp) ----

// INSERT: a new element of the current mode, made the current one. Refused with a console line
// when its table is full or it would lie outside the map.
void placeElement(const Md2Model& player);

enum class MoveAxis { X, Z, Level };
// The keypad moves of the current element, one cell (or 4 units for objects and doors) along
// the axis in the direction of `sign` (+1 or -1). A move that would leave the map is not made.
void moveCurrent(MoveAxis axis, int sign);
// Keypad 7 (+1) and 9 (-1): the current door or map object turns by 2 degrees.
void turnCurrent(int sign);
// Keypad 1 (+1) and 3 (-1): the current map object grows or shrinks by 0.05.
void scaleCurrent(int sign);

// The current box moved one cell, with its grid marks, its explodable mark and its hidden
// power-ups' cells and marks; false (nothing changed) when it would leave the map.
bool moveBox(MoveAxis axis, int sign);

// ---- Picking on the overlay's map (editor_pick.cpp) ----

// A click on column (x, z) of the grid: the element of the current mode standing there becomes
// the current one (clicks on one column take turns among several); in creature mode the
// placement cursor moves there. Nothing changes where no such element stands.
void pickColumn(int x, int z);

// ---- Removal (editor_delete.cpp) ----

// DELETE: the current element of the current mode leaves its table with what belongs to it (a
// box's blast, hidden power-ups and movers; the boss's rider; a door's code panel and the panel's
// door); every index past it moves down one, the grid is rebuilt, and the current index goes to
// the previous element or none. The console line and stderr say what went.
void deleteCurrent();

// ---- Property lines (editor_properties.cpp) ----

// How many lines the mode has.
int propertyLineCount(EditorMode mode);
// S and W: the next and previous line of the current mode, wrapping.
void nextLine();
void previousLine();
// D (+1) and A (-1) on the highlighted line of the current mode.
void changeProperty(int sign);

// The text of line `line` of the current mode as the overlay shows it, or empty where the line
// shows nothing (no text, or no element to show it of).
std::string propertyRowText(int line);
// The box power-up line's text for a kind, empty above 32.
const char* powerUpText(int kind);

// Once a frame: currentMover, the first mover of the current box (-1 none), and
// HareketMesafe, its distance (0 none).
void findCurrentMover();
