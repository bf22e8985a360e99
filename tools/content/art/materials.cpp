// Tileable materials: every pattern repeats exactly at the texture's edges, so a box face or
// a floor of many tiles shows no seams.
#include "materials.h"

#include <cmath>

#include "../numbers.h"
#include "palette.h"
#include "relief.h"

namespace {

// Builds square textures by evaluating a colour formula at points u, v of the unit square. A
// material with surface shape also fills a Relief of the same size with heights, and light() then
// takes both, so the two must be filled first. The colour and height passes compute their layout
// separately and stay aligned only because they use the same cell counts and seed offsets. Labels,
// nails and cartridges are drawn after light(), which keeps their flat colours.
constexpr int N = kMaterialSize;

// Rounding down, not towards zero, keeps negative input continuous: -0.25 gives 0.75.
float frac(float v) { return v - std::floor(v); }

// Distance (in u, v units) from the nearest edge of the cell a point lies in.
float edgeDistance(float fu, float fv) {
  // Gives 0 on the border and 0.5 in the middle for fu and fv in 0..1. Callers multiply by the
  // cell size when they need texels.
  return std::fmin(std::fmin(fu, 1 - fu), std::fmin(fv, 1 - fv));
}

// Maps n in 0..1 to a brightness factor of 1 - amount to 1 + amount, so n = 0.5 leaves the colour
// alone. With amount 0.18, n = 0 gives 0.82 and n = 1 gives 1.18.
Color jitter(const Color& c, float amount, float n) {
  float k = 1 + (n - 0.5f) * 2 * amount;
  return scaled(c, k);
}

// A layout of bricks: which brick a point lies in, and its position inside it (0..1).
struct BrickHit {
  int row, col;
  float fu, fv;
  float edge;  // distance to the mortar in texels
};

// Odd rows slide by rowShift bricks. An even number of rows keeps the stagger going across the v
// edge; with an odd number, two unshifted rows meet there.
BrickHit brickAt(float u, float v, int rows, int perRow, float rowShift) {
  float y = v * rows;
  int row = static_cast<int>(std::floor(y));
  float x = u * perRow + (row % 2) * rowShift;
  int col = static_cast<int>(std::floor(x));
  // The column wraps so a brick cut by the right edge keeps its identity on the left. With two per
  // row and a shift of 0.5, row 1 at u = 0.9 gives x = 2.3, column 2, which wraps to 0, the same
  // brick as at u = 0.1.
  BrickHit hit{row, ((col % perRow) + perRow) % perRow, frac(x), frac(y), 0};
  // Scaling each axis by its own brick size keeps joints equally thick on oblong bricks: 4 rows of
  // 2 are 128 by 64 texels, so fu = 0.02 is 2.56 texels from the side.
  float bw = static_cast<float>(N) / perRow, bh = static_cast<float>(N) / rows;
  hit.edge = std::fmin(std::fmin(hit.fu, 1 - hit.fu) * bw, std::fmin(hit.fv, 1 - hit.fv) * bh);
  return hit;
}

}  // namespace

Image iceMaterial(uint32_t seed, Color tint, float cracks) {
  Image img(N, N);
  Relief rel(N, N);
  img.shade([&](float u, float v) {
    float n = tileFbm(u, v, 4, 5, seed);
    float streak = tileFbm(u * 1 + v * 0, v, 8, 3, seed + 5);
    Cells c = tileCells(u, v, 5, seed + 9);
    // Full strength where the two cell distances are equal, on the border between cells, and gone
    // once they differ by 0.06. A cracks value of 0 removes both the veins here and the grooves in
    // the relief.
    float crack = cracks * (1 - smoothstep(0.0f, 0.06f, c.d2 - c.d1));
    Color deep = mix(scaled(tint, 0.55f), tint, n);
    Color col = mix(deep, palette::kIceVein, 0.25f * streak + 0.7f * crack);
    // Small frozen bubbles.
    float b = hashUnit(static_cast<int>(u * 64), static_cast<int>(v * 64), seed + 77);
    // The hash is constant over a 4 by 4 texel square (256 / 64), so that is the size of one
    // bubble.
    if (b > 0.985f) col = mix(col, palette::kSnowGlint, 0.5f);
    return col;
  });
  rel.shade([&](float u, float v) {
    // Same period and seed as in the colour pass; changing one alone would move the grooves away
    // from the painted veins.
    Cells c = tileCells(u, v, 5, seed + 9);
    return 0.4f * tileFbm(u, v, 8, 3, seed + 3) - cracks * 0.6f * (1 - smoothstep(0.0f, 0.05f, c.d2 - c.d1));
  });
  light(img, rel, 2.5f, 0.6f, 0.15f);
  return img;
}

