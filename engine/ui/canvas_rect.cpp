/*
 * Works out each rectangle on demand from the anchors, pivot and size delta, asking the parent's
 * rectangle first, so a request climbs the chain of canvas rects until it reaches the UI Root's
 * fixed size. No result is stored, so a change to an ancestor shows at the next call. The position
 * lives in the transform alone; the anchored position is that position minus the anchor point.
 * Window conversions pass through the letterbox, then UI space, then the object's own space.
 */
#include "engine/ui/canvas_rect.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/transform.h"
#include "engine/ui/letterbox.h"
#include "engine/ui/root.h"
#include "engine/ui/ui_space.h"

namespace eng {
namespace {

Letterbox currentLetterbox() {
  Engine* e = Engine::currentOrNull();
  return e ? letterbox(e->input().screenWidth(), e->input().screenHeight()) : letterbox(0, 0);
}

Vector2 lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

}  // namespace

Rect CanvasRect::parentRect() const {
  // Looks only at the direct parent: a plain object in between hides a canvas rect further up, and
  // the root's size is used.
  if (attached())
    if (Transform* p = transform().parent())
      if (auto* r = p->gameObject().GetComponent<CanvasRect>()) return r->rect();
  return {-UIRootWidth * 0.5f, -UIRootHeight * 0.5f, UIRootWidth, UIRootHeight};
}

Vector2 CanvasRect::size() const {
  Rect pr = parentRect();
  // Anchors 0 and 1 across a 1280 parent with a delta of -40 give 1240; equal anchors leave just
  // the delta.
  return {pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x, pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect CanvasRect::rect() const {
  Vector2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// The anchor point: where the pivot sits with an anchored position of zero.
static Vector2 anchorPoint(const CanvasRect& r) {
  Rect pr = r.parentRect();
  Vector2 f = lerp2(r.anchorMin, r.anchorMax, r.pivot);
  return {pr.x + pr.width * f.x, pr.y + pr.height * f.y};
}

Vector2 CanvasRect::anchoredPosition() const {
  if (!attached()) return {};
  Vector3 p = transform().localPosition();
  Vector2 a = anchorPoint(*this);
  return {p.x - a.x, p.y - a.y};
}

void CanvasRect::setAnchoredPosition(Vector2 v) {
  if (!attached() || !std::isfinite(v.x) || !std::isfinite(v.y)) return;
  Vector2 a = anchorPoint(*this);
  Vector3 p = transform().localPosition();
  transform().setLocalPosition({a.x + v.x, a.y + v.y, p.z});
}

std::optional<Vector2> CanvasRect::screenToLocal(Vector2 windowPixels) const {
  if (!attached()) return std::nullopt;
  UIRoot* root = UIRoot::of(transform());
  if (!root) return std::nullopt;
  UISpace inv;
  if (!UISpace::of(transform(), &root->transform()).inverse(inv)) return std::nullopt;
  Vector2 ui = windowToUI(currentLetterbox(), windowPixels);
  // Along the line of sight onto the rectangle's plane (z = 0 locally).
  Vector3 o = inv.point({ui.x, ui.y, 0});
  Vector3 d = inv.vector({0, 0, 1});
  if (std::fabs(d.z) < 1e-9f) return std::nullopt;
  // Slides along d until z is 0: with o.z 10 and d.z 2 it steps back five times d.
  Vector3 q = o - d * (o.z / d.z);
  return Vector2(q);
}

Vector2 CanvasRect::localToScreen(Vector2 local) const {
  if (!attached()) return {};
  // With no UI Root this still converts, whereas screenToLocal returns empty.
  UIRoot* root = UIRoot::of(transform());
  Vector3 ui = UISpace::of(transform(), root ? &root->transform() : nullptr).point({local.x, local.y, 0});
  return uiToWindow(currentLetterbox(), Vector2(ui));
}

}  // namespace eng
