#include "engine/render/draw_pass.h"

#include <SDL_surface.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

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

CanvasVertex vertex(Vector2 p, uint32_t color, float u = 0, float v = 0) { return {p, {u, v}, color}; }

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
  float x = 0, y = 0, w = 1, h = 1;  // viewport in picture pixels
  float nearClip = 0.3f, farClip = 1000;
  bool orthographic = false;
  float pixelsPerUnit = 1;  // perspective: at distance 1
  Vector3 toLight{0, 1, 0};  // in camera space, so normals need no turning back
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

DrawPass::DrawPass(FontLibrary& fonts, SpriteAtlases& atlases) : fonts_(fonts), atlases_(atlases) {}

// ---- the frame ----

void DrawPass::draw(Engine& engine, Canvas& canvas) {
  ++frame_;
  stats_ = {};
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
  // Black, unless the first camera clears the whole picture anyway.
  const Camera* first = cameras_.empty() ? nullptr : cameras_.front();
  if (!first || first->rect != Rect{0, 0, 1, 1} ||
      (first->clearFlags != CameraClearFlags::SolidColor && first->clearFlags != CameraClearFlags::Skybox))
    canvas.fill(0, 0, canvas.width(), canvas.height(), argb(255, 0, 0, 0));
  for (Camera* c : cameras_) drawCamera(*media, *c);
  canvas.resetClip();
  if (auto* ui = engine.findModule<UIModule>()) {
    Letterbox lb = letterbox(canvas.width(), canvas.height());
    ui->roots(roots_);
    for (UIRoot* root : roots_) drawRoot(*root, lb);
    if (UIPopupList* popup = ui->openPopup()) drawPopup(*popup, lb);
  }
  if (frame_ % 120 == 0) prune();
  canvas_ = nullptr;
}

// ---- 3D ----