Image glacierMaterial(uint32_t seed) {
  Image img(N, N);
  Relief rel(N, N);
  img.shade([&](float u, float v) {
    // Bands of old snow pressed into ice, bent by slow flow.
    float bend = tileFbm(u, v, 2, 3, seed) * 0.5f;
    // Six whole waves fit in v, so the bands meet at the edge. A bend of 0.5 shifts them by three
    // bands.
    float band = 0.5f + 0.5f * std::sin((v + bend) * 2 * kPi * 6);
    float n = tileFbm(u, v, 6, 4, seed + 1);
    Color deep = palette::kDeepIce, light_ = palette::kBlueGreyIce, snow = palette::kIceVein;
    Color c = mix(deep, light_, n * 0.8f + 0.2f * band);
    // Only the crests of the wave turn to snow, at no more than 60 percent, so the ice colour
    // still shows through.
    c = mix(c, snow, smoothstep(0.82f, 0.98f, band) * 0.6f);
    Cells cell = tileCells(u, v, 3, seed + 2);
    float crack = 1 - smoothstep(0.0f, 0.04f, cell.d2 - cell.d1);
    return mix(c, palette::kIceVein, crack * 0.7f);
  });
  rel.shade([&](float u, float v) {
    Cells cell = tileCells(u, v, 3, seed + 2);
    return 0.6f * tileFbm(u, v, 4, 4, seed + 3) - 0.5f * (1 - smoothstep(0.0f, 0.04f, cell.d2 - cell.d1));
  });
  light(img, rel, 3.0f, 0.55f, 0.3f);
  return img;
}

Image iceBlockMaterial(uint32_t seed) {
  Image img(N, N);
  Relief rel(N, N);
  img.shade([&](float u, float v) {
    float e = edgeDistance(u, v);
    float n = tileFbm(u, v, 4, 4, seed);
    Color inner = mix(palette::kDeepIce, palette::kBlueGreyIce, 0.3f + 0.7f * n);
    // A frosted rim and a lighter inner streak make it read as a block seen through.
    Color c = mix(palette::kIceVein, inner, smoothstep(0.03f, 0.09f, e));
    float diag = std::fabs((u - v) - 0.15f);
    // The last factor is 0 within 0.1 of the border, which ends the slanted streak before it
    // reaches the rim or the texture's edge.
    c = mix(c, palette::kSnowGlint, 0.35f * (1 - smoothstep(0.0f, 0.05f, diag)) * smoothstep(0.1f, 0.2f, e));
    return c;
  });
  rel.shade([&](float u, float v) {
    float e = edgeDistance(u, v);
    // The height climbs from 0 at the border to full over 0.08, about 20 texels, which forms the
    // bevel.
    return smoothstep(0.0f, 0.08f, e) + 0.15f * tileFbm(u, v, 8, 3, seed + 1);
  });
  light(img, rel, 4.0f, 0.6f, 0.4f);
  return img;
}

