// Character skins: the twelve creatures, the player and the gun, and the bomb. Every
// character skin follows the layout of skin_layout.h, painted from a short description.
#include <cmath>

#include "../dds_writer.h"
#include "art.h"
#include "relief.h"
#include "skin_layout.h"

namespace {

// Paints 256-pixel skins in memory and writes each one as a DXT1 texture. A skin is built in a
// fixed order: a colour pass, a height pass over the same coordinates, light() to shade the
// colours by the heights, and then any details that the light must not alter, such as a face or an
// emblem. Creatures and the player share one painter driven by a Creature record, while the gun
// and the bomb have passes of their own. Colour and height must use the same pattern and seed, or
// the shading would no longer sit on the painted shapes.
constexpr int kSkinSize = 256;
constexpr float kPi = 3.14159265f;

enum class Hide { Scales, Fur, Plates, Slime, Cloth, Chitin, Leather };
enum class Eyes { Two, One, Many, Visor, Slit };

struct Creature {
  const char* path;
  Color body, accent, belly, eye;
  Hide hide;
  Eyes eyes;
  bool teeth;
  uint32_t seed;
};

// Surface pattern of a hide at (u, v) in texture units: a shade factor and a height.
void hidePattern(Hide hide, float u, float v, uint32_t seed, float& shade, float& height) {
  // Called once for colour and once for height with the same arguments, so a case must depend on
  // nothing but its inputs.
  switch (hide) {
    case Hide::Scales: {
      Cells c = tileCells(u, v * 1.5f, 24, seed);
      height = std::sqrt(clamp01((c.d2 - c.d1) * 3));
      // The low eight bits of c.id spread the shade from 0.8 to 1.1.
      shade = 0.8f + 0.3f * ((c.id & 255) / 255.0f);
      break;
    }
    case Hide::Fur: {
      float n = tileFbm(u * 1, v, 32, 3, seed);
      // Squeezing v to a fifth stretches the noise five times down the skin, which turns blobs
      // into strands.
      float strands = tileNoise(u, v * 0.2f, 96, seed + 1);
      height = n * 0.5f + strands * 0.5f;
      shade = 0.75f + 0.4f * strands;
      break;
    }
    case Hide::Plates: {
      float fu = u * 6 - std::floor(u * 6), fv = v * 6 - std::floor(v * 6);
      // Distance to the nearest edge of a plate, in plate sizes: 0 on the seam, 0.5 in the centre.
      // At fu = 0.02 and fv = 0.5 it is 0.02, so the plate is still low there and the shade drops
      // by 0.3.
      float e = std::fmin(std::fmin(fu, 1 - fu), std::fmin(fv, 1 - fv));
      height = smoothstep(0.0f, 0.1f, e);
      shade = 0.8f + 0.25f * tileNoise(u, v, 32, seed) + (e < 0.04f ? -0.3f : 0.0f);
      break;
    }
    case Hide::Slime: {
      float n = tileFbm(u, v, 8, 4, seed);
      height = n;
      shade = 0.7f + 0.5f * n;
      break;
    }
    case Hide::Cloth: {
      // Stays within 0 to 1. With 64 waves across 256 pixels a thread is 4 pixels wide, and a
      // whole number of waves makes the pattern meet itself at the edges.
      float weave = 0.5f + 0.25f * std::sin(u * 2 * kPi * 64) + 0.25f * std::sin(v * 2 * kPi * 64);
      height = weave * 0.3f;
      shade = 0.85f + 0.15f * weave + 0.1f * tileFbm(u, v, 8, 3, seed);
      break;
    }
    case Hide::Chitin: {
      // Ten whole waves down the skin, so the bottom edge joins the top. The crests are both
      // highest and brightest.
      float bands = 0.5f + 0.5f * std::cos(v * 2 * kPi * 10);
      height = bands;
      shade = 0.7f + 0.35f * bands + 0.1f * tileNoise(u, v, 32, seed);
      break;
    }
    case Hide::Leather: {
      Cells c = tileCells(u, v, 40, seed);
      height = clamp01((c.d2 - c.d1) * 4) * 0.4f + 0.3f * tileFbm(u, v, 16, 3, seed + 1);
      shade = 0.8f + 0.25f * tileFbm(u, v, 8, 3, seed + 2);
      break;
    }
  }
}

// Half-open, so a shared border belongs to one part: u = 0.25 in the top row is the back of the
// head, not the face.
bool inRect(const SkinRect& r, float u, float v) { return u >= r.s0 && u < r.s1 && v >= r.t0 && v < r.t1; }

// Converts a position given as fractions of a part into pixels. The point (0.5, 0.38) of the face
// lands at x = 32 and y of about 24.3.
Point rectPoint(const SkinRect& r, float fu, float fv) {
  return {(r.s0 + (r.s1 - r.s0) * fu) * kSkinSize, (r.t0 + (r.t1 - r.t0) * fv) * kSkinSize};
}

void paintFace(Image& img, const Creature& c) {
  const SkinRect& f = skin::kHeadFront;
  auto eye = [&](float fu, float fv, float r) {
    Point p = rectPoint(f, fu, fv);
    // The radius is a fraction of the face width, which is a quarter of the skin: 0.11 gives about
    // 7 pixels. The circles go from the back forwards: dark rim, eye colour, pupil, glint.
    float pr = r * kSkinSize * 0.25f;
    fillCircle(img, p.x, p.y, pr * 1.25f, rgb(20, 15, 15));
    fillCircle(img, p.x, p.y, pr, c.eye);
    fillCircle(img, p.x + pr * 0.2f, p.y + pr * 0.1f, pr * 0.45f, rgb(10, 10, 10));
    fillCircle(img, p.x - pr * 0.3f, p.y - pr * 0.35f, pr * 0.22f, rgb(255, 255, 255));
  };
  switch (c.eyes) {
    case Eyes::Two: eye(0.3f, 0.38f, 0.11f); eye(0.7f, 0.38f, 0.11f); break;
    case Eyes::One: eye(0.5f, 0.38f, 0.2f); break;
    case Eyes::Many:
      // Three columns by two rows: i = 4 is the middle column of the lower row, at (0.5, 0.46).
      for (int i = 0; i < 6; ++i) eye(0.2f + (i % 3) * 0.3f, 0.28f + (i / 3) * 0.18f, 0.07f);
      break;
    case Eyes::Visor: {
      Point a = rectPoint(f, 0.12f, 0.28f), b = rectPoint(f, 0.88f, 0.5f);
      fillRoundRect(img, a.x, a.y, b.x, b.y, 6, rgb(20, 25, 35));
      fillRoundRect(img, a.x + 3, a.y + 3, b.x - 3, b.y - 3, 5, c.eye);
      strokeLine(img, a.x + 8, a.y + 6, a.x + 22, a.y + 6, 3, rgb(255, 255, 255));
      break;
    }
    case Eyes::Slit:
      for (float fu : {0.3f, 0.7f}) {
        Point p = rectPoint(f, fu, 0.4f);
        // A diamond 24 pixels wide and 12 tall; the pupil line is kept one pixel short of it at
        // both ends.
        fillPolygon(img, {{p.x - 12, p.y}, {p.x, p.y - 6}, {p.x + 12, p.y}, {p.x, p.y + 6}}, c.eye);
        strokeLine(img, p.x, p.y - 5, p.x, p.y + 5, 2, rgb(10, 10, 10));
      }
      break;
  }
  // Mouth.
  Point m0 = rectPoint(f, 0.25f, 0.72f), m1 = rectPoint(f, 0.75f, 0.82f);
  fillRoundRect(img, m0.x, m0.y, m1.x, m1.y, 4, rgb(50, 10, 15));
  if (c.teeth)
    for (int i = 0; i < 5; ++i) {
      // The mouth is 32 pixels wide. Taking 3 off each side leaves 26, so the teeth start 5.2
      // apart and the last one ends just inside the right corner.
      float x = m0.x + 3 + i * (m1.x - m0.x - 6) / 5;
      fillPolygon(img, {{x, m0.y}, {x + 6, m0.y}, {x + 3, m0.y + 7}}, rgb(245, 240, 220));
    }
}

Image creatureSkin(const Creature& c) {
  Image img(kSkinSize, kSkinSize);
  Relief rel(kSkinSize, kSkinSize);
  img.shade([&](float u, float v) {
    float shade = 1, h = 0;
    hidePattern(c.hide, u, v, c.seed, shade, h);
    Color base = c.body;
    // Lighter belly down the middle of the torso front, accent stripes down the limbs.
    if (inRect(skin::kTorsoFront, u, v)) {
      float fu = (u - skin::kTorsoFront.s0) / 0.25f;
      // The edges are given high to low, so the belly colour is full near the centre line and has
      // faded out at 0.35 of the width to either side.
      base = mix(base, c.belly, smoothstep(0.35f, 0.2f, std::fabs(fu - 0.5f)));
    }
    if (inRect(skin::kArms, u, v) || inRect(skin::kLegs, u, v)) {
      // Dividing by the lower edge is enough, because arms and legs both start at v = 0. The
      // accent colour begins at 0.82 of the length, just above hand or foot.
      float fv = v / 0.625f;
      base = mix(base, c.accent, smoothstep(0.82f, 0.9f, fv));  // hands and feet
      // Arms start at 0.5 and legs at 0.75, both multiples of 0.25, so one remainder serves the
      // two: u = 0.875 gives 0.5, the middle of the leg. Moving either part off that grid in the
      // layout would shift the stripe.
      float fu = std::fmod(u, 0.25f) / 0.25f;
      base = mix(base, c.accent, 0.6f * smoothstep(0.06f, 0.02f, std::fabs(fu - 0.5f)));
    }
    if (inRect(skin::kTorsoBack, u, v)) {
      float fu = (u - skin::kTorsoBack.s0) / 0.25f;
      base = mix(base, c.accent, smoothstep(0.1f, 0.05f, std::fabs(fu - 0.5f)));  // spine
    }
    // Replaces the body colour outright, unlike the blends above. The hide's shade is still
    // applied on return.
    if (inRect(skin::kExtra, u, v)) base = mix(c.accent, c.body, 0.3f);
    return scaled(base, shade);
  });
  // The same pattern again, this time kept for its height. The shade it also returns is dropped
  // here.
  rel.shade([&](float u, float v) {
    float shade = 1, h = 0;
    hidePattern(c.hide, u, v, c.seed, shade, h);
    return h;
  });
  // Slime and plates get four times the glint of the other hides.
  light(img, rel, 2.5f, 0.55f, c.hide == Hide::Slime || c.hide == Hide::Plates ? 0.4f : 0.1f);
  // Painted after the light, so eyes and mouth keep their exact colours and show no hide relief.
  paintFace(img, c);
  return img;
}

// The seed differs in each row, so two creatures with the same kind of hide still get different
// noise.
const Creature kCreatures[] = {
    {"DATA\\dark.dds", rgb(60, 50, 80), rgb(150, 40, 60), rgb(100, 90, 120), rgb(255, 60, 60), Hide::Leather, Eyes::Slit, true, 11},
    {"DATA\\alien2.dds", rgb(90, 170, 90), rgb(40, 90, 60), rgb(170, 220, 160), rgb(20, 20, 20), Hide::Slime, Eyes::Two, false, 12},
    {"DATA\\voodoo.dds", rgb(150, 110, 70), rgb(200, 60, 40), rgb(210, 180, 140), rgb(255, 240, 120), Hide::Cloth, Eyes::Two, false, 13},
    {"DATA\\mobmob.dds", rgb(170, 90, 150), rgb(90, 40, 90), rgb(230, 170, 210), rgb(250, 250, 250), Hide::Slime, Eyes::Many, true, 14},
    {"DATA\\goblin.dds", rgb(110, 140, 60), rgb(110, 70, 40), rgb(170, 190, 110), rgb(255, 200, 40), Hide::Leather, Eyes::Two, true, 15},
    {"DATA\\ranger.dds", rgb(70, 100, 60), rgb(120, 90, 50), rgb(200, 170, 130), rgb(90, 160, 255), Hide::Cloth, Eyes::Two, false, 16},
    {"DATA\\rena.dds", rgb(200, 120, 60), rgb(250, 240, 230), rgb(250, 230, 210), rgb(60, 180, 80), Hide::Fur, Eyes::Two, false, 17},
    {"DATA\\hive.dds", rgb(200, 160, 40), rgb(40, 35, 30), rgb(230, 200, 90), rgb(200, 40, 30), Hide::Chitin, Eyes::Many, false, 18},
    {"DATA\\tentacle.dds", rgb(80, 60, 140), rgb(200, 120, 200), rgb(160, 140, 210), rgb(255, 220, 60), Hide::Slime, Eyes::One, false, 19},
    {"DATA\\unit00.dds", rgb(150, 160, 175), rgb(230, 150, 30), rgb(190, 200, 210), rgb(80, 230, 255), Hide::Plates, Eyes::Visor, false, 20},
    {"DATA\\rhino.dds", rgb(120, 115, 110), rgb(220, 210, 190), rgb(160, 150, 140), rgb(40, 30, 20), Hide::Leather, Eyes::Two, false, 21},
    {"DATA\\knight.dds", rgb(170, 175, 190), rgb(160, 30, 40), rgb(200, 205, 215), rgb(255, 200, 80), Hide::Plates, Eyes::Slit, false, 22},
};

// The player: a blue suit with a visor; the gun: red-banded steel.
Image playerSkin() {
  Creature c{"", rgb(40, 90, 200), rgb(240, 200, 40), rgb(90, 140, 230), rgb(120, 230, 255), Hide::Cloth, Eyes::Visor, false, 31};
  Image img = creatureSkin(c);
  // A white bomb emblem on the chest.
  Point p = rectPoint(skin::kTorsoFront, 0.5f, 0.35f);
  // Drawn on the finished skin, so the emblem is not shaded by the cloth. Its centre is at x = 32,
  // y of about 98.
  fillCircle(img, p.x, p.y, 14, rgb(250, 250, 250));
  fillCircle(img, p.x, p.y, 9, rgb(30, 40, 90));
  strokeLine(img, p.x + 6, p.y - 7, p.x + 11, p.y - 13, 3, rgb(250, 200, 60));
  return img;
}

Image gunSkin() {
  Image img(kSkinSize, kSkinSize);
  Relief rel(kSkinSize, kSkinSize);
  img.shade([&](float u, float v) {
    float brush = tileNoise(u, v, 128, 41);
    Color c = scaled(rgb(130, 135, 145), 0.8f + 0.3f * brush);
    // Eight bands down the skin, each 32 pixels tall with its first 8 pixels red. The grip is
    // mixed in afterwards, so it darkens the red bands as well as the steel.
    float band = std::fmod(v * 8, 1.0f);
    if (band < 0.25f) c = rgb(190, 30, 30);
    if (u > 0.75f) c = mix(c, rgb(40, 40, 45), 0.7f);  // grip
    return c;
  });
  rel.shade([&](float u, float v) {
    // Must match the band and grip limits of the colour pass, so that the raised part is the red
    // part.
    float band = std::fmod(v * 8, 1.0f);
    return (band < 0.25f ? 0.6f : 0.0f) + (u > 0.75f ? 0.3f * tileNoise(u, v, 64, 42) : 0.0f);
  });
  light(img, rel, 3.0f, 0.5f, 0.6f);
  return img;
}

// The bomb model's skin: the upper three quarters are the iron shell, the bottom strip the
// fuse cap and cord.
Image bombSkin() {
  Image img(kSkinSize, kSkinSize);
  Relief rel(kSkinSize, kSkinSize);
  img.shade([&](float u, float v) {
    if (v > 0.75f) {
      // Slanted stripes, 20 across and 10 down, give the cord its twist. Both counts are whole, so
      // the phase matches at the edges of the skin.
      float rope = 0.5f + 0.5f * std::sin((u * 20 + v * 10) * 2 * kPi);
      return u < 0.5f ? scaled(rgb(200, 160, 70), 0.8f + 0.3f * tileNoise(u, v, 32, 51))
                      : scaled(rgb(170, 140, 100), 0.7f + 0.3f * rope);
    }
    float n = tileFbm(u, v, 8, 4, 52);
    return scaled(rgb(40, 44, 56), 0.8f + 0.4f * n);
  });
  rel.shade([&](float u, float v) {
    // The cap and cord strip is level, so its look comes from the colour pass and an even light.
    if (v > 0.75f) return 0.0f;
    float fu = std::fmod(u * 8, 1.0f);
    // The skin is divided into eight panels across. Height is 0 on a seam and climbs to 0.4 within
    // a twentieth of a panel; a rivet in the middle of each square lifts it to 1.0.
    float seam = smoothstep(0.0f, 0.05f, std::fmin(fu, 1 - fu));
    float rivet = std::hypot(fu - 0.5f, std::fmod(v * 8, 1.0f) - 0.5f) < 0.12f ? 0.6f : 0.0f;
    return seam * 0.4f + rivet;
  });
  light(img, rel, 3.0f, 0.5f, 0.7f);
  return img;
}

}  // namespace

void makeSkins(Output& out, const Lettering&) {
  for (const Creature& c : kCreatures) writeDds(out, c.path, creatureSkin(c), Dxt::Dxt1);
  writeDds(out, "DATA\\ctf_b.dds", playerSkin(), Dxt::Dxt1);
  writeDds(out, "DATA\\ctf_r.dds", gunSkin(), Dxt::Dxt1);
  writeDds(out, "DATA\\bomb.dds", bombSkin(), Dxt::Dxt1);
}
