#include "engine/render/draw_pass.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/media/media_module.h"
#include "engine/media/particles.h"
#include "engine/media/renderers.h"
#include "engine/media/texture.h"
#include "engine/render/atlas.h"
#include "engine/render/fonts.h"
#include "engine/render/meshes.h"
#include "engine/ui/controls.h"
#include "engine/ui/floating_text.h"
#include "engine/ui/letterbox.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_space.h"

namespace eng {

namespace {

constexpr float kAmbient = 0.4f;
constexpr uint64_t kKeepUnused = 300;  // frames a cached texture or text survives unused

uint8_t byte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }
SDL_Color toSdl(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }
SDL_Vertex vertex(Vector2 p, SDL_Color c, float u = 0, float v = 0) { return {{p.x, p.y}, c, {u, v}}; }

// A vertex in camera space with its texture coordinate (v up).
struct CamVert {
  Vector3 p;
  Vector2 uv;
};

// Cuts a convex polygon at the near plane; returns the vertex count left (at most n + 1).
int clipNear(const CamVert* in, int n, CamVert* out, float zNear) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const CamVert& a = in[i];
    const CamVert& b = in[(i + 1) % n];
    bool aIn = a.p.z >= zNear, bIn = b.p.z >= zNear;
    if (aIn) out[m++] = a;
    if (aIn != bIn) {
      float t = (zNear - a.p.z) / (b.p.z - a.p.z);
      out[m++] = {Vector3::LerpUnclamped(a.p, b.p, t), a.uv + (b.uv - a.uv) * t};
    }
  }
  return m;
}

UISpace affineOf(const Matrix4x4& m) {
  UISpace s;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) s.m[r * 3 + c] = m.at(r, c);
  s.t = {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
  return s;
}

float determinant(const UISpace& s) {
  const float* a = s.m;
  return a[0] * (a[4] * a[8] - a[5] * a[7]) - a[1] * (a[3] * a[8] - a[5] * a[6]) + a[2] * (a[3] * a[7] - a[4] * a[6]);
}

}  // namespace

// ---- one camera's view ----
struct DrawPass::View {
  Matrix4x4 projection;
  UISpace worldToCamera;
  Quaternion cameraRotation;
  float x = 0, y = 0, w = 1, h = 1;  // viewport in picture pixels
  float nearClip = 0.3f, farClip = 1000;
  bool orthographic = false;
  float pixelsPerUnit = 1;  // perspective: at distance 1
  Vector3 toLight{0, 1, 0};
  Color light = Color::white();
  int cullingMask = ~0;

  Vector2 toScreen(Vector3 c) const {
    const Matrix4x4& p = projection;
    float cx = p.at(0, 0) * c.x + p.at(0, 1) * c.y + p.at(0, 2) * c.z + p.at(0, 3);
    float cy = p.at(1, 0) * c.x + p.at(1, 1) * c.y + p.at(1, 2) * c.z + p.at(1, 3);
    float cw = p.at(3, 0) * c.x + p.at(3, 1) * c.y + p.at(3, 2) * c.z + p.at(3, 3);
    if (std::fabs(cw) < 1e-12f) cw = 1e-12f;
    return {x + (cx / cw * 0.5f + 0.5f) * w, y + (0.5f - cy / cw * 0.5f) * h};
  }
  float pixelsAt(float z) const { return orthographic ? pixelsPerUnit : pixelsPerUnit / std::max(z, 1e-4f); }
  bool outside(const Vector2* s, int n) const {
    bool left = true, right = true, above = true, below = true;
    for (int i = 0; i < n; ++i) {
      left = left && s[i].x < x;
      right = right && s[i].x > x + w;
      above = above && s[i].y < y;
      below = below && s[i].y > y + h;
    }
    return left || right || above || below;
  }
};

// ---- life ----

DrawPass::DrawPass(SDL_Renderer* renderer, FontLibrary& fonts, SpriteAtlases& atlases)
    : renderer_(renderer), fonts_(fonts), atlases_(atlases) {}

