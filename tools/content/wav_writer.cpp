// WAV writer: canonical 44-byte header, samples clipped to 16 bits.
#include "wav_writer.h"

#include <cmath>

#include "output.h"

// Writes the header fields in order, then each float sample scaled to a 16-bit integer, low byte
// first.
std::vector<uint8_t> encodeWav(const Sound& sound) {
  uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
  std::vector<uint8_t> out;
  putText(out, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
  put32(out, 36 + dataBytes);
  putText(out, "WAVEfmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, static_cast<uint32_t>(sound.channels));
  put32(out, static_cast<uint32_t>(sound.rate));
  put32(out, static_cast<uint32_t>(sound.rate * sound.channels * 2));
  put16(out, static_cast<uint32_t>(sound.channels * 2));
  put16(out, 16);
  putText(out, "data");
  put32(out, dataBytes);
  for (float s : sound.samples) {
    // 1.0 becomes 32767 and -1.0 becomes -32767; 1.5 would give 49151 and is clipped to 32767.
    long v = std::lround(s * 32767.0f);
    if (v > 32767) v = 32767;
    if (v < -32768) v = -32768;
    put16(out, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xFFFF);
  }
  return out;
}
