// The JPEG pictures (title, main menu and its five highlighted variants, the wall panel) and
// the door keypad panel. Menu labels and keypad keys are painted exactly where the program
// hit-tests the screen, so what a player sees is what a click does.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "../jpeg_writer.h"
#include "../layout.h"
#include "../numbers.h"
#include "../tga_writer.h"
#include "art.h"
#include "materials.h"
#include "palette.h"
#include "relief.h"

namespace {


// The picture loader turns pure black transparent; opaque art keeps at least `floor` of light.
void liftBlack(Image& img, float floor = 0.04f) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      Color& c = img.at(x, y);
      float m = std::fmax(c.r, std::fmax(c.g, c.b));
      if (m < floor) c = {c.r + floor - m, c.g + floor - m, c.b + floor - m, 1};
    }
}

// Colours a coverage mask.
Image tinted(const Image& mask, const Color& c) {
  Image out = mask;
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) out.at(x, y) = {c.r, c.g, c.b, mask.at(x, y).a * c.a};
  return out;
}

// Grows a mask by r pixels (a disc brush), for rims around letters.
Image grown(const Image& mask, int r) {
  Image out(mask.width(), mask.height(), {1, 1, 1, 0});
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) {
      float best = 0;
      for (int j = -r; j <= r && best < 1; ++j)
        for (int i = -r; i <= r; ++i) {
          if (i * i + j * j > r * r) continue;
          int sx = x + i, sy = y + j;
          if (sx < 0 || sy < 0 || sx >= mask.width() || sy >= mask.height()) continue;
          best = std::fmax(best, mask.at(sx, sy).a);
        }
      out.at(x, y).a = best;
    }
  return out;
}

void writeJpeg(Output& out, const std::string& relative, const Image& img, int quality) {
  out.write(relative, encodeJpeg(img, quality));
}

// An opaque picture that is black almost everywhere: JPEG's ringing takes some near-black
// pixels to pure black, which the loader would make see-through, so each pixel that decodes
// black is lifted a little and the picture encoded again.
void writeOpaqueJpeg(Output& out, const std::string& relative, Image img, int quality) {
  std::vector<uint8_t> bytes = encodeJpeg(img, quality);
  for (int pass = 0; pass < 16; ++pass) {
    const std::vector<uint8_t> rgb = decodeJpeg(bytes);
    bool black = false;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const uint8_t* c = &rgb[(static_cast<size_t>(y) * img.width() + x) * 3];
        if (c[0] | c[1] | c[2]) continue;
        black = true;
        for (int j = std::max(y - 1, 0); j <= std::min(y + 1, img.height() - 1); ++j)
          for (int i = std::max(x - 1, 0); i <= std::min(x + 1, img.width() - 1); ++i) {
            Color& p = img.at(i, j);
            p = {p.r + 0.012f, p.g + 0.012f, p.b + 0.012f, p.a};
          }
      }
    if (!black) break;
    bytes = encodeJpeg(img, quality);
  }
  out.write(relative, bytes);
}

// ---- Title ----------------------------------------------------------------------------

Image titlePicture(const Lettering& font) {
  // Painted at twice the size with the proportions of the layer quad, then brought to the
  // 1024 x 128 picture, which the quad stretches back.
  const int w = static_cast<int>(kTitleLayerWidth * 2.5625f), h = static_cast<int>(kTitleLayerHeight * 2.56f);
  const std::string name = "BLASTWICK";
  float size = 230;
  while (font.width(name, size, 6) > w * 0.86f || font.capHeight(size) > h * 0.62f) size -= 2;
  float x = (w - font.width(name, size, 6)) / 2, base = h / 2.0f + font.capHeight(size) / 2;
  Image mask(w, h, {1, 1, 1, 0});
  font.draw(mask, name, x, base, size, {1, 1, 1, 1}, 0, 6);

  // Black turns see-through in the loader: the letters and their ember glow carry the light,
  // and the letters stop short of white so the scene under them still shows.
  Image img(w, h, {0, 0, 0, 1});
  Image glow = blurred(tinted(grown(mask, 10), scaled(palette::kEmber, 0.75f)), 10);
  compose(img, glow, 0, 0);
  compose(img, tinted(grown(mask, 6), rgb(10, 18, 48)), 0, 0);
  Image fill(w, h);
  float top = base - font.capHeight(size);
  fill.shade([&](float, float v) {
    float t = clamp01((v * h - top) / font.capHeight(size));
    return mix(palette::kFrostLight, palette::kFrostEdge, smoothstep(0.55f, 1.0f, t));
  });
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) img.blend(xx, yy, fill.at(xx, yy), mask.at(xx, yy).a);
  // Frost sparkles on the letters.
  Random rnd(77);
  for (int i = 0; i < 60; ++i) {
    float sx = rnd.range(0, w), sy = rnd.range(top, base);
    if (mask.at(static_cast<int>(sx), static_cast<int>(sy)).a < 0.9f) continue;
    strokeLine(img, sx - 5, sy, sx + 5, sy, 1.5f, rgb(200, 246, 255, 0.8f));
    strokeLine(img, sx, sy - 5, sx, sy + 5, 1.5f, rgb(200, 246, 255, 0.8f));
  }
  return resized(img, 1024, 128);
}