void DrawPass::drawCamera(MediaModule& media, Camera& cam) {
  Canvas& canvas = *canvas_;
  const float width = float(canvas.width()), height = float(canvas.height());
  View v;
  v.x = cam.rect.x * width;
  v.y = (1 - cam.rect.y - cam.rect.height) * height;
  v.w = std::max(1.0f, cam.rect.width * width);
  v.h = std::max(1.0f, cam.rect.height * height);
  v.projection = cam.projectionMatrix();
  v.worldToCamera = affineOf(cam.worldToCameraMatrix());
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
  v.toLight = cam.transform().rotation().inverse() * -lightDir.normalized();
  v.light = v.light * intensity;

  const int cx = static_cast<int>(std::lround(v.x)), cy = static_cast<int>(std::lround(v.y));
  const int cw = static_cast<int>(std::lround(v.w)), ch = static_cast<int>(std::lround(v.h));
  canvas.setClip(cx, cy, cw, ch);
  if (cam.clearFlags == CameraClearFlags::SolidColor) {
    canvas.fill(cx, cy, cw, ch, argb(cam.backgroundColor));
  } else if (cam.clearFlags == CameraClearFlags::Skybox) {
    // A sky from deep blue at the top to haze at the horizon.
    const Color top{0.32f, 0.52f, 0.82f, 1}, bottom{0.78f, 0.86f, 0.94f, 1};
    for (int y = 0; y < ch; ++y) canvas.fill(cx, cy + y, cw, 1, argb(Color::Lerp(top, bottom, (y + 0.5f) / float(ch))));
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
  drawTriangles();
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
  const Image* image = mat && mat->mainTexture ? imageFor(mat->mainTexture) : nullptr;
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
  const float* m = toCamera.m;
  // Shapes that come out smaller than about 50 pixels across are drawn coarse.
  const Vector3 centre = toCamera.t;
  const float reach = std::max({std::fabs(m[0]) + std::fabs(m[1]) + std::fabs(m[2]),
                                std::fabs(m[3]) + std::fabs(m[4]) + std::fabs(m[5])}) * 0.5f;
  const bool small = centre.z > view.nearClip && reach * view.pixelsAt(centre.z) < 25;
  const Mesh& mesh = primitiveMesh(shape, small ? MeshDetail::Coarse : MeshDetail::Fine);

  // Every corner into camera space once, and onto the screen when none is behind the near plane.
  corners_.resize(mesh.positions.size());
  bool allInFront = true;
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vector3 p = mesh.positions[i];
    corners_[i] = {m[0] * p.x + m[1] * p.y + m[2] * p.z + toCamera.t.x, m[3] * p.x + m[4] * p.y + m[5] * p.z + toCamera.t.y,
                   m[6] * p.x + m[7] * p.y + m[8] * p.z + toCamera.t.z};
    allInFront = allInFront && corners_[i].z >= view.nearClip;
  }
  if (allInFront) {
    projected_.resize(corners_.size());
    for (size_t i = 0; i < corners_.size(); ++i) projected_[i] = view.toScreen(corners_[i]);
  }

  for (const auto& tri : mesh.triangles) {
    CamVert in[3], clipped[4];
    float depth = 0;
    bool anyInFront = false, anyBeforeFar = false;
    for (int i = 0; i < 3; ++i) {
      in[i] = {corners_[tri[static_cast<size_t>(i)]], mesh.uvs[tri[static_cast<size_t>(i)]]};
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
    Vector2 screen[4];
    const CamVert* poly = in;
    int count = 3;
    if (allInFront) {
      for (int i = 0; i < 3; ++i) screen[i] = projected_[tri[static_cast<size_t>(i)]];
    } else {
      if (in[0].p.z < view.nearClip || in[1].p.z < view.nearClip || in[2].p.z < view.nearClip) {
        count = clipNear(in, 3, clipped, view.nearClip);
        poly = clipped;
      }
      for (int i = 0; i < count; ++i) screen[i] = view.toScreen(poly[i].p);
    }
    if (count < 3 || view.outside(screen, count)) continue;
    Color c = color;
    if (!unlit) {
      float len = n.magnitude();
      float lambert = len > 0 ? std::max(0.0f, Vector3::Dot(n, view.toLight) / len) : 0;
      c.r *= kAmbient + (1 - kAmbient) * lambert * view.light.r;
      c.g *= kAmbient + (1 - kAmbient) * lambert * view.light.g;
      c.b *= kAmbient + (1 - kAmbient) * lambert * view.light.b;
    }
    const uint32_t sc = argb(c);
    auto vert = [&](int i) {
      float u = Mathf::Clamp01(uvOffset.x + poly[i].uv.x * uvScale.x);
      float vv = Mathf::Clamp01(uvOffset.y + poly[i].uv.y * uvScale.y);
      return vertex(screen[i], sc, u, 1 - vv);
    };
    for (int k = 1; k + 1 < count; ++k) tris_.push_back({{vert(0), vert(k), vert(k + 1)}, depth / 3, image});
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
    const uint32_t ca = argb(Color::Lerp(line.startColor, line.endColor, t0) * tint);
    const uint32_t cb = argb(Color::Lerp(line.startColor, line.endColor, t1) * tint);
    CanvasVertex p0 = vertex(sa + perp * ha, ca), p1 = vertex(sa - perp * ha, ca);
    CanvasVertex p2 = vertex(sb - perp * hb, cb), p3 = vertex(sb + perp * hb, cb);
    float depth = (a.z + b.z) * 0.5f;
    tris_.push_back({{p0, p1, p2}, depth, nullptr});
    tris_.push_back({{p0, p2, p3}, depth, nullptr});
  }
}

void DrawPass::addParticles(ParticleSystem& ps, const View& view) {
  if (ps.particles().empty()) return;
  const Image* image = imageFor(atlases_.sprite("", "particle").texture);
  for (const Particle& p : ps.particles()) {
    Vector3 c = view.worldToCamera.point(p.position);
    if (c.z < view.nearClip || c.z > view.farClip) continue;
    Vector2 s = view.toScreen(c);
    float half = std::max(1.0f, 0.5f * p.size * view.pixelsAt(c.z));
    const uint32_t col = argb(p.color);
    CanvasVertex a = vertex({s.x - half, s.y - half}, col, 0, 0), b = vertex({s.x + half, s.y - half}, col, 1, 0);
    CanvasVertex d = vertex({s.x + half, s.y + half}, col, 1, 1), e = vertex({s.x - half, s.y + half}, col, 0, 1);
    tris_.push_back({{a, b, d}, c.z, image});
    tris_.push_back({{a, d, e}, c.z, image});
  }
}

void DrawPass::drawTriangles() {
  order_.resize(tris_.size());
  for (uint32_t i = 0; i < tris_.size(); ++i) order_[i] = {tris_[i].depth, i};
  std::sort(order_.begin(), order_.end(), [](const DepthKey& a, const DepthKey& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
  });
  for (const DepthKey& k : order_) {
    const Tri& t = tris_[k.index];
    canvas_->triangle(t.v[0], t.v[1], t.v[2], t.image);
  }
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
      case UIWidgetKind::Sprite: drawSprite(static_cast<const UISprite&>(*it.widget), q, argb(c)); break;
      case UIWidgetKind::Texture: {
        auto& w = static_cast<const UITexture&>(*it.widget);
        if (const Image* image = imageFor(w.mainTexture)) {
          Rect uv = w.uvRect;
          quad(q, 0, 0, 1, 1, uv.x, uv.y, uv.x + uv.width, uv.y + uv.height, argb(c), *image);
        }
        break;
      }
      case UIWidgetKind::FloatingText:
        drawFloatingText(static_cast<const FloatingText&>(*it.widget), q, it.alpha, ppu);
        break;
    }
  }
}