Image snowMaterial(uint32_t seed, float packed) {
  Image img(N, N);
  Relief rel(N, N);
  img.shade([&](float u, float v) {
    float n = tileFbm(u, v, 4, 5, seed);
    Color c = mix(palette::kDuskSnowShade, palette::kDuskSnow, 0.35f + 0.65f * n);
    if (packed > 0) {
      // Footprints and tracks pressed in.
      float t = tileFbm(u, v, 3, 2, seed + 4);
      c = mix(c, scaled(palette::kDuskSnowShade, 0.9f), packed * smoothstep(0.55f, 0.7f, t));
    }
    // Scaling by N gives each texel its own hash, so a glint is one texel wide. It comes after the
    // tracks and therefore also shows on packed snow.
    if (hashUnit(static_cast<int>(u * N), static_cast<int>(v * N), seed + 8) > 0.996f) c = palette::kSnowGlint;
    return c;
  });
  rel.shade([&](float u, float v) { return tileFbm(u, v, 4, 5, seed + 2); });
  light(img, rel, 3.0f, 0.75f, 0.1f);
  return img;
}

Image brickMaterial(uint32_t seed, Color brick, Color mortar, int rows, int perRow) {
  Image img(N, N);
  Relief rel(N, N);
  img.shade([&](float u, float v) {
    BrickHit b = brickAt(u, v, rows, perRow, 0.5f);
    // Hashing row and column gives one tone for the whole brick, while the noise below varies
    // within it.
    float tone = hashUnit(b.row, b.col, seed);
    float n = tileFbm(u, v, 16, 3, seed + 1);
    Color c = jitter(brick, 0.18f, tone);
    c = scaled(c, 0.85f + 0.3f * n);
    // Pure mortar up to 2 texels from the brick's edge and pure brick from 4. Both neighbours
    // contribute, so the solid part of a joint is 4 texels wide.
    float m = smoothstep(2.0f, 4.0f, b.edge);
    return mix(jitter(mortar, 0.1f, n), c, m);
  });
  rel.shade([&](float u, float v) {
    BrickHit b = brickAt(u, v, rows, perRow, 0.5f);
    // This ramp is wider than the colour one, 1 to 6 texels, so the brick's face is still rounding
    // off after the mortar has ended.
    return smoothstep(1.0f, 6.0f, b.edge) * 0.8f + 0.2f * tileFbm(u, v, 16, 3, seed + 2);
  });
  light(img, rel, 3.0f);
  return img;
}

Image stoneBlockMaterial(uint32_t seed, Color stone) {
  Image img(N, N);
  Relief rel(N, N);
  // Both passes share this layout, which keeps the dark joints over the grooves.
  auto block = [&](float u, float v) { return brickAt(u, v, 4, 2, 0.5f); };
  img.shade([&](float u, float v) {
    BrickHit b = block(u, v);
    float tone = hashUnit(b.row, b.col, seed);
    float n = tileFbm(u, v, 8, 5, seed + 1);
    Color c = scaled(jitter(stone, 0.15f, tone), 0.7f + 0.5f * n);
    return mix(scaled(stone, 0.45f), c, smoothstep(2.0f, 5.0f, b.edge));
  });
  rel.shade([&](float u, float v) {
    BrickHit b = block(u, v);
    return smoothstep(1.0f, 10.0f, b.edge) + 0.5f * tileFbm(u, v, 8, 5, seed + 2);
  });
  light(img, rel, 3.5f);
  return img;
}

Image cobbleMaterial(uint32_t seed, Color stone, int period) {
  Image img(N, N);
  Relief rel(N, N);
  img.shade([&](float u, float v) {
    Cells c = tileCells(u, v, period, seed);
    // The low 16 bits of the cell id become a tone in 0..1, one for each stone.
    float tone = (c.id & 0xFFFF) / 65535.0f;
    // Reads as the opposite of its name: 0 in the joint and 1 on the stone.
    float gap = smoothstep(0.04f, 0.12f, c.d2 - c.d1);
    Color s = scaled(jitter(stone, 0.2f, tone), 0.8f + 0.35f * tileFbm(u, v, 16, 3, seed + 1));
    return mix(palette::kMortar, s, gap);
  });
  rel.shade([&](float u, float v) {
    Cells c = tileCells(u, v, period, seed);
    // The square root makes the sides steep and the top flat, giving a domed stone: a ramp value
    // of 0.25 already stands at 0.5.
    return std::sqrt(smoothstep(0.0f, 0.35f, c.d2 - c.d1)) + 0.1f * tileFbm(u, v, 16, 3, seed + 2);
  });
  light(img, rel, 4.0f);
  return img;
}

