// The two music loops: the menu theme (A minor, calm) and the play theme (D minor, driving).
// Notes are rendered into circular stereo tracks, so tails that pass the end sound again at
// the start and each loop joins without a click.
#include <cmath>
#include <vector>

#include "../wav_writer.h"
#include "art.h"
#include "synth.h"

namespace {


// Renders two looping pieces of music from note tables and writes each as a stereo WAV. The bar
// tables pass through melody, which turns note lengths into absolute beat positions. play, kick
// and noiseHit convert beats to sample positions and mix into one shared Stereo. Adding is
// cumulative, so parts may be laid down in any order. finish must come last, because it copies the
// tracks into the final sound and whatever is added afterwards would be lost.
struct Note {
  float beat, length, pitch;  // pitch as a MIDI note
};

struct Stereo {
  Track left, right;
  Stereo(float seconds) : left(kRate, seconds, true), right(kRate, seconds, true) {}
  // Equal-power panning: the squares of the two gains sum to 1, so a sound keeps its loudness
  // wherever it sits. Pan 0 gives about 0.71 on each side; pan 0.5 gives 0.5 left and 0.87 right.
  // Outside -1..1 one square root gets a negative argument and yields NaN.
  void add(int i, float v, float pan) {  // pan -1 left .. 1 right
    left.add(i, v * std::sqrt((1 - pan) / 2));
    right.add(i, v * std::sqrt((1 + pan) / 2));
  }
};

enum class Voice { Lead, Bass, Pad, Pluck, Bell };

// Computes one sample purely from the time t in seconds since the note began, keeping no state
// between calls. Pluck and Bell ignore length and die away at their own rate, so their audible
// duration is set by the caller's tail.
float voiceSample(Voice v, float t, float hz, float length) {
  float release = 0.08f;
  // Full level while the note is held, then an exponential release: 0.08 s after the end about 37%
  // remains.
  float gate = t < length ? 1.0f : std::exp(-(t - length) / release);
  switch (v) {
    case Voice::Lead: {
      // The vibrato fades in between 0.1 and 0.3 s, so a note's attack holds a steady pitch.
      float vib = 1 + 0.006f * std::sin(kTau * 5.5f * t) * smoothstep(0.1f, 0.3f, t);
      float a = std::fmin(1.0f, t / 0.02f) * (0.75f + 0.25f * std::exp(-t * 4));
      return (0.55f * squareWave(hz * vib * t) * 0.5f + 0.45f * triangleWave(hz * vib * t)) * a * gate;
    }
    case Voice::Bass: {
      // The 5 ms ramp starts the note from zero, which avoids a click at its first sample.
      float a = std::fmin(1.0f, t / 0.005f) * (0.6f + 0.4f * std::exp(-t * 6));
      return (0.6f * sawWave(hz * t) * std::exp(-t * 2) + 0.8f * std::sin(kTau * hz * t)) * a * gate;
    }
    case Voice::Pad: {
      float a = std::fmin(1.0f, t / 0.4f);
      // The pad has its own slower release in place of gate, so neighbouring chords blend into
      // each other.
      float g = t < length ? 1.0f : std::exp(-(t - length) / 0.5f);
      // The second saw is 0.6% sharp and drifts against the first; at 220 Hz they beat about 1.3
      // times a second.
      return (sawWave(hz * t) + sawWave(hz * 1.006f * t) + 0.5f * std::sin(kTau * hz * 0.5f * t)) * 0.25f * a * g;
    }
    case Voice::Pluck:
      return (triangleWave(hz * t) * 0.7f + 0.3f * std::sin(kTau * hz * 2 * t)) * std::exp(-t * 7) * std::fmin(1.0f, t / 0.003f);
    case Voice::Bell:
      return (std::sin(kTau * hz * t) + 0.4f * std::sin(kTau * hz * 2.76f * t) * std::exp(-t * 3)) * std::exp(-t * 2.5f) * std::fmin(1.0f, t / 0.003f);
  }
  return 0;
}

// Renders length plus tail seconds; the tail is where a voice's release is heard, and nothing
// sounds beyond it.
void play(Stereo& out, Voice v, const Note& n, float secondsPerBeat, float gain, float pan, float tail) {
  float hz = midiHz(n.pitch);
  float length = n.length * secondsPerBeat;
  // The start comes from the absolute beat, so rounding to a whole sample never accumulates over
  // the loop.
  int start = static_cast<int>(n.beat * secondsPerBeat * kRate);
  int count = static_cast<int>((length + tail) * kRate);
  for (int i = 0; i < count; ++i) out.add(start + i, voiceSample(v, static_cast<float>(i) / kRate, hz, length) * gain, pan);
}

void kick(Stereo& out, float beat, float spb, float gain) {
  int start = static_cast<int>(beat * spb * kRate);
  float phase = 0;
  for (int i = 0; i < kRate / 4; ++i) {
    float t = static_cast<float>(i) / kRate;
    // Phase is summed in cycles because the pitch changes as it sounds, falling from 160 Hz
    // towards 50 Hz; after 0.1 s it is near 55 Hz.
    phase += (50 + 110 * std::exp(-t * 30)) / kRate;
    out.add(start + i, std::sin(kTau * phase) * std::exp(-t * 14) * gain, 0);
  }
}

void noiseHit(Stereo& out, float beat, float spb, float gain, float decay, float hz, float pan, uint32_t seed) {
  int start = static_cast<int>(beat * spb * kRate);
  Random rnd(seed);
  Biquad f = Biquad::highpass(hz, 0.7f, kRate);
  // Six decay times bring the envelope down to about 0.25%, so the cut-off is inaudible.
  int count = static_cast<int>(decay * 6 * kRate);
  for (int i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / kRate;
    out.add(start + i, f.run(rnd.unit() * 2 - 1) * std::exp(-t / decay) * gain, pan);
  }
}

// Chord tones as MIDI notes from a root and a quality.
std::vector<float> chord(float root, bool minor) { return {root, root + (minor ? 3.0f : 4.0f), root + 7}; }

struct Bar {
  float root;  // bass root, MIDI
  bool minor;
};

Sound finish(Stereo& s) {
  echo(s.left.s, static_cast<int>(0.33f * kRate), 0.3f, 0.5f, true);
  echo(s.right.s, static_cast<int>(0.41f * kRate), 0.3f, 0.5f, true);
  std::vector<float> both;
  both.reserve(s.left.s.size() * 2);
  // Interleaves left and right into one frame per step; both tracks were built with the same
  // duration, so one index serves both.
  for (size_t i = 0; i < s.left.s.size(); ++i) {
    both.push_back(s.left.s[i]);
    both.push_back(s.right.s[i]);
  }
  // Levelling the interleaved buffer, not each track, applies one treatment to both sides and
  // keeps the panning intact.
  normalize(both, 0.85f);
  Sound sound;
  sound.rate = kRate;
  sound.channels = 2;
  sound.samples = std::move(both);
  return sound;
}

std::vector<Note> melody(const std::vector<std::vector<std::pair<float, float>>>& bars) {
  // Each bar lists (length in beats, pitch); pitch 0 is a rest.
  std::vector<Note> notes;
  float beat = 0;
  for (const auto& bar : bars)
    for (const auto& [len, pitch] : bar) {
      // Notes sound for 92% of their slot, leaving a small gap, while beat advances by the full
      // length. Lengths 1, 0.5, 0.5, 2 start at beats 0, 1, 1.5 and 2. Nothing checks bar sums, so
      // a bar not totalling 4 shifts every later note against the chords.
      if (pitch > 0) notes.push_back({beat, len * 0.92f, pitch});
      beat += len;
    }
  return notes;
}

Sound menuTheme() {
  const float bpm = 96, spb = 60 / bpm;
  const std::vector<Bar> bars = {{45, true}, {41, false}, {48, false}, {43, false},
                                 {45, true}, {41, false}, {43, false}, {40, false},
                                 {45, true}, {41, false}, {43, false}, {40, false}};
  // Twelve bars of four beats at 0.625 s make a 30 s loop; the tune below needs the same number of
  // bars.
  Stereo s(bars.size() * 4 * spb);
  std::vector<Note> tune = melody({
      {{1, 76}, {0.5f, 74}, {0.5f, 72}, {2, 69}},
      {{1, 72}, {0.5f, 74}, {0.5f, 76}, {1, 77}, {1, 76}},
      {{1.5f, 79}, {0.5f, 76}, {2, 72}},
      {{1, 74}, {1, 71}, {2, 67}},
      {{1, 76}, {1, 81}, {0.5f, 79}, {0.5f, 77}, {1, 76}},
      {{1, 77}, {1, 81}, {2, 84}},
      {{1, 83}, {0.5f, 81}, {0.5f, 79}, {2, 74}},
      {{1, 76}, {1, 80}, {2, 83}},
      {{2, 81}, {1, 76}, {1, 72}},
      {{1.5f, 77}, {0.5f, 76}, {1, 74}, {1, 72}},
      {{1, 71}, {1, 74}, {1, 79}, {1, 77}},
      {{2, 76}, {0.5f, 74}, {0.5f, 72}, {1, 71}},
  });
  for (const Note& n : tune) play(s, Voice::Bell, n, spb, 0.45f, 0.15f, 1.2f);
  for (size_t b = 0; b < bars.size(); ++b) {
    float beat = b * 4.0f;
    // Root 45 gives tones 57, 60, 64; the pad plays them an octave higher and the plucks two
    // octaves higher.
    std::vector<float> tones = chord(bars[b].root + 12, bars[b].minor);
    for (float p : tones) play(s, Voice::Pad, {beat, 4, p + 12}, spb, 0.12f, -0.3f, 0.6f);
    play(s, Voice::Bass, {beat, 1.8f, bars[b].root}, spb, 0.5f, 0, 0.2f);
    play(s, Voice::Bass, {beat + 2, 1.8f, bars[b].root + 7}, spb, 0.4f, 0, 0.2f);
    // The index runs 0, 1, 2, 1 twice per bar; for root 45 that is 81, 84, 88, 84.
    for (int k = 0; k < 8; ++k)  // arpeggio up and down the chord
      play(s, Voice::Pluck, {beat + k * 0.5f, 0.5f, tones[static_cast<size_t>(k % 4 == 3 ? 1 : k % 4)] + 24}, spb, 0.14f, 0.5f, 0.5f);
    kick(s, beat, spb, 0.5f);
    noiseHit(s, beat + 2, spb, 0.12f, 0.06f, 1500, -0.2f, 300 + static_cast<uint32_t>(b));
    // Seeds run from 400 to 447, clear of the 300 to 311 used above, so no two hits share one.
    for (int k = 0; k < 4; ++k) noiseHit(s, beat + k + 0.5f, spb, 0.05f, 0.02f, 7000, 0.4f, 400 + static_cast<uint32_t>(b * 4 + k));
  }
  return finish(s);
}

Sound playTheme() {
  const float bpm = 132, spb = 60 / bpm;
  const std::vector<Bar> cycle = {{38, true}, {46, false}, {48, false}, {45, false}};
  const int barCount = 16;
  Stereo s(barCount * 4 * spb);
  std::vector<std::vector<std::pair<float, float>>> first = {
      {{0.5f, 74}, {0.5f, 77}, {0.5f, 81}, {0.5f, 77}, {0.5f, 74}, {0.5f, 69}, {1, 74}},
      {{0.5f, 74}, {0.5f, 77}, {1, 82}, {0.5f, 81}, {0.5f, 79}, {1, 77}},
      {{0.5f, 76}, {0.5f, 79}, {1, 84}, {0.5f, 82}, {0.5f, 81}, {1, 79}},
      {{1, 81}, {0.5f, 79}, {0.5f, 77}, {1, 76}, {1, 73}},
  };
  // Repeats the first phrase except for its last bar, which closes on 69.
  std::vector<std::vector<std::pair<float, float>>> second = {
      {{0.5f, 74}, {0.5f, 77}, {0.5f, 81}, {0.5f, 77}, {0.5f, 74}, {0.5f, 69}, {1, 74}},
      {{0.5f, 74}, {0.5f, 77}, {1, 82}, {0.5f, 81}, {0.5f, 79}, {1, 77}},
      {{0.5f, 76}, {0.5f, 79}, {1, 84}, {0.5f, 82}, {0.5f, 81}, {1, 79}},
      {{1, 76}, {1, 81}, {0.5f, 73}, {0.5f, 76}, {1, 69}},
  };
  std::vector<std::vector<std::pair<float, float>>> third = {
      {{1.5f, 81}, {0.5f, 79}, {1, 77}, {1, 76}},
      {{1.5f, 77}, {0.5f, 76}, {2, 74}},
      {{1, 76}, {1, 79}, {1, 84}, {1, 76}},
      {{2, 73}, {1, 76}, {1, 81}},
      {{1, 86}, {0.5f, 84}, {0.5f, 81}, {1, 77}, {1, 74}},
      {{1, 82}, {0.5f, 81}, {0.5f, 79}, {1, 77}, {1, 74}},
      {{1, 84}, {0.5f, 82}, {0.5f, 81}, {1, 79}, {1, 76}},
      {{2, 81}, {0.5f, 79}, {0.5f, 77}, {0.5f, 76}, {0.5f, 73}},
  };
  // Four, four and eight bars must add up to barCount, as the backing is laid out separately.
  std::vector<std::vector<std::pair<float, float>>> all = first;
  all.insert(all.end(), second.begin(), second.end());
  all.insert(all.end(), third.begin(), third.end());
  for (const Note& n : melody(all)) play(s, Voice::Lead, n, spb, 0.32f, 0.1f, 0.3f);
  for (int b = 0; b < barCount; ++b) {
    const Bar& bar = cycle[static_cast<size_t>(b % 4)];
    float beat = b * 4.0f;
    for (float p : chord(bar.root + 12, bar.minor)) play(s, Voice::Pad, {beat, 4, p + 12}, spb, 0.08f, -0.4f, 0.4f);
    // Eight half-beat bass notes per bar; the seventh jumps an octave, for example from 38 to 50.
    for (int k = 0; k < 8; ++k)
      play(s, Voice::Bass, {beat + k * 0.5f, 0.4f, bar.root + (k == 6 ? 12.0f : 0.0f)}, spb, 0.42f, 0, 0.1f);
    // Beats 0 and 2 are hit harder; the weaker kicks on 1 and 3 coincide with the noise hits
    // below.
    for (int k = 0; k < 4; ++k) kick(s, beat + k, spb, k % 2 ? 0.45f : 0.6f);
    for (int k : {1, 3}) noiseHit(s, beat + k, spb, 0.3f, 0.09f, 900, -0.1f, 500 + static_cast<uint32_t>(b * 2 + k));
    for (int k = 0; k < 8; ++k) noiseHit(s, beat + k * 0.5f, spb, k % 2 ? 0.06f : 0.09f, 0.025f, 7000, 0.35f, 600 + static_cast<uint32_t>(b * 8 + k));
  }
  return finish(s);
}

}  // namespace

// The themes share no state, so changing one leaves the other's samples as they were.
void makeMusic(Output& out) {
  out.write("MUSIC\\BlastwickTrack01.WAV", encodeWav(menuTheme()));
  out.write("MUSIC\\blastwick1.WAV", encodeWav(playTheme()));
}
