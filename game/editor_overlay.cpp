// The editor overlay: rows, legend, console, mini-map and selection markers.
#include "game/editor_overlay.h"

#include <GL/gl.h>

#include <cmath>

#include "assets/font.h"
#include "assets/texel_texture.h"
#include "core/input.h"
#include "core/resources.h"
#include "core/shell.h"
#include "game/actors.h"
#include "game/marker.h"
#include "game/play_commands.h"
#include "game/play_state.h"
#include "game/scene.h"
#include "platform/platform.h"
#include "world/editor.h"
#include "world/world.h"

namespace {

// The editor's refusals stay on the console this long.
constexpr uint32_t consoleShowMs = 4000;
// The mini-map in the 800 x 600 layer: a square of miniMapSquare per cell, miniMapPitch apart
// (the square is the first half of the pitch both ways), the first one's top-left corner at
// (miniMapLeft, miniMapTop).
constexpr int miniMapCells = 32;
constexpr float miniMapLeft = 470.0f, miniMapTop = 245.0f;
constexpr float miniMapPitch = 10.0f, miniMapSquare = 5.0f;
static_assert(2 * miniMapSquare == miniMapPitch, "the picture gives each square half its pitch");

// The marker colour: bright, so it shows over any floor.
constexpr float markerColour[3] = {1.0f, 1.0f, 0.0f};

// Over the cell (x, level y, z), standing on it.
void markCell(int x, int y, int z) {
  markerTriangle(vec3(static_cast<float>(x) * cellSize, static_cast<float>(y) * cellSize + 20.0f,
                      static_cast<float>(z) * cellSize));
}

template <class Table>
void markCurrent(const Table& table, int32_t current) {
  if (current < 0 || static_cast<size_t>(current) >= table.size()) return;
  const auto& e = table[current];
  markCell(e.cellX, e.cellLevel, e.cellZ);
}

void drawRows() {
  const EditorMode mode = editorSettings.mode;
  for (int k = 0; k < propertyLineCount(mode); ++k) {
    const std::string row = propertyRowText(k);
    if (row.empty()) continue;
    if (k == editorSettings.selectedProperty) {
      glColor3f(1, 0, 0);
    } else {
      glColor3f(1, 1, 1);
    }
    drawText(smallFont, 10, 10 + 20 * k, "%s", row.c_str());
  }
}

void drawLegend() {
  glColor3f(1, 1, 1);
  drawText(smallFont, 10, 520, "+ -  Yer Texture ID  %d", world.YerTextureID);
  drawText(smallFont, 10, 540, "* /  Map Size %d ", world.MapSize);
  const Vector3& p = mymd2.position;
  drawText(smallFont, 10, 560, "Ana Karakter Pos = %f %f %f", p.x(), p.y(), p.z());
  drawText(smallFont, 10, 580, "shadowPos.XYZ[1] %f ", shadowPos.y());
  drawText(smallFont, 10, 610, "mymd2.IDBOX  %d ", mymd2.IDBOX);
  drawText(smallFont, 700, 10, "F1 -> Harita Y\xFCkle");
  drawText(smallFont, 700, 30, "F2 -> Harita Kaydet");
  for (int m = 0; m < editorModeCount; ++m) {
    const EditorMode mode = static_cast<EditorMode>(m);
    drawText(smallFont, 700, 50 + 20 * m, modeLabel(mode), inMode(mode) ? 1 : 0);
  }
  if (!world.creatures.empty()) drawText(smallFont, 700, 230, "aci = %d", world.creatures[0].aci);
  drawText(smallFont, 700, 250, "DELETE -> Sil");
  drawText(smallFont, 700, 270, "PAGE UP -> Geri Al");
  drawText(smallFont, 700, 290, "PAGE DOWN -> Yinele");
}

void drawModeHints() {
  switch (editorSettings.mode) {
    case EditorMode::Creature: {
      drawText(smallFont, 10, 500, "INSERT -> Yaratik Ekle ");
      drawText(smallFont, 700, 540, "TAB -> MODEL SECME ");
      const int choice = editorSettings.modelChoice;
      if (choice >= 0 && choice < 32) {
        drawText(smallFont, 700, 560, "Dosya Yolu: %s", res.modelPathTable[choice].c_str());
      }
      break;
    }
    case EditorMode::Box: drawText(smallFont, 10, 500, "INSERT -> Kutu Ekle "); break;
    case EditorMode::Spike: drawText(smallFont, 10, 500, "INSERT -> Diken Ekle "); break;
    case EditorMode::Gold: drawText(smallFont, 10, 500, "INSERT -> Altin Ekle "); break;
    case EditorMode::Tower: drawText(smallFont, 10, 500, "INSERT -> Kule Ekle "); break;
    default: break;
  }
}

// The typed code line while it is open, and the editor's last refusal for a few seconds.
void drawConsole() {
  const bool typing = input.textEntryMode != 0;
  const bool said = !editorSettings.consoleLine.empty() &&
                    msSince(editorSettings.consoleTime) < consoleShowMs;
  if (!typing && !said) return;
  glColor3f(1, 1, 1);
  drawText(smallFont, 10, 380, "CONSOLE:");
  if (typing) {
    drawText(smallFont, 10, 400, "%s_", lineEnd(playCommands.typedLine, typedLineShown).c_str());
  }
  if (said) {
    glColor3f(1, 0, 0);
    drawText(smallFont, 10, 420, "%s", editorSettings.consoleLine.c_str());
  }
}

}  // namespace

