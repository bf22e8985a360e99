// The weapon lines: the selected weapon's name and its ammunition, in red, where the HUD's
// layout puts them.
#include "game/weapon_lines.h"

#include <GL/gl.h>

#include "assets/font.h"
#include "game/hud_layout.h"
#include "game/play_state.h"

void drawWeaponLines() {
  if (play.menuActive || !playSettings.showWeaponHud) return;
  const TextPlace name = hudLayout().weaponName, ammo = hudLayout().ammunition;
  glColor3f(1, 0, 0);
  // Each weapon reads its own counter: the remote bombs are counted apart from the plain ones, and
  // weapon 4 has no counter to show.
  switch (play.weapon) {
    case 1:
      drawText(smallFont, name.x, name.y, "Active weapon: BOMB");
      drawText(smallFont, ammo.x, ammo.y, "AMMO: %d", play.bombs);
      break;
    case 2:
      drawText(smallFont, name.x, name.y, "Active weapon: BOMB remote control");
      drawText(smallFont, ammo.x, ammo.y, "AMMO: %d", play.remoteBombs);
      break;
    case 3:
      drawText(smallFont, name.x, name.y, "Active weapon: LASER BUZZY GUN");
      drawText(smallFont, ammo.x, ammo.y, "AMMO: %d", play.buzzyAmmo);
      break;
    case 4:
      drawText(smallFont, name.x, name.y, "Active weapon : LASER GUN ");
      drawText(smallFont, ammo.x, ammo.y, "AMMO: UNLIMITED");
      break;
    case 5:
      drawText(smallFont, name.x, name.y, "Active weapon : MACHINE LASER GUN ");
      drawText(smallFont, ammo.x, ammo.y, "AMMO: %d", play.machineLaserAmmo);
      break;
    // Another weapon number prints nothing, yet still reaches the colour reset below.
    default:
      break;
  }
  // OpenGL keeps the current colour between calls, so without this the red would tint whatever is
  // drawn next without a colour of its own. The early return needs no reset, as it comes before
  // the red is set.
  glColor3fv(playSettings.globalColour);
}
