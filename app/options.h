// Command-line options, an addition for Linux users; with none the program behaves as ever.
#pragma once

#include <string>

#include "app/demo_options.h"

struct Options {
  std::string dataDir;  // --data DIR
  int fps = 60;         // --fps N; 0 runs frames back to back
  bool windowed = false;  // --windowed: skip the full-screen question
  bool help = false;
  DemoOptions demo;
  std::string error;    // set when the command line cannot be used
};

Options parseOptions(int argc, const char* const* argv);
std::string usageText(const char* program);
