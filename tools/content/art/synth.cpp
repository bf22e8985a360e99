// Synthesis kit.
#include "synth.h"

#include <cmath>

// Provides the oscillators, filters and buffer tools that sounds are assembled from. Oscillators
// are stateless and take a phase in cycles, so callers add up frequency / rate themselves. Filters
// do keep state: each stream needs its own object, fed one sample at a time in order. The buffer
// functions work in place on a whole vector.
float midiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

float sawWave(float phase) {
  float p = phase - std::floor(phase);
  return 2 * p - 1;
}

float squareWave(float phase) {
  float p = phase - std::floor(phase);
  // A steep sigmoid instead of a hard edge keeps the top end tame.
  return std::tanh(std::sin(kTau * p) * 6);
}

float triangleWave(float phase) {
  float p = phase - std::floor(phase);
  return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
}

Biquad Biquad::lowpass(float hz, float q, int rate) {
  float w = kTau * hz / rate, c = std::cos(w), al = std::sin(w) / (2 * q);
  Biquad f;
  // Every coefficient is divided by a0, because run() assumes a leading feedback factor of 1.
  float a0 = 1 + al;
  f.b0 = (1 - c) / 2 / a0;
  f.b1 = (1 - c) / a0;
  f.b2 = f.b0;
  f.a1 = -2 * c / a0;
  f.a2 = (1 - al) / a0;
  return f;
}

Biquad Biquad::highpass(float hz, float q, int rate) {
  float w = kTau * hz / rate, c = std::cos(w), al = std::sin(w) / (2 * q);
  Biquad f;
  float a0 = 1 + al;
  f.b0 = (1 + c) / 2 / a0;
  f.b1 = -(1 + c) / a0;
  f.b2 = f.b0;
  f.a1 = -2 * c / a0;
  f.a2 = (1 - al) / a0;
  return f;
}

Biquad Biquad::bandpass(float hz, float q, int rate) {
  float w = kTau * hz / rate, c = std::cos(w), al = std::sin(w) / (2 * q);
  Biquad f;
  float a0 = 1 + al;
  f.b0 = al / a0;
  f.b1 = 0;
  f.b2 = -al / a0;
  f.a1 = -2 * c / a0;
  f.a2 = (1 - al) / a0;
  return f;
}

float Biquad::run(float x) {
  float y = b0 * x + z1;
  // z1 must be updated first, since it needs the old z2.
  z1 = b1 * x - a1 * y + z2;
  z2 = b2 * x - a2 * y;
  return y;
}

void Biquad::retune(const Biquad& shape) {
  b0 = shape.b0;
  b1 = shape.b1;
  b2 = shape.b2;
  a1 = shape.a1;
  a2 = shape.a2;
}

// The share of the gap to the input closed per sample: about 0.08 for 300 Hz at 22050.
OnePole::OnePole(float hz, int rate) : a(1 - std::exp(-kTau * hz / rate)) {}

float OnePole::low(float x) { return y += a * (x - y); }

Track::Track(int rate_, float seconds, bool loop_)
    : rate(rate_), loop(loop_), s(static_cast<size_t>(seconds * rate_), 0.0f) {}

void Track::add(int index, float v) {
  int n = size();
  if (loop) {
    // A remainder keeps its sign, so -1 in a buffer of 100 becomes 99. The buffer must not be
    // empty when looping.
    index %= n;
    if (index < 0) index += n;
  } else if (index < 0 || index >= n) {
    return;
  }
  s[static_cast<size_t>(index)] += v;
}

void normalize(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::fmax(m, std::fabs(v));
  // Silence stays as it is, avoiding a division by zero.
  if (m > 0)
    for (float& v : s) v *= peak / m;
}

void fadeEnds(std::vector<float>& s, int rate, float inSeconds, float outSeconds) {
  size_t in = static_cast<size_t>(inSeconds * rate), out = static_cast<size_t>(outSeconds * rate);
  for (size_t i = 0; i < in && i < s.size(); ++i) s[i] *= static_cast<float>(i) / in;
  // Counts back from the end, so the very last sample becomes 0.
  for (size_t i = 0; i < out && i < s.size(); ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

void echo(std::vector<float>& s, int delay, float feedback, float wet, bool loop) {
  std::vector<float> dry = s, line(s.size(), 0.0f);
  int n = static_cast<int>(s.size());
  // For a loop, later passes find the tail of the previous pass at the start, so echoes carry
  // round the join. The delay must not exceed the loop length.
  for (int pass = 0; pass < (loop ? 3 : 1); ++pass)
    for (int i = 0; i < n; ++i) {
      int j = i - delay;
      float back = 0;
      if (j >= 0) back = line[static_cast<size_t>(j)];
      else if (loop) back = line[static_cast<size_t>(j + n)];
      line[static_cast<size_t>(i)] = dry[static_cast<size_t>(i)] + back * feedback;
    }
  // The line holds the dry signal too; subtracting it leaves the echoes alone for wet to scale.
  for (int i = 0; i < n; ++i) s[static_cast<size_t>(i)] = dry[static_cast<size_t>(i)] + wet * (line[static_cast<size_t>(i)] - dry[static_cast<size_t>(i)]);
}
