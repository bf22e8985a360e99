// The shell's ground state every room reads: the window record, the frame clock, the data root
// and the quit request.
#pragma once

#include <cstdint>
#include <string>

struct AppInstance {
  std::string className = "OpenGL";
};

struct RenderWindow {
  int* keyState = nullptr;  // the 256 key-down flags
  bool windowOpen = false;
  AppInstance* app = nullptr;
  std::string title;
  int width = 1024;
  int height = 768;
  int colorBits = 32;
  int fullscreen = 0;
  int visible = 0;
  uint32_t lastFrameTime = 0;  // 0 at program start and never reset
};

// Session-long shell state: set by the entry and startup, kept for the whole run.
struct Shell {
  char windowTitle[28] = "LEVEL EDITOR by Korvanek";
  int defaultWidth = 1024;
  int defaultHeight = 768;
  int defaultColorBits = 32;
  int appRunning = 0;
  bool quitPosted = false;  // the quit message waiting for the message loop
  int fullscreenPreference = 0;
  bool soundWanted = true;  // false with --no-sound: no sound device is opened
  RenderWindow* mainWindow = nullptr;
  int* keyState = nullptr;
  uint32_t frameTime = 0;
  uint32_t framesRun = 0;  // frames of this run so far
  std::string dataRoot = "C:\\zarvoni\\";
};
extern Shell shell;

// How long since `then` on the frame clock, in the clock's own wrap-around arithmetic.
inline uint32_t msSince(uint32_t then) { return shell.frameTime - then; }

// Ends the message loop after this frame.
void requestQuit(RenderWindow& window);
