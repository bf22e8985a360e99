#include "app/startup.h"

#include <GL/gl.h>

#include <cstring>

#include "app/shell.h"
#include "app/window_procedure.h"
#include "assets/gl_extensions.h"
#include "assets/math.h"
#include "platform/platform.h"

namespace {

void fatal(const char* text, const char* caption) {
  platform().showMessage(text, caption, MessageIcon::Exclamation, true);
}

void setGlState() {
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClearDepth(1.0);
  glDepthFunc(GL_LEQUAL);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glAlphaFunc(GL_GREATER, 0.1f);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
}

bool hasExtension(const char* name) {
  const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return all && std::strstr(all, name) != nullptr;
}

// The fire columns, tower shots and gun particles are point sprites.
bool setUpPointSprites() {
  if (!hasExtension("GL_ARB_point_parameters")) {
    fatal("GL_ARB_point_parameters ad\xFD Extension ekran kart\xFD desteklememektedir",
          "Kapat\xFDl\xFDyor");
    return false;
  }
  glx.pointParameterf =
      reinterpret_cast<PFNGLPOINTPARAMETERFARBPROC>(platform().glProcAddress("glPointParameterfARB"));
  glx.pointParameterfv = reinterpret_cast<PFNGLPOINTPARAMETERFVARBPROC>(
      platform().glProcAddress("glPointParameterfvARB"));
  if (!glx.pointParameterf || !glx.pointParameterfv) {
    fatal("GL_ARB_point_parameters bulunamadi!", "\xE7\xFDk\xFDl\xFDyor");
    return false;
  }
  float maxSize = 0.0f;
  glGetFloatv(GL_POINT_SIZE_MAX_ARB, &maxSize);
  if (maxSize > 64.0f) maxSize = 64.0f;
  glx.pointSize = maxSize;
  glPointSize(maxSize);
  glx.pointParameterf(GL_POINT_FADE_THRESHOLD_SIZE_ARB, 60.0f);
  glx.pointParameterf(GL_POINT_SIZE_MIN_ARB, 1.0f);
  glx.pointParameterf(GL_POINT_SIZE_MAX_ARB, maxSize);
  glTexEnvf(GL_POINT_SPRITE_ARB, GL_COORD_REPLACE_ARB, 1.0f);
  setPointAttenuation(0.000025f, 0.000025f, 0.000025f);
  return true;
}

bool fetchTextureCompression() {
  glx.compressedTexImage2D = reinterpret_cast<PFNGLCOMPRESSEDTEXIMAGE2DARBPROC>(
      platform().glProcAddress("glCompressedTexImage2DARB"));
  if (!glx.compressedTexImage2D) {
    fatal("Texture s\xFDk\xFDst\xFDrma desteklenmemektedir! ", "C\xFDk\xFDl\xFDyor");
    return false;
  }
  return true;
}

}  // namespace

void setKeypadButtons() {
  struct Range {
    float x0, x1, y0, y1;
  };
  static const Range ranges[11] = {
      {378, 396, 598, 625}, {402, 420, 598, 625}, {428, 445, 598, 625}, {378, 396, 635, 662},
      {402, 422, 635, 662}, {429, 447, 635, 662}, {378, 396, 674, 700}, {402, 422, 674, 700},
      {429, 447, 674, 700}, {402, 422, 708, 736}, {429, 447, 708, 736}};
  for (int b = 0; b < 11; ++b) {
    const Range& r = ranges[b];
    Point2* p = input.keypadButtons[b].points;
    p[0] = {r.x0, r.y0};
    p[1] = {r.x0, r.y1};
    p[2] = {r.x1, r.y1};
    p[3] = {r.x1, r.y0};
    p[4] = {r.x0, r.y0};
  }
}

int startup(RenderWindow& window, int* keyState) {
  shell.mainWindow = &window;
  shell.keyState = keyState;
  setGlState();
  buildTrigTables();
  if (!setUpPointSprites()) return 0;
  if (!fetchTextureCompression()) return 0;
  setPointAttenuation(0.000022f, 0.000022f, 0.000022f);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  setKeypadButtons();
  glLineWidth(2.0f);
  return 1;
}

void shutdown() {
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}
