// The desktop's file chooser: zenity, else kdialog, run as a program of its own. It is started
// without a shell, its arguments handed over one by one, so no path or text is ever interpreted.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

enum class ChooserProgram { Zenity, Kdialog };

// The argument vector that asks the program for the request, the program's name first.
std::vector<std::string> chooserArguments(ChooserProgram program, const FileDialogRequest& request);

// Runs a program found on PATH with these arguments, waits for it and collects its standard
// output. Returns its exit code; 127 when it could not be started, 128 + n when signal n ended it.
int runProgram(const std::vector<std::string>& arguments, std::string& output);

// What a chooser's exit code and output mean: 0 with a path is a choice (without the newline the
// answer ends in), 0 without one and 1 are a cancel, anything else a chooser that could not run.
FileChoice chooserAnswer(int exitCode, const std::string& output, std::string& path);

// Asks zenity, then kdialog when zenity could not run; Unavailable when neither could.
FileChoice runFileChooser(const FileDialogRequest& request, std::string& path);
