#include "engine/render/window.h"

#include <SDL.h>

#include <cstdio>

#include "engine/core/log.h"
#include "engine/media/audio.h"
#include "engine/render/draw_pass.h"
#include "engine/render/input_bridge.h"
#include "engine/services/device.h"

namespace eng {

namespace {
double seconds(uint64_t ticks) { return double(ticks) / double(SDL_GetPerformanceFrequency()); }
}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(Engine& engine, const Options& o) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::warning(std::string("no display can be opened (") + SDL_GetError() + ")");
    return nullptr;
  }
  // Without a display SDL falls back to drivers that show nothing; those count only when
  // asked for by name (SDL_VIDEODRIVER=dummy in tests).
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if ((driver == "offscreen" || driver == "dummy") && !(asked && SDL_strcasecmp(asked, driver.c_str()) == 0)) {
    Log::warning("no display can be opened (SDL found only its " + driver + " driver, which shows nothing)");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                   o.height, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* r = nullptr;
  if (w) {
    r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) {
    Log::warning(std::string("no window can be opened on this display (") + SDL_GetError() + ")");
    if (w) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Controllers are optional: without the subsystem the keyboard still plays.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  engine.module<AudioModule>().openMixer();
  return std::unique_ptr<DesktopWindow>(new DesktopWindow(engine, w, r));
}

DesktopWindow::DesktopWindow(Engine& engine, SDL_Window* window, SDL_Renderer* renderer)
    : engine_(engine), window_(window), renderer_(renderer), bridge_(std::make_unique<InputBridge>(engine)) {
  RenderModule& rm = engine_.module<RenderModule>();
  pass_ = std::make_unique<DrawPass>(rm.fonts(), rm.atlases());
  rm.setTarget(this);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  bridge_->setWindowSize(w, h);
  statsStart_ = SDL_GetPerformanceCounter();
  // On the desktop a page opens in the user's browser and a vibration is a pulse of the window.
  DeviceModule& device = engine_.module<DeviceModule>();
  device.setLauncher(spawnDetached);
  device.setVibrationHandler([window](int) { SDL_FlashWindow(window, SDL_FLASH_BRIEFLY); });
}

DesktopWindow::~DesktopWindow() {
  if (auto* rm = engine_.findModule<RenderModule>()) rm->setTarget(nullptr);
  if (auto* device = engine_.findModule<DeviceModule>()) {
    device->setLauncher(nullptr);
    device->setVibrationHandler(nullptr);
  }
  pass_.reset();
  bridge_.reset();
  if (picture_) SDL_DestroyTexture(picture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::pumpFrame(double dt) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (bridge_->handle(e)) {
      case InputBridge::Action::Quit: closed_ = true; break;
      case InputBridge::Action::ToggleStats: showStats_ = !showStats_; break;
      case InputBridge::Action::None: break;
    }
  }
  if (closed_) {
    if (!engine_.quitRequested()) engine_.requestQuit(0);
    return false;
  }
  uint64_t start = SDL_GetPerformanceCounter();
  engine_.frame(dt);
  statsWork_ += seconds(SDL_GetPerformanceCounter() - start);
  ++statsFrames_;
  SDL_RenderPresent(renderer_);  // outside the frame time: it waits for the display
  return !engine_.quitRequested();
}

int DesktopWindow::run() {
  uint64_t last = SDL_GetPerformanceCounter();
  double dt = 1.0 / 60.0;
  while (pumpFrame(dt)) {
    // Without vsync (or with a lower target) the loop waits out the rest of the frame.
    int target = engine_.time().targetFrameRate;
    double want = target > 0 ? 1.0 / target : 0;
    double spent = seconds(SDL_GetPerformanceCounter() - last);
    if (want > spent) SDL_Delay(static_cast<Uint32>((want - spent) * 1000));
    uint64_t now = SDL_GetPerformanceCounter();
    dt = seconds(now - last);
    last = now;
  }
  return engine_.exitCode();
}

void DesktopWindow::renderFrame(Engine& engine) {
  const GameViewport& v = bridge_->viewport();
  if (!picture_ || pictureW_ != v.width || pictureH_ != v.height) {
    if (picture_) SDL_DestroyTexture(picture_);
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, v.width, v.height);
    pictureW_ = v.width;
    pictureH_ = v.height;
    if (!picture_) return;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(picture_, nullptr, &pixels, &pitch) != 0) return;
  canvas_.attach(static_cast<uint32_t*>(pixels), v.width, v.height, pitch / 4);
  pass_->draw(engine, canvas_);
  if (showStats_) drawStats();
  SDL_UnlockTexture(picture_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);  // the bars
  SDL_Rect at{v.x, v.y, v.width, v.height};
  SDL_RenderCopy(renderer_, picture_, nullptr, &at);
}

void DesktopWindow::drawStats() {
  double elapsed = seconds(SDL_GetPerformanceCounter() - statsStart_);
  if (elapsed >= 0.5 && statsFrames_ > 0) {
    std::snprintf(statsText_, sizeof statsText_, "frame %llu  %.0f fps  %.1f ms",
                  static_cast<unsigned long long>(engine_.time().frameCount), statsFrames_ / elapsed,
                  statsWork_ / statsFrames_ * 1000.0);
    statsStart_ = SDL_GetPerformanceCounter();
    statsFrames_ = 0;
    statsWork_ = 0;
  }
  pass_->drawText(canvas_, statsText_, 8, 6, 18, Color{1, 1, 0.4f, 1});
}

}  // namespace eng
