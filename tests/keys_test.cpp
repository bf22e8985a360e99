/*
 * Checks the lookup from SDL scancodes to the game's key codes from three sides. Known keys are
 * compared with literal numbers, so a changed table entry shows up here. Scancodes without a key
 * must give 0, and a sweep over the whole scancode range counts how often each code is produced.
 */
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "platform/sdl_platform.h"

TEST(KeyTable, EveryCodeTheGameUses) {
  const struct {
    SDL_Scancode scancode;
    // side tells left from right where two keys share an event code: both Shifts give 16, with 160
    // for the left and 161 for the right. It is 0 for keys without such a pair.
    int event, side;
  } cases[] = {
      {SDL_SCANCODE_A, 'A', 0},           {SDL_SCANCODE_C, 'C', 0},
      {SDL_SCANCODE_D, 'D', 0},           {SDL_SCANCODE_S, 'S', 0},
      {SDL_SCANCODE_W, 'W', 0},           {SDL_SCANCODE_Z, 'Z', 0},
      {SDL_SCANCODE_0, '0', 0},           {SDL_SCANCODE_1, '1', 0},
      {SDL_SCANCODE_5, '5', 0},           {SDL_SCANCODE_9, '9', 0},
      {SDL_SCANCODE_F1, 112, 0},          {SDL_SCANCODE_F2, 113, 0},
      {SDL_SCANCODE_F10, 121, 0},         {SDL_SCANCODE_F11, 122, 0},
      {SDL_SCANCODE_F12, 123, 0},         {SDL_SCANCODE_KP_0, 96, 0},
      {SDL_SCANCODE_KP_1, 97, 0},         {SDL_SCANCODE_KP_5, 101, 0},
      {SDL_SCANCODE_KP_9, 105, 0},        {SDL_SCANCODE_KP_MULTIPLY, 106, 0},
      {SDL_SCANCODE_KP_PLUS, 107, 0},     {SDL_SCANCODE_KP_MINUS, 109, 0},
      {SDL_SCANCODE_KP_DIVIDE, 111, 0},   {SDL_SCANCODE_LEFT, 37, 0},
      {SDL_SCANCODE_UP, 38, 0},           {SDL_SCANCODE_RIGHT, 39, 0},
      {SDL_SCANCODE_DOWN, 40, 0},         {SDL_SCANCODE_HOME, 36, 0},
      {SDL_SCANCODE_INSERT, 45, 0},       {SDL_SCANCODE_TAB, 9, 0},
      {SDL_SCANCODE_RETURN, 13, 0},       {SDL_SCANCODE_BACKSPACE, 8, 0},
      {SDL_SCANCODE_SPACE, 32, 0},        {SDL_SCANCODE_ESCAPE, 27, 0},
      {SDL_SCANCODE_LSHIFT, 16, 160},     {SDL_SCANCODE_RSHIFT, 16, 161},
      {SDL_SCANCODE_LCTRL, 17, 162},      {SDL_SCANCODE_RCTRL, 17, 163},
  };
  for (const auto& c : cases) {
    const KeyCodes codes = virtualKeyForScancode(c.scancode);
    EXPECT_EQ(codes.event, c.event) << c.scancode;
    EXPECT_EQ(codes.side, c.side) << c.scancode;
  }
}

TEST(KeyTable, UnknownAndOutOfRangeScancodesGiveNothing) {
  // -1 and SDL_NUM_SCANCODES lie just outside the valid range at either end.
  for (int s : {-1, 0, static_cast<int>(SDL_NUM_SCANCODES), 100000}) {
    EXPECT_EQ(virtualKeyForScancode(s).event, 0) << s;
  }
}

TEST(KeyTable, NoTwoKeysOfDifferentMeaningShareACode) {
  // Every game code comes from the one table: the distinct keys above must not collide, and the
  // only many-to-one entries are the sides of Shift and Control and the two Enter keys.
  int seen[256] = {};
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
    const int code = virtualKeyForScancode(s).event;
    // 0 means no key and is skipped, since many scancodes may give it. Other codes index seen
    // directly, so they must stay below 256.
    if (code) ++seen[code];
  }
  for (int code = 0; code < 256; ++code) {
    const bool shared = code == vk::Shift || code == vk::Control || code == vk::Return ||
                        code == vk::Menu;
    // An upper bound only: a code that no scancode produces passes with a count of 0.
    EXPECT_LE(seen[code], shared ? 2 : 1) << code;
  }
}
