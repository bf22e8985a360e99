// The pack's art direction. Every blended pass of the game adds light (source alpha, one): the
// menu and title pictures, fire, the shadow, shots, beams and markers. Added over a light surface
// they vanish into white, so the world is painted mid to dark (dusk snow, blue-grey ice, dark
// stone), the overlays stand bright on black, and bright saturated colour is kept for what is
// meant to shine.
#pragma once

#include "../canvas.h"

namespace palette {

// Grounds and the surfaces around them.
constexpr Color kDuskSnow = rgb(112, 124, 152);    // snow crust in the last light
constexpr Color kDuskSnowShade = rgb(54, 64, 92);  // its hollows and pressed tracks
constexpr Color kSnowGlint = rgb(160, 178, 210);   // a crystal catching the light
constexpr Color kBlueGreyIce = rgb(78, 100, 126);  // ice in the open
constexpr Color kDeepIce = rgb(22, 38, 62);        // ice seen into
constexpr Color kIceVein = rgb(136, 160, 188);     // cracks and frost lines
constexpr Color kDarkStone = rgb(76, 78, 86);      // blocks, flags and cobbles
constexpr Color kMortar = rgb(30, 32, 38);         // the joints between them

// The overlays: black is what the blending leaves alone, light is what it adds.
constexpr Color kNight = rgb(2, 3, 8);             // the ground of the menu pictures
constexpr Color kNightPlate = rgb(12, 18, 34);     // a menu plate, a shade above it
constexpr Color kFrostLight = rgb(150, 236, 255);  // labels and title letters
constexpr Color kFrostEdge = rgb(40, 124, 224);    // outlines and rims
constexpr Color kEmber = rgb(255, 140, 30);        // fire, highlights, glows
constexpr Color kEmberDeep = rgb(120, 44, 6);      // a highlighted plate's own glow
constexpr Color kEmberLight = rgb(255, 236, 190);  // a highlighted label

}  // namespace palette
