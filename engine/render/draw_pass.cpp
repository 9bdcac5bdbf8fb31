#include "engine/render/draw_pass.h"

#include <SDL_surface.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/core/engine.h"
#include "engine/media/camera.h"
#include "engine/media/media_module.h"
#include "engine/media/texture.h"
#include "engine/render/atlas.h"
#include "engine/render/fonts.h"
#include "engine/ui/letterbox.h"
#include "engine/ui/ui_module.h"

namespace eng {

namespace {
constexpr uint64_t kKeepUnused = 300;  // frames a cached text survives unused
constexpr int kLargestShape = 2048;    // pixels a side; larger shapes stretch their texture
constexpr int kGlyphPage = 512;        // pixels a side of a glyph atlas page
constexpr size_t kMostGlyphPages = 32;  // kept at most, 32 MB
constexpr size_t kMostShapeBytes = size_t{32} << 20;  // of painted shapes kept
constexpr size_t kSpareTexts = 128;  // layouts made ready for texts new in play
constexpr size_t kMostImageBytes = size_t{32} << 20;  // of textures' copies kept
}  // namespace

// ---- life ----

DrawPass::DrawPass(FontLibrary& fonts, SpriteAtlases& atlases)
    : fonts_(fonts),
      atlases_(atlases),
      arena_(size_t{3} << 20),
      images_(arena_.resource()),
      shapes_(arena_.resource()),
      texts_(arena_.resource()),
      glyphs_(arena_.resource()) {
  // Buckets for a busy match's entries, so none rehashes in play.
  images_.reserve(256);
  shapes_.reserve(2048);
  texts_.reserve(2048);
  glyphs_.reserve(8192);
  paintRows_.reserve(2 * (kLargestShape + 1));
  // Layouts for the texts a screen first shows in play (a goal's banner), with room for a line or two.
  spareTexts_.resize(kSpareTexts);
  for (TextBlock& b : spareTexts_) {
    b.texts.reserve(4);
    b.glyphs.reserve(64);
    b.lineWidths.reserve(4);
  }
}

// ---- the frame ----

void DrawPass::draw(Engine& engine, DrawTarget& canvas) {
  ++frame_;
  stats_ = {};
  // Glyphs of every size met are kept until they fill so many pages; then all go at once,
  // before anything is drawn from them, and the texts still shown are laid out again.
  if (glyphPages_.size() > kMostGlyphPages) {
    glyphs_.clear();
    glyphPages_.clear();
    glyphSizes_.clear();
    ++glyphGeneration_;
  }
  canvas_ = &canvas;
  canvas.resetClip();
  MediaModule* media = engine.findModule<MediaModule>();
  cameras_.clear();
  if (media)
    for (Camera* c : media->cameras.items())
      if (c->isActiveAndEnabled()) cameras_.push_back(c);
  // By depth, ties in the order they came (an insertion sort: few cameras, and no scratch memory).
  for (size_t i = 1; i < cameras_.size(); ++i)
    for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) std::swap(cameras_[j], cameras_[j - 1]);
  // Black, unless the first camera under the UI clears the whole picture anyway.
  const Camera* first = nullptr;
  for (const Camera* c : cameras_)
    if (!c->drawOverUI) {
      first = c;
      break;
    }
  if (!first || first->rect != Rect{0, 0, 1, 1} ||
      (first->clearFlags != CameraClearFlags::SolidColor && first->clearFlags != CameraClearFlags::Skybox))
    canvas.fill(0, 0, canvas.width(), canvas.height(), argb(255, 0, 0, 0));
  for (Camera* c : cameras_)
    if (!c->drawOverUI) drawCamera(*media, *c);
  canvas.resetClip();
  // The UI in bands of panel depth: an over-UI camera draws after the panels below its
  // uiOverFromDepth (by default after the whole UI and the popup).
  constexpr int kTop = std::numeric_limits<int>::max();
  UIModule* ui = engine.findModule<UIModule>();
  const Letterbox lb = letterbox(canvas.width(), canvas.height());
  if (ui) ui->roots(roots_);
  auto threshold = [](const Camera& c) { return std::max(c.uiOverFromDepth, std::numeric_limits<int>::min() + 1); };
  for (int from = std::numeric_limits<int>::min();;) {
    int band = kTop;  // the lowest threshold of a camera still to draw
    for (const Camera* c : cameras_)
      if (c->drawOverUI && threshold(*c) > from) band = std::min(band, threshold(*c));
    if (ui) {
      for (UIRoot* root : roots_) drawRoot(*root, lb, from, band);
      if (band == kTop)
        if (UIPopupList* popup = ui->openPopup()) drawPopup(*popup, lb);
    }
    canvas.resetClip();
    for (Camera* c : cameras_)
      if (c->drawOverUI && threshold(*c) == band) drawCamera(*media, *c);
    canvas.resetClip();
    if (band == kTop) break;
    from = band;
  }
  if (frame_ % 120 == 0) prune();
  canvas_ = nullptr;
}

