// Demos of a whole game: a scripted game recorded and played back ends in the same state, a
// one-frame change in its input does not; timing prints its lines; demos from elsewhere are
// refused with one line. Each run is a fresh scripted-game process, as a real run would be.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/demo_session.h"
#include "core/shell.h"
#include "data_pack.h"
#include "game/state_dump.h"
#include "platform/data_folder.h"
#include "platform/demo_file.h"
#include "temp_dir.h"

namespace {

struct GameRun {
  int status = -1;
  std::string out, err;
};

class DemoSession : public ::testing::Test {
 protected:
  GameRun game(const std::string& data, const std::string& args) {
    const std::string err = dir.path() + "/stderr";
    const std::string command = binaryFolder() + "/tests/blastwick_scripted_game '" + data + "' " +
                                args + " 2>'" + err + "'";
    const CommandRun ran = runCommand(command);
    GameRun run;
    run.status = ran.status;
    run.out = ran.out;
    run.err = readFile(err);
    return run;
  }
  std::string file(const char* name) const { return dir.path() + "/" + name; }

  // The generated data folder with the start level, or "" when this build made none.
  static std::string generated() { return startLevelFile().empty() ? "" : dataPack(); }

  TempDir dir;
};

TEST_F(DemoSession, AScriptedGamePlaysBackToTheSameEndAndAFrameLaterDoesNot) {
  const std::string data = generated();
  if (data.empty()) GTEST_SKIP() << "this build made no data folder";
  const GameRun live = game(data, "--frames 620 --record " + file("game.dem") + " --dump-state " + file("live.txt") +
                                  " --fingerprint " + file("live.fp"));
  ASSERT_EQ(live.status, 0) << live.err;
  const std::string liveState = readFile(file("live.txt"));
  // The script got into play and dropped its bomb by the crates, out of the blast's way; the
  // blast killed the creature the editor put beside it.
  EXPECT_NE(liveState.find("frames 620\n"), std::string::npos) << liveState;
  EXPECT_NE(liveState.find("bombs 4\n"), std::string::npos) << liveState;
  EXPECT_NE(liveState.find("lives 5\n"), std::string::npos) << liveState;
  EXPECT_NE(liveState.find(" in_play 0\n"), std::string::npos) << liveState;

  const GameRun back = game(data, "--playdemo " + file("game.dem") + " --dump-state " +
                                  file("back.txt") + " --fingerprint " + file("back.fp"));
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(readFile(file("back.txt")), liveState);
  EXPECT_EQ(readFile(file("back.fp")), readFile(file("live.fp")));

  const GameRun timed = game(data, "--timedemo " + file("game.dem") + " --dump-state " + file("timed.txt"));
  ASSERT_EQ(timed.status, 0) << timed.err;
  EXPECT_EQ(readFile(file("timed.txt")), liveState);

  const GameRun late = game(data, "--late --frames 620 --record " + file("late.dem") + " --dump-state " +
                                  file("late.txt") + " --fingerprint " + file("late.fp"));
  ASSERT_EQ(late.status, 0) << late.err;
  EXPECT_NE(readFile(file("late.fp")), readFile(file("live.fp")));
  EXPECT_NE(readFile(file("late.txt")), liveState);
}

// A demo recorded by an earlier build, kept with the state it ended in: a change meant to leave
// play alone (moving code, sharing a maker) plays it to the same state. It names the data
// folder it was recorded with, which differs between compilers, hence --force. When the rules
// change on purpose, record both again from the source folder (F being tests/fixtures):
//   build/tests/blastwick_scripted_game build/data --frames 620 --record F/scripted_game.dem
//     --dump-state F/scripted_game.state
TEST_F(DemoSession, AKeptDemoOfAnEarlierBuildEndsInItsKeptState) {
  const std::string data = generated();
  if (data.empty()) GTEST_SKIP() << "this build made no data folder";
  const std::string kept = std::string(std::getenv("BLASTWICK_SOURCE_DIR")) + "/tests/fixtures/";
  const GameRun back = game(data, "--playdemo '" + kept + "scripted_game.dem' --force --dump-state " +
                                  file("back.txt"));
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(readFile(file("back.txt")), readFile(kept + "scripted_game.state"));
}

TEST_F(DemoSession, TimedemoPrintsItsFiguresOneKeyALine) {
  const std::string data = generated();
  if (data.empty()) GTEST_SKIP() << "this build made no data folder";
  ASSERT_EQ(game(data, "--record " + file("short.dem") + " --frames 30").status, 0);
  const GameRun timed = game(data, "--timedemo " + file("short.dem"));
  ASSERT_EQ(timed.status, 0) << timed.err;
  std::istringstream lines(timed.out);
  const char* keys[] = {"frames", "startup_ms", "median_ms", "p95_ms", "p99_ms"};
  for (const char* key : keys) {
    std::string name;
    double value = -1;
    ASSERT_TRUE(lines >> name >> value) << timed.out;
    EXPECT_EQ(name, key);
    EXPECT_GT(value, 0) << key;
    if (name == "frames") {
      EXPECT_EQ(value, 30);
    }
  }
}

// Demos recorded elsewhere, made by hand: each is refused with one line naming what differs.
TEST_F(DemoSession, DemosFromElsewhereAreRefusedWithOneLine) {
  TempDir data;
  data.write("buz1a.las", "not a map, but these bytes are hashed");
  setDataFolder(data.path());
  shell.dataRoot = "C:\\zarvoni\\";
  const DemoHeader here = demoHeaderHere("blastwick");
  setDataFolder("");

  struct Case {
    const char* name;
    void (*change)(DemoHeader&);
    const char* says;
  } cases[] = {
      {"magic", [](DemoHeader& h) { h.magic[0] = 'M'; }, "is not a blastwick demo"},
      {"version", [](DemoHeader& h) { h.version = 3; },
       "is a demo of format 3, newer than the format this program reads (2)"},
      {"older", [](DemoHeader& h) { h.version = 1; },
       "is a demo of format 1, which is not the format this program reads (2)"},
      {"program", [](DemoHeader& h) { h.program = "blastwick_d"; },
       "was recorded by blastwick_d (this is blastwick); --force plays it anyway"},
      {"data", [](DemoHeader& h) { h.dataFilesHash ^= 1; },
       "was recorded with another data folder; --force plays it anyway"},
  };
  for (const Case& c : cases) {
    DemoHeader h = here;
    c.change(h);
    std::vector<unsigned char> bytes;
    appendDemoHeader(h, bytes);
    appendDemoBlock(DemoBlock::Closing, {}, bytes);
    const std::string path = file(c.name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    const GameRun run = game(data.path(), "--playdemo " + path);
    EXPECT_NE(run.status, 0) << c.name;
    EXPECT_EQ(run.err, "blastwick: " + path + " " + c.says + "\n") << c.name;
  }
  // Forced, the other program's demo plays (it holds no frames, so the game ends at once).
  const GameRun forced = game(data.path(), "--force --playdemo " + file("program"));
  EXPECT_EQ(forced.status, 0) << forced.err;
}

TEST(StateDump, TheReadmeDocumentsEveryKey) {
  const std::string readme =
      readFile(std::string(std::getenv("BLASTWICK_SOURCE_DIR")) + "/README.md");
  for (const std::string& key : stateDumpKeys()) {
    EXPECT_NE(readme.find("| `" + key), std::string::npos) << key;
  }
}

}  // namespace
