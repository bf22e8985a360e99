// Frame pacing. Every rule of the game is per frame, so frames are held to a steady rate by
// sleeping until the next slot; a rate of 0 runs them back to back.
#pragma once

#include <cstdint>

class FramePacer {
 public:
  explicit FramePacer(int fps) : fps_(fps) {}

  // Milliseconds to sleep after a frame that ended at `now` (0 when the frame is late).
  uint32_t delayAfterFrame(uint32_t now);

 private:
  int fps_;
  double nextSlot_ = 0.0;
  bool started_ = false;
};
