// The shell's ground state and the quit request.
#include "core/shell.h"

Shell shell;

void requestQuit(RenderWindow& window) {
  shell.quitPosted = true;
  shell.appRunning = 0;
}
