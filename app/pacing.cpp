#include "app/pacing.h"

uint32_t FramePacer::delayAfterFrame(uint32_t now) {
  if (fps_ <= 0) return 0;
  const double slot = 1000.0 / fps_;
  nextSlot_ = started_ ? nextSlot_ + slot : now + slot;
  started_ = true;
  const double ahead = nextSlot_ - now;
  if (ahead <= 0.0) {
    // A frame that overran a whole slot starts a new schedule instead of rushing to catch up.
    if (-ahead >= slot) nextSlot_ = now;
    return 0;
  }
  return static_cast<uint32_t>(ahead);
}
