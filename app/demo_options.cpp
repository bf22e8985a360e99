/*
 * Reads demo options one argument at a time into a DemoOptions. parseDemoOption either claims the
 * argument at the caller's index, stepping past a value it takes, or returns false with nothing
 * changed. A claimed option without a usable value also returns true, so the caller must test the
 * error text as well. checkDemoOptions judges conflicts once the whole line is read, so the order
 * of options does not matter.
 */
#include "app/demo_options.h"

#include <cstdlib>
#include <cstring>

namespace {

// On failure neither i nor value changes. An empty argument counts as a missing one.
bool takeValue(int argc, const char* const* argv, int& i, std::string& value) {
  if (i + 1 >= argc || !*argv[i + 1]) return false;
  value = argv[++i];
  return true;
}

}  // namespace

bool parseDemoOption(int argc, const char* const* argv, int& i, DemoOptions& options,
                     std::string& error) {
  const char* a = argv[i];
  struct FileOption {
    const char* name;
    std::string DemoOptions::*value;
  };
  static const FileOption files[] = {{"--record", &DemoOptions::record},
                                     {"--playdemo", &DemoOptions::playDemo},
                                     {"--timedemo", &DemoOptions::timeDemo},
                                     {"--dump-state", &DemoOptions::dumpState}};
  for (const FileOption& f : files) {
    if (std::strcmp(a, f.name) != 0) continue;
    if (!takeValue(argc, argv, i, options.*f.value)) error = std::string(f.name) + " needs a file";
    return true;
  }
  if (std::strcmp(a, "--force") == 0) {
    options.force = true;
    return true;
  }
  if (std::strcmp(a, "--frames") == 0) {
    std::string text;
    char* end = nullptr;
    // Without a value, end stays null and the next test refuses it before reading *end. "250"
    // gives 250, "250x" stops at the x and is refused, and a number too large for long comes back
    // as the largest long, above the limit.
    const long n = takeValue(argc, argv, i, text) ? std::strtol(text.c_str(), &end, 10) : 0;
    if (!end || *end != '\0' || n < 1 || n > 1000000000L) {
      error = "--frames needs a whole number from 1 to 1000000000";
    } else {
      options.frames = n;
    }
    return true;
  }
  return false;
}

std::string checkDemoOptions(const DemoOptions& options) {
  if (!options.playDemo.empty() && !options.timeDemo.empty()) {
    return "--playdemo and --timedemo cannot be used together";
  }
  // demoToPlay falls back to timeDemo, so this one test covers both ways of playing.
  const bool playing = !options.demoToPlay().empty();
  if (playing && !options.record.empty()) return "--record cannot be used while a demo plays";
  if (options.force && !playing) return "--force goes with --playdemo or --timedemo";
  return "";
}

const std::vector<OptionHelp>& demoOptionTable() {
  static const std::vector<OptionHelp> table = {
      {"--record", "FILE", "record the game as a demo in FILE"},
      {"--playdemo", "FILE", "play the demo in FILE back at its own pace"},
      {"--timedemo", "FILE", "play the demo in FILE as fast as possible and print frame times"},
      {"--force", "", "play a demo recorded by another program or with other data"},
      {"--dump-state", "FILE", "write the play state to FILE when the game ends"},
      {"--frames", "N", "end the game after N frames"},
  };
  return table;
}
