// Where the game's 16:9 picture sits in a window of any size (bars on the long sides), and
// window pixels mapped into the picture. The engine's screen is the picture: cameras, the
// UI and Screen::width()/height() see its size, pointers arrive in its pixels.
#pragma once

#include "engine/core/math.h"

namespace eng {

// ---- the picture inside the window ----
struct GameViewport {
  int x = 0, y = 0;               // top-left corner in window pixels
  int width = 1280, height = 720;
};
// A window of 0 or fewer pixels is treated as 1280x720.
GameViewport gameViewport(int windowWidth, int windowHeight);

// ---- pointers ----
// Window pixels (origin top left) to picture pixels (origin top left). Points on the bars
// fall outside 0..width/height; they are kept so a drag that leaves the picture still ends.
Vector2 windowToGame(const GameViewport& v, Vector2 windowPixels);

}  // namespace eng
