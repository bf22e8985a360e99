// Things flying apart: a box cut into blocks that keep their share of each face's texture,
// and a burst that throws the blocks out under gravity, spinning and shrinking, while keeping
// every block inside the bounds it may use.
#pragma once

#include <vector>

#include "rig.h"

struct Piece {
  Mesh mesh;      // around its own centre
  Vec3 home;      // the centre in the whole
  Vec3 velocity;  // distance flown by the end, before gravity
  Vec3 spin;      // degrees turned by the end: swing, spread, twist
};

// The box lo..hi cut into nx x ny x nz blocks; each face of a block shows the part of `skin`
// that the same face of the whole box shows there.
std::vector<Piece> splitBox(Vec3 lo, Vec3 hi, const BoxSkin& skin, int nx, int ny, int nz);

struct Burst {
  float gravity;     // fall by the end
  float shrinkFrom;  // time the blocks start to shrink
  float shrinkTo;    // their size at the end
  Vec3 lo, hi;       // bounds, in the axes the pieces were made in
  float turn = 0;    // the whole turned about y, degrees (models drawn at a facing of 90)
};

// A root that turns the whole, and every piece under it at its home.
Rig debrisRig(const std::vector<Piece>& pieces, float floor);
// The pieces at time t (0: the whole, 1: the end).
Pose debrisPose(const Rig& rig, const std::vector<Piece>& pieces, const Burst& burst, float t);
