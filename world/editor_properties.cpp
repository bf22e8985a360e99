// The property lines of the nine modes: their texts as the overlay shows them, S and W to pick a
// line, D and A to change it. A line whose element does not exist changes and shows nothing.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "core/resources.h"
#include "core/shell.h"
#include "world/editor.h"
#include "world/editor_common.h"
#include "world/elements.h"

namespace {

constexpr int lineCounts[editorModeCount] = {15, 16, 10, 10, 5, 2, 6, 7, 6};

// Edits stop at the texture table's last slot, at the last power-up kind and at the map's
// extent; counts and rates never go below 0.
constexpr int lastTextureSlot = 255;
constexpr int lastPowerUpKind = 32;
// A float counter stepped down to 0 lands a rounding error off it.
constexpr float floatSlack = 1e-4f;

std::string format(const char* f, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* f, ...) {
  char text[256];
  va_list args;
  va_start(args, f);
  std::vsnprintf(text, sizeof text, f, args);
  va_end(args);
  return text;
}

// D: the next entry, wrapping from the last to 0; A: the previous one, from 0 to the last.
void stepIndex(int32_t& current, size_t count, int sign) {
  if (count == 0) return;
  const int32_t n = static_cast<int32_t>(count);
  if (current < 0 || current >= n) {
    current = sign > 0 ? 0 : n - 1;
    return;
  }
  current = (current + sign + n) % n;
}

// v + step when that stays at or above 0 (within rounding), else 0.
float stepFloor0(float v, float step) {
  const float next = v + step;
  return next < floatSlack ? 0.0f : next;
}
int32_t stepFloor0(int32_t v, int32_t step) { return std::max(v + step, 0); }

// ---- Creatures ----

void changeCreature(int line, int sign) {
  if (line >= 1 && line <= 3) {
    // The placement cursor, moved as the keypad moves it.
    moveCurrent(line == 1 ? MoveAxis::X : line == 2 ? MoveAxis::Level : MoveAxis::Z, sign);
    return;
  }
  if (line == 0) {
    stepIndex(world.currentCreature, world.creatures.size(), sign);
    return;
  }
  if (!validIndex(world.currentCreature, world.creatures.size())) return;
  Md2Model& c = world.creatures[world.currentCreature];
  switch (line) {
    case 10:
      // Lowering stops at one step: at 0 health the creature would die under the editor.
      if (sign > 0) {
        c.maxHak += 10;
        c.Hak += 10;
      } else if (c.Hak > 10) {
        c.Hak -= 10;
      }
      break;
    case 11:
      if (sign < 0 && (c.KosmaHizi < 0.1f - floatSlack || c.animFps <= 0.4f + floatSlack)) break;
      c.KosmaHizi = stepFloor0(c.KosmaHizi, 0.1f * static_cast<float>(sign));
      c.animFps += 0.4f * static_cast<float>(sign);
      break;
    case 12:
      c.DonmeHizi = stepFloor0(c.DonmeHizi, sign);
      break;
    default:
      break;
  }
}

std::string creatureRow(int line) {
  const Vector3& cursor = editorSettings.placeCursor;
  switch (line) {
    case 0: return format("Aktif Yaratik %d  ", world.currentCreature);
    // The cursor has no lines of its own; shown here, it can be placed by its values.
    case 1: return format("X: %f  ", cursor.x());
    case 2: return format("Y: %f  ", cursor.y());
    case 3: return format("Z: %f  ", cursor.z());
    default: break;
  }
  if (!validIndex(world.currentCreature, world.creatures.size())) return "";
  const Md2Model& c = world.creatures[world.currentCreature];
  switch (line) {
    case 10: return format("Yaratik Hak %d  ", c.Hak);
    case 11: return format("Yaratik Kosma Hizi %f  ", c.KosmaHizi);
    case 12: return format("Yaratik Donme Hizi %d  ", c.DonmeHizi);
    default: return "";
  }
}

// ---- Boxes ----

void resize(Box& b, int line, int sign) {
  const int axis = line - 4;  // 0 x, 1 y, 2 z
  int32_t* sizes[3] = {&b.sizeX, &b.sizeLevels, &b.sizeZ};
  const int32_t origin[3] = {b.cellX, b.cellLevel, b.cellZ};
  const int32_t limit[3] = {mapSizeX, mapLevels, mapSizeZ};
  const int32_t next = *sizes[axis] + sign;
  // At least one cell, and never past the map's far edge.
  if (next < 1 || origin[axis] + next > limit[axis]) return;
  *sizes[axis] = next;
  float* lengths[3] = {&b.UzunX, &b.UzunY, &b.UzunZ};
  *lengths[axis] += cellSize * static_cast<float>(sign);
  // The side faces run their t from 1 down to texRepeat[1], so the height's repeat counts down.
  b.texRepeat[axis] += static_cast<float>(axis == 1 ? -sign : sign);
  rebuildSolid();
}

// An explodable box has one blast animation; switching it off removes that one.
void toggleBlast(Box& b) {
  const int box = world.currentBox;
  b.Patlayabilir = (b.Patlayabilir + 1) % 2;
  auto owned = [box](const Md2Model& m) { return m.ownerIndex == box; };
  auto& blasts = world.boxBlasts;
  if (b.Patlayabilir == 0) {
    blasts.erase(std::remove_if(blasts.begin(), blasts.end(), owned), blasts.end());
    return;
  }
  if (std::any_of(blasts.begin(), blasts.end(), owned)) return;
  Md2Model blast;
  const AnimRange breaking = {0, 10};
  blast.setAnimationRanges(&breaking, 1);
  const int face = std::clamp(b.faceTextures[std::clamp(b.BoxYon, 0, 5)], 0, lastTextureSlot);
  blast.load(shell.dataRoot + "MD2s\\BoxExplode2.md2", "",
             static_cast<int>(res.textureTable[face]), 1);
  blast.position = vec3(b.x + 20.0f, b.y + 2.0f, b.z + 20.0f);
  blast.animFps = 4.0f;
  blast.KosmaHizi = 0.8f;
  blast.animating = 1;
  blast.setAnimation(0);
  blast.wallClamp = 0;
  blast.ownerIndex = box;
  blasts.push_back(blast);
}

}  // namespace

