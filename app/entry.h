// The program entry and its one loop.
#pragma once

#include <string>

#include "app/deliverable.h"
#include "app/options.h"

// Puts a deliverable's defaults into the globals; runs before anything else.
void applyDeliverable(const Deliverable& deliverable);

struct RenderWindow;

// One frame: the clock, the tick, the held keys, the frame itself, then the buffer swap.
void runFrame(RenderWindow& window);

// The entry proper, on the installed platform: the question, the window, startup, the message
// loop and the release. Returns 0 after a normal end, -1 when no window class can be had.
int runEntry(const Options& options);

// Whether the chosen data folder ("" when none was found) holds a game: its texture list and its
// DATA folder. If not, one message (on the installed platform and on stderr) names the folder
// and what it lacks, and the program ends before any window opens.
bool dataFolderUsable(const char* name, const std::string& folder);

// main() of every program: options, data folder, platform, entry.
int runProgram(int argc, char** argv, const Deliverable& deliverable);
