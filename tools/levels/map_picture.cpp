// The top-down level picture: grid marks as cell colours, boxes by kind, elements as symbols.
#include "map_picture.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "canvas.h"
#include "game/actors.h"
#include "lettering.h"
#include "png_writer.h"
#include "world/elements.h"
#include "world/world.h"

namespace {

// Draws the current `world` as seen from above and saves it as a PNG. The map is too wide for one
// row, so it is cut after 64 cells into two strips, one below the other, and Painter::at hides
// that cut from the drawing functions. writeMapPicture runs them in layers, floor first, then
// cells, boxes, hazards, objects and creatures, and later layers cover earlier ones, so their
// order matters. The tables and `mymd2` are only read, so a map must have been built or loaded
// before.
constexpr int kCell = 18;            // pixels per cell
constexpr int kLeft = 34, kTop = 40;  // room for the z labels and the title
constexpr int kRuler = 16;           // x labels above each strip
constexpr int kStripCells = 64;
constexpr int kStripHeight = kRuler + mapSizeZ * kCell;
constexpr int kGap = 14;
constexpr int kLegend = 84;
constexpr int kWidth = kLeft + kStripCells * kCell + 12;
// The height follows from the parts stacked in it: title, two strips with their rulers, the gap
// between them and the legend.
constexpr int kHeight = kTop + 2 * kStripHeight + kGap + kLegend;

const Color kFloor = rgb(228, 235, 243), kGrid = rgb(206, 215, 226), kInk = rgb(30, 34, 44);
const Color kBox = rgb(112, 120, 134), kExplodable = rgb(222, 140, 60), kSinking = rgb(80, 190, 225);
const Color kSlider = rgb(236, 200, 40), kObject = rgb(150, 115, 190), kDoor = rgb(150, 95, 45);
const Color kRaised = rgb(40, 44, 58, 0.45f), kSpike = rgb(210, 40, 40), kGold = rgb(245, 200, 30);
const Color kGate = rgb(40, 90, 230), kTower = rgb(120, 60, 160), kCreature = rgb(60, 160, 80);
const Color kBoss = rgb(200, 40, 40), kPanel = rgb(30, 160, 160), kLaser = rgb(235, 30, 60);

// Holds the image and the font, and turns world units into pixels for the drawing functions.
struct Painter {
  Image img{kWidth, kHeight, rgb(250, 251, 253)};
  Lettering font;

  // Pixel of a world point (x, z) in units; the strip follows from x.
  Point at(float x, float z) const {
    // Cell x = 70 falls in strip 1 as column 6, so its left edge is at 34 + 6 * 18 = 142 pixels.
    // Nothing is clamped: a point outside the map lands outside its strip.
    const float cx = x / cellSize, cz = z / cellSize;
    const int strip = cx < kStripCells ? 0 : 1;
    return {kLeft + (cx - strip * kStripCells) * kCell,
            static_cast<float>(kTop + strip * (kStripHeight + kGap) + kRuler) + cz * kCell};
  }
  Point cellCorner(int x, int z) const { return at(x * cellSize, z * cellSize); }
  // Half of a 40-unit cell is 20, so this is the middle of the cell.
  Point cellCentre(int x, int z) const { return at(x * cellSize + 20, z * cellSize + 20); }

