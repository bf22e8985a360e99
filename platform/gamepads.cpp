#include "platform/gamepads.h"

#include <SDL.h>

#include <cmath>

namespace {

// The controls a pad can hold: its buttons by SDL's numbers, then the stick and trigger
// directions that act as buttons.
enum Control {
  LeftStickLeft = SDL_CONTROLLER_BUTTON_MAX,
  LeftStickRight,
  LeftStickUp,
  LeftStickDown,
  RightTriggerPull,
  ControlCount
};
static_assert(ControlCount <= 32, "one bit per control");

// A stick or trigger counts as pressed past half its travel and released below three
// eighths, so a thumb resting near the line does not chatter.
constexpr int kPressTravel = 16384;
constexpr int kReleaseTravel = 12288;
// The right stick moves the pointer only past this, and at most this fast (points per ms).
constexpr int kPointerDeadZone = 8000;
constexpr float kPointerSpeed = 1.2f;
// A longer gap between pointer steps (a file chooser, a stall) moves no further than this.
constexpr uint32_t kPointerLongestStep = 100;

// The key each control holds; {0, 0} for those with a rule of their own (the shoulders, Back)
// and those the game has no use for.
KeyCodes keyForControl(int control) {
  switch (control) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
    case LeftStickUp: return {vk::Up, 0};
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
    case LeftStickDown: return {vk::Down, 0};
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    case LeftStickLeft: return {vk::Left, 0};
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
    case LeftStickRight: return {vk::Right, 0};
    case SDL_CONTROLLER_BUTTON_A: return {vk::Space, 0};
    case SDL_CONTROLLER_BUTTON_B: return {vk::Shift, vk::RShift};
    case SDL_CONTROLLER_BUTTON_X: return {vk::Control, vk::LControl};
    case SDL_CONTROLLER_BUTTON_Y: return {'C', 0};
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return {vk::Home, 0};
    case RightTriggerPull: return {vk::LButton, 0};
    default: return {};
  }
}

uint32_t bit(int control) { return 1u << control; }

// Whether a stick or trigger direction is held at `value`, given whether it was before.
bool directionHeld(bool wasHeld, int value) {
  return wasHeld ? value >= kReleaseTravel : value >= kPressTravel;
}

}  // namespace

bool Gamepads::handle(const SDL_Event& e, uint32_t now) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      open(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      close(e.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto pad = pads_.find(e.cbutton.which);
      if (pad != pads_.end() && e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
        setControl(pad->second, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, now);
      }
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = pads_.find(e.caxis.which);
      if (it == pads_.end()) return true;
      Pad& pad = it->second;
      const int v = e.caxis.value;
      auto direction = [&](int control, int travel) {
        setControl(pad, control, directionHeld((pad.controls & bit(control)) != 0, travel), now);
      };
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          direction(LeftStickLeft, -v);
          direction(LeftStickRight, v);
          break;
        case SDL_CONTROLLER_AXIS_LEFTY:
          direction(LeftStickUp, -v);
          direction(LeftStickDown, v);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          direction(RightTriggerPull, v);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
          pad.rightX = v;
          break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
          pad.rightY = v;
          break;
        default:
          break;
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEREMAPPED:
    case SDL_CONTROLLERTOUCHPADDOWN:
    case SDL_CONTROLLERTOUCHPADMOTION:
    case SDL_CONTROLLERTOUCHPADUP:
    case SDL_CONTROLLERSENSORUPDATE:
      return true;
    default:
      return false;
  }
}

void Gamepads::open(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // SDL announces the controllers present at start once more when the subsystem comes up.
  if (pads_.count(instance) != 0) {
    SDL_GameControllerClose(controller);
    return;
  }
  pads_[instance].controller = controller;
}

// A controller pulled out lets go of everything it held, so no key stays down for good.
void Gamepads::close(int instance) {
  auto it = pads_.find(instance);
  if (it == pads_.end()) return;
  for (int c = 0; c < ControlCount; ++c) {
    if (it->second.controls & bit(c)) setControl(it->second, c, false, 0);
  }
  SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
}

void Gamepads::closeAll() {
  while (!pads_.empty()) close(pads_.begin()->first);
  queue_.clear();
}

void Gamepads::setControl(Pad& pad, int control, bool down, uint32_t now) {
  if (((pad.controls & bit(control)) != 0) == down) return;
  if (down) {
    pad.controls |= bit(control);
    press(control, now);
  } else {
    pad.controls &= ~bit(control);
    release(control);
  }
}