namespace {

// Here a runs across the grain and b along it. Swapping them is all that `vertical` does; lines of
// equal a become the visible grain.
Color woodGrain(float u, float v, Color wood, uint32_t seed, bool vertical) {
  float a = vertical ? u : v, b = vertical ? v : u;
  // Grain lines run along the plank, gently wavering, with knots of darker wood.
  float warp = (tileFbm(vertical ? u : v, vertical ? v : u, 4, 3, seed) - 0.5f) * 0.06f;
  // The sine makes 40 whole waves across the texture, and the noise term shifts their phase so
  // that the lines are not evenly spaced.
  float grain = 0.5f + 0.5f * std::sin((a + warp) * 2 * kPi * 40 + tileNoise(b, a, 4, seed + 1) * 2);
  float fine = tileNoise(a, b, 128, seed + 2);
  return scaled(wood, 0.72f + 0.2f * grain + 0.12f * fine);
}

}  // namespace

Image plankMaterial(uint32_t seed, Color wood, int planks, bool vertical) {
  Image img(N, N);
  Relief rel(N, N);
  auto across = [&](float u, float v) { return vertical ? u : v; };
  img.shade([&](float u, float v) {
    float a = across(u, v) * planks;
    int plank = static_cast<int>(std::floor(a));
    float f = frac(a);
    // woodGrain uses its seed and the next two, so a step of 7 gives each plank grain of its own:
    // plank 0 takes offsets 0 to 2, plank 1 takes 7 to 9.
    Color c = jitter(woodGrain(u, v, wood, seed + plank * 7, vertical), 0.15f, hashUnit(plank, 0, seed));
    float seam = smoothstep(0.0f, 0.04f, std::fmin(f, 1 - f));
    return scaled(c, 0.35f + 0.65f * seam);
  });
  rel.shade([&](float u, float v) {
    float f = frac(across(u, v) * planks);
    return smoothstep(0.0f, 0.06f, std::fmin(f, 1 - f));
  });
  light(img, rel, 2.0f);
  return img;
}

Image crateMaterial(uint32_t seed, Color wood, bool dark) {
  Image img(N, N);
  Relief rel(N, N);
  const float frame = 0.12f;
  auto inFrame = [&](float u, float v) { return u < frame || u > 1 - frame || v < frame || v > 1 - frame; };
  auto onBrace = [&](float u, float v) { return std::fabs(u - v) < 0.07f; };
  img.shade([&](float u, float v) {
    // The frame is tested before the brace here and in the relief, so the brace's ends disappear
    // under the frame in both colour and height.
    if (inFrame(u, v)) {
      bool vertical = u < frame || u > 1 - frame;
      // A corner belongs to two frame strips; the ones along the v edges win, so the grain there
      // runs along u.
      if (v < frame || v > 1 - frame) vertical = false;
      return scaled(woodGrain(u, v, wood, seed + 3, vertical), 1.05f);
    }
    // Passing u - v as the across-grain coordinate turns the grain by 45 degrees, because that
    // value stays constant along the brace.
    if (onBrace(u, v)) return scaled(woodGrain(u + v, u - v, wood, seed + 5, false), 1.0f);
    float a = u * 4;
    float f = frac(a);
    Color c = woodGrain(u, v, scaled(wood, dark ? 0.7f : 0.85f), seed + static_cast<int>(a), true);
    return scaled(c, 0.4f + 0.6f * smoothstep(0.0f, 0.05f, std::fmin(f, 1 - f)));
  });
  rel.shade([&](float u, float v) {
    float h = 0;
    if (inFrame(u, v)) h = 1.0f;
    else if (onBrace(u, v)) h = 0.8f;
    float f = frac(u * 4);
    return h + 0.2f * smoothstep(0.0f, 0.05f, std::fmin(f, 1 - f));
  });
  light(img, rel, 3.5f);
  // Nails in the frame corners.
  for (float cx : {frame / 2, 1 - frame / 2})
    for (float cy : {frame / 2, 1 - frame / 2}) {
      // Centred in the frame's width: 0.06 * 256 puts a nail about 15 texels in from each side.
      fillCircle(img, cx * N, cy * N, 5, rgb(70, 70, 75));
      fillCircle(img, cx * N - 1.5f, cy * N - 1.5f, 2, rgb(170, 170, 175));
    }
  return img;
}

