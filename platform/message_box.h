// Message boxes that cannot get lost: every box is also written to stderr as one line, a box
// the window system cannot show is handed to the desktop's dialog program (zenity, else
// kdialog, started like the file choosers), and a question that no one can answer is No.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/file_dialog.h"
#include "platform/platform.h"

struct BoxRequest {
  std::string text;  // Windows-1254 bytes
  std::string caption;
  MessageIcon icon = MessageIcon::Information;
  bool question = false;  // Yes and No buttons; else one OK button
};

// How a box went: answered Yes or No, seen and closed without an answer (every plain message
// ends so), or never shown.
enum class BoxOutcome { Yes, No, Closed, NotShown };

// The stderr line of a box, "caption: text" in UTF-8 with line breaks and tabs made spaces.
std::string boxLine(const BoxRequest& request);

// The argument vector that shows the box with this dialog program, the program's name first.
std::vector<std::string> boxArguments(ChooserProgram program, const BoxRequest& request);

// What a dialog program's exit code means: 0 is OK or Yes, 1 a closed box or No; anything else
// is a program that could not show the box.
BoxOutcome boxProgramAnswer(const BoxRequest& request, int exitCode);

// Shows the box with zenity, then kdialog when zenity could not. Neither is tried without a
// desktop to show it on (no DISPLAY and no WAYLAND_DISPLAY): NotShown.
BoxOutcome runBoxProgram(const BoxRequest& request);

// Every box of the program: its stderr line, then `windowBox` (the window system's own box),
// then the dialog programs when that could not show it. True when the question was answered
// Yes. A question without an answer is taken as No, and stderr says so.
bool presentBox(const BoxRequest& request,
                const std::function<BoxOutcome(const BoxRequest&)>& windowBox);
