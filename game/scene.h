// The 3D scene around the player: where the camera stands for each view, the sky box, the
// floor with the editor cursor, the player's shadow and the attract walk's marker lines.
//
// GL state the passes share: the blend function is the one startup sets (source alpha, one) and
// nobody changes it; a pass that turns blending on or depth writes off turns them back before it
// returns, so the next pass finds opaque drawing with depth writes.
#pragma once

#include "core/math.h"

// Where the player's shadow lies; its y is the height of what the player stands above.
extern Vector3 shadowPos;

// Eye and centre for the view in force: the attract view in the menu, third person under player
// control, first person, and the UFO view, which wins while the UFO flies. Shows or hides the
// two gun models with the view.
void placeCamera();
// The draw colour back to the global colour, and the view from the camera.
void lookThroughCamera();

// The six sky faces around the player, each texture clamped at its edges. For a frame that
// draws the floor after it: the floor's depth is laid down first where the sky could show, so
// that the sky's pixels under the floor are never shaded.
void drawSkyBox();
// An area of the floor plane, x0..x1 by z0..z1.
struct Rect {
  float x0, z0, x1, z1;
};
// What the floor tiles cover for the current MapSize; empty (x1 <= x0) when no tile fits.
Rect floorExtent();
// The editor cursor square, then the floor tiles over the map and five tile rows beyond either
// side in z. Drawn opaque with depth writes.
void drawFloor();
// The same quads' depth alone, the colours left as they are; leaves texturing on.
void drawFloorDepth();

// Swings the third-person offset 6 units a frame towards the side cameraSide names, up to the
// swing limit, and stops it where the eye would enter a solid cell.
void swingCameraOffset();

// The shadow's height: the top of the box the player rides or stands above, else the floor.
void updateShadowHeight();
// Follows the player in x and z and draws the shadow, smaller the higher the player is.
void drawShadow();

// White lines from the world origin along the attract walk's facing and towards its target.
void drawMarkerLines(const Vector3& facing, const Vector3& toTarget);
