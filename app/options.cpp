#include "app/options.h"

#include <cstdlib>
#include <cstring>

namespace {
bool parseCount(const char* text, int& value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (*end != '\0' || v < 0 || v > 1000) return false;
  value = static_cast<int>(v);
  return true;
}
}  // namespace

Options parseOptions(int argc, const char* const* argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
      o.help = true;
    } else if (std::strcmp(a, "--windowed") == 0) {
      o.windowed = true;
    } else if (std::strcmp(a, "--data") == 0) {
      if (i + 1 >= argc || !*argv[i + 1]) {
        o.error = "--data needs a folder";
        return o;
      }
      o.dataDir = argv[++i];
    } else if (std::strcmp(a, "--fps") == 0) {
      if (i + 1 >= argc || !parseCount(argv[i + 1], o.fps)) {
        o.error = "--fps needs a whole number from 0 to 1000";
        return o;
      }
      ++i;
    } else if (parseDemoOption(argc, argv, i, o.demo, o.error)) {
      if (!o.error.empty()) return o;
    } else {
      o.error = std::string("unknown option '") + a + "'";
      return o;
    }
  }
  o.error = checkDemoOptions(o.demo);
  return o;
}

std::string usageText(const char* program) {
  return std::string("Usage: ") + program +
         " [--data DIR] [--fps N] [--windowed] [--help] [demo options]\n"
         "  --data DIR   read the game's data from DIR\n"
         "  --fps N      frames per second (default 60; 0 runs frames back to back)\n"
         "  --windowed   run in a window without asking for full screen\n"
         "  --help       show this text\n" +
         demoUsage();
}
