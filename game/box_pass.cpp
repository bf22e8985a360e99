// The per-box pass of the frame (bounces, riding, sinking, the explodable mark, destruction in
// fire, what a destroyed box leaves behind) and the landing on a box top with the step back from
// its sides.
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <vector>

#include "game/actors.h"
#include "game/ballistic_steps.h"
#include "game/bombs.h"
#include "game/boxes.h"
#include "game/buzzy.h"
#include "game/map_play.h"
#include "game/marker.h"
#include "game/model_rules.h"
#include "game/play_state.h"
#include "game/player.h"
#include "world/world.h"

namespace {

constexpr float grownBy = 2.0f;        // bodies collide with the box grown this much in x and z
constexpr float nearSide = 0.001f;
constexpr float bottomReach = 30.0f;   // a body this close above the bottom bounces down
constexpr float throwTopReach = 30.0f;
constexpr float lowestRide = 25.0f;    // a sinking box carries the player no lower
constexpr float riseStep = 0.5f;       // per frame, back up to its resting height
constexpr float standHeight = 25.0f;   // the player's origin above what he stands on

float bottomOf(const Box& b) { return b.corners[0].y(); }
float topOf(const Box& b) { return b.corners[4].y(); }

bool inGrownBox(const Vector3& p, const Box& b) {
  const Vector3& low = b.corners[4];
  const Vector3& high = b.corners[6];
  return p.x() >= low.x() - grownBy && p.x() <= high.x() + grownBy && p.z() >= low.z() - grownBy &&
         p.z() <= high.z() + grownBy && p.y() > bottomOf(b) && p.y() < topOf(b);
}

bool overFootprint(const Vector3& p, const Box& b) {
  return p.x() > b.corners[4].x() && p.x() < b.corners[7].x() && p.z() > b.corners[4].z() &&
         p.z() < b.corners[5].z();
}

// Where a body can stand on the box or is about to.
bool overTopRegion(const Vector3& p, const Box& b) {
  const float top = topOf(b);
  return overFootprint(p, b) && p.y() >= top - 20.0f && p.y() <= top + 40.0f;
}

int moverOf(int box) {
  for (size_t m = 0; m < world.boxMovers.size(); ++m) {
    if (world.boxMovers[m].box == box) return static_cast<int>(m);
  }
  return -1;
}

bool validMover(int m) { return m >= 0 && m < static_cast<int>(world.boxMovers.size()); }

// The jump body runs ahead of the player: inside a box it turns back.
void lookAhead(const Box& b) {
  BallisticBody& body = player.jumpBody;
  if (!inGrownBox(body.pos, b)) return;
  body.vel.x() *= -1.25f;
  body.vel.z() *= -1.25f;
}

void ride(int l, Box& b) {
  if (overTopRegion(player.jumpBody.pos, b)) {
    const int m = moverOf(l);
    if (m >= 0) {
      mymd2.onBox = 1;
      mymd2.IDBOX = m;
    }
    play.boxUnder = l;
  } else {
    b.playerOnTop = 0;
  }
  const Vector3& p = mymd2.position;
  const float top = topOf(b);
  if (!overFootprint(p, b) || p.y() <= top) return;
  play.boxAbove = l;
  if (validMover(mymd2.IDBOX) && world.boxMovers[mymd2.IDBOX].box == l) mymd2.onBox = 1;
  if (absolute(p.y() - top) < 28.0f) b.playerOnTop = 1;
}

// Sinks while the player stands on it and rises back once he has gone; at its resting height it
// is drawn, marked and blown up like any other box.
void sink(Box& b) {
  if (b.playerOnTop) {
    b.currentY -= b.AzalmaHizi;
    float& y = mymd2.position.y();
    if (y > lowestRide) y = std::max(y - b.AzalmaHizi, lowestRide);
    mymd2.boxRiding = 1;
  } else if (b.y - b.currentY < 1.0f) {
    b.currentY = b.y;
  } else {
    mymd2.boxRiding = 0;
    b.currentY += riseStep;
  }
  for (int i = 0; i < 4; ++i) {
    b.corners[i].y() = b.currentY;
    b.corners[i + 4].y() = b.currentY + b.UzunY;
  }
  b.cellLevel = cellOf(b.currentY);
}

// A triangle over the editor's current box; the box itself is drawn in the marker's colour.
void drawCurrentBoxMarker(const Box& b) {
  const Vector3 a = b.corners[4];
  glColor3f(1.0f, 0.0f, 0.0f);
  glDisable(GL_TEXTURE_2D);
  glBegin(GL_TRIANGLES);
  markerTriangle(a);
  glEnd();
  glEnable(GL_TEXTURE_2D);
}

// The break-apart pieces start where the box was blown up, wherever it had been pushed or sunk.
void placePieces(int l, const Box& b) {
  for (Md2Model& piece : world.boxBlasts) {
    if (piece.ownerIndex != l) continue;
    piece.position = vec3(b.x + 20.0f, bottomOf(b) + 2.0f, b.z + 20.0f);
    piece.restartClock();
  }
}

// A box the last blast reached (an explodable one, or a chain of them) goes while its fire burns.
bool destroyedByFire(int l) {
  const std::vector<int>& listed = mapPlay.bomb.destroyedBoxes;
  return mapPlay.bomb.fireActive && std::find(listed.begin(), listed.end(), l) != listed.end();
}

void showBox(int l, Box& b) {
  const bool current = play.editorActive && l == world.currentBox;
  if (current) {
    drawCurrentBoxMarker(b);
  } else {
    glColor3fv(playSettings.globalColour);
  }
  Cell* origin = cellAt(b.cellX, b.cellLevel, b.cellZ);
  if (origin) origin->explodable = b.Patlayabilir;
  if (destroyedByFire(l)) {
    b.visible = 0;
    placePieces(l, b);
  } else {
    drawBoxFaces(b);
  }
  if (current) glColor3fv(playSettings.globalColour);
}

// A destroyed box leaves open ground: every cell it held (a box of several cells leaves no
// walls behind), from its resting level when it had sunk; cells that another box marks last
// stay that box's.
void emptySlot(int l, Box& b) {
  Box held = b;
  if (b.KutuDusebilir) held.cellLevel = cellOf(b.y);
  forBoxCells(held, [l](Cell& c) {
    if (c.boxIndex != l) return;
    c.solid = 0;
    c.explodable = 0;
  });
  b.cellX = -1;
  b.cellLevel = 0;
  b.cellZ = 0;
  b.sizeX = b.sizeLevels = b.sizeZ = 1;
  b.x = -40.0f;
  b.y = 0.0f;
  b.z = 0.0f;
  std::fill(std::begin(b.corners), std::end(b.corners), vec3(0, 0, 0));
}

// The pieces play their animation once; what the box hid is drawn in its place.
void drawRemains(int l) {
  for (Md2Model& piece : world.boxBlasts) {
    if (piece.ownerIndex != l || !piece.active) continue;
    updateAndDraw(piece);
    if (piece.isAnimationFinished(0)) piece.active = 0;
  }
  for (const ObjectDef& p : world.powerUps) {
    if (p.ownerBox == l) p.drawAtCell();
  }
}

void passBox(int l) {
  Box& b = world.boxes[l];
  if (b.cellX == -1) {  // an empty slot has nothing to touch
    drawRemains(l);
    return;
  }
  bounceBuzzyOffBox(b);
  bounceOffBox(player.throwBody, b, throwTopReach);
  lookAhead(b);
  ride(l, b);
  if (b.KutuDusebilir) sink(b);
  if (b.visible) showBox(l, b);
  if (!b.visible) {
    emptySlot(l, b);
    drawRemains(l);
  }
}

// The boxes the frame may move or take away before the box pass: those a mover steps, the one
// being pushed, and those the bomb's blast takes (worked out when the bomb was dropped, they go
// as its fire starts, which may be in this frame).
const std::array<bool, maxBoxes>& boxesThatMayChange() {
  static std::array<bool, maxBoxes> may;
  may.fill(false);
  const auto mark = [](int box) {
    if (box >= 0 && box < maxBoxes) may[static_cast<size_t>(box)] = true;
  };
  for (const BoxMover& m : world.boxMovers) mark(m.box);
  mark(boxPush.pushBox);
  if (mapPlay.bomb.bombArmed || mapPlay.bomb.fireActive) {
    for (int box : mapPlay.bomb.destroyedBoxes) mark(box);
  }
  return may;
}

}  // namespace

