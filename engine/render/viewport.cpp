/*
 * Scales the UI root to the letterbox's scale and centres it in whole pixels; window points become
 * picture points by subtracting that corner.
 */
#include "engine/render/viewport.h"

#include <cmath>

#include "engine/ui/letterbox.h"

namespace eng {

GameViewport gameViewport(int windowWidth, int windowHeight) {
  Letterbox lb = letterbox(windowWidth, windowHeight);
  GameViewport v;
  // At least one pixel each way, even in a tiny window.
  v.width = std::max(1, static_cast<int>(std::lround(UIRootWidth * lb.scale)));
  v.height = std::max(1, static_cast<int>(std::lround(UIRootHeight * lb.scale)));
  v.x = (lb.screenWidth - v.width) / 2;
  v.y = (lb.screenHeight - v.height) / 2;
  return v;
}

Vector2 windowToGame(const GameViewport& v, Vector2 p) {
  return {p.x - static_cast<float>(v.x), p.y - static_cast<float>(v.y)};
}

}  // namespace eng