void DrawPass::quad(const Quad& q, float u0, float v0, float u1, float v1, float tu0, float tv0, float tu1, float tv1,
                    uint32_t color, const Image& image) {
  // Upright rectangles are blitted; turned or mirrored ones go as two triangles.
  if (std::fabs(q.ax.y) < 1e-3f && std::fabs(q.ay.x) < 1e-3f && q.ax.x > 0 && q.ay.y < 0) {
    Vector2 topLeft = q.at(u0, v1), bottomRight = q.at(u1, v0);
    canvas_->blit(image, tu0, 1 - tv1, tu1, 1 - tv0, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, color);
    return;
  }
  CanvasVertex bl = vertex(q.at(u0, v0), color, tu0, 1 - tv0), tl = vertex(q.at(u0, v1), color, tu0, 1 - tv1);
  CanvasVertex tr = vertex(q.at(u1, v1), color, tu1, 1 - tv1), br = vertex(q.at(u1, v0), color, tu1, 1 - tv0);
  canvas_->triangle(bl, tl, tr, &image);
  canvas_->triangle(bl, tr, br, &image);
}

void DrawPass::drawSprite(const UISprite& sprite, const Quad& q, uint32_t c) {
  const AtlasSprite& s = atlases_.sprite(sprite.atlas, sprite.spriteName);
  const Image* image = imageFor(s.texture);
  if (!image) return;
  switch (sprite.type) {
    case SpriteType::Simple: quad(q, 0, 0, 1, 1, 0, 0, 1, 1, c, *image); return;
    case SpriteType::Sliced: {
      Rect lr = sprite.localRect();
      float bu = lr.width > 0 ? std::min(0.5f, float(s.border) / lr.width) : 0;
      float bv = lr.height > 0 ? std::min(0.5f, float(s.border) / lr.height) : 0;
      float tu = float(s.border) / float(image->width), tv = float(s.border) / float(image->height);
      const float us[4] = {0, bu, 1 - bu, 1}, vs[4] = {0, bv, 1 - bv, 1};
      const float tus[4] = {0, tu, 1 - tu, 1}, tvs[4] = {0, tv, 1 - tv, 1};
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          if (us[i + 1] > us[i] && vs[j + 1] > vs[j])
            quad(q, us[i], vs[j], us[i + 1], vs[j + 1], tus[i], tvs[j], tus[i + 1], tvs[j + 1], c, *image);
      return;
    }
    case SpriteType::Filled: break;
  }
  const float f = sprite.fillAmount();
  if (f <= 0) return;
  switch (sprite.fillMethod) {
    case FillMethod::Horizontal:
      if (sprite.invertFill)
        quad(q, 1 - f, 0, 1, 1, 1 - f, 0, 1, 1, c, *image);
      else
        quad(q, 0, 0, f, 1, 0, 0, f, 1, c, *image);
      return;
    case FillMethod::Vertical:
      if (sprite.invertFill)
        quad(q, 0, 1 - f, 1, 1, 0, 1 - f, 1, 1, c, *image);
      else
        quad(q, 0, 0, 1, f, 0, 0, 1, f, c, *image);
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
      CanvasVertex centre = vertex(q.at(0.5f, 0.5f), c, 0.5f, 0.5f);
      for (float a = 0; a < end; a += 45.0f) canvas_->triangle(centre, edge(a), edge(std::min(a + 45.0f, end)), image);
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
  const float base = ft.color.a > 0 ? alpha / ft.color.a : 0;  // the panels' share of the alpha
  scratchRuns_.resize(1);
  for (int i = 0; i < static_cast<int>(ft.entries().size()); ++i) {
    const FloatingText::Entry& entry = ft.entries()[static_cast<size_t>(i)];
    scratchRuns_[0].text.assign(entry.text);
    scratchRuns_[0].color = entry.color;
    const TextBlock* block = textBlock({&ft, i}, scratchRuns_, pixels);
    if (!block) return;
    Vector2 off = ft.entryOffset(i);
    Rect r{lr.x + off.x, lr.y + off.y, lr.width, lr.height};
    drawTextBlock(*block, scratchRuns_, q, r, TextAlignment::Center, base * ft.color.a * ft.entryAlpha(i), ppu);
  }
}

void DrawPass::drawPopup(const UIPopupList& popup, const Letterbox& lb) {
  const int pixels = std::max(1, static_cast<int>(std::lround((popup.label ? popup.label->fontSize : 20) * lb.scale)));
  const Image* white = imageFor(atlases_.sprite("", "white").texture);
  for (int i = 0; i < static_cast<int>(popup.items.size()); ++i) {
    Rect r = popup.itemRect(i);
    Vector2 bl = uiToWindow(lb, {r.x, r.y}), tl = uiToWindow(lb, {r.x, r.y + r.height});
    Vector2 br = uiToWindow(lb, {r.x + r.width, r.y});
    Quad q{bl, br - bl, tl - bl};
    bool current = popup.items[static_cast<size_t>(i)] == popup.value();
    if (white)
      quad(q, 0, 0, 1, 1, 0, 0, 1, 1, argb(current ? Color{0.3f, 0.45f, 0.7f, 0.95f} : Color{0.15f, 0.15f, 0.18f, 0.95f}),
           *white);
    scratchRuns_.resize(1);
    scratchRuns_[0].text.assign(popup.items[static_cast<size_t>(i)]);
    scratchRuns_[0].color = Color::white();
    if (const TextBlock* block = textBlock({&popup, i}, scratchRuns_, pixels))
      drawTextBlock(*block, scratchRuns_, q, {0, 0, r.width, r.height}, TextAlignment::Center, 1, lb.scale);
  }
}

void DrawPass::drawText(Canvas& canvas, std::string_view text, float x, float y, int pixelSize, Color color) {
  scratchRuns_.resize(1);
  scratchRuns_[0].text.assign(text);
  scratchRuns_[0].color = color;
  const TextBlock* block = textBlock({this, 0}, scratchRuns_, pixelSize);
  if (!block) return;
  // A quad of one pixel a unit with y up, whose rect's top-left corner is at (x, y).
  Quad q{{x, y + block->height}, {block->width, 0}, {0, -block->height}};
  canvas_ = &canvas;
  drawTextBlock(*block, scratchRuns_, q, {0, 0, block->width, block->height}, TextAlignment::Left, 1, 1);
  canvas_ = nullptr;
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
    float x0 = start + p.x / ppu, x1 = x0 + float(p.image.width) / ppu;
    float y0 = top - p.y / ppu, y1 = y0 - float(p.image.height) / ppu;
    Color c = runs[static_cast<size_t>(p.run)].color;
    c.a *= alphaScale;
    Vector2 bottomLeft = at(x0, y1);
    quad({bottomLeft, at(x1, y1) - bottomLeft, at(x0, y0) - bottomLeft}, 0, 0, 1, 1, 0, 0, 1, 1, argb(c), p.image);
  }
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
  e.source = t;
  e.version = t->version();
  return &e.image;
}

