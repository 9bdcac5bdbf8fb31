#include "engine/render/gl_context.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>
#include <unistd.h>

#include <cstring>

#include "engine/core/log.h"

namespace eng {

namespace {

bool loads(const char* library) {
  void* h = dlopen(library, RTLD_LAZY | RTLD_LOCAL);
  if (h) dlclose(h);
  return h != nullptr;
}

std::string failure(const std::string& what) {
  std::string why = "no OpenGL context can be made (" + what + ")";
  std::string missing = GlContext::missingLibrary();
  if (!missing.empty()) why += ": " + missing + " is missing";
  return why;
}

#if defined(__SANITIZE_ADDRESS__)
// Mesa keeps some allocations for the process's life. Every library loaded with it stays
// loaded to the end, so the leak report can name them (tests/lsan.supp leaves out only
// Mesa's) and the leak checker never walks thread-local blocks of an unloaded one, which
// crashed it at exit.
void keepMesaLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const char* name = info->dlpi_name;
        if (name && *name) dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
#else
void keepMesaLoaded() {}
#endif

}  // namespace

void GlContext::requestAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Frames are drawn into their own buffers (depth, samples) and copied to the window.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
}

std::unique_ptr<GlContext> GlContext::headless() {
  // An SDL already running a driver that can make contexts is used as it is; otherwise the
  // offscreen driver, which needs no display, whatever SDL_VIDEODRIVER names.
  const bool running = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  if (!running) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  const int init = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (!running) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (init != 0) {
    Log::error(failure(std::string("SDL's offscreen video driver: ") + SDL_GetError()));
    return nullptr;
  }
  requestAttributes();
  SDL_Window* w = SDL_CreateWindow("partygame pictures", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!w) {
    Log::error(failure(SDL_GetError()));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return make(w, true);
}

std::unique_ptr<GlContext> GlContext::forWindow(SDL_Window* window) { return make(window, false); }

std::unique_ptr<GlContext> GlContext::make(SDL_Window* window, bool ownsWindow) {
  SDL_GLContext c = SDL_GL_CreateContext(window);
  if (!c) {
    Log::error(failure(SDL_GetError()));
    if (ownsWindow) {
      SDL_DestroyWindow(window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return nullptr;
  }
  auto context = std::unique_ptr<GlContext>(new GlContext(window, c, ownsWindow));
  if (epoxy_gl_version() < 33) {
    Log::error(failure("OpenGL 3.3 is needed; this is " + context->description()));
    return nullptr;
  }
  return context;
}

GlContext::GlContext(SDL_Window* window, void* context, bool ownsWindow)
    : window_(window), context_(context), ownsWindow_(ownsWindow) {
  SDL_GL_MakeCurrent(window_, context_);
  keepMesaLoaded();
  auto text = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  const std::string renderer = text(GL_RENDERER);
  description_ = text(GL_VERSION) + ", " + renderer;
  onCpu_ = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
           renderer.find("Software") != std::string::npos;
}

GlContext::~GlContext() {
  if (SDL_GL_GetCurrentContext() == context_) SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(context_);
  if (ownsWindow_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

bool GlContext::makeCurrent() { return SDL_GL_MakeCurrent(window_, context_) == 0; }

std::string GlContext::missingLibrary() {
  struct Need {
    const char* library;
    const char* package;
  };
  static constexpr Need needs[] = {{"libEGL.so.1", "libegl1"},
                                   {"libGL.so.1", "libgl1"},
                                   {"libEGL_mesa.so.0", "libegl-mesa0"}};
  for (const Need& n : needs)
    if (!loads(n.library)) return std::string(n.library) + " (Debian " + n.package + ")";
  // Mesa's drivers, llvmpipe among them, are loaded from its dri folder by path.
  static constexpr const char* driFolders[] = {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri",
                                               "/usr/lib/i386-linux-gnu/dri", "/usr/lib64/dri", "/usr/lib/dri"};
  for (const char* folder : driFolders)
    if (access((std::string(folder) + "/swrast_dri.so").c_str(), R_OK) == 0) return {};
  return "swrast_dri.so, Mesa's llvmpipe (Debian libgl1-mesa-dri)";
}

}  // namespace eng
