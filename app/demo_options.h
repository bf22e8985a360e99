// The options for demos and scripted runs: record, play back, time, dump the state at the end,
// and end after a number of frames.
#pragma once

#include <string>
#include <vector>

struct DemoOptions {
  std::string record;     // --record FILE
  std::string playDemo;   // --playdemo FILE: at the recorded pace
  std::string timeDemo;   // --timedemo FILE: as fast as frames can be drawn, then the timings
  std::string dumpState;  // --dump-state FILE
  long frames = 0;        // --frames N; 0 runs until the game ends
  bool force = false;     // --force: play a demo recorded by another program or data folder

  const std::string& demoToPlay() const { return playDemo.empty() ? timeDemo : playDemo; }
};

// Takes argv[i] (and its value, moving i past it) when it is one of these options; false when
// it is not. `error` is set when the option is one but cannot be used.
bool parseDemoOption(int argc, const char* const* argv, int& i, DemoOptions& options,
                     std::string& error);
// What cannot go together, once every option is read; empty when all is well.
std::string checkDemoOptions(const DemoOptions& options);
// One line of --help, and of the manual page made from it.
struct OptionHelp {
  const char* name;      // "--record"
  const char* argument;  // "FILE", or "" for a switch
  const char* meaning;
};

// The demo options' lines, in the order --help lists them.
const std::vector<OptionHelp>& demoOptionTable();
