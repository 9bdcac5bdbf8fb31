/*
 * Converts points between world, viewport and screen space, and builds the matrices for drawing
 * the same view. World points are first rotated and shifted into camera space, then divided by the
 * half extents of the view at their distance, then scaled to the pixels of the camera's rect; the
 * reverse conversions undo these steps. The view size is read from the current engine on each
 * call, so results follow a resized screen. Cameras are found through the media module's list,
 * which they join and leave as they are enabled and disabled.
 */
#include "engine/media/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/media/media_module.h"

namespace eng {

// ---- matrices ----
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
      r.at(row, col) = s;
    }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // A w near zero has no finite projection, so the point is returned undivided.
  return std::fabs(w) > 1e-12f ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column, as directions have no position.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  Matrix4x4 m;
  // The columns of the matrix are the scaled axes after rotation, so a point is scaled, then
  // rotated, then moved.
  Vector3 ax = r * Vector3{s.x, 0, 0}, ay = r * Vector3{0, s.y, 0}, az = r * Vector3{0, 0, s.z};
  const Vector3 cols[4] = {ax, ay, az, t};
  for (int c = 0; c < 4; ++c) {
    m.at(0, c) = cols[c].x;
    m.at(1, c) = cols[c].y;
    m.at(2, c) = cols[c].z;
    m.at(3, c) = c == 3 ? 1.0f : 0.0f;
  }
  return m;
}

// ---- finding cameras ----
Camera* Camera::main() {
  // Passing false keeps a mere lookup from creating the module.
  MediaModule* m = currentMedia(false);
  if (!m) return nullptr;
  for (Camera* c : m->cameras.items())
    if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  if (MediaModule* m = currentMedia(false))
    for (Camera* c : m->cameras.items())
      if (c->isActiveAndEnabled()) out.push_back(c);
  // A stable sort keeps cameras of equal depth in the order they were enabled.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

void Camera::engineEnable() {
  Behaviour::engineEnable();
  joinMedia(&MediaModule::cameras, this);
}
void Camera::engineDisable() {
  Behaviour::engineDisable();
  leaveMedia(&MediaModule::cameras, this);
}

// ---- size of the view ----
namespace {
int screenW() {
  Engine* e = Engine::currentOrNull();
  return e ? e->input().screenWidth() : 1280;
}
int screenH() {
  Engine* e = Engine::currentOrNull();
  return e ? e->input().screenHeight() : 720;
}
}  // namespace

// At least one pixel, so that aspect() and ScreenToViewportPoint() never divide by zero.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(std::lround(screenW() * rect.width))); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(std::lround(screenH() * rect.height))); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// ---- conversions ----
// Viewport x, y run 0..1 across this camera's rect; z is the distance along forward.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 local = transform().rotation().inverse() * (world - transform().position());
  // In perspective the half height grows with distance: 60 degrees at z = 10 gives tan(30°) * 10,
  // about 5.77. Behind the camera it turns negative, which mirrors x and y; callers can tell by
  // the negative z.
  float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * local.z;
  float halfW = halfH * aspect();
  // A perspective point level with the camera has no place in the view; the centre stands in for
  // it.
  if (std::fabs(halfH) < 1e-12f) return {0.5f, 0.5f, local.z};
  return {local.x / halfW * 0.5f + 0.5f, local.y / halfH * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  // v.z sets the distance, so a perspective camera given z = 0 returns its own position whatever x
  // and y are.
  float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * v.z;
  float halfW = halfH * aspect();
  Vector3 local{(v.x * 2 - 1) * halfW, (v.y * 2 - 1) * halfH, v.z};
  return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  // With rect.x and rect.width 0.5 on a 1280 pixel screen, x0 is 640 and the width 640, so screen
  // x 960 becomes viewport x 0.5.
  float x0 = rect.x * screenW(), y0 = rect.y * screenH();
  return {(s.x - x0) / pixelWidth(), (s.y - y0) / pixelHeight(), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  float x0 = rect.x * screenW(), y0 = rect.y * screenH();
  return {x0 + v.x * pixelWidth(), y0 + v.y * pixelHeight(), v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
  Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  // Orthographic rays are parallel; perspective rays fan out from the camera position, which needs
  // a near plane above zero to give a direction.
  if (orthographic) return {nearPoint, transform().forward().normalized()};
  return {nearPoint, (nearPoint - transform().position()).normalized()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

// ---- matrices for the draw pass ----
Matrix4x4 Camera::worldToCameraMatrix() const {
  Quaternion inv = transform().rotation().inverse();
  // TRS moves after rotating, so the camera position must be negated and rotated too. The scale is
  // one: the object's own scale doesn't affect the view.
  Vector3 t = inv * (-transform().position());
  return Matrix4x4::TRS(t, inv, Vector3::one());
}

// Maps camera space (+z forward) to clip space with depth -1 (near) to 1 (far).
Matrix4x4 Camera::projectionMatrix() const {
  Matrix4x4 p;
  float n = nearClipPlane, f = farClipPlane, a = aspect();
  if (orthographic) {
    p.at(0, 0) = 1.0f / (orthographicSize * a);
    p.at(1, 1) = 1.0f / orthographicSize;
    p.at(2, 2) = 2.0f / (f - n);
    p.at(2, 3) = -(f + n) / (f - n);
    return p;
  }
  float t = 1.0f / std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  p.at(0, 0) = t / a;
  p.at(1, 1) = t;
  // With near 1 and far 3 these two entries are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives
  // 3 / 3 = 1.
  p.at(2, 2) = (f + n) / (f - n);
  p.at(2, 3) = -2.0f * f * n / (f - n);
  // Makes w the camera-space z, which the later divide uses; the identity's 1 in the corner has to
  // go.
  p.at(3, 2) = 1;
  p.at(3, 3) = 0;
  return p;
}

}  // namespace eng
