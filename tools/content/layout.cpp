// Menu outlines and keypad keys in screen pixels.
#include "layout.h"

// Holds fixed tables of screen coordinates and the mapping from screen pixels into the menu
// picture. Both tables are function-local statics, built on the first call and returned by
// reference, so callers may keep the reference until the program exits.
const std::vector<MenuItem>& menuItems() {
  static const std::vector<MenuItem> items = {
      {"NEW GAME", "DATA\\mainmenuNEWGAME.jpg",
       {{178, 413}, {220, 341}, {291, 311}, {341, 302}, {341, 272}, {243, 292}, {178, 348}, {146, 406}, {178, 413}}, 4},
      {"EXIT", "DATA\\mainmenuEXIT.jpg",
       {{390, 301}, {405, 255}, {454, 213}, {468, 237}, {436, 269}, {416, 309}, {390, 301}}, 3},
      {"CREDITS", "DATA\\mainmenuCREDITS.jpg",
       {{361, 630}, {441, 607}, {476, 575}, {497, 543}, {522, 553}, {486, 612}, {433, 645}, {365, 655}, {361, 630}}, 4},
      {"RECORDS", "DATA\\mainmenuRECORDS.jpg",
       {{446, 329}, {504, 396}, {511, 449}, {504, 490}, {530, 500}, {537, 410}, {502, 342}, {459, 306}, {446, 329}}, 4},
      {"TUTORIALS", "DATA\\mainmenuTUTORIALS.jpg",
       {{141, 476}, {156, 544}, {200, 610}, {294, 665}, {300, 635}, {228, 592}, {182, 529}, {167, 475}, {141, 476}}, 4},
  };
  return items;
}

// Undoes the 1.28 layer scale, then measures from the quad's corner as a fraction of its side.
// Screen (341, 302) is layer (266.4, 235.9) and lands at about (245, 120) in the 512-pixel
// picture. Points outside the quad are not clamped.
Point menuImagePoint(Point screen) {
  float lx = screen.x / kLayerToScreen, ly = screen.y / kLayerToScreen;
  return {(lx - kMenuLeft) / kMenuSide * kMenuImage, (ly - kMenuTop) / kMenuSide * kMenuImage};
}

const std::vector<KeypadKey>& keypadKeys() {
  static const std::vector<KeypadKey> keys = {
      {"1", 378, 396, 598, 625}, {"2", 402, 420, 598, 625}, {"3", 428, 445, 598, 625},
      {"4", 378, 396, 635, 662}, {"5", 402, 422, 635, 662}, {"6", 429, 447, 635, 662},
      {"7", 378, 396, 674, 700}, {"8", 402, 422, 674, 700}, {"9", 429, 447, 674, 700},
      {"0", 402, 422, 708, 736}, {"<", 429, 447, 708, 736},
  };
  return keys;
}
