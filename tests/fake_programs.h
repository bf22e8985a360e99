// Fake desktop programs (zenity, kdialog) for tests of the code that starts them: a folder that
// is the whole PATH, where each fake writes its arguments, one per line, to a file named after
// itself and then answers as its script says. Also lends the test a desktop to show on, and
// catches what the code under test writes to stderr.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_dir.h"

class FakePrograms : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A program on PATH that records its arguments, then runs `answer` as shell script.
  void fake(const std::string& name, const std::string& answer);
  // Its name and arguments as it was last started; empty when it never ran.
  std::vector<std::string> argumentsOf(const std::string& name);
  // The desktop the dialog programs need: set (as some display) or gone.
  void setDesktop(bool present);

  // Everything written to stderr between the two calls.
  void catchStderr();
  std::string caughtStderr();

  TempDir dir;

 private:
  struct Saved {
    const char* name;
    bool set = false;
    std::string value;
  };
  std::vector<Saved> saved_;
  int stderrCopy_ = -1;
};
