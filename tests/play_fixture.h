// A running game for tests: startup on a small data folder the fixture writes (the player and
// gun models, the music), then frames driven one by one through the real window procedure,
// held-key step and frame, with the scripted clock, keys and mouse.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "assets/md2_model.h"
#include "core/shell.h"
#include "gl_test.h"
#include "temp_dir.h"
#include "world/world.h"

// An ordinary creature's three animations, in file frames.
constexpr AnimRange usualRanges[3] = {{40, 45}, {70, 80}, {178, 183}};

class PlayTest : public GlTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Queued events go through the window procedure, with no frame: what the keys do by themselves.
  void pump();
  // Queued events go through the window procedure, then one frame runs `ms` after the last.
  // Frames are drawn into a 128 x 96 corner of the window, a small part of the work, with the
  // same view for the rules; from drawWholeFrames() on, for tests that read their pixels, they
  // cover the window.
  void frame(uint32_t ms = 16);
  void drawWholeFrames() { wholeFrames_ = true; }
  void frames(int n, uint32_t ms = 16);
  // Runs frames until `done` holds or `limit` frames have run; returns the frames run.
  template <typename Done>
  int framesUntil(Done done, int limit, uint32_t ms = 16) {
    for (int n = 1; n <= limit; ++n) {
      frame(ms);
      if (done()) return n;
    }
    return -1;
  }

  // A key pressed and held down (both the press event and the held state), and let go.
  void hold(int key);
  void release(int key);
  // Presses and releases each key in turn, as typing does; a printable key also types itself
  // as text, as a keyboard with Shift held for the capitals would.
  void type(const std::string& keys);

  // The program started over on the generated data pack, its menu up and no map loaded; the test
  // is skipped when this build made no maps. Callers return when IsSkipped() or a failure says so.
  void restartOnDataPack();
  // Play as after NEW GAME, the player standing at the centre of a cell facing +x.
  void enterPlay();
  void placePlayer(int cellX, int level, int cellZ, int aci = 0);
  // Placed as above and facing along `aci` at once, as the turn keys leave the player.
  void standAt(int cellX, int level, int cellZ, int aci);
  Cell& cell(int x, int level, int z) { return world.grid[x][z][level]; }
  int boxesWithText(const std::string& part) const;
  // A creature as a map load makes one, standing at `p` without geometry: its animations run on
  // the kept-frame numbering alone. It joins the world and the remaining count; returns its index.
  int addCreatureAt(const Vector3& p, const AnimRange ranges[3] = usualRanges);
  // No creature in play: the tables and their count emptied together.
  void clearCreatures();

  // A left click at a screen point: a frame reads the cursor there, the window procedure
  // hit-tests the press where that frame read it, and a second frame runs with the button held.
  void click(ScreenPoint at);
  // The middle of keypad button b (0..8 the digits 1..9, 9 the 0, 10 delete).
  static ScreenPoint keypadButtonCentre(int b);

  // Where a world point shows through the frame's camera, from the window's top-left corner,
  // and the pixel there.
  static std::pair<int, int> onScreen(float x, float y, float z);
  std::vector<unsigned char> pixelAt(float x, float y, float z);

  TempDir data;
  RenderWindow window;

 private:
  bool wholeFrames_ = false;
};

// A 2 x 2 RGBA texture, first row first, sampled without mipmaps.
GLuint texture2x2(const unsigned char texels[16]);
// A texture of one colour, sampled without mipmaps.
GLuint solidTexture(unsigned char r, unsigned char g, unsigned char b);
// The frame just drawn, RGBA with GL's rows (bottom first).
std::vector<unsigned char> readFrame();
// The RGBA pixel of such a frame at (x, y) from the window's top-left corner.
inline const unsigned char* frameAt(const std::vector<unsigned char>& frame, int x, int y) {
  return &frame[(static_cast<size_t>(767 - y) * 1024 + static_cast<size_t>(x)) * 4];
}
