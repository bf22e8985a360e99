// Loading a map file into the world and saving the world as one. A file is read and checked
// whole before the world is touched, and a save goes through a temporary file beside the
// target, so neither a bad file nor a failed write loses the level that was there.
#pragma once

#include <string>

#include "assets/md2_model.h"
#include "world/map_file.h"

// Play that lives beside the world tables (an armed bomb, its fire, shots and particles in
// flight) must not carry over into another map. The game installs what ends it; every load runs
// it once the old map is cleared and before the new one is built.
using MapChangeHook = void (*)();
void setMapChangeHook(MapChangeHook hook);

// The player belongs to play: a load puts it at the map's start and a save records where it
// stands. The game names its model before any load.
void setMapPlayer(Md2Model* player);

// Reads and checks the map file at a host path, exactly as loadMap does before it clears
// anything. On failure `error` is the reason (Windows-1254, one line).
bool readMapFile(const std::string& hostPath, MapFile& map, std::string& error);

// Replaces the world with the map file at a host path. A file that cannot be read or is not a
// sound map leaves the world as it was and shows one message naming the file and the fault.
// A load starts a new editor history with nothing unsaved.
bool loadMap(const std::string& hostPath);

// The world cleared and built again from a checked map: the load's own steps, with the play
// beside the tables ended between them.
void replaceWorld(const MapFile& map);

// Writes the world to a host path. On failure a message names the file and the previous file
// stays as it was. Sets creatureCount to the number of creatures either way.
bool saveMap(const std::string& hostPath);

// The world's tables as map records.
MapFile mapFromWorld();

// Empties the world of its map: the grid marks the map made, every table, the current indices
// (but currentBox) and the typed door code.
void clearWorldForLoad();

// Builds the tables, the grid marks and the derived records of a checked map into a cleared
// world, loading the models and definitions it names.
void applyMap(const MapFile& map);
