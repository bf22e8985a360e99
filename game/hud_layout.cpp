// The two HUD layouts. While the overlay shows, its property rows fill the top left, its legend
// the top right, its map the lower right and its ground lines the lower left, so the HUD takes
// the three lines left free along the bottom (the first two stop short of the map), and the
// power-up message the gap between the console and the INSERT line. Small-font letters reach 21
// rows above the baseline and 4 below; the lines keep a row or two apart.
#include "game/hud_layout.h"

#include "game/play_state.h"

const HudLayout playHudLayout = {
    {10, 10}, {10, 40}, {10, 70}, {700, 10}, {700, 40}, {10, 130}, {10, 160}, {100, 450},
};

// Under the overlay: lives, health and gold; the weapon; its ammunition and what is left to do.
const HudLayout editorHudLayout = {
    {10, 639}, {170, 639}, {390, 639}, {250, 693}, {620, 693}, {10, 666}, {10, 693}, {100, 467},
};

const HudLayout& hudLayout() { return play.editorActive ? editorHudLayout : playHudLayout; }
