// The lost game's last frame, kept and shown under its GAME OVER notice until the program ends.
#include "game/game_over.h"

#include <GL/gl.h>

#include <cstdio>
#include <vector>

#include "assets/font.h"
#include "assets/identity_matrices.h"
#include "core/shell.h"
#include "game/actors.h"
#include "game/notice.h"
#include "game/play_state.h"

namespace {

// Why the game was lost.
struct Reason {
  const char* text;
};
constexpr Reason kNoLives = {"no lives left"};
constexpr Reason kNoHealth = {"health below 0"};

// Set at the loss; the picture is read at the end of that frame.
struct LastFrame {
  Reason reason = kNoLives;
  GLint viewport[4] = {0, 0, 0, 0};
  std::vector<unsigned char> rgba;
};
LastFrame lastFrame;

constexpr int kBandTop = 330, kBandBottom = 430;  // window rows from the top of 768

void keepPicture() {
  glGetIntegerv(GL_VIEWPORT, lastFrame.viewport);
  const GLint w = lastFrame.viewport[2], h = lastFrame.viewport[3];
  lastFrame.rgba.assign(static_cast<size_t>(w > 0 ? w : 0) * static_cast<size_t>(h > 0 ? h : 0) * 4, 0);
  if (lastFrame.rgba.empty()) return;
  GLint drawBuffer = GL_BACK;
  glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
  glPushAttrib(GL_PIXEL_MODE_BIT);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glReadBuffer(static_cast<GLenum>(drawBuffer));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(lastFrame.viewport[0], lastFrame.viewport[1], w, h, GL_RGBA, GL_UNSIGNED_BYTE,
               lastFrame.rgba.data());
  glPopClientAttrib();
  glPopAttrib();
}

// The kept picture where it was read, through identity matrices: (-1, -1) is the viewport's
// lower-left corner.
void drawPicture() {
  if (lastFrame.rgba.empty()) return;
  glViewport(lastFrame.viewport[0], lastFrame.viewport[1], lastFrame.viewport[2], lastFrame.viewport[3]);
  const IdentityMatrices identity;
  glRasterPos2f(-1.0f, -1.0f);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glDrawPixels(lastFrame.viewport[2], lastFrame.viewport[3], GL_RGBA, GL_UNSIGNED_BYTE,
               lastFrame.rgba.data());
  glPopClientAttrib();
}

// A black band across the middle of the window.
void drawBand() {
  glViewport(0, 0, 1024, 768);
  drawBlackBand(768 - kBandBottom, 768 - kBandTop);
}

void drawCentred(const BitmapFont& font, int y, const char* text) {
  drawText(font, 512 - textWidth(font, text) / 2, y, "%s", text);
}

// The text adds its light to the black band under it.
void drawNoticeText() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glColor3f(1.0f, 0.25f, 0.1f);
  drawCentred(largeFont, 318, "GAME OVER");
  glColor3f(1.0f, 0.85f, 0.35f);
  drawCentred(smallFont, 347, lastFrame.reason.text);
}

void drawNotice(bool withPicture) {
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT |
               GL_COLOR_BUFFER_BIT);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_FOG);
  glDisable(GL_LIGHTING);
  if (withPicture) drawPicture();
  drawBand();
  drawNoticeText();
  glPopAttrib();
}

// The one way a lost game ends the program.
void endLostGame() { requestQuit(*shell.mainWindow); }

}  // namespace

// Lives below 0 end the game too: two lives lost in one frame must not let play go on. The
// menu's attract player cannot lose, so only play can end this way.
void checkLoss() {
  if (play.menuActive || play.gameOver) return;
  if (play.lives > 0 && mymd2.Hak >= 0) return;
  lastFrame.reason = play.lives <= 0 ? kNoLives : kNoHealth;
  std::fprintf(stderr, "blastwick: GAME OVER: %s\n", lastFrame.reason.text);
  play.gameOver = 1;
  play.gameOverSince = shell.frameTime;
  mymd2.playerControl = 0;
}

// Frames after the loss run showGameOver instead of the phases, so this one is the loss's own.
void holdLastFrame() {
  if (!play.gameOver) return;
  keepPicture();
  drawNotice(false);
}

void showGameOver() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  drawNotice(true);
  if (msSince(play.gameOverSince) >= kGameOverMs) endLostGame();
}
