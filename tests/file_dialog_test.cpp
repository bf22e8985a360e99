// The desktop's file chooser: the argument vectors handed to zenity and kdialog, programs run
// without a shell, what their answers mean, and the choice between them (fake choosers on PATH).
#include "platform/file_dialog.h"

#include <gtest/gtest.h>

#include "fake_programs.h"

namespace {

FileDialogRequest mapRequest(bool save) {
  FileDialogRequest request;
  request.save = save;
  // The name is in the single-byte Turkish encoding, where FD is the dotless i. The space after it
  // also ends the hex escape, which would otherwise take in any hex digits that follow.
  request.filterName = "Harita Dosyalar\xFD (*.las)";
  request.pattern = "*.las";
  return request;
}

using Args = std::vector<std::string>;

}  // namespace

// The two programs want the filter in opposite order: zenity takes the name and then the pattern,
// kdialog the pattern and then the name. Either way it stays one argument, spaces included.
TEST(ChooserArguments, OneArgumentPerWordAndTheFilterInUtf8) {
  const std::string name = "Harita Dosyalar\xC4\xB1 (*.las)";  // the dotless i in UTF-8
  const struct {
    ChooserProgram program;
    bool save;
    Args expected;
  } cases[] = {
      {ChooserProgram::Zenity, false, {"zenity", "--file-selection", "--file-filter", name + " | *.las"}},
      {ChooserProgram::Zenity, true,
       {"zenity", "--file-selection", "--save", "--file-filter", name + " | *.las"}},
      {ChooserProgram::Kdialog, false, {"kdialog", "--getopenfilename", ".", "*.las|" + name}},
      {ChooserProgram::Kdialog, true, {"kdialog", "--getsavefilename", ".", "*.las|" + name}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chooserArguments(c.program, mapRequest(c.save)), c.expected) << c.expected[0] << c.save;
  }
}

TEST(RunProgram, ArgumentsReachTheProgramUninterpreted) {
  // A shell would split, expand or run parts of this text. The backslash and n stay two
  // characters, because printf interprets escapes in its format but not in a %s value.
  const std::string tricky = "a b;$(touch x)*.las 'q' \"w\" `id` \\n";
  std::string output;
  EXPECT_EQ(runProgram({"printf", "%s|%s", tricky, ""}, output), 0);
  EXPECT_EQ(output, tricky + "|");
}

// Death by a signal is reported as 128 plus its number, so kill -9 gives 137. A program that
// cannot be started gives 127, and so does an empty argument list.
TEST(RunProgram, ExitCodesAndProgramsThatCannotStart) {
  const struct {
    Args arguments;
    int code;
  } cases[] = {
      {{"true"}, 0},
      {{"false"}, 1},
      {{"sh", "-c", "exit 5"}, 5},
      {{"sh", "-c", "kill -9 $$"}, 128 + 9},
      {{"blastwick-no-such-program"}, 127},
      {{"/nonexistent/zenity"}, 127},
      {{}, 127},
  };
  for (const auto& c : cases) {
    // Old text must be gone even when nothing was started, or a caller could take it for an
    // answer.
    std::string output = "stale";
    EXPECT_EQ(runProgram(c.arguments, output), c.code) << (c.arguments.empty() ? "" : c.arguments.back());
    EXPECT_EQ(output, "");
  }
}

TEST(RunProgram, LongOutputIsDrainedAndCut) {
  // The program must not block on a full pipe; what is kept is bounded.
  std::string output;
  // Exit code 0 shows that head wrote all 1000000 bytes. Had the reader closed the pipe once it
  // had enough, head would have died of a signal instead.
  EXPECT_EQ(runProgram({"head", "-c", "1000000", "/dev/zero"}, output), 0);
  EXPECT_EQ(output.size(), 65536u);
}

// Only the line end is cut from the answer, so a space at the end of a file name survives. Code 0
// with no name counts as a cancel, and the path changes only when a file was chosen.
TEST(ChooserAnswer, ExitCodeAndOutput) {
  const struct {
    int code;
    const char* output;
    FileChoice choice;
    const char* path;
  } cases[] = {
      {0, "/home/u/maps/buz1a.las\n", FileChoice::Chosen, "/home/u/maps/buz1a.las"},
      {0, "/home/u/a name \n", FileChoice::Chosen, "/home/u/a name "},
      {0, "/no/newline.las", FileChoice::Chosen, "/no/newline.las"},
      {0, "\n", FileChoice::Cancelled, "kept"},
      {0, "", FileChoice::Cancelled, "kept"},
      {1, "", FileChoice::Cancelled, "kept"},
      {1, "/ignored.las\n", FileChoice::Cancelled, "kept"},
      {5, "", FileChoice::Unavailable, "kept"},
      {127, "", FileChoice::Unavailable, "kept"},
      {255, "/ignored.las\n", FileChoice::Unavailable, "kept"},
  };
  for (const auto& c : cases) {
    std::string path = "kept";
    EXPECT_EQ(chooserAnswer(c.code, c.output, path), c.choice) << c.code << " " << c.output;
    EXPECT_EQ(path, c.path) << c.code << " " << c.output;
  }
}

using FileChooser = FakePrograms;

// The fixture's PATH folder is still empty, so neither program can be started.
TEST_F(FileChooser, NeitherProgramMeansUnavailable) {
  std::string path = "kept";
  EXPECT_EQ(runFileChooser(mapRequest(false), path), FileChoice::Unavailable);
  EXPECT_EQ(path, "kept");
}

TEST_F(FileChooser, ZenityAnswersFirst) {
  fake("zenity", "printf '/maps/my level.las\\n'");
  fake("kdialog", "exit 0");
  std::string path;
  EXPECT_EQ(runFileChooser(mapRequest(true), path), FileChoice::Chosen);
  EXPECT_EQ(path, "/maps/my level.las");
  EXPECT_EQ(argumentsOf("zenity"), chooserArguments(ChooserProgram::Zenity, mapRequest(true)));
  // No recorded arguments means kdialog was never started, although it was there to be found.
  EXPECT_TRUE(argumentsOf("kdialog").empty());
}

// Exit code 1 is the user's answer, not a failure. Going on to kdialog would open a second dialog
// right after the first was cancelled.
TEST_F(FileChooser, ACancelInZenityIsFinal) {
  fake("zenity", "exit 1");
  fake("kdialog", "printf '/k.las\\n'");
  std::string path = "kept";
  EXPECT_EQ(runFileChooser(mapRequest(false), path), FileChoice::Cancelled);
  EXPECT_EQ(path, "kept");
  EXPECT_TRUE(argumentsOf("kdialog").empty());
}

TEST_F(FileChooser, KdialogServesWhenZenityIsMissingOrBroken) {
  // The missing case has to come first, since a fake stays in the folder once written. A missing
  // zenity gives 127 and the broken one 255, and both count as unavailable, which is what passes
  // the request on to kdialog.
  for (bool zenityPresent : {false, true}) {
    if (zenityPresent) fake("zenity", "exit 255");
    fake("kdialog", "printf '/k.las\\n'");
    std::string path;
    EXPECT_EQ(runFileChooser(mapRequest(false), path), FileChoice::Chosen) << zenityPresent;
    EXPECT_EQ(path, "/k.las");
    EXPECT_EQ(argumentsOf("kdialog"), chooserArguments(ChooserProgram::Kdialog, mapRequest(false)));
  }
}
