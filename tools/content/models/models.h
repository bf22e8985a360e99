// The animated models of the data folder, one maker per family. Each file keeps at least the
// frames the game plays and poses them in the ranges it plays; other frames hold a rest pose.
#pragma once

#include "../output.h"

void makePlayerModels(Output& out);    // the player and its two guns
void makeCreatureModels(Output& out);  // the eleven creature kinds
void makeBossModels(Output& out);      // the knight and its sword
void makeBombModel(Output& out);
void makeDoorModel(Output& out);
void makeGateModel(Output& out);
void makeBoxBreakModel(Output& out);

inline void makeModels(Output& out) {
  makePlayerModels(out);
  makeCreatureModels(out);
  makeBossModels(out);
  makeBombModel(out);
  makeDoorModel(out);
  makeGateModel(out);
  makeBoxBreakModel(out);
}
