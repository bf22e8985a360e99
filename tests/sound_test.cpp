// The WAV parser, and the sound table on a real OpenAL Soft device (null output, or the wave
// writer when a test listens to the mix).
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alut.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/sound.h"
#include "audio/wav_file.h"
#include "platform/data_folder.h"
#include "platform/scripted_platform.h"
#include "temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

void put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(Bytes& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

struct Chunk {
  std::string id;
  Bytes body;
  std::optional<uint32_t> declaredSize;  // what the header claims, when not the body's size
};

Bytes riffFile(const std::vector<Chunk>& chunks, const char* form = "WAVE") {
  Bytes out;
  for (char ch : {'R', 'I', 'F', 'F'}) out.push_back(static_cast<uint8_t>(ch));
  put32(out, 0);  // filled in below
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(form[i]));
  for (const Chunk& c : chunks) {
    for (char ch : c.id) out.push_back(static_cast<uint8_t>(ch));
    put32(out, c.declaredSize.value_or(static_cast<uint32_t>(c.body.size())));
    out.insert(out.end(), c.body.begin(), c.body.end());
    if (c.body.size() % 2 && !c.declaredSize) out.push_back(0);
  }
  const uint32_t riffSize = static_cast<uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(riffSize >> (8 * i));
  return out;
}

Chunk fmtChunk(uint32_t channels, uint32_t rate, uint32_t bits, uint32_t tag = 1) {
  Bytes b;
  put16(b, tag);
  put16(b, channels);
  put32(b, rate);
  put32(b, rate * channels * bits / 8);
  put16(b, channels * bits / 8);
  put16(b, bits);
  return {"fmt ", b, std::nullopt};
}

// The extensible layout; sub-format 1 is PCM, 3 is float.
Chunk extensibleFmtChunk(uint32_t channels, uint32_t rate, uint32_t bits, uint8_t subFormat) {
  Bytes b = fmtChunk(channels, rate, bits, 0xFFFE).body;
  put16(b, 22);    // extension size
  put16(b, bits);  // valid bits
  put32(b, channels == 1 ? 0x4 : 0x3);
  const uint8_t guid[16] = {subFormat, 0,    0, 0,    0, 0,    0x10, 0,
                            0x80,      0,    0, 0xAA, 0, 0x38, 0x9B, 0x71};
  b.insert(b.end(), guid, guid + 16);
  return {"fmt ", b, std::nullopt};
}

Chunk dataChunk(const Bytes& samples) { return {"data", samples, std::nullopt}; }

// A sampler chunk declaring one forward loop over the whole sound.
Chunk loopChunk() {
  Bytes b;
  for (int i = 0; i < 7; ++i) put32(b, 0);  // manufacturer .. SMPTE offset
  put32(b, 1);                             // loop count
  put32(b, 0);                             // sampler data
  const uint32_t loop[6] = {0, 0, 0, 0xFFFF, 0, 0};  // id, type, start, end, fraction, play count
  for (uint32_t v : loop) put32(b, v);
  return {"smpl", b, std::nullopt};
}

// Mono 16-bit samples of a square wave at half of full scale.
Bytes squareWave(size_t frames, size_t period) {
  Bytes b;
  for (size_t i = 0; i < frames; ++i) put16(b, (i / (period / 2)) % 2 ? 0xC000 : 0x4000);
  return b;
}

Bytes ramp(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 7 + 1);
  return b;
}

// ---------------------------------------------------------------- WAV parser

