/*
 * Draws the engine's current frame through one shared DrawPass, onto either an OpenGL canvas or a
 * software canvas, and saves the result as pictures. Screenshots run from savePng through
 * drawOffscreen, which gets a surface, draws with drawGpu and reads the pixels back. The contexts,
 * GL canvas, draw pass and surface are made on first need and kept for later calls. A picture is
 * therefore overwritten or freed by the next offscreen draw. A window's context has to be
 * registered with useWindowContext, and taken away again, while it is still alive.
 */
#include "engine/render/render_module.h"

#include "engine/render/text_bounds.h"
#include "engine/ui/ui_module.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>
#include <cstdint>
#include <utility>

#include "engine/core/log.h"
#include "engine/media/assets.h"
#include "engine/render/atlas.h"
#include "engine/render/draw_pass.h"
#include "engine/render/fonts.h"
#include "engine/render/gl_canvas.h"
#include "engine/render/gl_context.h"
#include "engine/ui/world_pointer.h"

namespace eng {

RenderModule::RenderModule(Engine& engine)
    : engine_(engine),
      fonts_(std::make_unique<FontLibrary>()),
      atlases_(std::make_unique<SpriteAtlases>(assetPath("atlas"))) {
  // The handler captures this, so the destructor has to clear it before the module goes.
  engine_.setShotHandler([this](const std::string& path) { return savePng(path); });
  engine_.module<WorldPointers>();
  // Layouts on the UI (the floating texts keeping apart) measure text with the font drawn;
  // the measure keeps its own library, as the UI module may outlive this one.
  engine_.module<UIModule>().setTextMeasure([fonts = std::make_shared<FontLibrary>()](std::string_view text, int size) {
    return textInkAroundCentre(*fonts, text, size);
  });
}

// The canvas goes with its context before the pass is dropped, and the pass before the fonts and
// atlases it was built on, which are freed as members afterwards.
RenderModule::~RenderModule() {
  engine_.setShotHandler(nullptr);
  useWindowContext(nullptr);
  pass_.reset();
  releaseOffscreen();
}

DrawPass& RenderModule::pass() {
  if (!pass_) pass_ = std::make_unique<DrawPass>(*fonts_, *atlases_);
  return *pass_;
}

// The context is picked and made current on each call, as other code may have switched it. A
// missing context or an unready canvas sets glFailed_, which stops further attempts until
// useWindowContext clears it; a failed makeCurrent does not, so the next call tries again.
GlCanvas* RenderModule::gpu() {
  GlContext* context = windowContext_ ? windowContext_ : ownContext_.get();
  if (!context) {
    if (glFailed_) return nullptr;
    ownContext_ = GlContext::headless();
    context = ownContext_.get();
    if (!context) {
      glFailed_ = true;
      return nullptr;
    }
  }
  if (!context->makeCurrent()) {
    Log::error(std::string("the OpenGL context cannot be made current: ") + SDL_GetError());
    return nullptr;
  }
  if (!gl_) {
    // 4x multisampling where it is cheap; on a CPU renderer it would cost more than the frame.
    gl_ = std::make_unique<GlCanvas>(context->onCpu() ? 0 : 4);
    if (!gl_->ready()) {
      gl_.reset();
      glFailed_ = true;
      return nullptr;
    }
  }
  return gl_.get();
}

void RenderModule::useWindowContext(GlContext* context) {
  if (gl_) {
    // GL objects can only be deleted in the context that owns them, so the old context is made
    // current before the canvas is freed, and outlives it.
    if (GlContext* old = windowContext_ ? windowContext_ : ownContext_.get()) old->makeCurrent();
    gl_.reset();
  }
  ownContext_.reset();
  windowContext_ = context;
  // A new context deserves a fresh attempt even if the last one failed.
  glFailed_ = false;
}

void RenderModule::onRender() {
  if (target_) target_->renderFrame(engine_);
}

void RenderModule::releaseOffscreen() {
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

// Writes the size really used back to the caller: if either side is zero or negative, both are
// replaced by the screen size. The surface is reused while the size stays the same.
SDL_Surface* RenderModule::surface(int& width, int& height) {
  if (width <= 0 || height <= 0) {
    width = engine_.input().screenWidth();
    height = engine_.input().screenHeight();
  }
  if (surface_ && (surface_->w != width || surface_->h != height)) releaseOffscreen();
  if (!surface_) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) Log::error(std::string("no offscreen picture can be drawn: ") + SDL_GetError());
  }
  return surface_;
}

SDL_Surface* RenderModule::drawOffscreen(int width, int height) {
  SDL_Surface* s = surface(width, height);
  if (!s || !drawGpu(width, height)) return nullptr;
  // The pitch is in bytes and a pixel takes four, so the row length is passed in pixels.
  gl_->read(static_cast<uint32_t*>(s->pixels), s->pitch / 4);
  return s;
}

