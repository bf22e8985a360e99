// The offscreen GL window a benchmark draws in, on the scripted platform.
#pragma once

#include <benchmark/benchmark.h>

#include "platform/scripted_platform.h"

// Installs `os` and opens its 1024 x 768 window; false (the benchmark marked skipped) when none.
inline bool openBenchWindow(ScriptedPlatform& os, benchmark::State& state) {
  setPlatform(&os);
  WindowRequest request;
  request.title = "bench";
  request.resizable = false;
  if (os.openWindow(request)) return true;
  state.SkipWithError("no offscreen GL window (is SDL_VIDEODRIVER=offscreen set?)");
  setPlatform(nullptr);
  return false;
}
