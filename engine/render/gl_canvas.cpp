#include "engine/render/gl_canvas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/node_arena.h"

namespace eng {

namespace {

constexpr int kPageSize = 2048;        // pixels a side of a shared texture page
constexpr int kOwnTextureFrom = 512;   // an image this wide or high gets a texture of its own
constexpr size_t kMostPages = 4;       // beyond this the pages are packed afresh at a frame's start
constexpr uint64_t kKeepUnused = 300;  // frames an uploaded image is kept unused

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScale;
uniform vec4 uDepth;
out vec2 vUV;
out vec4 vColor;
void main() {
  float w = uDepth.z * aPos.z + uDepth.w;
  vec2 ndc = vec2(aPos.x * uScale.x - 1.0, 1.0 - aPos.y * uScale.y);
  gl_Position = vec4(ndc * w, uDepth.x * aPos.z + uDepth.y, w);
  vUV = aUV;
  vColor = aColor;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = texture(uTexture, vUV) * vColor; }
)";

// Without an image: on a CPU renderer a texture fetch is a third of a fragment's cost.
const char* kPlainFragmentShader = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

// The UI's: drawn into a target without depth, where llvmpipe would take its linear
// rasteriser, which draws these blank; a discard (never taken) keeps it on the usual path,
// itself faster there than with a depth buffer bound.
const char* kUiFragmentShader = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
  if (gl_FragCoord.x < 0.0) discard;
  oColor = texture(uTexture, vUV) * vColor;
}
)";
const char* kUiPlainFragmentShader = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() {
  if (gl_FragCoord.x < 0.0) discard;
  oColor = vColor;
}
)";

// What a batch does with depth and blending; UiSmooth is the UI's turned images, sampled
// between texels so their letters and edges keep their lines.
enum class Mode : uint8_t { Ui, UiOpaque, UiSmooth, Opaque, Blended };

struct Vertex {
  float x, y, z;
  float u, v;
  uint32_t rgba;  // bytes r, g, b, a
};

uint32_t rgbaOf(uint32_t argb) {
  return (argb & 0xff00ff00u) | ((argb >> 16) & 0xffu) | ((argb & 0xffu) << 16);
}

struct Rect4 {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect4&) const = default;
};

struct Command {
  enum Kind : uint8_t { Draw, Clear, ClearDepth };
  Kind kind = Draw;
  Mode mode = Mode::Ui;
  GLuint texture = 0;
  Rect4 clip;
  uint32_t color = 0;  // a clear's
  DepthMapping depth;
  float nearest = 0, farthest = 1;  // the depth range of its sorting order's band
  int first = 0, count = 0;
};

bool sameDepth(const DepthMapping& a, const DepthMapping& b) { return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d; }

