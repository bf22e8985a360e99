// A notice over the first seconds after startup: one short line telling the player that
// something they would expect is off (sound), bright on a black band near the bottom.
#pragma once

#include <cstdint>
#include <string>

constexpr uint32_t kNoticeMs = 5000;  // how long a notice stays, from its first frame
constexpr int kNoticeY = 640;         // drawText's y: the baseline lies 701 pixels below the top

// A black band across the window between two rows counted from the bottom of a 768-pixel window,
// for bright text to add its light to.
void drawBlackBand(int bottom, int top);

// Shows `text` from the next frame on for kNoticeMs; a later notice replaces it.
void postNotice(const std::string& text);

// The frame's last drawing phase: the notice while it lasts.
void drawNotice();
