// Inspecting sounds through the game's WAV reader.
#include <cstdio>

#include "audio/wav_file.h"
#include "inspect.h"

// Reads a sound file into memory, has it parsed and prints one line on its format and length.
int inspectWav(const InspectRequest& request) {
  std::vector<unsigned char> bytes;
  readWholeFile(request.hostPath, bytes);
  WavSamples wav;
  if (!parseWav(bytes.data(), bytes.size(), wav)) {
    return failWith(request.hostPath, "is not a PCM WAV file the game can play");
  }
  // One frame holds a sample per channel: 16-bit stereo gives 2 * 2 = 4 bytes, so 400 data bytes
  // are 100 frames.
  const size_t frameBytes = static_cast<size_t>(wav.channels) * (wav.bitsPerSample / 8);
  const size_t frames = frameBytes ? wav.size / frameBytes : 0;
  std::printf("wav: %d-bit PCM, %s, %d Hz, %zu sample frames, %.3f s\n", wav.bitsPerSample,
              wav.channels == 1 ? "mono" : "stereo", wav.sampleRate, frames,
              static_cast<double>(frames) / wav.sampleRate);
  return 0;
}
