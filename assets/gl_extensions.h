// The GL extension entry points the game cannot run without, fetched at startup.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

struct GlExtensions {
  PFNGLPOINTPARAMETERFARBPROC pointParameterf = nullptr;
  PFNGLPOINTPARAMETERFVARBPROC pointParameterfv = nullptr;
  PFNGLCOMPRESSEDTEXIMAGE2DARBPROC compressedTexImage2D = nullptr;
  float pointSize = 64.0f;
  float attenuation[3] = {0.0f, 0.0f, 0.0f};  // shared point distance attenuation
};
extern GlExtensions glx;

// Sets the shared attenuation vector and hands it to GL.
void setPointAttenuation(float a, float b, float c);
