// Boxes through the window system, the desktop's dialog programs and stderr.
#include "platform/message_box.h"

#include <cstdio>
#include <cstdlib>

#include "platform/codepage.h"

namespace {

// A variable that is set but empty counts as no desktop; either one with a value is enough.
bool hasDesktop() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

const char* zenityKind(const BoxRequest& request) {
  // The question is tested before the icon, so a question with an error icon still gets its Yes
  // and No buttons.
  if (request.question) return "--question";
  switch (request.icon) {
    case MessageIcon::Error: return "--error";
    case MessageIcon::Exclamation: return "--warning";
    default: return "--info";
  }
}

const char* kdialogKind(const BoxRequest& request) {
  if (request.question) return "--yesno";
  switch (request.icon) {
    case MessageIcon::Error: return "--error";
    case MessageIcon::Exclamation: return "--sorry";
    default: return "--msgbox";
  }
}

}  // namespace

std::string boxLine(const BoxRequest& request) {
  std::string line = windows1254ToUtf8(request.caption) + ": " + windows1254ToUtf8(request.text);
  // Going byte by byte is fine in UTF-8, where every byte of a multi-byte character is 0x80 or
  // above. A "\r\n" becomes two spaces.
  for (char& c : line) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  return line;
}

std::vector<std::string> boxArguments(ChooserProgram program, const BoxRequest& request) {
  const std::string text = windows1254ToUtf8(request.text);
  const std::string caption = windows1254ToUtf8(request.caption);
  if (program == ChooserProgram::Zenity) {
    // Without --no-markup zenity would read '<' and '&' in a message as markup.
    return {"zenity", zenityKind(request), "--no-markup", "--title", caption, "--text", text};
  }
  // The text comes last because kdialog reads it as the value of the kind option just before it.
  return {"kdialog", "--title", caption, kdialogKind(request), text};
}

BoxOutcome boxProgramAnswer(const BoxRequest& request, int exitCode) {
  if (exitCode == 0) return request.question ? BoxOutcome::Yes : BoxOutcome::Closed;
  // A plain message that exits with 1 was still seen, so it counts as Closed and the next program
  // does not show it again.
  if (exitCode == 1) return request.question ? BoxOutcome::No : BoxOutcome::Closed;
  return BoxOutcome::NotShown;
}

BoxOutcome runBoxProgram(const BoxRequest& request) {
  if (!hasDesktop()) return BoxOutcome::NotShown;
  for (ChooserProgram program : {ChooserProgram::Zenity, ChooserProgram::Kdialog}) {
    // Filled by runProgram but not read: the exit code alone carries the answer.
    std::string output;
    const BoxOutcome outcome =
        boxProgramAnswer(request, runProgram(boxArguments(program, request), output));
    if (outcome != BoxOutcome::NotShown) return outcome;
  }
  return BoxOutcome::NotShown;
}

bool presentBox(const BoxRequest& request,
                const std::function<BoxOutcome(const BoxRequest&)>& windowBox) {
  // Written before any box opens, so the message is already on stderr while `windowBox` waits for
  // the user or if it fails.
  std::fprintf(stderr, "%s\n", boxLine(request).c_str());
  BoxOutcome outcome = windowBox(request);
  if (outcome == BoxOutcome::NotShown) outcome = runBoxProgram(request);
  // The result of a plain message is dropped here, even when no box could be shown; only a
  // question goes on to the checks below.
  if (!request.question) return false;
  if (outcome == BoxOutcome::Yes) return true;
  // Two outcomes get here: NotShown when every way failed, and Closed when `windowBox` reports a
  // question dismissed without a button.
  if (outcome != BoxOutcome::No) {
    std::fprintf(stderr, "%s: no answer, taken as No\n",
                 windows1254ToUtf8(request.caption).c_str());
  }
  return false;
}
