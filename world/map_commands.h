// The editor's map keys: F1 replaces the world with a map file, F2 saves the world as one. The
// path comes from the desktop's file chooser or, where there is none, from a line typed at the
// bottom of the screen.
#pragma once

#include <cstddef>
#include <string>

// The typed path line: session-long, open from an F1 or F2 that found no chooser until Enter
// or Escape.
struct PathPrompt {
  bool open = false;
  bool save = false;  // opened by F2
  std::string typed;     // Windows-1254; Enter hands it on as a UTF-8 host path
  bool refused = false;  // the last text held a character the line cannot take
};
extern PathPrompt pathPrompt;

// Startup: the map keys and the path line installed in the window procedure, the line closed.
void startMapCommands();

// The path line at the bottom of the screen while it is open; drawn in the frame's 2D phase.
void drawPathPrompt();