DrawPass::~DrawPass() {
  for (auto& [k, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [k, b] : texts_)
    for (auto& p : b.pieces) SDL_DestroyTexture(p.texture);
}

// ---- the frame ----

void DrawPass::draw(Engine& engine, int width, int height) {
  ++frame_;
  stats_ = {};
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_Rect all{0, 0, width, height};
  SDL_RenderFillRect(renderer_, &all);

  if (auto* media = engine.findModule<MediaModule>()) {
    cameras_.clear();
    for (Camera* c : media->cameras.items())
      if (c->isActiveAndEnabled()) cameras_.push_back(c);
    std::stable_sort(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cameras_) drawCamera(*media, *c, width, height);
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  if (auto* ui = engine.findModule<UIModule>()) {
    Letterbox lb = letterbox(width, height);
    for (UIRoot* root : ui->roots()) drawRoot(*root, lb);
    if (UIPopupList* popup = ui->openPopup()) drawPopup(*popup, lb);
    flush();
  }
  if (frame_ % 120 == 0) prune();
}

// ---- 3D ----

void DrawPass::drawCamera(MediaModule& media, Camera& cam, int width, int height) {
  View v;
  v.x = cam.rect.x * float(width);
  v.y = (1 - cam.rect.y - cam.rect.height) * float(height);
  v.w = std::max(1.0f, cam.rect.width * float(width));
  v.h = std::max(1.0f, cam.rect.height * float(height));
  v.projection = cam.projectionMatrix();
  v.worldToCamera = affineOf(cam.worldToCameraMatrix());
  v.cameraRotation = cam.transform().rotation();
  v.nearClip = std::max(cam.nearClipPlane, 1e-3f);
  v.farClip = cam.farClipPlane;
  v.orthographic = cam.orthographic;
  v.pixelsPerUnit = v.projection.at(1, 1) * v.h * 0.5f;
  v.cullingMask = cam.cullingMask;

  // One directional light; without one the scene is lit as by a default sun.
  Vector3 lightDir = Quaternion::Euler(50, -30, 0) * Vector3::forward();
  float intensity = 1;
  for (Light* l : media.lights.items())
    if (l->isActiveAndEnabled() && l->type == LightType::Directional) {
      lightDir = l->transform().forward();
      intensity = l->intensity;
      v.light = l->color;
      break;
    }
  v.toLight = -lightDir.normalized();
  v.light = v.light * intensity;

  SDL_Rect clip{static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
                static_cast<int>(std::lround(v.w)), static_cast<int>(std::lround(v.h))};
  SDL_RenderSetClipRect(renderer_, &clip);
  if (cam.clearFlags == CameraClearFlags::SolidColor) {
    SDL_Color c = toSdl(cam.backgroundColor);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(renderer_, &clip);
  } else if (cam.clearFlags == CameraClearFlags::Skybox) {
    SDL_Color top = toSdl({0.32f, 0.52f, 0.82f, 1}), bottom = toSdl({0.78f, 0.86f, 0.94f, 1});
    Vector2 a{v.x, v.y}, b{v.x + v.w, v.y}, c{v.x + v.w, v.y + v.h}, d{v.x, v.y + v.h};
    push(vertex(a, top), vertex(b, top), vertex(c, bottom), nullptr);
    push(vertex(a, top), vertex(c, bottom), vertex(d, bottom), nullptr);
    flush();
  }

  tris_.clear();
  for (Renderer* r : media.renderers.items()) {
    if (!r->visible() || !((v.cullingMask >> (r->gameObject().layer & 31)) & 1)) continue;
    if (auto* line = dynamic_cast<LineRenderer*>(r))
      addLine(*line, v);
    else
      addMesh(*r, v);
  }
  for (ParticleSystem* ps : media.particleSystems.items())
    if (ps->isActiveAndEnabled() && ((v.cullingMask >> (ps->gameObject().layer & 31)) & 1)) addParticles(*ps, v);
  flushTriangles();
}

void DrawPass::addMesh(Renderer& r, const View& view) {
  PrimitiveType shape;
  Vector3 size, offset;
  if (auto* m = dynamic_cast<MeshRenderer*>(&r)) {
    shape = m->shape, size = m->size, offset = m->offset;
  } else if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(&r)) {
    shape = s->shape, size = s->size, offset = s->offset;
  } else {
    return;
  }
  const Material* mat = r.sharedMaterial.get();
  const Color color = mat ? mat->color : Color::white();
  SDL_Texture* texture = mat && mat->mainTexture ? textureFor(mat->mainTexture) : nullptr;
  const bool unlit = mat && mat->unlit;
  const Vector2 uvScale = mat ? mat->mainTextureScale : Vector2::one();
  const Vector2 uvOffset = mat ? mat->mainTextureOffset : Vector2::zero();

  UISpace shapeSpace;
  shapeSpace.m[0] = size.x, shapeSpace.m[4] = size.y, shapeSpace.m[8] = size.z;
  shapeSpace.t = offset;
  const UISpace toCamera = view.worldToCamera * UISpace::of(r.transform(), nullptr) * shapeSpace;
  const float det = determinant(toCamera);
  if (!(std::fabs(det) > 1e-12f)) return;  // squashed flat
  const float winding = det > 0 ? 1.0f : -1.0f;
  const bool closed = primitiveIsClosed(shape);

  for (const MeshTriangle& t : primitiveMesh(shape)) {
    CamVert in[3], clipped[4];
    float depth = 0;
    bool anyInFront = false, anyBeforeFar = false;
    for (int i = 0; i < 3; ++i) {
      in[i] = {toCamera.point(t.p[i]), t.uv[i]};
      depth += in[i].p.z;
      anyInFront = anyInFront || in[i].p.z >= view.nearClip;
      anyBeforeFar = anyBeforeFar || in[i].p.z <= view.farClip;
    }
    if (!anyInFront || !anyBeforeFar) continue;
    Vector3 n = Vector3::Cross(in[1].p - in[0].p, in[2].p - in[0].p) * winding;
    bool front = view.orthographic ? n.z < 0 : Vector3::Dot(n, in[0].p) < 0;
    if (!front) {
      if (closed) continue;
      n = -n;
    }
    Color c = color;
    if (!unlit) {
      float lambert = std::max(0.0f, Vector3::Dot((view.cameraRotation * n).normalized(), view.toLight));
      c.r *= kAmbient + (1 - kAmbient) * lambert * view.light.r;
      c.g *= kAmbient + (1 - kAmbient) * lambert * view.light.g;
      c.b *= kAmbient + (1 - kAmbient) * lambert * view.light.b;
    }
    SDL_Color sc = toSdl(c);
    int count = clipNear(in, 3, clipped, view.nearClip);
    Vector2 screen[4];
    for (int i = 0; i < count; ++i) screen[i] = view.toScreen(clipped[i].p);
    if (count < 3 || view.outside(screen, count)) continue;
    auto vert = [&](int i) {
      float u = Mathf::Clamp01(uvOffset.x + clipped[i].uv.x * uvScale.x);
      float vv = Mathf::Clamp01(uvOffset.y + clipped[i].uv.y * uvScale.y);
      return vertex(screen[i], sc, u, 1 - vv);
    };
    for (int k = 1; k + 1 < count; ++k) tris_.push_back({{vert(0), vert(k), vert(k + 1)}, depth / 3, texture});
  }
}

void DrawPass::addLine(LineRenderer& line, const View& view) {
  const int n = line.positionCount();
  if (n < 2) return;
  const Color tint = line.sharedMaterial ? line.sharedMaterial->color : Color::white();
  const int segments = line.loop ? n : n - 1;
  for (int s = 0; s < segments; ++s) {
    float t0 = float(s) / float(segments), t1 = float(s + 1) / float(segments);
    Vector3 a = view.worldToCamera.point(line.worldPosition(s));
    Vector3 b = view.worldToCamera.point(line.worldPosition((s + 1) % n));
    if (a.z < view.nearClip && b.z < view.nearClip) continue;
    if (a.z < view.nearClip) a = Vector3::LerpUnclamped(a, b, (view.nearClip - a.z) / (b.z - a.z));
    if (b.z < view.nearClip) b = Vector3::LerpUnclamped(b, a, (view.nearClip - b.z) / (a.z - b.z));
    Vector2 sa = view.toScreen(a), sb = view.toScreen(b);
    Vector2 d = sb - sa;
    float len = d.magnitude();
    if (len < 1e-3f) continue;
    Vector2 perp{-d.y / len, d.x / len};
    float ha = 0.5f * std::max(1.0f, Mathf::LerpUnclamped(line.startWidth, line.endWidth, t0) * view.pixelsAt(a.z));
    float hb = 0.5f * std::max(1.0f, Mathf::LerpUnclamped(line.startWidth, line.endWidth, t1) * view.pixelsAt(b.z));
    SDL_Color ca = toSdl(Color::Lerp(line.startColor, line.endColor, t0) * tint);
    SDL_Color cb = toSdl(Color::Lerp(line.startColor, line.endColor, t1) * tint);
    SDL_Vertex p0 = vertex(sa + perp * ha, ca), p1 = vertex(sa - perp * ha, ca);
    SDL_Vertex p2 = vertex(sb - perp * hb, cb), p3 = vertex(sb + perp * hb, cb);
    float depth = (a.z + b.z) * 0.5f;
    tris_.push_back({{p0, p1, p2}, depth, nullptr});
    tris_.push_back({{p0, p2, p3}, depth, nullptr});
  }
}

void DrawPass::addParticles(ParticleSystem& ps, const View& view) {
  if (ps.particles().empty()) return;
  SDL_Texture* texture = textureFor(atlases_.sprite("", "particle").texture);
  for (const Particle& p : ps.particles()) {
    Vector3 c = view.worldToCamera.point(p.position);
    if (c.z < view.nearClip || c.z > view.farClip) continue;
    Vector2 s = view.toScreen(c);
    float half = std::max(1.0f, 0.5f * p.size * view.pixelsAt(c.z));
    SDL_Color col = toSdl(p.color);
    SDL_Vertex a = vertex({s.x - half, s.y - half}, col, 0, 0), b = vertex({s.x + half, s.y - half}, col, 1, 0);
    SDL_Vertex d = vertex({s.x + half, s.y + half}, col, 1, 1), e = vertex({s.x - half, s.y + half}, col, 0, 1);
    tris_.push_back({{a, b, d}, c.z, texture});
    tris_.push_back({{a, d, e}, c.z, texture});
  }
}

void DrawPass::flushTriangles() {
  order_.resize(tris_.size());
  std::iota(order_.begin(), order_.end(), 0u);
  std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
    return tris_[a].depth != tris_[b].depth ? tris_[a].depth > tris_[b].depth : a < b;
  });
  for (uint32_t i : order_) push(tris_[i].v[0], tris_[i].v[1], tris_[i].v[2], tris_[i].texture);
  flush();
  stats_.triangles += static_cast<int>(tris_.size());
}

