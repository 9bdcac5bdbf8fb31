// The draw pass: paints one frame of the engine's scenes onto a draw target (OpenGL, or the
// software canvas). Every camera by depth shows its renderers (primitive shapes flat-shaded
// with one directional light, colour and texture tint), line renderers and particles; then
// every UI Root's visible widgets on top, and an open popup list above all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/canvas.h"
#include "engine/render/node_arena.h"
#include "engine/ui/markup.h"
#include "engine/ui/root.h"
#include "engine/ui/widgets.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Camera;
class Engine;
class FloatingText;
class FontLibrary;
class LineRenderer;
class MediaModule;
class ParticleSystem;
class Renderer;
class SpriteAtlases;
class Texture2D;
class UIPopupList;
struct AtlasSprite;
struct Letterbox;

class DrawPass {
 public:
  DrawPass(FontLibrary& fonts, SpriteAtlases& atlases);
  DrawPass(const DrawPass&) = delete;
  DrawPass& operator=(const DrawPass&) = delete;

  // ---- drawing ----
  // The frame as the engine's cameras and UI show it, filling the target.
  void draw(Engine& engine, DrawTarget& target);
  // One line of plain text with its top-left corner at a pixel (the frame counter).
  void drawText(DrawTarget& target, std::string_view text, float x, float y, int pixelSize, Color color);

  // ---- what the last frame drew ----
  struct Stats {
    int triangles = 0;
    int widgets = 0;
    int painted = 0;  // atlas shapes painted anew at a size
  };
  const Stats& stats() const { return stats_; }

 private:
  // Glyphs are rendered once per pixel size into shared atlas pages, so a new glyph changes
  // a page and no text owns an image.
  struct GlyphPage {
    Image image;
    int shelfY = 0, shelfHeight = 0, shelfX = 0;  // the row being filled
    int nextY = 0;
  };
  struct Glyph {
    const Image* page = nullptr;  // null for a glyph without ink (a space)
    int x = 0, y = 0, width = 0, height = 0;  // its ink in the page
    int offsetX = 0;  // the ink's top-left corner from the pen, in pixels (y down from the line's top)
    int offsetY = 0;
    int minx = 0, maxx = 0, advance = 0;
  };
  // Text laid out from glyphs: one quad per inked glyph, in pixels from the block's top left.
  struct TextGlyph {
    int run;
    int line;
    const Glyph* glyph;
    float x, y;
  };
  struct TextBlock {
    std::vector<std::string> texts;  // what it was laid out from
    int pixelSize = 0;
    uint64_t glyphGeneration = 0;
    std::vector<TextGlyph> glyphs;
    std::vector<float> lineWidths;
    float width = 0, height = 0;
    uint64_t used = 0;
  };
  struct TextKey {
    const void* owner;
    int index;
    bool operator==(const TextKey&) const = default;
  };
  struct TextKeyHash {
    size_t operator()(const TextKey& k) const { return std::hash<const void*>{}(k.owner) * 31 + size_t(k.index); }
  };
  struct CachedImage {
    std::weak_ptr<Texture2D> source;
    uint64_t version = 0;
    Image image;
    uint64_t used = 0;
  };
  // An atlas shape painted at the pixel size it is drawn at.
  struct ShapeKey {
    const void* shape;
    int width, height;
    bool operator==(const ShapeKey&) const = default;
  };
  struct ShapeKeyHash {
    size_t operator()(const ShapeKey& k) const {
      return std::hash<const void*>{}(k.shape) ^ (size_t(k.width) * 73856093u) ^ (size_t(k.height) * 19349663u);
    }
  };
  struct ShapeImage {
    std::weak_ptr<const void> source;
    Image image;
    uint64_t used = 0;
  };
  // Where a widget's quad lies: a point at fractions (u, v) of its rect is at origin + u*ax + v*ay.
  struct Quad {
    Vector2 origin, ax, ay;
    Vector2 at(float u, float v) const { return origin + ax * u + ay * v; }
  };

