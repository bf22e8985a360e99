// The fixed game textures: the pickup and weapon textures of slots 4 to 23, the shadow, the
// door, gate and panel textures, and the winter sky box.
#include <cmath>
#include <functional>

#include "../dds_writer.h"
#include "../numbers.h"
#include "art.h"
#include "materials.h"
#include "palette.h"
#include "relief.h"

namespace {


// Letters with a dark rim, so they read on any background.
void outlinedText(Image& img, const Lettering& font, const std::string& text, float cx, float cy,
                  float size, const Color& fill, const Color& rim, float rimWidth) {
  float w = font.width(text, size);
  float x = cx - w / 2, y = cy + font.capHeight(size) / 2;
  for (int k = 0; k < 16; ++k) {
    float a = k * kPi / 8;
    font.draw(img, text, x + std::cos(a) * rimWidth, y + std::sin(a) * rimWidth, size, rim);
  }
  font.draw(img, text, x, y, size, fill);
}

// A round-cornered badge with a bevelled rim; the pickup meshes show it on their faces.
Image badge(Color inner, Color outer, Color rim) {
  const int n = 128;
  Image img(n, n);
  img.shade([&](float u, float v) {
    float d = std::hypot(u - 0.4f, v - 0.35f);
    return mix(inner, outer, clamp01(d * 1.4f));
  });
  Relief rel(n, n);
  rel.shade([&](float u, float v) {
    float e = std::fmin(std::fmin(u, 1 - u), std::fmin(v, 1 - v)) * n;
    return smoothstep(0.0f, 10.0f, e) * 2 + (e < 10 ? 0 : 0.0f);
  });
  Image frame(n, n, rim);
  light(frame, rel, 3.0f, 0.5f, 0.5f);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float e = std::fmin(std::fmin(x, n - 1 - x), std::fmin(y, n - 1 - y)) + 0.5f;
      if (e < 9) img.at(x, y) = frame.at(x, y);
      else if (e < 11) img.at(x, y) = mix(frame.at(x, y), img.at(x, y), (e - 9) / 2);
    }
  return img;
}

// A soft gloss across the upper half, as on a moulded plastic token.
void gloss(Image& img) {
  int n = img.width();
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float u = (x + 0.5f) / n, v = (y + 0.5f) / n;
      float g = smoothstep(0.5f, 0.15f, v + 0.25f * std::sin(u * kPi)) * 0.18f;
      if (u > 0.09f && u < 0.91f && v > 0.09f) img.blend(x, y, {1, 1, 1, 1}, g);
    }
}