GLuint compile(GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = "";
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::error(std::string("an OpenGL shader does not build: ") + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// ---- the GL side ----
struct GlCanvas::Impl {
  // Where an image lies: its own texture, or a place in a shared page.
  struct Slot {
    GLuint texture = 0;
    float u0 = 0, v0 = 0, su = 1, sv = 1;  // image fractions to texture fractions
    bool opaque = true;
    Vector2 map(Vector2 uv) const { return {u0 + uv.x * su, v0 + uv.y * sv}; }
  };
  struct Entry {
    uint64_t revision = 0;
    Slot slot;
    bool own = false;
    bool pending = false;  // its own texture takes the image's pixels before the frame draws
    int width = 0, height = 0;
    uint64_t used = 0;
  };
  struct Shelf {
    int y, height, x;
  };
  struct Page {
    GLuint texture = 0;
    std::vector<Shelf> shelves;
    int nextY = 0;
  };

  int samples = 0;
  struct Program {
    GLuint id = 0;
    GLint scale = -1, depth = -1;
  };
  Program textured, plain;  // plain draws batches of texture 0
  Program uiTextured, uiPlain;
  // Two vertex buffers in turn, so writing a frame's never waits for the last one's drawing;
  // each keeps its storage, as re-specifying it every frame allocates.
  GLuint vaos[2] = {}, vbos[2] = {};
  GLuint smoothSampler = 0;
  size_t capacity[2] = {};
  int turn = 0;
  GLuint drawFbo = 0, drawColour = 0, drawDepth = 0;  // multisampled when samples > 0
  // The same colour without the depth: the UI draws there, as llvmpipe shades a target
  // without depth faster even with the depth test off.
  GLuint uiFbo = 0;
  GLuint colourTexture = 0;  // the colour instead of drawColour when not multisampled
  GLuint readFbo = 0, readColour = 0;                 // the resolved picture (samples > 0)
  int fboW = 0, fboH = 0;

  std::vector<Vertex> vertices;
  std::vector<Command> commands;
  Rect4 clip;
  std::vector<Page> pages;
  bool repack = false;
  // Entries' nodes come from an arena made with the canvas, so an image first drawn in play
  // (a banner's new size) makes no allocation.
  NodeArena arena{size_t{1} << 20};
  std::pmr::unordered_map<const Image*, Entry> entries{arena.resource()};
  Slot white;
  uint64_t frame = 0;
  std::vector<uint32_t> scratch;
  // A scene triangle's place in the drawing order, packed so one integer compare sorts it:
  // opaque before blended; the opaque ones from the highest sorting order down, so what lies
  // in front is drawn first and the depth test skips the shading of what it hides (a floor
  // under a yard under the players); the blended ones from the lowest order up, as each
  // composites over what lies behind. Then texture, then depth (opaque near to far, blended
  // far to near).
  struct Key {
    uint64_t sort;
    uint32_t index;
    bool blended() const { return sort >> 63; }
    int order() const {
      const int k = int((sort >> 47) & 0xffffu);
      return blended() ? k - 32768 : 32767 - k;
    }
    bool operator<(const Key& o) const { return sort != o.sort ? sort < o.sort : index < o.index; }
  };
  static Key key(int order, bool blended, GLuint texture, float depth, uint32_t index) {
    uint32_t bits;
    std::memcpy(&bits, &depth, 4);
    bits = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;  // floats in the order of their values
    if (blended) bits = ~bits;                                    // back to front
    const int o = std::clamp(order, -32768, 32767);
    const uint64_t k = static_cast<uint64_t>(blended ? o + 32768 : 32767 - o);
    return {uint64_t(blended) << 63 | k << 47 | uint64_t(texture & 127u) << 40 | uint64_t(bits) << 8, index};
  }
  std::vector<Key> keys, sortScratch;
  // The keys in order: a stable radix sort by `sort` (the keys come in index order, so ties
  // keep it), skipping the bytes every key shares. Some thousand triangles a camera.
  void sortKeys() {
    const size_t n = keys.size();
    if (n < 256) {
      std::sort(keys.begin(), keys.end());
      return;
    }
    size_t counts[8][256] = {};
    for (const Key& k : keys)
      for (int d = 0; d < 8; ++d) ++counts[d][(k.sort >> (8 * d)) & 255u];
    sortScratch.resize(n);
    Key* from = keys.data();
    Key* to = sortScratch.data();
    for (int d = 0; d < 8; ++d) {
      size_t* c = counts[d];
      if (c[(from[0].sort >> (8 * d)) & 255u] == n) continue;
      for (size_t b = 0, sum = 0; b < 256; ++b) {
        const size_t here = c[b];
        c[b] = sum;
        sum += here;
      }
      for (size_t i = 0; i < n; ++i) to[c[(from[i].sort >> (8 * d)) & 255u]++] = from[i];
      std::swap(from, to);
    }
    if (from != keys.data()) std::copy(from, from + n, keys.data());
  }
  std::vector<const Image*> pending;  // own textures to fill before the frame draws
  std::vector<int> orders;  // a scene's sorting orders, lowest first
  std::vector<const Slot*> slots;  // each scene triangle's, while a scene is recorded
  int uploads = 0;

  ~Impl() {
    releaseTargets();
    for (auto& [image, e] : entries)
      if (e.own) glDeleteTextures(1, &e.slot.texture);
    for (Page& p : pages) glDeleteTextures(1, &p.texture);
    glDeleteBuffers(2, vbos);
    glDeleteVertexArrays(2, vaos);
    if (smoothSampler) glDeleteSamplers(1, &smoothSampler);
    for (Program* p : {&textured, &plain, &uiTextured, &uiPlain})
      if (p->id) glDeleteProgram(p->id);
  }

  static bool link(Program& p, const char* fragment) {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader), fs = compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) return false;
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
      Log::error("the OpenGL shaders do not link");
      return false;
    }
    p.scale = glGetUniformLocation(p.id, "uScale");
    p.depth = glGetUniformLocation(p.id, "uDepth");
    glUseProgram(p.id);
    if (GLint t = glGetUniformLocation(p.id, "uTexture"); t >= 0) glUniform1i(t, 0);
    return true;
  }

  bool build() {
    if (!link(textured, kFragmentShader) || !link(plain, kPlainFragmentShader) ||
        !link(uiTextured, kUiFragmentShader) || !link(uiPlain, kUiPlainFragmentShader))
      return false;
    glGenVertexArrays(2, vaos);
    glGenBuffers(2, vbos);
    for (int i = 0; i < 2; ++i) {
      glBindVertexArray(vaos[i]);
      glBindBuffer(GL_ARRAY_BUFFER, vbos[i]);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    }
    glGenSamplers(1, &smoothSampler);
    glSamplerParameteri(smoothSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(smoothSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(smoothSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(smoothSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    resetPages();
    // Room for a busy frame from the start, so a frame a little fuller than the ones before
    // does not grow the lists while it records.
    vertices.reserve(size_t{1} << 16);
    commands.reserve(1024);
    entries.reserve(4096);
    pages.reserve(kMostPages + 1);
    // The largest image a page takes, with its rim.
    scratch.reserve(size_t(kOwnTextureFrom + 1) * size_t(kOwnTextureFrom + 1));
    return true;
  }

  // ---- the frame's buffers ----
  void releaseTargets() {
    for (GLuint* f : {&drawFbo, &uiFbo, &readFbo})
      if (*f) glDeleteFramebuffers(1, f), *f = 0;
    for (GLuint* r : {&drawColour, &drawDepth, &readColour})
      if (*r) glDeleteRenderbuffers(1, r), *r = 0;
    if (colourTexture) glDeleteTextures(1, &colourTexture), colourTexture = 0;
    fboW = fboH = 0;
  }
  void ensureTargets(int w, int h) {
    if (w == fboW && h == fboH && drawFbo) return;
    releaseTargets();
    auto buffer = [&](GLenum format, int n) {
      GLuint rb = 0;
      glGenRenderbuffers(1, &rb);
      glBindRenderbuffer(GL_RENDERBUFFER, rb);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, format, w, h);
      return rb;
    };
    // Without multisampling the colour is a texture kept as BGRA, like the images drawn into
    // it (a renderbuffer would be RGBA), so a CPU renderer moves texels without reordering.
    if (samples > 0) drawColour = buffer(GL_RGBA8, samples);
    else colourTexture = newTexture(w, h, nullptr);
    drawDepth = buffer(GL_DEPTH_COMPONENT24, samples);
    glGenFramebuffers(1, &drawFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
    if (samples > 0) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColour);
    else glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, drawDepth);
    glGenFramebuffers(1, &uiFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, uiFbo);
    if (samples > 0) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColour);
    else glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture, 0);
    if (samples > 0) {
      glGenFramebuffers(1, &readFbo);
      glBindFramebuffer(GL_FRAMEBUFFER, readFbo);
      readColour = buffer(GL_RGBA8, 0);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, readColour);
    }
    fboW = w;
    fboH = h;
  }
  GLuint pictureFbo() const { return samples > 0 ? readFbo : drawFbo; }

  // ---- images ----
  GLuint newTexture(int w, int h, const void* pixels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Unsized, so the driver may keep the pixels as they come (BGRA) instead of reordering them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    return t;
  }
  void resetPages() {
    for (auto it = entries.begin(); it != entries.end();)
      it = it->second.own ? std::next(it) : entries.erase(it);
    for (size_t i = 1; i < pages.size(); ++i) glDeleteTextures(1, &pages[i].texture);
    if (pages.empty()) newPage();
    pages.resize(1);
    pages[0].shelves.clear();
    pages[0].nextY = 0;
    // A white texel for what has no image, so plain and textured triangles share batches.
    Image one{1, 1, {0xffffffffu}, 1};
    white = place(one).value_or(Slot{});
    repack = false;
  }
  // With room for the shelves of images a few pixels high.
  void newPage() {
    pages.push_back({newTexture(kPageSize, kPageSize, nullptr), {}, 0});
    pages.back().shelves.reserve(256);
  }
  // A place in a page for w x h pixels and their one-pixel rim.
  bool reserve(Page& p, int w, int h, int& x, int& y) {
    w += 2, h += 2;
    for (Shelf& s : p.shelves)
      if (s.height >= h && s.height <= h + h / 4 + 2 && s.x + w <= kPageSize) {
        x = s.x, y = s.y;
        s.x += w;
        return true;
      }
    if (p.nextY + h > kPageSize || w > kPageSize) return false;
    p.shelves.push_back({p.nextY, h, w});
    x = 0, y = p.nextY;
    p.nextY += h;
    return true;
  }
  std::optional<Slot> place(const Image& image) {
    const int w = image.width, h = image.height;
    int x = 0, y = 0;
    size_t page = 0;
    while (page < pages.size() && !reserve(pages[page], w, h, x, y)) ++page;
    if (page == pages.size()) {
      newPage();
      if (!reserve(pages.back(), w, h, x, y)) return std::nullopt;
      if (pages.size() > kMostPages) repack = true;
    }
    // The image with its edge pixels repeated round it, so sampling never reaches a neighbour.
    const int pw = w + 2, ph = h + 2;
    scratch.resize(static_cast<size_t>(pw) * ph);
    for (int row = 0; row < ph; ++row) {
      const int sy = std::clamp(row - 1, 0, h - 1);
      const uint32_t* src = image.pixels.data() + static_cast<size_t>(sy) * w;
      uint32_t* dst = scratch.data() + static_cast<size_t>(row) * pw;
      dst[0] = src[0];
      std::memcpy(dst + 1, src, static_cast<size_t>(w) * 4);
      dst[pw - 1] = src[w - 1];
    }
    glBindTexture(GL_TEXTURE_2D, pages[page].texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pw, ph, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, scratch.data());
    const float k = 1.0f / kPageSize;
    return Slot{pages[page].texture, float(x + 1) * k, float(y + 1) * k, float(w) * k, float(h) * k, true};
  }
  const Slot* slotFor(const Image* image) {
    if (!image) return &white;
    if (image->width <= 0 || image->height <= 0 ||
        image->pixels.size() < static_cast<size_t>(image->width) * image->height)
      return nullptr;
    Entry& e = entries[image];
    e.used = frame;
    if (e.slot.texture && e.revision == image->revision && image->revision != 0) return &e.slot;
    ++uploads;
    const bool opaque = std::all_of(image->pixels.begin(), image->pixels.end(), [](uint32_t p) { return p >> 24 == 255; });
    if (image->width >= kOwnTextureFrom || image->height >= kOwnTextureFrom) {
      if (e.own && e.width == image->width && e.height == image->height) {
        // Changed after this frame may have drawn from it (an atlas taking a glyph): the same
        // texture takes the new pixels once, before the frame draws.
        e.slot.opaque = opaque;
        if (!e.pending) pending.push_back(image);
        e.pending = true;
      } else {
        if (e.own) glDeleteTextures(1, &e.slot.texture);
        // Stored at powers of two: on llvmpipe the first draw from a texture of another size
        // builds a shader of its own, allocating inside the frame.
        int tw = 1, th = 1;
        while (tw < image->width) tw *= 2;
        while (th < image->height) th *= 2;
        const GLuint t = newTexture(tw, th, nullptr);
        e.slot = {t, 0, 0, float(image->width) / float(tw), float(image->height) / float(th), opaque};
        e.own = true;
        e.width = image->width, e.height = image->height;
        fillOwn(t, *image, tw, th);
      }
    } else {
      if (e.own) glDeleteTextures(1, &e.slot.texture);
      e.own = false;
      std::optional<Slot> s = place(*image);
      if (!s) {
        entries.erase(image);
        return nullptr;
      }
      e.slot = *s;
      e.slot.opaque = opaque;
    }
    e.revision = image->revision;
    return &e.slot;
  }
  // Own textures unused a while go; an image's place in a page stays taken until the pages are
  // packed afresh anyway, so its entry stays with it and the image drawn again is not copied anew.
  void prune() {
    for (auto it = entries.begin(); it != entries.end();) {
      if (it->second.own && it->second.used + kKeepUnused < frame) {
        if (it->second.own) glDeleteTextures(1, &it->second.slot.texture);
        it = entries.erase(it);
      } else {
        ++it;
      }
    }
  }

  // ---- recording ----
  Vertex vertex(const CanvasVertex& v, const Slot& s) const {
    Vector2 uv = s.map(v.uv);
    return {v.p.x, v.p.y, v.z, uv.x, uv.y, rgbaOf(v.color)};
  }
  // The command the next vertices join: the last one when it draws alike.
  void draw(Mode mode, GLuint texture, const DepthMapping& depth, float nearest = 0, float farthest = 1) {
    if (!commands.empty()) {
      const Command& c = commands.back();
      if (c.kind == Command::Draw && c.mode == mode && c.texture == texture && c.clip == clip &&
          sameDepth(c.depth, depth) && c.nearest == nearest && c.farthest == farthest)
        return;
    }
    Command c;
    c.mode = mode;
    c.texture = texture;
    c.clip = clip;
    c.depth = depth;
    c.nearest = nearest;
    c.farthest = farthest;
    c.first = static_cast<int>(vertices.size());
    commands.push_back(c);
  }
  void add(const Vertex& a, const Vertex& b, const Vertex& c) {
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    commands.back().count += 3;
  }
  void clear(Command::Kind kind, uint32_t color) {
    if (clip.w <= 0 || clip.h <= 0) return;
    // A clear of colour already cleared depth there.
    if (kind == Command::ClearDepth && !commands.empty() && commands.back().kind == Command::Clear &&
        commands.back().clip == clip)
      return;
    Command c;
    c.kind = kind;
    c.clip = clip;
    c.color = color;
    commands.push_back(c);
  }

  // ---- drawing ----
  // An image into the corner of its own texture of tw x th, its last column and row repeated
  // once past it, so sampling at its very edge meets its own pixels.
  void fillOwn(GLuint texture, const Image& image, int tw, int th) {
    const int w = image.width, h = image.height;
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, image.pixels.data());
    if (w < tw) {
      scratch.resize(static_cast<size_t>(h));
      for (int y = 0; y < h; ++y) scratch[static_cast<size_t>(y)] = image.at(w - 1, y);
      glTexSubImage2D(GL_TEXTURE_2D, 0, w, 0, 1, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, scratch.data());
    }
    if (h < th) {
      const auto last = image.pixels.begin() + static_cast<std::ptrdiff_t>(h - 1) * w;
      scratch.assign(last, last + w);
      if (w < tw) scratch.push_back(image.at(w - 1, h - 1));
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, h, std::min(w + 1, tw), 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                      scratch.data());
    }
  }
  void uploadPending() {
    for (const Image* image : pending) {
      Entry& e = entries[image];
      e.pending = false;
      int tw = 1, th = 1;
      while (tw < image->width) tw *= 2;
      while (th < image->height) th *= 2;
      fillOwn(e.slot.texture, *image, tw, th);
    }
    pending.clear();
  }
  // A frame recorded but never drawn: what it changed is uploaded when next used.
  void dropPending() {
    for (const Image* image : pending) {
      Entry& e = entries[image];
      e.pending = false;
      e.revision = 0;
    }
    pending.clear();
  }
  // With stats given, the GPU is waited for at every change of pass and the times added there.
  void run(int w, int h, Stats* profile) {
    uploadPending();
    using Clock = std::chrono::steady_clock;
    Clock::time_point since{};
    int passNow = -1;
    auto enter = [&](int pass, int vertexCount) {
      if (!profile) return;
      if (pass != passNow) {
        glFinish();
        const Clock::time_point now = Clock::now();
        if (passNow >= 0) profile->passMs[passNow] += std::chrono::duration<double, std::milli>(now - since).count();
        since = now;
        passNow = pass;
      }
      if (pass >= 0) profile->passVertices[pass] += vertexCount;
    };
    ensureTargets(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
    GLuint bound = drawFbo;
    auto target = [&](GLuint fbo) {
      if (fbo != bound) glBindFramebuffer(GL_FRAMEBUFFER, bound = fbo);
    };
    glViewport(0, 0, w, h);
    turn ^= 1;
    glBindVertexArray(vaos[turn]);
    glBindBuffer(GL_ARRAY_BUFFER, vbos[turn]);
    const size_t bytes = vertices.size() * sizeof(Vertex);
    if (bytes > capacity[turn]) {
      capacity[turn] = std::max(bytes + bytes / 2, size_t{1} << 16);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity[turn]), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    Program* programs[4] = {&textured, &plain, &uiTextured, &uiPlain};
    for (Program* p : programs) {
      glUseProgram(p->id);
      glUniform2f(p->scale, 2.0f / float(w), 2.0f / float(h));
      glUniform4f(p->depth, 0, 0, 0, 1);
    }
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_CLAMP);  // corners are cut at the near plane before they get here
    glDepthFunc(GL_LESS);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    DepthMapping depth[4] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};  // each program's
    GLuint texture = ~0u;
    const Program* program = nullptr;
    int mode = -1;
    float nearest = 0, farthest = 1;
    glDepthRange(0, 1);
    for (const Command& c : commands) {
      // A clear of the whole picture without a scissor is a fast one; with it, a drawn quad.
      if (c.kind != Command::Draw && c.clip == Rect4{0, 0, w, h}) glDisable(GL_SCISSOR_TEST);
      else glEnable(GL_SCISSOR_TEST);
      glScissor(c.clip.x, h - c.clip.y - c.clip.h, c.clip.w, c.clip.h);
      enter(c.kind != Command::Draw ? int(Pass::Clear)
            : c.mode == Mode::Opaque  ? int(Pass::Opaque)
            : c.mode == Mode::Blended ? int(Pass::Blended)
                                      : int(Pass::Ui),
            c.count);
      const bool ui = c.mode == Mode::Ui || c.mode == Mode::UiOpaque || c.mode == Mode::UiSmooth;
      // Clears keep the depth target: a fill clears the depth under it for a camera after it.
      target(c.kind == Command::Draw && ui ? uiFbo : drawFbo);
      if (c.kind != Command::Draw) {
        glDepthMask(GL_TRUE);
        if (c.kind == Command::Clear)
          glClearColor(float((c.color >> 16) & 255) / 255.0f, float((c.color >> 8) & 255) / 255.0f,
                       float(c.color & 255) / 255.0f, 1.0f);
        glClear(c.kind == Command::Clear ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
        mode = -1;
        continue;
      }
      if (int(c.mode) != mode) {
        mode = int(c.mode);
        glBindSampler(0, c.mode == Mode::UiSmooth ? smoothSampler : 0);
        if (ui) glDisable(GL_DEPTH_TEST);
        else glEnable(GL_DEPTH_TEST);
        glDepthMask(c.mode == Mode::Opaque ? GL_TRUE : GL_FALSE);
        if (c.mode == Mode::Opaque || c.mode == Mode::UiOpaque) glDisable(GL_BLEND);
        else glEnable(GL_BLEND);
      }
      const int which = (c.texture ? 0 : 1) + (ui ? 2 : 0);
      const Program* wanted = programs[which];
      if (wanted != program) {
        program = wanted;
        glUseProgram(program->id);
      }
      DepthMapping& d = depth[which];
      if (!sameDepth(c.depth, d)) {
        d = c.depth;
        glUniform4f(program->depth, d.a, d.b, d.c, d.d);
      }
      if (c.texture && c.texture != texture) {
        texture = c.texture;
        glBindTexture(GL_TEXTURE_2D, texture);
      }
      if (c.nearest != nearest || c.farthest != farthest) {
        nearest = c.nearest;
        farthest = c.farthest;
        glDepthRange(nearest, farthest);
      }
      glDrawArrays(GL_TRIANGLES, c.first, c.count);
    }
    target(drawFbo);
    glDisable(GL_SCISSOR_TEST);
    glBindSampler(0, 0);
    if (samples > 0) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, readFbo);
      glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    enter(-1, 0);
  }
};

