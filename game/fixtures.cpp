// Iron gates, puzzle panels, laser beams and the markers of hidden warp gates.
#include "game/fixtures.h"

#include <GL/gl.h>

#include "game/actors.h"
#include "game/play_state.h"
#include "world/elements.h"
#include "world/world.h"

namespace {

// Corner offsets inside the cell for each puzzle plane, texture coordinates shared.
const float puzzleCorners[3][4][3] = {
    {{2, 35, 35}, {2, 0, 35}, {2, 0, 0}, {2, 35, 0}},
    {{0, 35, 2}, {0, 0, 2}, {35, 0, 2}, {35, 35, 2}},
    {{33, 35, 0}, {33, 0, 0}, {33, 0, 35}, {33, 35, 35}},
};
const float quadTexCoords[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};

// The marker's texture corners before the spin turns them.
const float markerTexCoords[4][2] = {{-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, 0}, {0.5f, 0.5f}};
constexpr int markerSpinStep = 4;

void drawQuad(const Panel& p, const float (&texCoords)[4][2]) {
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(p.texture));
  glBegin(GL_QUADS);
  for (int k = 0; k < 4; ++k) {
    glTexCoord2f(texCoords[k][0], texCoords[k][1]);
    glVertex3fv(p.corners[k].XYZ);
  }
  glEnd();
}

bool playerAtGate(const ObjectDef& gate) {
  const int dz = mymd2.cellZ - gate.cellZ;
  return mymd2.cellX == gate.cellX && dz >= -1 && dz <= 1;
}

// Rises towards its full height while the player is away, solid again; sinks while he stands at
// it and frees its cell once it is low enough to step over.
void runIronGate(ObjectDef& gate) {
  Cell* origin = cellAt(gate.cellX, gate.cellLevel, gate.cellZ);
  float& y = gate.position.y();
  if (!playerAtGate(gate)) {
    if (static_cast<float>(gate.carpismaY - 1) * cellSize > y) {
      y += ironGateStep;
      if (origin) origin->solid = 1;
    }
  } else if (y < ironGateOpenDepth) {
    if (origin) origin->solid = 0;
  } else {
    y -= ironGateStep;
  }
}

}  // namespace

bool touchesBeam(const Vector3& p, const Vector3& q, const Vector3& a) {
  const Vector3 beam = q - p;
  const float span = dot(beam, beam);
  if (span == 0.0f) return false;  // a beam without length has no side to touch
  const float t = dot(beam, a - p) / span;
  if (t < 0.00001f || t > 1.0f) return false;
  return distance(a, p + beam * t) < laserReach;
}

// A plane number outside 0..2 (possible in a map file) has no corners and is not drawn.
void drawPuzzles() {
  glColor3fv(playSettings.globalColour);
  for (Panel& p : world.puzzles) {
    if (!p.visible || p.Yon < 0 || p.Yon > 2) continue;
    for (int k = 0; k < 4; ++k) {
      const float* c = puzzleCorners[p.Yon][k];
      p.corners[k] = vec3(c[0], c[1], c[2]);
    }
    glPushMatrix();
    glTranslatef(static_cast<float>(p.cellX) * cellSize, static_cast<float>(p.cellLevel) * cellSize,
                 static_cast<float>(p.cellZ) * cellSize);
    drawQuad(p, quadTexCoords);
    glPopMatrix();
  }
}

void runIronGates() {
  for (ObjectDef& o : world.mapObjects) {
    if (loadedFrom(o, "objects\\demircit.txt")) runIronGate(o);
  }
}

void drawGateMarkers() {
  glColor3f(0.2f, 0.0f, 1.0f);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  for (Panel& m : world.gateQuads) {
    if (!m.visible) continue;
    m.spinAngle = (m.spinAngle + markerSpinStep) % 360;
    const float c = cosTable[m.spinAngle], s = sinTable[m.spinAngle];
    float turned[4][2];
    for (int k = 0; k < 4; ++k) {
      const float x = markerTexCoords[k][0], y = markerTexCoords[k][1];
      turned[k][0] = x * c - y * s;
      turned[k][1] = x * s + y * c;
    }
    drawQuad(m, turned);
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glColor3fv(playSettings.globalColour);
}

void drawLasers() {
  glColor3f(1, 0, 0);
  glBegin(GL_LINES);
  for (const Laser& l : world.lasers) {
    glVertex3fv(l.Point1.XYZ);
    glVertex3fv(l.Point2.XYZ);
  }
  glEnd();
  glColor3fv(playSettings.globalColour);
  frameState.laserHit = 0;
  for (const Laser& l : world.lasers) {
    if (touchesBeam(l.Point1, l.Point2, mymd2.position)) {
      frameState.laserHit = 1;
      break;
    }
  }
}