TEST(WavParser, ReadsThePlayableFormats) {
  const struct {
    const char* name;
    Bytes file;
    int channels, bits, rate;
    Bytes samples;  // what the parser must hand out
  } cases[] = {
      {"mono 8", riffFile({fmtChunk(1, 11025, 8), dataChunk(ramp(5))}), 1, 8, 11025, ramp(5)},
      {"mono 16", riffFile({fmtChunk(1, 22050, 16), dataChunk(ramp(6))}), 1, 16, 22050, ramp(6)},
      {"stereo 8", riffFile({fmtChunk(2, 8000, 8), dataChunk(ramp(6))}), 2, 8, 8000, ramp(6)},
      {"stereo 16", riffFile({fmtChunk(2, 44100, 16), dataChunk(ramp(8))}), 2, 16, 44100, ramp(8)},
      {"partial last frame dropped", riffFile({fmtChunk(2, 44100, 16), dataChunk(ramp(10))}), 2,
       16, 44100, ramp(8)},
      {"padded odd chunk, data before fmt, loop points",
       riffFile({{"LIST", ramp(3), std::nullopt}, dataChunk(ramp(4)), fmtChunk(1, 8000, 8),
                 loopChunk()}),
       1, 8, 8000, ramp(4)},
      {"fmt with extension size", riffFile({{"fmt ", [] {
                                               Bytes b = fmtChunk(1, 8000, 16).body;
                                               put16(b, 0);
                                               return b;
                                             }(),
                                             std::nullopt},
                                            dataChunk(ramp(4))}),
       1, 16, 8000, ramp(4)},
      {"extensible PCM", riffFile({extensibleFmtChunk(2, 44100, 16, 1), dataChunk(ramp(8))}), 2,
       16, 44100, ramp(8)},
      {"data size larger than the file", riffFile({fmtChunk(1, 8000, 16), {"data", ramp(4), 1000}}),
       1, 16, 8000, ramp(4)},
      {"data size never filled in",
       riffFile({fmtChunk(1, 8000, 16), {"data", ramp(4), 0xFFFFFFFF}}),
       1, 16, 8000, ramp(4)},
      {"no samples", riffFile({fmtChunk(1, 8000, 16), dataChunk({})}), 1, 16, 8000, {}},
  };
  for (const auto& c : cases) {
    WavSamples wav;
    ASSERT_TRUE(parseWav(c.file.data(), c.file.size(), wav)) << c.name;
    EXPECT_EQ(wav.channels, c.channels) << c.name;
    EXPECT_EQ(wav.bitsPerSample, c.bits) << c.name;
    EXPECT_EQ(wav.sampleRate, c.rate) << c.name;
    EXPECT_EQ(Bytes(wav.data, wav.data + wav.size), c.samples) << c.name;
  }
}

TEST(WavParser, RefusesWhatTheGameCannotPlay) {
  const Bytes data = ramp(8);
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"shorter than the header", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V'}},
      {"big-endian RIFX", [&] {
         Bytes b = riffFile({fmtChunk(1, 8000, 8), dataChunk(data)});
         b[3] = 'X';
         return b;
       }()},
      {"not WAVE", riffFile({fmtChunk(1, 8000, 8), dataChunk(data)}, "AVI ")},
      {"no fmt", riffFile({dataChunk(data)})},
      {"no data", riffFile({fmtChunk(1, 8000, 8)})},
      {"fmt too short", riffFile({{"fmt ", Bytes(14, 1), std::nullopt}, dataChunk(data)})},
      {"fmt cut off by the end of the file", [] {
         Bytes b = riffFile({fmtChunk(1, 8000, 8)});
         b.resize(b.size() - 6);
         return b;
       }()},
      {"float samples", riffFile({fmtChunk(1, 8000, 32, 3), dataChunk(data)})},
      {"ADPCM", riffFile({fmtChunk(1, 8000, 4, 2), dataChunk(data)})},
      {"extensible float", riffFile({extensibleFmtChunk(2, 8000, 16, 3), dataChunk(data)})},
      {"extensible without its extension",
       riffFile({fmtChunk(2, 8000, 16, 0xFFFE), dataChunk(data)})},
      {"24 bits", riffFile({fmtChunk(1, 8000, 24), dataChunk(data)})},
      {"no channels", riffFile({fmtChunk(0, 8000, 16), dataChunk(data)})},
      {"three channels", riffFile({fmtChunk(3, 8000, 16), dataChunk(data)})},
      {"rate 0", riffFile({fmtChunk(1, 0, 16), dataChunk(data)})},
      {"rate past int", riffFile({fmtChunk(1, 0x80000000u, 16), dataChunk(data)})},
      {"chunk claiming more than the file hides the rest",
       riffFile({{"junk", ramp(4), 0xFFFFFFF0}, fmtChunk(1, 8000, 8), dataChunk(data)})},
  };
  for (const auto& c : cases) {
    WavSamples wav;
    EXPECT_FALSE(parseWav(c.file.data(), c.file.size(), wav)) << c.name;
  }
}

