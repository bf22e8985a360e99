// The two HUD layouts. While the overlay shows, its property rows fill the top left, its legend
// the top right and its map the lower right, so the HUD moves to the band along the bottom
// under the overlay's ground lines, and the power-up message into the gap between the console
// and the ground lines.
#include "game/hud_layout.h"

#include "game/play_state.h"

const HudLayout playHudLayout = {
    {10, 10}, {10, 40}, {10, 70}, {700, 10}, {700, 40}, {10, 130}, {10, 160}, {100, 450},
};

const HudLayout editorHudLayout = {
    {10, 639}, {170, 639}, {390, 639}, {250, 693}, {620, 693}, {10, 666}, {10, 693}, {100, 467},
};

const HudLayout& hudLayout() { return play.editorActive ? editorHudLayout : playHudLayout; }
