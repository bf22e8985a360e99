// The entry and its message loop on the scripted platform: questions, windows, frames, pacing.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/entry.h"
#include "app/pacing.h"
#include "app/version.h"
#include "app/window_procedure.h"
#include "core/input.h"
#include "core/shell.h"
#include "platform/keys.h"
#include "platform/scripted_platform.h"
#include "temp_dir.h"
#include <gtest/gtest.h>

namespace {

// The platform pointer, shell and input are globals that outlive a test, so SetUp resets the parts
// the loop reads. TearDown clears the pointer while os still exists, because the member is
// destroyed only afterwards and a later call would reach a dead object.
class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setPlatform(&os);
    shell.quitPosted = false;
    input = InputState{};
  }
  void TearDown() override { setPlatform(nullptr); }
  ScriptedPlatform os;
};

TEST_F(EntryTest, AsksForFullScreenAndEndsOnEscape) {
  os.yesAnswer = false;
  // The key is queued before runEntry, since that call returns only when the loop has ended.
  os.keyDown(vk::Escape);
  Options options;
  EXPECT_EQ(runEntry(options), 0);
  ASSERT_FALSE(os.boxes.empty());
  EXPECT_TRUE(os.boxes[0].question);
  EXPECT_EQ(os.boxes[0].text, "TAM EKRAN MI ?");
  EXPECT_EQ(os.boxes[0].caption, "??????");
  EXPECT_FALSE(os.boxes[0].owned);
  EXPECT_EQ(shell.appRunning, 0);
  // Box 0 is the question, so the scan starts at 1: messages may follow, but no second question.
  for (size_t i = 1; i < os.boxes.size(); ++i) EXPECT_FALSE(os.boxes[i].question);
}

TEST_F(EntryTest, WindowedOptionSkipsTheQuestion) {
  os.keyDown(vk::Escape);
  Options options;
  options.windowed = true;
  EXPECT_EQ(runEntry(options), 0);
  // Other messages are allowed here, and an empty list passes too.
  for (const ShownBox& box : os.boxes) EXPECT_FALSE(box.question);
}

TEST_F(EntryTest, RefusedFullScreenWarnsAndRunsWindowed) {
  os.yesAnswer = true;
  os.fullscreenAvailable = false;
  os.keyDown(vk::Escape);
  EXPECT_EQ(runEntry(Options{}), 0);
  // Box 0 is the question that yesAnswer accepts, so the warning is box 1. The assertion stops the
  // test before a missing box is indexed.
  ASSERT_GE(os.boxes.size(), 2u);
  EXPECT_EQ(os.boxes[1].text, "Mode Switch Failed.\nRunning In Windowed Mode.");
  EXPECT_EQ(os.boxes[1].caption, "Error");
  EXPECT_EQ(os.boxes[1].icon, MessageIcon::Exclamation);
}

TEST_F(EntryTest, CloseRequestEndsWithZero) {
  os.events.push_back({EventType::Close});
  Options options;
  options.windowed = true;
  EXPECT_EQ(runEntry(options), 0);
  EXPECT_EQ(shell.appRunning, 0);
}

// The order of the queue matters: the window is already minimised when the close request is read.
// The rate of 60 matters as well, because a paced frame would leave an entry in os.sleeps, while
// at 0 the list would stay empty even if frames ran.
TEST_F(EntryTest, MinimisedWindowWaitsInsteadOfRunningFrames) {
  PlatformEvent minimise;
  minimise.type = EventType::Size;
  minimise.size = SizeKind::Minimized;
  os.events.push_back(minimise);
  os.events.push_back({EventType::Close});
  Options options;
  options.windowed = true;
  options.fps = 60;
  EXPECT_EQ(runEntry(options), 0);
  // The close request was still queued, so no frame ran and nothing slept.
  EXPECT_TRUE(os.sleeps.empty());
}

