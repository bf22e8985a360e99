#include "game/player.h"

Md2Model mymd2;