// ---- life ----

GlCanvas::GlCanvas(int samples) : impl_(std::make_unique<Impl>()) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  impl_->samples = std::min(samples, static_cast<int>(most));
  if (!impl_->build()) impl_.reset();
}

GlCanvas::~GlCanvas() = default;

bool GlCanvas::ready() const { return impl_ != nullptr; }

// ---- a frame ----

void GlCanvas::begin(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  stats_ = {};
  if (!impl_) return;
  Impl& g = *impl_;
  ++g.frame;
  g.dropPending();
  if (g.repack) g.resetPages();
  if (g.frame % 120 == 0) g.prune();
  g.vertices.clear();
  g.commands.clear();
  g.uploads = 0;
  resetClip();
}

void GlCanvas::finish() {
  if (!impl_) return;
  impl_->run(width_, height_, profiling_ ? &stats_ : nullptr);
  stats_.batches = static_cast<int>(impl_->commands.size());
  stats_.vertices = static_cast<int>(impl_->vertices.size());
  stats_.uploads = impl_->uploads;
}

void GlCanvas::wait() { glFinish(); }

void GlCanvas::present(int x, int y, int windowWidth, int windowHeight) {
  if (!impl_) return;
  const auto since = std::chrono::steady_clock::now();
  if (profiling_) glFinish();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  if (x != 0 || y != 0 || width_ != windowWidth || height_ != windowHeight) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);  // the bars
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->pictureFbo());
  const int bottom = windowHeight - y - height_;
  glBlitFramebuffer(0, 0, width_, height_, x, bottom, x + width_, bottom + height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (profiling_) {
    glFinish();
    stats_.passMs[int(Pass::Present)] +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
  }
}