TEST_F(EntryTest, FramesArePacedBySleepingAndUncappedWithZero) {
  for (int fps : {60, 0}) {
    // Both passes share one scripted platform, so the sleeps of the first must not count in the
    // second.
    os.sleeps.clear();
    os.clock = 1000;
    // Escape arrives first: one frame runs with it held, then the loop ends.
    os.keyDown(vk::Escape);
    Options options;
    options.windowed = true;
    options.fps = fps;
    EXPECT_EQ(runEntry(options), 0);
    if (fps == 0) {
      EXPECT_TRUE(os.sleeps.empty());
    } else {
      ASSERT_EQ(os.sleeps.size(), 1u);
      // A slot at 60 frames per second is 1000 / 60 = 16.67 ms, and the first delay is its whole
      // part, 16. The scripted frame itself takes no time.
      EXPECT_EQ(os.sleeps[0], 16u);
    }
  }
}

TEST_F(EntryTest, AFolderWithoutGameDataIsRefusedWithOneMessage) {
  TempDir empty;
  EXPECT_FALSE(dataFolderUsable(empty.path()));
  // One message has to name everything that is missing. The list is cleared before each later
  // step, so the count covers one call alone.
  ASSERT_EQ(os.boxes.size(), 1u);
  const std::string& text = os.boxes[0].text;
  EXPECT_NE(text.find("'" + empty.path() + "'"), std::string::npos) << text;
  EXPECT_NE(text.find("textures.txt"), std::string::npos) << text;
  EXPECT_NE(text.find("DATA folder"), std::string::npos) << text;
  EXPECT_FALSE(os.boxes[0].question);

  os.boxes.clear();
  TempDir pack;
  pack.write("textures.txt", "0\n");
  EXPECT_FALSE(dataFolderUsable(pack.path())) << "the list alone is no pack";
  ASSERT_EQ(os.boxes.size(), 1u);
  EXPECT_EQ(os.boxes[0].text.find("textures.txt"), std::string::npos) << "only what is missing";

  os.boxes.clear();
  pack.write("DATA/gold.dds", "x");
  // The one-byte gold.dds is no real texture and still passes: the check does not judge whether
  // the contents can be loaded.
  EXPECT_TRUE(dataFolderUsable(pack.path()));
  EXPECT_TRUE(os.boxes.empty());
}

TEST(FramePacer, SlotArithmetic) {
  FramePacer pacer(60);
  // Frames that take no time sleep 16 or 17 ms, 1000 ms per 60 frames.
  uint32_t now = 0;
  // A constant 16 would add up to 960 ms and a constant 17 to 1020, so the pacer has to mix them
  // to stay on time. Adding each delay to now plays a sleep of exact length. The lower bound of
  // 999 leaves room for the last slot being rounded down.
  uint32_t total = 0;
  for (int i = 0; i < 60; ++i) {
    const uint32_t d = pacer.delayAfterFrame(now);
    EXPECT_TRUE(d == 16 || d == 17) << d;
    now += d;
    total += d;
  }
  EXPECT_GE(total, 999u);
  EXPECT_LE(total, 1000u);
}

// The calls depend on each other, as the pacer keeps its schedule between them. Delays run to the
// next slot, not from the end of the frame: after the slot at 20, a call at 25 waits 15 to reach
// 40. At 100 the slot at 60 is long past, so the schedule restarts there and 101 waits 19.
TEST(FramePacer, SlowFramesDoNotSleepOrRushAfterwards) {
  FramePacer pacer(50);  // 20 ms slots
  EXPECT_EQ(pacer.delayAfterFrame(0), 20u);
  EXPECT_EQ(pacer.delayAfterFrame(25), 15u);   // 5 ms of work: the slot at 40 holds
  EXPECT_EQ(pacer.delayAfterFrame(100), 0u);   // overran by two slots: new schedule
  EXPECT_EQ(pacer.delayAfterFrame(101), 19u);  // next slot is 120, not a burst of late ones
}

// A rate of 0 has no slot length, since 1000 / 0 is undefined, so it has to mean no delay at
// whatever time the frame ends.
TEST(FramePacer, ZeroRunsBackToBack) {
  FramePacer pacer(0);
  for (uint32_t t : {0u, 1u, 5u}) EXPECT_EQ(pacer.delayAfterFrame(t), 0u);
}

