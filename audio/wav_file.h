// RIFF WAVE parsing for the game's sounds: uncompressed PCM (plain or in the extensible
// layout), mono or stereo, 8 or 16 bits.
#pragma once

#include <cstddef>
#include <cstdint>

struct WavSamples {
  int channels = 0;         // 1 or 2
  int bitsPerSample = 0;    // 8 (unsigned) or 16 (signed, little-endian)
  int sampleRate = 0;       // frames per second, at least 1
  const uint8_t* data = nullptr;  // the samples, inside the parsed bytes
  size_t size = 0;          // bytes of whole frames
};

// Finds the format and the samples of a WAV file held in memory; every read stays inside
// [bytes, bytes + size). False for anything that is not a WAV the game can play. Chunks other
// than "fmt " and "data" (loop points among them) are skipped.
bool parseWav(const uint8_t* bytes, size_t size, WavSamples& out);
