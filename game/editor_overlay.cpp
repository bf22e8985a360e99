// The editor overlay: rows, legend, console, mini-map and selection markers.
#include "game/editor_overlay.h"

#include <GL/gl.h>

#include <cmath>

#include "assets/font.h"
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
// The mini-map in the 800 x 600 layer: a square of miniMapSquare per cell, miniMapPitch apart,
// the first one's top-left corner at (miniMapLeft, miniMapTop).
constexpr int miniMapCells = 32;
constexpr float miniMapLeft = 470.0f, miniMapTop = 245.0f;
constexpr float miniMapPitch = 10.0f, miniMapSquare = 5.0f;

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
// cyan; the player's cell blue. Submitted as one array: a thousand squares a frame.
void drawEditorMiniMap() {
  if (!play.editorActive) return;
  struct Colour {
    GLubyte r, g, b;
  };
  static GLfloat corners[miniMapCells * miniMapCells * 4][2];
  static Colour colours[miniMapCells * miniMapCells * 4];
  int v = 0;
  for (int x = 0; x < miniMapCells; ++x) {
    for (int z = 0; z < miniMapCells; ++z) {
      const Cell& c = world.grid[x][z][0];
      Colour colour = {25, 255, 255};
      if (x == mymd2.cellX && z == mymd2.cellZ) {
        colour = {0, 0, 255};
      } else if (c.hasGate) {
        colour = {0, 0, 128};
      } else if (c.explodable) {
        colour = {0, 255, 0};
      } else if (c.solid) {
        colour = {255, 0, 0};
      }
      const float left = miniMapLeft + miniMapPitch * static_cast<float>(x);
      const float top = miniMapTop + miniMapPitch * static_cast<float>(z);
      const float side = miniMapSquare;
      const GLfloat square[4][2] = {
          {left, top + side}, {left, top}, {left + side, top}, {left + side, top + side}};
      for (const auto& corner : square) {
        corners[v][0] = corner[0];
        corners[v][1] = corner[1];
        colours[v++] = colour;
      }
    }
  }
  // The texture-coordinate array stays enabled for the meshes; nothing here feeds it.
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, corners);
  glColorPointer(3, GL_UNSIGNED_BYTE, 0, colours);
  glDrawArrays(GL_QUADS, 0, v);
  glDisableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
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
