// The text-fit table: every line the game writes, with the widest values it shows, drawn in the
// game's fonts at the place the game draws it. Each line with its outline lies wholly inside
// the 1024 x 768 window and touches no other line shown on the same screen; keypad digits 10
// pixels apart do not touch.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "assets/font.h"
#include "game/editor_overlay.h"
#include "fonts_fixture.h"
#include "world/editor.h"
#include "world/map_commands.h"

namespace {

// The screens a line shows on. The play HUD and the editor overlay share their places in the
// top-left corner, so they are screens of their own; F11 hides the overlay.
enum Screen : unsigned {
  Play = 1 << 0,
  Menu = 1 << 1,
  BoxMode = 1 << 2,
  CreatureMode = 1 << 3,
  TowerMode = 1 << 4,
  ObjectMode = 1 << 5,
  LaserMode = 1 << 6,
  DoorMode = 1 << 7,
  SpikeGoldPuzzleMode = 1 << 8,
  Editor = BoxMode | CreatureMode | TowerMode | ObjectMode | LaserMode | DoorMode | SpikeGoldPuzzleMode,
  Anywhere = Play | Menu | Editor,
};

struct Line {
  unsigned screens;
  bool large;
  int x, y;
  std::string text;
};

std::string format(const char* f, int value) {
  char text[256];
  std::snprintf(text, sizeof text, f, value);
  return text;
}

// Lines at the same place in the same font are alternatives: only one shows at a time.
std::vector<Line> table() {
  const std::string longPath(200, 'W');
  std::vector<Line> lines = {
      // The HUD with three-digit counts, and the weapon lines.
      {Play, false, 10, 10, "LIFE: 100  "},
      {Play, false, 10, 40, "HEALTH: 100  "},
      {Play, false, 10, 70, "GOLD : 100"},
      {Play, false, 700, 10, "Remaining Creatures : 100"},
      {Play, false, 700, 40, "Remaining Warp Gates : 100"},
      {Play, false, 10, 130, "Active weapon: BOMB"},
      {Play, false, 10, 130, "Active weapon: BOMB remote control"},
      {Play, false, 10, 130, "Active weapon: LASER BUZZY GUN"},
      {Play, false, 10, 130, "Active weapon : LASER GUN "},
      {Play, false, 10, 130, "Active weapon : MACHINE LASER GUN "},
      {Play, false, 10, 160, "AMMO: 100"},
      {Play, false, 10, 160, "AMMO: UNLIMITED"},
      // The longest power-up messages, with and without the overlay.
      {Play | Editor, true, 100, 450, " YOU ARE A GHOST YOU ARE A GHOST - Hint : can travel thru blocks"},
      {Play | Editor, true, 100, 450, " U.F.O - Hint : can be controlled to absorb enemies"},
      {Play | Editor, true, 100, 450, " Jumping is Enabled for 90 seconds"},
      // The menu's label, the startup notice and the typed path line.
      {Menu, false, 780, 680, "DEMO VERSION 1.0"},
      {Anywhere, false, 20, 640, "sound is off: the sound device could not make its sources"},
      {Anywhere, false, 10, 688, "Harita Kaydet: " + lineEnd(longPath, typingLineShown) + "_"},
      {Anywhere, false, 10, 688, "Harita Y\xFCkle: " + lineEnd(longPath, typingLineShown) + "_"},
      // The overlay's legend, console and hints.
      {Editor, false, 10, 520, "+ -  Yer Texture ID  100"},
      {Editor, false, 10, 540, "* /  Map Size 1073741824 "},
      {Editor, false, 10, 560, "Ana Karakter Pos = 5119.000000 -1000.000000 639.000000"},
      {Editor, false, 10, 580, "shadowPos.XYZ[1] -1000.000000 "},
      {Editor, false, 10, 610, "mymd2.IDBOX  511 "},
      {Editor, false, 700, 10, "F1 -> Harita Y\xFCkle"},
      {Editor, false, 700, 30, "F2 -> Harita Kaydet"},
      {Editor, false, 700, 230, "aci = 359"},
      {Editor, false, 500, 510, "LASER HIT HIT HIT HIT ! "},
      {Editor, false, 10, 380, "CONSOLE:"},
      {Editor, false, 10, 400, "BORUNEK FI_"},
      {Editor, false, 10, 400, lineEnd(longPath, typedLineShown) + "_"},
      {Editor, false, 10, 420, "Yaratik tablosu dolu: en fazla 256"},
      {Editor, false, 10, 420, "Model listesinde 12. model yok"},
      {Editor, false, 10, 420, "Obje harita d\xFD\xFE\xFDna d\xFC\xFE" "er"},
      {BoxMode, false, 10, 500, "INSERT -> Kutu Ekle "},
      {CreatureMode, false, 10, 500, "INSERT -> Yaratik Ekle "},
      {TowerMode, false, 10, 500, "INSERT -> Kule Ekle "},
      {SpikeGoldPuzzleMode, false, 10, 500, "INSERT -> Diken Ekle "},
      {SpikeGoldPuzzleMode, false, 10, 500, "INSERT -> Altin Ekle "},
      {CreatureMode, false, 700, 540, "TAB -> MODEL SECME "},
      {CreatureMode, false, 700, 560, "Dosya Yolu: C:\\zarvoni\\MD2s\\goblin\\goblin.md2"},
      {CreatureMode, false, 700, 560, "Dosya Yolu: D:\\zarvoni\\MD2s\\tentacle\\tris.md2"},
      // Property rows, 20 pixels apart.
      {BoxMode, false, 10, 10, "Aktif Kutu 511  "},
      {BoxMode | CreatureMode, false, 10, 30, "X: 5080.000000  "},
      {BoxMode | CreatureMode, false, 10, 50, "Y: -1240.000000  "},
      {BoxMode | CreatureMode, false, 10, 70, "Z: 600.000000  "},
      {BoxMode, false, 10, 90, "UzunX: 5120.000000  "},
      {BoxMode, false, 10, 110, "UzunY: 1280.000000  "},
      {BoxMode, false, 10, 130, "UzunZ: 640.000000  "},
      {BoxMode, false, 10, 150, "Patlayabilir 1  "},
      {BoxMode, false, 10, 170, "AktifTextureID 100  "},
      {BoxMode, false, 10, 190, "PowerUp : Yaratiklari Yavaslat *0.25"},
      {BoxMode, false, 10, 190, "PowerUp :  Machine Gun Ammo +50 "},
      {BoxMode, false, 10, 210, "Hareket Y\xF6n\xFC : \xDDLER\xDD"},
      {BoxMode, false, 10, 210, "Hareket Y\xF6n\xFC : YUKARI"},
      {BoxMode, false, 10, 230, "Hareket Mesafe : 100"},
      {BoxMode, false, 10, 250, "Hareket Hiz : 100.000000"},
      {BoxMode, false, 10, 270, "KutuDusebilir : 1"},
      {BoxMode, false, 10, 290, "AzalmaHizi : 100.000000"},
      {BoxMode, false, 10, 310, "Box Y\xF6n : 5"},
      {CreatureMode, false, 10, 10, "Aktif Yaratik 255  "},
      {CreatureMode, false, 10, 210, "Yaratik Hak 100  "},
      {CreatureMode, false, 10, 230, "Yaratik Kosma Hizi 100.000000  "},
      {CreatureMode, false, 10, 250, "Yaratik Donme Hizi 100  "},
      {TowerMode, false, 10, 10, "Aktif Kule 127  "},
      {TowerMode, false, 10, 30, "Mesafe 1000.000000  "},
      {TowerMode, false, 10, 50, "Hasar 100  "},
      {TowerMode, false, 10, 70, "Hiz 100.000000  "},
      {TowerMode, false, 10, 90, "Frekans  10000"},
      {ObjectMode, false, 10, 10, "Obje isim demircit3.txt  "},
      {ObjectMode, false, 10, 30, "Aktif Obje 127  "},
      {ObjectMode | DoorMode, false, 10, 50, "Blok : 127  "},
      {ObjectMode, false, 10, 70, "carpisma X 10  "},
      {ObjectMode, false, 10, 90, "carpisma Y 10  "},
      {ObjectMode, false, 10, 110, "carpisma Z 10  "},
      {LaserMode, false, 10, 10, "Aktif Lazer 127  "},
      {LaserMode, false, 10, 30, "Point1 X 5120.000000  "},
      {LaserMode, false, 10, 50, "Point1 Y -1280.000000  "},
      {LaserMode, false, 10, 70, "Point1 Z 640.000000  "},
      {LaserMode, false, 10, 90, "Point2 X 5120.000000  "},
      {LaserMode, false, 10, 110, "Point2 Y -1280.000000  "},
      {LaserMode, false, 10, 130, "Point2 Z 640.000000  "},
      {DoorMode, false, 10, 10, "Aktif Kapi 127  "},
      {DoorMode, false, 10, 30, "Blok : 127  "},
      {DoorMode, false, 10, 50, "carpisma X 10  "},
      {DoorMode, false, 10, 70, "carpisma Y 10  "},
      {DoorMode, false, 10, 90, "carpisma Z 10  "},
      {DoorMode, false, 10, 110, "Sifre 2147483647  "},
      {SpikeGoldPuzzleMode, false, 10, 10, "Aktif Diken 511  "},
      {SpikeGoldPuzzleMode, false, 10, 10, "Aktif Altin 511  "},
      {SpikeGoldPuzzleMode, false, 10, 10, "Aktif puzzle 127  "},
      {SpikeGoldPuzzleMode, false, 10, 30, "Yon 3  "},
  };
  // The mode lines of the legend, each with its flag.
  for (int m = 0; m < editorModeCount; ++m) {
    lines.push_back({Editor, false, 700, 50 + 20 * m, format(modeLabel(static_cast<EditorMode>(m)), 1)});
  }
  return lines;
}

// The window pixels a line sets, text and outline, as indices y * 1024 + x with y from the
// top, and their bounding box.
struct Footprint {
  std::vector<int> pixels;
  int x0 = 1024, y0 = 768, x1 = -1, y1 = -1;
  bool meets(const Footprint& other) const {
    if (x1 < other.x0 || other.x1 < x0 || y1 < other.y0 || other.y1 < y0) return false;
    std::vector<int> common;
    std::set_intersection(pixels.begin(), pixels.end(), other.pixels.begin(), other.pixels.end(),
                          std::back_inserter(common));
    return !common.empty();
  }
};

class TextFit : public FontsTest {
 protected:
  // White text (a black outline) on a grey ground: everything not grey is the line's.
  Footprint footprint(bool large, int x, int y, const std::string& text) {
    glClearColor(0.5f, 0.5f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    drawText(large ? large_ : small_, x, y, "%s", text.c_str());
    std::vector<unsigned char> red(1024 * 768);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1024, 768, GL_RED, GL_UNSIGNED_BYTE, red.data());
    Footprint f;
    for (int wy = 0; wy < 768; ++wy) {
      for (int wx = 0; wx < 1024; ++wx) {
        const unsigned char r = red[static_cast<std::size_t>(wy * 1024 + wx)];
        if (r != 255 && r != 0) continue;
        const int top = 767 - wy;
        f.pixels.push_back(top * 1024 + wx);
        f.x0 = std::min(f.x0, wx);
        f.x1 = std::max(f.x1, wx);
        f.y0 = std::min(f.y0, top);
        f.y1 = std::max(f.y1, top);
      }
    }
    std::sort(f.pixels.begin(), f.pixels.end());
    return f;
  }
  Footprint footprint(const Line& line) { return footprint(line.large, line.x, line.y, line.text); }
};

}  // namespace