// Also the base for the labelled crate, the ammunition icon and the code plaque, which draw over
// its finished, lit image.
Image metalPlateMaterial(uint32_t seed, Color metal, bool rivets, bool rust) {
  Image img(N, N);
  Relief rel(N, N);
  img.shade([&](float u, float v) {
    // Brushed along u.
    float brush = tileNoise(u * 1, v, 128, seed) * 0.5f + tileNoise(u, v, 64, seed + 1) * 0.5f;
    Color c = scaled(metal, 0.85f + 0.25f * brush);
    if (rust) {
      float r = tileFbm(u, v, 4, 5, seed + 2);
      c = mix(c, rgb(130, 65, 30), smoothstep(0.55f, 0.75f, r));
    }
    // The texture holds 2 by 2 plates, so N / 2 turns the distance within a plate into texels.
    float e = edgeDistance(frac(u * 2), frac(v * 2)) * N / 2;
    return scaled(c, 0.55f + 0.45f * smoothstep(0.0f, 3.0f, e));
  });
  rel.shade([&](float u, float v) {
    float e = edgeDistance(frac(u * 2), frac(v * 2)) * N / 2;
    float h = smoothstep(0.0f, 4.0f, e) * 0.5f;
    if (rivets) {
      float fu = frac(u * 2), fv = frac(v * 2);
      for (float cx : {0.1f, 0.9f})
        for (float cy : {0.1f, 0.9f}) {
          float d = std::hypot(fu - cx, fv - cy) * N / 2;
          // A hemisphere of radius 6 texels: 0.8 high in the centre, about 0.69 at d = 3 and 0 at
          // the rim. The test on d keeps the root's argument positive. Rivets exist only as height
          // and have no colour of their own.
          if (d < 6) h += std::sqrt(1 - (d / 6) * (d / 6)) * 0.8f;
        }
    }
    return h;
  });
  light(img, rel, 3.0f, 0.5f, 0.5f);
  return img;
}

Image stripeMaterial(uint32_t seed, Color a, Color b, int stripes) {
  Image img(N, N);
  img.shade([&](float u, float v) {
    // One turn of s covers a stripe of each colour. The stripe count must be even to tile:
    // crossing the texture adds stripes / 2, so 8 adds 4 and changes nothing, while 7 adds 3.5 and
    // swaps the colours.
    float s = frac((u + v) * stripes * 0.5f);
    Color c = s < 0.5f ? a : b;
    // Worn paint: scuffs show the darker primer.
    float wear = tileFbm(u, v, 8, 4, seed);
    c = mix(c, rgb(60, 58, 52), smoothstep(0.68f, 0.8f, wear));
    // Distance to the nearest colour change, in texels measured along u or v. With 8 stripes a
    // pair spans 64 texels, so s = 0.48 is 1.28 texels away.
    float edge = std::fmin(std::fabs(s - 0.5f), std::fmin(s, 1 - s)) * N / stripes * 2;
    return scaled(c, 0.8f + 0.2f * smoothstep(0.0f, 2.0f, edge));
  });
  Relief rel(N, N);
  rel.shade([&](float u, float v) { return 0.3f * tileFbm(u, v, 16, 3, seed + 1); });
  light(img, rel, 2.0f, 0.6f, 0.2f);
  return img;
}

