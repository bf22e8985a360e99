// Game controllers, through SDL's game controller API, turned into the keys, the left button and
// the pointer the game already reads: the d-pad and left stick are the arrow keys, the face
// buttons Space, Right Shift, Ctrl and C, the shoulders step through the weapon keys 1 to 5, the
// right stick moves the pointer and the right trigger clicks. Back held for a second is a held
// Escape, so a brushed button never quits. Controllers may come and go while the game runs.
#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "platform/keys.h"
#include "platform/platform.h"

union SDL_Event;
struct _SDL_GameController;

// How long Back must be held before it quits.
constexpr uint32_t kQuitHoldMs = 1000;

class Gamepads {
 public:
  Gamepads() = default;
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;
  ~Gamepads() { closeAll(); }

  // Takes a controller event (arrival, removal, button, axis): true when it was one. `now` is
  // the game's clock.
  bool handle(const SDL_Event& event, uint32_t now);
  // The next key or button event the controllers made, in order; also where a held Back turns
  // into Escape once it has been held long enough.
  bool nextEvent(uint32_t now, PlatformEvent& event);
  // Whether some control of an open controller holds this key (or button 1, the left button).
  bool held(int virtualKey) const;
  // Where the right stick has moved the pointer since the last call: whole logical points,
  // the fraction kept for the next call.
  ScreenPoint pointerStep(uint32_t now);
  // A weapon key the keyboard pressed: the shoulders step on from it.
  void noteWeaponKey(int virtualKey);
  void closeAll();

 private:
  struct Pad {
    _SDL_GameController* controller = nullptr;
    uint32_t controls = 0;  // bit per Control now held
    int rightX = 0, rightY = 0;
  };

  void open(int deviceIndex);
  void close(int instance);
  void setControl(Pad& pad, int control, bool down, uint32_t now);
  void press(int control, uint32_t now);
  void release(int control);
  void queueKey(EventType type, int key);

  std::map<int, Pad> pads_;  // by SDL joystick instance id
  std::deque<PlatformEvent> queue_;
  int holders_[256] = {};    // how many held controls hold each key
  int weaponKey_ = 0;        // the last weapon key chosen, '1'..'5'; 0 before any
  uint32_t backSince_ = 0;
  int backHolders_ = 0;
  bool quitSent_ = false;
  uint32_t pointerTime_ = 0;
  float pointerRestX_ = 0, pointerRestY_ = 0;
};