SDL_Surface* RenderModule::drawOffscreenSoftware(int width, int height) {
  SDL_Surface* s = surface(width, height);
  if (!s) return nullptr;
  canvas_.attach(static_cast<uint32_t*>(s->pixels), width, height, s->pitch / 4);
  pass().draw(engine_, canvas_);
  return s;
}

bool RenderModule::drawGpu(int width, int height) {
  if (width <= 0 || height <= 0) {
    width = engine_.input().screenWidth();
    height = engine_.input().screenHeight();
  }
  GlCanvas* gl = gpu();
  if (!gl) return false;
  gl->begin(width, height);
  pass().draw(engine_, *gl);
  gl->finish();
  gl->wait();
  return true;
}

// Accepts null, so callers can pass on a failed draw and get the error with the path. The ending
// is matched by case: "a.JPG" is written as a PNG.
bool RenderModule::writePicture(SDL_Surface* s, const std::string& path) {
  if (!s) {
    Log::error("the screenshot " + path + " was not written: nothing could be drawn");
    return false;
  }
  const bool jpeg = path.ends_with(".jpg") || path.ends_with(".jpeg");
  if ((jpeg ? IMG_SaveJPG(s, path.c_str(), kJpegQuality) : IMG_SavePNG(s, path.c_str())) != 0) {
    Log::error("the screenshot " + path + " cannot be written: " + IMG_GetError());
    return false;
  }
  return true;
}

bool RenderModule::savePng(const std::string& path) { return writePicture(drawOffscreen(), path); }

bool RenderModule::saveThumbnail(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::error("the picture " + path + " was not written: it needs a size, not " + std::to_string(width) + " x " +
               std::to_string(height));
    return false;
  }
  SDL_Surface* frame = drawOffscreen();
  if (!frame) return writePicture(nullptr, path);
  // The largest centred part of the frame with the picture's shape.
  double cutW = frame->w, cutH = frame->h;
  // Cross-multiplied comparison of the two shapes. A 1280x720 frame cut for 100x100 compares
  // 128000 with 72000, so the width shrinks to 720 and left becomes 280.
  if (cutW * height > cutH * width) cutW = cutH * width / height;
  else cutH = cutW * height / width;
  const double left = (frame->w - cutW) / 2, top = (frame->h - cutH) / 2;
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!small) {
    Log::error(std::string("the picture " + path + " was not written: ") + SDL_GetError());
    return false;
  }
  // Each picture pixel is the mean of the frame pixels its square covers.
  auto span = [](double from, double size, int i, int n, int limit) {
    // Source range of picture pixel i, end excluded. With from 280, size 720 and n 100, pixel 0
    // takes 280 to 286 and pixel 1 starts at 287, so neighbours neither overlap nor leave gaps.
    // When enlarging, the range still holds at least one pixel, which keeps the divisor n above
    // zero.
    int a = static_cast<int>(from + size * i / n);
    int b = static_cast<int>(from + size * (i + 1) / n);
    a = std::clamp(a, 0, limit - 1);
    return std::pair{a, std::clamp(std::max(b, a + 1), a + 1, limit)};
  };
  const auto* src = static_cast<const uint32_t*>(frame->pixels);
  const int srcPitch = frame->pitch / 4;
  auto* dst = static_cast<uint32_t*>(small->pixels);
  const int dstPitch = small->pitch / 4;
  for (int y = 0; y < height; ++y) {
    auto [y0, y1] = span(top, cutH, y, height, frame->h);
    for (int x = 0; x < width; ++x) {
      auto [x0, x1] = span(left, cutW, x, width, frame->w);
      uint64_t r = 0, g = 0, b = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          uint32_t p = src[sy * srcPitch + sx];
          r += p >> 16 & 0xff;
          g += p >> 8 & 0xff;
          b += p & 0xff;
        }
      const uint64_t n = static_cast<uint64_t>(y1 - y0) * static_cast<uint64_t>(x1 - x0);
      // Adding half of n rounds to nearest: a sum of 5 over 2 pixels gives 3. Alpha is forced
      // opaque, whatever the frame held.
      dst[y * dstPitch + x] = 0xff000000u | static_cast<uint32_t>((r + n / 2) / n) << 16 |
                              static_cast<uint32_t>((g + n / 2) / n) << 8 | static_cast<uint32_t>((b + n / 2) / n);
    }
  }
  bool ok = writePicture(small, path);
  // The small surface belongs to this call and is freed whether or not it was written; the frame
  // stays with the module.
  SDL_FreeSurface(small);
  return ok;
}

}  // namespace eng
