// Bombs and fire: placement under Space, the blast worked out along the grid at once, the armed
// bomb, its detonation, fire damage to the player, and the fire columns that rise and sink over
// the burning cells for five seconds.
#include "game/bombs.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "assets/gl_extensions.h"
#include "audio/sound.h"
#include "core/resources.h"
#include "core/shell.h"
#include "game/actors.h"
#include "game/map_play.h"
#include "game/menu.h"
#include "game/model_rules.h"
#include "game/play_state.h"
#include "game/player.h"
#include "game/texture_slots.h"
#include "world/world.h"

BombState bombState;

namespace {

constexpr float facingThreshold = 0.7071067f;
constexpr uint32_t burnTime = 5000;    // ms a blast's cells burn
constexpr uint32_t growthTime = 3999;  // the fire rises until then, and sinks afterwards
constexpr uint32_t fireStepMs = 5;     // the fire's height changes at most this often

// The attract player's bombs are part of the menu's show and come out of no stock: the game
// starts with the bombs the player had, however long the menu ran.
void spendBomb(int& stock) {
  if (!play.menuActive) stock -= 1;
}

Cell* bombCellMarks() {
  const BombState& b = bombState;
  return cellAt(b.bombCell[0], b.bombCell[2], b.bombCell[1]);
}

// The cell in front of the player for his facing; a later test overrides an earlier one, and
// a facing that matches none (a diagonal) leaves the last bomb's cell as it was.
void pickTargetCell() {
  const float dx = mymd2.direction.x(), dz = mymd2.direction.z();
  const float t = facingThreshold;
  int step[2] = {0, 0};
  bool matched = false;
  auto match = [&](bool holds, int stepX, int stepZ) {
    if (!holds) return;
    step[0] = stepX;
    step[1] = stepZ;
    matched = true;
  };
  match(dx > t && dz < t, 1, 0);
  match(dx < t && dz > t, 0, 1);
  match(dx < -t && dz < t, -1, 0);
  match(dx > -t && dz < -t, 0, -1);
  int* cell = bombState.bombCell;
  if (matched) {
    cell[0] = mymd2.cellX + step[0];
    cell[1] = mymd2.cellZ + step[1];
  }
  cell[2] = mymd2.cellLevel;
}

// A bomb needs an open cell on the map with a floor under it: the ground or something solid.
bool canHoldBomb(int x, int level, int z) {
  const Cell* target = cellAt(x, level, z);
  if (!inMap(x, level, z) || !target || target->solid) return false;
  if (level < 1) return true;
  const Cell* below = cellAt(x, level - 1, z);
  return below && below->solid;
}

// The bomb's own row is always kept, so the blast around it stops one row short of the cap.
void addFireCell(int x, int level, int z, int offsetX, int offsetZ, bool bombsOwn) {
  BombRun& run = mapPlay.bomb;
  const size_t room = bombsOwn ? fireRows : fireRows - 1;
  if (run.fireCells.size() >= room) return;
  run.fireCells.push_back({x, level, z});
  run.fireOffsets.push_back({-offsetX, level, -offsetZ});
}

// Fire runs out along each axis up to the range. A solid cell closes its direction; from the
// first solid cell on, a run of explodable boxes is destroyed until anything else breaks the
// chain for good. An open cell without a floor under it neither burns nor closes the way.
void computeBlast() {
  BombState& b = bombState;
  BombRun& run = mapPlay.bomb;
  const int bx = cellOf(b.bombPos.x()), level = cellOf(b.bombPos.y()), bz = cellOf(b.bombPos.z());
  bool open[4] = {true, true, true, true};
  bool chain[4] = {true, true, true, true};
  for (int k = 1; k <= b.bombRange; ++k) {
    for (int d = 0; d < 4; ++d) {
      const int x = bx + k * blastDirections[d][0], z = bz + k * blastDirections[d][1];
      Cell* c = inMap(x, level, z) ? cellAt(x, level, z) : nullptr;
      if (!c) continue;
      if (c->solid || !open[d]) {
        open[d] = false;
        if (c->explodable && chain[d]) {
          run.destroyedBoxes.push_back(c->boxIndex);
        } else {
          chain[d] = false;
        }
        continue;
      }
      const Cell* below = cellAt(x, level - 1, z);
      if (level == 0 || (below && below->solid)) {
        addFireCell(x, level, z, k * blastDirections[d][0], k * blastDirections[d][1], false);
      }
    }
  }
  addFireCell(bx, level, bz, 0, 0, true);
  run.fireCellCount = static_cast<int>(run.fireOffsets.size());
}

// Each column stands at a random spot of the bomb's cell; every burning cell repeats it.
void placeFireColumns() {
  BombState& b = bombState;
  BombRun& run = mapPlay.bomb;
  for (int j = 0; j < fireColumnCount; ++j) {
    FireColumn& col = b.fireColumns[j];
    col.baseX = b.bombPos.x() - 20 + 40 * randomUnit();
    col.baseY = b.bombPos.y();
    col.baseZ = b.bombPos.z() - 20 + 40 * randomUnit();
    for (int i = 0; i < run.fireCellCount; ++i) {
      const FireCell& o = run.fireOffsets[i];
      b.firePoints[i][j] = vec3(col.baseX - 40.0f * o.x, col.baseY, col.baseZ - 40.0f * o.z);
    }
  }
}

void detonate() {
  BombRun& run = mapPlay.bomb;
  if (run.remotePlaced && play.weapon == 2) spendBomb(play.remoteBombs);
  run.bombArmed = 0;
  run.fireActive = 1;
  run.exploding = 1;
  bombModel.forceAnimation(0);
  for (const FireCell& f : run.fireCells) {
    if (Cell* c = cellAt(f.x, f.level, f.z)) c->fire = 1;
  }
}

void riseColumns() {
  BombState& b = bombState;
  BombRun& run = mapPlay.bomb;
  for (int j = 0; j < fireColumnCount; ++j) {
    FireColumn& col = b.fireColumns[j];
    if (b.bombPos.y() + 30 < b.firePoints[0][j].y()) {
      for (int i = 0; i < run.fireCellCount; ++i) b.firePoints[i][j].y() = b.bombPos.y();
      col.factor = randomUnit();
    }
    for (int i = 0; i < run.fireCellCount; ++i) b.firePoints[i][j].y() += col.riseSpeed * col.factor;
  }
}

void sinkColumns() {
  BombState& b = bombState;
  for (int j = 0; j < fireColumnCount; ++j) {
    FireColumn& col = b.fireColumns[j];
    col.factor = randomUnit();
    for (int i = 0; i < mapPlay.bomb.fireCellCount; ++i) b.firePoints[i][j].y() -= col.riseSpeed * col.factor;
  }
}

void clearBlastLists() {
  BombRun& run = mapPlay.bomb;
  run.destroyedBoxes.clear();
  run.fireCells.clear();
  run.fireOffsets.clear();
}

void putOutFire() {
  BombState& b = bombState;
  BombRun& run = mapPlay.bomb;
  for (const FireCell& f : run.fireCells) {
    if (Cell* c = cellAt(f.x, f.level, f.z)) c->fire = 0;
  }
  for (auto& row : b.firePoints) {
    for (Vector3& p : row) p.y() = b.bombPos.y();
  }
  clearBlastLists();
  run.fireActive = 0;
  run.bombReady = 1;
}

}  // namespace

