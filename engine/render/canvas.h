// What the draw pass paints on: a `DrawTarget` takes a clip rectangle and the few primitives
// the pass needs (opaque fills, vertical gradients, triangles flat, shaded or textured, blits
// of upright textured rectangles tinted and alpha-blended, and a camera's 3D triangles). The
// OpenGL target (gl_canvas.h) draws every frame; `Canvas` here is the software one, 32-bit
// ARGB pixels in memory, kept as the reference the GL pictures are compared with.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// ---- images drawn from ----
struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // ARGB, rows from the top, alpha not premultiplied
  // Set anew (`nextImageRevision`) whenever the pixels change, so a GPU copy knows it is stale.
  uint64_t revision = 0;
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
// A number no image had before in this process.
uint64_t nextImageRevision();

// ---- one corner of a triangle ----
struct CanvasVertex {
  Vector2 p;   // pixels
  Vector2 uv;  // fractions of the image, y down
  uint32_t color = 0xffffffff;  // ARGB; tints the image when there is one
  float z = 0;  // camera-space depth of a 3D corner (0 on the UI)
};

// ---- a camera's triangles ----
struct SceneTriangle {
  CanvasVertex v[3];
  float depth;  // the corners' mean camera-space depth
  const Image* image;
  int order = 0;  // the renderer's sorting order
};
// Camera-space depth z to clip space, for targets with a depth buffer: clip z = a z + b,
// clip w = c z + d (the camera's projection rows).
struct DepthMapping {
  float a = 0, b = 0, c = 0, d = 1;
};

// ---- what the draw pass paints on ----
class DrawTarget {
 public:
  virtual ~DrawTarget() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;

  virtual void setClip(int x, int y, int w, int h) = 0;
  void resetClip() { setClip(0, 0, width(), height()); }

  // Opaque.
  virtual void fill(int x, int y, int w, int h, uint32_t argb) = 0;
  // Opaque, from the top colour at the top row's centre to the bottom one at the bottom row's.
  virtual void gradient(int x, int y, int w, int h, const Color& top, const Color& bottom) = 0;
  // Colours (and the image) interpolate across the triangle; alpha below 255 blends.
  virtual void triangle(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c,
                        const Image* image = nullptr) = 0;
  // The part (u0, v0)-(u1, v1) of the image, point-sampled into the pixel rectangle
  // (x0, y0)-(x1, y1), tinted and blended.
  virtual void blit(const Image& image, float u0, float v0, float u1, float v1, float x0, float y0, float x1, float y1,
                    uint32_t tint) = 0;
  // One camera's triangles inside the clip: a higher sorting order covers a lower one, then
  // the nearer covers the farther. The list may be reordered.
  virtual void scene(std::vector<SceneTriangle>& triangles, const DepthMapping& depth) = 0;
};

// ---- the software canvas ----
class Canvas final : public DrawTarget {
 public:
  // Pixels of width x height with pitch pixels per row; the caller keeps them alive.
  void attach(uint32_t* pixels, int width, int height, int pitch);
  int width() const override { return width_; }
  int height() const override { return height_; }

  void setClip(int x, int y, int w, int h) override;
  void fill(int x, int y, int w, int h, uint32_t argb) override;
  void gradient(int x, int y, int w, int h, const Color& top, const Color& bottom) override;
  void triangle(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c,
                const Image* image = nullptr) override;
  void blit(const Image& image, float u0, float v0, float u1, float v1, float x0, float y0, float x1, float y1,
            uint32_t tint) override;
  // A painter's sort: by order, then back to front.
  void scene(std::vector<SceneTriangle>& triangles, const DepthMapping& depth) override;

 private:
  uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0, pitch_ = 0;
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
  std::vector<int> columns_;  // scratch for blits
  struct DepthKey {
    int order;
    float depth;
    uint32_t index;
  };
  std::vector<DepthKey> order_;  // scratch for the sort
};

// ---- colours ----
inline uint32_t argb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}
// Inline: the draw pass makes one for every triangle of a camera.
inline uint32_t argb(const Color& c) {
  auto byte = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
  return argb(byte(c.a), byte(c.r), byte(c.g), byte(c.b));
}

}  // namespace eng
