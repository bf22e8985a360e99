// The nineteen sound effects and the ambient loop, synthesized. Voices are a pitched buzz
// through vowel formants; explosions and fire are shaped noise.
#include <cmath>
#include <functional>

#include "../wav_writer.h"
#include "art.h"
#include "synth.h"

namespace {


// Synthesizes each sound as a vector of mono samples at kRate and writes it as a WAV file.
// Generators build on a few shared pieces: voice() filters a buzz through three bands,
// noiseBurst() and explosion() shape filtered noise, env() gives the rise and fall, and mixInto()
// layers one sound over another. makeSounds() hands each result to writeSound(), which fades
// one-shots, sets the level and encodes. Loops skip the fade, so their generators must make the
// end meet the start themselves. Noise comes from generators with fixed seeds.
struct Formants {
  float f1, f2, f3;
};
// Centre frequencies in Hz for the three bands of voice().
constexpr Formants kA{750, 1200, 2500}, kI{300, 2300, 3000}, kU{350, 800, 2300}, kE{500, 1800, 2600};

// A voice: pitch and vowel follow functions of time; breath noise adds roughness.
std::vector<float> voice(float seconds, const std::function<float(float)>& pitch,
                         const std::function<Formants(float)>& vowel,
                         const std::function<float(float)>& amp, float breath, uint32_t seed) {
  int n = static_cast<int>(seconds * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  float phase = 0;
  Random rnd(seed);
  Biquad f[3];
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    if (i % 64 == 0) {
      Formants v = vowel(t);
      f[0] = Biquad::bandpass(v.f1, 6, kRate);
      f[1] = Biquad::bandpass(v.f2, 8, kRate);
      f[2] = Biquad::bandpass(v.f3, 10, kRate);
    }
    // Adding up the pitch sample by sample keeps the wave continuous while the pitch moves;
    // multiplying pitch by time would make it jump. The random factor shakes each step by up to
    // one percent.
    phase += pitch(t) * (1 + (rnd.unit() - 0.5f) * 0.02f) / kRate;
    float src = sawWave(phase) + breath * (rnd.unit() * 2 - 1);
    // The lowest band is loudest, and the two above it are weighted down to 0.6 and 0.3.
    float y = f[0].run(src) * 1.0f + f[1].run(src) * 0.6f + f[2].run(src) * 0.3f;
    out[static_cast<size_t>(i)] = y * amp(t);
  }
  return out;
}

Formants blend(const Formants& a, const Formants& b, float t) {
  return {lerp(a.f1, b.f1, t), lerp(a.f2, b.f2, t), lerp(a.f3, b.f3, t)};
}

// The decay runs from t = 0, not from the end of the attack, and is the time to fall to about 37
// percent. With decay 0.14, the level at 0.14 s is 0.37.
float env(float t, float attack, float decay) {
  return (t < attack ? t / attack : 1.0f) * std::exp(-t / decay);
}

std::vector<float> jump() {
  int n = static_cast<int>(0.38f * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  float phase = 0;
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    // Climbs from 180 Hz to 576 Hz in 0.22 s and then holds, with a wobble of 6 percent 28 times a
    // second.
    float hz = 180 * std::pow(3.2f, std::fmin(t / 0.22f, 1.0f)) * (1 + 0.06f * std::sin(kTau * 28 * t));
    phase += hz / kRate;
    out[static_cast<size_t>(i)] = (std::sin(kTau * phase) + 0.3f * triangleWave(phase * 2)) * env(t, 0.005f, 0.14f);
  }
  return out;
}

std::vector<float> coinChime() {
  int n = static_cast<int>(0.45f * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    bool second = t > 0.07f;
    float hz = second ? midiHz(88) : midiHz(83);
    // Restarting the time gives the second note its own attack. The first note decays slowly, so
    // it is still at about 87 percent when the second takes over at 0.07 s.
    float tt = second ? t - 0.07f : t;
    float a = second ? env(tt, 0.002f, 0.16f) : env(tt, 0.002f, 0.5f);
    out[static_cast<size_t>(i)] = (0.6f * squareWave(hz * t) + 0.4f * std::sin(kTau * hz * 2 * t)) * a * 0.6f;
  }
  return out;
}

std::vector<float> scream() {
  // The pitch sinks from 720 Hz to about 378 Hz. The vowel blend uses seconds directly, so it gets
  // nine tenths of the way to kE by the end.
  return voice(0.9f, [](float t) { return 720 - 380 * t + 40 * std::sin(kTau * 9 * t); },
               [](float t) { return blend(kA, kE, t); },
               [](float t) { return env(t, 0.03f, 0.45f); }, 0.35f, 201);
}

std::vector<float> yippee() {
  // Two syllables: the pitch rises from 520 to 640 Hz, jumps to 700 at 0.2 s and climbs to about
  // 920.
  return voice(0.78f,
               [](float t) { return t < 0.2f ? 520 + 600 * t : 700 + 380 * (t - 0.2f); },
               [](float t) { return t < 0.2f ? blend(kI, kE, t / 0.2f) : kI; },
               [](float t) {
                 // The dip to a quarter between 0.17 and 0.24 s separates the syllables and covers
                 // the pitch jump at 0.2 s.
                 float syl = t < 0.17f ? 1.0f : (t < 0.24f ? 0.25f : 1.0f);
                 return syl * (t < 0.6f ? 1.0f : std::exp(-(t - 0.6f) / 0.07f));
               },
               0.1f, 202);
}

std::vector<float> painYell() {
  // The vowel closes faster than the sound ends: t * 1.6 reaches 1 at 0.625 s, and the clamp holds
  // kU from there.
  return voice(0.7f, [](float t) { return 320 - 140 * t + 25 * std::sin(kTau * 6 * t); },
               [](float t) { return blend(kA, kU, clamp01(t * 1.6f)); },
               [](float t) { return env(t, 0.02f, 0.35f); }, 0.5f, 203);
}

std::vector<float> noiseBurst(float seconds, float lowHz, float highHz, float decay, uint32_t seed) {
  int n = static_cast<int>(seconds * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  Random rnd(seed);
  Biquad lp = Biquad::lowpass(highHz, 0.7f, kRate), hp = Biquad::highpass(lowHz, 0.7f, kRate);
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    // The two filters in a row leave the band between lowHz and highHz. The envelope comes after
    // them, so it shapes the filtered noise directly.
    out[static_cast<size_t>(i)] = hp.run(lp.run(rnd.unit() * 2 - 1)) * env(t, 0.003f, decay);
  }
  return out;
}

void mixInto(std::vector<float>& dst, const std::vector<float>& src, float gain, int offset = 0) {
  for (size_t i = 0; i < src.size(); ++i) {
    size_t j = i + static_cast<size_t>(offset);
    // The target keeps its length, and whatever would run past its end is dropped.
    if (j < dst.size()) dst[j] += src[i] * gain;
  }
}

std::vector<float> fireHurt() {
  std::vector<float> out = noiseBurst(0.6f, 2500, 9000, 0.18f, 204);
  std::vector<float> oof = voice(0.4f, [](float t) { return 210 - 90 * t; }, [](float) { return kU; },
                                 [](float t) { return env(t, 0.01f, 0.15f); }, 0.3f, 205);
  // The voice enters 50 ms after the hiss, and ends at 0.45 s, inside the 0.6 s buffer.
  mixInto(out, oof, 1.2f, kRate / 20);
  return out;
}

std::vector<float> woodKnock() {
  int n = static_cast<int>(0.45f * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  // Pairs of frequency in Hz and level.
  const float modes[][2] = {{410, 1.0f}, {1130, 0.5f}, {2110, 0.3f}, {3300, 0.15f}};
  for (int hit = 0; hit < 2; ++hit) {
    int start = hit * static_cast<int>(0.16f * kRate);
    // The second knock starts 0.16 s later at 0.7 strength and is added to the first, which is
    // still ringing.
    for (int i = start; i < n; ++i) {
      float t = static_cast<float>(i - start) / kRate;
      float v = 0;
      // Higher modes die away sooner, as the decay rate grows with frequency: about 25 per second
      // at 410 Hz, 73 at 3300 Hz.
      for (const auto& m : modes) v += m[1] * std::sin(kTau * m[0] * t) * std::exp(-t * (18 + m[0] / 60));
      out[static_cast<size_t>(i)] += v * (hit ? 0.7f : 1.0f);
    }
  }
  mixInto(out, noiseBurst(0.02f, 1000, 6000, 0.004f, 206), 0.8f);
  return out;
}

std::vector<float> explosion(float seconds, float startCutoff, uint32_t seed) {
  int n = static_cast<int>(seconds * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  Random rnd(seed);
  Biquad lp;
  float phase = 0;
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    // The blast grows duller as the cutoff falls to a floor of 120 Hz, which a start of 4000
    // reaches after about 1.2 s. Retuning keeps the filter's running state, so the sweep makes no
    // clicks. The first retune is at i = 0, before the filter is used.
    if (i % 32 == 0) lp.retune(Biquad::lowpass(std::fmax(120.0f, startCutoff * std::exp(-t * 3)), 0.8f, kRate));
    float rumble = lp.run(rnd.unit() * 2 - 1) * env(t, 0.004f, seconds * 0.35f);
    // A sine that drops from 85 Hz towards 30 Hz under the noise.
    phase += (55 * std::exp(-t * 2.5f) + 30) / kRate;
    float thump = std::sin(kTau * phase) * env(t, 0.002f, 0.25f);
    // The threshold rises from 0.9965 towards 0.9985, so pops get rarer while the same exponential
    // makes them quieter.
    float crackle = rnd.unit() > 0.9985f - 0.002f * std::exp(-t) ? (rnd.unit() - 0.5f) * 1.5f * std::exp(-t) : 0.0f;
    out[static_cast<size_t>(i)] = rumble * 1.6f + thump * 0.9f + crackle;
  }
  return out;
}

// Crackling fire: a low roar with random pops; `swell` shapes the roar over time.
std::vector<float> fire(float seconds, uint32_t seed, const std::function<float(float)>& swell) {
  int n = static_cast<int>(seconds * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  Random rnd(seed);
  Biquad roar = Biquad::lowpass(500, 0.7f, kRate);
  Biquad pop = Biquad::bandpass(2500, 2, kRate);
  float popEnv = 0;
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    // A new pop sets the level afresh instead of adding to the last one, so pops cannot pile up.
    if (rnd.unit() < 0.0012f) popEnv = rnd.range(0.3f, 1.0f);
    // Halves the level about every 138 samples, or 6 ms.
    popEnv *= 0.995f;
    float r = roar.run(rnd.unit() * 2 - 1) * (0.8f + 0.2f * std::sin(kTau * 1.3f * t));
    // Only the roar follows swell; the pops stay as strong when the fire dies down.
    out[static_cast<size_t>(i)] = r * swell(t) * 1.5f + pop.run(rnd.unit() * 2 - 1) * popEnv * 1.5f;
  }
  return out;
}

std::vector<float> lighter() {
  std::vector<float> out(static_cast<size_t>(0.6f * kRate), 0.0f);
  mixInto(out, noiseBurst(0.03f, 2000, 8000, 0.006f, 207), 1.0f);
  int n = static_cast<int>(0.02f * kRate);
  for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)] += std::sin(kTau * 3200.0f * i / kRate) * std::exp(-i / 80.0f) * 0.5f;
  std::vector<float> whoosh = noiseBurst(0.5f, 300, 2500, 0.25f, 208);
  // The flame swells in over 0.08 s, replacing the sharp start that noiseBurst() gives.
  for (size_t i = 0; i < whoosh.size(); ++i) whoosh[i] *= clamp01(static_cast<float>(i) / (0.08f * kRate));
  // The flame starts 0.08 s after the spark and ends at 0.58 s, just within the buffer.
  mixInto(out, whoosh, 0.8f, static_cast<int>(0.08f * kRate));
  return out;
}

