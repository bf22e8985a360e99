/*
 * Drives the camera code through a GL test fixture and checks mouse look, the eye's grid cell,
 * flight along path points, sphere culling and the window box of a polygon. The functions under
 * test share the global camera or the current GL matrices, so each test sets that state first and
 * then calls them. The culling tests load projection and modelview before extractFrustum, because
 * sphereVisible takes only a sphere. The last test compares windowBox with pixels read back from a
 * real draw.
 */
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "assets/camera.h"
#include "gl_test.h"

namespace {

class CameraTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // The camera is a global, so without this reset a pose or path left by one test would carry
    // into the next.
    camera = Camera{};
  }
};

TEST_F(CameraTest, MouseLookTurnsAndReturnsTheCursor) {
  positionCamera(0, 0, 10, 0, 0, 0, 0, 1, 0);  // horizontal view (0, -10)
  // The cursor is 100 pixels right of the centre (512, 384), which turns the view by 0.1 radian:
  // 10 * sin 0.1 = 0.998 and 10 * cos 0.1 = 9.950. The cursor then goes back to the centre.
  mouseLook(true, 612, 384);
  const Vector3 view = camera.centre - camera.eye;
  EXPECT_NEAR(view.x(), 0.998f, 1e-3);
  EXPECT_NEAR(view.z(), -9.950f, 1e-3);
  ASSERT_EQ(os.cursorPlacements.size(), 1u);
  EXPECT_EQ(os.cursorPlacements[0].x, 512);
  EXPECT_EQ(os.cursorPlacements[0].y, 384);
}

TEST_F(CameraTest, MouseLookPitchAccumulates) {
  positionCamera(0, 0, 10, 0, 0, 0, 0, 1, 0);
  for (int i = 0; i < 10; ++i) mouseLook(true, 512, 484);
  EXPECT_NEAR(camera.savedView.y(), -0.998f, 1e-3);
  // With false the offset is ignored: the saved view stays as it was and no eleventh cursor
  // placement is recorded.
  mouseLook(false, 512, 100);
  EXPECT_NEAR(camera.savedView.y(), -0.998f, 1e-3);
  EXPECT_EQ(os.cursorPlacements.size(), 10u);
}

// Truncated towards zero, negative cells raised to 0, and any float taken.
TEST_F(CameraTest, CellOfTheEye) {
  const float inf = std::numeric_limits<float>::infinity();
  // The expected values fit cells 40 units wide: 90 / 40 = 2.25 gives 2, and 5119 / 40 = 127.98
  // gives 127. NaN and minus infinity land in cell 0, plus infinity in farCell.
  const struct {
    Vector3 eye;
    int cell[3];
  } cases[] = {
      {vec3(-3, 50, 90), {0, 1, 2}},
      {vec3(-45, -80, 5119), {0, 0, 127}},
      {vec3(std::nanf(""), inf, -inf), {0, farCell, 0}},
  };
  for (const auto& c : cases) {
    camera.eye = c.eye;
    updateCameraCell();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_EQ(camera.cell[axis], c.cell[axis]) << c.eye.XYZ[axis];
    }
  }
}

TEST_F(CameraTest, PathFlightStepsThenAlternates) {
  camera.eye = vec3(0, 0, 0);
  camera.pathIndex = 0;
  camera.pathSpeed = 3.0f;
  camera.pathPoints[0] = vec3(10, 0, 0);
  camera.pathLookPoints[0] = vec3(5, 5, 5);
  // Normalising with the rough square root makes each step a little short of 3 units.
  for (int i = 0; i < 3; ++i) followPath(true);
  EXPECT_NEAR(camera.eye.x(), 10.0f, 1.2f);
  EXPECT_LT(camera.eye.x(), 10.0f);
  EXPECT_EQ(camera.centre.y(), 5.0f);
  // Three steps end just short of 9, so the fourth overshoots the point at 10 and the fifth comes
  // back under it. The eye swings around the point instead of stopping on it.
  followPath(true);
  const float past = camera.eye.x();
  EXPECT_GT(past, 10.0f);
  followPath(true);
  EXPECT_LT(camera.eye.x(), 10.0f);
  // A negative index means no path, so the eye must stay where it is.
  camera.pathIndex = -1;
  const float held = camera.eye.x();
  followPath(true);
  EXPECT_EQ(camera.eye.x(), held);
}

