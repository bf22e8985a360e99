// A picture on a quad of the 800 x 600 layer.
#include "game/screen_picture.h"

void drawScreenPicture(GLuint texture, float left, float top, float right, float bottom) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1);
  glVertex2f(left, top);
  glTexCoord2f(0, 0);
  glVertex2f(left, bottom);
  glTexCoord2f(1, 0);
  glVertex2f(right, bottom);
  glTexCoord2f(1, 1);
  glVertex2f(right, top);
  glEnd();
}
