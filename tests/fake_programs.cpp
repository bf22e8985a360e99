/*
 * Points PATH at a folder of its own for the length of a test, so that a search for a program
 * finds only the scripts made by fake(), and puts the environment back afterwards. Each script
 * leaves its arguments in a file that argumentsOf() reads. stderr is redirected at descriptor
 * level, so catchStderr() has to come before caughtStderr().
 */
#include "fake_programs.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

void FakePrograms::SetUp() {
  for (const char* name : {"PATH", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    saved_.push_back({name, value != nullptr, value ? value : ""});
  }
  std::filesystem::create_directories(dir.path() + "/bin");
  setenv("PATH", (dir.path() + "/bin").c_str(), 1);
  setDesktop(true);
}

void FakePrograms::TearDown() {
  // A copy still held means the test ended while catching, so stderr is restored here.
  if (stderrCopy_ >= 0) caughtStderr();
  for (const Saved& s : saved_) {
    if (s.set) {
      setenv(s.name, s.value.c_str(), 1);
    } else {
      unsetenv(s.name);
    }
  }
}

void FakePrograms::fake(const std::string& name, const std::string& answer) {
  // The shell is named by its full path, as PATH holds nothing but fakes.
  const std::string file = dir.write(
      "bin/" + name, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " +
                         dir.path() + "/" + name + ".args\n" + answer + "\n");
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

std::vector<std::string> FakePrograms::argumentsOf(const std::string& name) {
  std::ifstream in(dir.path() + "/" + name + ".args");
  std::vector<std::string> lines;
  if (!in) return lines;
  // The name in front tells a run without arguments from no run.
  lines.push_back(name);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void FakePrograms::setDesktop(bool present) {
  unsetenv("WAYLAND_DISPLAY");
  if (present) {
    setenv("DISPLAY", ":9999", 1);  // only looked at, never opened: the dialogs are fakes
  } else {
    unsetenv("DISPLAY");
  }
}

void FakePrograms::catchStderr() {
  // Text buffered earlier must reach the old stderr before the switch.
  std::fflush(stderr);
  stderrCopy_ = dup(STDERR_FILENO);
  std::FILE* file = std::fopen((dir.path() + "/stderr").c_str(), "w");
  dup2(fileno(file), STDERR_FILENO);
  std::fclose(file);
}

std::string FakePrograms::caughtStderr() {
  std::fflush(stderr);
  dup2(stderrCopy_, STDERR_FILENO);
  close(stderrCopy_);
  stderrCopy_ = -1;
  return readFile(dir.path() + "/stderr");
}