void startBombs() {
  bombState = BombState{};
  // A column rises by its share of the rise speed; a share of 0 would leave the first fire flat.
  for (FireColumn& col : bombState.fireColumns) col.factor = randomUnit();
}

KeyResult placeBomb() {
  BombState& b = bombState;
  BombRun& run = mapPlay.bomb;
  const bool remote = play.weapon == 2;
  if (play.weapon != 1 && !remote) return KeyResult::Continue;
  if ((remote ? play.remoteBombs : play.bombs) <= 0 || !run.bombReady) return KeyResult::Continue;
  if (remote && run.bombArmed && b.fuseMs == REMOTE_FUSE) {
    b.fuseMs = 0.0f;  // goes off in the next frame
    run.bombReady = 0;
    return KeyResult::EndPress;
  }
  // One bomb at a time: the BOMB waits while a remote bomb lies armed.
  if (run.bombArmed) return KeyResult::Continue;
  if (remote) {
    b.fuseMs = REMOTE_FUSE;
  } else {
    spendBomb(play.bombs);  // spent even if the target refuses it
    b.fuseMs = 3000.0f;
  }
  pickTargetCell();
  if (!canHoldBomb(b.bombCell[0], b.bombCell[2], b.bombCell[1])) return KeyResult::EndPress;
  playSound(kSoundLighter);
  playSound(kSoundFuse);
  const float centreX = b.bombCell[0] * cellSize + 20, centreZ = b.bombCell[1] * cellSize + 20;
  b.bombPos = vec3(centreX, mymd2.position.y() - 15, centreZ);
  bombModel.position = b.bombPos;
  bombModel.restartClock();
  if (!remote) run.bombReady = 0;  // a remote bomb keeps it for the Space that sets it off
  run.bombArmed = 1;
  run.remotePlaced = remote ? 1 : 0;
  computeBlast();
  placeFireColumns();
  return KeyResult::Continue;
}

