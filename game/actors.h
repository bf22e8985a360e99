// The always-present models and the UFO, loaded by startup and kept for the whole run; their
// play state (position, health, animation) changes as the game goes.
#pragma once

#include "assets/md2_model.h"
#include "assets/object_def.h"

extern Md2Model mymd2;            // the player
extern Md2Model gunModel;         // LASER GUN and LASER BUZZY GUN, held by the player
extern Md2Model machineGunModel;  // MACHINE LASER GUN
extern Md2Model bombModel;
extern ObjectDef ufo;

// Loads the four models with their ranges and start values, and the UFO.
void loadActors();
