// Canvas rects: layout rectangles anchored in their parent's rectangle (or the UI Root),
// with the anchored position and conversions between window points and local points.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class CanvasRect : public Component {
  ENG_COMPONENT(CanvasRect)

  Vector2 anchorMin{0.5f, 0.5f};   // fractions of the parent's rectangle
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};       // fraction of this rectangle at the local origin
  Vector2 sizeDelta{100, 100};     // size beyond what the anchors span

  // ---- layout ----
  // The pivot's position relative to the anchor point; it moves the object's transform.
  Vector2 anchoredPosition() const;
  void setAnchoredPosition(Vector2 p);
  Vector2 size() const;
  Rect rect() const;               // local, the pivot at the origin
  Rect parentRect() const;         // the parent's canvas rect, else the UI Root's 1280x720

  // ---- conversions (window pixels, origin top left, as pointer events give them) ----
  // Empty when the object is under no UI Root or its scale squashes it flat.
  std::optional<Vector2> screenToLocal(Vector2 windowPixels) const;
  Vector2 localToScreen(Vector2 local) const;
};

}  // namespace eng
