// Camera conversions between world, viewport and screen, and rays through the screen.
#include <gtest/gtest.h>

#include "engine/media/camera.h"
#include "tests/fixtures/engine_fixture.h"

using namespace eng;

namespace {

// Checks that camera conversions between world, viewport and screen agree with each other, with
// the matrices and with rays. cam() builds a raised camera tilted by 30 degrees, in perspective or
// orthographic form, so rotation and offset both take part in the results. Screen points carry the
// distance ahead of the camera in z, which is what makes the way back to world space unique.
constexpr float kEps = 1e-3f;
void expectNear(Vector3 a, Vector3 b, float eps = kEps) { fixtures::expectNear(a, b, eps); }

class CameraTest : public fixtures::EngineTest {
 protected:
  Camera* cam(bool ortho) {
    GameObject* g = make("Main Camera");
    g->tag = "MainCamera";
    g->transform().setPosition({0, 10, -10});
    g->transform().setRotation(Quaternion::Euler(30, 0, 0));
    auto* c = g->AddComponent<Camera>();
    c->orthographic = ortho;
    c->orthographicSize = 8;
    return c;
  }
};

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  // Enabled but untagged, so it must not be returned, even after the tagged camera is disabled.
  make("Other")->AddComponent<Camera>();
  Camera* c = cam(false);
  EXPECT_EQ(Camera::main(), c);
  c->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ScreenSizeFollowsTheScreenAndViewport) {
  Camera* c = cam(false);
  engine->input().setScreenSize(800, 600);
  EXPECT_EQ(c->pixelWidth(), 800);
  // The right half of the screen: x starts at 0.5 * 800 = 400 and the width is 400.
  c->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(c->pixelWidth(), 400);
  EXPECT_FLOAT_EQ(c->aspect(), 400.0f / 600.0f);
  expectNear(c->ViewportToScreenPoint({0, 0, 1}), {400, 0, 1});
}

TEST_F(CameraTest, PointAheadIsAtTheScreenCentreAtItsDistance) {
  for (bool ortho : {false, true}) {
    Camera* c = cam(ortho);
    Vector3 ahead = c->transform().position() + c->transform().forward() * 7;
    expectNear(c->WorldToScreenPoint(ahead), {640, 360, 7});
    // Removed before the next pass, so that two cameras tagged MainCamera do not exist together.
    Destroy(&c->gameObject());
    engine->step();
  }
}

TEST_F(CameraTest, ScreenAndWorldConversionsRoundTrip) {
  for (bool ortho : {false, true}) {
    Camera* c = cam(ortho);
    for (Vector3 p : {Vector3{3, 1, 4}, Vector3{-5, 2, 10}, Vector3{0, 0, 0}}) {
      Vector3 s = c->WorldToScreenPoint(p);
      expectNear(c->ScreenToWorldPoint(s), p);
    }
    Destroy(&c->gameObject());
    engine->step();
  }
}

TEST_F(CameraTest, PerspectiveRayPassesThroughTheScreenPoint) {
  Camera* c = cam(false);
  Vector3 target{2, 0, 5};
  Vector3 s = c->WorldToScreenPoint(target);
  Ray ray = c->ScreenPointToRay(s);
  EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5);
  Vector3 toTarget = target - ray.origin;
  // Distance along the ray to the point nearest the target; a ray that hits it gives the target
  // itself back. This needs a direction of length 1, checked above.
  float along = Vector3::Dot(toTarget, ray.direction);
  expectNear(ray.GetPoint(along), target);
  // It starts on the near plane.
  EXPECT_NEAR(c->WorldToScreenPoint(ray.origin).z, c->nearClipPlane, 1e-4);
}

TEST_F(CameraTest, OrthographicRaysAreParallelToForward) {
  Camera* c = cam(true);
  Ray a = c->ScreenPointToRay({0, 0, 0}), b = c->ScreenPointToRay({1280, 720, 0});
  expectNear(a.direction, c->transform().forward());
  expectNear(b.direction, c->transform().forward());
  // The view is twice the orthographic size high.
  Vector3 lo = c->transform().InverseTransformPoint(a.origin), hi = c->transform().InverseTransformPoint(b.origin);
  // Measured in the camera's own space, where the tilt does not mix the axes.
  EXPECT_NEAR(hi.y - lo.y, 16, 1e-3);
  EXPECT_NEAR(hi.x - lo.x, 16 * 1280.0f / 720.0f, 1e-2);
}

TEST_F(CameraTest, MatricesAgreeWithTheConversions) {
  Camera* c = cam(false);
  Vector3 p{1, 2, 3};
  // The right-hand matrix acts first, taking the world point to camera space. The visible range is
  // -1 to 1, so * 0.5 + 0.5 maps it to the viewport's 0 to 1.
  Vector3 clip = (c->projectionMatrix() * c->worldToCameraMatrix()).MultiplyPoint(p);
  Vector3 v = c->WorldToViewportPoint(p);
  EXPECT_NEAR(clip.x * 0.5f + 0.5f, v.x, 1e-4);
  EXPECT_NEAR(clip.y * 0.5f + 0.5f, v.y, 1e-4);
  EXPECT_GT(clip.z, -1);
  EXPECT_LT(clip.z, 1);
}

}  // namespace
