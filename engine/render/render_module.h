// The render module. At frame step 7 it hands the frame to the window when one is attached
// and draws nothing otherwise: that is the null renderer of tests and headless runs. Either
// way it answers screenshots by drawing the current frame through OpenGL (the window's
// context, else one of its own on SDL's offscreen driver) into an SDL surface of the
// engine's screen size and saving it as a PNG with SDL2_image.
#pragma once

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/canvas.h"

struct SDL_Surface;

namespace eng {

class DrawPass;
class FontLibrary;
class GlCanvas;
class GlContext;
class SpriteAtlases;

// ---- what the window implements ----
class RenderTarget {
 public:
  virtual void renderFrame(Engine& engine) = 0;

 protected:
  ~RenderTarget() = default;
};

// ---- the module ----
class RenderModule final : public EngineModule {
 public:
  // Installs the engine's screenshot handler and the pointers on 3D objects.
  explicit RenderModule(Engine& engine);
  ~RenderModule() override;

  void onRender() override;
  void setTarget(RenderTarget* target) { target_ = target; }

  // ---- drawing ----
  FontLibrary& fonts() { return *fonts_; }
  SpriteAtlases& atlases() { return *atlases_; }
  // The one draw pass, for the window and the pictures alike.
  DrawPass& pass();
  // The OpenGL target with its context current: the window's while one is attached, else
  // this module's own offscreen one, made on first use. Null when no context can be made
  // (logged once, naming what is missing).
  GlCanvas* gpu();
  // The window's context while it is open (null when it closes); the GL target and any
  // offscreen context of this module go, so a window can take SDL's video driver.
  void useWindowContext(GlContext* context);

  // ---- offscreen pictures ----
  // The current frame drawn through OpenGL, by default at the engine's screen size. The
  // surface stays valid until the next call; null (logged) when nothing can draw it.
  SDL_Surface* drawOffscreen(int width = 0, int height = 0);
  // The same frame drawn by the software canvas, the reference the GL pictures are
  // compared with. Valid until the next call of either.
  SDL_Surface* drawOffscreenSoftware(int width = 0, int height = 0);
  // The current frame drawn through OpenGL and waited for, not read back (benchmarks).
  bool drawGpu(int width, int height);
  // The pass that drew the last offscreen picture (null before the first).
  DrawPass* offscreenPass() { return pass_.get(); }
  // False, with an error naming the path, when the PNG cannot be written.
  bool savePng(const std::string& path);
  // A small picture of the current frame: drawn at the engine's screen size, its centre cut
  // to the shape of width x height and averaged down to it; a JPEG when the path ends in
  // ".jpg" or ".jpeg" (several times quicker to decode than a PNG), else a PNG. False
  // (logged) as savePng.
  bool saveThumbnail(const std::string& path, int width, int height);
  static constexpr int kJpegQuality = 92;

 private:
  void releaseOffscreen();
  SDL_Surface* surface(int& width, int& height);
  bool writePicture(SDL_Surface* s, const std::string& path);

  Engine& engine_;
  RenderTarget* target_ = nullptr;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<SpriteAtlases> atlases_;
  SDL_Surface* surface_ = nullptr;
  Canvas canvas_;
  std::unique_ptr<DrawPass> pass_;
  std::unique_ptr<GlContext> ownContext_;
  GlContext* windowContext_ = nullptr;
  std::unique_ptr<GlCanvas> gl_;
  bool glFailed_ = false;
};

}  // namespace eng
