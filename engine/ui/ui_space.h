// Affine maps from an object's local space into the space of its UI root, composed
// exactly as transforms compose (non-uniform scale under rotation included).
#pragma once

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace eng {

struct UISpace {
  float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // row-major linear part
  Vector3 t;                                // translation

  static UISpace local(const Transform& tr);  // translate * rotate * scale of one transform
  UISpace operator*(const UISpace& o) const;  // this after o
  Vector3 point(Vector3 p) const;
  Vector3 vector(Vector3 v) const;
  // False when the map squashes a direction to nothing.
  bool inverse(UISpace& out) const;

  // From tr's local space to root's local space; root null: to world space. When tr is
  // not under root the result is world space.
  static UISpace of(const Transform& tr, const Transform* root);
};

}  // namespace eng
