// The play HUD over the scene: lives, health, gold and what is left to do, the power-up message
// with its two expiries, and the laser-hit line of the editor overlay.
#pragma once

#include <cstdint>
#include <string>

// Session-long: a map load leaves the message as it is.
struct HudState {
  std::string powerUpMessage;    // set by a pickup
  int powerUpMessageOn = 0;
  uint32_t powerUpMessageTime = 0;  // follows frameTime while no message shows
  uint32_t creaturesGoneTime = 0;   // follows frameTime while creatures remain
};
extern HudState hud;

constexpr uint32_t powerUpMessageDuration = 4000;

// The five HUD rows, while the HUD is visible.
void drawHud();
// "LASER HIT" while the editor overlay is on and the player touches a beam.
void drawLaserHitLine();
// The power-up message in the large font, and its expiry.
void drawPowerUpMessage();
