// The weapon lines: the selected weapon's name and its ammunition, in red, top left.
#include "game/weapon_lines.h"

#include <GL/gl.h>

#include "assets/font.h"
#include "game/play_state.h"

void drawWeaponLines() {
  if (play.menuActive || !play.showWeaponHud) return;
  glColor3f(1, 0, 0);
  switch (play.weapon) {
    case 1:
      drawText(smallFont, 10, 130, "Active weapon: BOMB");
      drawText(smallFont, 10, 160, "AMMO: %d", play.bombs);
      break;
    case 2:
      drawText(smallFont, 10, 130, "Active weapon: BOMB remote control");
      drawText(smallFont, 10, 160, "AMMO: %d", play.remoteBombs);
      break;
    case 3:
      drawText(smallFont, 10, 130, "Active weapon: LASER BUZZY GUN");
      drawText(smallFont, 10, 160, "AMMO: %d", play.buzzyAmmo);
      break;
    case 4:
      drawText(smallFont, 10, 130, "Active weapon : LASER GUN ");
      drawText(smallFont, 10, 160, "AMMO: UNLIMITED");
      break;
    case 5:
      drawText(smallFont, 10, 130, "Active weapon : MACHINE LASER GUN ");
      drawText(smallFont, 10, 160, "AMMO: %d", play.machineLaserAmmo);
      break;
    default:
      break;
  }
  glColor3fv(play.globalColour);
}