TEST(WavParser, EveryPrefixStaysInsideItsBytes) {
  const Bytes whole = riffFile(
      {{"LIST", ramp(5), std::nullopt}, fmtChunk(2, 8000, 16), loopChunk(), dataChunk(ramp(40))});
  for (size_t n = 0; n <= whole.size(); ++n) {
    // An exact-size heap copy, so a sanitizer build sees any read past the end.
    const std::unique_ptr<uint8_t[]> prefix(new uint8_t[n ? n : 1]);
    std::copy(whole.begin(), whole.begin() + static_cast<long>(n), prefix.get());
    WavSamples wav;
    if (parseWav(prefix.get(), n, wav)) {
      EXPECT_GE(wav.data, prefix.get()) << n;
      EXPECT_LE(wav.data + wav.size, prefix.get() + n) << n;
      EXPECT_EQ(wav.size % 4, 0u) << n;
    }
  }
}

// ---------------------------------------------------------------- sound table on OpenAL Soft

const char* const kDataRoot = "C:\\zarvoni\\";

// The documented sound table, row by row: the name the rules play the sound by, the file as
// the data folder lays it out on disk, looping and gain.
const struct {
  int id;
  const char* file;
  bool looping;
  float gain;
} kTable[kSoundCount] = {
    {kSoundJump, "SOUNDS/MHICCUP.WAV", false, 1.0f},
    {kSoundCoin, "SOUNDS/coin.WAV", false, 1.0f},
    {kSoundScream, "SOUNDS/scream.WAV", false, 1.0f},
    {kSoundYippee, "SOUNDS/YIPPEE.WAV", false, 1.0f},
    {kSoundPainYell, "SOUNDS/PAINYELL.WAV", false, 1.0f},
    {kSoundFireHurt, "SOUNDS/FALLSTRS.WAV", false, 1.0f},
    {kSoundHardwood, "SOUNDS/HARDWOOD1.WAV", false, 1.0f},
    {kSoundBombLarge, "SOUNDS/BombLarge.WAV", false, 1.0f},
    {kSoundBombSmall, "SOUNDS/BombSmall.WAV", false, 1.0f},
    {kSoundFire1, "SOUNDS/fire1.WAV", false, 1.0f},
    {kSoundFire2, "SOUNDS/fire2.WAV", false, 1.0f},
    {kSoundLighter, "SOUNDS/LIGHTER1.WAV", false, 1.0f},
    {kSoundFuse, "SOUNDS/fuse.WAV", true, 1.0f},
    {kSoundCreatureHit, "SOUNDS/yaratikaci1.WAV", false, 1.0f},
    {kSoundPlayMusic, "MUSIC/blastwick1.WAV", true, 0.8f},
    {kSoundPowerUp, "SOUNDS/PowerUp.WAV", false, 1.0f},
    {kSoundPlayLoop, "SOUNDS/16.WAV", true, 1.0f},
    {kSoundLaser, "SOUNDS/lazer3.WAV", false, 1.0f},
    {kSoundMenuMusic, "MUSIC/BlastwickTrack01.WAV", true, 1.0f},
};

void writeFile(const std::string& path, const Bytes& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Sound k gets (k + 1) * 10 frames of mono 16-bit at 8000 Hz, so each buffer's size tells
// which file went into it.
Bytes tableSoundFile(int k, bool withLoopPoints) {
  std::vector<Chunk> chunks = {fmtChunk(1, 8000, 16), dataChunk(squareWave((k + 1) * 10u, 20))};
  if (withLoopPoints) chunks.push_back(loopChunk());
  return riffFile(chunks);
}

ALint bufferSize(ALuint buffer) {
  ALint size = -1;
  alGetBufferi(buffer, AL_SIZE, &size);
  return size;
}

// Sound startup as the game runs it; true when sound is on.
bool soundStarts() { return ::startSound(kDataRoot, true).empty(); }

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "null", 0);  // ctest sets it; a hand run without a sound card too
    setPlatform(&os);
  }
  void TearDown() override {
    releaseSound();
    setPlatform(nullptr);
  }

  // Writes the table's files; `content` may return nothing to leave a file out.
  void writeTable(const std::function<std::optional<Bytes>(int)>& content) {
    for (int k = 0; k < kSoundCount; ++k) {
      if (std::optional<Bytes> bytes = content(k)) {
        writeFile(folder.path() + "/" + kTable[k].file, *bytes);
      }
    }
  }

  ScriptedPlatform os;
  TempDataFolder folder;
};

