#include "map_bytes.h"

#include <cstring>

MapBytes& MapBytes::u32(uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(v >> shift));
  return *this;
}

MapBytes& MapBytes::i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }

MapBytes& MapBytes::f32(float v) {
  uint32_t w;
  std::memcpy(&w, &v, 4);
  return u32(w);
}

MapBytes& MapBytes::path(const std::string& text, const std::string& tail) {
  std::string field = text + '\0' + tail;
  field.resize(64, '\0');
  bytes += field.substr(0, 64);
  return *this;
}

MapBytes& MapBytes::zeros(int n) {
  bytes.append(static_cast<size_t>(n), '\0');
  return *this;
}

MapBytes& MapBytes::box(int index, int cx, int cl, int cz, int sx, int sl, int sz, int visible) {
  const float x = cx * 40.0f, y = cl * 40.0f, z = cz * 40.0f;
  const float ux = sx * 40.0f, uy = sl * 40.0f, uz = sz * 40.0f;
  i32(cx).i32(cl).i32(cz).i32(0x11);  // the reserved words are kept as they are
  f32(visible ? y : y - 7.5f).f32(0.5f);
  i32(sx).i32(sl).i32(sz).i32(visible);
  f32(x).f32(y).f32(z);
  i32(1).i32(index).i32(0x22);  // Patlayabilir, index, reserved
  for (int face = 0; face < 6; ++face) i32(24 + face);
  i32(0).i32(0);
  f32(static_cast<float>(sx)).f32(1.0f - static_cast<float>(sl)).f32(static_cast<float>(sz));
  f32(ux).f32(uy).f32(uz);
  i32(0).i32(0).i32(2);  // KutuDusebilir, playerOnTop, BoxYon
  const float y0 = y + 0.05f, y1 = y + uy;
  for (float cy : {y0, y1}) vec(x, cy, z).vec(x, cy, z + uz).vec(x + ux, cy, z + uz).vec(x + ux, cy, z);
  return zeros(16);
}

std::string emptyMap() {
  MapBytes m;
  m.vec(0, 0, 0).i32(0).i32(33).i32(1);
  for (int i = 0; i < 6; ++i) m.i32(0);
  m.i32(0).i32(-1);
  for (int i = 0; i < 5; ++i) m.i32(0);
  return m.bytes;
}

std::string everySectionMap(const std::string& root) {
  MapBytes m;
  m.vec(100, 25, 200);
  // Boxes: a two-cell box at (2, 0, 3) and a blown-up two-level box at (5, 1, 3).
  m.i32(2).box(0, 2, 0, 3, 2, 1, 1).box(1, 5, 1, 3, 1, 2, 1, 0);
  m.i32(40).i32(2);  // YerTextureID, MapSize
  // Power-ups: kind 9 in the first box; kind 40 (no such kind) at (7, 0, 7).
  m.i32(2).i32(9).i32(2).i32(0).i32(3).i32(0).i32(40).i32(7).i32(0).i32(7).i32(1);
  // Box blast of box 0; the path field keeps bytes after its terminator.
  m.i32(1).path(root + "MD2s\\BoxExplode2.md2", "junk").i32(28).i32(0);
  // Creatures: an ordinary one and a kind 11.
  m.i32(2);
  m.path(root + "MD2s\\goblin\\goblin.md2").i32(17).f32(0.5f).i32(90).i32(2).vec(300, 25, 100)
      .f32(6.0f).i32(3);
  m.path(root + "MD2s\\deneme.md2").i32(18).f32(0.25f).i32(180).i32(1).vec(340, 25, 140)
      .f32(5.0f).i32(11);
  m.i32(2).i32(4).i32(0).i32(5).i32(6).i32(0).i32(5);   // spikes
  m.i32(1).vec(420, 10, 60).i32(10).i32(0).i32(1);     // gold
  m.i32(1).i32(1).i32(3).f32(0.4f).i32(2).vec(200, 40, 120);  // box mover: box, distance, speed, axis
  // Towers: count, currentTower, then cell, texture, Frekans, Hasar, Hiz, Mesafe, lastShot.
  m.i32(1).i32(0).i32(12).i32(0).i32(2).i32(21).i32(1500).i32(15).f32(1.4f).f32(250.0f).u32(12345);
  // Map objects: a warp gate with the gate texture, a code panel, a big iron gate.
  m.i32(3);
  m.vec(400, 0, 400).i32(10).i32(0).i32(10).i32(2).i32(1).i32(0).i32(gateTextureName)
      .path(root + "objects\\gate.txt").i32(1).f32(0).f32(1);
  m.vec(800, 0, 200).i32(20).i32(0).i32(5).i32(0).i32(0).i32(3).i32(panelTextureName)
      .path(root + "objects\\panel.txt").i32(0).f32(90).f32(1.5f);
  m.vec(1200, 0, 320).i32(30).i32(0).i32(8).i32(1).i32(0).i32(0).i32(30)
      .path(root + "objects\\demircit3.txt").i32(0).f32(45).f32(1);
  m.i32(1).i32(1).i32(8).i32(1).i32(2).i32(26);        // puzzle: Yon, cell, texture
  m.i32(1).vec(10, 20, 30).vec(40, 20, 30);            // laser
  // Doors: cell stored as x, z, level.
  m.i32(3);
  const int doorCells[3][3] = {{40, 6, 0}, {44, 7, 1}, {50, 2, 0}};
  const int doorCross[3][3] = {{1, 2, 0}, {0, 0, 2}, {3, 0, 0}};
  for (int d = 0; d < 3; ++d) {
    m.path(root + "MD2s\\denemekapi.md2").i32(doorTextureName).i32(90 * d);
    m.vec(doorCells[d][0] * 40.0f, 0, doorCells[d][1] * 40.0f).f32(8.0f);
    m.i32(doorCross[d][0]).i32(doorCross[d][1]).i32(doorCross[d][2]);
    m.i32(doorCells[d][0]).i32(doorCells[d][1]).i32(doorCells[d][2]);
  }
  m.i32(3).i32(1234).i32(42).i32(7);  // door codes
  return m.bytes;
}

std::string withWord(std::string bytes, size_t offset, int32_t value) {
  MapBytes w;
  w.i32(value);
  bytes.replace(offset, 4, w.bytes);
  return bytes;
}
