/*
 * Holds the shared extension state, and records the attenuation even while its entry point is
 * null.
 */
#include "assets/gl_extensions.h"

GlExtensions glx;

void setPointAttenuation(float a, float b, float c) {
  glx.attenuation[0] = a;
  glx.attenuation[1] = b;
  glx.attenuation[2] = c;
  if (glx.pointParameterfv) glx.pointParameterfv(GL_POINT_DISTANCE_ATTENUATION_ARB, glx.attenuation);
}