void drawStillBoxDepth() {
  // The menu's player drops its bomb during the frame, and its blast is worked out only then.
  if (play.menuActive) return;
  const std::array<bool, maxBoxes>& may = boxesThatMayChange();
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDisable(GL_TEXTURE_2D);
  const int count = std::min(world.boxCount, maxBoxes);
  for (int l = 0; l < count; ++l) {
    const Box& b = world.boxes[l];
    // A sinking box moves in the pass itself.
    if (b.cellX == -1 || !b.visible || b.KutuDusebilir || may[static_cast<size_t>(l)]) continue;
    drawBoxFaces(b);
  }
  glEnable(GL_TEXTURE_2D);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void bounceOffBox(BallisticBody& body, const Box& box, float topMargin) {
  Vector3& p = body.pos;
  Vector3& v = body.vel;
  if (!inGrownBox(p, box)) return;
  const float bottom = bottomOf(box), top = topOf(box);
  if (p.y() - bottom < bottomReach) {
    v.y() *= bounceFactor;
    p.y() = bottom;
  }
  if (top - p.y() < topMargin) {
    v.y() *= bounceFactor;
    p.y() = top;
    return;
  }
  const float x0 = box.corners[4].x(), x1 = box.corners[7].x();
  const float z0 = box.corners[4].z(), z1 = box.corners[5].z();
  if ((v.x() >= nearSide && p.x() <= x0 - nearSide) || (v.x() < nearSide && p.x() >= x1 - nearSide)) {
    v.x() *= bounceFactor;
  }
  if ((v.z() < nearSide && p.z() >= z1 - nearSide) || (v.z() >= nearSide && p.z() <= z0 - nearSide)) {
    v.z() *= bounceFactor;
  }
}

// onBox holds only while a pass finds the player on a moving box; left set, it would carry the
// player along with the mover after he stepped off.
void runBoxPass() {
  mymd2.onBox = 0;
  const int count = std::min(world.boxCount, maxBoxes);
  for (int l = 0; l < count; ++l) passBox(l);
}

void landOnBox() {
  const int u = play.boxUnder;
  if (u < 0 || u >= std::min(world.boxCount, maxBoxes) || !play.landingAllowed) return;
  Box& b = world.boxes[u];
  Md2Model& p = mymd2;
  BallisticBody& body = player.jumpBody;
  if (!overTopRegion(body.pos, b)) {
    player.jumping = 1;  // walked off its edge: down as from a jump
    if (p.position.y() < 24.0f) player.jumping = 0;
  }
  if (p.onBox && validMover(p.IDBOX)) {
    const BoxMover& m = world.boxMovers[p.IDBOX];
    if (m.axis >= 0 && m.axis <= 2) p.position.XYZ[moverComponent(m.axis)] += m.speed;
  }
  const Vector3 probe = body.pos - vec3(0, 20, 0);
  if (!inGrownBox(probe, b)) return;
  const float top = topOf(b);
  if (top - probe.y() < 30.0f) {
    b.playerOnTop = 1;
    body.vel.y() = 0;
    p.position.y() = top + standHeight;
    player.jumping = 0;
    p.setAnimation(0);  // as a landing on the ground, the guns keep theirs
    play.idleOnRelease = 1;
    player.jumpAnimActive = 0;
  } else if (play.ghostUntil != 1) {
    p.position.x() -= p.direction.x();
    p.position.z() -= p.direction.z();
  }
}
