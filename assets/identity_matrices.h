// While one lives, the projection and model-view matrices are identity, so (-1, -1)..(1, 1) spans
// the viewport whatever the caller's camera is; the model-view matrix is the current one. The
// caller's matrices come back when it goes, with the model-view matrix current again.
#pragma once

#include <GL/gl.h>

class IdentityMatrices {
 public:
  IdentityMatrices() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
  }
  ~IdentityMatrices() {
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
  }
  IdentityMatrices(const IdentityMatrices&) = delete;
  IdentityMatrices& operator=(const IdentityMatrices&) = delete;
};