// ---- caches ----

const Image* DrawPass::imageFor(const std::shared_ptr<Texture2D>& t) {
  if (!t) return nullptr;
  CachedImage& e = images_[t.get()];
  e.used = frame_;
  if (e.source.lock() == t && e.version == t->version()) return &e.image;
  // Texture rows run from the bottom; images' from the top.
  const int w = t->width(), h = t->height();
  const auto& px = t->appliedPixels();
  if (px.size() < static_cast<size_t>(w) * h) return nullptr;
  e.image.width = w;
  e.image.height = h;
  e.image.pixels.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Color32& p = px[static_cast<size_t>(h - 1 - y) * w + x];
      e.image.pixels[static_cast<size_t>(y) * w + x] = argb(p.a, p.r, p.g, p.b);
    }
  e.image.revision = nextImageRevision();
  e.source = t;
  e.version = t->version();
  return &e.image;
}

const Image* DrawPass::shapeFor(const AtlasSprite& s, float width, float height) {
  if (!s.shape || !s.texture) return nullptr;
  const int w = static_cast<int>(std::lround(width)), h = static_cast<int>(std::lround(height));
  if (w < 1 || h < 1 || w > kLargestShape || h > kLargestShape) return nullptr;
  if (w == s.texture->width() && h == s.texture->height()) return nullptr;
  // Every size met is kept a while, so a pulsing sprite paints each of its sizes once.
  ShapeImage& e = shapes_[{s.shape.get(), w, h}];
  e.used = frame_;
  if (!e.source.expired() && e.image.width == w) return &e.image;
  ++stats_.painted;
  paintShape(*s.shape, w, h, e.image.pixels, paintRows_);
  e.image.width = w;
  e.image.height = h;
  e.image.revision = nextImageRevision();
  e.source = s.shape;
  return &e.image;
}

const DrawPass::Glyph& DrawPass::glyph(TTF_Font* font, int pixelSize, uint32_t codePoint) {
  auto [it, added] = glyphs_.try_emplace(uint64_t(uint32_t(pixelSize)) << 32 | codePoint);
  Glyph& g = it->second;
  if (!added) return g;
  int miny = 0, maxy = 0;
  if (TTF_GlyphMetrics32(font, codePoint, &g.minx, &g.maxx, &miny, &maxy, &g.advance) != 0) return g;
  // White, so each run's colour tints it. Alone, the glyph's pen sits past any ink left of it.
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
  SDL_Surface* s = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (rendered) SDL_FreeSurface(rendered);
  if (!s) return g;
  auto row = [&](int y) { return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch); };
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (row(y)[x] >> 24) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  if (x1 >= x0 && w + 2 <= kGlyphPage && h + 2 <= kGlyphPage) {
    // Shelves in the last page, a clear pixel round each glyph so sampling never meets a neighbour.
    GlyphPage* page = glyphPages_.empty() ? nullptr : glyphPages_.back().get();
    if (page && page->shelfX + w + 2 > kGlyphPage) {
      page->shelfY += page->shelfHeight;
      page->shelfX = page->shelfHeight = 0;
    }
    if (!page || page->shelfY + h + 2 > kGlyphPage) {
      glyphPages_.push_back(std::make_unique<GlyphPage>());
      page = glyphPages_.back().get();
      page->image = {kGlyphPage, kGlyphPage, std::vector<uint32_t>(size_t{kGlyphPage} * kGlyphPage, 0x00ffffffu), 0};
    }
    g.page = &page->image;
    g.x = page->shelfX + 1, g.y = page->shelfY + 1, g.width = w, g.height = h;
    page->shelfX += w + 2;
    page->shelfHeight = std::max(page->shelfHeight, h + 2);
    for (int y = 0; y < h; ++y)
      std::memcpy(&page->image.pixels[static_cast<size_t>(g.y + y) * kGlyphPage + size_t(g.x)], row(y0 + y) + x0,
                  size_t(w) * 4);
    page->image.revision = nextImageRevision();
    g.offsetX = x0 - std::max(0, -g.minx);
    g.offsetY = y0;
  }
  SDL_FreeSurface(s);
  return g;
}

