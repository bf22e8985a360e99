#include "platform/platform.h"

#include <cstdlib>

namespace {
Platform* current = nullptr;
}

Platform& platform() {
  if (!current) std::abort();  // the entry or the test installs one before anything runs
  return *current;
}

void setPlatform(Platform* p) { current = p; }
