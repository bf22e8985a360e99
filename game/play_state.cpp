/*
 * Gives the three shared objects their storage, with the header's defaults.
 */
#include "game/play_state.h"

PlaySettings playSettings;
PlayState play;
FrameState frameState;
