// An OpenGL 3.3 core context made through SDL: a window's, or one for pictures without a
// window (SDL's offscreen video driver with EGL, on Mesa's llvmpipe where there is no GPU),
// whatever SDL_VIDEODRIVER says. Functions are found through libepoxy.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

class GlContext {
 public:
  // ---- making one ----
  // Sets what SDL asks of the next context; call before making a window for one.
  static void requestAttributes();
  // For pictures without a window. Null, with an error naming what is missing, when none
  // can be made.
  static std::unique_ptr<GlContext> headless();
  // For a window made with SDL_WINDOW_OPENGL after requestAttributes(); the window stays
  // the caller's. Null, with an error naming what is missing, when none can be made.
  static std::unique_ptr<GlContext> forWindow(SDL_Window* window);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  // ---- using it ----
  // Makes it current on this thread (cheap when it already is).
  bool makeCurrent();
  SDL_Window* window() const { return window_; }
  // The GL version and renderer, "4.5 (Core Profile) Mesa 22.3.6, llvmpipe (...)".
  const std::string& description() const { return description_; }
  // True for a renderer on the CPU (llvmpipe, softpipe), where 4x multisampling costs
  // more than twice the frame.
  bool onCpu() const { return onCpu_; }

  // ---- when none can be made ----
  // The first library of those a context needs that cannot be loaded, with its Debian
  // package ("libEGL.so.1 (Debian libegl1)"), or empty when all load.
  static std::string missingLibrary();

 private:
  GlContext(SDL_Window* window, void* context, bool ownsWindow);
  // A context on the window; a window of its own goes again when none can be made.
  static std::unique_ptr<GlContext> make(SDL_Window* window, bool ownsWindow);

  SDL_Window* window_;
  void* context_;  // SDL_GLContext
  bool ownsWindow_;
  std::string description_;
  bool onCpu_ = false;
};

}  // namespace eng
