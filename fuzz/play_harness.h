// The real game for the targets that play: started once on the generated data folder in a small
// offscreen window of the scripted platform, then driven frame by frame with scripted keys,
// clicks and text.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "app/entry.h"
#include "app/startup.h"
#include "app/window.h"
#include "app/window_procedure.h"
#include "core/input.h"
#include "core/shell.h"
#include "game/actors.h"
#include "game/play_state.h"
#include "platform/data_folder.h"
#include "platform/keys.h"
#include "platform/scripted_platform.h"

namespace fuzz {

// Every key the play and editor commands and the held-key rules know, Escape left out: it ends
// the program.
constexpr int playKeys[] = {
    vk::Back, vk::Tab, vk::Return, vk::Shift, vk::Control, vk::Space, vk::Home, vk::Left,
    vk::Up, vk::Right, vk::Down, vk::Insert, 'A', 'C', 'D', 'F', 'S', 'W', '1', '2', '3', '4',
    '5', vk::numpad(0), vk::numpad(1), vk::numpad(2), vk::numpad(3), vk::numpad(4),
    vk::numpad(5), vk::numpad(6), vk::numpad(7), vk::numpad(8), vk::numpad(9), vk::Multiply,
    vk::Add, vk::Subtract, vk::Divide, vk::function(1), vk::function(2), vk::function(3),
    vk::function(4), vk::function(5), vk::function(6), vk::function(7), vk::function(8),
    vk::function(9), vk::function(10), vk::function(11), vk::RShift, vk::RControl};
constexpr int playKeyCount = sizeof playKeys / sizeof playKeys[0];

class PlayHarness {
 public:
  static constexpr int windowWidth = 256, windowHeight = 192;
  // The data folder is BLASTWICK_DATA_DIR, else the one the build tree names.
  PlayHarness() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    const char* folder = std::getenv("BLASTWICK_DATA_DIR");
    dataFolder_ = folder && *folder ? folder : BLASTWICK_DATA_DIR;
    // A small window: the game draws its 1024 x 768 logical screen into it, at a quarter of
    // the fill work.
    if (!openScriptedWindow(os, "play harness", windowWidth, windowHeight)) {
      fail("no offscreen GL window");
    }
    setDataFolder(dataFolder_);
    shell.dataRoot = "C:\\zarvoni\\";
    shell.appRunning = 1;
    window.keyState = input.keyState;
    window.visible = 1;
    os.clock = 1000;
    shell.frameTime = os.clock;
    if (startup(window, input.keyState) != 1) fail("startup failed");
    resizeViewport(windowWidth, windowHeight);
  }

  const std::string& dataFolder() const { return dataFolder_; }

  // Play as after NEW GAME on whatever map is loaded, the player whole again.
  void enterPlay() {
    play.menuActive = 0;
    play.attractWalk = 0;
    play.hudVisible = 1;
    mymd2.playerControl = 1;
    mymd2.Hak = 100;
    play.lives = 5;
  }

  // One frame `ms` milliseconds after the last: the queued events, then the real frame. A quit
  // the input asked for is taken back, so play goes on.
  void frame(uint32_t ms) {
    os.clock += ms;
    pump();
    runFrame(window);
    shell.quitPosted = false;
    shell.appRunning = 1;
  }

  // The queued events through the window procedure, as the loop does before a frame.
  void pump() {
    PlatformEvent event;
    while (os.pollEvent(event)) windowProcedure(window, event);
  }

  // A key press with the text a US keyboard would type for it, as the platform queues them.
  void press(int key) {
    os.keyDown(key);
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == vk::Space) {
      os.text(std::string(1, static_cast<char>(key)));
    }
    os.keyUp(key);
  }

  ScriptedPlatform os;
  RenderWindow window;

 private:
  [[noreturn]] static void fail(const char* why) {
    std::fprintf(stderr, "play harness: %s\n", why);
    std::abort();
  }

  std::string dataFolder_;
};

}  // namespace fuzz
