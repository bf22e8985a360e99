// The data-file inspector, run as people run it: exit codes and what it prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "map_bytes.h"
#include "temp_dir.h"

namespace {

struct ToolRun {
  int status = -1;
  std::string out;
};

std::string inspector() { return std::string(std::getenv("BLASTWICK_BINARY_DIR")) + "/blastwick-inspect"; }

ToolRun inspect(const std::string& args) {
  ToolRun run;
  FILE* p = popen((inspector() + " " + args + " 2>&1").c_str(), "r");
  if (!p) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) run.out.append(buffer, n);
  const int raw = pclose(p);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

class InspectTool : public ::testing::Test {
 protected:
  void SetUp() override {
    if (FILE* f = std::fopen(inspector().c_str(), "r")) {
      std::fclose(f);
    } else {
      GTEST_SKIP() << "the inspector is built with the programs";
    }
  }
  TempDir dir;
};

TEST_F(InspectTool, BadFilesGiveOneLineAndNonZero) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"bad.dds", "DDS nothing"},
      {"bad.tga", std::string(10, '\0')},
      {"bad.jpg", "not a picture"},
      {"bad.md2", "IDP2"},
      {"bad.wav", "RIFF"},
      {"short.las", "abc"},
      {"empty.txt", ""},
      {"what.xyz", "?"},
  };
  for (const auto& c : cases) {
    const ToolRun run = inspect(dir.write(c.name, c.bytes));
    EXPECT_NE(run.status, 0) << c.name;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << c.name << ": " << run.out;
    EXPECT_NE(run.out.find(c.name), std::string::npos) << run.out;
  }
  EXPECT_NE(inspect(dir.path() + "/missing.dds").status, 0);
  EXPECT_NE(inspect("").status, 0);
}

TEST_F(InspectTool, MapsAreCheckedAsTheGameChecksThem) {
  const ToolRun ok = inspect(dir.write("every.las", everySectionMap("C:\\zarvoni\\")));
  EXPECT_EQ(ok.status, 0) << ok.out;
  const ToolRun records = inspect("--records " + dir.path() + "/every.las");
  EXPECT_EQ(records.status, 0);
  EXPECT_GT(records.out.size(), ok.out.size());
  EXPECT_NE(records.out.find("C:\\zarvoni\\"), std::string::npos) << "paths as stored";

  MapBytes negative;
  negative.vec(0, 25, 0).i32(-1);
  const ToolRun refused = inspect(dir.write("negative.las", negative.bytes));
  EXPECT_NE(refused.status, 0);
  EXPECT_NE(refused.out.find("negatif"), std::string::npos) << refused.out;
  const std::string truncated = emptyMap().substr(0, 50);
  EXPECT_NE(inspect(dir.write("truncated.las", truncated)).status, 0);
}

}  // namespace
