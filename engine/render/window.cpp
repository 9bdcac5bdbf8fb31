#include "engine/render/window.h"

#include <SDL.h>

#include <cstdio>

#include "engine/core/log.h"
#include "engine/media/audio.h"
#include "engine/render/draw_pass.h"
#include "engine/render/gl_canvas.h"
#include "engine/render/gl_context.h"
#include "engine/render/input_bridge.h"
#include "engine/services/device.h"

namespace eng {

namespace {
double seconds(uint64_t ticks) { return double(ticks) / double(SDL_GetPerformanceFrequency()); }

// While the window and its context are made on X, a protocol error (GLX refusing a context
// when Mesa's driver cannot be loaded) is let pass instead of ending the process in Xlib's
// default handler, so the failure is reported naming what is missing. Xlib is SDL's, found
// at run time.
class XErrorsLetPass {
 public:
  XErrorsLetPass() {
    if (const char* d = SDL_GetCurrentVideoDriver(); !d || SDL_strcmp(d, "x11") != 0) return;
    set_ = reinterpret_cast<SetHandler>(SDL_LoadFunction(nullptr, "XSetErrorHandler"));
    if (set_) previous_ = set_(&XErrorsLetPass::pass);
  }
  ~XErrorsLetPass() {
    if (set_) set_(previous_);
  }
  XErrorsLetPass(const XErrorsLetPass&) = delete;
  XErrorsLetPass& operator=(const XErrorsLetPass&) = delete;

 private:
  using Handler = int (*)(void*, void*);
  using SetHandler = Handler (*)(Handler);
  static int pass(void*, void*) { return 0; }
  SetHandler set_ = nullptr;
  Handler previous_ = nullptr;
};
}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(Engine& engine, const Options& o, Failure* failure) {
  auto fail = [&](Failure f) {
    if (failure) *failure = f;
    return nullptr;
  };
  if (failure) *failure = Failure::None;
  // The module's own offscreen context would hold SDL's video driver.
  RenderModule& rm = engine.module<RenderModule>();
  rm.useWindowContext(nullptr);
  // SDL's dummy driver cannot make a GL context; its offscreen one shows as little and can.
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const bool invisible = asked && (SDL_strcasecmp(asked, "dummy") == 0 || SDL_strcasecmp(asked, "offscreen") == 0);
  if (invisible) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  const int init = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (invisible) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (init != 0) {
    Log::warning(std::string("no display can be opened (") + SDL_GetError() + ")");
    return fail(Failure::NoDisplay);
  }
  // Without a display SDL falls back to drivers that show nothing; those count only when
  // asked for by name (SDL_VIDEODRIVER=dummy in tests).
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !invisible) {
    Log::warning("no display can be opened (SDL found only its " + driver + " driver, which shows nothing)");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(Failure::NoDisplay);
  }
  GlContext::requestAttributes();
  XErrorsLetPass xErrors;
  SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                   o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!w) {
    Log::warning(std::string("no window can be opened on this display (") + SDL_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(Failure::NoDisplay);
  }
  // Shown only once it can draw: never a black window.
  std::unique_ptr<GlContext> context = GlContext::forWindow(w);
  if (!context) {
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(Failure::NoOpenGL);
  }
  if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
  SDL_ShowWindow(w);
  // Controllers are optional: without the subsystem the keyboard still plays.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  engine.module<AudioModule>().openMixer();
  return std::unique_ptr<DesktopWindow>(new DesktopWindow(engine, w, std::move(context)));
}

DesktopWindow::DesktopWindow(Engine& engine, SDL_Window* window, std::unique_ptr<GlContext> context)
    : engine_(engine), window_(window), context_(std::move(context)), bridge_(std::make_unique<InputBridge>(engine)) {
  RenderModule& rm = engine_.module<RenderModule>();
  rm.useWindowContext(context_.get());
  rm.setTarget(this);
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  bridge_->setWindowSize(w, h);
  statsStart_ = SDL_GetPerformanceCounter();
  // On the desktop a page opens in the user's browser and a vibration is a pulse of the window.
  DeviceModule& device = engine_.module<DeviceModule>();
  device.setLauncher(spawnDetached);
  device.setVibrationHandler([window](int) { SDL_FlashWindow(window, SDL_FLASH_BRIEFLY); });
}

DesktopWindow::~DesktopWindow() {
  if (auto* rm = engine_.findModule<RenderModule>()) {
    rm->setTarget(nullptr);
    rm->useWindowContext(nullptr);
  }
  if (auto* device = engine_.findModule<DeviceModule>()) {
    device->setLauncher(nullptr);
    device->setVibrationHandler(nullptr);
  }
  bridge_.reset();
  context_.reset();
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
  SDL_GL_SwapWindow(window_);  // outside the frame time: it waits for the display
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
  RenderModule& rm = engine.module<RenderModule>();
  GlCanvas* gl = rm.gpu();
  if (!gl) return;
  const GameViewport& v = bridge_->viewport();
  gl->begin(v.width, v.height);
  rm.pass().draw(engine, *gl);
  if (showStats_) drawStats(*gl);
  gl->finish();
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  gl->present(v.x, v.y, w, h);
}

void DesktopWindow::drawStats(DrawTarget& target) {
  double elapsed = seconds(SDL_GetPerformanceCounter() - statsStart_);
  if (elapsed >= 0.5 && statsFrames_ > 0) {
    std::snprintf(statsText_, sizeof statsText_, "frame %llu  %.0f fps  %.1f ms",
                  static_cast<unsigned long long>(engine_.time().frameCount), statsFrames_ / elapsed,
                  statsWork_ / statsFrames_ * 1000.0);
    statsStart_ = SDL_GetPerformanceCounter();
    statsFrames_ = 0;
    statsWork_ = 0;
  }
  engine_.module<RenderModule>().pass().drawText(target, statsText_, 8, 6, 18, Color{1, 1, 0.4f, 1});
}

}  // namespace eng
