// libFuzzer target: the WAV parser the sound loader runs on every sound file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "audio/wav_file.h"

namespace {
volatile uint8_t sink;  // keeps the sample reads from being optimised away
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WavSamples wav;
  if (!parseWav(data, size, wav)) return 0;
  // What OpenAL is handed must be a playable format and whole frames inside the input.
  const bool formatOk = (wav.channels == 1 || wav.channels == 2) &&
                        (wav.bitsPerSample == 8 || wav.bitsPerSample == 16) && wav.sampleRate > 0;
  const size_t frameSize = static_cast<size_t>(wav.channels * wav.bitsPerSample / 8);
  const bool inside = wav.data >= data && wav.size <= size &&
                      static_cast<size_t>(wav.data - data) <= size - wav.size;
  if (!formatOk || !inside || wav.size % frameSize != 0) std::abort();
  for (size_t i = 0; i < wav.size; ++i) sink = wav.data[i];  // every sample byte is readable
  return 0;
}