std::vector<Point> starPoints(float cx, float cy, float r1, float r2, int points, float phase) {
  std::vector<Point> p;
  for (int i = 0; i < points * 2; ++i) {
    float a = phase + i * kPi / points;
    float r = i % 2 ? r2 : r1;
    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return p;
}

void bombSymbol(Image& img, float cx, float cy, float r) {
  strokeLine(img, cx + r * 0.5f, cy - r * 0.75f, cx + r * 0.95f, cy - r * 1.25f, r * 0.16f, rgb(150, 120, 80));
  fillRect(img, cx + r * 0.2f, cy - r * 1.0f, cx + r * 0.75f, cy - r * 0.55f, rgb(90, 90, 100));
  fillCircle(img, cx, cy, r, rgb(30, 32, 40));
  fillCircle(img, cx - r * 0.35f, cy - r * 0.35f, r * 0.28f, rgb(120, 125, 140));
  fillPolygon(img, starPoints(cx + r * 1.0f, cy - r * 1.32f, r * 0.45f, r * 0.18f, 6, 0.3f), rgb(255, 220, 80));
  fillCircle(img, cx + r * 1.0f, cy - r * 1.32f, r * 0.12f, rgb(255, 255, 230));
}

Image powerUpIcon(const std::string& which, const Lettering& font) {
  if (which == "P") {
    Image img = badge(rgb(70, 140, 230), rgb(20, 50, 130), rgb(200, 205, 215));
    outlinedText(img, font, "P", 64, 64, 92, rgb(255, 255, 255), rgb(15, 30, 80), 4);
    gloss(img);
    return img;
  }
  if (which == "speedy") {
    Image img = badge(rgb(90, 200, 255), rgb(20, 80, 170), rgb(200, 205, 215));
    for (int i = 0; i < 3; ++i) strokeLine(img, 18, 44.0f + i * 18, 44, 44.0f + i * 18, 5, rgb(230, 245, 255));
    std::vector<Point> bolt{{74, 14}, {40, 70}, {62, 70}, {50, 114}, {96, 52}, {72, 52}, {88, 14}};
    fillPolygon(img, bolt, rgb(120, 70, 0));
    for (Point& p : bolt) p = {p.x - 3, p.y - 3};
    fillPolygon(img, bolt, rgb(255, 215, 40));
    gloss(img);
    return img;
  }
  if (which == "time") {
    Image img = badge(rgb(170, 110, 230), rgb(70, 30, 130), rgb(200, 205, 215));
    fillCircle(img, 64, 66, 42, rgb(60, 40, 90));
    fillCircle(img, 64, 66, 37, rgb(250, 248, 240));
    for (int h = 0; h < 12; ++h) {
      float a = h * kPi / 6;
      float r0 = h % 3 ? 30.0f : 26.0f;
      strokeLine(img, 64 + r0 * std::cos(a), 66 + r0 * std::sin(a), 64 + 34 * std::cos(a), 66 + 34 * std::sin(a), h % 3 ? 2.0f : 4.0f, rgb(50, 40, 70));
    }
    strokeLine(img, 64, 66, 64, 40, 5, rgb(40, 30, 60));
    strokeLine(img, 64, 66, 84, 76, 4, rgb(40, 30, 60));
    fillCircle(img, 64, 66, 5, rgb(200, 40, 40));
    gloss(img);
    return img;
  }
  if (which == "sandik") {
    // The chest's own wood, bound in gold, with a lock plate: the chest mesh wears it all over.
    Image img = plankMaterial(501, rgb(140, 80, 40), 4, false);
    img = resized(img, 128, 128);
    for (float x : {14.0f, 114.0f}) fillRect(img, x - 7, 0, x + 7, 128, rgb(215, 170, 50));
    fillRect(img, 0, 0, 128, 10, rgb(215, 170, 50));
    fillRect(img, 0, 118, 128, 128, rgb(215, 170, 50));
    fillRoundRect(img, 48, 44, 80, 84, 5, rgb(235, 195, 70));
    fillCircle(img, 64, 58, 6, rgb(40, 25, 10));
    fillPolygon(img, {{61, 60}, {67, 60}, {69, 74}, {59, 74}}, rgb(40, 25, 10));
    for (float x : {14.0f, 114.0f})
      for (float y : {24.0f, 64.0f, 104.0f}) fillCircle(img, x, y, 3, rgb(120, 90, 20));
    return img;
  }
  if (which == "bomb1") {
    Image img = badge(rgb(255, 170, 60), rgb(200, 70, 20), rgb(200, 205, 215));
    bombSymbol(img, 58, 74, 30);
    gloss(img);
    return img;
  }
  if (which == "health") {
    Image img = badge(rgb(255, 255, 255), rgb(215, 220, 228), rgb(210, 40, 40));
    fillRect(img, 50, 24, 78, 104, rgb(220, 30, 40));
    fillRect(img, 24, 50, 104, 78, rgb(220, 30, 40));
    fillRect(img, 54, 28, 60, 100, rgb(255, 120, 120));
    gloss(img);
    return img;
  }
  if (which == "jump") {
    Image img = badge(rgb(120, 230, 100), rgb(30, 130, 40), rgb(200, 205, 215));
    for (int i = 0; i < 4; ++i)
      strokeLine(img, 40, 104.0f - i * 8, 88, 100.0f - i * 8, 5, rgb(60, 70, 80));
    for (int i = 0; i < 2; ++i) {
      float y = 56.0f - i * 24;
      fillPolygon(img, {{64, y - 20}, {98, y + 12}, {82, y + 12}, {64, y - 4}, {46, y + 12}, {30, y + 12}}, rgb(255, 255, 255));
    }
    gloss(img);
    return img;
  }
  if (which == "life") {
    Image img = badge(rgb(255, 170, 200), rgb(200, 60, 110), rgb(200, 205, 215));
    std::vector<Point> heart;
    for (int i = 0; i < 64; ++i) {
      float t = i * 2 * kPi / 64;
      float x = 16 * std::pow(std::sin(t), 3.0f);
      float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
      heart.push_back({64 + x * 2.6f, 62 - y * 2.6f});
    }
    fillPolygon(img, heart, rgb(200, 0, 30));
    fillCircle(img, 48, 46, 8, rgb(255, 150, 160));
    outlinedText(img, font, "1UP", 64, 66, 26, rgb(255, 255, 255), rgb(120, 0, 20), 2);
    gloss(img);
    return img;
  }
  if (which == "remote") {
    Image img = badge(rgb(200, 150, 255), rgb(90, 40, 160), rgb(200, 205, 215));
    strokeLine(img, 76, 40, 92, 12, 4, rgb(60, 60, 70));
    fillCircle(img, 92, 12, 5, rgb(255, 60, 60));
    fillRoundRect(img, 40, 36, 88, 112, 10, rgb(50, 52, 60));
    fillRoundRect(img, 46, 42, 82, 60, 4, rgb(120, 220, 140));
    fillCircle(img, 64, 80, 11, rgb(230, 40, 40));
    for (float x : {52.0f, 64.0f, 76.0f}) fillCircle(img, x, 101, 4, rgb(180, 185, 195));
    gloss(img);
    return img;
  }
  if (which == "quake") {
    Image img = badge(rgb(200, 150, 90), rgb(110, 70, 35), rgb(200, 205, 215));
    std::vector<Point> crack{{20, 60}, {44, 52}, {56, 70}, {72, 50}, {86, 68}, {108, 58}, {108, 66}, {86, 78}, {72, 60}, {58, 80}, {44, 62}, {20, 68}};
    fillPolygon(img, crack, rgb(40, 20, 10));
    for (int i = 0; i < 3; ++i) {
      float y = 92.0f + i * 9;
      for (int x = 22; x < 106; x += 4) strokeLine(img, x, y + (x % 8 ? 3 : -3), x + 4, y + (x % 8 ? -3 : 3), 3, rgb(250, 230, 200));
    }
    gloss(img);
    return img;
  }
  // buzzy: a spinning saw of light.
  Image img = badge(rgb(90, 240, 220), rgb(20, 110, 120), rgb(200, 205, 215));
  fillPolygon(img, starPoints(64, 64, 48, 30, 12, 0.1f), rgb(30, 70, 80));
  fillPolygon(img, starPoints(64, 64, 42, 27, 12, 0.1f), rgb(200, 255, 250));
  fillCircle(img, 64, 64, 16, rgb(30, 70, 80));
  fillCircle(img, 64, 64, 7, rgb(255, 255, 255));
  gloss(img);
  return img;
}

// Soft round sprite: white core fading out, tinted by the colour it is drawn with.
Image fireSprite() {
  const int n = 128;
  Image img(n, n);
  img.shade([&](float u, float v) {
    float dx = u - 0.5f, dy = v - 0.5f;
    float r = std::hypot(dx, dy) * 2;
    float a = std::atan2(dy, dx);
    // Tongues of flame: the radius wavers with the angle.
    float wobble = 0.85f + 0.15f * std::sin(a * 5 + 1) + 0.08f * std::sin(a * 11);
    float t = clamp01(r / wobble);
    float alpha = std::pow(1 - t, 1.6f);
    Color c = mix(rgb(255, 255, 230), rgb(255, 170, 60), smoothstep(0.1f, 0.7f, t));
    c.a = alpha;
    return c;
  });
  return img;
}

Image shadowSprite() {
  const int n = 64;
  Image img(n, n);
  img.shade([&](float u, float v) {
    float r = std::hypot(u - 0.5f, v - 0.5f) * 2;
    Color c = rgb(220, 220, 220);
    c.a = 0.85f * (1 - smoothstep(0.35f, 1.0f, r));
    return c;
  });
  return img;
}

Image laserShot() {
  const int n = 128;
  Image img(n, n);
  img.shade([&](float u, float v) {
    // A bright core in an elongated red glow: it reads as a bolt at any turn of its quad.
    float dx = (u - 0.5f) * 2, dy = (v - 0.5f) * 2;
    float core = std::exp(-(dx * dx * 2 + dy * dy * 14));
    float glow = std::exp(-(dx * dx * 1.2f + dy * dy * 3));
    Color c = mix(rgb(255, 40, 20), rgb(255, 240, 220), core);
    c.a = clamp01(glow * 0.9f + core);
    return scaled(c, 0.25f + 0.75f * c.a);
  });
  return img;
}

Image ufoBeam() {
  const int n = 128;
  Image img(n, n);
  img.shade([&](float u, float v) {
    float across = std::fabs(u - 0.5f) * 2;
    float body = 1 - smoothstep(0.2f, 1.0f, across);
    float core = 1 - smoothstep(0.0f, 0.25f, across);
    // Rings sliding down the beam; four per tile so it repeats along v.
    float rings = 0.5f + 0.5f * std::sin(v * 2 * kPi * 4);
    Color c = mix(rgb(80, 255, 160), rgb(230, 255, 240), core);
    c.a = clamp01(body * (0.45f + 0.35f * rings) + core * 0.4f);
    return c;
  });
  return img;
}

Image spikeSteel() {
  const int n = 128;
  Image img(n, n);
  img.shade([&](float u, float v) {
    // v runs from the tip (top) to the base (bottom).
    float scratch = tileNoise(u, v * 0.1f, 64, 3);
    Color c = mix(rgb(235, 240, 248), rgb(70, 75, 85), smoothstep(0.0f, 1.0f, v));
    c = scaled(c, 0.85f + 0.3f * scratch);
    // A rusty, blood-dark base.
    return mix(c, rgb(90, 30, 25), smoothstep(0.75f, 1.0f, v) * 0.6f);
  });
  return img;
}

Image goldCoin() {
  const int n = 128;
  Image img(n, n);
  Relief rel(n, n);
  std::vector<Point> star = starPoints(0.5f, 0.5f, 0.3f, 0.13f, 5, -kPi / 2);
  img.shade([&](float u, float v) {
    float r = std::hypot(u - 0.5f, v - 0.5f) * 2;
    return mix(rgb(255, 225, 90), rgb(200, 140, 20), r * 0.8f);
  });
  rel.shade([&](float u, float v) {
    float r = std::hypot(u - 0.5f, v - 0.5f) * 2;
    float h = r > 0.82f ? 1.0f : 0.3f;
    if (insidePolygon(star, u, v)) h = 0.9f;
    return h;
  });
  light(img, rel, 6.0f, 0.55f, 0.6f);
  return img;
}

Image towerStone(const Lettering&) {
  Image img = stoneBlockMaterial(601, rgb(140, 140, 150));
  // An iron band with a glowing slit near the top: the tower's gun port.
  fillRect(img, 0, 20, 256, 56, rgb(70, 74, 84));
  fillRect(img, 0, 34, 256, 42, rgb(255, 90, 40));
  for (int x = 16; x < 256; x += 32) fillCircle(img, x, 27, 3, rgb(170, 175, 185));
  return img;
}

Image chrome() {
  const int n = 256;
  Image img(n, n);
  img.shade([&](float u, float v) {
    // A blurred world reflected in polished iron: sky, bright horizon, dark ground.
    float wave = 0.04f * std::sin(u * 2 * kPi * 2) + 0.03f * tileFbm(u, v, 2, 3, 7);
    float y = v + wave;
    Color sky = mix(rgb(110, 150, 200), rgb(220, 235, 250), smoothstep(0.1f, 0.48f, y));
    Color ground = mix(rgb(200, 205, 215), rgb(45, 50, 60), smoothstep(0.52f, 0.9f, y));
    Color c = y < 0.5f ? sky : ground;
    float streak = std::pow(tileNoise(u, 0.5f, 16, 9), 6.0f);
    return mix(c, rgb(255, 255, 255), streak * 0.6f);
  });
  return img;
}

Image gateStone(const Lettering& font) {
  const int n = 256;
  Image img = stoneBlockMaterial(701, rgb(120, 130, 150));
  // Glowing runes around a swirl: the warp gate waiting to be woken.
  Image glow(n, n, {0, 0, 0, 0});
  const char* runes = "AEHKMNTVXZ";
  for (int i = 0; i < 10; ++i) {
    float a = i * 2 * kPi / 10;
    std::string s(1, runes[i]);
    float x = 128 + 96 * std::cos(a), y = 128 + 96 * std::sin(a);
    font.draw(glow, s, x - 9, y + 9, 26, rgb(120, 220, 255), a + kPi / 2);
  }
  for (int k = 0; k < 3; ++k) {
    std::vector<Point> arm;
    for (int i = 0; i <= 40; ++i) {
      float t = i / 40.0f;
      float a = k * 2 * kPi / 3 + t * 4.0f;
      arm.push_back({128 + 70 * t * std::cos(a), 128 + 70 * t * std::sin(a)});
    }
    for (size_t i = 1; i < arm.size(); ++i)
      strokeLine(glow, arm[i - 1].x, arm[i - 1].y, arm[i].x, arm[i].y, 7, rgb(90, 180, 255));
  }
  Image halo = blurred(glow, 4);
  compose(img, halo, 0, 0);
  compose(img, glow, 0, 0);
  return img;
}

Image portalFrame() {
  const int n = 128;
  Image img(n, n);
  img.shade([&](float u, float v) {
    float dx = u - 0.5f, dy = v - 0.5f;
    float r = std::hypot(dx, dy) * 2;
    float a = std::atan2(dy, dx);
    float swirl = 0.5f + 0.5f * std::sin(a * 3 + r * 12);
    float ring = std::exp(-std::pow((r - 0.85f) / 0.08f, 2.0f));
    Color c = mix(rgb(60, 40, 200), rgb(180, 230, 255), swirl * 0.6f + ring * 0.4f);
    float inside = 1 - smoothstep(0.85f, 0.95f, r);
    c.a = clamp01(ring + inside * (0.25f + 0.45f * swirl));
    return c;
  });
  return img;
}

Image codePanel(const Lettering& font) {
  Image img = metalPlateMaterial(801, rgb(110, 118, 130), true, false);
  // Screen.
  fillRoundRect(img, 40, 28, 216, 78, 6, rgb(20, 30, 25));
  fillRoundRect(img, 46, 34, 210, 72, 4, rgb(30, 70, 40));
  font.draw(img, "- - - -", 74, 66, 34, rgb(120, 255, 140));
  // Keys 1..9, 0.
  const char* labels = "123456789*0#";
  for (int i = 0; i < 12; ++i) {
    float x = 62 + (i % 3) * 66.0f, y = 108 + (i / 3) * 36.0f;
    fillRoundRect(img, x - 26, y - 14, x + 26, y + 14, 5, rgb(40, 42, 48));
    fillRoundRect(img, x - 24, y - 13, x + 24, y + 11, 5, rgb(200, 204, 212));
    std::string s(1, labels[i]);
    float w = font.width(s, 20);
    font.draw(img, s, x - w / 2, y + 6, 20, rgb(30, 32, 40));
  }
  return img;
}

Image doorSkin() {
  Image img = plankMaterial(901, rgb(120, 76, 40), 5, true);
  // Iron bands with rivets, a ring handle and a small keypad lock.
  for (float y : {40.0f, 128.0f, 216.0f}) {
    fillRect(img, 0, y - 12, 256, y + 12, rgb(60, 62, 70));
    fillRect(img, 0, y - 12, 256, y - 9, rgb(120, 124, 134));
    for (int x = 12; x < 256; x += 36) fillCircle(img, x, y, 4, rgb(150, 155, 165));
  }
  fillRoundRect(img, 196, 92, 236, 164, 4, rgb(50, 52, 58));
  for (int i = 0; i < 9; ++i) fillRect(img, 202.0f + (i % 3) * 11, 98.0f + (i / 3) * 11, 210.0f + (i % 3) * 11, 106.0f + (i / 3) * 11, rgb(200, 205, 215));
  fillRect(img, 202, 138, 230, 156, rgb(200, 40, 40));
  return img;
}

// The sky box: each face is painted from the direction it looks at, so the edges of
// neighbouring faces meet. Edge texels lie exactly on the cube's edges.
struct Dir {
  float x, y, z;
};

struct SkyCorner {
  Dir p;
  float s, t;
};

struct SkyFace {
  const char* path;
  SkyCorner corners[4];
};

// The faces as the scene draws them: corner positions with their texture coordinates.
const SkyFace kSkyFaces[6] = {
    {"DATA\\winter_north.dds", {{{1, -1, -1}, 1, 0}, {{1, 1, -1}, 1, 1}, {{-1, 1, -1}, 0, 1}, {{-1, -1, -1}, 0, 0}}},
    {"DATA\\winter_south.dds", {{{-1, -1, 1}, 1, 0}, {{-1, 1, 1}, 1, 1}, {{1, 1, 1}, 0, 1}, {{1, -1, 1}, 0, 0}}},
    {"DATA\\winter_down.dds", {{{-1, -1, -1}, 1, 0}, {{-1, -1, 1}, 1, 1}, {{1, -1, 1}, 0, 1}, {{1, -1, -1}, 0, 0}}},
    {"DATA\\winter_up.dds", {{{1, 1, -1}, 0, 1}, {{1, 1, 1}, 0, 0}, {{-1, 1, 1}, 1, 0}, {{-1, 1, -1}, 1, 1}}},
    {"DATA\\winter_west.dds", {{{-1, 1, -1}, 1, 1}, {{-1, 1, 1}, 0, 1}, {{-1, -1, 1}, 0, 0}, {{-1, -1, -1}, 1, 0}}},
    {"DATA\\winter_east.dds", {{{1, -1, -1}, 0, 0}, {{1, -1, 1}, 1, 0}, {{1, 1, 1}, 1, 1}, {{1, 1, -1}, 0, 1}}},
};

// Height of a mountain ridge above the horizon in one horizontal direction; each range has
// its own seed and height.
float ridge(float hx, float hz, uint32_t seed, float height) {
  float n = fbm3(hx * 1.6f + 10, 0.5f, hz * 1.6f + 10, 4, seed);
  float fine = fbm3(hx * 9 + 3, 0.5f, hz * 9 + 3, 3, seed + 2);
  float sharp = 1 - std::fabs(2 * n - 1);
  return 0.02f + height * sharp * sharp + 0.015f * fine;
}

// One mountain range: snow above, rock streaks below, hazier the farther it is.
void mountains(Color& c, float hx, float y, float hz, const Color& horizon, uint32_t seed, float height, float haze) {
  float top = ridge(hx, hz, seed, height);
  if (y <= -0.02f || y >= top) return;
  float h = (y + 0.02f) / (top + 0.02f);
  float rock = fbm3(hx * 30, y * 14, hz * 30, 4, seed + 5);
  float snow = smoothstep(0.47f, 0.53f, rock + h * 0.3f);
  Color m = mix(mix(rgb(30, 32, 44), rgb(52, 56, 72), rock), palette::kDuskSnow, snow);
  // Snow just under the crest catches the last light, lower slopes fall into night.
  m = mix(m, mix(m, palette::kDuskSnowShade, 0.6f), smoothstep(0.85f, 0.3f, h));
  m = mix(m, horizon, haze + (1 - haze) * 0.5f * (1 - h) * (1 - h));
  c = mix(c, m, smoothstep(0.0f, 0.003f, top - y));
}

// Dusk: a deep blue dome, the sun just down behind the far range leaving an ember glow low in
// one quarter, dark clouds lit from below on that side, and the snow fields gone grey-blue.
Color skyColor(Dir d) {
  float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  d = {d.x / len, d.y / len, d.z / len};
  const Dir sun{0.55f, -0.04f, -0.80f};
  float sunLen = std::sqrt(sun.x * sun.x + sun.y * sun.y + sun.z * sun.z);
  float toSun = (d.x * sun.x + d.y * sun.y + d.z * sun.z) / sunLen;
  const Color horizon = rgb(122, 126, 160), zenith = rgb(8, 14, 40);  // twilight lingers low
  const Color afterglow = scaled(palette::kEmber, 0.8f);
  float hl = std::sqrt(d.x * d.x + d.z * d.z) + 1e-6f;
  float hx = d.x / hl, hz = d.z / hl;

  Color c;
  if (d.y >= 0) {
    c = mix(horizon, zenith, std::pow(clamp01(d.y), 0.45f));
    float glow = std::pow(clamp01(toSun), 6.0f) * (1 - smoothstep(0.0f, 0.35f, d.y));
    c = mix(c, afterglow, glow * 0.75f);
    // Clouds thin out towards the zenith and thicken over the horizon.
    float cl = fbm3(d.x * 3 + 3, d.y * 7, d.z * 3 + 3, 5, 17);
    float cover = smoothstep(0.48f, 0.7f, cl) * smoothstep(0.02f, 0.12f, d.y);
    Color cloud = mix(rgb(44, 48, 70), rgb(24, 26, 42), smoothstep(0.6f, 0.85f, cl));
    cloud = mix(cloud, rgb(180, 90, 60), std::pow(clamp01(toSun), 4.0f) * 0.6f);
    c = mix(c, cloud, cover * 0.9f);
    // A few early stars where the sky is darkest.
    float star = hashUnit(static_cast<int>((d.x + 2) * 700), static_cast<int>((d.z + 2) * 700 + d.y * 300), 31);
    if (star > 0.9985f && cover < 0.2f) c = mix(c, palette::kSnowGlint, smoothstep(0.25f, 0.6f, d.y));
  } else {
    // Snow fields to the edge of the world, hazier with distance.
    float n = fbm3(d.x * 6, d.y * 6, d.z * 6, 4, 23);
    c = mix(palette::kDuskSnow, palette::kDuskSnowShade, n * 0.6f + clamp01(-d.y) * 0.4f);
    c = mix(c, horizon, 1 - smoothstep(0.0f, 0.12f, -d.y));
  }
  mountains(c, hx, d.y, hz, horizon, 41, 0.22f, 0.45f);  // the far range
  mountains(c, hx, d.y, hz, horizon, 61, 0.11f, 0.0f);   // the near range
  return c;
}

void makeSky(Output& out) {
  const int n = 512;
  for (const SkyFace& face : kSkyFaces) {
    Image img(n, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float s = static_cast<float>(x) / (n - 1), t = static_cast<float>(y) / (n - 1);
        Dir p{0, 0, 0};
        for (const SkyCorner& c : face.corners) {
          float w = (c.s > 0.5f ? s : 1 - s) * (c.t > 0.5f ? t : 1 - t);
          p = {p.x + c.p.x * w, p.y + c.p.y * w, p.z + c.p.z * w};
        }
        img.at(x, y) = skyColor(p);
      }
    writeDds(out, face.path, img, Dxt::Dxt1);
  }
}

}  // namespace

