// The property lines of the nine modes, one table per mode: each line's text, the field it shows
// and changes, its step and its bounds. The overlay's rows, S and W, and D and A all walk the same
// tables. A line whose element does not exist changes and shows nothing.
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

// Edits stop at the texture table's last slot, at the last power-up kind and at the map's
// extent; counts and rates never go below 0.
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

// ---- Boxes ----

// axis 0 x, 1 levels, 2 z.
void resize(Box& b, int axis, int sign) {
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
  blasts.push_back(makeBoxBlast(b, box));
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
  addPowerUp(boxPowerUp(b, box));
  b.hasPowerUp = 1;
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
  addBoxMover(box, e.HareketYonu, e.HareketMesafe);
}

// ---- The line tables ----

// Where a line's value lives: one int or one float of the current element, or nowhere when there
// is no element to show it of (then the line shows and changes nothing).
struct Field {
  int32_t* i = nullptr;
  float* f = nullptr;
  Field() = default;
  Field(int32_t* p) : i(p) {}
  Field(float* p) : f(p) {}
  explicit operator bool() const { return i != nullptr || f != nullptr; }
};

// How D and A keep a stepped value in bounds.
enum class Bound {
  None,
  AtLeast,  // not below low; a float landing within rounding of low becomes low
  Between,  // from low to high
  Wrap,     // from low to high, past one end to the other
  Entry,    // next / previous entry of the table `count` sizes, wrapping
};

struct PropertyLine;
using Getter = Field (*)();
// A line whose change does more than step its value (moves, grid marks, tables).
using Rule = void (*)(const PropertyLine& line, Field value, int sign);
// A row that names its value instead of printing it with the label.
using Text = std::string (*)(const char* label, Field value);

struct PropertyLine {
  const char* label = nullptr;  // the row's printf format for the value; null: no text
  Getter get = nullptr;         // null: a line with nothing on it
  float step = 0;               // what D adds and A takes away
  Bound bound = Bound::None;
  float low = 0, high = 0;
  size_t (*count)() = nullptr;  // Entry: the size of the element's table
  Rule rule = nullptr;
  Text text = nullptr;
};

PropertyLine blank() { return {}; }

// Line 0 of most modes: which element is the current one.
PropertyLine entry(const char* label, Getter get, size_t (*count)()) {
  PropertyLine l;
  l.label = label;
  l.get = get;
  l.bound = Bound::Entry;
  l.count = count;
  return l;
}

PropertyLine number(const char* label, Getter get, float step, Bound bound = Bound::None,
                    float low = 0, float high = 0) {
  PropertyLine l;
  l.label = label;
  l.get = get;
  l.step = step;
  l.bound = bound;
  l.low = low;
  l.high = high;
  return l;
}

PropertyLine ruled(const char* label, Getter get, Rule rule) {
  PropertyLine l;
  l.label = label;
  l.get = get;
  l.rule = rule;
  return l;
}

PropertyLine withText(PropertyLine l, Text text) {
  l.text = text;
  return l;
}

PropertyLine withRule(PropertyLine l, Rule rule) {
  l.rule = rule;
  return l;
}

void stepValue(const PropertyLine& l, Field v, int sign) {
  if (l.bound == Bound::Entry) {
    stepIndex(*v.i, l.count(), sign);
    return;
  }
  if (v.f) {
    float next = *v.f + l.step * static_cast<float>(sign);
    if (l.bound == Bound::AtLeast && next < l.low + floatSlack) next = l.low;
    *v.f = next;
    return;
  }
  const int32_t low = static_cast<int32_t>(l.low), high = static_cast<int32_t>(l.high);
  int32_t next = *v.i + static_cast<int32_t>(l.step) * sign;
  switch (l.bound) {
    case Bound::AtLeast: next = std::max(next, low); break;
    case Bound::Between: next = std::clamp(next, low, high); break;
    case Bound::Wrap: {
      const int32_t n = high - low + 1;
      next = low + ((next - low) % n + n) % n;
      break;
    }
    default: break;
  }
  *v.i = next;
}

// ---- Getters: the current element's fields ----

Box& currentBox() { return world.boxes[world.currentBox]; }

template <auto member>
Field ofBox() {
  return haveBox() ? Field(&(currentBox().*member)) : Field();
}

// The texture index of the face "Box Yön" names.
Field boxFace() {
  return haveBox() ? Field(&currentBox().faceTextures[std::clamp(currentBox().BoxYon, 0, 5)])
                   : Field();
}

Field moverSpeed() {
  BoxMover* m = haveBox() ? currentBoxMover() : nullptr;
  return m ? Field(&m->speed) : Field();
}

