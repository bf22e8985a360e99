// The warp gate bursting open: the stone gate of "gate.txt" (two pillars, a lintel and a base
// round a 60 x 60 opening at x 30..90, y 12..72) with a rune seal in the opening, blown apart
// when a blast reveals it. Frames 0-12. The game puts the model's origin on the gate object's
// corner at the floor and draws it at the default facing of 90 degrees, so the pieces are made
// in the object's axes and the whole is turned back by 90.
#include "../canvas.h"
#include "debris.h"
#include "models.h"

namespace {

constexpr int kGateFrames = 13;
constexpr SkinRect kBase{0, 0.6f, 1, 0.8f};

std::vector<Piece> gatePieces() {
  std::vector<Piece> pieces;
  auto add = [&](Vec3 lo, Vec3 hi, const BoxSkin& skin, int nx, int ny, int nz) {
    for (Piece& p : splitBox(lo, hi, skin, nx, ny, nz)) pieces.push_back(p);
  };
  add({8, 0, -12}, {112, 12, 12}, allFaces(kBase), 5, 1, 1);
  add({8, 12, -10}, {30, 72, 10}, allFaces({0, 0, 0.3f, 1}), 1, 3, 1);
  add({90, 12, -10}, {112, 72, 10}, allFaces({0.7f, 0, 1, 1}), 1, 3, 1);
  BoxSkin lintel = allFaces({0, 0.2f, 1, 0.5f});
  lintel.top = lintel.bottom = kBase;
  add({4, 72, -12}, {116, 94, 12}, lintel, 5, 1, 1);
  add({30, 12, -3}, {90, 72, 3}, allFaces({0, 0, 1, 1}), 3, 3, 1);
  Random rnd(12);
  for (Piece& p : pieces) {
    // Out from the middle of the opening, the seal hardest, towards both sides in z.
    Vec3 out = p.home - Vec3{60, 30, 0};
    bool seal = p.home.x > 30 && p.home.x < 90 && p.home.y > 12 && p.home.y < 72;
    float side = (rnd.unit() < 0.5f ? -1.0f : 1.0f) * (seal ? 16.0f : 8.0f);
    p.velocity = {out.x * 0.3f, 20 + 0.3f * out.y + 10 * rnd.unit(), side};
    p.spin = {rnd.range(-240, 240), rnd.range(-240, 240), rnd.range(-180, 180)};
  }
  return pieces;
}

}  // namespace

void makeGateModel(Output& out) {
  std::vector<Piece> pieces = gatePieces();
  Rig rig = debrisRig(pieces, 0);
  Burst burst{130, 0.35f, 0.15f, {0, 0, -20}, {120, 100, 20}, 90};
  Timeline tl(kGateFrames, debrisPose(rig, pieces, burst, 0));
  tl.set(0, kGateFrames - 1, "burst", false, [&](float t) { return debrisPose(rig, pieces, burst, t); });
  writeModel(out, "MD2s\\Kapipatla.md2", bake(rig, tl));
}
