// Message boxes that cannot get lost: the stderr line, the dialog programs when the window
// system's box cannot be shown (fake zenity and kdialog on PATH), the default answer when no one
// can answer, and the real SDL platform on a machine with no box at all.
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include "app/entry.h"
#include "core/input.h"
#include "core/shell.h"
#include "fake_programs.h"
#include "platform/keys.h"
#include "platform/scripted_platform.h"

namespace {

using Args = std::vector<std::string>;

// The last field marks a question, whose answer the tests check; the messages below set it to
// false. The expected stderr lines spell out this text and caption, so a change here has to be
// made there too.
const BoxRequest kQuestion = {"TAM EKRAN MI ?", "??????", MessageIcon::Question, true};

// Each line break or tab turns into one space and runs are not collapsed: the three characters
// \r\n\t between a and b give three spaces. Text comes in with one byte per letter and goes out as
// UTF-8, so FD becomes the pair C4 B1 and C7 becomes C3 87, in the caption as well as the text.
TEST(BoxLine, CaptionThenTextOnOneUtf8Line) {
  const struct {
    BoxRequest request;
    const char* line;
  } cases[] = {
      {kQuestion, "??????: TAM EKRAN MI ?"},
      {{"Mode Switch Failed.\nRunning In Windowed Mode.", "Error", MessageIcon::Exclamation, false},
       "Error: Mode Switch Failed. Running In Windowed Mode."},
      {{"a\r\n\tb", "HATA", MessageIcon::Information, false}, "HATA: a   b"},
      {{"bulunamad\xFD", "\xC7\xFDk\xFDl\xFDyor", MessageIcon::Error, false},
       "\xC3\x87\xC4\xB1k\xC4\xB1l\xC4\xB1yor: bulunamad\xC4\xB1"},
  };
  for (const auto& c : cases) EXPECT_EQ(boxLine(c.request), c.line);
}

// The text holds spaces, a tag and an ampersand, yet must arrive as a single unescaped argument.
// For zenity, --no-markup goes with every kind of box so that the tag is shown as written.
TEST(BoxArguments, OneArgumentPerWordInUtf8) {
  const std::string text = "<b>bulunamad\xC4\xB1</b> & more";
  // The request carries the single byte FD where `text` has C4 B1, so every row checks the
  // conversion along with the options.
  auto box = [](MessageIcon icon, bool question) {
    return BoxRequest{"<b>bulunamad\xFD</b> & more", "HATA", icon, question};
  };
  const struct {
    ChooserProgram program;
    BoxRequest request;
    Args expected;
  } cases[] = {
      {ChooserProgram::Zenity, box(MessageIcon::Question, true),
       {"zenity", "--question", "--no-markup", "--title", "HATA", "--text", text}},
      {ChooserProgram::Zenity, box(MessageIcon::Information, false),
       {"zenity", "--info", "--no-markup", "--title", "HATA", "--text", text}},
      {ChooserProgram::Zenity, box(MessageIcon::Exclamation, false),
       {"zenity", "--warning", "--no-markup", "--title", "HATA", "--text", text}},
      {ChooserProgram::Zenity, box(MessageIcon::Error, false),
       {"zenity", "--error", "--no-markup", "--title", "HATA", "--text", text}},
      {ChooserProgram::Kdialog, box(MessageIcon::Question, true),
       {"kdialog", "--title", "HATA", "--yesno", text}},
      {ChooserProgram::Kdialog, box(MessageIcon::Information, false),
       {"kdialog", "--title", "HATA", "--msgbox", text}},
      {ChooserProgram::Kdialog, box(MessageIcon::Exclamation, false),
       {"kdialog", "--title", "HATA", "--sorry", text}},
      {ChooserProgram::Kdialog, box(MessageIcon::Error, false),
       {"kdialog", "--title", "HATA", "--error", text}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(boxArguments(c.program, c.request), c.expected) << c.expected[0] << c.expected[1];
  }
}

// A question reads 0 as Yes and 1 as No, while a message counts as Closed on both, since either
// way it was on screen. Every other code here is NotShown, including 127, the shell's code for a
// command not found, and 128 + 6, its form for a program ended by signal 6.
TEST(BoxProgramAnswer, ExitCodes) {
  const BoxRequest message = {"x", "y", MessageIcon::Information, false};
  const struct {
    int code;
    BoxOutcome question, message;
  } cases[] = {
      {0, BoxOutcome::Yes, BoxOutcome::Closed},
      {1, BoxOutcome::No, BoxOutcome::Closed},
      {5, BoxOutcome::NotShown, BoxOutcome::NotShown},
      {127, BoxOutcome::NotShown, BoxOutcome::NotShown},
      {128 + 6, BoxOutcome::NotShown, BoxOutcome::NotShown},
      {255, BoxOutcome::NotShown, BoxOutcome::NotShown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(boxProgramAnswer(kQuestion, c.code), c.question) << c.code;
    EXPECT_EQ(boxProgramAnswer(message, c.code), c.message) << c.code;
  }
}

using MessageBoxes = FakePrograms;

// Every way a box can go, with the window system's box giving `window` and the fake programs
// (a script, or nullptr for a program that is not installed).
TEST_F(MessageBoxes, WindowBoxThenDialogProgramsThenTheDefault) {
  const char* const missing = nullptr;
  const struct {
    const char* name;
    // What the callback standing in for the window system's box returns; only NotShown lets the
    // dialog programs have a turn.
    BoxOutcome window;
    const char* zenity;
    const char* kdialog;
    // When false, neither program may run, even though both fakes in that row would answer Yes.
    bool desktop;
    bool answer;        // what the question comes to
    bool zenityRan, kdialogRan;
    // A box closed without a choice also sets this: the answer is No as with a real No, but stderr
    // tells the two apart.
    bool noAnswerLine;  // stderr says the question took its default
  } cases[] = {
      {"SDL answers Yes", BoxOutcome::Yes, "exit 1", "exit 1", true, true, false, false, false},
      {"SDL answers No", BoxOutcome::No, "exit 0", "exit 0", true, false, false, false, false},
      {"SDL box closed", BoxOutcome::Closed, "exit 0", "exit 0", true, false, false, false, true},
      {"SDL fails, zenity Yes", BoxOutcome::NotShown, "exit 0", "exit 1", true, true, true, false,
       false},
      {"SDL fails, zenity No", BoxOutcome::NotShown, "exit 1", "exit 0", true, false, true, false,
       false},
      {"SDL fails, zenity broken, kdialog Yes", BoxOutcome::NotShown, "exit 255", "exit 0", true,
       true, true, true, false},
      {"SDL fails, only kdialog, No", BoxOutcome::NotShown, missing, "exit 1", true, false, false,
       true, false},
      {"SDL fails, no program", BoxOutcome::NotShown, missing, missing, true, false, false, false,
       true},
      {"SDL fails, programs broken", BoxOutcome::NotShown, "kill -9 $$", "exit 3", true, false,
       true, true, true},
      {"SDL fails, no desktop", BoxOutcome::NotShown, "exit 0", "exit 0", false, false, false,
       false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rounds share one directory. A fake left from the round before would make a missing
    // program look installed, and an old .args file would look like a run that never happened.
    for (const char* name : {"zenity", "kdialog"}) {
      std::remove((dir.path() + "/bin/" + name).c_str());
      std::remove((dir.path() + "/" + name + ".args").c_str());
    }
    if (c.zenity) fake("zenity", c.zenity);
    if (c.kdialog) fake("kdialog", c.kdialog);
    setDesktop(c.desktop);
    // Counts the calls, because the window system's box must be tried exactly once in each row,
    // with or without a desktop.
    int windowBoxes = 0;
    catchStderr();
    const bool answer = presentBox(kQuestion, [&](const BoxRequest& request) {
      ++windowBoxes;
      EXPECT_EQ(request.text, kQuestion.text);
      return c.window;
    });
    const std::string err = caughtStderr();
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(windowBoxes, 1);
    // An empty list means the program was not started. Zenity goes first, and kdialog runs only
    // where zenity is missing or gave no usable answer.
    EXPECT_EQ(argumentsOf("zenity"),
              c.zenityRan ? boxArguments(ChooserProgram::Zenity, kQuestion) : Args{});
    EXPECT_EQ(argumentsOf("kdialog"),
              c.kdialogRan ? boxArguments(ChooserProgram::Kdialog, kQuestion) : Args{});
    // The box's own line is expected even when someone answers; the second line is added only when
    // the default was taken.
    const std::string expected = std::string("??????: TAM EKRAN MI ?\n") +
                                 (c.noAnswerLine ? "??????: no answer, taken as No\n" : "");
    EXPECT_EQ(err, expected);
  }
}

TEST_F(MessageBoxes, AMessageTheWindowSystemCannotShowGoesToTheDialogProgram) {
  fake("zenity", "exit 0");
  const BoxRequest message = {"deneme.las bulunamad\xFD", "HATA", MessageIcon::Exclamation, false};
  catchStderr();
  // False although zenity exits with 0: that code closes a message and is a Yes only for a
  // question.
  EXPECT_FALSE(presentBox(message, [](const BoxRequest&) { return BoxOutcome::NotShown; }));
  EXPECT_EQ(caughtStderr(), "HATA: deneme.las bulunamad\xC4\xB1\n");
  EXPECT_EQ(argumentsOf("zenity"), boxArguments(ChooserProgram::Zenity, message));
}

TEST_F(MessageBoxes, AMessageNoOneCanShowLeavesItsLine) {
  setDesktop(false);
  const BoxRequest message = {"Error Creating OpenGL Window", "Error", MessageIcon::Error, false};
  catchStderr();
  // No "no answer" line follows here, because a message has no default to take.
  EXPECT_FALSE(presentBox(message, [](const BoxRequest&) { return BoxOutcome::NotShown; }));
  EXPECT_EQ(caughtStderr(), "Error: Error Creating OpenGL Window\n");
}

// The real SDL platform on a machine where nothing can show a box: no display for SDL's own box,
// no dialog program for it or for the fallback. Every box leaves its line and the question is No.
TEST_F(MessageBoxes, SdlPlatformWithNoWayToShowABox) {
  setDesktop(false);
  SdlPlatform os;
  catchStderr();
  EXPECT_FALSE(os.askYesNo("TAM EKRAN MI ?", "??????", false));
  os.showMessage("Error Registering Window Class!", "Error", MessageIcon::Exclamation, false);
  EXPECT_EQ(caughtStderr(),
            "??????: TAM EKRAN MI ?\n"
            "??????: no answer, taken as No\n"
            "Error: Error Registering Window Class!\n");
}

// The scripted platform, but its question goes to the real SDL box, which cannot be shown here.
class UnanswerablePlatform : public ScriptedPlatform {
 public:
  // The qualified call skips the scripted answer and runs the SDL version, while the rest of the
  // platform stays scripted.
  bool askYesNo(const std::string& text, const std::string& caption, bool owned) override {
    return SdlPlatform::askYesNo(text, caption, owned);
  }
};

TEST_F(MessageBoxes, TheGameGoesOnInAWindowWhenNoOneCanAnswer) {
  setDesktop(false);
  UnanswerablePlatform os;
  setPlatform(&os);
  // The shell and input state are globals, so anything an earlier test left in them has to be
  // cleared before the run.
  shell.quitPosted = false;
  input = InputState{};
  os.keyDown(vk::Escape);  // the first frame ends the run
  catchStderr();
  EXPECT_EQ(runEntry(Options{}), 0);
  const std::string err = caughtStderr();
  // `os` is a local, so the global platform must let go of it before the test returns.
  setPlatform(nullptr);
  // Searched for rather than compared whole, so other lines written during the run do not matter.
  EXPECT_NE(err.find("??????: no answer, taken as No\n"), std::string::npos) << err;
  // The default No ends up as preference 0, and the run above still returned 0.
  EXPECT_EQ(shell.fullscreenPreference, 0);
}

}  // namespace
