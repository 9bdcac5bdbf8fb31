// The draw pass: paints one frame of the engine's scenes into an SDL renderer's current
// viewport. Every camera by depth shows its renderers (primitive shapes flat-shaded with
// one directional light, colour and texture tint), line renderers and particles, all
// sorted back to front; then every UI Root's visible widgets on top.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL_render.h>

#include "engine/core/math.h"
#include "engine/ui/markup.h"
#include "engine/ui/root.h"
#include "engine/ui/widgets.h"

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
struct Letterbox;
struct AtlasSprite;

class DrawPass {
 public:
  DrawPass(SDL_Renderer* renderer, FontLibrary& fonts, SpriteAtlases& atlases);
  ~DrawPass();
  DrawPass(const DrawPass&) = delete;
  DrawPass& operator=(const DrawPass&) = delete;

  // ---- drawing ----
  // The frame as the engine's cameras and UI show it, in a width x height picture at the
  // origin of the renderer's viewport.
  void draw(Engine& engine, int width, int height);
  // One line of plain text with its top-left corner at a pixel (the frame counter).
  void drawText(std::string_view text, float x, float y, int pixelSize, Color color);

  // ---- what the last frame drew ----
  struct Stats {
    int triangles = 0;
    int widgets = 0;
    int batches = 0;
  };
  const Stats& stats() const { return stats_; }

 private:
  // A triangle in picture pixels, with its depth for the back-to-front sort.
  struct Tri {
    SDL_Vertex v[3];
    float depth;
    SDL_Texture* texture;
  };
  // A run of text rendered once: pieces (one per colour run and line) laid out in pixels.
  struct TextPiece {
    int run;
    int line;
    SDL_Texture* texture;
    float x, y, w, h;
  };
  struct TextBlock {
    std::vector<std::string> texts;  // what it was made from
    int pixelSize = 0;
    std::vector<TextPiece> pieces;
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
  struct CachedTexture {
    std::weak_ptr<Texture2D> source;
    uint64_t version = 0;
    SDL_Texture* texture = nullptr;
    uint64_t used = 0;
  };
  // Where a widget's quad lies: a point at fractions (u, v) of its rect is at origin + u*ax + v*ay.
  struct Quad {
    Vector2 origin, ax, ay;
    Vector2 at(float u, float v) const { return origin + ax * u + ay * v; }
  };

  // ---- the 3D part ----
  struct View;  // one camera's matrices, viewport and light
  void drawCamera(MediaModule& media, Camera& cam, int width, int height);
  void addMesh(Renderer& r, const View& view);
  void addLine(LineRenderer& line, const View& view);
  void addParticles(ParticleSystem& ps, const View& view);
  void flushTriangles();

  // ---- the UI part ----
  void drawRoot(UIRoot& root, const Letterbox& lb);
  void drawLabel(const UILabel& label, const Quad& q, float alpha, float pixelsPerUnit);
  void drawSprite(const UISprite& sprite, const Quad& q, Color color);
  void drawFloatingText(const FloatingText& ft, const Quad& q, float alpha, float pixelsPerUnit);
  void drawPopup(const UIPopupList& popup, const Letterbox& lb);
  void drawTextBlock(const TextBlock& block, const std::vector<TextRun>& runs, const Quad& q, Rect local,
                     TextAlignment align, float alphaScale, float pixelsPerUnit);
  void addQuad(const Quad& q, float u0, float v0, float u1, float v1, float tu0, float tv0, float tu1, float tv1,
               SDL_Color color, SDL_Texture* texture);

  // ---- caches ----
  SDL_Texture* textureFor(const std::shared_ptr<Texture2D>& t);
  const TextBlock* textBlock(TextKey key, const std::vector<TextRun>& runs, int pixelSize);
  void prune();

  // ---- batching ----
  void push(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, SDL_Texture* texture);
  void flush();

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  SpriteAtlases& atlases_;
  uint64_t frame_ = 0;
  Stats stats_;

  std::vector<Camera*> cameras_;
  std::vector<Tri> tris_;
  std::vector<uint32_t> order_;
  std::vector<SDL_Vertex> batch_;
  SDL_Texture* batchTexture_ = nullptr;
  std::vector<UIRoot::DrawItem> items_;
  std::vector<TextRun> scratchRuns_;
  std::vector<uint8_t> upload_;

  std::unordered_map<const Texture2D*, CachedTexture> textures_;
  std::unordered_map<TextKey, TextBlock, TextKeyHash> texts_;
};

}  // namespace eng
