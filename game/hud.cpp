// The play HUD: the counters, the power-up message and the laser-hit line.
#include "game/hud.h"

#include <GL/gl.h>

#include "assets/font.h"
#include "core/shell.h"
#include "game/actors.h"
#include "game/fixtures.h"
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
  int x, y;
  const char* format;
  int (*value)();
};

// The rows in drawing order, at their positions in text coordinates.
const HudRow rows[] = {
    {lifeColour, 10, 10, "LIFE: %d  ", [] { return play.lives; }},
    {lifeColour, 10, 40, "HEALTH: %d  ", [] { return static_cast<int>(mymd2.Hak); }},
    {goldColour, 10, 70, "GOLD : %d", [] { return player.gold; }},
    {progressColour, 700, 10, "Remaining Creatures : %d", [] { return world.remainingCreatures; }},
    {progressColour, 700, 40, "Remaining Warp Gates : %d", [] { return world.remainingGates; }},
};

}  // namespace

void drawHud() {
  if (!play.hudVisible) return;
  for (const HudRow& row : rows) {
    glColor3f(row.colour.r, row.colour.g, row.colour.b);
    drawText(smallFont, row.x, row.y, row.format, row.value());
  }
  glColor3fv(play.globalColour);
}

void drawLaserHitLine() {
  if (!play.editorActive || !fixtures.laserHit) return;
  glColor3f(1, 0, 0);
  drawText(smallFont, 500, 510, "LASER HIT HIT HIT HIT ! ");
  glColor3fv(play.globalColour);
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
  drawText(largeFont, 100, 450, " %s", hud.powerUpMessage.c_str());
  glColor3fv(play.globalColour);
}