void removeBoxPowerUps(int box) {
  std::vector<ObjectDef>& ups = world.powerUps;
  for (size_t i = ups.size(); i-- > 0;) {
    if (ups[i].ownerBox != box) continue;
    if (Cell* c = cellAt(ups[i].cellX, ups[i].cellLevel, ups[i].cellZ)) {
      if (c->powerUpIndex == static_cast<int32_t>(i)) {
        c->powerUpKind = 0;
        c->powerUpIndex = -1;
        c->reserved = -1;
      }
    }
    for (size_t j = i + 1; j < ups.size(); ++j) {
      Cell* c = cellAt(ups[j].cellX, ups[j].cellLevel, ups[j].cellZ);
      if (c && c->powerUpIndex == static_cast<int32_t>(j)) {
        c->powerUpIndex -= 1;
        c->reserved = c->powerUpIndex;
      }
    }
    ups.erase(ups.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

namespace {

// Each change of kind makes the box's power-up anew, with the pickup marks a map load would give
// it, so it can be picked up once the box is blown away. Kind 0 is no power-up at all.
void remakePowerUp(Box& b) {
  const int box = world.currentBox;
  removeBoxPowerUps(box);
  b.hasPowerUp = 0;
  if (b.powerUpKind == 0) return;
  ObjectDef p;
  p.cellX = b.cellX;
  p.cellLevel = b.cellLevel;
  p.cellZ = b.cellZ;
  p.powerUpKind = b.powerUpKind;
  p.ownerBox = box;
  p.position = vec3(b.x + 20.0f, b.y + 2.0f, b.z + 20.0f);
  loadPowerUpDefinition(p);
  b.hasPowerUp = 1;
  world.powerUps.push_back(p);
  const int32_t index = static_cast<int32_t>(world.powerUps.size()) - 1;
  if (Cell* c = cellAt(b.cellX, b.cellLevel, b.cellZ)) {
    c->powerUpKind = b.powerUpKind;
    c->powerUpIndex = index;
    c->reserved = index;
  }
}

// D from 0 gives the box a mover; D and A lengthen and shorten it; back at 0 the mover goes and
// the box stands again where the mover found it.
void changeMoverDistance(Box& b, int sign) {
  EditorSettings& e = editorSettings;
  const int box = world.currentBox;
  BoxMover* mover = currentBoxMover();
  e.HareketMesafe = std::max((mover ? mover->distance : 0) + sign, 0);
  if (mover) {
    mover->distance = e.HareketMesafe;
    if (e.HareketMesafe > 0) return;
    const Vector3 start = mover->start;
    world.boxMovers.erase(world.boxMovers.begin() + (mover - world.boxMovers.data()));
    b.x = start.x();
    b.y = start.y();
    b.z = start.z();
    b.currentY = b.y;
    b.cellX = cellOf(b.x);
    b.cellLevel = cellOf(b.y);
    b.cellZ = cellOf(b.z);
    rebuildSolid();
    return;
  }
  if (sign < 0) return;
  BoxMover m;
  m.axis = e.HareketYonu;
  m.distance = e.HareketMesafe;
  m.box = box;
  m.speed = 0.4f;
  m.start = vec3(b.x, b.y, b.z);
  world.boxMovers.push_back(m);
  // Moving boxes are marked in the grid from cell (0, 0, 0), as a map load marks them.
  for (const BoxMover& each : world.boxMovers) {
    if (each.box >= 0 && each.box < maxBoxes) {
      Box& moving = world.boxes[each.box];
      moving.cellX = moving.cellLevel = moving.cellZ = 0;
    }
  }
  rebuildSolid();
}

void changeBox(int line, int sign) {
  if (line == 0) {
    if (world.boxCount > 0) stepIndex(world.currentBox, std::min(world.boxCount, maxBoxes), sign);
    return;
  }
  if (line == 10) {
    editorSettings.HareketYonu = (editorSettings.HareketYonu + sign + 3) % 3;
    return;
  }
  if (!haveBox()) return;
  Box& b = world.boxes[world.currentBox];
  switch (line) {
    case 1: moveBox(MoveAxis::X, sign); break;
    case 2: moveBox(MoveAxis::Level, sign); break;
    case 3: moveBox(MoveAxis::Z, sign); break;
    case 4:
    case 5:
    case 6: resize(b, line, sign); break;
    case 7:
      if (sign > 0) toggleBlast(b);
      break;
    case 8: {
      int32_t& face = b.faceTextures[std::clamp(b.BoxYon, 0, 5)];
      face = std::clamp(face + sign, 0, lastTextureSlot);
      break;
    }
    case 9:
      b.powerUpKind = std::clamp(b.powerUpKind + sign, 0, lastPowerUpKind);
      remakePowerUp(b);
      break;
    case 11: changeMoverDistance(b, sign); break;
    case 12:
      // The sign turns at each end of the travel; D and A change how fast, whichever way it goes.
      if (BoxMover* m = currentBoxMover()) {
        const float size = std::fabs(m->speed) + 0.2f * static_cast<float>(sign);
        if (size > 0.2f - floatSlack) m->speed = std::copysign(size, m->speed);
      }
      break;
    case 13: b.KutuDusebilir = sign > 0 ? 1 : 0; break;
    case 14: b.AzalmaHizi = stepFloor0(b.AzalmaHizi, 0.1f * static_cast<float>(sign)); break;
    case 15: b.BoxYon = sign > 0 ? (b.BoxYon + 1) % 6 : std::max(b.BoxYon - 1, 0); break;
    default: break;
  }
}

std::string boxRow(int line) {
  static const char* const axes[3] = {"SAG", "\xDDLER\xDD", "YUKARI"};
  if (line == 0) return format("Aktif Kutu %d  ", world.currentBox);
  if (!haveBox()) return "";
  const Box& b = world.boxes[world.currentBox];
  switch (line) {
    case 1: return format("X: %f  ", b.x);
    case 2: return format("Y: %f  ", b.y);
    case 3: return format("Z: %f  ", b.z);
    case 4: return format("UzunX: %f  ", b.UzunX);
    case 5: return format("UzunY: %f  ", b.UzunY);
    case 6: return format("UzunZ: %f  ", b.UzunZ);
    case 7: return format("Patlayabilir %d  ", b.Patlayabilir);
    case 8: return format("AktifTextureID %d  ", b.faceTextures[std::clamp(b.BoxYon, 0, 5)]);
    case 9: return powerUpText(b.powerUpKind);
    case 10: return format("Hareket Y\xF6n\xFC : %s", axes[std::clamp(editorSettings.HareketYonu, 0, 2)]);
    case 11: return format("Hareket Mesafe : %d", editorSettings.HareketMesafe);
    case 12:
      if (!validIndex(world.currentMover, world.boxMovers.size())) return "";
      return format("Hareket Hiz : %f", world.boxMovers[world.currentMover].speed);
    case 13: return format("KutuDusebilir : %d", b.KutuDusebilir);
    case 14: return format("AzalmaHizi : %f", b.AzalmaHizi);
    case 15: return format("Box Y\xF6n : %d", b.BoxYon);
    default: return "";
  }
}

// ---- Towers, objects, puzzles, lasers, doors ----

void changeTower(int line, int sign) {
  if (line == 0) {
    stepIndex(world.currentTower, std::min(world.towers.size(), world.towerParams.size()), sign);
    return;
  }
  if (!validIndex(world.currentTower, std::min(world.towers.size(), world.towerParams.size()))) {
    return;
  }
  TowerParams& p = world.towerParams[world.currentTower];
  const float f = static_cast<float>(sign);
  switch (line) {
    case 1: p.Mesafe = stepFloor0(p.Mesafe, 8.0f * f); break;
    case 2: p.Hasar = stepFloor0(p.Hasar, 4 * sign); break;
    case 3: p.Hiz = stepFloor0(p.Hiz, 0.4f * f); break;
    case 4: p.Frekans = stepFloor0(p.Frekans, 40 * sign); break;
    default: break;
  }
}

std::string towerRow(int line) {
  if (line == 0) return format("Aktif Kule %d  ", world.currentTower);
  if (!validIndex(world.currentTower, std::min(world.towers.size(), world.towerParams.size()))) {
    return "";
  }
  const TowerParams& p = world.towerParams[world.currentTower];
  switch (line) {
    case 1: return format("Mesafe %f  ", p.Mesafe);
    case 2: return format("Hasar %d  ", p.Hasar);
    case 3: return format("Hiz %f  ", p.Hiz);
    case 4: return format("Frekans  %d", p.Frekans);
    default: return "";
  }
}

void changeObject(int line, int sign) {
  if (line == 0) {
    stepIndex(editorSettings.objectFileChoice, static_cast<size_t>(objectFiles()), sign);
    return;
  }
  if (line == 1) {
    stepIndex(world.currentObject, world.mapObjects.size(), sign);
    return;
  }
  const int o = world.currentObject;
  if (!validIndex(o, world.mapObjects.size())) return;
  ObjectDef& object = world.mapObjects[o];
  if (line == 2) {
    if (sign > 0) {
      world.objectBlok[o] = 1;
      markObjectCross(o, CrossMarks::Solid);
      if (isWarpGate(object)) markObjectCross(o, CrossMarks::Gate);
    } else {
      world.objectBlok[o] = 0;
    }
    return;
  }
  int* extents[3] = {&object.carpismaX, &object.carpismaY, &object.carpismaZ};
  if (line < 3 || line > 5) return;
  int& extent = *extents[line - 3];
  if (sign > 0) {
    // Past the grid's longest side a cross marks nothing more.
    extent = std::min(extent + 1, gridX);
  } else {
    world.objectBlok[o] = 0;
    extent = std::max(extent - 1, 0);
  }
}

std::string objectRow(int line) {
  if (line == 0) {
    const int f = editorSettings.objectFileChoice;
    return f >= 0 && f < objectFiles() ? format("Obje isim %s  ", res.objectFileTable[f].c_str())
                                       : "";
  }
  if (line == 1) return format("Aktif Obje %d  ", world.currentObject);
  const int o = world.currentObject;
  if (!validIndex(o, world.mapObjects.size())) return "";
  const ObjectDef& object = world.mapObjects[o];
  switch (line) {
    case 2: return format("Blok : %d  ", world.objectBlok[o]);
    case 3: return format("carpisma X %d  ", object.carpismaX);
    case 4: return format("carpisma Y %d  ", object.carpismaY);
    case 5: return format("carpisma Z %d  ", object.carpismaZ);
    default: return "";
  }
}

void changePuzzle(int line, int sign) {
  if (line == 0) {
    stepIndex(world.currentPuzzle, world.puzzles.size(), sign);
  } else if (line == 1 && validIndex(world.currentPuzzle, world.puzzles.size())) {
    int32_t& yon = world.puzzles[world.currentPuzzle].Yon;
    yon = ((yon + sign) % 3 + 3) % 3;
  }
}

std::string puzzleRow(int line) {
  if (line == 0) return format("Aktif puzzle %d  ", world.currentPuzzle);
  if (line != 1 || !validIndex(world.currentPuzzle, world.puzzles.size())) return "";
  return format("Yon %d  ", world.puzzles[world.currentPuzzle].Yon);
}

float* laserCoordinate(Laser& l, int line) {
  Vector3& point = line <= 3 ? l.Point1 : l.Point2;
  return &point.XYZ[(line - 1) % 3];
}

void changeLaser(int line, int sign) {
  if (line == 0) {
    stepIndex(world.currentLaser, world.lasers.size(), sign);
  } else if (line <= 6 && validIndex(world.currentLaser, world.lasers.size())) {
    *laserCoordinate(world.lasers[world.currentLaser], line) += 5.0f * static_cast<float>(sign);
  }
}

std::string laserRow(int line) {
  static const char* const texts[7] = {"",
                                       "Point1 X %f  ", "Point1 Y %f  ", "Point1 Z %f  ",
                                       "Point2 X %f  ", "Point2 Y %f  ", "Point2 Z %f  "};
  if (line == 0) return format("Aktif Lazer %d  ", world.currentLaser);
  if (line > 6 || !validIndex(world.currentLaser, world.lasers.size())) return "";
  Laser l = world.lasers[world.currentLaser];
  return format(texts[line], static_cast<double>(*laserCoordinate(l, line)));
}

void changeDoor(int line, int sign) {
  if (line == 0) {
    stepIndex(world.currentDoor, world.doors.size(), sign);
    return;
  }
  const int d = world.currentDoor;
  if (!validIndex(d, std::min<size_t>(world.doors.size(), maxDoors))) return;
  Md2Model& door = world.doors[d];
  switch (line) {
    case 1:
      world.doorBlok[d] = 1 - world.doorBlok[d];
      if (sign > 0) markDoorCross(d);
      break;
    case 2: door.carpismaX = stepFloor0(door.carpismaX, sign); break;
    case 3: door.carpismaY = stepFloor0(door.carpismaY, sign); break;
    case 4: door.carpismaZ = stepFloor0(door.carpismaZ, sign); break;
    case 5:
      if (validIndex(d, world.doorCodes.size())) {
        world.doorCodes[d] = stepFloor0(world.doorCodes[d], sign);
      }
      break;
    default: break;
  }
}

std::string doorRow(int line) {
  if (line == 0) return format("Aktif Kapi %d  ", world.currentDoor);
  const int d = world.currentDoor;
  if (!validIndex(d, std::min<size_t>(world.doors.size(), maxDoors))) return "";
  const Md2Model& door = world.doors[d];
  switch (line) {
    case 1: return format("Blok : %d  ", world.doorBlok[d]);
    case 2: return format("carpisma X %d  ", door.carpismaX);
    case 3: return format("carpisma Y %d  ", door.carpismaY);
    case 4: return format("carpisma Z %d  ", door.carpismaZ);
    case 5:
      return validIndex(d, world.doorCodes.size()) ? format("Sifre %d  ", world.doorCodes[d]) : "";
    default: return "";
  }
}

// Spikes and gold have one line each: the current piece.
void changeSpikeOrGold(int line, int sign) {
  if (line != 0) return;
  if (inMode(EditorMode::Spike)) {
    stepIndex(world.currentSpike, world.spikes.size(), sign);
  } else {
    stepIndex(world.currentGold, world.golds.size(), sign);
  }
}

}  // namespace

int propertyLineCount(EditorMode mode) { return lineCounts[static_cast<int>(mode)]; }

void nextLine() {
  int32_t& line = editorSettings.selectedProperty;
  line = (line + 1) % propertyLineCount(editorSettings.mode);
}

// The line is shared by every mode, so it may lie past the end of this mode's lines: W brings it
// to the last one.
void previousLine() {
  int32_t& line = editorSettings.selectedProperty;
  const int count = propertyLineCount(editorSettings.mode);
  line = line <= 0 || line > count ? count - 1 : line - 1;
}

void changeProperty(int sign) {
  const int line = editorSettings.selectedProperty;
  switch (editorSettings.mode) {
    case EditorMode::Creature: changeCreature(line, sign); break;
    case EditorMode::Box: changeBox(line, sign); break;
    case EditorMode::Spike:
    case EditorMode::Gold: changeSpikeOrGold(line, sign); break;
    case EditorMode::Tower: changeTower(line, sign); break;
    case EditorMode::Puzzle: changePuzzle(line, sign); break;
    case EditorMode::Object: changeObject(line, sign); break;
    case EditorMode::Laser: changeLaser(line, sign); break;
    case EditorMode::Door: changeDoor(line, sign); break;
  }
  if (haveBox()) computeCorners(world.boxes[world.currentBox]);
}

std::string propertyRowText(int line) {
  switch (editorSettings.mode) {
    case EditorMode::Creature: return creatureRow(line);
    case EditorMode::Box: return boxRow(line);
    case EditorMode::Spike: return line == 0 ? format("Aktif Diken %d  ", world.currentSpike) : "";
    case EditorMode::Gold: return line == 0 ? format("Aktif Altin %d  ", world.currentGold) : "";
    case EditorMode::Tower: return towerRow(line);
    case EditorMode::Puzzle: return puzzleRow(line);
    case EditorMode::Object: return objectRow(line);
    case EditorMode::Laser: return laserRow(line);
    case EditorMode::Door: return doorRow(line);
  }
  return "";
}

const char* powerUpText(int kind) {
  static const char* const texts[33] = {
      "PowerUp : Yok",
      "PowerUp : *1.25 Hiz",
      "PowerUp : *1.50 Hiz",
      "PowerUp : *1.75 Hiz",
      "PowerUp : *2.00 Hiz",
      "PowerUp : +30 Hak",
      "PowerUp : +60 Hak",
      "PowerUp : +1 Can",
      "PowerUp : +3 Can",
      "PowerUp : +1 Bomba mesafe",
      "PowerUp : +2 Bomba mesafe",
      "PowerUp : Yaratiklari Yavaslat *0.25",
      "PowerUp : Yaratiklari Yavaslat *0.1",
      "PowerUp : Yaratiklari Yavaslat *0.05",
      "PowerUp : Ates Hasar * 1.5",
      "PowerUp : Ates Hasar * 2.5",
      "PowerUp : Ates Hasar * 5.5",
      "PowerUp : +3 Bomba",
      "PowerUp : +5 Bomba",
      "PowerUp :  Remote Bomb+ 2",
      "PowerUp :  Remote Bomb+ 4",
      "PowerUp :  Ziplama 5 sny",
      "PowerUp :  Ziplama 10 sny",
      "PowerUp :  Ziplama 20 sny",
      "PowerUp :  Ziplama 40 sny",
      "PowerUp :  Ziplama 90 sny",
      "PowerUp :  Buzzy Mermi +5",
      "PowerUp :  Buzzy Mermi +10",
      "PowerUp :  +50 Gold ",
      "PowerUp :  Earth Quake ",
      "PowerUp :  Machine Gun Ammo +50 ",
      "PowerUp :YOU ARE A GHOST ",
      "PowerUp :U.F.O ",
  };
  return kind >= 0 && kind <= 32 ? texts[kind] : "";
}

bool haveBox() {
  return world.boxCount > 0 && world.currentBox >= 0 &&
         world.currentBox < std::min(world.boxCount, maxBoxes);
}

BoxMover* currentBoxMover() {
  for (BoxMover& m : world.boxMovers) {
    if (m.box == world.currentBox) return &m;
  }
  return nullptr;
}

int objectFiles() { return std::clamp(res.objectFileCount, 0, 32); }

void findCurrentMover() {
  const BoxMover* m = currentBoxMover();
  world.currentMover = m ? static_cast<int32_t>(m - world.boxMovers.data()) : -1;
  editorSettings.HareketMesafe = m ? m->distance : 0;
}
