/*
 * Takes a program from its command line to its exit code. runProgram settles the options and the
 * data folder, installs the SDL platform and calls runSession, which comes back into runEntry with
 * either that platform or a demo wrapper installed. runEntry then creates a window, starts up,
 * runs the message loop and releases everything, once for each window it opens. The platform is a
 * global pointer that a session can swap, so the entry and the frame code fetch it through
 * platform() and do not name the SDL one.
 */
#include "app/entry.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/demo_session.h"
#include "app/pacing.h"
#include "app/startup.h"
#include "app/window.h"
#include "app/window_procedure.h"
#include "core/math.h"
#include "game/frame.h"
#include "game/play_state.h"
#include "game/player.h"
#include "platform/data_folder.h"
#include "platform/platform.h"
#include "platform/sdl_platform.h"
#include "world/recovery_map.h"

void runFrame(RenderWindow& window) {
  const uint32_t t = platform().milliseconds();
  shell.frameTime = t;
  // The subtraction is unsigned, so the elapsed time stays right when the millisecond counter
  // wraps: from 4294967290 to 10 is 16 ms.
  frameTick(t - window.lastFrameTime);
  window.lastFrameTime = t;
  heldKeyStep();
  gameFrame();
  platform().swapBuffers();
  ++shell.framesRun;
}

namespace {

// The "ready" line for tests that drive the program from outside: printed once, after the
// first frame of the run is on the screen.
struct ReadyLine {
  bool wanted = false;
  bool printed = false;
  void afterFrame() {
    if (!wanted || printed) return;
    std::puts("ready");
    std::fflush(stdout);
    printed = true;
  }
};

// Each turn does one thing: leave, handle one event, wait, or draw a frame. Waiting events are
// thus used up before the next frame is drawn, and a hidden window sleeps in waitEvent without
// drawing.
void messageLoop(RenderWindow& window, FramePacer& pacer, ReadyLine& ready, long frameLimit) {
  Platform& os = platform();
  for (;;) {
    if (shell.quitPosted) {
      // Cleared on the way out, because the flag is global and would end the next window's loop at
      // once.
      shell.quitPosted = false;
      return;
    }
    PlatformEvent event;
    if (os.pollEvent(event)) {
      windowProcedure(window, event);
    } else if (window.visible == 0) {
      os.waitEvent();
    } else {
      runFrame(window);
      ready.afterFrame();
      // The limit goes through requestQuit like other ends of the game, and continue skips the
      // pacing sleep of the last frame. A limit of 0 or less means none.
      if (frameLimit > 0 && shell.framesRun >= frameLimit) {
        requestQuit(window);
        continue;
      }
      const uint32_t delay = pacer.delayAfterFrame(os.milliseconds());
      if (delay > 0) os.sleepMilliseconds(delay);
    }
  }
}

}  // namespace

// Must run before runSession, since runEntry, startup and the demo header read these globals.
void applyDeliverable(const Deliverable& deliverable) {
  shell.dataRoot = deliverable.dataRoot;
  play.menuActive = deliverable.menuActive;
  playSettings.showWeaponHud = deliverable.showWeaponHud;
  playSettings.headBobFactor = deliverable.headBobFactor;
}