Field moverDistance() { return haveBox() ? Field(&editorSettings.HareketMesafe) : Field(); }

template <auto member>
Field ofCreature() {
  if (!validIndex(world.currentCreature, world.creatures.size())) return {};
  return &(world.creatures[world.currentCreature].*member);
}

// The cursor has no lines of its own; shown on the creature lines, it can be placed by its values.
template <int axis>
Field cursor() {
  return &editorSettings.placeCursor.XYZ[axis];
}

size_t towerCount() { return std::min(world.towers.size(), world.towerParams.size()); }

template <auto member>
Field ofTower() {
  if (!validIndex(world.currentTower, towerCount())) return {};
  return &(world.towerParams[world.currentTower].*member);
}

template <auto member>
Field ofObject() {
  if (!validIndex(world.currentObject, world.mapObjects.size())) return {};
  return &(world.mapObjects[world.currentObject].*member);
}

Field objectBlok() {
  if (!validIndex(world.currentObject, world.mapObjects.size())) return {};
  return &world.objectBlok[world.currentObject];
}

template <int point, int axis>
Field laserPoint() {
  if (!validIndex(world.currentLaser, world.lasers.size())) return {};
  Laser& l = world.lasers[world.currentLaser];
  return &(point == 1 ? l.Point1 : l.Point2).XYZ[axis];
}

bool haveDoor() {
  return validIndex(world.currentDoor, std::min<size_t>(world.doors.size(), maxDoors));
}

template <auto member>
Field ofDoor() {
  return haveDoor() ? Field(&(world.doors[world.currentDoor].*member)) : Field();
}

Field doorBlok() { return haveDoor() ? Field(&world.doorBlok[world.currentDoor]) : Field(); }

Field doorCode() {
  if (!haveDoor() || !validIndex(world.currentDoor, world.doorCodes.size())) return {};
  return &world.doorCodes[world.currentDoor];
}

// ---- The tables ----

template <MoveAxis axis>
void moveCursor(const PropertyLine&, Field, int sign) {
  moveCurrent(axis, sign);  // as the keypad moves it
}

const PropertyLine creatureLines[] = {
    entry("Aktif Yaratik %d  ", [] { return Field(&world.currentCreature); },
          [] { return world.creatures.size(); }),
    ruled("X: %f  ", cursor<0>, moveCursor<MoveAxis::X>),
    ruled("Y: %f  ", cursor<1>, moveCursor<MoveAxis::Level>),
    ruled("Z: %f  ", cursor<2>, moveCursor<MoveAxis::Z>),
    blank(), blank(), blank(), blank(), blank(), blank(),
    // Lowering stops at one step: at 0 health the creature would die under the editor.
    ruled("Yaratik Hak %d  ", ofCreature<&Md2Model::Hak>,
          [](const PropertyLine&, Field hak, int sign) {
            if (sign > 0) {
              world.creatures[world.currentCreature].maxHak += 10;
              *hak.i += 10;
            } else if (*hak.i > 10) {
              *hak.i -= 10;
            }
          }),
    // The animation speeds up and slows down with the run; it never stops.
    ruled("Yaratik Kosma Hizi %f  ", ofCreature<&Md2Model::KosmaHizi>,
          [](const PropertyLine&, Field speed, int sign) {
            Md2Model& c = world.creatures[world.currentCreature];
            const bool stopped = *speed.f < 0.1f - floatSlack || c.animFps <= 0.4f + floatSlack;
            if (sign < 0 && stopped) return;
            const float next = *speed.f + 0.1f * static_cast<float>(sign);
            *speed.f = next < floatSlack ? 0.0f : next;
            c.animFps += 0.4f * static_cast<float>(sign);
          }),
    number("Yaratik Donme Hizi %d  ", ofCreature<&Md2Model::DonmeHizi>, 1, Bound::AtLeast),
    blank(), blank(),
};

template <MoveAxis axis>
void moveTheBox(const PropertyLine&, Field, int sign) {
  moveBox(axis, sign);
}

template <int axis>
void resizeTheBox(const PropertyLine&, Field, int sign) {
  resize(currentBox(), axis, sign);
}