void GlCanvas::read(uint32_t* argb, int pitch) {
  if (!impl_) return;
  Impl& g = *impl_;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.pictureFbo());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  g.scratch.resize(static_cast<size_t>(width_) * height_);
  glReadPixels(0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, g.scratch.data());
  // GL's rows run from the bottom.
  for (int y = 0; y < height_; ++y)
    std::memcpy(argb + static_cast<size_t>(y) * pitch, g.scratch.data() + static_cast<size_t>(height_ - 1 - y) * width_,
                static_cast<size_t>(width_) * 4);
}

// ---- the draw target ----

void GlCanvas::setClip(int x, int y, int w, int h) {
  if (!impl_) return;
  const int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
  const int x1 = std::clamp(x + w, x0, width_), y1 = std::clamp(y + h, y0, height_);
  impl_->clip = {x0, y0, x1 - x0, y1 - y0};
}

void GlCanvas::fill(int x, int y, int w, int h, uint32_t argb) {
  if (!impl_) return;
  Impl& g = *impl_;
  const Rect4 kept = g.clip;
  const int x0 = std::max(x, kept.x), y0 = std::max(y, kept.y);
  const int x1 = std::min(x + w, kept.x + kept.w), y1 = std::min(y + h, kept.y + kept.h);
  if (x1 <= x0 || y1 <= y0) return;
  g.clip = {x0, y0, x1 - x0, y1 - y0};
  g.clear(Command::Clear, argb);
  g.clip = kept;
}