// The fuse hiss, as a loop: the sputter follows whole cycles of the loop length.
std::vector<float> fuse() {
  const float seconds = 1.5f;
  int n = static_cast<int>(seconds * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  Random rnd(209);
  for (int i = 0; i < n; ++i) {
    float p = static_cast<float>(i) / n;
    // 7 and 23 are whole cycles per loop, so the level at the end leads straight into the start. A
    // fractional count would make a step at the join.
    float sputter = 0.6f + 0.25f * std::sin(kTau * 7 * p) + 0.15f * std::sin(kTau * 23 * p + 1);
    out[static_cast<size_t>(i)] = (rnd.unit() * 2 - 1) * sputter;
  }
  Biquad hp = Biquad::highpass(3000, 0.7f, kRate), lp = Biquad::lowpass(9000, 0.7f, kRate);
  // The filters are captured by reference, so the state left by the first pass carries into the
  // second, which is the one kept.
  filterLoop(out, [&](float v) { return lp.run(hp.run(v)); });
  return out;
}

std::vector<float> creatureHit() {
  std::vector<float> out = voice(0.35f, [](float t) { return 230 - 160 * t; }, [](float) { return kU; },
                                 [](float t) { return env(t, 0.005f, 0.1f); }, 0.6f, 210);
  // The burst lasts 0.2 s and gives the grunt its impact; the voice sets the total length.
  mixInto(out, explosion(0.2f, 800, 211), 0.5f);
  return out;
}

std::vector<float> powerUp() {
  int n = static_cast<int>(0.85f * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  // MIDI notes of a rising C major chord, begun 0.08 s apart and left to overlap. The last one
  // decays more slowly and rings out.
  const float notes[] = {72, 76, 79, 84, 88};
  for (int k = 0; k < 5; ++k) {
    int start = static_cast<int>(k * 0.08f * kRate);
    for (int i = start; i < n; ++i) {
      float t = static_cast<float>(i - start) / kRate;
      float hz = midiHz(notes[k]) * (1 + 0.004f * std::sin(kTau * 6 * t));
      out[static_cast<size_t>(i)] += (0.5f * squareWave(hz * t) + 0.5f * std::sin(kTau * hz * t)) * env(t, 0.004f, k == 4 ? 0.3f : 0.12f) * 0.5f;
    }
  }
  return out;
}

// Winter wind, as a loop: the howl's pitch and strength follow whole cycles of the loop.
std::vector<float> wind() {
  const float seconds = 12;
  int n = static_cast<int>(seconds * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  Random rnd(212);
  for (float& v : out) v = rnd.unit() * 2 - 1;
  int i = 0;
  Biquad bp = Biquad::bandpass(500, 4, kRate);
  OnePole body(300, kRate);
  auto step = [&](float v) {
    // The counter runs on through both passes of filterLoop(), and the remainder brings p back to
    // 0 for the second, so pitch and gusts repeat exactly.
    float p = static_cast<float>(i % n) / n;
    ++i;
    if (i % 64 == 0) {
      // Stays between 80 and 820 Hz. The opening 500 Hz setting is heard only in the first pass,
      // which is thrown away.
      float hz = 450 + 250 * std::sin(kTau * 2 * p) + 120 * std::sin(kTau * 5 * p + 2);
      bp.retune(Biquad::bandpass(hz, 5, kRate));
    }
    float gust = 0.55f + 0.3f * std::sin(kTau * 3 * p + 0.5f) + 0.15f * std::sin(kTau * 7 * p);
    return (bp.run(v) * 2.0f + body.low(v) * 0.6f) * gust;
  };
  filterLoop(out, step);
  return out;
}

std::vector<float> laser() {
  int n = static_cast<int>(0.3f * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  float phase = 0, mod = 0;
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    float hz = 300 + 1800 * std::exp(-t * 14);
    // The modulator runs at half the falling pitch and keeps its own phase, so the metallic tone
    // keeps its character as the shot drops from 2100 towards 300 Hz.
    mod += hz * 0.5f / kRate;
    phase += hz * (1 + 0.5f * std::sin(kTau * mod)) / kRate;
    out[static_cast<size_t>(i)] = squareWave(phase) * env(t, 0.002f, 0.09f) * 0.7f;
  }
  return out;
}

void writeSound(Output& out, const std::string& path, std::vector<float> s, bool loop) {
  // A fade on a loop would leave a gap at every repeat. It comes before normalize(), so the peak
  // is measured on the samples that are written.
  if (!loop) fadeEnds(s, kRate, 0.002f, 0.02f);
  normalize(s, 0.89f);
  Sound sound;
  sound.rate = kRate;
  sound.samples = std::move(s);
  out.write(path, encodeWav(sound));
}

}  // namespace

void makeSounds(Output& out) {
  writeSound(out, "SOUNDS\\MHICCUP.WAV", jump(), false);
  writeSound(out, "SOUNDS\\coin.WAV", coinChime(), false);
  writeSound(out, "SOUNDS\\scream.WAV", scream(), false);
  writeSound(out, "SOUNDS\\YIPPEE.WAV", yippee(), false);
  writeSound(out, "SOUNDS\\PAINYELL.WAV", painYell(), false);
  writeSound(out, "SOUNDS\\FALLSTRS.WAV", fireHurt(), false);
  writeSound(out, "SOUNDS\\HARDWOOD1.WAV", woodKnock(), false);
  writeSound(out, "SOUNDS\\BombLarge.WAV", explosion(2.6f, 4000, 213), false);
  writeSound(out, "SOUNDS\\BombSmall.WAV", explosion(1.5f, 6000, 214), false);
  // The roar has sunk to about a fifth by 2 s, and the closing fade takes it to zero.
  writeSound(out, "SOUNDS\\fire1.WAV", fire(2.0f, 215, [](float t) { return std::exp(-t * 0.8f); }), false);
  // The fire burns for five seconds; its sound is stopped when it dies down.
  writeSound(out, "SOUNDS\\fire2.WAV", fire(5.0f, 216, [](float t) { return clamp01(t * 3) * (1 - 0.4f * t / 5); }), false);
  writeSound(out, "SOUNDS\\LIGHTER1.WAV", lighter(), false);
  writeSound(out, "SOUNDS\\fuse.WAV", fuse(), true);
  writeSound(out, "SOUNDS\\yaratikaci1.WAV", creatureHit(), false);
  writeSound(out, "SOUNDS\\PowerUp.WAV", powerUp(), false);
  writeSound(out, "SOUNDS\\16.WAV", wind(), true);
  writeSound(out, "SOUNDS\\lazer3.WAV", laser(), false);
}
