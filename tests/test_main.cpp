// Test entry: the headless defaults every test runs with, whether started by ctest or by hand.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
  setenv("BLASTWICK_SOURCE_DIR", BLASTWICK_SOURCE_DIR, 0);
  setenv("BLASTWICK_BINARY_DIR", BLASTWICK_BINARY_DIR, 0);
  setenv("BLASTWICK_DATA_DIR", BLASTWICK_DATA_DIR, 0);
  // Recovery maps of the games the tests end go into the build tree, never the user's folder.
  setenv("XDG_STATE_HOME", BLASTWICK_BINARY_DIR "/test-state", 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