const DrawPass::TextBlock* DrawPass::textBlock(TextKey key, const std::vector<TextRun>& runs, int pixelSize) {
  TextBlock& b = texts_[key];
  b.used = frame_;
  bool same = b.pixelSize == pixelSize && b.texts.size() == runs.size();
  for (size_t i = 0; same && i < runs.size(); ++i) same = b.texts[i] == runs[i].text;
  if (same) return &b;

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
        // White glyphs; each run's colour tints them when drawn.
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* s = glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (s) {
          TextPiece p{static_cast<int>(r), line, {s->w, s->h, {}}, x, line * lineSkip};
          p.image.pixels.resize(static_cast<size_t>(s->w) * s->h);
          for (int y = 0; y < s->h; ++y)
            std::memcpy(&p.image.pixels[static_cast<size_t>(y) * s->w], static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                        static_cast<size_t>(s->w) * 4);
          x += float(s->w);
          b.lineWidths[static_cast<size_t>(line)] = x;
          b.pieces.push_back(std::move(p));
          SDL_FreeSurface(s);
        }
        if (glyphs) SDL_FreeSurface(glyphs);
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
  std::erase_if(images_, [&](const auto& kv) { return kv.second.used + kKeepUnused < frame_ || kv.second.source.expired(); });
  std::erase_if(texts_, [&](const auto& kv) { return kv.second.used + kKeepUnused < frame_; });
}

}  // namespace eng