// ---- UI ----

void DrawPass::drawRoot(UIRoot& root, const Letterbox& lb) {
  root.collectVisible(items_);
  stats_.widgets += static_cast<int>(items_.size());
  const float ppu = lb.scale;
  for (const UIRoot::DrawItem& it : items_) {
    Vector2 bl = uiToWindow(lb, it.corners[0]), tl = uiToWindow(lb, it.corners[1]), br = uiToWindow(lb, it.corners[3]);
    Quad q{bl, br - bl, tl - bl};
    Color c = it.widget->color;
    c.a = it.alpha;
    switch (it.widget->kind()) {
      case UIWidgetKind::Label: drawLabel(static_cast<const UILabel&>(*it.widget), q, it.alpha, ppu); break;
      case UIWidgetKind::Sprite: drawSprite(static_cast<const UISprite&>(*it.widget), q, c); break;
      case UIWidgetKind::Texture: {
        auto& w = static_cast<const UITexture&>(*it.widget);
        if (!w.mainTexture) break;
        Rect uv = w.uvRect;
        addQuad(q, 0, 0, 1, 1, uv.x, uv.y, uv.x + uv.width, uv.y + uv.height, toSdl(c), textureFor(w.mainTexture));
        break;
      }
      case UIWidgetKind::FloatingText:
        drawFloatingText(static_cast<const FloatingText&>(*it.widget), q, it.alpha, ppu);
        break;
    }
  }
}

