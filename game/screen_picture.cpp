// A picture on a quad of the 800 x 600 layer.
#include "game/screen_picture.h"

void drawScreenPicture(GLuint texture, float left, float top, float right, float bottom,
                       RowOrder rows) {
  const float topT = rows == RowOrder::LastRowOnTop ? 1.0f : 0.0f;
  const float bottomT = 1.0f - topT;
  glBindTexture(GL_TEXTURE_2D, texture);
  glBegin(GL_QUADS);
  glTexCoord2f(0, topT);
  glVertex2f(left, top);
  glTexCoord2f(0, bottomT);
  glVertex2f(left, bottom);
  glTexCoord2f(1, bottomT);
  glVertex2f(right, bottom);
  glTexCoord2f(1, topT);
  glVertex2f(right, top);
  glEnd();
}
