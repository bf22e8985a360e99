// Small synthesis kit for the sound effects and the music: oscillators, filters, envelopes
// and a circular buffer for loops (whatever runs past the end comes in again at the start,
// so a loop joins without a click).
#pragma once

#include <cstdint>
#include <vector>

#include "../canvas.h"

constexpr float kTau = 6.2831853f;
constexpr int kRate = 22050;  // samples a second of every sound and of the music

float midiHz(float note);

// Band-limited enough for our purposes: a saw and a square softened at the edges.
float sawWave(float phase);     // phase in cycles
float squareWave(float phase);
float triangleWave(float phase);

struct Biquad {
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
  static Biquad lowpass(float hz, float q, int rate);
  static Biquad highpass(float hz, float q, int rate);
  static Biquad bandpass(float hz, float q, int rate);
  float run(float x);
  // Takes the response of `shape` and keeps its own state: a filter that sweeps.
  void retune(const Biquad& shape);
};

struct OnePole {
  float a = 0, y = 0;
  OnePole(float hz, int rate);
  float low(float x);
};

// A mono buffer that can wrap.
struct Track {
  int rate;
  bool loop;
  std::vector<float> s;
  Track(int rate_, float seconds, bool loop_);
  void add(int index, float v);  // wraps when looping, drops past the end otherwise
  int size() const { return static_cast<int>(s.size()); }
};

void normalize(std::vector<float>& s, float peak);
// Short fades at both ends of a one-shot sound.
void fadeEnds(std::vector<float>& s, int rate, float inSeconds, float outSeconds);
// Runs a filter over a loop twice, keeping the second pass, so its state is continuous
// across the loop point.
template <class F>
void filterLoop(std::vector<float>& s, F filter) {
  for (float v : s) filter(v);
  for (float& v : s) v = filter(v);
}
// Feedback echo; circular for loops.
void echo(std::vector<float>& s, int delay, float feedback, float wet, bool loop);