void DrawPass::addQuad(const Quad& q, float u0, float v0, float u1, float v1, float tu0, float tv0, float tu1,
                       float tv1, SDL_Color color, SDL_Texture* texture) {
  SDL_Vertex bl = vertex(q.at(u0, v0), color, tu0, 1 - tv0), tl = vertex(q.at(u0, v1), color, tu0, 1 - tv1);
  SDL_Vertex tr = vertex(q.at(u1, v1), color, tu1, 1 - tv1), br = vertex(q.at(u1, v0), color, tu1, 1 - tv0);
  push(bl, tl, tr, texture);
  push(bl, tr, br, texture);
}

void DrawPass::drawSprite(const UISprite& sprite, const Quad& q, Color color) {
  const AtlasSprite& s = atlases_.sprite(sprite.atlas, sprite.spriteName);
  SDL_Texture* tex = textureFor(s.texture);
  SDL_Color c = toSdl(color);
  switch (sprite.type) {
    case SpriteType::Simple: addQuad(q, 0, 0, 1, 1, 0, 0, 1, 1, c, tex); return;
    case SpriteType::Sliced: {
      Rect lr = sprite.localRect();
      float bu = lr.width > 0 ? std::min(0.5f, float(s.border) / lr.width) : 0;
      float bv = lr.height > 0 ? std::min(0.5f, float(s.border) / lr.height) : 0;
      float tu = float(s.border) / float(s.texture->width()), tv = float(s.border) / float(s.texture->height());
      const float us[4] = {0, bu, 1 - bu, 1}, vs[4] = {0, bv, 1 - bv, 1};
      const float tus[4] = {0, tu, 1 - tu, 1}, tvs[4] = {0, tv, 1 - tv, 1};
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          if (us[i + 1] > us[i] && vs[j + 1] > vs[j])
            addQuad(q, us[i], vs[j], us[i + 1], vs[j + 1], tus[i], tvs[j], tus[i + 1], tvs[j + 1], c, tex);
      return;
    }
    case SpriteType::Filled: break;
  }
  const float f = sprite.fillAmount();
  if (f <= 0) return;
  switch (sprite.fillMethod) {
    case FillMethod::Horizontal:
      if (sprite.invertFill)
        addQuad(q, 1 - f, 0, 1, 1, 1 - f, 0, 1, 1, c, tex);
      else
        addQuad(q, 0, 0, f, 1, 0, 0, f, 1, c, tex);
      return;
    case FillMethod::Vertical:
      if (sprite.invertFill)
        addQuad(q, 0, 1 - f, 1, 1, 0, 1 - f, 1, 1, c, tex);
      else
        addQuad(q, 0, 0, 1, f, 0, 0, 1, f, c, tex);
      return;
    case FillMethod::Radial360: {
      // Clockwise from twelve o'clock (anticlockwise inverted); the square's edge is straight
      // between the eighths of a turn, so points there and at the end make an exact fan.
      const float end = f * 360.0f, side = sprite.invertFill ? -1.0f : 1.0f;
      auto edge = [&](float deg) {
        float a = deg * Mathf::Deg2Rad, dx = std::sin(a) * side, dy = std::cos(a);
        float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        Vector2 uv{0.5f + dx * k, 0.5f + dy * k};
        return vertex(q.at(uv.x, uv.y), c, uv.x, 1 - uv.y);
      };
      SDL_Vertex centre = vertex(q.at(0.5f, 0.5f), c, 0.5f, 0.5f);
      for (float a = 0; a < end; a += 45.0f) push(centre, edge(a), edge(std::min(a + 45.0f, end)), tex);
      return;
    }
  }
}