Image pillarMaterial(uint32_t seed) {
  Image img(N, N);
  Relief rel(N, N);
  const int flutes = 8;
  img.shade([&](float u, float v) {
    // Marble: a turbulent vein pattern.
    float t = tileFbm(u, v, 2, 4, seed);
    // Crossing v adds only half a turn, which flips the sine's sign; the absolute value hides
    // that, so top and bottom still match. Dark veins lie where the result is near 0.
    float vein = std::fabs(std::sin((u * 2 + v * 1 + t * 2.5f) * kPi));
    Color c = mix(palette::kDarkStone, rgb(150, 152, 164), smoothstep(0.02f, 0.25f, vein));
    // Rings at the top and bottom of the column.
    float band = std::fmin(v, 1 - v);
    if (band < 0.06f) c = rgb(132, 126, 116);
    return c;
  });
  rel.shade([&](float u, float v) {
    float band = std::fmin(v, 1 - v);
    // The ring bulges from 1.2 to 1.5 and back, always above the flutes, whose height stops at 1.
    if (band < 0.06f) return 1.2f + 0.3f * std::sin(band / 0.06f * kPi);
    return 0.5f + 0.5f * std::cos(u * flutes * 2 * kPi);
  });
  light(img, rel, 4.0f, 0.5f, 0.25f);
  return img;
}

Image tileFloorMaterial(uint32_t seed, Color a, Color b, int tiles, bool checker) {
  Image img(N, N);
  Relief rel(N, N);
  img.shade([&](float u, float v) {
    int tx = static_cast<int>(u * tiles), ty = static_cast<int>(v * tiles);
    // A checker needs an even tile count to continue across the edge; with 3, tiles 2 and 0 meet
    // there in the same colour. Without the checker, b only colours the joints.
    Color c = checker && ((tx + ty) & 1) ? b : a;
    c = jitter(c, 0.06f, hashUnit(tx, ty, seed));
    c = scaled(c, 0.9f + 0.15f * tileFbm(u, v, 8, 4, seed + 1));
    float e = edgeDistance(frac(u * tiles), frac(v * tiles)) * N / tiles;
    return mix(scaled(b, checker ? 0.5f : 0.6f), c, smoothstep(1.0f, 2.5f, e));
  });
  rel.shade([&](float u, float v) {
    float e = edgeDistance(frac(u * tiles), frac(v * tiles)) * N / tiles;
    return smoothstep(0.5f, 3.0f, e) * 0.6f;
  });
  light(img, rel, 2.0f, 0.6f, 0.3f);
  return img;
}

Image grateMaterial(uint32_t seed) {
  Image img(N, N);
  Relief rel(N, N);
  const int bars = 8;
  auto onBar = [&](float u, float v) {
    float fu = frac(u * bars), fv = frac(v * bars);
    // The smaller distance decides, so a point on a bar in either direction counts. Cells are 32
    // texels, which makes a bar about 9 wide.
    return std::fmin(std::fabs(fu - 0.5f), std::fabs(fv - 0.5f)) < 0.14f;
  };
  img.shade([&](float u, float v) {
    if (onBar(u, v)) return scaled(rgb(120, 125, 135), 0.85f + 0.3f * tileNoise(u, v, 64, seed));
    return rgb(25, 28, 34);
  });
  rel.shade([&](float u, float v) {
    float fu = frac(u * bars), fv = frac(v * bars);
    float d = std::fmin(std::fabs(fu - 0.5f), std::fabs(fv - 0.5f));
    // The cosine reaches 0 exactly at the bar's edge, so the round bar meets the hole without a
    // step. The 0.14 has to match the one in onBar.
    return d < 0.14f ? std::cos(d / 0.14f * kPi / 2) : 0.0f;
  });
  light(img, rel, 5.0f, 0.4f, 0.5f);
  return img;
}

