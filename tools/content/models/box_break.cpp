// The box break: a 40-unit box, its origin at the middle of its floor, cut into 3 x 3 x 3
// blocks that fly apart, tumble and settle small on the floor of the cell. Frames 0-10; the
// skin is whatever box texture the blown box wears, each face showing the whole texture.
#include "../canvas.h"
#include "debris.h"
#include "models.h"

namespace {

constexpr int kBoxBreakFrames = 11;

std::vector<Piece> boxPieces() {
  std::vector<Piece> pieces = splitBox({-20, 0, -20}, {20, 40, 20}, allFaces({0, 0, 1, 1}), 3, 3, 3);
  Random rnd(40);
  for (Piece& p : pieces) {
    // Out from the middle of the box and upwards, faster the higher the block sat.
    Vec3 out = p.home - Vec3{0, 14, 0};
    float k = 0.55f + 0.2f * rnd.unit();
    p.velocity = {out.x * k, 16 + 0.5f * p.home.y + 6 * rnd.unit(), out.z * k};
    p.spin = {rnd.range(-260, 260), rnd.range(-260, 260), rnd.range(-200, 200)};
  }
  return pieces;
}

}  // namespace

void makeBoxBreakModel(Output& out) {
  std::vector<Piece> pieces = boxPieces();
  Rig rig = debrisRig(pieces, 0);
  Burst burst{55, 0.45f, 0.35f, {-20, 0, -20}, {20, 40, 20}};
  Timeline tl(kBoxBreakFrames, debrisPose(rig, pieces, burst, 0));
  tl.set(0, kBoxBreakFrames - 1, "break", false, [&](float t) { return debrisPose(rig, pieces, burst, t); });
  writeModel(out, "MD2s\\BoxExplode2.md2", bake(rig, tl));
}