  // A vertex of either pass's triangles (z: camera-space depth of a 3D corner).
  static CanvasVertex vertex(Vector2 p, uint32_t color, float u = 0, float v = 0, float z = 0) {
    return {p, {u, v}, color, z};
  }

  // ---- the 3D part ----
  struct View;  // one camera's matrices, viewport and light
  void drawCamera(MediaModule& media, Camera& cam);
  void addMesh(Renderer& r, const View& view);
  void addLine(LineRenderer& line, const View& view);
  void addParticles(ParticleSystem& ps, const View& view);
  void drawTriangles(const View& view);

  // ---- the UI part ----
  // The root's widgets whose panel depth lies in [fromDepth, toDepth).
  void drawRoot(UIRoot& root, const Letterbox& lb, int fromDepth, int toDepth);
  void drawLabel(const UILabel& label, const Quad& q, float alpha, float pixelsPerUnit);
  void drawSprite(const UISprite& sprite, const Quad& q, uint32_t color);
  void drawFloatingText(const FloatingText& ft, const Quad& q, float alpha, float pixelsPerUnit);
  void drawPopup(const UIPopupList& popup, const Letterbox& lb);
  void drawTextBlock(const TextBlock& block, const std::vector<TextRun>& runs, const Quad& q, Rect local,
                     TextAlignment align, float alphaScale, float pixelsPerUnit);
  // The sides of a quad that are a shape's outline (turned, they are drawn antialiased).
  enum Side : uint8_t { kLeft = 1, kRight = 2, kBottom = 4, kTop = 8, kAllSides = 15 };
  // The fractions (u0, v0)-(u1, v1) of a quad showing the part (tu0, tv0)-(tu1, tv1) of an
  // image (v up in both).
  void quad(const Quad& q, float u0, float v0, float u1, float v1, float tu0, float tv0, float tu1, float tv1,
            uint32_t color, const Image& image, uint8_t outline = 0);

  // ---- caches ----
  const Image* imageFor(const std::shared_ptr<Texture2D>& t);
  // The sprite's shape painted at that many pixels, or null to draw its texture.
  const Image* shapeFor(const AtlasSprite& s, float width, float height);
  const TextBlock* textBlock(TextKey key, const std::vector<TextRun>& runs, int pixelSize);
  const Glyph& glyph(TTF_Font* font, int pixelSize, uint32_t codePoint);
  void prune();

  FontLibrary& fonts_;
  SpriteAtlases& atlases_;
  DrawTarget* canvas_ = nullptr;
  uint64_t frame_ = 0;
  Stats stats_;

  std::vector<Camera*> cameras_;
  std::vector<UIRoot*> roots_;
  std::vector<SceneTriangle> tris_;
  std::vector<Vector3> corners_;    // one mesh's corners in camera space
  std::vector<Vector2> projected_;  // and on the screen
  std::vector<UIRoot::DrawItem> items_;
  std::vector<TextRun> scratchRuns_;

  // The caches' nodes, room for as many entries as the pass reserves at start.
  NodeArena arena_;
  std::pmr::unordered_map<const Texture2D*, CachedImage> images_;
  std::pmr::unordered_map<ShapeKey, ShapeImage, ShapeKeyHash> shapes_;
  std::pmr::unordered_map<TextKey, TextBlock, TextKeyHash> texts_;
  std::pmr::unordered_map<uint64_t, Glyph> glyphs_;  // by pixel size and code point
  std::vector<std::unique_ptr<GlyphPage>> glyphPages_;
  std::vector<int> glyphSizes_;  // sizes whose digits are all rendered
  std::vector<TextBlock> spareTexts_;  // storage for new texts' layouts
  std::vector<Color> paintRows_;       // the shape painter's rows
  bool atlasImagesMade_ = false;
  uint64_t glyphGeneration_ = 1;  // a new one each time the glyphs are let go
};

}  // namespace eng
