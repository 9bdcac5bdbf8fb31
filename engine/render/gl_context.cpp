#include "engine/render/gl_context.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <vector>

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

namespace {
// The folders (or files) a colon-separated variable names, else the defaults.
std::vector<std::string> searchPath(const char* variable, std::initializer_list<const char*> defaults) {
  std::vector<std::string> out;
  if (const char* v = std::getenv(variable); v && *v) {
    std::string_view rest(v);
    while (!rest.empty()) {
      const size_t colon = std::min(rest.find(':'), rest.size());
      if (colon > 0) out.emplace_back(rest.substr(0, colon));
      rest.remove_prefix(std::min(colon + 1, rest.size()));
    }
    return out;
  }
  for (const char* d : defaults) out.emplace_back(d);
  return out;
}

// The libraries the EGL vendor files name ("library_path" in each .json), in glvnd's order.
std::vector<std::string> eglVendorLibraries() {
  std::vector<std::string> files = searchPath("__EGL_VENDOR_LIBRARY_FILENAMES", {});
  if (files.empty())
    for (const std::string& dir : searchPath("__EGL_VENDOR_LIBRARY_DIRS", {"/etc/glvnd/egl_vendor.d",
                                                                          "/usr/share/glvnd/egl_vendor.d"})) {
      std::error_code ec;
      std::vector<std::string> here;
      for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") here.push_back(e.path().string());
      std::sort(here.begin(), here.end());
      files.insert(files.end(), here.begin(), here.end());
    }
  std::vector<std::string> out;
  for (const std::string& f : files) {
    std::ifstream in(f);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t key = text.find("\"library_path\"");
    const size_t open = key == std::string::npos ? key : text.find('"', text.find(':', key));
    const size_t close = open == std::string::npos ? open : text.find('"', open + 1);
    if (close != std::string::npos) out.push_back(text.substr(open + 1, close - open - 1));
  }
  return out;
}
}  // namespace

std::string GlContext::missingLibrary() {
  struct Need {
    const char* library;
    const char* package;
  };
  static constexpr Need needs[] = {{"libEGL.so.1", "libegl1"}, {"libGL.so.1", "libgl1"}};
  for (const Need& n : needs)
    if (!loads(n.library)) return std::string(n.library) + " (Debian " + n.package + ")";
  // libEGL finds the vendor library that does the work (Mesa's) through its vendor files.
  const std::vector<std::string> vendors = eglVendorLibraries();
  if (vendors.empty()) return "libEGL_mesa.so.0 (Debian libegl-mesa0)";
  if (std::none_of(vendors.begin(), vendors.end(), [](const std::string& v) { return loads(v.c_str()); }))
    return vendors.front() + " (Debian libegl-mesa0)";
  // Mesa's drivers, llvmpipe among them, are loaded from its dri folder by path.
  for (const std::string& folder :
       searchPath("LIBGL_DRIVERS_PATH", {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri",
                                         "/usr/lib/i386-linux-gnu/dri", "/usr/lib64/dri", "/usr/lib/dri"}))
    if (access((folder + "/swrast_dri.so").c_str(), R_OK) == 0) return {};
  return "swrast_dri.so, Mesa's llvmpipe (Debian libgl1-mesa-dri)";
}

}  // namespace eng
