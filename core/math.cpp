/*
 * Supplies vector arithmetic, outline hit tests, degree tables and random draws. Lengths,
 * distances, normalising and angles all go through approxSqrt, so changing it shifts them
 * together. The tables hold zeros until buildTrigTables runs, and each draw advances one shared
 * state, so the order of draws matters.
 */
#include "core/math.h"

#include <cmath>
#include <cstdint>
#include <cstring>

Vector3 operator+(const Vector3& a, const Vector3& b) {
  return vec3(a.x() + b.x(), a.y() + b.y(), a.z() + b.z());
}

Vector3 operator-(const Vector3& a, const Vector3& b) {
  return vec3(a.x() - b.x(), a.y() - b.y(), a.z() - b.z());
}

Vector3 operator*(const Vector3& a, float s) { return vec3(a.x() * s, a.y() * s, a.z() * s); }

float dot(const Vector3& a, const Vector3& b) {
  return a.x() * b.x() + a.y() * b.y() + a.z() * b.z();
}

float approxSqrt(float v) {
  int32_t i;
  std::memcpy(&i, &v, sizeof i);
  // Arithmetic shift of the signed difference, done on 64 bits so no step can overflow.
  const int64_t shifted = (static_cast<int64_t>(i) - 0x3F800000) >> 1;
  // The offset is the bit pattern of 1.0. For 4.0 the difference 0x01000000 halves to 0x00800000,
  // giving 2.0; for 2.0 the result is 1.5.
  const int32_t j = static_cast<int32_t>(shifted + 0x3F800000);
  float r;
  std::memcpy(&r, &j, sizeof r);
  return r;
}

float length(const Vector3& a) {
  const float sum = a.x() * a.x() + a.y() * a.y() + a.z() * a.z();
  return approxSqrt(sum);
}

Vector3& normalize(Vector3& a) {
  // Taken before any component changes. A zero vector has a tiny non-zero length, so it stays zero
  // instead of becoming NaN.
  const float len = length(a);
  a.x() /= len;
  a.y() /= len;
  a.z() /= len;
  return a;
}

float distance(float x1, float y1, float z1, float x2, float y2, float z2) {
  const float dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
  const float sum = dx * dx + dy * dy + dz * dz;
  return approxSqrt(sum);
}

float distance(const Vector3& a, const Vector3& b) {
  return distance(a.x(), a.y(), a.z(), b.x(), b.y(), b.z());
}

bool isWithin(const Vector3& a, float r, const Vector3& b) { return distance(a, b) < r; }

float angleBetween(const Vector3& a, const Vector3& b) {
  const float c = dot(a, b) / (length(a) * length(b));
  const float angle = std::acos(c) * 57.29578f;
  // acos gives NaN for a cosine outside -1..1, which becomes 0 degrees here.
  return std::isnan(angle) ? 0.0f : angle;
}

float absolute(float v) { return std::fabs(v); }

bool segmentsCross(Point2 a, Point2 b, Point2 p, Point2 q, Point2& crossing) {
  const float den = (q.y - p.y) * (b.x - a.x) - (q.x - p.x) * (b.y - a.y);
  const float ua = ((q.x - p.x) * (a.y - p.y) - (q.y - p.y) * (a.x - p.x)) / den;
  const float ub = ((b.x - a.x) * (a.y - p.y) - (b.y - a.y) * (a.x - p.x)) / den;
  // A parallel edge gives an infinite or undefined ua; neither passes these comparisons.
  if (!(ua >= 0.0001f && ua <= 1.0f && ub >= 0.0001f && ub <= 1.0f)) return false;
  // Written only on a hit, so a miss leaves the caller's earlier point intact.
  crossing = {a.x + ua * (b.x - a.x), a.y + ua * (b.y - a.y)};
  return true;
}

bool pointInOutline(const Point2* outline, int count, float px, float py) {
  const Point2 top{px, 0.0f};
  const Point2 probe{px, py};
  int crossings = 0;
  Point2 last{0.0f, 0.0f};
  for (int i = 0; i + 1 < count; ++i) {
    if (segmentsCross(outline[i + 1], outline[i], top, probe, last)) ++crossings;
  }
  // For a square spanning 10 to 20 both ways, (15, 15) crosses one edge; (15, 30) crosses two and
  // is outside.
  if (crossings != 1) return false;
  for (int i = 0; i < count; ++i) {
    if (absolute(last.x - outline[i].x) < 0.0001f && absolute(last.y - outline[i].y) < 0.0001f) {
      return false;
    }
  }
  return true;
}

float sinTable[361];
float cosTable[361];

void buildTrigTables() {
  for (int i = 0; i <= 360; ++i) sinTable[i] = std::sin(static_cast<float>(i) / 57.29578f);
  for (int i = 0; i <= 360; ++i) cosTable[i] = std::cos(static_cast<float>(i) / 57.29578f);
}

namespace {
uint32_t randomState = 1;
}  // namespace

void seedRandom(uint32_t seed) { randomState = seed; }

float randomUnit() {
  randomState = randomState * 214013u + 2531011u;
  // Seed 1 steps to 2745024, whose upper bits give 41, so about 0.00125. Dividing by 32767 makes
  // exactly 1 possible.
  return static_cast<float>((randomState >> 16) & 32767) / 32767.0f;
}
