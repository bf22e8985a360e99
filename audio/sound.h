// The game's sounds: the OpenAL device, the table of 19 sounds, and play / stop / query by id.
// Sound k is loaded into buffer k and always plays on source k; everything sits at the origin.
#pragma once

#include <string>

constexpr int kSoundCount = 19;    // sounds in the table: loaded and configured
constexpr int kSoundNamesMade = 24;  // buffers and sources generated
constexpr int kSoundSlots = 64;

enum SoundId {
  kSoundJump = 0,
  kSoundCoin = 1,
  kSoundScream = 2,
  kSoundYippee = 3,
  kSoundPainYell = 4,
  kSoundFireHurt = 5,
  kSoundHardwood = 6,
  kSoundBombLarge = 7,
  kSoundBombSmall = 8,
  kSoundFire1 = 9,
  kSoundFire2 = 10,
  kSoundLighter = 11,
  kSoundFuse = 12,
  kSoundCreatureHit = 13,
  kSoundPlayMusic = 14,
  kSoundPowerUp = 15,
  kSoundPlayLoop = 16,
  kSoundLaser = 17,
  kSoundMenuMusic = 18,
};

struct SoundEntry {
  const char* path;  // relative to the data root
  bool looping;
  float gain;
};
extern const SoundEntry soundTable[kSoundCount];

// Names made by each startup and deleted by each shutdown (0 when none: sound is off); the
// listener's orientation is a session-long default. The device and context stay open for the
// run.
struct SoundState {
  unsigned int soundBuffers[kSoundSlots] = {};
  unsigned int soundSources[kSoundSlots] = {};
  float listenerOrientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};  // "at", then "up"
};
extern SoundState sound;

// Startup: opens the default device, fills one buffer per sound of the table (a missing or bad
// file leaves its sound silent), binds the sources and sets the listener. Sound never stops
// the game: with `wanted` false (--no-sound), no device, or a device that cannot make the
// buffers or sources, no source exists and every call below does nothing. Returns why sound is
// off, one short line also written to stderr; "" when sound is on.
std::string startSound(const std::string& dataRoot, bool wanted);

// Shutdown: the sources, then the buffers.
void releaseSound();

// What the game rules ask; ids outside the table, and every id while sound is off, are ignored.
void playSound(int id);  // from the beginning, also when already playing
void stopSound(int id);
bool isSoundPlaying(int id);
