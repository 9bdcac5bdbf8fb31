// Cameras: perspective or orthographic views, with conversions between world, viewport
// and screen points (pixels from the bottom-left corner) and rays through screen points.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

// ---- rays and matrices ----
struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Column-major 4x4 matrix for the draw pass.
struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;      // with the perspective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;   // affine part only
  Vector3 MultiplyVector(Vector3 v) const;
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
};

// ---- the camera ----
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
  ENG_COMPONENT(Camera)

  bool orthographic = false;
  float orthographicSize = 5;     // half the view height in world units
  float fieldOfView = 60;         // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Rect rect{0, 0, 1, 1};          // viewport in fractions of the screen
  float depth = 0;                // cameras draw from low to high depth
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  int cullingMask = ~0;
  // Drawn after the UI, over it: a 3D view that a screen frames (with clearFlags Depth or
  // Nothing only its shapes cover the UI).
  bool drawOverUI = false;
  // With drawOverUI: UI panels of this depth and above still draw over the camera, so a
  // figure framed by one screen stays under the dialogs opened on top of it.
  int uiOverFromDepth = std::numeric_limits<int>::max();

  // The enabled camera tagged "MainCamera" (first in scene order), or null.
  static Camera* main();
  // Every enabled camera on an active object, by depth.
  static std::vector<Camera*> allCameras();

  // ---- size of the view ----
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // ---- conversions (screen z and viewport z: distance in front of the camera) ----
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the point, unit direction.
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  // ---- matrices for the draw pass (camera space looks down +z) ----
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  bool wantsFrameCalls() const override { return false; }

 protected:
  void engineEnable() override;
  void engineDisable() override;
};

}  // namespace eng