void DrawPass::drawLabel(const UILabel& label, const Quad& q, float alpha, float ppu) {
  const std::vector<TextRun>& runs = label.runs();
  const TextBlock* block = textBlock({&label, 0}, runs, std::max(1, static_cast<int>(std::lround(label.fontSize * ppu))));
  if (!block) return;
  float base = label.color.a;
  drawTextBlock(*block, runs, q, label.localRect(), label.alignment, base > 0 ? alpha / base : 0, ppu);
}

void DrawPass::drawFloatingText(const FloatingText& ft, const Quad& q, float alpha, float ppu) {
  const int pixels = std::max(1, static_cast<int>(std::lround(ft.fontSize * ppu)));
  const Rect lr = ft.localRect();
  scratchRuns_.resize(1);
  for (int i = 0; i < static_cast<int>(ft.entries().size()); ++i) {
    scratchRuns_[0].text.assign(ft.entries()[static_cast<size_t>(i)].text);
    scratchRuns_[0].color = ft.entries()[static_cast<size_t>(i)].color;
    const TextBlock* block = textBlock({&ft, i}, scratchRuns_, pixels);
    if (!block) return;
    Vector2 off = ft.entryOffset(i);
    Rect r{lr.x + off.x, lr.y + off.y, lr.width, lr.height};
    float base = ft.color.a;
    drawTextBlock(*block, scratchRuns_, q, r, TextAlignment::Center,
                  (base > 0 ? alpha / base : 0) * ft.entryAlpha(i) * ft.color.a, ppu);
  }
}