Image labelCrateMaterial(uint32_t seed, Color body, Color ink, const char* label,
                         const Lettering& font) {
  Image img = metalPlateMaterial(seed, body, true, false);
  float size = 110;
  while (font.width(label, size) > N * 0.7f) size -= 4;
  float w = font.width(label, size);
  float cap = font.capHeight(size);
  // The plate grows with the measured text. With a cap height of 60 it spans y 82 to 174, and the
  // text is placed at y 158, 16 texels above the plate's lower edge.
  fillRoundRect(img, N / 2.0f - w / 2 - 14, N / 2.0f - cap / 2 - 16, N / 2.0f + w / 2 + 14,
                N / 2.0f + cap / 2 + 16, 10, rgb(240, 232, 210));
  font.draw(img, label, N / 2.0f - w / 2, N / 2.0f + cap / 2, size, ink);
  return img;
}

Image giftMaterial(uint32_t seed, Color paper, Color ribbon) {
  Image img(N, N);
  img.shade([&](float u, float v) {
    // Paper with little stars, and a ribbon across both ways.
    Color c = scaled(paper, 0.9f + 0.15f * tileFbm(u, v, 16, 2, seed));
    float fu = frac(u * 4), fv = frac(v * 4);
    if (std::hypot(fu - 0.5f, fv - 0.5f) < 0.12f) c = mix(c, rgb(255, 240, 170), 0.8f);
    float r = std::fmin(std::fabs(u - 0.5f), std::fabs(v - 0.5f));
    // Painted after the dots so the ribbon covers them. There is no relief here; the brightness
    // falling from 1.1 in the middle to 0.9 at the edge gives the ribbon its roundness.
    if (r < 0.07f) c = scaled(ribbon, 0.9f + 0.2f * std::cos(r / 0.07f * kPi / 2));
    return c;
  });
  return img;
}

Image rockMaterial(uint32_t seed, Color rock) {
  Image img(N, N);
  Relief rel(N, N);
  img.shade([&](float u, float v) {
    float n = tileFbm(u, v, 4, 6, seed);
    Cells c = tileCells(u, v, 6, seed + 1);
    Color col = scaled(rock, 0.6f + 0.6f * n);
    col = mix(col, scaled(rock, 0.4f), 1 - smoothstep(0.0f, 0.05f, c.d2 - c.d1));
    // Snow settled on the ledges.
    float snow = smoothstep(0.62f, 0.7f, tileFbm(u, v, 4, 4, seed + 2));
    return mix(col, palette::kDuskSnow, snow);
  });
  rel.shade([&](float u, float v) {
    Cells c = tileCells(u, v, 6, seed + 1);
    // Uses the same noise and seed as the base colour, so lighter rock is also higher. The snow
    // has its own noise and adds no height.
    return tileFbm(u, v, 4, 6, seed) - 0.4f * (1 - smoothstep(0.0f, 0.05f, c.d2 - c.d1));
  });
  light(img, rel, 4.0f);
  return img;
}

Image frozenLakeMaterial(uint32_t seed) {
  Image img(N, N);
  img.shade([&](float u, float v) {
    float n = tileFbm(u, v, 2, 5, seed);
    Color c = mix(palette::kDeepIce, palette::kBlueGreyIce, n);
    Cells cell = tileCells(u, v, 4, seed + 1);
    float crack = 1 - smoothstep(0.0f, 0.025f, cell.d2 - cell.d1);
    c = mix(c, palette::kIceVein, crack * 0.8f);
    float frost = smoothstep(0.6f, 0.85f, tileFbm(u, v, 8, 4, seed + 2));
    // Frost goes on last but covers at most 60 percent, so cracks remain visible beneath it. The
    // lake has no relief and is not lit.
    return mix(c, palette::kDuskSnow, frost * 0.6f);
  });
  return img;
}

