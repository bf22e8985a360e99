/*
 * Opens the scripted platform's offscreen window before a test and closes it afterwards, before
 * the platform is unset. Both pixel readers check the viewport first; a mismatch fails the test,
 * but the read still goes on.
 */
#include "gl_test.h"

#include <GL/gl.h>

void GlTest::SetUp() {
  ASSERT_TRUE(openScriptedWindow(os, "test")) << "no offscreen GL window (is SDL_VIDEODRIVER=offscreen set?)";
  glViewport(0, 0, 1024, 768);
}

void GlTest::TearDown() {
  os.closeWindow();
  setPlatform(nullptr);
}

void expectWindowSizedViewport() {
  GLint v[4];
  glGetIntegerv(GL_VIEWPORT, v);
  EXPECT_TRUE(v[0] == 0 && v[1] == 0 && v[2] == 1024 && v[3] == 768)
      << "pixels read from a frame drawn into a corner: call drawWholeFrames() before it";
}

std::vector<unsigned char> GlTest::pixel(int x, int y) {
  expectWindowSizedViewport();
  std::vector<unsigned char> rgba(4);
  glReadBuffer(GL_BACK);
  // GL counts rows from the bottom, so y = 0 reads GL row 767.
  glReadPixels(x, 767 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

std::vector<unsigned char> GlTest::pixels(int x, int y, int w, int h) {
  expectWindowSizedViewport();
  std::vector<unsigned char> rgba(static_cast<size_t>(w * h * 4));
  glReadBuffer(GL_BACK);
  // With y = 10 and h = 20, the rectangle's lowest row is GL row 738.
  glReadPixels(x, 768 - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}