const PropertyLine boxLines[] = {
    entry("Aktif Kutu %d  ", [] { return Field(&world.currentBox); }, boxesInUse),
    ruled("X: %f  ", ofBox<&Box::x>, moveTheBox<MoveAxis::X>),
    ruled("Y: %f  ", ofBox<&Box::y>, moveTheBox<MoveAxis::Level>),
    ruled("Z: %f  ", ofBox<&Box::z>, moveTheBox<MoveAxis::Z>),
    ruled("UzunX: %f  ", ofBox<&Box::UzunX>, resizeTheBox<0>),
    ruled("UzunY: %f  ", ofBox<&Box::UzunY>, resizeTheBox<1>),
    ruled("UzunZ: %f  ", ofBox<&Box::UzunZ>, resizeTheBox<2>),
    ruled("Patlayabilir %d  ", ofBox<&Box::Patlayabilir>,
          [](const PropertyLine&, Field, int sign) {
            if (sign > 0) toggleBlast(currentBox());
          }),
    number("AktifTextureID %d  ", boxFace, 1, Bound::Between, 0, lastTextureSlot),
    withText(withRule(number(nullptr, ofBox<&Box::powerUpKind>, 1, Bound::Between, 0,
                             lastPowerUpKind),
                      [](const PropertyLine& l, Field kind, int sign) {
                        stepValue(l, kind, sign);
                        remakePowerUp(currentBox());
                      }),
             [](const char*, Field kind) { return std::string(powerUpText(*kind.i)); }),
    // The axis of the next mover is the editor's, shown while there is a box to move.
    withText(number("Hareket Y\xF6n\xFC : %s", [] { return Field(&editorSettings.HareketYonu); }, 1,
                    Bound::Wrap, 0, 2),
             [](const char* label, Field axis) {
               static const char* const axes[3] = {"SAG", "\xDDLER\xDD", "YUKARI"};
               return haveBox() ? format(label, axes[std::clamp(*axis.i, 0, 2)]) : std::string();
             }),
    ruled("Hareket Mesafe : %d", moverDistance,
          [](const PropertyLine&, Field, int sign) { changeMoverDistance(currentBox(), sign); }),
    // The sign turns at each end of the travel; D and A change how fast, whichever way it goes.
    ruled("Hareket Hiz : %f", moverSpeed,
          [](const PropertyLine&, Field speed, int sign) {
            const float size = std::fabs(*speed.f) + 0.2f * static_cast<float>(sign);
            if (size > 0.2f - floatSlack) *speed.f = std::copysign(size, *speed.f);
          }),
    ruled("KutuDusebilir : %d", ofBox<&Box::KutuDusebilir>,
          [](const PropertyLine&, Field falls, int sign) { *falls.i = sign > 0 ? 1 : 0; }),
    number("AzalmaHizi : %f", ofBox<&Box::AzalmaHizi>, 0.1f, Bound::AtLeast),
    ruled("Box Y\xF6n : %d", ofBox<&Box::BoxYon>,
          [](const PropertyLine&, Field face, int sign) {
            *face.i = sign > 0 ? (*face.i + 1) % 6 : std::max(*face.i - 1, 0);
          }),
};

// Spikes and gold have one line each: the current piece.
const PropertyLine spikeLines[] = {
    entry("Aktif Diken %d  ", [] { return Field(&world.currentSpike); },
          [] { return world.spikes.size(); }),
    blank(), blank(), blank(), blank(), blank(), blank(), blank(), blank(), blank(),
};

const PropertyLine goldLines[] = {
    entry("Aktif Altin %d  ", [] { return Field(&world.currentGold); },
          [] { return world.golds.size(); }),
    blank(), blank(), blank(), blank(), blank(), blank(), blank(), blank(), blank(),
};

const PropertyLine towerLines[] = {
    entry("Aktif Kule %d  ", [] { return Field(&world.currentTower); }, towerCount),
    number("Mesafe %f  ", ofTower<&TowerParams::Mesafe>, 8.0f, Bound::AtLeast),
    number("Hasar %d  ", ofTower<&TowerParams::Hasar>, 4, Bound::AtLeast),
    number("Hiz %f  ", ofTower<&TowerParams::Hiz>, 0.4f, Bound::AtLeast),
    number("Frekans  %d", ofTower<&TowerParams::Frekans>, 40, Bound::AtLeast),
};

const PropertyLine puzzleLines[] = {
    entry("Aktif puzzle %d  ", [] { return Field(&world.currentPuzzle); },
          [] { return world.puzzles.size(); }),
    number("Yon %d  ",
           [] {
             return validIndex(world.currentPuzzle, world.puzzles.size())
                        ? Field(&world.puzzles[world.currentPuzzle].Yon)
                        : Field();
           },
           1, Bound::Wrap, 0, 2),
};

// D lengthens one arm of the cross (past the grid's longest side it marks nothing more); A
// shortens it and leaves the object unblocking.
void extent(const PropertyLine&, Field length, int sign) {
  if (sign > 0) {
    *length.i = std::min(*length.i + 1, gridX);
  } else {
    world.objectBlok[world.currentObject] = 0;
    *length.i = std::max(*length.i - 1, 0);
  }
}

