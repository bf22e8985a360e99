// The window's life: class check, creation with its GL context, viewport and release.
#include "app/window.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "core/input.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "world/editor_history.h"

namespace {
void errorBox(const char* text) {
  platform().showMessage(text, "Error", MessageIcon::Exclamation, false);
}
}  // namespace

int registerWindowClass(AppInstance& app) {
  if (!platform().ready()) {
    errorBox("RegisterClassEx Failed!");
    return 0;
  }
  return 1;
}

int switchDisplayMode(int width, int height, int colorBits) {
  return platform().setFullscreenMode(width, height, colorBits, 85) ? 1 : 0;
}

int createRenderWindow(RenderWindow& window) {
  Platform& os = platform();
  os.showCursor(false);
  WindowRequest request;
  request.title = window.title;
  request.width = window.width;
  request.height = window.height;
  request.colorBits = window.colorBits;
  request.depthBits = 16;
  if (window.fullscreen == 1) {
    if (switchDisplayMode(window.width, window.height, window.colorBits)) {
      request.fullscreen = true;
    } else {
      errorBox("Mode Switch Failed.\nRunning In Windowed Mode.");
      window.fullscreen = 0;
    }
  }
  if (!os.openWindow(request)) return 0;
  window.windowOpen = true;
  window.visible = 1;
  int w = window.width, h = window.height;
  os.clientSize(w, h);
  resizeViewport(w, h);
  for (int i = 0; i < 256; ++i) window.keyState[i] = 0;
  return 1;
}

void resizeViewport(int width, int height) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A zero height (a window shrunk to nothing) would divide by zero.
  const double aspect = height > 0 ? static_cast<double>(width) / height : 1.0;
  gluPerspective(45.0, aspect, 1.0, 1100.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

int destroyRenderWindow(RenderWindow& window) {
  if (window.windowOpen) {
    platform().closeWindow();
    window.windowOpen = false;
  }
  platform().showCursor(true);
  return 1;
}

// A held Escape quits, asking first when edits are unsaved. No lets the key go: still held, it
// would ask again every frame.
void frameTick(uint32_t elapsedMs) {
  if (!shell.keyState || shell.keyState[vk::Escape] != 1 || !shell.mainWindow) return;
  if (mayQuitOverEdits()) {
    requestQuit(*shell.mainWindow);
  } else {
    shell.keyState[vk::Escape] = 0;
  }
}
