// blastwick-screenshots: the README's pictures of the game, made by the program's own startup
// and frame on a data folder in an offscreen GL window. The clock, keys and mouse are scripted,
// so every run stages the same moments: the menu over its attract scene, the start of play, a
// bomb going off and the editor overlay.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/entry.h"
#include "app/startup.h"
#include "app/window.h"
#include "app/window_procedure.h"
#include "game/actors.h"
#include "game/bombs.h"
#include "game/map_play.h"
#include "game/play_state.h"
#include "platform/data_folder.h"
#include "platform/keys.h"
#include "platform/scripted_platform.h"
#include "platform/sdl_platform.h"
#include "png_file.h"

namespace fs = std::filesystem;

namespace {

// Loader messages go to the terminal: nobody is there to answer a box.
class ShotPlatform : public ScriptedPlatform {
 public:
  void showMessage(const std::string& text, const std::string& caption, MessageIcon, bool) override {
    std::fprintf(stderr, "blastwick-screenshots: %s: %s\n", caption.c_str(), text.c_str());
    ++messages;
  }
  int messages = 0;
};

// A point inside the NEW GAME outline of the 1024 x 768 screen.
constexpr ScreenPoint kOverNewGame{200, 352};

class Session {
 public:
  explicit Session(ShotPlatform& os) : os_(os) { window_.keyState = input.keyState; }

  bool start() {
    window_.visible = 1;
    os_.clock = 1000;
    shell.frameTime = os_.clock;
    if (startup(window_, input.keyState) != 1) return false;
    resizeViewport(1024, 768);
    return true;
  }
  void stop() { shutdown(); }

  // Queued events through the window procedure, then one frame `ms` after the last.
  void frame(uint32_t ms = 20) {
    os_.clock += ms;
    PlatformEvent event;
    while (os_.pollEvent(event)) windowProcedure(window_, event);
    runFrame(window_);
  }
  template <typename Done>
  bool framesUntil(Done done, int limit) {
    for (int n = 0; n < limit; ++n) {
      frame();
      if (done()) return true;
    }
    return false;
  }
  void frames(int n) {
    for (int k = 0; k < n; ++k) frame();
  }

  void pressSpace() {
    os_.keyDown(vk::Space);
    os_.keyUp(vk::Space);
  }

  // The player set down in the middle of a cell, facing `aci` degrees.
  static void standAt(int x, int z, int aci) {
    mymd2.position = vec3(x * 40.0f + 20, 25, z * 40.0f + 20);
    mymd2.cellX = x;
    mymd2.cellLevel = 0;
    mymd2.cellZ = z;
    mymd2.aci = aci;
    mymd2.directionFromAngle();
  }

 private:
  ShotPlatform& os_;
  RenderWindow window_;
};

// The last frame, halved to 512 x 384 (2 x 2 averages) so the README's pictures stay small.
bool capture(const fs::path& file) {
  std::vector<unsigned char> rgba(1024 * 768 * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  const int w = 512, h = 384;
  std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int j = 0; j < 2; ++j)
          for (int i = 0; i < 2; ++i) {
            // GL's rows run bottom to top.
            const size_t row = static_cast<size_t>(767 - (2 * y + j));
            sum += rgba[(row * 1024 + static_cast<size_t>(2 * x + i)) * 4 + static_cast<size_t>(c)];
          }
        rgb[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 3 + static_cast<size_t>(c)] =
            static_cast<unsigned char>((sum + 2) / 4);
      }
  if (!writeRgbPng(file.string(), rgb, w, h)) {
    std::fprintf(stderr, "blastwick-screenshots: cannot write %s\n", file.string().c_str());
    return false;
  }
  return true;
}

bool stage(Session& game, ScriptedPlatform& os, const fs::path& out) {
  // The menu after its fade, NEW GAME under the pointer.
  os.cursor = kOverNewGame;
  play.menuActive = 1;
  if (!game.framesUntil([] { return play.menuFade >= 1.0f; }, 3000)) {
    std::fprintf(stderr, "blastwick-screenshots: the menu never faded in\n");
    return false;
  }
  game.frames(20);
  if (!capture(out / "menu.png")) return false;

  // NEW GAME while the attract bomb still burns (once its fire dies the attract player drops
  // another), then the start of play once that fire is out.
  os.held.insert(vk::LButton);
  game.frame();
  os.held.erase(vk::LButton);
  if (play.menuActive) {
    std::fprintf(stderr, "blastwick-screenshots: NEW GAME did not start the game\n");
    return false;
  }
  os.cursor = {512, 384};
  game.framesUntil([] { return mapPlay.bomb.fireActive == 0; }, 1000);
  game.frames(30);
  if (!capture(out / "play.png")) return false;

  // A bomb beside the lower hint crate of the start plaza, seen past the player from the
  // camera's side (+z), out of the blast's reach.
  Session::standAt(5, 8, 180);
  game.frame();
  game.pressSpace();
  game.frame();
  if (!mapPlay.bomb.bombArmed) {
    std::fprintf(stderr, "blastwick-screenshots: the bomb was not placed\n");
    return false;
  }
  Session::standAt(5, 11, 180);
  if (!game.framesUntil([] { return mapPlay.bomb.fireActive == 1; }, 400)) {
    std::fprintf(stderr, "blastwick-screenshots: the bomb never went off\n");
    return false;
  }
  game.frames(14);
  if (!capture(out / "bomb.png")) return false;

  // The editor overlay over the same plaza once the fire is out.
  game.framesUntil([] { return mapPlay.bomb.fireActive == 0; }, 1000);
  Session::standAt(1, 6, 0);
  play.editorActive = 1;
  game.frames(30);
  return capture(out / "editor.png");
}

int usage() {
  std::fprintf(stderr, "usage: blastwick-screenshots DATA_FOLDER OUT_FOLDER\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || argv[1][0] == '-') return usage();
  const fs::path data = argv[1], out = argv[2];
  if (!fs::is_directory(data)) {
    std::fprintf(stderr, "blastwick-screenshots: no data folder %s\n", data.string().c_str());
    return 1;
  }
  std::error_code made;
  fs::create_directories(out, made);
  useOffscreenVideo(true);
  useSilentSound(false);
  ShotPlatform os;
  if (!openScriptedWindow(os, "blastwick-screenshots")) {
    std::fprintf(stderr, "blastwick-screenshots: no offscreen GL context\n");
    return 1;
  }
  setDataFolder(data.string());
  shell.dataRoot = "C:\\zarvoni\\";
  Session game(os);
  bool ok = game.start();
  if (ok) {
    ok = stage(game, os, out);
    game.stop();
  }
  setDataFolder("");
  os.closeWindow();
  setPlatform(nullptr);
  if (os.messages) std::fprintf(stderr, "blastwick-screenshots: %d loader messages\n", os.messages);
  return ok && os.messages == 0 ? 0 : 1;
}