TEST_F(TextFit, EveryLineLiesWhollyInsideTheWindow) {
  for (const Line& line : table()) {
    SCOPED_TRACE(line.text);
    const Footprint placed = footprint(line);
    // Drawn from the window's left edge, half-way down, nothing of it is cut unless it is
    // wider than the window; placed where the game puts it, it keeps every pixel.
    const Footprint whole = footprint(line.large, 4, 300, line.text);
    ASSERT_FALSE(whole.pixels.empty());
    EXPECT_GT(whole.x0, 0);
    EXPECT_LT(whole.x1, 1023) << "wider than the window";
    EXPECT_EQ(placed.pixels.size(), whole.pixels.size())
        << "cut at (" << line.x << ", " << line.y << "), " << whole.x1 - whole.x0 + 1 << " pixels wide";
    EXPECT_GT(placed.x0, 0);
    EXPECT_LT(placed.x1, 1023);
    EXPECT_GT(placed.y0, 0);
    EXPECT_LT(placed.y1, 767);
  }
}

TEST_F(TextFit, NoLineTouchesAnotherOnTheSameScreen) {
  const std::vector<Line> lines = table();
  std::vector<Footprint> prints;
  for (const Line& line : lines) prints.push_back(footprint(line));
  int pairs = 0;
  for (std::size_t a = 0; a < lines.size(); ++a) {
    for (std::size_t b = a + 1; b < lines.size(); ++b) {
      const Line& p = lines[a];
      const Line& q = lines[b];
      if ((p.screens & q.screens) == 0) continue;
      if (p.x == q.x && p.y == q.y && p.large == q.large) continue;
      ++pairs;
      EXPECT_FALSE(prints[a].meets(prints[b])) << "\"" << p.text << "\" and \"" << q.text << "\"";
    }
  }
  EXPECT_GT(pairs, 1000);
}

TEST_F(TextFit, KeypadDigitsTenPixelsApartDoNotTouch) {
  // Where the game writes the first two of the typed digits; every later pair is the same
  // two glyphs moved along.
  std::vector<Footprint> first, second;
  for (int d = 0; d <= 9; ++d) {
    first.push_back(footprint(false, 40, 586, std::to_string(d)));
    second.push_back(footprint(false, 50, 586, std::to_string(d)));
  }
  for (int a = 0; a <= 9; ++a) {
    for (int b = 0; b <= 9; ++b) {
      EXPECT_FALSE(first[static_cast<std::size_t>(a)].meets(second[static_cast<std::size_t>(b)]))
          << a << " then " << b;
    }
  }
}
