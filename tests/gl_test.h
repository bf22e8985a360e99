// Fixture for tests that need a real GL context: a hidden 1024 x 768 offscreen window on Mesa
// through the scripted platform, with its clock, keys, cursor and boxes under the test's control.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/scripted_platform.h"

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // RGBA pixel at (x, y) counted from the window's top-left corner, read from the back buffer.
  std::vector<unsigned char> pixel(int x, int y);
  // RGBA pixels of the w x h rectangle whose top-left corner is (x, y) from the window's
  // top-left corner, read from the back buffer in GL's row order (bottom row first).
  std::vector<unsigned char> pixels(int x, int y, int w, int h);

  ScriptedPlatform os;
};

// Fails the test unless the viewport covers the window: pixels are read only from frames drawn
// at the window's size.
void expectWindowSizedViewport();
