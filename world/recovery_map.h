// Recovery maps: the editor's unsaved changes written out when the program ends without asking,
// kept in $XDG_STATE_HOME/blastwick (or ~/.local/state/blastwick), the last few only.
#pragma once

#include <string>

// How many recovery maps are kept; older ones are removed as new ones are written.
constexpr size_t maxRecoveryMaps = 10;

// The folder the recovery maps go in; empty when neither $XDG_STATE_HOME nor $HOME is set.
std::string recoveryFolder();

// With unsaved edits, the world saved as a new recovery map (through saveMap's temporary file),
// stderr naming it; the oldest beyond the limit are removed. Returns its path, or empty when
// nothing was written (no edits, a demo playing back, or the write failed).
std::string saveRecoveryMap();

// The newest recovery map, or empty.
std::string newestRecoveryMap();

// At the editor program's start: says on stderr and the editor's console that a recovery map
// exists and how to load it.
void announceRecoveryMap();