void drawSelectionMarkers() {
  if (!play.editorActive) return;
  if (world.currentSpike < 0 && world.currentGold < 0 && world.currentTower < 0) return;
  const GLboolean textured = glIsEnabled(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_2D);
  glColor3fv(markerColour);
  glBegin(GL_TRIANGLES);
  markCurrent(world.spikes, world.currentSpike);
  markCurrent(world.golds, world.currentGold);
  markCurrent(world.towers, world.currentTower);
  glEnd();
  glColor3fv(playSettings.globalColour);
  if (textured) glEnable(GL_TEXTURE_2D);
}

// Solid cells red, explodable ones green and gate cells dark blue over that; open cells light
// cyan; the player's cell blue. One quad over a picture of 2 x 2 texels a cell: the first holds
// the cell's square, the other three the gap round it, clear so the alpha test leaves them out.
// Nearest sampling then sets exactly the pixels a square per cell would cover, for the cost of
// one quad instead of a thousand.
void drawEditorMiniMap() {
  if (!play.editorActive) return;
  struct Texel {
    GLubyte r, g, b, a;
  };
  constexpr int side = 2 * miniMapCells;
  Texel texels[side][side] = {};
  for (int x = 0; x < miniMapCells; ++x) {
    for (int z = 0; z < miniMapCells; ++z) {
      const Cell& c = world.grid[x][z][0];
      Texel colour = {25, 255, 255, 255};
      if (x == mymd2.cellX && z == mymd2.cellZ) {
        colour = {0, 0, 255, 255};
      } else if (c.hasGate) {
        colour = {0, 0, 128, 255};
      } else if (c.explodable) {
        colour = {0, 255, 0, 255};
      } else if (c.solid) {
        colour = {255, 0, 0, 255};
      }
      texels[2 * z][2 * x] = colour;
    }
  }
  // Made and let go within the frame: the picture changes as the player walks, and no texture
  // outlives the context it was made in.
  glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT);
  const GLuint texture = makeTexelTexture(GL_RGBA, side, side, GL_RGBA, texels);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.0f);
  glDisable(GL_CULL_FACE);
  const float left = miniMapLeft, top = miniMapTop;
  const float right = left + miniMapPitch * miniMapCells, bottom = top + miniMapPitch * miniMapCells;
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1);
  glVertex2f(left, bottom);
  glTexCoord2f(0, 0);
  glVertex2f(left, top);
  glTexCoord2f(1, 0);
  glVertex2f(right, top);
  glTexCoord2f(1, 1);
  glVertex2f(right, bottom);
  glEnd();
  glPopAttrib();
  glDeleteTextures(1, &texture);
  glColor3fv(playSettings.globalColour);
}

bool pickOnMiniMap(ScreenPoint at) {
  if (!play.editorActive || play.menuActive) return false;
  // Each square owns the pitch around it, so a click beside a square still finds it.
  const float layerX = static_cast<float>(at.x) * 800.0f / 1024.0f;
  const float layerY = static_cast<float>(at.y) * 600.0f / 768.0f;
  const float margin = (miniMapPitch - miniMapSquare) / 2.0f;
  const float column = std::floor((layerX - miniMapLeft + margin) / miniMapPitch);
  const float row = std::floor((layerY - miniMapTop + margin) / miniMapPitch);
  if (column < 0 || column >= miniMapCells || row < 0 || row >= miniMapCells) return false;
  pickColumn(static_cast<int>(column), static_cast<int>(row));
  return true;
}

// Shown again every frame, as the menu does: a file chooser hides it when it closes.
void keepPointerOverOverlay() {
  const int shown = play.editorActive && !play.menuActive ? 1 : 0;
  // The menu and an open keypad keep the pointer they show.
  if (shown) {
    platform().showCursor(true);
  } else if (input.mapPointer && !play.menuActive && input.keypadOpen != 1) {
    platform().showCursor(false);
  }
  input.mapPointer = shown;
}

void drawEditorOverlay() {
  if (!play.editorActive) return;
  drawRows();
  drawLegend();
  drawModeHints();
  drawConsole();
  glColor3fv(playSettings.globalColour);
}
