// RIFF WAVE files of 16-bit PCM.
#pragma once

#include <cstdint>
#include <vector>

// A sound as float samples in -1..1; stereo sounds interleave left and right.
struct Sound {
  int rate = 22050;
  int channels = 1;
  std::vector<float> samples;
};

std::vector<uint8_t> encodeWav(const Sound& sound);
