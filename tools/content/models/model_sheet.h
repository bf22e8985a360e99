// The preview's sheet of animated models: every model loaded through the game's own MD2
// loader with the ranges the game gives it, drawn in three poses (first, middle, last frame)
// of each range on the floor square of its cell. Needs a current GL context and the data
// folder set; loader messages go wherever the platform sends them.
#pragma once

#include "../canvas.h"
#include "../lettering.h"

Image modelSheet(const Lettering& font);
