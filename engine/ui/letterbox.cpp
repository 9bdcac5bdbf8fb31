/*
 * Picks one uniform scale and centred bars for a window, then maps points through them both ways.
 * The bottom-left conversions only flip y against screenHeight and reuse the top-left ones, so
 * both pairs share one formula.
 */
#include "engine/ui/letterbox.h"

#include <algorithm>

namespace eng {

Letterbox letterbox(int w, int h) {
  if (w <= 0 || h <= 0) {
    w = static_cast<int>(UIRootWidth);
    h = static_cast<int>(UIRootHeight);
  }
  Letterbox lb;
  lb.screenWidth = w;
  lb.screenHeight = h;
  // The smaller ratio makes both axes fit: 1920x1200 gives min(1.5, 1.667) = 1.5, a 1920x1080
  // picture with offsetY 60.
  lb.scale = std::min(float(w) / UIRootWidth, float(h) / UIRootHeight);
  lb.offsetX = (float(w) - UIRootWidth * lb.scale) * 0.5f;
  lb.offsetY = (float(h) - UIRootHeight * lb.scale) * 0.5f;
  return lb;
}

Vector2 windowToUI(const Letterbox& lb, Vector2 p) {
  return {(p.x - lb.offsetX) / lb.scale - UIRootWidth * 0.5f, UIRootHeight * 0.5f - (p.y - lb.offsetY) / lb.scale};
}

Vector2 uiToWindow(const Letterbox& lb, Vector2 u) {
  return {lb.offsetX + (u.x + UIRootWidth * 0.5f) * lb.scale, lb.offsetY + (UIRootHeight * 0.5f - u.y) * lb.scale};
}

Vector2 screenToUI(const Letterbox& lb, Vector2 p) {
  return windowToUI(lb, {p.x, float(lb.screenHeight) - p.y});
}

Vector2 uiToScreen(const Letterbox& lb, Vector2 u) {
  Vector2 w = uiToWindow(lb, u);
  return {w.x, float(lb.screenHeight) - w.y};
}

}  // namespace eng
