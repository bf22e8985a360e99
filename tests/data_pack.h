// Where the tests find the build tree's tools and the data folder with the real content.
#pragma once

#include <string>

// The build tree, where its programs and tools lie.
std::string binaryFolder();

// The data folder with the generated content, or "" when this tree has none.
std::string dataPack();

// The generated start level, or "" when the data folder holds no maps.
std::string startLevelFile();

// A command run through the shell: what it wrote to its standard output, and its exit status
// (-1 when it could not start or did not exit by itself).
struct CommandRun {
  int status = -1;
  std::string out;
};
// The caller adds whatever redirections the command needs ("2>&1", "2>file").
CommandRun runCommand(const std::string& command);
