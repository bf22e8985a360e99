// The desktop icon: the game's crate with its iron bomb in front, fuse lit. Painted once large
// and then averaged down to each size the desktop asks for, so small sizes stay clean.
#include <cmath>
#include <string>

#include "art.h"
#include "materials.h"
#include "palette.h"
#include "../png_writer.h"

namespace {

constexpr int kMaster = 512;

// The iron shell of the bomb skin, lit from the upper left like the scene's sun.
void paintBomb(Image& img, float cx, float cy, float r) {
  const Color iron = rgb(40, 44, 56);
  for (int y = static_cast<int>(cy - r - 2); y <= static_cast<int>(cy + r + 2); ++y)
    for (int x = static_cast<int>(cx - r - 2); x <= static_cast<int>(cx + r + 2); ++x) {
      const float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / r;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float cover = clamp01((1.0f - d) * r + 0.5f);
      if (cover <= 0) continue;
      const float nz = std::sqrt(std::fmax(0.0f, 1.0f - d * d));
      const float lambert = clamp01(-0.55f * dx - 0.6f * dy + 0.58f * nz);
      const float gloss = std::pow(clamp01(-0.4f * dx - 0.45f * dy + 0.8f * nz), 24.0f);
      Color c = scaled(iron, 0.45f + 1.6f * lambert);
      c = mix(c, rgb(220, 226, 240), gloss * 0.8f);
      img.blend(x, y, c, cover);
    }
}

Image masterIcon() {
  // The crate of the first level, the same material the game's boxes wear.
  Image img = resized(crateMaterial(9, rgb(176, 130, 72), false), kMaster, kMaster);
  const float s = kMaster;
  // A soft shadow under the bomb, then the bomb, its cap and its cord.
  Image shadow(kMaster, kMaster, {0, 0, 0, 0});
  fillCircle(shadow, 0.53f * s, 0.62f * s, 0.31f * s, {0, 0, 0, 0.6f});
  compose(img, blurred(shadow, 10), 0, 0);
  paintBomb(img, 0.47f * s, 0.58f * s, 0.3f * s);
  fillRoundRect(img, 0.57f * s, 0.25f * s, 0.69f * s, 0.35f * s, 0.02f * s, rgb(200, 160, 70));
  strokeLine(img, 0.63f * s, 0.26f * s, 0.70f * s, 0.15f * s, 0.025f * s, rgb(170, 140, 100));
  strokeLine(img, 0.70f * s, 0.15f * s, 0.78f * s, 0.12f * s, 0.025f * s, rgb(170, 140, 100));
  // The spark: ember glow with a hot core.
  Image glow(kMaster, kMaster, {0, 0, 0, 0});
  fillCircle(glow, 0.79f * s, 0.115f * s, 0.09f * s, palette::kEmber);
  compose(img, blurred(glow, 14), 0, 0);
  fillCircle(img, 0.79f * s, 0.115f * s, 0.035f * s, palette::kEmberLight);
  return img;
}

// The master averaged down, its corners rounded at the target size.
Image iconAt(const Image& master, int size) {
  Image img = resized(master, size, size);
  Image mask(size, size, {0, 0, 0, 0});
  fillRoundRect(mask, 0, 0, static_cast<float>(size), static_cast<float>(size), size * 0.18f,
                {1, 1, 1, 1});
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) img.at(x, y).a *= mask.at(x, y).a;
  return img;
}

}  // namespace

void makeIcons(Output& out, const std::string& name) {
  const Image master = masterIcon();
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const Image icon = iconAt(master, size);
    const std::string dir = std::to_string(size) + "x" + std::to_string(size);
    out.write(dir + "\\apps\\" + name + ".png", encodePng(icon.bytes(), size, size));
  }
}
