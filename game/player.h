// The player's model: loaded at startup, placed at the start position of every map.
#pragma once

#include "assets/md2_model.h"

extern Md2Model mymd2;