Image glassBlockMaterial(uint32_t seed) {
  Image img(N, N);
  Relief rel(N, N);
  img.shade([&](float u, float v) {
    float fu = frac(u * 2), fv = frac(v * 2);
    float e = edgeDistance(fu, fv);
    float ripple = 0.5f + 0.5f * std::sin(std::hypot(fu - 0.5f, fv - 0.5f) * 40);
    Color c = mix(rgb(70, 104, 120), rgb(120, 150, 164), ripple * 0.5f + 0.25f * tileNoise(u, v, 8, seed));
    return mix(rgb(120, 124, 132), c, smoothstep(0.04f, 0.07f, e));
  });
  rel.shade([&](float u, float v) {
    float fu = frac(u * 2), fv = frac(v * 2);
    // The same rings as in the colour, about 20 texels apart, so the bright ripples coincide with
    // the raised ones.
    return smoothstep(0.03f, 0.1f, edgeDistance(fu, fv)) + 0.1f * std::sin(std::hypot(fu - 0.5f, fv - 0.5f) * 40);
  });
  light(img, rel, 3.0f, 0.6f, 0.6f);
  return img;
}

Image ammoIcon(const Lettering& font) {
  // An olive ammunition box with a belt of brass cartridges and its stencil.
  Image img = metalPlateMaterial(401, rgb(92, 104, 60), true, false);
  // Cartridges are 20 wide at a pitch of 33, with centres from x = 46 to 211. These positions are
  // fixed texels for a 256 texture and do not follow N.
  for (int i = 0; i < 6; ++i) {
    float x = 46 + i * 33.0f;
    fillRoundRect(img, x - 10, 92, x + 10, 190, 6, rgb(196, 150, 60));
    fillRect(img, x - 10, 150, x + 10, 190, rgb(170, 120, 45));
    // The tip's base at y 96 overlaps the case, which starts at 92, and so covers part of its
    // rounded top.
    fillPolygon(img, {{x - 10, 96}, {x, 62}, {x + 10, 96}}, rgb(150, 90, 50));
    fillRect(img, x - 6, 100, x - 2, 185, rgb(240, 210, 130, 0.6f));
    fillRect(img, x - 12, 140, x + 12, 146, rgb(60, 60, 55));
  }
  float w = font.width("AMMO", 52);
  font.draw(img, "AMMO", 128 - w / 2, 240, 52, rgb(245, 235, 200));
  return img;
}

Image codePlaqueMaterial(uint32_t seed, const char* code, const Lettering& font) {
  // Enamel field with the digits on a frosted steel plate, a little lock above them.
  Image img = metalPlateMaterial(seed, rgb(80, 96, 120), true, false);
  fillRoundRect(img, 22, 70, N - 22.0f, 206, 14, rgb(28, 34, 48));
  fillRoundRect(img, 28, 76, N - 28.0f, 200, 10, rgb(232, 226, 204));
  float size = 100;
  while (font.width(code, size, 6) > N - 80.0f) size -= 4;
  float w = font.width(code, size, 6);
  // The letter spacing of 6 must equal the one given to width(), or the code would be off centre.
  // 138 is the middle of the field, which spans y 76 to 200.
  font.draw(img, code, N / 2.0f - w / 2, 138 + font.capHeight(size) / 2, size, rgb(150, 26, 20), 0, 6);
  fillRoundRect(img, 112, 30, 144, 56, 4, rgb(200, 170, 60));
  strokeLine(img, 118, 30, 118, 20, 5, rgb(170, 170, 178));
  strokeLine(img, 138, 30, 138, 20, 5, rgb(170, 170, 178));
  strokeLine(img, 118, 20, 138, 20, 5, rgb(170, 170, 178));
  fillCircle(img, 128, 43, 4, rgb(40, 30, 20));
  // A wall panel puts the picture's first row at its bottom edge.
  Image stored(N, N);
  // Copies row 0 to row 255 and so on, leaving columns alone. It runs last so that all drawing
  // above can use upright coordinates, and into a second image because writing in place would
  // overwrite rows not yet read.
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) stored.at(x, N - 1 - y) = img.at(x, y);
  return stored;
}
