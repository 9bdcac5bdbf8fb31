/*
 * Turns transforms into matrix-plus-translation values, chains them up the parent line and inverts
 * them. A chain multiplies parent by child, so a point goes through the innermost object's map
 * first. The maps keep no link to their transforms, so a later move needs a new map.
 */
#include "engine/ui/ui_space.h"

#include <cmath>

namespace eng {

UISpace UISpace::local(const Transform& tr) {
  Quaternion q = tr.localRotation();
  Vector3 s = tr.localScale();
  UISpace r;
  r.t = tr.localPosition();
  if (q.x == 0 && q.y == 0 && q.z == 0) {  // most UI objects are not turned
    r.m[0] = s.x;
    r.m[4] = s.y;
    r.m[8] = s.z;
    return r;
  }
  // The columns are the scaled axes after rotation: x scale 2 turned 90 degrees about z gives (0,
  // 2, 0).
  Vector3 cx = q * Vector3{s.x, 0, 0}, cy = q * Vector3{0, s.y, 0}, cz = q * Vector3{0, 0, s.z};
  r.m[0] = cx.x; r.m[1] = cy.x; r.m[2] = cz.x;
  r.m[3] = cx.y; r.m[4] = cy.y; r.m[5] = cz.y;
  r.m[6] = cx.z; r.m[7] = cy.z; r.m[8] = cz.z;
  return r;
}

UISpace UISpace::operator*(const UISpace& o) const {
  UISpace r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r.m[i * 3 + j] = m[i * 3] * o.m[j] + m[i * 3 + 1] * o.m[3 + j] + m[i * 3 + 2] * o.m[6 + j];
  r.t = point(o.t);
  return r;
}

Vector3 UISpace::vector(Vector3 v) const {
  return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
          m[6] * v.x + m[7] * v.y + m[8] * v.z};
}

Vector3 UISpace::point(Vector3 p) const { return vector(p) + t; }

// `out` must not be this map, whose entries are still read while `out` is filled.
bool UISpace::inverse(UISpace& out) const {
  const float* a = m;
  float c0 = a[4] * a[8] - a[5] * a[7], c1 = a[5] * a[6] - a[3] * a[8], c2 = a[3] * a[7] - a[4] * a[6];
  float det = a[0] * c0 + a[1] * c1 + a[2] * c2;
  // Written negated so a NaN determinant is refused too; `out` is then untouched.
  if (!(std::fabs(det) > 1e-12f)) return false;
  float k = 1.0f / det;
  out.m[0] = c0 * k;
  out.m[1] = (a[2] * a[7] - a[1] * a[8]) * k;
  out.m[2] = (a[1] * a[5] - a[2] * a[4]) * k;
  out.m[3] = c1 * k;
  out.m[4] = (a[0] * a[8] - a[2] * a[6]) * k;
  out.m[5] = (a[2] * a[3] - a[0] * a[5]) * k;
  out.m[6] = c2 * k;
  out.m[7] = (a[1] * a[6] - a[0] * a[7]) * k;
  out.m[8] = (a[0] * a[4] - a[1] * a[3]) * k;
  out.t = -out.vector(t);
  return true;
}

UISpace UISpace::of(const Transform& tr, const Transform* root) {
  // Stopping here leaves the root's own transform out.
  if (&tr == root) return {};
  UISpace here = local(tr);
  const Transform* p = tr.parent();
  return p ? of(*p, root) * here : here;
}

}  // namespace eng