// ---- Main menu --------------------------------------------------------------------------

std::vector<Point> toImage(const std::vector<Point>& screen) {
  std::vector<Point> out;
  for (const Point& p : screen) out.push_back(menuImagePoint(p));
  return out;
}

float distanceToOutline(const std::vector<Point>& poly, float x, float y) {
  float best = 1e9f;
  for (size_t i = 1; i < poly.size(); ++i) {
    float ax = poly[i - 1].x, ay = poly[i - 1].y, dx = poly[i].x - ax, dy = poly[i].y - ay;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? clamp01(((x - ax) * dx + (y - ay) * dy) / len2) : 0;
    best = std::fmin(best, std::hypot(ax + t * dx - x, ay + t * dy - y));
  }
  return best;
}

// The middle line of an outline that runs out along one edge and back along the other,
// smoothed, running left to right.
std::vector<Point> middleLine(const MenuItem& item) {
  std::vector<Point> poly = toImage(item.outline);
  int a = item.firstEdgePoints;
  std::vector<Point> edgeA(poly.begin(), poly.begin() + a);
  std::vector<Point> edgeB(poly.begin() + a, poly.end() - 1);
  // Each point along the first edge is paired with the nearest point of the other edge.
  std::vector<Point> line;
  float lengthA = pathLength(edgeA), lengthB = pathLength(edgeB);
  for (int i = 0; i <= 24; ++i) {
    Point p = pathPoint(edgeA, lengthA * i / 24);
    Point best = edgeB.front();
    float bestD = 1e9f;
    for (int k = 0; k <= 200; ++k) {
      Point q = pathPoint(edgeB, lengthB * k / 200);
      float d = std::hypot(q.x - p.x, q.y - p.y);
      if (d < bestD) {
        bestD = d;
        best = q;
      }
    }
    line.push_back({(p.x + best.x) / 2, (p.y + best.y) / 2});
  }
  for (int pass = 0; pass < 2; ++pass) {  // corner cutting
    std::vector<Point> smooth{line.front()};
    for (size_t i = 1; i < line.size(); ++i) {
      const Point& p = line[i - 1];
      const Point& q = line[i];
      smooth.push_back({0.75f * p.x + 0.25f * q.x, 0.75f * p.y + 0.25f * q.y});
      smooth.push_back({0.25f * p.x + 0.75f * q.x, 0.25f * p.y + 0.75f * q.y});
    }
    smooth.push_back(line.back());
    line = smooth;
  }
  if (line.back().x < line.front().x) std::reverse(line.begin(), line.end());
  return line;
}

// The label as large as it fits inside its outline with a margin, as a mask.
Image labelMask(const MenuItem& item, const Lettering& font) {
  std::vector<Point> poly = toImage(item.outline);
  std::vector<Point> line = middleLine(item);
  for (float size = 36; size >= 8; size -= 1) {
    if (font.width(item.label, size, 1) > pathLength(line) * 0.94f) continue;
    Image mask(kMenuImage, kMenuImage, {1, 1, 1, 0});
    font.drawAlong(mask, item.label, line, size, {1, 1, 1, 1}, 1);
    bool fits = true;
    for (int y = 0; y < kMenuImage && fits; ++y)
      for (int x = 0; x < kMenuImage && fits; ++x) {
        if (mask.at(x, y).a < 0.02f) continue;
        float cx = x + 0.5f, cy = y + 0.5f;
        fits = insidePolygon(poly, cx, cy) && distanceToOutline(poly, cx, cy) > 2.0f;
      }
    if (fits) return mask;
  }
  return Image(kMenuImage, kMenuImage, {1, 1, 1, 0});
}

