// The offscreen GL window a benchmark draws in, on the scripted platform.
#pragma once

#include <benchmark/benchmark.h>

#include "platform/scripted_platform.h"

// Installs `os` and opens its 1024 x 768 window; false (the benchmark marked skipped) when none.
inline bool openBenchWindow(ScriptedPlatform& os, benchmark::State& state) {
  if (openScriptedWindow(os, "bench")) return true;
  state.SkipWithError("no offscreen GL window (is SDL_VIDEODRIVER=offscreen set?)");
  return false;
}
