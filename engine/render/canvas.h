// The picture the draw pass paints: 32-bit ARGB pixels in memory (an SDL surface's or a
// streaming texture's), a clip rectangle, and the few primitives the pass needs: opaque
// fills, triangles (flat, shaded or textured) and blits of upright textured rectangles,
// tinted and alpha-blended. SDL's own software renderer pays tens of microseconds a call
// in its blitters; these spans keep a full frame within a few milliseconds.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// ---- images drawn from ----
struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // ARGB, rows from the top, alpha not premultiplied
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// ---- one corner of a triangle ----
struct CanvasVertex {
  Vector2 p;   // pixels
  Vector2 uv;  // fractions of the image, y down
  uint32_t color = 0xffffffff;  // ARGB; tints the image when there is one
};

// ---- the canvas ----
class Canvas {
 public:
  // Pixels of width x height with pitch pixels per row; the caller keeps them alive.
  void attach(uint32_t* pixels, int width, int height, int pitch);
  int width() const { return width_; }
  int height() const { return height_; }

  void setClip(int x, int y, int w, int h);
  void resetClip() { setClip(0, 0, width_, height_); }

  // Opaque.
  void fill(int x, int y, int w, int h, uint32_t argb);
  // Colours (and the image) interpolate across the triangle; alpha below 255 blends.
  void triangle(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c, const Image* image = nullptr);
  // The part (u0, v0)-(u1, v1) of the image, point-sampled into the pixel rectangle
  // (x0, y0)-(x1, y1), tinted and blended.
  void blit(const Image& image, float u0, float v0, float u1, float v1, float x0, float y0, float x1, float y1,
            uint32_t tint);

 private:
  uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0, pitch_ = 0;
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
  std::vector<int> columns_;  // scratch for blits
};

// ---- colours ----
inline uint32_t argb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}
uint32_t argb(const Color& c);

}  // namespace eng
