// A GL test with the game's two bitmap fonts made, in the face and heights the game uses.
#pragma once

#include <gtest/gtest.h>

#include "assets/font.h"
#include "gl_test.h"

class FontsTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    small_.createFont(textFace, smallFontHeight);
    large_.createFont(textFace, largeFontHeight);
    ASSERT_NE(small_.listBase, 0u);
    ASSERT_NE(large_.listBase, 0u);
  }
  void TearDown() override {
    small_.releaseFont();
    large_.releaseFont();
    GlTest::TearDown();
  }

  BitmapFont small_;
  BitmapFont large_;
};
