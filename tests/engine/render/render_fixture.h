// A UI Root and a camera in an empty scene with the render module on, and reading back the
// pixels of a screenshot.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/media/material.h"
#include "engine/media/renderers.h"
#include "engine/render/render_module.h"
#include "tests/engine/ui/ui_fixture.h"

namespace rendertest {

// A picture read back from a PNG.
class Picture {
 public:
  explicit Picture(const std::string& path) {
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(s);
    }
  }
  ~Picture() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  SDL_Color at(int x, int y) const {
    const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // Pixels in [x0, x1) x [y0, y1) for which the test holds.
  template <class F> int count(int x0, int y0, int x1, int y1, F&& test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(at(x, y)) ? 1 : 0;
    return n;
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

inline bool reddish(SDL_Color c) { return c.r > 150 && c.g < 60 && c.b < 60; }
inline bool whitish(SDL_Color c) { return c.r > 200 && c.g > 200 && c.b > 200; }

class RenderTest : public uitest::UITest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    UITest::SetUp();
    render = &engine->module<eng::RenderModule>();
    eng::GameObject* cam = make("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 0, -5});
    camera = cam->AddComponent<eng::Camera>();
    camera->clearFlags = eng::CameraClearFlags::SolidColor;
    camera->backgroundColor = eng::Color::black();
    // A sun shining straight into the screen lights the faces towards the camera fully.
    make("Sun")->AddComponent<eng::Light>();
  }

  eng::MeshRenderer* shape(const std::string& name, eng::PrimitiveType type, eng::Vector3 pos, eng::Color c) {
    eng::GameObject* g = make(name);
    g->transform().setPosition(pos);
    auto* r = g->AddComponent<eng::MeshRenderer>();
    r->shape = type;
    r->sharedMaterial = std::make_shared<eng::Material>(name, c);
    return r;
  }
  eng::UILabel* label(const std::string& name, const std::string& text, eng::Vector2 pos, eng::Vector2 size,
                      int fontSize = 40) {
    eng::GameObject* g = make(name, rootObject);
    g->layer = eng::UILayer;
    g->transform().setLocalPosition({pos.x, pos.y, 0});
    auto* l = g->AddComponent<eng::UILabel>();
    l->width = size.x;
    l->height = size.y;
    l->fontSize = fontSize;
    l->setText(text);
    return l;
  }

  // The current frame as a PNG, read back.
  std::unique_ptr<Picture> shoot() {
    std::string path = dir.str() + "/shot" + std::to_string(shots++) + ".png";
    if (!engine->takeShot(path)) return nullptr;
    return std::make_unique<Picture>(path);
  }

  fixtures::TempDir dir;
  eng::RenderModule* render = nullptr;
  eng::Camera* camera = nullptr;
  int shots = 0;
};

}  // namespace rendertest
