/*
 * Locates the build tree and the data folder through environment variables, and runs shell
 * commands for the tests.
 */
#include "data_pack.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

std::string binaryFolder() { return std::getenv("BLASTWICK_BINARY_DIR"); }

std::string dataPack() {
  const char* folder = std::getenv("BLASTWICK_DATA_DIR");
  // Unset, or naming something that is not a folder, counts as no pack.
  return folder && fs::is_directory(folder) ? folder : "";
}

std::string startLevelFile() {
  const std::string folder = dataPack();
  const fs::path level = fs::path(folder) / "buz1a.las";
  return !folder.empty() && fs::exists(level) ? level.string() : "";
}

CommandRun runCommand(const std::string& command) {
  CommandRun run;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) run.out.append(buffer, n);
  const int raw = pclose(p);
  // pclose returns a wait status: exit code 3 must be unpacked to 3.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}
