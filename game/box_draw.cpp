// A box drawn as six quads, each with its own texture and the texture repeats of the box.
#include <GL/gl.h>

#include "core/resources.h"
#include "game/boxes.h"

namespace {

// Corner indices of each face: front (low z), bottom, top, left (low x), back (high z), right.
constexpr int faceCorners[6][4] = {{0, 4, 7, 3}, {0, 1, 2, 3}, {4, 5, 6, 7},
                                   {0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3}};

GLuint faceTexture(int slot) {
  return slot >= 0 && slot < 256 ? res.textureTable[slot] : 0;
}

}  // namespace

void drawBoxFaces(const Box& box) {
  // T0 and T2 repeat along x and z; the sides run in t from 1 at the bottom to T1 at the top, so
  // a picture's first row (its top) is at the top. Seen from outside, s runs left to right on
  // every side, the front included, and the top shows the picture's top away from the camera's
  // usual place on the +z side: marks and digits read the right way round.
  const float t0 = box.texRepeat[0], t1 = box.texRepeat[1], t2 = box.texRepeat[2];
  const float st[6][4][2] = {
      {{t0, 1}, {t0, t1}, {0, t1}, {0, 1}}, {{0, t2}, {0, 0}, {t0, 0}, {t0, t2}},
      {{0, 0}, {0, t2}, {t0, t2}, {t0, 0}}, {{0, 1}, {0, t1}, {t2, t1}, {t2, 1}},
      {{0, 1}, {0, t1}, {t0, t1}, {t0, 1}}, {{0, 1}, {0, t1}, {t2, t1}, {t2, 1}},
  };
  for (int f = 0; f < 6; ++f) {
    glBindTexture(GL_TEXTURE_2D, faceTexture(box.faceTextures[f]));
    glBegin(GL_QUADS);
    for (int k = 0; k < 4; ++k) {
      glTexCoord2f(st[f][k][0], st[f][k][1]);
      glVertex3fv(box.corners[faceCorners[f][k]].XYZ);
    }
    glEnd();
  }
}
