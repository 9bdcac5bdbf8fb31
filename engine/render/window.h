// The desktop front end: an SDL window with an OpenGL context that shows the game
// letterboxed to 16:9 at any size, drawn at the window's own resolution; it feeds its events
// to the engine, plays sound through SDL2_mixer and runs the realtime loop. F3 shows the
// frame counter, the frame rate and the frame time.
#pragma once

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/render_module.h"

struct SDL_Window;

namespace eng {

class DrawTarget;
class GlContext;
class InputBridge;

class DesktopWindow final : public RenderTarget {
 public:
  struct Options {
    int width = 1280, height = 720;
    std::string title = "partygame";
  };

  // ---- opening ----
  enum class Failure { None, NoDisplay, NoOpenGL };
  // Null when no display can be opened, or no OpenGL context on it (then no window is left
  // showing); the reason has been logged in plain words and is put in *failure. No audio
  // device leaves the game silent and the window open. SDL_VIDEODRIVER=dummy (tests) opens
  // an invisible window on SDL's offscreen driver, which can draw.
  static std::unique_ptr<DesktopWindow> open(Engine& engine, const Options& options, Failure* failure = nullptr);
  static std::unique_ptr<DesktopWindow> open(Engine& engine) { return open(engine, Options{}); }
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // ---- running ----
  // The realtime loop until the engine quits or the window is closed; the exit code.
  int run();
  // Handles the pending events, then runs one engine frame of that many seconds; false
  // once the window was closed or the engine quit.
  bool pumpFrame(double seconds);

  // ---- parts ----
  InputBridge& input() { return *bridge_; }
  bool statsShown() const { return showStats_; }
  void renderFrame(Engine& engine) override;

 private:
  DesktopWindow(Engine& engine, SDL_Window* window, std::unique_ptr<GlContext> context);
  void drawStats(DrawTarget& target);

  Engine& engine_;
  SDL_Window* window_;
  std::unique_ptr<GlContext> context_;
  std::unique_ptr<InputBridge> bridge_;
  bool closed_ = false;
  bool showStats_ = false;
  // Frame rate and frame time, averaged over half a second.
  uint64_t statsStart_ = 0;
  int statsFrames_ = 0;
  double statsWork_ = 0;
  char statsText_[64] = "";
};

}  // namespace eng
