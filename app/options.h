// Command-line options. With none the program asks whether to run full screen, paces frames at
// 60 per second, plays sound and reads the data folder it finds itself.
#pragma once

#include <string>
#include <vector>

#include "app/demo_options.h"

struct Options {
  std::string dataDir;  // --data DIR
  int fps = 60;         // --fps N; 0 runs frames back to back
  bool windowed = false;  // --windowed: skip the full-screen question
  bool sound = true;      // --no-sound: play silently without opening a sound device
  // Set by the environment, not the command line: end-to-end tests ask the program to print
  // "ready" on stdout once the first frame after startup is on the screen.
  bool reportReady = false;
  bool help = false;
  bool version = false;  // --version
  DemoOptions demo;
  std::string error;    // set when the command line cannot be used
};

// Every option the programs take, in the order --help lists them, demo options last.
const std::vector<OptionHelp>& optionTable();

Options parseOptions(int argc, const char* const* argv);
std::string usageText(const char* program);
// "PROGRAM VERSION", one line.
std::string versionText(const char* program);