void DrawPass::drawPopup(const UIPopupList& popup, const Letterbox& lb) {
  const int pixels = std::max(1, static_cast<int>(std::lround((popup.label ? popup.label->fontSize : 20) * lb.scale)));
  SDL_Texture* white = textureFor(atlases_.sprite("", "white").texture);
  for (int i = 0; i < static_cast<int>(popup.items.size()); ++i) {
    Rect r = popup.itemRect(i);
    Vector2 bl = uiToWindow(lb, {r.x, r.y}), tl = uiToWindow(lb, {r.x, r.y + r.height});
    Vector2 br = uiToWindow(lb, {r.x + r.width, r.y});
    Quad q{bl, br - bl, tl - bl};
    bool current = popup.items[static_cast<size_t>(i)] == popup.value();
    addQuad(q, 0, 0, 1, 1, 0, 0, 1, 1, toSdl(current ? Color{0.3f, 0.45f, 0.7f, 0.95f} : Color{0.15f, 0.15f, 0.18f, 0.95f}),
            white);
    scratchRuns_.resize(1);
    scratchRuns_[0].text.assign(popup.items[static_cast<size_t>(i)]);
    scratchRuns_[0].color = Color::white();
    if (const TextBlock* block = textBlock({&popup, i}, scratchRuns_, pixels))
      drawTextBlock(*block, scratchRuns_, q, {0, 0, r.width, r.height}, TextAlignment::Center, 1, lb.scale);
  }
}

void DrawPass::drawText(std::string_view text, float x, float y, int pixelSize, Color color) {
  scratchRuns_.resize(1);
  scratchRuns_[0].text.assign(text);
  scratchRuns_[0].color = color;
  const TextBlock* block = textBlock({this, 0}, scratchRuns_, pixelSize);
  if (!block) return;
  // A quad of one pixel per unit with y up, whose rect's top-left corner is at (x, y).
  Quad q{{x, y + block->height}, {block->width, 0}, {0, -block->height}};
  drawTextBlock(*block, scratchRuns_, q, {0, 0, block->width, block->height}, TextAlignment::Left, 1, 1);
  flush();
}

void DrawPass::drawTextBlock(const TextBlock& block, const std::vector<TextRun>& runs, const Quad& q, Rect local,
                             TextAlignment align, float alphaScale, float ppu) {
  // Screen pixels per local unit along each axis of the widget (rotation and scale included).
  Vector2 ex = local.width > 0 ? q.ax / local.width : Vector2{ppu, 0};
  Vector2 ey = local.height > 0 ? q.ay / local.height : Vector2{0, -ppu};
  auto at = [&](float x, float y) { return q.origin + ex * (x - local.x) + ey * (y - local.y); };
  const float top = local.y + local.height * 0.5f + block.height / ppu * 0.5f;
  for (const TextPiece& p : block.pieces) {
    if (p.run >= static_cast<int>(runs.size())) continue;
    float lineWidth = block.lineWidths[static_cast<size_t>(p.line)] / ppu;
    float start = align == TextAlignment::Left    ? local.x
                  : align == TextAlignment::Right ? local.x + local.width - lineWidth
                                                  : local.x + (local.width - lineWidth) * 0.5f;
    float x0 = start + p.x / ppu, x1 = x0 + p.w / ppu, y0 = top - p.y / ppu, y1 = y0 - p.h / ppu;
    Color c = runs[static_cast<size_t>(p.run)].color;
    c.a *= alphaScale;
    SDL_Color sc = toSdl(c);
    SDL_Vertex a = vertex(at(x0, y0), sc, 0, 0), b = vertex(at(x1, y0), sc, 1, 0);
    SDL_Vertex d = vertex(at(x1, y1), sc, 1, 1), e = vertex(at(x0, y1), sc, 0, 1);
    push(a, b, d, p.texture);
    push(a, d, e, p.texture);
  }
}

