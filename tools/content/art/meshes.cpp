// Object definition files: the coin (gold and the UFO), spikes, the tower, the thirteen
// pickups and the map objects of the objects folder. Cell objects are modelled from the
// cell's lower corner (the cell spans 0..40 on each axis); the coin is centred on x and z
// because it spins about its own axis. The camera looks from +z, so pickups face that way.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../objdef_writer.h"
#include "../canvas.h"
#include "../numbers.h"
#include "art.h"

namespace {


struct UvRect {
  float s0, t0, s1, t1;
};
constexpr UvRect kWhole{0, 0, 1, 1};

Vec2 at(const UvRect& r, float fs, float ft) { return {r.s0 + (r.s1 - r.s0) * fs, r.t0 + (r.t1 - r.t0) * ft}; }

// An axis-aligned box; each face shows the whole of `uv`, upright on the sides.
Mesh box(Vec3 lo, Vec3 hi, UvRect uv = kWhole, UvRect topUv = kWhole) {
  Mesh m;
  auto q = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, const UvRect& r) {
    // a top-left, b bottom-left, c bottom-right, d top-right as seen from outside.
    m.quad(a, b, c, d, at(r, 0, 0), at(r, 0, 1), at(r, 1, 1), at(r, 1, 0));
  };
  float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
  q({x0, y1, z1}, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, uv);  // +z front
  q({x1, y1, z0}, {x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, uv);  // -z back
  q({x1, y1, z1}, {x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, uv);  // +x
  q({x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, uv);  // -x
  q({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, topUv);  // top
  q({x0, y0, z1}, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, topUv);  // bottom
  return m;
}

// A cylinder along y with caps; the side wraps `side` once around, the caps show a disc cut
// from `cap`.
Mesh cylinder(Vec3 base, float r, float h, int segments, UvRect side, UvRect cap, float rTop = -1) {
  if (rTop < 0) rTop = r;
  Mesh m;
  for (int i = 0; i < segments; ++i) {
    float a0 = i * 2 * kPi / segments, a1 = (i + 1) * 2 * kPi / segments;
    float s0 = static_cast<float>(i) / segments, s1 = static_cast<float>(i + 1) / segments;
    Vec3 b0{base.x + r * std::cos(a0), base.y, base.z + r * std::sin(a0)};
    Vec3 b1{base.x + r * std::cos(a1), base.y, base.z + r * std::sin(a1)};
    Vec3 t0{base.x + rTop * std::cos(a0), base.y + h, base.z + rTop * std::sin(a0)};
    Vec3 t1{base.x + rTop * std::cos(a1), base.y + h, base.z + rTop * std::sin(a1)};
    m.quad(t0, b0, b1, t1, at(side, s0, 0), at(side, s0, 1), at(side, s1, 1), at(side, s1, 0));
    Vec3 top{base.x, base.y + h, base.z}, bottom = base;
    auto disc = [&](float a) { return at(cap, 0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)); };
    if (rTop > 0) m.triangle(top, t1, t0, at(cap, 0.5f, 0.5f), disc(a1), disc(a0));
    m.triangle(bottom, b0, b1, at(cap, 0.5f, 0.5f), disc(a0), disc(a1));
  }
  return m;
}

// A disc standing upright, facing +z and -z: a coin, a clock. Faces show a disc from `face`.
Mesh uprightDisc(Vec3 centre, float r, float thickness, int segments, UvRect face, UvRect rim) {
  Mesh m = cylinder({0, -thickness / 2, 0}, r, thickness, segments, rim, face);
  m.rotateX(90);
  m.translate(centre);
  return m;
}

// Ear clipping of a simple polygon (counter-clockwise in x, y).
std::vector<int> triangulate(const std::vector<Vec2>& poly) {
  std::vector<int> idx(poly.size()), out;
  for (size_t i = 0; i < poly.size(); ++i) idx[i] = static_cast<int>(i);
  auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.s - a.s) * (c.t - a.t) - (b.t - a.t) * (c.s - a.s); };
  float area = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vec2& a = poly[i];
    const Vec2& b = poly[(i + 1) % poly.size()];
    area += a.s * b.t - b.s * a.t;
  }
  if (area < 0) std::reverse(idx.begin(), idx.end());
  int guard = 0;
  while (idx.size() > 3 && guard++ < 10000) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      Vec2 a = poly[static_cast<size_t>(ia)], b = poly[static_cast<size_t>(ib)], c = poly[static_cast<size_t>(ic)];
      if (cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (int j : idx) {
        if (j == ia || j == ib || j == ic) continue;
        Vec2 p = poly[static_cast<size_t>(j)];
        if (cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;
  }
  if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return out;
}

// A flat shape (x right, y up, in a -1..1 box) extruded along z and placed at `centre`
// with half-size `size`; front and back show the whole texture, sides its border.
Mesh extruded(const std::vector<Vec2>& shape, Vec3 centre, float size, float depth) {
  Mesh m;
  std::vector<int> tris = triangulate(shape);
  auto pos = [&](const Vec2& p, float z) { return Vec3{centre.x + p.s * size, centre.y + p.t * size, centre.z + z}; };
  auto uv = [&](const Vec2& p, bool back) { return Vec2{back ? 0.5f - p.s * 0.5f : 0.5f + p.s * 0.5f, 0.5f - p.t * 0.5f}; };
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vec2& a = shape[static_cast<size_t>(tris[i])];
    const Vec2& b = shape[static_cast<size_t>(tris[i + 1])];
    const Vec2& c = shape[static_cast<size_t>(tris[i + 2])];
    m.triangle(pos(a, depth / 2), pos(b, depth / 2), pos(c, depth / 2), uv(a, false), uv(b, false), uv(c, false));
    m.triangle(pos(c, -depth / 2), pos(b, -depth / 2), pos(a, -depth / 2), uv(c, true), uv(b, true), uv(a, true));
  }
  for (size_t i = 0; i < shape.size(); ++i) {
    const Vec2& a = shape[i];
    const Vec2& b = shape[(i + 1) % shape.size()];
    m.quad(pos(a, depth / 2), pos(a, -depth / 2), pos(b, -depth / 2), pos(b, depth / 2), {0.04f, 0.02f}, {0.04f, 0.06f},
           {0.96f, 0.06f}, {0.96f, 0.02f});
  }
  return m;
}

Mesh sphere(Vec3 c, float r, int rings, int segments, UvRect uv) {
  Mesh m;
  auto p = [&](int ring, int seg) {
    float th = ring * kPi / rings, ph = seg * 2 * kPi / segments;
    return Vec3{c.x + r * std::sin(th) * std::cos(ph), c.y + r * std::cos(th), c.z + r * std::sin(th) * std::sin(ph)};
  };
  auto t = [&](int ring, int seg) { return at(uv, static_cast<float>(seg) / segments, static_cast<float>(ring) / rings); };
  for (int ring = 0; ring < rings; ++ring)
    for (int seg = 0; seg < segments; ++seg)
      m.quad(p(ring, seg), p(ring + 1, seg), p(ring + 1, seg + 1), p(ring, seg + 1), t(ring, seg), t(ring + 1, seg),
             t(ring + 1, seg + 1), t(ring, seg + 1));
  return m;
}

std::vector<Vec2> star(int points, float r1, float r2) {
  std::vector<Vec2> p;
  for (int i = 0; i < points * 2; ++i) {
    float a = kPi / 2 + i * kPi / points;
    float r = i % 2 ? r2 : r1;
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

std::vector<Vec2> heart() {
  std::vector<Vec2> p;
  for (int i = 0; i < 40; ++i) {
    float t = i * 2 * kPi / 40;
    float x = 16 * std::pow(std::sin(t), 3.0f), y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    p.push_back({x / 17, y / 17 + 0.1f});
  }
  return p;
}

std::vector<Vec2> flame() {
  std::vector<Vec2> p;
  for (int i = 0; i < 32; ++i) {
    float a = i * 2 * kPi / 32;
    float r = 0.62f;
    float x = r * std::cos(a), y = r * std::sin(a);
    if (y > 0) {  // the top draws out into a tip
      y *= 1.7f;
      x *= 1 - 0.8f * (y / 1.05f) * (y / 1.05f);
    }
    p.push_back({x, y - 0.35f});
  }
  return p;
}

// The pickups float a little above the floor of their cell.
constexpr Vec3 kPickup{20, 18, 20};

Mesh speedArrow() {
  return extruded(std::vector<Vec2>{{-0.9f, -0.45f}, {0.1f, -0.45f}, {0.1f, -0.9f}, {0.95f, 0}, {0.1f, 0.9f}, {0.1f, 0.45f}, {-0.9f, 0.45f}},
                  kPickup, 12, 5);
}

Mesh healthBox() { return box({10, 8, 10}, {30, 28, 30}); }
Mesh heartShape() { return extruded(heart(), kPickup, 13, 6); }
Mesh rangeCross() {
  return extruded(std::vector<Vec2>{{-0.3f, -0.95f}, {0.3f, -0.95f}, {0.3f, -0.3f}, {0.95f, -0.3f}, {0.95f, 0.3f}, {0.3f, 0.3f},
                           {0.3f, 0.95f}, {-0.3f, 0.95f}, {-0.3f, 0.3f}, {-0.95f, 0.3f}, {-0.95f, -0.3f}, {-0.3f, -0.3f}},
                  kPickup, 12, 6);
}
Mesh clockDisc() { return uprightDisc(kPickup, 12, 5, 24, kWhole, {0, 0, 1, 0.08f}); }
Mesh flameShape() { return extruded(flame(), kPickup, 13, 6); }
Mesh bombBall() {
  Mesh m = sphere({20, 16, 20}, 9, 8, 12, {0.25f, 0.35f, 0.75f, 0.85f});
  m.append(cylinder({20, 24, 20}, 3, 4, 8, {0.3f, 0.25f, 0.6f, 0.35f}, {0.3f, 0.25f, 0.6f, 0.35f}));
  return m;
}
Mesh remoteControl() {
  Mesh m = box({13, 6, 17}, {27, 30, 23});
  m.append(cylinder({24, 30, 20}, 0.8f, 6, 6, {0.7f, 0.1f, 0.75f, 0.3f}, {0.7f, 0.1f, 0.75f, 0.3f}));
  m.append(sphere({24, 37, 20}, 1.8f, 4, 6, {0.68f, 0.05f, 0.76f, 0.12f}));
  return m;
}
Mesh trampoline() {
  Mesh m = cylinder({20, 4, 20}, 14, 4, 20, {0, 0, 1, 0.1f}, kWhole);
  for (int i = 0; i < 3; ++i) m.append(cylinder({20, 8.0f + i * 3, 20}, 9.0f - i, 2, 16, {0.2f, 0.7f, 0.8f, 0.8f}, {0.2f, 0.7f, 0.8f, 0.8f}));
  m.append(cylinder({20, 17, 20}, 11, 3, 20, {0, 0, 1, 0.1f}, kWhole));
  return m;
}
Mesh sawBlade() { return extruded(star(12, 0.95f, 0.7f), kPickup, 13, 4); }
Mesh chest() {
  // A plank chest with a rounded lid.
  Mesh m = box({7, 6, 12}, {33, 22, 28});
  Mesh lid;
  const int seg = 8;
  for (int i = 0; i < seg; ++i) {
    float a0 = i * kPi / seg, a1 = (i + 1) * kPi / seg;
    Vec3 p0{7, 22 + 8 * std::sin(a0), 20 + 8 * std::cos(a0)}, p1{7, 22 + 8 * std::sin(a1), 20 + 8 * std::cos(a1)};
    Vec3 q0{33, p0.y, p0.z}, q1{33, p1.y, p1.z};
    float t0 = static_cast<float>(i) / seg, t1 = static_cast<float>(i + 1) / seg;
    lid.quad(p0, p1, q1, q0, {0, t0}, {0, t1}, {1, t1}, {1, t0});
    lid.triangle({7, 22, 20}, p1, p0, {0.5f, 1}, {0.5f + 0.5f * std::cos(a1), 1 - 0.5f * std::sin(a1)}, {0.5f + 0.5f * std::cos(a0), 1 - 0.5f * std::sin(a0)});
    lid.triangle({33, 22, 20}, q0, q1, {0.5f, 1}, {0.5f + 0.5f * std::cos(a0), 1 - 0.5f * std::sin(a0)}, {0.5f + 0.5f * std::cos(a1), 1 - 0.5f * std::sin(a1)});
  }
  m.append(lid);
  return m;
}
Mesh brokenSlab() {
  Mesh a = box({-13, -3, -12}, {0, 3, 12});
  a.rotateZ(12);
  a.translate({19, 12, 20});
  Mesh b = box({0, -3, -12}, {13, 3, 12});
  b.rotateZ(-14);
  b.translate({21, 12, 20});
  a.append(b);
  return a;
}
Mesh ammoBox() {
  Mesh m = box({8, 4, 13}, {32, 18, 27}, {0, 0, 1, 1});
  for (int i = 0; i < 3; ++i) {
    float x = 13.0f + i * 7;
    m.append(cylinder({x, 18, 20}, 2.2f, 8, 8, {0.15f, 0.4f, 0.25f, 0.7f}, {0.15f, 0.4f, 0.25f, 0.7f}));
    m.append(cylinder({x, 26, 20}, 2.2f, 4, 8, {0.15f, 0.25f, 0.25f, 0.35f}, {0.15f, 0.25f, 0.25f, 0.35f}, 0));
  }
  return m;
}

Mesh coin() { return uprightDisc({0, 20, 0}, 10, 3, 28, kWhole, {0.1f, 0.48f, 0.9f, 0.52f}); }

Mesh spikes() {
  // A steel plate with nine pyramids; the texture's top row is the tip.
  Mesh m = box({1, 0, 1}, {39, 2, 39}, {0, 0.85f, 1, 1}, {0, 0.85f, 1, 1});
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      float cx = 7 + i * 13.0f, cz = 7 + j * 13.0f, h = 24 + 3 * ((i + j) % 2);
      Vec3 tip{cx, h, cz};
      Vec3 c[4] = {{cx - 5, 2, cz + 5}, {cx + 5, 2, cz + 5}, {cx + 5, 2, cz - 5}, {cx - 5, 2, cz - 5}};
      for (int k = 0; k < 4; ++k) m.triangle(tip, c[k], c[(k + 1) % 4], {0.5f, 0}, {0, 1}, {1, 1});
    }
  return m;
}

Mesh tower() {
  // An eight-sided turret with a crenellated top; the iron band with the gun port runs
  // round the top of the walls.
  Mesh m = cylinder({20, 0, 20}, 19, 32, 8, {0, 0.05f, 2, 1}, {0.1f, 0.4f, 0.9f, 0.95f});
  for (int i = 0; i < 8; ++i) {
    float a = (i + 0.5f) * 2 * kPi / 8;
    float x = 20 + 16 * std::cos(a), z = 20 + 16 * std::sin(a);
    m.append(box({x - 3.5f, 32, z - 3.5f}, {x + 3.5f, 40, z + 3.5f}, {0, 0.3f, 0.25f, 0.55f}, {0, 0.3f, 0.25f, 0.55f}));
  }
  return m;
}

// Map objects.
Mesh warpGate() {
  // Two pillars and a lintel round a 60 x 60 opening at x 30..90, y 12..72, which the gate
  // frame fills.
  Mesh m = box({8, 0, -12}, {112, 12, 12}, {0, 0.6f, 1, 0.8f}, {0, 0.6f, 1, 0.8f});
  m.append(box({8, 12, -10}, {30, 72, 10}, {0, 0, 0.3f, 1}));
  m.append(box({90, 12, -10}, {112, 72, 10}, {0.7f, 0, 1, 1}));
  m.append(box({4, 72, -12}, {116, 94, 12}, {0, 0.2f, 1, 0.5f}, {0, 0.6f, 1, 0.8f}));
  return m;
}

Mesh ironGate(int cells) {
  // Bars across `cells` cells along x in the middle of the cell in z, pointed at the top,
  // with two rails.
  float width = 40.0f * cells;
  Mesh m = box({0, 2, 18}, {width, 6, 22}, {0, 0.45f, 1, 0.55f});
  m.append(box({0, 30, 18}, {width, 34, 22}, {0, 0.45f, 1, 0.55f}));
  int bars = 6 * cells;
  for (int i = 0; i < bars; ++i) {
    float x = (i + 0.5f) * width / bars;
    m.append(box({x - 1.4f, 0, 18.6f}, {x + 1.4f, 38, 21.4f}, {0.05f + 0.9f * i / bars, 0, 0.1f + 0.9f * i / bars, 1}));
    Vec3 tip{x, 43, 20};
    Vec3 c[4] = {{x - 1.8f, 38, 21.8f}, {x + 1.8f, 38, 21.8f}, {x + 1.8f, 38, 18.2f}, {x - 1.8f, 38, 18.2f}};
    for (int k = 0; k < 4; ++k) m.triangle(tip, c[k], c[(k + 1) % 4], {0.5f, 0.1f}, {0.45f, 0.3f}, {0.55f, 0.3f});
  }
  return m;
}

Mesh codePanelObject() {
  Mesh m = box({16, 0, 16}, {24, 18, 24}, {0.05f, 0.05f, 0.15f, 0.95f}, {0.05f, 0.05f, 0.15f, 0.15f});
  // The panel's face looks at +z; its edges take the plate's border.
  Mesh face = box({6, 18, 15}, {34, 48, 23}, {0.0f, 0.0f, 0.06f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.06f});
  Mesh front;
  front.quad({6, 48, 23.01f}, {6, 18, 23.01f}, {34, 18, 23.01f}, {34, 48, 23.01f}, {0, 0}, {0, 1}, {1, 1}, {1, 0});
  m.append(face);
  m.append(front);
  return m;
}

Mesh iceBlock() { return box({0, 0, 0}, {40, 40, 40}); }

Mesh bigIce() {
  // Two cells on each side, the upper corners broken off unevenly.
  Mesh m;
  Random rnd(7);
  const float s = 80;
  Vec3 b[4] = {{0, 0, 0}, {s, 0, 0}, {s, 0, s}, {0, 0, s}};
  Vec3 t[4];
  for (int i = 0; i < 4; ++i) t[i] = {b[i].x + (b[i].x > 0 ? -rnd.range(6, 14) : rnd.range(6, 14)), rnd.range(62, 78),
                                      b[i].z + (b[i].z > 0 ? -rnd.range(6, 14) : rnd.range(6, 14))};
  Vec3 peak{s / 2 + rnd.range(-8, 8), 84, s / 2 + rnd.range(-8, 8)};
  for (int i = 0; i < 4; ++i) {
    int j = (i + 1) % 4;
    m.quad(t[j], b[j], b[i], t[i], {0, 0}, {0, 1}, {1, 1}, {1, 0});
    m.triangle(peak, t[i], t[j], {0.5f, 0}, {0, 0.5f}, {1, 0.5f});
  }
  return m;
}

Mesh pillar() {
  Mesh m = box({4, 0, 4}, {36, 6, 36}, {0, 0.94f, 1, 1}, {0, 0.94f, 1, 1});
  m.append(cylinder({20, 6, 20}, 12, 68, 16, {0, 0.06f, 2, 0.94f}, {0, 0, 1, 0.06f}));
  m.append(box({2, 74, 2}, {38, 80, 38}, {0, 0, 1, 0.06f}, {0, 0, 1, 0.06f}));
  return m;
}

void write(Output& out, const std::string& path, const Mesh& mesh) {
  std::string name = path.substr(path.find_last_of('\\') + 1);
  out.write(path, encodeObjectDef(mesh, name));
}

}  // namespace

void makeMeshes(Output& out) {
  write(out, "altin.txt", coin());
  write(out, "diken.txt", spikes());
  write(out, "kule.txt", tower());
  write(out, "hizbotu.txt", speedArrow());
  write(out, "hbox.txt", healthBox());
  write(out, "kalp.txt", heartShape());
  write(out, "bombrange.txt", rangeCross());
  write(out, "time.txt", clockDisc());
  write(out, "firedmg.txt", flameShape());
  write(out, "bombadd.txt", bombBall());
  write(out, "remote.txt", remoteControl());
  write(out, "jump.txt", trampoline());
  write(out, "buzzy.txt", sawBlade());
  write(out, "sandik.txt", chest());
  write(out, "quake.txt", brokenSlab());
  write(out, "machineammo.txt", ammoBox());
  write(out, "Objects\\gate.txt", warpGate());
  write(out, "Objects\\demircit.txt", ironGate(1));
  write(out, "Objects\\demircit2.txt", ironGate(2));
  write(out, "Objects\\demircit3.txt", ironGate(3));
  write(out, "Objects\\panel.txt", codePanelObject());
  write(out, "Objects\\buzul.txt", iceBlock());
  write(out, "Objects\\bossbuz.txt", bigIce());
  write(out, "Objects\\sutun.txt", pillar());
}
