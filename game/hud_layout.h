// Where the HUD's text goes, in drawText's coordinates: the play layout, and the one used while
// the editor overlay shows, which keeps every HUD line clear of the overlay's rows and legend.
// Every HUD text position is here.
#pragma once

struct TextPlace {
  int x, y;
};

struct HudLayout {
  TextPlace life, health, gold;        // the player's counters
  TextPlace creatures, gates;          // what is left to do
  TextPlace weaponName, ammunition;    // the weapon lines
  TextPlace powerUpMessage;            // in the large font
};

extern const HudLayout playHudLayout;
extern const HudLayout editorHudLayout;

// The layout of this frame: the editor's while the overlay shows.
const HudLayout& hudLayout();
