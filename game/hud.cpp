// The play HUD: the counters, the power-up message and the laser-hit line.
#include "game/hud.h"

#include <GL/gl.h>

#include "assets/font.h"
#include "core/shell.h"
#include "game/actors.h"
#include "game/hud_layout.h"
#include "game/play_state.h"
#include "game/player.h"
#include "world/world.h"

HudState hud;

namespace {

struct Rgb {
  float r, g, b;
};
constexpr Rgb lifeColour = {0.5f, 0, 0};
constexpr Rgb goldColour = {0.7f, 0.7f, 0};
constexpr Rgb progressColour = {0, 0, 0.5f};

struct HudRow {
  Rgb colour;
  TextPlace HudLayout::*place;
  const char* format;
  int (*value)();
};

// The rows in drawing order.
const HudRow rows[] = {
    {lifeColour, &HudLayout::life, "LIFE: %d  ", [] { return play.lives; }},
    {lifeColour, &HudLayout::health, "HEALTH: %d  ", [] { return static_cast<int>(mymd2.Hak); }},
    {goldColour, &HudLayout::gold, "GOLD : %d", [] { return player.gold; }},
    {progressColour, &HudLayout::creatures, "Remaining Creatures : %d",
     [] { return world.remainingCreatures; }},
    {progressColour, &HudLayout::gates, "Remaining Warp Gates : %d",
     [] { return world.remainingGates; }},
};

}  // namespace

void drawHud() {
  if (!play.hudVisible) return;
  const HudLayout& layout = hudLayout();
  for (const HudRow& row : rows) {
    glColor3f(row.colour.r, row.colour.g, row.colour.b);
    const TextPlace& at = layout.*row.place;
    drawText(smallFont, at.x, at.y, row.format, row.value());
  }
  glColor3fv(playSettings.globalColour);
}

void drawLaserHitLine() {
  if (!play.editorActive || !frameState.laserHit) return;
  glColor3f(1, 0, 0);
  drawText(smallFont, 500, 510, "LASER HIT HIT HIT HIT ! ");
  glColor3fv(playSettings.globalColour);
}

// The message goes after four seconds, and at once while the level has been free of creatures
// for more than four seconds. It is drawn in red, the colour of the weapon lines above it.
void drawPowerUpMessage() {
  if (world.remainingCreatures != 0) hud.creaturesGoneTime = shell.frameTime;
  if (!hud.powerUpMessageOn) {
    hud.powerUpMessageTime = shell.frameTime;
    return;
  }
  if (msSince(hud.powerUpMessageTime) > powerUpMessageDuration ||
      msSince(hud.creaturesGoneTime) > powerUpMessageDuration) {
    hud.powerUpMessageOn = 0;
    return;
  }
  glColor3f(1, 0, 0);
  const TextPlace& at = hudLayout().powerUpMessage;
  drawText(largeFont, at.x, at.y, " %s", hud.powerUpMessage.c_str());
  glColor3fv(playSettings.globalColour);
}
