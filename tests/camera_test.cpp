#include <GL/gl.h>
#include <GL/glu.h>

#include "assets/camera.h"
#include "gl_test.h"

namespace {

class CameraTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    camera = Camera{};
  }
};

TEST_F(CameraTest, MouseLookTurnsAndReturnsTheCursor) {
  positionCamera(0, 0, 10, 0, 0, 0, 0, 1, 0);  // horizontal view (0, -10)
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
  mouseLook(false, 512, 100);
  EXPECT_NEAR(camera.savedView.y(), -0.998f, 1e-3);
  EXPECT_EQ(os.cursorPlacements.size(), 10u);
}

TEST_F(CameraTest, CellOfTheEye) {
  camera.eye = vec3(-3, 50, 90);
  updateCameraCell();
  EXPECT_EQ(camera.cell[0], 0);
  EXPECT_EQ(camera.cell[1], 1);
  EXPECT_EQ(camera.cell[2], 2);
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
  followPath(true);
  const float past = camera.eye.x();
  EXPECT_GT(past, 10.0f);
  followPath(true);
  EXPECT_LT(camera.eye.x(), 10.0f);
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
  EXPECT_FALSE(sphereVisible(0, 0, -1200, 10));
  EXPECT_FALSE(sphereVisible(500, 0, -100, 10));
}

}  // namespace