int runEntry(const Options& options) {
  Platform& os = platform();
  AppInstance app;
  RenderWindow window;
  window.keyState = input.keyState;
  window.app = &app;
  window.title = shell.windowTitle;
  window.width = shell.defaultWidth;
  window.height = shell.defaultHeight;
  window.colorBits = shell.defaultColorBits;
  window.fullscreen = 1;

  if (options.windowed) {
    window.fullscreen = 0;
  } else if (!os.askYesNo("TAM EKRAN MI ?", "??????", false)) {
    window.fullscreen = 0;
  }

  if (!registerWindowClass(app)) {
    os.showMessage("Error Registering Window Class!", "Error", MessageIcon::Exclamation, false);
    return -1;
  }
  shell.appRunning = 1;
  shell.fullscreenPreference = window.fullscreen;
  shell.soundWanted = options.sound;

  FramePacer pacer(options.fps);
  ReadyLine ready;
  ready.wanted = options.reportReady;
  // Reset outside the loop below, so a frame limit counts across all windows of one run.
  shell.framesRun = 0;
  // One pass is the life of one window. If the message loop ends while appRunning is still 1, the
  // next pass opens a new window with the current fullscreenPreference and loads everything again.
  while (shell.appRunning == 1) {
    window.fullscreen = shell.fullscreenPreference;
    if (!createRenderWindow(window)) {
      os.showMessage("Error Creating OpenGL Window", "Error", MessageIcon::Exclamation, false);
      shell.appRunning = 0;
      // Skips shutdown and destroyRenderWindow, as neither has anything to release yet; appRunning
      // is 0, so the loop ends.
      continue;
    }
    // Before startup: it draws the first randoms.
    seedRandom(os.randomSeed());
    if (!startup(window, window.keyState)) {
      requestQuit(window);
    } else {
      if (!play.menuActive) announceRecoveryMap();
      messageLoop(window, pacer, ready, options.demo.frames);
      // Every end but the ones that asked (held Escape, the window closed) comes here unasked:
      // the loss rule, the menu's EXIT, a frame limit.
      if (shell.appRunning == 0) saveRecoveryMap();
    }
    // The GL objects are deleted while the window still exists. This also runs after a failed
    // startup, so shutdown has to cope with a partial one.
    shutdown();
    destroyRenderWindow(window);
  }
  return 0;
}

// Without game data every texture, model and sound would report itself missing, one box each,
// and the menu would be white rectangles: say it once instead.
bool dataFolderUsable(const std::string& folder) {
  std::string text;
  if (folder.empty()) {
    text = "No game data folder was found. Build the game (it generates one) or start it with "
           "--data DIR.";
  } else {
    const std::vector<std::string> missing = missingPackParts(folder);
    if (missing.empty()) return true;
    text = "The folder '" + folder + "' holds no game data: it has no " + missing[0];
    if (missing.size() > 1) text += " and no " + missing[1];
    // "DATA" is a folder and gets the word added: if it alone is missing, the text reads "it has
    // no DATA folder."
    text += missing.back() == "DATA" ? " folder." : ".";
    text += " Start the game with --data DIR naming a data folder.";
  }
  platform().showMessage(text, "Error", MessageIcon::Error, false);  // also its stderr line
  return false;
}

int runProgram(int argc, char** argv, const Deliverable& deliverable) {
  const auto started = std::chrono::steady_clock::now();
  Options options = parseOptions(argc, argv);
  options.reportReady = std::getenv("BLASTWICK_REPORT_READY") != nullptr;
  const char* name = argc > 0 ? argv[0] : "blastwick";
  // A bad command line wins over --help and --version. It exits with 2, while an unusable data
  // folder found below exits with 1.
  if (!options.error.empty()) {
    std::fprintf(stderr, "%s: %s\n%s", name, options.error.c_str(), usageText(name).c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(usageText(name).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(versionText(deliverable.program).c_str(), stdout);
    return 0;
  }
  const std::string folder = chooseDataFolder(options.dataDir, programDirectory());
  if (folder.empty() && !options.dataDir.empty()) {
    std::fprintf(stderr, "%s: data folder '%s' does not exist\n", name, options.dataDir.c_str());
    return 2;
  }
  SdlPlatform sdl;
  setPlatform(&sdl);
  if (!dataFolderUsable(folder)) {
    // sdl is a local object, so the global pointer is cleared on both ways out from here.
    setPlatform(nullptr);
    return 1;
  }
  setDataFolder(folder);
  applyDeliverable(deliverable);
  const int result = runSession(options, sdl, deliverable.program, started);
  setPlatform(nullptr);
  return result;
}
