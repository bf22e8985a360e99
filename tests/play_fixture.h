// A running game for tests: startup on a small data folder the fixture writes (the player and
// gun models, the music), then frames driven one by one through the real window procedure,
// held-key step and frame, with the scripted clock, keys and mouse.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/shell.h"
#include "gl_test.h"
#include "temp_dir.h"
#include "world/world.h"

class PlayTest : public GlTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Queued events go through the window procedure, then one frame runs `ms` after the last.
  void frame(uint32_t ms = 16);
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
  // Presses and releases each key in turn, as typing does.
  void type(const std::string& keys);

  // Play as after NEW GAME, the player standing at the centre of a cell facing +x.
  void enterPlay();
  void placePlayer(int cellX, int level, int cellZ, int aci = 0);
  Cell& cell(int x, int level, int z) { return world.grid[x][z][level]; }
  int boxesWithText(const std::string& part) const;

  // Where a world point shows through the frame's camera, from the window's top-left corner,
  // and the pixel there.
  static std::pair<int, int> onScreen(float x, float y, float z);
  std::vector<unsigned char> pixelAt(float x, float y, float z);

  TempDir data;
  RenderWindow window;
};

// A 2 x 2 RGBA texture, first row first, sampled without mipmaps.
GLuint texture2x2(const unsigned char texels[16]);
// A texture of one colour, sampled without mipmaps.
GLuint solidTexture(unsigned char r, unsigned char g, unsigned char b);
// The frame just drawn, RGBA with GL's rows (bottom first).
std::vector<unsigned char> readFrame();