void makeGameTextures(Output& out, const Lettering& font) {
  // Slots 4..23 in load order.
  writeDds(out, "DATA\\kazik.dds", spikeSteel(), Dxt::Dxt1);
  writeDds(out, "DATA\\gold.dds", goldCoin(), Dxt::Dxt1);
  writeDds(out, "DATA\\fire.dds", fireSprite(), Dxt::Dxt5);
  const char* icons[] = {"P", "speedy", "time", "sandik", "bomb1", "health", "jump", "life", "remote", "quake", "buzzy"};
  for (const char* icon : icons)
    writeDds(out, std::string("DATA\\") + icon + ".dds", powerUpIcon(icon, font), Dxt::Dxt1);
  writeDds(out, "DATA\\shadow.dds", shadowSprite(), Dxt::Dxt5);
  writeDds(out, "DATA\\silahdeneme.dds", laserShot(), Dxt::Dxt5);
  writeDds(out, "DATA\\tower.dds", towerStone(font), Dxt::Dxt1);
  writeDds(out, "DATA\\ufolaser.dds", ufoBeam(), Dxt::Dxt5);
  // Panels and doors.
  writeDds(out, "DATA\\REFMAP.dds", chrome(), Dxt::Dxt1);
  writeDds(out, "DATA\\kapi.dds", gateStone(font), Dxt::Dxt1);
  writeDds(out, "DATA\\deneme.dds", portalFrame(), Dxt::Dxt3);
  writeDds(out, "DATA\\panel.dds", codePanel(font), Dxt::Dxt1);
  writeDds(out, "DATA\\denemekapi.dds", doorSkin(), Dxt::Dxt1);
  makeSky(out);
}
