/*
 * Asks for a file path by running a desktop chooser as a child process and reading what it prints.
 * A request becomes an argument vector, runProgram starts it and blocks until the child has closed
 * its output and ended, and chooserAnswer turns exit code and text into a choice. Failures to
 * start, crashes and odd exit codes all end up as Unavailable, the one result that makes
 * runFileChooser try the next program. Nothing is kept between calls.
 */
#include "platform/file_dialog.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "platform/codepage.h"

extern char** environ;

namespace {

// A chooser answers with one path; anything beyond this is read and dropped.
constexpr size_t maxOutput = 65536;

// The child starts with no blocked signals and SIGPIPE at its default, whatever the game set.
void cleanSignals(posix_spawnattr_t& attributes) {
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

}  // namespace

std::vector<std::string> chooserArguments(ChooserProgram program,
                                          const FileDialogRequest& request) {
  const std::string name = windows1254ToUtf8(request.filterName);
  if (program == ChooserProgram::Zenity) {
    std::vector<std::string> arguments = {"zenity", "--file-selection"};
    if (request.save) arguments.push_back("--save");
    arguments.push_back("--file-filter");
    // The two programs want opposite orders: for a name Demos and pattern *.dem, zenity gets
    // "Demos | *.dem" and kdialog "*.dem|Demos".
    arguments.push_back(name + " | " + request.pattern);
    return arguments;
  }
  // kdialog wants a starting folder before the filter: the working folder, where zenity
  // starts too.
  return {"kdialog", request.save ? "--getsavefilename" : "--getopenfilename", ".",
          request.pattern + "|" + name};
}

int runProgram(const std::vector<std::string>& arguments, std::string& output) {
  output.clear();
  if (arguments.empty()) return 127;
  std::vector<char*> argv;
  // These pointers reach into the caller's strings, so `arguments` must stay unchanged until the
  // spawn has returned.
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  int out[2];
  // Close-on-exec keeps both pipe ends out of the new program; the copy made onto its standard
  // output does not carry the flag and stays open.
  if (pipe2(out, O_CLOEXEC) != 0) return 127;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  // Toolkit chatter would only clutter the game's terminal.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  cleanSignals(attributes);
  pid_t pid = 0;
  const int spawned =
      posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's own write end has to go before reading, or the loop below would never see the end
  // of the output.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return 127;
  }

  char buffer[4096];
  for (;;) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n > 0) {
      // Once the limit is reached, room is 0 and reading goes on, so the child never blocks on a
      // full pipe. With 65000 bytes held, a read of 4096 adds only 536.
      const size_t room = maxOutput - output.size();
      output.append(buffer, std::min(static_cast<size_t>(n), room));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(out[0]);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 127;
  }
  // A child ended by SIGTERM (15) gives 143, which chooserAnswer takes as Unavailable.
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 127;
}

FileChoice chooserAnswer(int exitCode, const std::string& output, std::string& path) {
  if (exitCode == 1) return FileChoice::Cancelled;
  if (exitCode != 0) return FileChoice::Unavailable;
  std::string answer = output;
  // Only one newline goes, so a file name that itself ends in a newline keeps its own. `path` is
  // written only for a choice.
  if (!answer.empty() && answer.back() == '\n') answer.pop_back();
  if (answer.empty()) return FileChoice::Cancelled;
  path = answer;
  return FileChoice::Chosen;
}

FileChoice runFileChooser(const FileDialogRequest& request, std::string& path) {
  for (ChooserProgram program : {ChooserProgram::Zenity, ChooserProgram::Kdialog}) {
    std::string output;
    const int exitCode = runProgram(chooserArguments(program, request), output);
    const FileChoice choice = chooserAnswer(exitCode, output, path);
    // A cancel is an answer too: whoever dismisses zenity is not asked again by kdialog.
    if (choice != FileChoice::Unavailable) return choice;
  }
  return FileChoice::Unavailable;
}