const DrawPass::TextBlock* DrawPass::textBlock(TextKey key, const std::vector<TextRun>& runs, int pixelSize) {
  auto [it, added] = texts_.try_emplace(key);
  TextBlock& b = it->second;
  if (added && !spareTexts_.empty()) {
    b = std::move(spareTexts_.back());
    spareTexts_.pop_back();
  }
  b.used = frame_;
  bool same = b.pixelSize == pixelSize && b.glyphGeneration == glyphGeneration_ && b.texts.size() == runs.size();
  for (size_t i = 0; same && i < runs.size(); ++i) same = b.texts[i] == runs[i].text;
  if (same) return &b;

  // Laid out again into the block's own storage, which keeps its capacity.
  b.glyphs.clear();
  b.texts.resize(runs.size());
  b.pixelSize = 0;
  TTF_Font* font = fonts_.font(pixelSize);
  if (!font) return nullptr;
  auto digit = [](const TextRun& r) { return r.text.find_first_of("0123456789") != std::string::npos; };
  if (std::any_of(runs.begin(), runs.end(), digit) &&
      std::find(glyphSizes_.begin(), glyphSizes_.end(), pixelSize) == glyphSizes_.end()) {
    // Clocks and scores change their digits in play: all ten come with a size's first number.
    glyphSizes_.push_back(pixelSize);
    for (std::string_view digits = "0123456789"; !digits.empty();) glyph(font, pixelSize, nextCodePoint(digits));
  }
  b.pixelSize = pixelSize;
  b.glyphGeneration = glyphGeneration_;
  b.lineWidths.assign(1, 0.0f);
  const float lineSkip = static_cast<float>(TTF_FontLineSkip(font));
  float x = 0;
  int line = 0;
  for (size_t r = 0; r < runs.size(); ++r) {
    b.texts[r].assign(runs[r].text);
    std::string_view rest = runs[r].text;
    while (true) {
      const size_t nl = rest.find('\n');
      const std::string_view piece = rest.substr(0, nl);
      if (!piece.empty()) {
        // Each run's piece of a line is as wide as the font sets it alone: its pens moved
        // right past any ink left of the first, and out to the farthest ink or pen.
        int pen = 0, shift = 0, right = 0;
        for (std::string_view cs = piece; !cs.empty();) {
          const Glyph& g = glyph(font, pixelSize, nextCodePoint(cs));
          shift = std::max(shift, -(pen + g.minx));
          right = std::max(right, pen + g.maxx);
          pen += g.advance;
        }
        pen = 0;
        for (std::string_view cs = piece; !cs.empty();) {
          const Glyph& g = glyph(font, pixelSize, nextCodePoint(cs));
          if (g.page)
            b.glyphs.push_back({static_cast<int>(r), line, &g, x + float(shift + pen + g.offsetX),
                                float(line) * lineSkip + float(g.offsetY)});
          pen += g.advance;
        }
        x += float(shift + std::max(right, pen));
        b.lineWidths[static_cast<size_t>(line)] = x;
      }
      if (nl == std::string_view::npos) break;
      rest = rest.substr(nl + 1);
      ++line;
      x = 0;
      b.lineWidths.push_back(0);
    }
  }
  b.width = *std::max_element(b.lineWidths.begin(), b.lineWidths.end());
  b.height = float(line + 1) * lineSkip;
  return &b;
}

namespace {
// Entries go, the least recently drawn first, until their pixels fit the budget.
template <class Map>
void keepWithin(Map& map, size_t budget) {
  size_t bytes = 0;
  for (const auto& kv : map) bytes += kv.second.image.pixels.size() * 4;
  while (bytes > budget) {
    auto oldest = std::min_element(map.begin(), map.end(),
                                   [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
    bytes -= oldest->second.image.pixels.size() * 4;
    map.erase(oldest);
  }
}
}  // namespace

void DrawPass::prune() {
  // Texts gone a while hand their storage to the next new one.
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (it->second.used + kKeepUnused >= frame_) {
      ++it;
      continue;
    }
    if (spareTexts_.size() < spareTexts_.capacity()) {
      TextBlock& b = spareTexts_.emplace_back(std::move(it->second));
      b.texts.clear();
      b.glyphs.clear();
      b.lineWidths.clear();
      b.pixelSize = 0;
    }
    it = texts_.erase(it);
  }
  // Textures' copies and painted shapes stay while their source lives, up to a budget, the
  // least recently drawn going first: the goal banner's sprite and the sizes it zooms through
  // are made at the first goal only, however long the next one takes.
  std::erase_if(images_, [&](const auto& kv) { return kv.second.source.expired(); });
  std::erase_if(shapes_, [&](const auto& kv) { return kv.second.source.expired(); });
  keepWithin(images_, kMostImageBytes);
  keepWithin(shapes_, kMostShapeBytes);
}

}  // namespace eng