Image polygonMask(const std::vector<Point>& poly) {
  Image mask(kMenuImage, kMenuImage, {1, 1, 1, 0});
  fillPolygon(mask, poly, {1, 1, 1, 1});
  return mask;
}

void maskedPaint(Image& img, const Image& mask, const std::function<Color(int, int)>& colour) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (mask.at(x, y).a > 0) img.blend(x, y, colour(x, y), mask.at(x, y).a);
}

const Point kBombCentre{244, 255};
constexpr float kBombRadius = 126;

// Night with a few faint stars, and the bomb as a black ball that only its rim light and
// frost show: the picture adds light to the scene, so what should stay dark is painted black.
Image menuBackground() {
  // Darkest at the picture's edges, so its square does not show over the scene.
  Image img(kMenuImage, kMenuImage);
  img.shade([](float u, float v) {
    float r = std::hypot(u - 0.477f, v - 0.5f);
    return mix(palette::kNight, scaled(palette::kNightPlate, 0.8f), smoothstep(0.5f, 0.2f, r));
  });
  Random rnd(5);
  for (int i = 0; i < 90; ++i) {
    float x = rnd.range(0, kMenuImage), y = rnd.range(0, kMenuImage), r = rnd.range(0.7f, 1.6f);
    fillCircle(img, x, y, r, scaled(palette::kFrostEdge, rnd.range(0.25f, 0.6f)));
  }
  Image ball(kMenuImage, kMenuImage, {0, 0, 0, 0});
  ball.shade([&](float u, float v) {
    float x = (u * kMenuImage - kBombCentre.x) / kBombRadius, y = (v * kMenuImage - kBombCentre.y) / kBombRadius;
    float r2 = x * x + y * y;
    if (r2 > 1) return Color{0, 0, 0, 0};
    float z = std::sqrt(1 - r2);
    // Light from behind the upper left rims the ball; a small glint sits on its face.
    float rim = std::pow(1 - z, 3.0f) * std::fmax(0.0f, -0.6f * x - 0.8f * y + 0.3f);
    float specular = std::pow(std::fmax(0.0f, -0.35f * x - 0.45f * y + 0.82f * z), 60.0f);
    Color c = mix(palette::kNight, palette::kFrostEdge, clamp01(rim * 1.6f));
    c = mix(c, palette::kFrostLight, specular * 0.55f);
    float frost = smoothstep(-0.55f, -0.85f, y) * tileFbm(u, v, 16, 3, 9);
    return mix(c, scaled(palette::kFrostEdge, 0.7f), frost * 0.6f);
  });
  compose(img, blurred(tinted(ball, scaled(palette::kFrostEdge, 0.5f)), 6), 0, 0);
  compose(img, ball, 0, 0);
  // The fuse cap where the fuse (the EXIT item) leaves the ball.
  const MenuItem& exit = menuItems()[1];
  std::vector<Point> exitLine = middleLine(exit);
  Point start = exitLine.front();
  float dx = start.x - kBombCentre.x, dy = start.y - kBombCentre.y, len = std::hypot(dx, dy);
  dx /= len;
  dy /= len;
  Point c0{kBombCentre.x + dx * (kBombRadius - 8), kBombCentre.y + dy * (kBombRadius - 8)};
  Point c1{kBombCentre.x + dx * (len - 4), kBombCentre.y + dy * (len - 4)};
  strokeLine(img, c0.x, c0.y, c1.x, c1.y, 30, rgb(30, 26, 22));
  strokeLine(img, c0.x - dy * 8, c0.y + dx * 8, c1.x - dy * 8, c1.y + dx * 8, 4, scaled(palette::kEmber, 0.45f));
  return img;
}

