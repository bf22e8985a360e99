// Starts every test on a fresh run: the run's settings, the session's records, one map's (the
// records a map load starts afresh) and one frame's.
#pragma once

void resetWorld();
