// The vector toolkit every rule computes with. All lengths rest on approxSqrt, a deliberately
// rough square root: every distance threshold in the game compares against its result.
#pragma once

#include <cstdint>

struct Vector3 {
  float XYZ[3];
  float& x() { return XYZ[0]; }
  float& y() { return XYZ[1]; }
  float& z() { return XYZ[2]; }
  float x() const { return XYZ[0]; }
  float y() const { return XYZ[1]; }
  float z() const { return XYZ[2]; }
};

inline Vector3 vec3(float x, float y, float z) { return Vector3{{x, y, z}}; }

Vector3 operator+(const Vector3& a, const Vector3& b);
Vector3 operator-(const Vector3& a, const Vector3& b);
Vector3 operator*(const Vector3& a, float s);
float dot(const Vector3& a, const Vector3& b);

// Halves the exponent and interpolates the mantissa linearly: exact at even powers of two,
// too large in between, and a tiny positive number for 0.
float approxSqrt(float v);
float length(const Vector3& a);
Vector3& normalize(Vector3& a);
float distance(const Vector3& a, const Vector3& b);
float distance(float x1, float y1, float z1, float x2, float y2, float z2);
bool isWithin(const Vector3& a, float r, const Vector3& b);
float angleBetween(const Vector3& a, const Vector3& b);
float absolute(float v);

// The cell a world coordinate lies in, cells being 40 units wide: the quotient truncated towards
// zero, so -39 still lies in cell 0. Defined for every float: NaN, the infinities and anything
// past farCell cells give +-farCell, outside every map yet far enough from the int limits that
// a cell plus or minus a few never wraps.
constexpr int farCell = 1 << 24;
inline int cellOf(float coordinate) {
  const float cell = coordinate * 0.025f;
  if (!(cell > -static_cast<float>(farCell))) return -farCell;  // NaN too
  if (cell > static_cast<float>(farCell)) return farCell;
  return static_cast<int>(cell);
}

// A fresh pseudo-random number in 0..1, 15 bits deep, from the classic linear congruential
// generator of the C libraries. It is the game's own, so no library drawing numbers in between
// can shift the sequence, and one seed gives the same numbers on every machine: a demo records
// the seed and plays back the same randoms.
float randomUnit();
void seedRandom(uint32_t seed);

struct Point2 {
  float x, y;
};

// Whether probe segment P..Q crosses edge A..B; the crossing point is kept in `crossing`.
bool segmentsCross(Point2 a, Point2 b, Point2 p, Point2 q, Point2& crossing);

// Screen-point hit test of a convex outline of `count` points (first repeated last): the
// column from the top of the screen down to the point must cross exactly one edge, and not
// through a corner.
bool pointInOutline(const Point2* outline, int count, float px, float py);

// Sine and cosine of whole degrees 0..360, built at startup.
extern float sinTable[361];
extern float cosTable[361];
void buildTrigTables();
