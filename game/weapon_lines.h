// The two lines under the play HUD that name the selected weapon and its ammunition.
#pragma once

// Drawn in play only, and never in a build without the weapon lines.
void drawWeaponLines();
