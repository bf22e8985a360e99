/*
 * Turns argv into an Options and builds the help text. parseOptions tries its own options first
 * and passes the rest to parseDemoOption; the first error stops the scan and leaves its text in
 * the result, which callers must test before using other fields. The help text is laid out from
 * one joined table that puts the demo options last.
 */
#include "app/options.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/version.h"

namespace {
// Accepts 0 to 1000 and leaves value alone on failure, so the default survives. "60" is taken,
// "60x" and an empty string are refused, and a number that overflows long is clamped by strtol and
// falls outside the range.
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
    } else if (std::strcmp(a, "--version") == 0) {
      o.version = true;
    } else if (std::strcmp(a, "--windowed") == 0) {
      o.windowed = true;
    } else if (std::strcmp(a, "--no-sound") == 0) {
      o.sound = false;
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
      // parseCount has only looked at the value, so the index steps over it here.
      ++i;
    } else if (parseDemoOption(argc, argv, i, o.demo, o.error)) {
      if (!o.error.empty()) return o;
    } else {
      o.error = std::string("unknown option '") + a + "'";
      return o;
    }
  }
  // Cannot overwrite an earlier error, since each of those has returned already.
  o.error = checkDemoOptions(o.demo);
  return o;
}

const std::vector<OptionHelp>& optionTable() {
  // Built by the lambda on the first call and shared afterwards, so the returned reference stays
  // valid.
  static const std::vector<OptionHelp> table = [] {
    std::vector<OptionHelp> t = {
        {"--data", "DIR", "read the game's data from DIR"},
        {"--fps", "N", "frames per second (default 60; 0 runs frames back to back)"},
        {"--windowed", "", "run in a window without asking for full screen"},
        {"--no-sound", "", "play without sound, opening no sound device"},
        {"--help", "", "show the options and exit"},
        {"--version", "", "show the program's version and exit"},
    };
    const std::vector<OptionHelp>& demo = demoOptionTable();
    t.insert(t.end(), demo.begin(), demo.end());
    return t;
  }();
  return table;
}

std::string usageText(const char* program) {
  std::string text = std::string("Usage: ") + program + " [OPTION]...\n";
  size_t column = 0;
  for (const OptionHelp& o : optionTable()) {
    // The widest entry sets the column: "--dump-state FILE" is 12 + 1 + 4 = 17. "--data DIR" has
    // 10 characters and so gets 17 + 2 - 10 = 9 spaces. Switches count the separating space too,
    // which keeps column at least as long as any left part and the subtraction from going below
    // zero.
    column = std::max(column, std::strlen(o.name) + 1 + std::strlen(o.argument));
  }
  for (const OptionHelp& o : optionTable()) {
    std::string left = o.name;
    if (*o.argument) left += std::string(" ") + o.argument;
    text += "  " + left + std::string(column + 2 - left.size(), ' ') + o.meaning + "\n";
  }
  return text;
}

std::string versionText(const char* program) {
  return std::string(program) + " " + kGameVersion + "\n";
}