TEST_F(CameraTest, FrustumCullsAtExactlyTheRadius) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-64, 64, -64, 64, 1, 1000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  extractFrustum();
  // The right plane is x = 64; its normal's length is a power of two, so the rough square
  // root is exact and so are the distances.
  EXPECT_FALSE(sphereVisible(74, 0, -50, 10));
  // The centre is 9.9 outside the plane, less than the radius of 10. At 74 the distance equals the
  // radius, and a sphere that merely touches counts as hidden.
  EXPECT_TRUE(sphereVisible(73.9f, 0, -50, 10));
  EXPECT_TRUE(sphereVisible(0, 0, -50, 1));
  EXPECT_FALSE(sphereVisible(0, 0, 50, 1));  // behind the eye
}

TEST_F(CameraTest, PerspectiveFrustumSeesWhatIsInFront) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, 1024.0 / 768.0, 1.0, 1100.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0, 0, 0, 0, 0, -1, 0, 1, 0);
  extractFrustum();
  EXPECT_TRUE(sphereVisible(0, 0, -100, 10));
  EXPECT_FALSE(sphereVisible(0, 0, 100, 10));
  // The nearest point of this sphere is at depth 1190, past the far plane at 1100.
  EXPECT_FALSE(sphereVisible(0, 0, -1200, 10));
  // At depth 100 the view reaches only about 55 units to each side (100 * tan 22.5° * 4/3).
  EXPECT_FALSE(sphereVisible(500, 0, -100, 10));
}

// The box holds every pixel the polygon fills, within a pixel or two of their extent; a polygon
// no pixel of which is in view has none.
TEST_F(CameraTest, WindowBoxHoldsEveryPixelOfThePolygon) {
  struct Case {
    const char* name;
    Vector3 corners[4];
    bool inView;
  };
  const Case cases[] = {
      {"in front", {vec3(-30, -20, -200), vec3(40, -20, -200), vec3(40, 30, -200), vec3(-30, 30, -200)}, true},
      {"across the right edge", {vec3(50, -10, -150), vec3(400, -10, -150), vec3(400, 10, -150), vec3(50, 10, -150)}, true},
      {"a floor reaching behind the eye", {vec3(-100, -20, 300), vec3(100, -20, 300), vec3(100, -20, -500), vec3(-100, -20, -500)}, true},
      {"a slanted wall", {vec3(-200, -50, -100), vec3(-20, -50, -400), vec3(-20, 60, -400), vec3(-200, 60, -100)}, true},
      {"behind the eye", {vec3(-30, -20, 200), vec3(40, -20, 200), vec3(40, 30, 200), vec3(-30, 30, 200)}, false},
      {"left of the view", {vec3(-900, -20, -200), vec3(-800, -20, -200), vec3(-800, 30, -200), vec3(-900, 30, -200)}, false},
  };
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, 1024.0 / 768.0, 1.0, 1100.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Texturing and depth testing could darken or drop pixels, and the scan below takes a zero red
  // value as not covered.
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  float clip[16];
  clipMatrix(clip);
  for (const Case& c : cases) {
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3ub(255, 255, 255);
    glBegin(GL_QUADS);
    for (const Vector3& v : c.corners) glVertex3f(v.x(), v.y(), v.z());
    glEnd();
    std::vector<unsigned char> red(1024 * 768);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1024, 768, GL_RED, GL_UNSIGNED_BYTE, red.data());
    // Starting from an inverted extent leaves x1 at -1 when nothing was drawn.
    int x0 = 1024, y0 = 768, x1 = -1, y1 = -1;
    for (int y = 0; y < 768; ++y) {
      for (int x = 0; x < 1024; ++x) {
        if (red[static_cast<size_t>(y * 1024 + x)] == 0) continue;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
    int box[4] = {};
    ASSERT_EQ(windowBox(clip, c.corners, 4, box), c.inView) << c.name;
    if (!c.inView) {
      EXPECT_EQ(x1, -1) << c.name;
      continue;
    }
    // Without a drawn pixel, the containment checks below would pass on the starting extent and
    // prove nothing.
    ASSERT_GE(x1, 0) << c.name;
    EXPECT_LE(box[0], x0) << c.name;
    EXPECT_LE(box[1], y0) << c.name;
    // The box is x, y, width, height, so its end is exclusive and must lie beyond the last filled
    // pixel. A tight end is x1 + 1, and the limit of x1 + 3 further down allows two pixels of
    // slack.
    EXPECT_GT(box[0] + box[2], x1) << c.name;
    EXPECT_GT(box[1] + box[3], y1) << c.name;
    EXPECT_GE(box[0], x0 - 2) << c.name;
    EXPECT_GE(box[1], y0 - 2) << c.name;
    EXPECT_LE(box[0] + box[2], x1 + 3) << c.name;
    EXPECT_LE(box[1] + box[3], y1 + 3) << c.name;
  }
}

}  // namespace