TEST(Options, Table) {
  const struct {
    std::vector<const char*> argv;
    std::string dataDir;
    int fps;
    bool windowed, help, error;
  } cases[] = {
      {{"blastwick"}, "", 60, false, false, false},
      {{"blastwick", "--data", "/tmp/x", "--fps", "0"}, "/tmp/x", 0, false, false, false},
      {{"blastwick", "--windowed", "--fps", "144"}, "", 144, true, false, false},
      {{"blastwick", "--help"}, "", 60, false, true, false},
      {{"blastwick", "--fps"}, "", 60, false, false, true},
      {{"blastwick", "--fps", "-3"}, "", 60, false, false, true},
      {{"blastwick", "--fps", "12x"}, "", 60, false, false, true},
      {{"blastwick", "--data"}, "", 60, false, false, true},
      {{"blastwick", "--bogus"}, "", 60, false, false, true},
  };
  for (const auto& c : cases) {
    // The vector has no null entry after its last argument, unlike the argv of main. For a row
    // ending in --fps or --data the parser must therefore notice the missing value from the count
    // alone.
    const Options o = parseOptions(static_cast<int>(c.argv.size()), c.argv.data());
    EXPECT_EQ(o.error.empty(), !c.error) << c.argv.back();
    // A refused row only has to carry some error text; its other columns are fillers and are not
    // compared. "12x" is such a row: a number with trailing characters is an error, not 12.
    if (c.error) continue;
    EXPECT_EQ(o.dataDir, c.dataDir);
    EXPECT_EQ(o.fps, c.fps);
    EXPECT_EQ(o.windowed, c.windowed);
    EXPECT_EQ(o.help, c.help);
  }
}

// --help lists every option the parser takes, and nothing it refuses: each line of the table
// parses, given a value where it names one.
TEST(Options, TheHelpTableIsWhatTheParserTakes) {
  const std::string usage = usageText("blastwick");
  for (const OptionHelp& option : optionTable()) {
    std::vector<const char*> argv = {"blastwick", option.name};
    // An argument called DIR gets a path and every other kind gets "7", so "7" must stay
    // acceptable to each option that takes a value.
    if (*option.argument) argv.push_back(std::strcmp(option.argument, "DIR") == 0 ? "/tmp" : "7");
    // Options that only go with another: give it.
    if (std::strcmp(option.name, "--force") == 0) argv.insert(argv.end(), {"--playdemo", "x.dem"});
    const Options o = parseOptions(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(o.error, "") << option.name;
    std::string line = std::string("  ") + option.name;
    if (*option.argument) line += std::string(" ") + option.argument;
    // The space added at the end stops a short option from being found inside a longer one that
    // begins with the same letters.
    EXPECT_NE(usage.find(line + " "), std::string::npos) << option.name;
    EXPECT_NE(usage.find(std::string(option.meaning) + "\n"), std::string::npos) << option.name;
  }
  // One line per option and one more: an extra option line in the text that the table lacks would
  // break the count.
  EXPECT_EQ(std::count(usage.begin(), usage.end(), '\n'),
            static_cast<long>(optionTable().size()) + 1);
}

TEST(Options, VersionIsOneLineWithTheProgramsName) {
  const char* argv[] = {"blastwick", "--version"};
  EXPECT_TRUE(parseOptions(2, argv).version);
  // The name printed is the one handed in, followed by a space, the version and a single newline.
  EXPECT_EQ(versionText("blastwick_d"), std::string("blastwick_d ") + kGameVersion + "\n");
}

// A --data folder that does not exist ends the program before any window, with the folder
// named on the terminal and exit code 2; a file given as the folder is refused the same way.
TEST(ProgramStart, DataOptionPointingNowhereExitsWithTwo) {
  TempDir dir;
  const std::string file = dir.write("not-a-folder", "x");
  for (const std::string& folder : {dir.path() + "/nowhere", file}) {
    // The casts only fit the char** parameter. String literals are read-only, so runProgram must
    // not write to its arguments.
    std::vector<char*> argv = {const_cast<char*>("blastwick"), const_cast<char*>("--data"),
                               const_cast<char*>(folder.c_str())};
    ::testing::internal::CaptureStderr();
    const int status = runProgram(static_cast<int>(argv.size()), argv.data(), kBlastwick);
    // The capture ends within each pass, because gtest allows only one stderr capture at a time.
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2) << folder;
    EXPECT_NE(said.find("data folder '" + folder + "' does not exist"), std::string::npos) << said;
  }
}

}  // namespace
