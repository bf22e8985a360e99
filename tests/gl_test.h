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

  ScriptedPlatform os;
};