void Gamepads::press(int control, uint32_t now) {
  if (control == SDL_CONTROLLER_BUTTON_BACK) {
    if (backHolders_++ == 0) backSince_ = now;
    return;
  }
  if (control == SDL_CONTROLLER_BUTTON_LEFTSHOULDER || control == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) {
    // The weapon keys in turn, 1 to 5 and round again.
    const int current = weaponKey_ == 0 ? 0 : weaponKey_ - '0';
    int next = current % 5 + 1;
    if (control == SDL_CONTROLLER_BUTTON_LEFTSHOULDER) next = current <= 1 ? 5 : current - 1;
    weaponKey_ = '0' + next;
    queueKey(EventType::KeyDown, weaponKey_);
    queueKey(EventType::KeyUp, weaponKey_);
    return;
  }
  const KeyCodes key = keyForControl(control);
  if (key.event == 0 || holders_[key.event]++ != 0) return;
  if (key.event == vk::LButton) {
    queue_.push_back({EventType::LeftButtonDown});
  } else {
    queueKey(EventType::KeyDown, key.event);
  }
}

void Gamepads::release(int control) {
  if (control == SDL_CONTROLLER_BUTTON_BACK) {
    if (--backHolders_ == 0 && quitSent_) {
      quitSent_ = false;
      if (--holders_[vk::Escape] == 0) queueKey(EventType::KeyUp, vk::Escape);
    }
    return;
  }
  const KeyCodes key = keyForControl(control);
  if (key.event == 0 || --holders_[key.event] != 0) return;
  // The game hears no release of the mouse button; its held state is enough.
  if (key.event != vk::LButton) queueKey(EventType::KeyUp, key.event);
}

void Gamepads::queueKey(EventType type, int key) {
  PlatformEvent e;
  e.type = type;
  e.key = key;
  queue_.push_back(e);
}

bool Gamepads::nextEvent(uint32_t now, PlatformEvent& event) {
  if (backHolders_ > 0 && !quitSent_ && now - backSince_ >= kQuitHoldMs) {
    quitSent_ = true;
    if (holders_[vk::Escape]++ == 0) queueKey(EventType::KeyDown, vk::Escape);
  }
  if (queue_.empty()) return false;
  event = queue_.front();
  queue_.pop_front();
  return true;
}

bool Gamepads::held(int virtualKey) const {
  if (virtualKey < 0 || virtualKey > 255) return false;
  if (holders_[virtualKey] > 0) return true;
  for (const auto& entry : pads_) {
    for (int c = 0; c < ControlCount; ++c) {
      if ((entry.second.controls & bit(c)) && keyForControl(c).side == virtualKey) return true;
    }
  }
  return false;
}

void Gamepads::noteWeaponKey(int virtualKey) {
  if (virtualKey >= '1' && virtualKey <= '5') weaponKey_ = virtualKey;
}

ScreenPoint Gamepads::pointerStep(uint32_t now) {
  const uint32_t elapsed = now - pointerTime_;
  pointerTime_ = now;
  float vx = 0, vy = 0;
  for (const auto& entry : pads_) {
    const float x = static_cast<float>(entry.second.rightX), y = static_cast<float>(entry.second.rightY);
    const float length = std::sqrt(x * x + y * y);
    if (length <= kPointerDeadZone) continue;
    // Slow near the dead zone for aiming at a keypad digit, fast at full tilt.
    const float travel = std::fmin(1.0f, (length - kPointerDeadZone) / (32767.0f - kPointerDeadZone));
    const float speed = kPointerSpeed * travel * travel;
    vx += x / length * speed;
    vy += y / length * speed;
  }
  if (vx == 0 && vy == 0) {
    pointerRestX_ = pointerRestY_ = 0;
    return {};
  }
  const float dt = static_cast<float>(elapsed < kPointerLongestStep ? elapsed : kPointerLongestStep);
  pointerRestX_ += vx * dt;
  pointerRestY_ += vy * dt;
  const ScreenPoint step = {static_cast<int>(pointerRestX_), static_cast<int>(pointerRestY_)};
  pointerRestX_ -= static_cast<float>(step.x);
  pointerRestY_ -= static_cast<float>(step.y);
  return step;
}