// Each item is a dark plate drawn by its lit outline, its label in frost light; the
// highlighted item glows ember inside and around.
Image menuPicture(int highlighted, const Lettering& font) {
  Image img = menuBackground();
  const std::vector<MenuItem>& items = menuItems();
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    bool hot = static_cast<int>(i) == highlighted;
    bool fuse = i == 1;
    std::vector<Point> poly = toImage(item.outline);
    Image plate = polygonMask(poly);
    Color edge = hot ? palette::kEmber : palette::kFrostEdge;
    compose(img, blurred(tinted(grown(plate, 3), scaled(edge, hot ? 0.8f : 0.45f)), 5), 0, 0);
    maskedPaint(img, grown(plate, 2), [&](int, int) { return edge; });
    maskedPaint(img, plate, [&](int x, int y) {
      const float toOutline = distanceToOutline(poly, x + 0.5f, y + 0.5f);
      float inside = clamp01((toOutline - 1) / 3);
      Color fill = palette::kNightPlate;
      if (hot) {
        fill = mix(palette::kEmberDeep, scaled(palette::kEmberDeep, 0.7f), clamp01(toOutline / 14));
      } else if (fuse) {
        // A twisted cord, dimly lit.
        float s = 0.5f + 0.5f * std::sin((x + y) * 0.7f);
        fill = mix(rgb(34, 22, 12), rgb(64, 42, 20), s);
      }
      // The outline's light runs a little way in.
      return mix(edge, fill, 0.35f + 0.65f * inside);
    });
    Image label = labelMask(item, font);
    compose(img, tinted(grown(label, 1), rgb(0, 0, 0, 0.85f)), 0, 0);
    compose(img, tinted(label, hot ? palette::kEmberLight : palette::kFrostLight), 0, 0);
  }
  // A spark at the end of the fuse.
  std::vector<Point> fuseLine = middleLine(items[1]);
  Point end = fuseLine.back();
  Point tip{end.x + 16, end.y - 12};
  for (int k = 0; k < 8; ++k) {
    float a = k * kPi / 4 + 0.2f;
    strokeLine(img, tip.x, tip.y, tip.x + 12 * std::cos(a), tip.y + 12 * std::sin(a), 2.5f, palette::kEmber);
  }
  fillCircle(img, tip.x, tip.y, 4, rgb(255, 170, 60));
  liftBlack(img, 0.02f);
  return img;
}

// ---- Wall panel ---------------------------------------------------------------------------

Image wallPanel() {
  Image img = stoneBlockMaterial(1201, rgb(135, 130, 122));
  // A carved border so the panel reads as a framed slab.
  Relief rel(256, 256);
  rel.shade([](float u, float v) {
    float e = std::fmin(std::fmin(u, 1 - u), std::fmin(v, 1 - v));
    return e < 0.06f ? 1.0f : (e < 0.08f ? 0.0f : 0.5f);
  });
  light(img, rel, 3.0f, 0.6f);
  liftBlack(img);
  return img;
}

// ---- Keypad panel -------------------------------------------------------------------------

