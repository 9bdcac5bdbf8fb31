// The OpenGL draw target. A frame is recorded into one vertex buffer in batches (by texture,
// clip and depth mode), then drawn into the frame's own buffers: colour, depth for the 3D
// scene, and 4x multisampling where the context offers it cheaply. Images are packed into
// shared texture pages (large ones get a texture of their own) and uploaded only when they
// change. Made and used with its context current.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/canvas.h"

namespace eng {

class GlCanvas final : public DrawTarget {
 public:
  // samples: 0 or 4, for the frame's buffers. Logs an error and stays unusable (ready()
  // false) when its shaders do not build.
  explicit GlCanvas(int samples);
  ~GlCanvas() override;
  GlCanvas(const GlCanvas&) = delete;
  GlCanvas& operator=(const GlCanvas&) = delete;
  bool ready() const;

  // ---- a frame ----
  // Starts recording a frame of that many pixels.
  void begin(int width, int height);
  // Draws what was recorded into the frame's buffers.
  void finish();
  // Waits until the GPU has drawn it.
  void wait();
  // Copies the finished frame into the current window's buffer with its top-left corner at
  // (x, y) from the window's top left, the rest of the window black.
  void present(int x, int y, int windowWidth, int windowHeight);
  // The finished frame's pixels as ARGB, rows from the top, pitch in pixels.
  void read(uint32_t* argb, int pitch);

  // ---- what the last frame took ----
  // What a frame's GPU time went to, when profiled: clears, UI, the scenes' opaque and
  // blended triangles, and the copy into the window.
  enum class Pass : uint8_t { Clear, Ui, Opaque, Blended, Present };
  static constexpr int kPasses = 5;
  struct Stats {
    int batches = 0;
    int vertices = 0;
    int uploads = 0;  // images copied to the GPU
    double passMs[kPasses] = {};  // filled only while profiling
    int passVertices[kPasses] = {};
  };
  const Stats& stats() const { return stats_; }
  // A diagnostic: while on, drawing waits for the GPU at every change of pass and adds the
  // time to `Stats::passMs`, which slows the frame; never on in play.
  void setProfiling(bool on) { profiling_ = on; }

  // ---- the draw target ----
  int width() const override { return width_; }
  int height() const override { return height_; }
  void setClip(int x, int y, int w, int h) override;
  void fill(int x, int y, int w, int h, uint32_t argb) override;
  void gradient(int x, int y, int w, int h, const Color& top, const Color& bottom) override;
  void triangle(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c,
                const Image* image = nullptr) override;
  void blit(const Image& image, float u0, float v0, float u1, float v1, float x0, float y0, float x1, float y1,
            uint32_t tint) override;
  // Each sorting order over the lower ones in its own slice of the depth range; the opaque
  // triangles first, front to back (the highest order first) by texture, so hidden pixels are
  // not shaded, then the blended ones back to front.
  void scene(std::vector<SceneTriangle>& triangles, const DepthMapping& depth) override;

 private:
  // One UI triangle; smooth ones are sampled between texels.
  void add(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c, const Image* image, bool smooth);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int width_ = 0, height_ = 0;
  Stats stats_;
  bool profiling_ = false;
};

}  // namespace eng