  void fillCell(int x, int z, const Color& c, float inset = 0) {
    const Point p = cellCorner(x, z);
    fillRect(img, p.x + inset, p.y + inset, p.x + kCell - inset, p.y + kCell - inset, c);
  }
  void text(const std::string& s, float x, float y, float size, const Color& c) {
    font.draw(img, s, x, y, size, c);
  }
  void centred(const std::string& s, Point p, float size, const Color& c) {
    // Text is placed by its left end and baseline, so it goes back by half its width and down by
    // half the height of a capital.
    text(s, p.x - font.width(s, size) / 2, p.y + font.capHeight(size) / 2, size, c);
  }
  void disc(Point p, float r, const Color& fill, const std::string& label) {
    // A dark disc one pixel larger goes first and remains visible as an outline.
    fillCircle(img, p.x, p.y, r + 1, kInk);
    fillCircle(img, p.x, p.y, r, fill);
    if (!label.empty()) centred(label, p, r * 1.3f, rgb(255, 255, 255));
  }
};

// Lets callers leave out elements whose cell lies outside the grid.
bool inUsedMap(int x, int z) { return x >= 0 && x < mapSizeX && z >= 0 && z < mapSizeZ; }

bool boxCovers(const Box& b, int x, int z) {
  // The far edges are excluded: a box at cellX 10 with sizeX 3 covers cells 10, 11 and 12.
  return x >= b.cellX && x < b.cellX + b.sizeX && z >= b.cellZ && z < b.cellZ + b.sizeZ;
}

Color boxColour(const Box& b) {
  // The first match wins, so a box that is both explodable and sinking takes the explodable
  // colour; its "v" from drawBoxDetails still shows that it sinks.
  if (b.Patlayabilir) return kExplodable;
  if (b.KutuDusebilir) return kSinking;
  return kBox;
}

void drawFloorAndRulers(Painter& p) {
  for (int strip = 0; strip < 2; ++strip) {
    const Point corner = p.cellCorner(strip * kStripCells, 0);
    fillRect(p.img, corner.x, corner.y, corner.x + kStripCells * kCell, corner.y + mapSizeZ * kCell,
             kFloor);
    // Labels every 8 cells, including the closing edge, so 64 appears at the end of the first
    // strip and again at the start of the second.
    for (int k = 0; k <= kStripCells; k += 8) {
      const float x = corner.x + k * kCell;
      p.text(std::to_string(strip * kStripCells + k), x + 2, corner.y - 4, 10, kInk);
    }
    for (int z = 0; z < mapSizeZ; z += 5) p.text(std::to_string(z), 6, corner.y + z * kCell + 13, 10, kInk);
  }
}

// Level 0 by its marks: a box's colour where the cell's box index names a box covering it,
// the object colour for other solid cells, a shade for anything solid higher up.
void drawCells(Painter& p) {
  for (int x = 0; x < mapSizeX; ++x) {
    for (int z = 0; z < mapSizeZ; ++z) {
      const Cell& ground = world.grid[x][z][0];
      if (ground.solid) {
        // The index is checked against boxCount before it is used. The cover test then rejects an
        // index that does not belong to this cell, so a cell made solid by an object is not
        // painted as a box.
        const bool byBox = ground.boxIndex >= 0 && ground.boxIndex < world.boxCount &&
                           boxCovers(world.boxes[ground.boxIndex], x, z);
        p.fillCell(x, z, byBox ? boxColour(world.boxes[ground.boxIndex]) : kObject);
      }
      int top = 0;
      for (int l = 1; l < mapLevels; ++l) {
        if (world.grid[x][z][l].solid) top = l;
      }
      // The inset of 4 shades only the middle 10 x 10 pixels, so the ground colour stays visible
      // as a rim.
      if (top > 0) p.fillCell(x, z, kRaised, 4);
      if (ground.hasGate) {
        const Point c = p.cellCorner(x, z);
        strokeLine(p.img, c.x + 1, c.y + 1, c.x + kCell - 1, c.y + 1, 2, kGate);
        strokeLine(p.img, c.x + 1, c.y + kCell - 1, c.x + kCell - 1, c.y + kCell - 1, 2, kGate);
      }
    }
  }
  for (int x = 0; x <= mapSizeX; ++x) {
    if (x % kStripCells == 0 && x > 0 && x < mapSizeX) continue;
    // The closing line is the right edge of the last column, so it is found from that column's
    // cell plus one cell width.
    const int cx = x == mapSizeX ? x - 1 : x;
    const Point a = p.cellCorner(cx, 0);
    const float px = x == mapSizeX ? a.x + kCell : a.x;
    strokeLine(p.img, px, a.y, px, a.y + mapSizeZ * kCell, 0.6f, kGrid);
  }
  for (int strip = 0; strip < 2; ++strip) {
    for (int z = 0; z <= mapSizeZ; ++z) {
      const Point a = p.cellCorner(strip * kStripCells, z);
      strokeLine(p.img, a.x, a.y, a.x + kStripCells * kCell, a.y, 0.6f, kGrid);
    }
  }
}

void drawBoxDetails(Painter& p) {
  for (const BoxMover& m : world.boxMovers) {
    const Box& b = world.boxes[m.box];
    // Drawn where the mover started it; the box itself is marked from cell (0, 0, 0).
    const Point a = p.at(m.start.x(), m.start.z());
    const Point c = p.at(m.start.x() + b.UzunX, m.start.z() + b.UzunZ);
    fillRect(p.img, a.x + 1, a.y + 1, c.x - 1, c.y - 1, kSlider);
    // Distances count steps of 20 units: a distance of 5 is a travel of 100 units.
    const float travel = m.distance * 20.0f;
    const Point from = p.at(m.start.x() + b.UzunX / 2, m.start.z() + b.UzunZ / 2);
    // Axis 0 runs along x and axis 1 along z. Any other axis is vertical, which a view from above
    // cannot show, so the line shrinks to the dot at its end.
    const Point to = m.axis == 0 ? p.at(m.start.x() + b.UzunX / 2 + travel, m.start.z() + b.UzunZ / 2)
                   : m.axis == 1 ? p.at(m.start.x() + b.UzunX / 2, m.start.z() + b.UzunZ / 2 + travel)
                                 : from;
    strokeLine(p.img, from.x, from.y, to.x, to.y, 2, kInk);
    fillCircle(p.img, to.x, to.y, 3, kInk);
  }
  for (int i = 0; i < world.boxCount; ++i) {
    const Box& b = world.boxes[i];
    // The mark goes in the box's first cell, not in the middle of a larger box.
    if (b.KutuDusebilir) p.centred("v", p.cellCentre(b.cellX, b.cellZ), 12, kInk);
  }
  for (const ObjectDef& u : world.powerUps) {
    // A power-up whose cell is off the grid would be drawn outside the strips.
    if (!inUsedMap(u.cellX, u.cellZ)) continue;
    p.centred(std::to_string(u.powerUpKind), p.cellCentre(u.cellX, u.cellZ), 10, kInk);
  }
}

void drawHazardsAndGold(Painter& p) {
  for (const ObjectDef& s : world.spikes) {
    const Point c = p.cellCorner(s.cellX, s.cellZ);
    fillPolygon(p.img, {{c.x + 3, c.y + kCell - 3}, {c.x + kCell / 2.0f, c.y + 3},
                        {c.x + kCell - 3, c.y + kCell - 3}}, kSpike);
  }
  for (const ObjectDef& g : world.golds) {
    const Point c = p.cellCentre(g.cellX, g.cellZ);
    // Gold above level 0 gets a dark ring, made by a larger disc underneath.
    if (g.cellLevel > 0) fillCircle(p.img, c.x, c.y, 6, kInk);
    fillCircle(p.img, c.x, c.y, 4.5f, kGold);
  }
  for (const ObjectDef& t : world.towers) {
    const Point c = p.cellCorner(t.cellX, t.cellZ);
    fillRect(p.img, c.x + 2, c.y + 2, c.x + kCell - 2, c.y + kCell - 2, kTower);
    p.centred("T", p.cellCentre(t.cellX, t.cellZ), 11, rgb(255, 255, 255));
  }
  for (const Laser& l : world.lasers) {
    // Only x and z count here, so a laser whose ends differ in height alone becomes a point.
    const Point a = p.at(l.Point1.x(), l.Point1.z()), b = p.at(l.Point2.x(), l.Point2.z());
    strokeLine(p.img, a.x, a.y, b.x, b.y, 2, kLaser);
  }
}

void drawObjects(Painter& p) {
  for (const ObjectDef& o : world.mapObjects) {
    const Point c = p.cellCentre(o.cellX, o.cellZ);
    const Point corner = p.cellCorner(o.cellX, o.cellZ);
    // The first matching test picks the symbol; objects that match none of them end as a plain
    // pale disc.
    if (isWarpGate(o)) {
      p.disc(c, 7, kGate, "W");
    } else if (loadedFrom(o, "objects\\demircit.txt")) {
      for (int k = 0; k < 5; ++k) {
        // Five bars share the cell's width less 2 pixels at each side, which puts them (18 - 4) /
        // 4 = 3.5 pixels apart.
        const float x = corner.x + 2 + k * (kCell - 4) / 4.0f;
        strokeLine(p.img, x, c.y - 5, x, c.y + 5, 1.5f, kInk);
      }
      strokeLine(p.img, corner.x, c.y, corner.x + kCell, c.y, 2, kInk);
    } else if (loadedFrom(o, "objects\\demircit2.txt") || loadedFrom(o, "objects\\demircit3.txt")) {
      // The line starts at the object's own cell and runs 2 or 3 cells towards higher x, 36 or 54
      // pixels.
      const int cells = loadedFrom(o, "objects\\demircit2.txt") ? 2 : 3;
      strokeLine(p.img, corner.x, c.y, corner.x + cells * kCell, c.y, 3, kInk);
    } else if (loadedFrom(o, "objects\\panel.txt")) {
      fillRect(p.img, corner.x + 3, corner.y + 3, corner.x + kCell - 3, corner.y + kCell - 3, kPanel);
      p.centred("K", c, 10, rgb(255, 255, 255));
    } else if (loadedFrom(o, "objects\\sutun.txt")) {
      p.disc(c, 6, rgb(190, 190, 200), "");
    } else {
      // Ice blocks and other scenery: their footprint is their solid cross.
      p.disc(c, 5, rgb(170, 220, 240), "");
    }
  }
  for (const Panel& q : world.puzzles) {
    const Point c = p.cellCorner(q.cellX, q.cellZ);
    // Yon picks the edge of the cell: 0 is the low x side, 2 the high x side and 1 the low z side.
    const float side = q.Yon == 2 ? kCell - 3.0f : 3.0f;
    if (q.Yon == 1) {
      strokeLine(p.img, c.x + 2, c.y + 2, c.x + kCell - 2, c.y + 2, 3, kPanel);
    } else {
      strokeLine(p.img, c.x + side, c.y + 2, c.x + side, c.y + kCell - 2, 3, kPanel);
    }
    p.centred("P", p.cellCentre(q.cellX, q.cellZ), 10, kPanel);
  }
  for (size_t d = 0; d < world.doors.size(); ++d) {
    const Md2Model& door = world.doors[d];
    const Point c = p.cellCorner(door.cellX, door.cellZ);
    fillRect(p.img, c.x + kCell / 2.0f - 3, c.y, c.x + kCell / 2.0f + 3, c.y + kCell, kDoor);
    // Codes are matched to doors by index, and a door without an entry is drawn without a label.
    if (d < world.doorCodes.size()) {
      const std::string code = std::to_string(world.doorCodes[d]);
      const float w = p.font.width(code, 10);
      // A white plate, 2 pixels wider than the code on each side, keeps the digits readable over
      // whatever lies above the door's cell.
      fillRect(p.img, c.x + kCell / 2.0f - w / 2 - 2, c.y - 12, c.x + kCell / 2.0f + w / 2 + 2, c.y - 1,
               rgb(255, 255, 255));
      p.text(code, c.x + kCell / 2.0f - w / 2, c.y - 3, 10, kDoor);
    }
  }
}

void drawCreaturesAndStart(Painter& p) {
  for (const Md2Model& m : world.creatures) {
    // Creatures are placed by their exact position, not by their cell.
    const Point c = p.at(m.position.x(), m.position.z());
    // Kind 12 gets no symbol of its own; the legend explains "B" as the boss and its rider.
    if (m.kind == 11) {
      p.disc(c, 9, kBoss, "B");
    } else if (m.kind != 12) {
      p.disc(c, 7, kCreature, std::to_string(m.kind));
    }
  }
  const Point s = p.at(mymd2.position.x(), mymd2.position.z());
  // disc writes its labels in white, which would vanish on this white disc, so the "S" is drawn
  // separately in ink.
  p.disc(s, 7, rgb(255, 255, 255), "");
  p.centred("S", s, 10, kInk);
  // The boss wakes when the player passes x 3385.
  const Point top = p.at(3385, 0), bottom = p.at(3385, mapSizeZ * cellSize);
  // Dashes of 4 pixels with gaps of 4. x = 3385 is 84.6 cells, so the line stands in the second
  // strip, near column 20.
  for (float y = top.y; y < bottom.y; y += 8) strokeLine(p.img, top.x, y, top.x, y + 4, 1.5f, kBoss);
}

void drawLegend(Painter& p) {
  float x = kLeft;
  const float y = kTop + 2 * kStripHeight + kGap + 26;
  auto swatch = [&](const Color& c, const std::string& label) {
    fillRect(p.img, x, y - 11, x + 14, y + 3, c);
    p.text(label, x + 18, y, 11, kInk);
    // Moves x past the 14-pixel square, the label and some space; x is captured by reference, so
    // the entries line up in the order of the calls.
    x += 30 + p.font.width(label, 11);
  };
  swatch(kBox, "box");
  swatch(kExplodable, "explodable (n: power-up kind)");
  swatch(kSinking, "sinking (v)");
  swatch(kSlider, "sliding, arrow to its far end");
  swatch(kObject, "object or door cross");
  swatch(kRaised, "solid above the floor");
  swatch(kGate, "warp gate marks / W gate");
  // The second row starts again at the left margin.
  x = kLeft;
  const float y2 = y + 24;
  auto symbol = [&](const std::string& mark, const Color& c, const std::string& label) {
    p.text(mark, x, y2, 12, c);
    p.text(label, x + p.font.width(mark, 12) + 5, y2, 11, kInk);
    x += 26 + p.font.width(mark + label, 12);
  };
  symbol("^", kSpike, "spike");
  symbol("o", kGold, "gold (ringed: on a box)");
  symbol("T", kTower, "tower");
  symbol("n", kCreature, "creature of kind n");
  symbol("B", kBoss, "boss and rider");
  symbol("S", kInk, "player start");
  symbol("/", kLaser, "laser");
  symbol("P", kPanel, "wall panel");
  symbol("K", kPanel, "keypad post");
  symbol("|", kDoor, "door with its code");
  symbol("#", kInk, "iron gate, fences");
  symbol(":", kBoss, "boss wakes past x 3385");
}

}  // namespace

bool writeMapPicture(const std::string& pngPath, const std::string& title) {
  Painter p;
  // Without a usable font nothing is drawn and no file is created.
  if (!p.font.ok()) return false;
  const std::string counts =
      title + "   boxes " + std::to_string(world.boxCount) + ", power-ups " +
      std::to_string(world.powerUps.size()) + ", gold " + std::to_string(world.golds.size()) +
      ", spikes " + std::to_string(world.spikes.size()) + ", creatures " +
      std::to_string(world.creatures.size()) + ", towers " + std::to_string(world.towers.size()) +
      ", objects " + std::to_string(world.mapObjects.size()) + ", doors " +
      std::to_string(world.doors.size());
  p.text(counts, kLeft, 24, 15, kInk);
  drawFloorAndRulers(p);
  drawCells(p);
  drawBoxDetails(p);
  drawHazardsAndGold(p);
  drawObjects(p);
  drawCreaturesAndStart(p);
  drawLegend(p);
  const std::vector<uint8_t> png = encodePng(p.img.bytes(), kWidth, kHeight);
  std::ofstream out(pngPath, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // The stream's state reports a failed open as well as a failed write.
  return static_cast<bool>(out);
}
