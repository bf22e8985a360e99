#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/math.h"

TEST(ApproxSqrt, KnownValues) {
  const struct {
    float in, out;
  } cases[] = {{1, 1},        {4, 2},          {16, 4},     {0.25f, 0.5f}, {2, 1.5f},
               {3, 1.75f},    {9, 3.125f},     {100, 10.25f}, {200, 14.25f}, {1600, 41},
               {40000, 206.125f}, {25, 5.125f}};
  for (const auto& c : cases) EXPECT_EQ(approxSqrt(c.in), c.out) << c.in;
  EXPECT_FLOAT_EQ(approxSqrt(0.0f), 8.131516e-20f);
  EXPECT_GT(approxSqrt(0.0f), 0.0f);
}

TEST(Vector, DistanceAndNormalize) {
  EXPECT_EQ(distance(vec3(0, 0, 0), vec3(3, 4, 0)), 5.125f);
  Vector3 a = vec3(2, 0, 0);
  normalize(a);
  EXPECT_FLOAT_EQ(a.x(), 1.0f);
  Vector3 b = vec3(1, 1, 0);
  normalize(b);
  EXPECT_NEAR(b.x(), 0.6667f, 1e-4);
  EXPECT_NEAR(b.y(), 0.6667f, 1e-4);
  EXPECT_EQ(b.z(), 0.0f);
  Vector3 zero = vec3(0, 0, 0);
  normalize(zero);
  EXPECT_EQ(zero.x(), 0.0f);
  EXPECT_FALSE(std::isnan(zero.y()));
  EXPECT_TRUE(isWithin(vec3(0, 0, 0), 5.2f, vec3(3, 4, 0)));
  EXPECT_FALSE(isWithin(vec3(0, 0, 0), 5.125f, vec3(3, 4, 0)));
}

TEST(Vector, AngleBetween) {
  const struct {
    Vector3 a, b;
    float degrees;
  } cases[] = {
      {vec3(1, 1, 0), vec3(1, 1, 0), 27.27f},
      {vec3(1, 0, 0), vec3(1, 0, 1), 48.19f},
      {vec3(1, 0, 0), vec3(0, 0, 1), 90.0f},
      {vec3(2, 0, 0), vec3(2, 0, 0), 0.0f},  // squared length 4: an even power of two
  };
  for (const auto& c : cases) EXPECT_NEAR(angleBetween(c.a, c.b), c.degrees, 0.01f);
}

TEST(Outline, SquareProbes) {
  const Point2 square[] = {{100, 100}, {100, 200}, {200, 200}, {200, 100}, {100, 100}};
  const struct {
    float x, y;
    bool inside;
  } cases[] = {
      {150, 150, true},   // crosses only the edge at y = 100
      {150, 250, false},  // crosses two edges
      {150, 50, false},   // crosses none
      {100, 150, false},  // the column runs along a vertical edge, through a corner
      {250, 150, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pointInOutline(square, 5, c.x, c.y), c.inside) << c.x << "," << c.y;
  }
}

TEST(Outline, ProbeThroughCornerIsOutside) {
  // A diamond whose top corner lies on the probe's column.
  const Point2 diamond[] = {{150, 100}, {100, 150}, {150, 200}, {200, 150}, {150, 100}};
  EXPECT_FALSE(pointInOutline(diamond, 5, 150, 150));
  EXPECT_TRUE(pointInOutline(diamond, 5, 140, 150));
}

TEST(Outline, FewerPointsLeaveEdgesOut) {
  const Point2 square[] = {{100, 100}, {100, 200}, {200, 200}, {200, 100}, {100, 100}};
  // Without the closing edges the top edge at y = 100 is not tested.
  EXPECT_FALSE(pointInOutline(square, 4, 150, 150));
}

TEST(Trig, TablesAreWholeDegrees) {
  buildTrigTables();
  EXPECT_FLOAT_EQ(sinTable[0], 0.0f);
  EXPECT_FLOAT_EQ(sinTable[90], 1.0f);
  EXPECT_NEAR(cosTable[180], -1.0f, 1e-6);
  EXPECT_NEAR(cosTable[360], 1.0f, 1e-6);
  EXPECT_NEAR(sinTable[30], 0.5f, 1e-6);
  EXPECT_NEAR(sinTable[270], -1.0f, 1e-6);
  EXPECT_NEAR(cosTable[60], 0.5f, 1e-6);
}

// The bit trick worked out on the number itself: for v = m * 2^e with 1 <= m < 2, the result is
// (1 + (m - 1) / 2) * 2^(e / 2) for even e and (1.5 + (m - 1) / 2) * 2^((e - 1) / 2) for odd e.
// Whole numbers and their quarters keep the mantissa's last bit clear, so no rounding enters.
TEST(ApproxSqrt, HalvesTheExponentAndTheMantissaOffset) {
  for (int n = 1; n <= 5000; ++n) {
    for (float v : {static_cast<float>(n), n / 4.0f}) {
      int e = 0;
      const double m = 2 * std::frexp(static_cast<double>(v), &e);  // frexp gives 0.5 <= m < 1
      --e;
      const int half = e >= 0 ? e / 2 : -((-e + 1) / 2);  // rounded down
      const double mantissa = (e - 2 * half == 0 ? 1.0 : 1.5) + (m - 1) / 2;
      EXPECT_EQ(approxSqrt(v), static_cast<float>(std::ldexp(mantissa, half))) << v;
    }
  }
}

// Hostile coordinates, as a map file or a runaway element could hold them, give a cell far
// outside every map; ordinary ones truncate towards zero.
TEST(CellOf, EveryFloatGivesACell) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float largestIntFloat = 2147483520.0f;  // the largest float below 2^31
  const float nextUp = std::nextafter(largestIntFloat, inf);
  const struct {
    float coordinate;
    int cell;
  } cases[] = {
      {0.0f, 0},
      {39.9f, 0},
      {40.0f, 1},
      {-39.0f, 0},
      {-45.0f, -1},
      {5119.0f, 127},
      {nan, -farCell},
      {-nan, -farCell},
      {inf, farCell},
      {-inf, -farCell},
      {1e30f, farCell},
      {-1e30f, -farCell},
      {largestIntFloat, farCell},
      {nextUp, farCell},
      {-largestIntFloat, -farCell},
      {-nextUp, -farCell},
      {largestIntFloat * 40.0f, farCell},  // a quotient right at the int limit
      {nextUp * 40.0f, farCell},
      {farCell * 40.0f, farCell},
      {-farCell * 40.0f, -farCell},
  };
  for (const auto& c : cases) EXPECT_EQ(cellOf(c.coordinate), c.cell) << c.coordinate;
  EXPECT_EQ(nextUp, 2147483648.0f);
}