void GlCanvas::gradient(int x, int y, int w, int h, const Color& top, const Color& bottom) {
  if (!impl_ || w <= 0 || h <= 0) return;
  const uint32_t t = argb(top) | 0xff000000u, b = argb(bottom) | 0xff000000u;
  const float x0 = float(x), y0 = float(y), x1 = float(x + w), y1 = float(y + h);
  CanvasVertex tl{{x0, y0}, {}, t}, tr{{x1, y0}, {}, t}, bl{{x0, y1}, {}, b}, br{{x1, y1}, {}, b};
  add(tl, tr, br, nullptr, false);
  add(tl, br, bl, nullptr, false);
}

void GlCanvas::add(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c, const Image* image,
                   bool smooth) {
  if (!impl_) return;
  Impl& g = *impl_;
  const Impl::Slot* s = g.slotFor(image);
  if (!s) return;
  const bool opaque = s->opaque && (a.color >> 24) == 255 && (b.color >> 24) == 255 && (c.color >> 24) == 255;
  const Mode mode = image && smooth ? Mode::UiSmooth : opaque ? Mode::UiOpaque : Mode::Ui;
  g.draw(mode, image ? s->texture : 0, {0, 0, 0, 1});
  g.add(g.vertex(a, *s), g.vertex(b, *s), g.vertex(c, *s));
}