// ---- caches ----

SDL_Texture* DrawPass::textureFor(const std::shared_ptr<Texture2D>& t) {
  if (!t) return nullptr;
  CachedTexture& e = textures_[t.get()];
  e.used = frame_;
  std::shared_ptr<Texture2D> same = e.source.lock();
  if (e.texture && same == t && e.version == t->version()) return e.texture;
  const int w = t->width(), h = t->height();
  int tw = 0, th = 0;
  if (e.texture) SDL_QueryTexture(e.texture, nullptr, nullptr, &tw, &th);
  if (e.texture && (same != t || tw != w || th != h)) {
    SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
  }
  if (!e.texture) {
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  }
  SDL_SetTextureScaleMode(e.texture, t->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  // Texture rows run from the bottom; SDL's from the top.
  const auto& px = t->appliedPixels();
  upload_.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h && px.size() >= static_cast<size_t>(w) * h; ++y)
    std::memcpy(&upload_[static_cast<size_t>(y) * w * 4], &px[static_cast<size_t>(h - 1 - y) * w], static_cast<size_t>(w) * 4);
  SDL_UpdateTexture(e.texture, nullptr, upload_.data(), w * 4);
  e.source = t;
  e.version = t->version();
  return e.texture;
}

const DrawPass::TextBlock* DrawPass::textBlock(TextKey key, const std::vector<TextRun>& runs, int pixelSize) {
  TextBlock& b = texts_[key];
  b.used = frame_;
  bool same = b.pixelSize == pixelSize && b.texts.size() == runs.size();
  for (size_t i = 0; same && i < runs.size(); ++i) same = b.texts[i] == runs[i].text;
  if (same) return &b;

  for (auto& p : b.pieces) SDL_DestroyTexture(p.texture);
  b.pieces.clear();
  b.texts.clear();
  b.pixelSize = 0;
  TTF_Font* font = fonts_.font(pixelSize);
  if (!font) return nullptr;
  b.pixelSize = pixelSize;
  b.lineWidths.assign(1, 0.0f);
  const float lineSkip = static_cast<float>(TTF_FontLineSkip(font));
  float x = 0;
  int line = 0;
  std::string piece;
  for (size_t r = 0; r < runs.size(); ++r) {
    b.texts.push_back(runs[r].text);
    std::string_view rest = runs[r].text;
    while (true) {
      size_t nl = rest.find('\n');
      piece.assign(rest.substr(0, nl));
      if (!piece.empty()) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, piece.c_str(), SDL_Color{255, 255, 255, 255})) {
          if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s)) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            b.pieces.push_back({static_cast<int>(r), line, t, x, line * lineSkip, float(s->w), float(s->h)});
            x += float(s->w);
            b.lineWidths[static_cast<size_t>(line)] = x;
          }
          SDL_FreeSurface(s);
        }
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

void DrawPass::prune() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.used + kKeepUnused < frame_ || it->second.source.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (it->second.used + kKeepUnused < frame_) {
      for (auto& p : it->second.pieces) SDL_DestroyTexture(p.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- batching ----

void DrawPass::push(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, SDL_Texture* texture) {
  if (texture != batchTexture_ && !batch_.empty()) flush();
  batchTexture_ = texture;
  batch_.push_back(a);
  batch_.push_back(b);
  batch_.push_back(c);
}

void DrawPass::flush() {
  if (batch_.empty()) return;
  SDL_RenderGeometry(renderer_, batchTexture_, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
  batch_.clear();
  ++stats_.batches;
}

}  // namespace eng
