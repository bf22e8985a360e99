// The startup notice: its text, its time on screen and its drawing.
#include "game/notice.h"

#include <GL/gl.h>

#include "assets/font.h"
#include "assets/identity_matrices.h"
#include "core/shell.h"

namespace {

// Replaced by each notice; cleared once the notice has had its time.
struct Notice {
  std::string text;
  bool started = false;
  uint32_t since = 0;  // frameTime of its first frame
};
Notice notice;

// The band under the text covers the small font's ascent and descent round its baseline.
void drawBand() {
  const int baselineFromBottom = 767 - 61 - kNoticeY;
  drawBlackBand(baselineFromBottom - 10, baselineFromBottom + 28);
}

}  // namespace

void drawBlackBand(int bottom, int top) {
  const IdentityMatrices identity;
  glMatrixMode(GL_PROJECTION);
  glOrtho(0, 1024, 0, 768, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glColor3f(0.0f, 0.0f, 0.0f);
  glRecti(0, bottom, 1024, top);
}

void postNotice(const std::string& text) { notice = Notice{text}; }

void drawNotice() {
  if (notice.text.empty()) return;
  if (!notice.started) {
    notice.started = true;
    notice.since = shell.frameTime;
  }
  if (msSince(notice.since) >= kNoticeMs) {
    notice = Notice{};
    return;
  }
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glViewport(0, 0, 1024, 768);
  drawBand();
  glColor3f(1.0f, 0.85f, 0.35f);
  drawText(smallFont, 20, kNoticeY, "%s", notice.text.c_str());
  glPopAttrib();
}