const PropertyLine objectLines[] = {
    withText(entry("Obje isim %s  ", [] { return Field(&editorSettings.objectFileChoice); },
                   [] { return static_cast<size_t>(objectFiles()); }),
             [](const char* label, Field choice) {
               const int f = *choice.i;
               return f >= 0 && f < objectFiles() ? format(label, res.objectFileTable[f].c_str())
                                                  : std::string();
             }),
    entry("Aktif Obje %d  ", [] { return Field(&world.currentObject); },
          [] { return world.mapObjects.size(); }),
    ruled("Blok : %d  ", objectBlok,
          [](const PropertyLine&, Field blok, int sign) {
            const int o = world.currentObject;
            *blok.i = sign > 0 ? 1 : 0;
            if (sign < 0) return;
            markObjectCross(o, CrossMarks::Solid);
            if (isWarpGate(world.mapObjects[o])) markObjectCross(o, CrossMarks::Gate);
          }),
    ruled("carpisma X %d  ", ofObject<&ObjectDef::carpismaX>, extent),
    ruled("carpisma Y %d  ", ofObject<&ObjectDef::carpismaY>, extent),
    ruled("carpisma Z %d  ", ofObject<&ObjectDef::carpismaZ>, extent),
};

const PropertyLine laserLines[] = {
    entry("Aktif Lazer %d  ", [] { return Field(&world.currentLaser); },
          [] { return world.lasers.size(); }),
    number("Point1 X %f  ", laserPoint<1, 0>, 5.0f),
    number("Point1 Y %f  ", laserPoint<1, 1>, 5.0f),
    number("Point1 Z %f  ", laserPoint<1, 2>, 5.0f),
    number("Point2 X %f  ", laserPoint<2, 0>, 5.0f),
    number("Point2 Y %f  ", laserPoint<2, 1>, 5.0f),
    number("Point2 Z %f  ", laserPoint<2, 2>, 5.0f),
};

const PropertyLine doorLines[] = {
    entry("Aktif Kapi %d  ", [] { return Field(&world.currentDoor); },
          [] { return world.doors.size(); }),
    // Either key flips it; only D marks the cross again.
    ruled("Blok : %d  ", doorBlok,
          [](const PropertyLine&, Field blok, int sign) {
            *blok.i = 1 - *blok.i;
            if (sign > 0) markDoorCross(world.currentDoor);
          }),
    number("carpisma X %d  ", ofDoor<&Md2Model::carpismaX>, 1, Bound::AtLeast),
    number("carpisma Y %d  ", ofDoor<&Md2Model::carpismaY>, 1, Bound::AtLeast),
    number("carpisma Z %d  ", ofDoor<&Md2Model::carpismaZ>, 1, Bound::AtLeast),
    number("Sifre %d  ", doorCode, 1, Bound::AtLeast),
};

struct ModeLines {
  const PropertyLine* lines;
  int count;
};

template <size_t n>
constexpr ModeLines of(const PropertyLine (&lines)[n]) {
  return {lines, static_cast<int>(n)};
}

// In the order of EditorMode.
const ModeLines modeLines[editorModeCount] = {
    of(creatureLines), of(boxLines),    of(spikeLines),  of(goldLines), of(towerLines),
    of(puzzleLines),   of(objectLines), of(laserLines),  of(doorLines),
};

// The highlighted line of the current mode, or null when the highlight lies past its lines.
const PropertyLine* lineOfMode(int line) {
  const ModeLines& m = modeLines[static_cast<int>(editorSettings.mode)];
  return line >= 0 && line < m.count ? &m.lines[line] : nullptr;
}

}  // namespace

int propertyLineCount(EditorMode mode) { return modeLines[static_cast<int>(mode)].count; }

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
  const PropertyLine* l = lineOfMode(editorSettings.selectedProperty);
  const Field value = l && l->get ? l->get() : Field();
  if (value) {
    if (l->rule) {
      l->rule(*l, value, sign);
    } else {
      stepValue(*l, value, sign);
    }
  }
  if (haveBox()) computeCorners(world.boxes[world.currentBox]);
}

std::string propertyRowText(int line) {
  const PropertyLine* l = lineOfMode(line);
  const Field value = l && l->get ? l->get() : Field();
  if (!value) return "";
  if (l->text) return l->text(l->label, value);
  return value.f ? format(l->label, static_cast<double>(*value.f)) : format(l->label, *value.i);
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

size_t boxesInUse() {
  return world.boxCount > 0 ? static_cast<size_t>(std::min(world.boxCount, maxBoxes)) : 0;
}

bool haveBox() { return validIndex(world.currentBox, boxesInUse()); }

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