// A wall keypad as a wide steel plate: the code display on the left, round the place where the
// game writes the typed digits, the lock lamps and a speaker grille in the middle, the keys on
// the right, each over its hit rectangle. Painted in screen pixels and stretched to the picture,
// which the quad squeezes back, so that shapes and letters come out upright. Below the display
// the plate stops short of the screen's bottom edge and leaves the scene in view.
Image keypadPanel(const Lettering& font) {
  const Color rim = rgb(30, 32, 40);
  // Transparent pixels take the rim's colour so that the stretch leaves no light fringe.
  Image img(static_cast<int>(kPanelScreenWidth), static_cast<int>(kPanelScreenHeight), {rim.r, rim.g, rim.b, 0});
  auto at = [](float x, float y) { return Point{x - kPanelScreenLeft, y - kPanelScreenTop}; };
  auto roundRect = [&](Image& into, float x0, float y0, float x1, float y1, float radius, const Color& c) {
    const Point a = at(x0, y0), b = at(x1, y1);
    fillRoundRect(into, a.x, a.y, b.x, b.y, radius, c);
  };

  // The plate: a band across and the key column hanging below it.
  const float band[4] = {18, 584, 463, 702}, column[4] = {360, 584, 463, 750};
  Image plate(img.width(), img.height(), {1, 1, 1, 0});
  for (const float* b : {band, column}) {
    roundRect(img, b[0] - 3, b[1] - 3, b[2] + 3, b[3] + 3, 12, rim);
    roundRect(plate, b[0], b[1], b[2], b[3], 10, {1, 1, 1, 1});
  }
  // Brushed steel: streaks along the rows, a light top edge and a dark bottom edge.
  const Color steel = rgb(120, 126, 138);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const float a = plate.at(x, y).a;
      if (a <= 0) continue;
      const float u = (x + 0.5f) / img.width(), v = (y + 0.5f) / img.height();
      float k = 0.84f + 0.1f * hashUnit(0, y, 1301) + 0.08f * tileNoise(u, v, 16, 1302);
      if (y >= 2 && plate.at(x, y - 2).a < 0.5f) k += 0.25f;
      if (y + 2 < img.height() && plate.at(x, y + 2).a < 0.5f) k -= 0.3f;
      img.blend(x, y, scaled(steel, k), a);
    }
  for (Point p : {Point{26, 592}, Point{455, 592}, Point{26, 694}, Point{352, 694}, Point{368, 742},
                  Point{455, 742}}) {
    const Point c = at(p.x, p.y);
    fillCircle(img, c.x, c.y, 3.5f, rgb(60, 62, 70));
    strokeLine(img, c.x - 2.5f, c.y + 2.5f, c.x + 2.5f, c.y - 2.5f, 1.0f, rgb(150, 156, 168));
  }
  // Letters cut into the steel: dark, with a light lower lip.
  auto engrave = [&](const std::string& text, float x, float baseline, float size) {
    const Point p = at(x, baseline);
    font.draw(img, text, p.x, p.y + 1, size, rgb(178, 184, 196));
    font.draw(img, text, p.x, p.y, size, rgb(34, 38, 48));
  };

  // The code display: a dark window in a bezel, dark enough for the game's digits to read.
  const float windowMiddle = (kCodeWindowX0 + kCodeWindowX1) / 2;
  engrave("CODE", windowMiddle - font.width("CODE", 12) / 2, 616, 12);
  roundRect(img, kCodeWindowX0 - 5, kCodeWindowY0 - 5, kCodeWindowX1 + 5, kCodeWindowY1 + 5, 5, rgb(44, 46, 54));
  roundRect(img, kCodeWindowX0, kCodeWindowY0, kCodeWindowX1, kCodeWindowY1, 3, rgb(10, 24, 14));

  // The lamps: red lit while the door is locked, green dark.
  for (auto [y, lit] : {std::pair<float, Color>{636, rgb(235, 52, 38)}, {654, rgb(24, 70, 34)}}) {
    const Point c = at(112, y);
    fillCircle(img, c.x, c.y, 6, rgb(36, 38, 46));
    fillCircle(img, c.x, c.y, 4.5f, lit);
    fillCircle(img, c.x - 1.5f, c.y - 1.5f, 1.5f, mix(lit, rgb(255, 255, 255), 0.6f));
  }
  // The speaker grille under its caption.
  engrave("ENTER CODE", 130, 616, 12);
  for (int k = 0; k < 6; ++k) {
    const float y = 630 + 8.0f * k;
    roundRect(img, 130, y, 340, y + 4, 2, rgb(24, 26, 32));
    roundRect(img, 131, y + 4, 339, y + 5, 0.5f, rgb(160, 166, 178));
  }

  // Keys, each exactly over its hit rectangle.
  const std::vector<KeypadKey>& keys = keypadKeys();
  for (size_t i = 0; i < keys.size(); ++i) {
    const KeypadKey& k = keys[i];
    const bool del = i == keys.size() - 1;
    roundRect(img, k.x0, k.y0, k.x1, k.y1, 4, rgb(40, 42, 50));
    roundRect(img, k.x0 + 1, k.y0 + 1, k.x1 - 1, k.y1 - 3, 4, del ? rgb(210, 60, 50) : rgb(222, 226, 234));
    const float size = 14;
    const Point c = at((k.x0 + k.x1) / 2, (k.y0 + k.y1) / 2);
    font.draw(img, k.label, c.x - font.width(k.label, size) / 2, c.y + font.capHeight(size) / 2 - 1, size,
              del ? rgb(255, 255, 255) : rgb(30, 34, 44));
  }
  return resized(img, kPanelImage, kPanelImage);
}

}  // namespace

void makePictures(Output& out, const Lettering& font) {
  writeJpeg(out, "DATA\\blastwick.jpg", titlePicture(font), 92);
  writeOpaqueJpeg(out, "DATA\\mainmenu.jpg", menuPicture(-1, font), 92);
  const std::vector<MenuItem>& items = menuItems();
  for (size_t i = 0; i < items.size(); ++i)
    writeOpaqueJpeg(out, items[i].file, menuPicture(static_cast<int>(i), font), 92);
  writeJpeg(out, "DATA\\duvar1.jpg", wallPanel(), 90);
  out.write("DATA\\panel1.tga", encodeTga(keypadPanel(font)));
}