TEST_F(SoundTest, EachSoundLoadsIntoItsOwnBufferAndSource) {
  writeTable([](int k) { return tableSoundFile(k, false); });
  ASSERT_TRUE(soundStarts());
  EXPECT_TRUE(os.boxes.empty());
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  for (int k = 0; k < kSoundCount; ++k) {
    SCOPED_TRACE(kTable[k].file);
    EXPECT_EQ(kTable[k].id, k) << "the name the rules use picks this row's file";
    const ALuint source = sound.soundSources[k];
    EXPECT_EQ(bufferSize(sound.soundBuffers[k]), (k + 1) * 20);
    ALint attached = 0, looping = -1;
    alGetSourcei(source, AL_BUFFER, &attached);
    alGetSourcei(source, AL_LOOPING, &looping);
    EXPECT_EQ(static_cast<ALuint>(attached), sound.soundBuffers[k]);
    EXPECT_EQ(looping != AL_FALSE, kTable[k].looping);
    ALfloat gain = 0, pitch = 0, position[3] = {1, 1, 1}, velocity[3] = {1, 1, 1};
    alGetSourcef(source, AL_GAIN, &gain);
    alGetSourcef(source, AL_PITCH, &pitch);
    alGetSourcefv(source, AL_POSITION, position);
    alGetSourcefv(source, AL_VELOCITY, velocity);
    EXPECT_FLOAT_EQ(gain, kTable[k].gain);
    EXPECT_FLOAT_EQ(pitch, 1.0f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(position[i], 0.0f);
      EXPECT_EQ(velocity[i], 0.0f);
    }
  }
  // Five spare names of each kind are made, the rest of the 64 slots stay empty.
  for (int k = kSoundCount; k < kSoundSlots; ++k) {
    EXPECT_EQ(alIsSource(sound.soundSources[k]) == AL_TRUE, k < kSoundNamesMade) << k;
    EXPECT_EQ(alIsBuffer(sound.soundBuffers[k]) == AL_TRUE && sound.soundBuffers[k] != 0,
              k < kSoundNamesMade)
        << k;
  }
  ALfloat orientation[6] = {}, position[3] = {1, 1, 1};
  alGetListenerfv(AL_ORIENTATION, orientation);
  alGetListenerfv(AL_POSITION, position);
  const ALfloat expected[6] = {0, 0, -1, 0, 1, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(orientation[i], expected[i]) << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(position[i], 0.0f) << i;
}

TEST_F(SoundTest, LoopPointsInTheFileChangeNothing) {
  writeTable([](int k) { return tableSoundFile(k, !kTable[k].looping); });
  ASSERT_TRUE(soundStarts());
  for (int k = 0; k < kSoundCount; ++k) {
    ALint looping = -1;
    alGetSourcei(sound.soundSources[k], AL_LOOPING, &looping);
    EXPECT_EQ(looping != AL_FALSE, kTable[k].looping) << kTable[k].file;
  }
}

TEST_F(SoundTest, MissingOrBadFileLeavesOnlyThatSoundSilent) {
  writeTable([](int k) -> std::optional<Bytes> {
    if (k == kSoundHardwood) return std::nullopt;
    if (k == kSoundBombLarge) return Bytes{'n', 'o', 't', ' ', 'a', ' ', 'W', 'A', 'V'};
    if (k == kSoundCoin) return riffFile({fmtChunk(2, 8000, 32, 3), dataChunk(ramp(16))});  // float
    return tableSoundFile(k, false);
  });
  ASSERT_TRUE(soundStarts());
  EXPECT_TRUE(os.boxes.empty());
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  for (int k : {kSoundHardwood, kSoundBombLarge, kSoundCoin}) {
    EXPECT_EQ(bufferSize(sound.soundBuffers[k]), 0) << k;
    playSound(k);
    EXPECT_FALSE(isSoundPlaying(k)) << k;
  }
  EXPECT_EQ(bufferSize(sound.soundBuffers[kSoundFuse]), (kSoundFuse + 1) * 20);
  playSound(kSoundFuse);  // loops, so it is still playing when asked
  EXPECT_TRUE(isSoundPlaying(kSoundFuse));
  stopSound(kSoundFuse);
  EXPECT_FALSE(isSoundPlaying(kSoundFuse));
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(SoundTest, ReleaseThenStartAgainAsAfterANewWindow) {
  writeTable([](int k) { return tableSoundFile(k, false); });
  ASSERT_TRUE(soundStarts());
  const ALuint oldSource = sound.soundSources[0], oldBuffer = sound.soundBuffers[0];
  playSound(kSoundFuse);
  releaseSound();
  EXPECT_FALSE(alIsSource(oldSource));
  EXPECT_FALSE(alIsBuffer(oldBuffer));
  for (int k = 0; k < kSoundSlots; ++k) {
    EXPECT_EQ(sound.soundSources[k], 0u) << k;
    EXPECT_EQ(sound.soundBuffers[k], 0u) << k;
  }
  // The game may still ask between shutdown and the next startup.
  playSound(kSoundCoin);
  stopSound(kSoundFuse);
  EXPECT_FALSE(isSoundPlaying(kSoundFuse));
  EXPECT_EQ(alGetError(), AL_NO_ERROR);

  alSourcePlay(0xDEAD);  // an error left behind is not taken for a device fault
  ASSERT_TRUE(soundStarts());  // the device is still open and is used again
  EXPECT_TRUE(os.boxes.empty());
  EXPECT_EQ(bufferSize(sound.soundBuffers[kSoundMenuMusic]), 19 * 20);
  playSound(kSoundMenuMusic);
  EXPECT_TRUE(isSoundPlaying(kSoundMenuMusic));
}

TEST_F(SoundTest, IdsOutsideTheTableAreIgnored) {
  writeTable([](int k) { return tableSoundFile(k, false); });
  ASSERT_TRUE(soundStarts());
  for (int id : {-1, kSoundCount, kSoundNamesMade - 1, kSoundSlots, 1000}) {
    playSound(id);
    EXPECT_FALSE(isSoundPlaying(id)) << id;
    stopSound(id);
  }
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// ---------------------------------------------------------------- device set-ups of their own
// OpenAL Soft reads its configuration once per process, so these run in a fresh process of
// this binary and report through the exit code; the child's message says what went wrong.

[[noreturn]] void finishChild(const std::string& failure) {
  std::fputs(failure.c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(failure.empty() ? 0 : 1);
}

// Every call the game makes, with sound off: nothing plays, nothing fails.
std::string callsDoNothing() {
  for (int k = 0; k < kSoundSlots; ++k) {
    if (sound.soundSources[k] || sound.soundBuffers[k]) return "a name was kept\n";
  }
  for (int id : {int{kSoundMenuMusic}, int{kSoundFuse}, int{kSoundCoin}, -1}) {
    playSound(id);
    if (isSoundPlaying(id)) return "a sound plays\n";
    stopSound(id);
  }
  releaseSound();
  return "";
}

// Sound startup in a process of its own under one OpenAL Soft set-up, written as a
// configuration file; what went wrong, or "".
std::string startWithout(const char* drivers, const std::string& configuration, bool wanted,
                         const std::string& expected) {
  const TempDir temp;
  const std::string& folder = temp.path();
  std::ofstream(folder + "/alsoft.conf") << configuration;
  setenv("ALSOFT_CONF", (folder + "/alsoft.conf").c_str(), 1);
  setenv("ALSOFT_DRIVERS", drivers, 1);
  ScriptedPlatform os;
  setPlatform(&os);
  setDataFolder(folder);
  writeFile(folder + "/" + kTable[kSoundCoin].file, tableSoundFile(kSoundCoin, false));
  const std::string off = ::startSound(kDataRoot, wanted);
  if (off != expected) return "startup said '" + off + "'\n";
  if (!os.boxes.empty()) return "a box was shown: " + os.boxes[0].text + "\n";
  if (!wanted && alcGetCurrentContext()) return "a device was opened\n";
  return callsDoNothing();
}

const struct SilentCase {
  const char* name;
  const char* drivers;
  const char* configuration;
  bool wanted;
  const char* expected;
} kSilentCases[] = {
    {"no such driver", "no-such-driver", "", true, "sound is off: no sound device could be opened"},
    {"wave writer without its file", "wave", "", true,
     "sound is off: no sound device could be opened"},
    {"fewer sources than the table needs", "null", "[general]\nsources = 8\n", true,
     "sound is off: the sound device could not make its sources"},
    {"--no-sound", "null", "", false, "sound is off: --no-sound was given"},
};

TEST(SoundDeviceDeathTest, WithoutSoundTheGameGoesOnSilently) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const SilentCase& c : kSilentCases) {
    // The child's stderr must hold the line that says why.
    EXPECT_EXIT(finishChild(startWithout(c.drivers, c.configuration, c.wanted, c.expected)),
                ::testing::ExitedWithCode(0), c.expected)
        << c.name;
  }
}

// Plays the coin sound into OpenAL Soft's wave writer; what is wrong with the recorded mix,
// or "" when it holds the sound.
std::string playIntoTheWaveWriter(const std::string& folder) {
  const std::string mixPath = folder + "/mix.wav";
  std::ofstream(folder + "/alsoft.conf") << "[general]\ndrivers = wave\nchannels = stereo\n"
                                            "frequency = 44100\nsample-type = int16\n"
                                            "[wave]\nfile = "
                                         << mixPath << "\nbformat = false\n";
  setenv("ALSOFT_CONF", (folder + "/alsoft.conf").c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  ScriptedPlatform os;
  setPlatform(&os);
  setDataFolder(folder);
  writeFile(folder + "/" + kTable[kSoundCoin].file,
            riffFile({fmtChunk(1, 22050, 16), dataChunk(squareWave(4410, 50))}));  // 0.2 s

  if (!soundStarts()) return "sound startup failed\n";
  if (!std::filesystem::exists(mixPath)) return "the wave writer did not open its file\n";
  playSound(kSoundCoin);
  // The writer mixes in real time. Wait, within a bound, for the source to stop, and then for
  // the file to grow by 16 KB (about 90 ms of mix) past that point, so that the mix of the
  // sound's end has been written whatever the machine's load.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  auto waitFor = [&](const std::function<bool()>& done) {
    while (!done() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
  };
  if (!waitFor([] { return !isSoundPlaying(kSoundCoin); })) return "the sound never stopped\n";
  const uintmax_t stoppedAt = std::filesystem::file_size(mixPath);
  if (!waitFor([&] { return std::filesystem::file_size(mixPath) >= stoppedAt + 16384; }))
    return "the wave writer stopped writing\n";
  releaseSound();
  alutExit();  // closing the device writes the header's sizes

  std::ifstream in(mixPath, std::ios::binary);
  const Bytes mix((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  WavSamples wav;
  if (!parseWav(mix.data(), mix.size(), wav)) return "the mix is not a WAV file\n";
  if (wav.channels != 2 || wav.bitsPerSample != 16 || wav.sampleRate != 44100)
    return "unexpected mix format\n";
  int peak = 0;
  for (size_t i = 0; i + 1 < wav.size; i += 2) {
    const int s = static_cast<int16_t>(wav.data[i] | (wav.data[i + 1] << 8));
    peak = std::max(peak, std::abs(s));
  }
  // The tone is at half of full scale; centred between two speakers it keeps well over a tenth.
  if (peak < 3000) return "the mix is silent: peak " + std::to_string(peak) + "\n";
  return "";
}

void recordTheMix() {
  std::string failure;
  {
    const TempDir folder;
    failure = playIntoTheWaveWriter(folder.path());
  }
  finishChild(failure);
}

TEST(SoundDeviceDeathTest, PlayedSoundReachesTheMix) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(recordTheMix(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