// Triangles come from turned quads and fans, whose texels never sit on pixels: sampled
// between them. Upright blits keep their texels whole.
void GlCanvas::triangle(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c, const Image* image) {
  add(a, b, c, image, true);
}

void GlCanvas::blit(const Image& image, float u0, float v0, float u1, float v1, float x0, float y0, float x1, float y1,
                    uint32_t tint) {
  if (!impl_ || !(x1 > x0) || !(y1 > y0) || (tint >> 24) == 0) return;
  CanvasVertex tl{{x0, y0}, {u0, v0}, tint}, tr{{x1, y0}, {u1, v0}, tint};
  CanvasVertex bl{{x0, y1}, {u0, v1}, tint}, br{{x1, y1}, {u1, v1}, tint};
  add(tl, tr, br, &image, false);
  add(tl, br, bl, &image, false);
}

void GlCanvas::scene(std::vector<SceneTriangle>& tris, const DepthMapping& depth) {
  if (!impl_) return;
  Impl& g = *impl_;
  g.clear(Command::ClearDepth, 0);
  g.keys.clear();
  g.slots.resize(tris.size());
  for (uint32_t i = 0; i < tris.size(); ++i) {
    const SceneTriangle& t = tris[i];
    const Impl::Slot* s = g.slotFor(t.image);
    g.slots[i] = s;
    if (!s) continue;
    const bool blended = !s->opaque || (t.v[0].color >> 24) < 255 || (t.v[1].color >> 24) < 255 ||
                         (t.v[2].color >> 24) < 255;
    // Opaque ones front to back (the depth test then skips what is hidden), blended back to front.
    g.keys.push_back(Impl::key(t.order, blended, blended || !t.image ? 0u : s->texture, t.depth, i));
  }
  g.sortKeys();
  // Each sorting order gets its own slice of the depth range, the higher nearer, so it covers
  // the lower ones without clearing the depth buffer between them.
  g.orders.clear();
  for (const Impl::Key& k : g.keys)
    if (g.orders.empty() || g.orders.back() != k.order()) g.orders.push_back(k.order());
  std::sort(g.orders.begin(), g.orders.end());
  g.orders.erase(std::unique(g.orders.begin(), g.orders.end()), g.orders.end());
  const int bands = static_cast<int>(g.orders.size());
  const float slice = 1.0f / float(std::max(bands, 1));
  int order = 0, band = 0;
  for (size_t k = 0; k < g.keys.size(); ++k) {
    const Impl::Key& key = g.keys[k];
    if (k == 0 || key.order() != order) {
      order = key.order();
      band = static_cast<int>(std::lower_bound(g.orders.begin(), g.orders.end(), order) - g.orders.begin());
    }
    const SceneTriangle& t = tris[key.index];
    const Impl::Slot& s = *g.slots[key.index];
    g.draw(key.blended() ? Mode::Blended : Mode::Opaque, t.image ? s.texture : 0, depth, float(bands - 1 - band) * slice,
           float(bands - band) * slice);
    g.add(g.vertex(t.v[0], s), g.vertex(t.v[1], s), g.vertex(t.v[2], s));
  }
}

}  // namespace eng
