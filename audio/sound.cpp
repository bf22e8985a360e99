// OpenAL device, buffers and sources for the sound table, filled from our own WAV parser.
#include "audio/sound.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alut.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "audio/wav_file.h"
#include "platform/data_folder.h"
#include "platform/file_bytes.h"

const SoundEntry soundTable[kSoundCount] = {
    {"SOUNDS\\MHICCUP.WAV", false, 1.0f},
    {"SOUNDS\\coin.WAV", false, 1.0f},
    {"SOUNDS\\scream.WAV", false, 1.0f},
    {"SOUNDS\\YIPPEE.WAV", false, 1.0f},
    {"SOUNDS\\PAINYELL.WAV", false, 1.0f},
    {"SOUNDS\\FALLSTRS.WAV", false, 1.0f},
    {"SOUNDS\\HARDWOOD1.WAV", false, 1.0f},
    {"SOUNDS\\BombLarge.WAV", false, 1.0f},
    {"SOUNDS\\BombSmall.WAV", false, 1.0f},
    {"SOUNDS\\fire1.WAV", false, 1.0f},
    {"SOUNDS\\fire2.WAV", false, 1.0f},
    {"SOUNDS\\LIGHTER1.WAV", false, 1.0f},
    {"SOUNDS\\fuse.WAV", true, 1.0f},
    {"SOUNDS\\yaratikaci1.WAV", false, 1.0f},
    {"MUSIC\\blastwick1.WAV", true, 0.8f},
    {"SOUNDS\\PowerUp.WAV", false, 1.0f},
    {"SOUNDS\\16.WAV", true, 1.0f},
    {"SOUNDS\\lazer3.WAV", false, 1.0f},
    {"MUSIC\\BlastwickTrack01.WAV", true, 1.0f},
};

SoundState sound;

namespace {

// Why sound is off: `why` is short enough for the screen, `detail` adds what the library said.
std::string soundOff(const std::string& why, const std::string& detail = "") {
  const std::string text = "sound is off: " + why;
  const std::string line = detail.empty() ? text : text + " (" + detail + ")";
  std::fprintf(stderr, "%s\n", line.c_str());
  return text;
}

ALenum alFormat(const WavSamples& wav) {
  if (wav.channels == 1) return wav.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  return wav.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

// The source of a table id, or 0 when the id is outside the table or no sources exist.
ALuint sourceOf(int id) {
  if (id < 0 || id >= kSoundCount) return 0;
  return sound.soundSources[id];
}

void closeSoundDeviceAtExit() { alutExit(); }

bool openSoundDevice(std::string& why, std::string& detail) {
  // The device stays open from the first startup on, so a later startup finds its context
  // current; an error left from the last session's play calls is no fault of the device.
  if (alcGetCurrentContext()) {
    alGetError();
    return true;
  }
  // The default device: the one the user's sound settings choose.
  if (!alutInit(nullptr, nullptr)) {
    why = "no sound device could be opened";
    detail = std::string("ALUT: ") + alutGetErrorString(alutGetError());
    return false;
  }
  if (alGetError() != AL_NO_ERROR) {
    alutExit();
    why = "the sound device reported an error when opened";
    return false;
  }
  // Closed when the process ends, which spares us OpenAL Soft's complaint about an open device.
  static bool closesAtExit = false;
  if (!closesAtExit) closesAtExit = std::atexit(closeSoundDeviceAtExit) == 0;
  return true;
}

// OpenAL makes all names of a call or none; whatever exists is deleted and every slot cleared.
void deleteNames(unsigned int (&names)[kSoundSlots], bool sources) {
  for (unsigned int& name : names) {
    if (name && sources && alIsSource(name)) alDeleteSources(1, &name);
    if (name && !sources && alIsBuffer(name)) alDeleteBuffers(1, &name);
    name = 0;
  }
  alGetError();
}

bool createSoundBuffers() {
  alGetError();
  alGenBuffers(kSoundNamesMade, sound.soundBuffers);
  if (alGetError() == AL_NO_ERROR) return true;
  releaseSound();
  return false;
}

void loadSoundFiles(const std::string& dataRoot) {
  std::vector<uint8_t> bytes;
  for (int k = 0; k < kSoundCount; ++k) {
    const std::string logical = dataRoot + soundTable[k].path;
    const std::string host = resolveDataPath(logical);
    WavSamples wav;
    if (host.empty() || !readFileBytes(host, bytes, INT_MAX) || !parseWav(bytes.data(), bytes.size(), wav)) {
      // Not worth ending the game for: the sound stays silent, and whoever made the data
      // folder can see why.
      std::fprintf(stderr, "sound %d: %s is missing or not a PCM WAV file; it stays silent\n", k,
                   logical.c_str());
      continue;
    }
    if (wav.size == 0) continue;
    alBufferData(sound.soundBuffers[k], alFormat(wav), wav.data, static_cast<ALsizei>(wav.size),
                 wav.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      std::fprintf(stderr, "sound %d: the sound device refused the samples of %s; it stays silent\n",
                   k, logical.c_str());
    }
  }
}

bool createSoundSources() {
  alGenSources(kSoundNamesMade, sound.soundSources);
  if (alGetError() != AL_NO_ERROR) {
    releaseSound();
    return false;
  }
  for (int k = 0; k < kSoundCount; ++k) {
    const ALuint source = sound.soundSources[k];
    alSourcei(source, AL_BUFFER, static_cast<ALint>(sound.soundBuffers[k]));
    // Loop points a file may carry are ignored: looping comes from the table alone.
    alSourcei(source, AL_LOOPING, soundTable[k].looping ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, soundTable[k].gain);
    alSourcef(source, AL_PITCH, 1.0f);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
  }
  return true;
}

void setSoundListener() {
  alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
  alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
  alListenerfv(AL_ORIENTATION, sound.listenerOrientation);
}

}  // namespace

std::string startSound(const std::string& dataRoot, bool wanted) {
  if (!wanted) return soundOff("--no-sound was given");
  std::string why, detail;
  if (!openSoundDevice(why, detail)) return soundOff(why, detail);
  if (!createSoundBuffers()) return soundOff("the sound device could not make its buffers");
  loadSoundFiles(dataRoot);
  if (!createSoundSources()) return soundOff("the sound device could not make its sources");
  setSoundListener();
  return "";
}

void releaseSound() {
  deleteNames(sound.soundSources, true);
  deleteNames(sound.soundBuffers, false);
}

void playSound(int id) {
  if (const ALuint source = sourceOf(id)) alSourcePlay(source);
}

void stopSound(int id) {
  if (const ALuint source = sourceOf(id)) alSourceStop(source);
}

bool isSoundPlaying(int id) {
  const ALuint source = sourceOf(id);
  if (!source) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}
