// One run of the game with the demo options around it: the entry on the given platform, or on
// a recorder or a demo player wrapped around it, then the timings and the state dump.
#pragma once

#include <chrono>
#include <string>

#include "app/options.h"
#include "platform/demo_file.h"
#include "platform/platform.h"

// Returns the process exit code: the entry's, or 1 when a demo cannot be recorded or played
// (one line on stderr says why), when the game and the demo part ways, or when the state dump
// cannot be written. `started` is when the program started.
int runSession(const Options& options, Platform& os, const char* program,
               std::chrono::steady_clock::time_point started);

// The header a demo recorded here and now carries.
DemoHeader demoHeaderHere(const char* program);
// Why a demo recorded under `theirs` may not play here, as one line's end ("was recorded by
// blastwick_d (this is blastwick), with another data folder"); empty when it may.
std::string demoDifferences(const DemoHeader& theirs, const DemoHeader& ours);