void updateArmedBomb() {
  BombState& b = bombState;
  if (!mapPlay.bomb.bombArmed) {
    b.placedTime = shell.frameTime;
    return;
  }
  if (Cell* c = bombCellMarks()) c->solid = 1;
  // The model keeps the bomb's cell: from its lowered height alone it would count itself a
  // level down on a box and sink through it, one level a frame.
  for (float& c : bombModel.position.XYZ) c = static_cast<float>(static_cast<int>(c));
  bombModel.position.y() -= 15;
  bombModel.cellX = b.bombCell[0];
  bombModel.cellZ = b.bombCell[1];
  bombModel.cellLevel = b.bombCell[2];
  bombModel.recomputeCell = 0;
  updateAndDraw(bombModel);
  b.detonationTime = shell.frameTime;
  if (static_cast<float>(msSince(b.placedTime)) > b.fuseMs) detonate();
}

// The blast itself costs a life; standing in the fire afterwards costs health every frame.
void burnPlayer() {
  const Cell* c = cellAt(mymd2.cellX, mymd2.cellLevel, mymd2.cellZ);
  if (!c || !c->fire || !playerOpenToHarm()) return;
  if (mapPlay.bomb.exploding) {
    playSound(kSoundPainYell);
    if (mapPlay.playerDead) {
      play.lives -= 1;
    } else {
      loseLife();
    }
    return;
  }
  mymd2.Hak -= 1;
  if (!isSoundPlaying(kSoundFireHurt)) playSound(kSoundFireHurt);
}

void updateFire() {
  BombState& b = bombState;
  BombRun& run = mapPlay.bomb;
  if (!run.fireActive) return;
  const uint32_t t = msSince(b.detonationTime);
  if (Cell* c = bombCellMarks()) c->solid = 0;
  stopSound(kSoundFuse);
  if (!isSoundPlaying(kSoundBombSmall) && run.exploding) {
    playSound(kSoundBombSmall);
    playSound(kSoundFire1);
    playSound(kSoundFire2);
  }
  setPointAttenuation(0.00002f, 0.0001f, 0.00002f);
  if (t <= growthTime) {
    fadeInMenu();
    run.exploding = 0;
    b.fireGrowTime = shell.frameTime;
    if (t > fireStepMs) run.fireHeight = std::min(run.fireHeight + 4, fireColumnCount);
    riseColumns();
  } else if (t <= burnTime) {
    if (msSince(b.fireGrowTime) > fireStepMs) run.fireHeight -= 1;
    if (run.fireHeight < 0) {
      run.fireHeight = 0;
      stopSound(kSoundFire2);
    }
    sinkColumns();
  } else {
    putOutFire();
  }
}

// The points go out row by row, each burning cell's row in turn, as the fire grows.
void drawFire() {
  const BombState& b = bombState;
  const BombRun& run = mapPlay.bomb;
  if (!run.fireActive) return;
  const int rows = std::clamp(run.fireCellCount, 0, fireRows);
  const int count = rows * std::clamp(run.fireHeight, 0, fireColumnCount);
  if (count == 0) return;
  glBindTexture(GL_TEXTURE_2D, res.textureTable[fireTexture]);
  glColor3f(1.0f, 0.4f, 0.0f);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glEnable(GL_POINT_SPRITE_ARB);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);  // point sprites make their own
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, &b.firePoints[0][0]);
  glDrawArrays(GL_POINTS, 0, count);
  glPopClientAttrib();
  glDisable(GL_POINT_SPRITE_ARB);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glColor3fv(playSettings.globalColour);
}

void silenceBombAndFire() {
  stopSound(kSoundFuse);
  stopSound(kSoundFire1);
  stopSound(kSoundFire2);
}
