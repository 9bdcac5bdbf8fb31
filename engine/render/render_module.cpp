#include "engine/render/render_module.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"
#include "engine/media/assets.h"
#include "engine/render/atlas.h"
#include "engine/render/draw_pass.h"
#include "engine/render/fonts.h"
#include "engine/ui/world_pointer.h"

namespace eng {

RenderModule::RenderModule(Engine& engine)
    : engine_(engine),
      fonts_(std::make_unique<FontLibrary>()),
      atlases_(std::make_unique<SpriteAtlases>(assetPath("atlas"))) {
  engine_.setShotHandler([this](const std::string& path) { return savePng(path); });
  engine_.module<WorldPointers>();
}

RenderModule::~RenderModule() {
  engine_.setShotHandler(nullptr);
  pass_.reset();
  releaseOffscreen();
}

void RenderModule::onRender() {
  if (target_) target_->renderFrame(engine_);
}

void RenderModule::releaseOffscreen() {
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

SDL_Surface* RenderModule::drawOffscreen(int width, int height) {
  if (width <= 0 || height <= 0) {
    width = engine_.input().screenWidth();
    height = engine_.input().screenHeight();
  }
  if (surface_ && (surface_->w != width || surface_->h != height)) releaseOffscreen();
  if (!surface_) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
      Log::error(std::string("no offscreen picture can be drawn: ") + SDL_GetError());
      return nullptr;
    }
  }
  if (!pass_) pass_ = std::make_unique<DrawPass>(*fonts_, *atlases_);
  canvas_.attach(static_cast<uint32_t*>(surface_->pixels), width, height, surface_->pitch / 4);
  pass_->draw(engine_, canvas_);
  return surface_;
}

bool RenderModule::savePng(const std::string& path) {
  SDL_Surface* s = drawOffscreen();
  if (!s) {
    Log::error("the screenshot " + path + " was not written: nothing could be drawn");
    return false;
  }
  if (IMG_SavePNG(s, path.c_str()) != 0) {
    Log::error("the screenshot " + path + " cannot be written: " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace eng
