// The UI Root's virtual screen of 1280x720 units (origin at the centre, y up) fitted into
// a window of any size with bars on the long sides, and the mapping both ways.
#pragma once

#include "engine/core/math.h"

namespace eng {

// ---- the virtual screen ----
inline constexpr float UIRootWidth = 1280.0f;
inline constexpr float UIRootHeight = 720.0f;

// ---- the fit into a window ----
struct Letterbox {
  float scale = 1;             // window pixels per UI unit
  float offsetX = 0, offsetY = 0;  // pixels of bar left and above
  int screenWidth = 1280, screenHeight = 720;
};
// A window of 0 or fewer pixels is treated as 1280x720.
Letterbox letterbox(int screenWidth, int screenHeight);

// ---- conversions ----
// Window pixels with the origin at the top left (pointer events).
Vector2 windowToUI(const Letterbox& lb, Vector2 windowPixels);
Vector2 uiToWindow(const Letterbox& lb, Vector2 ui);
// Screen pixels with the origin at the bottom left (cameras, touches).
Vector2 screenToUI(const Letterbox& lb, Vector2 screenPixels);
Vector2 uiToScreen(const Letterbox& lb, Vector2 ui);

}  // namespace eng
