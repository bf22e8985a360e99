// Boxes in play: moving boxes, the per-box pass (bounces, riding, sinking, destruction, the
// pieces and the power-ups a destroyed box leaves), the six textured faces, landing on a box top
// and the side push-back, and the Ctrl push with the fall that may follow it.
#pragma once

#include "world/ballistic_body.h"
#include "world/world_records.h"

// Session-long push state; one box moves or falls at a time.
struct BoxPush {
  int pushBox = -1;                  // the box being pushed or falling
  int pushing[4] = {0, 0, 0, 0};     // one flag per direction: +x, -z, -x, +z
  int boxFalling = 0;
  int fallLevels = 0;                // levels still to fall
};
extern BoxPush boxPush;

// The coordinate (0 x, 1 y, 2 z) that a mover's axis (0 x, 1 z, 2 y) moves.
int moverComponent(int axis);

// Steps every moving box along its axis, turning it round at either end of its travel.
void moveBoxes();

// Bounces a free body off a box: off its bottom and its top (within `topMargin` of it), else off
// the side it moves against.
void bounceOffBox(BallisticBody& body, const Box& box, float topMargin);

// The pass over every box slot: bounces, riding, sinking, the explodable mark, destruction in
// fire, and the drawing of the box or, once it is gone, of its pieces and hidden power-ups.
void runBoxPass();

// The six faces of a box with their own textures, in the colour in force.
void drawBoxFaces(const Box& box);

// The depth alone of every box that the frame draws later exactly where it stands now, laid
// down before the sky and the floor so that their pixels behind the boxes are never shaded; the
// box pass then draws those boxes over their own depth. Leaves texturing on.
void drawStillBoxDepth();

// Landing on the top of the box last passed over, riding a moving one, and the step back from its
// sides.
void landOnBox();

// Ctrl: starts pushing the box in front of the player one cell on, if it may go.
void startPush();

// The pushed box's step towards the next cell, then its fall, once a frame.
void stepBoxPush();
