/*
 * Turns what a camera sees into one list of screen triangles and hands it to the draw target.
 * drawCamera fills a View with the camera's matrices, viewport and light, clears the viewport, and
 * lets addMesh, addLine and addParticles append to tris_, which drawTriangles passes on. Geometry
 * goes to camera space first, with z growing away from the eye, and is cut or dropped at the near
 * plane before toScreen divides by depth. corners_ and projected_ are scratch storage for one
 * mesh, tris_ for one camera, and canvas_ must point at the target before drawCamera runs.
 */
#include "engine/render/draw_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/media/media_module.h"
#include "engine/media/particles.h"
#include "engine/media/renderers.h"
#include "engine/render/atlas.h"
#include "engine/render/meshes.h"
#include "engine/ui/ui_space.h"

namespace eng {

namespace {

// The share of a lit colour that stays when a face is turned away from the light; the light's own
// colour and intensity do not scale it.
constexpr float kAmbient = 0.4f;

// A vertex in camera space with its texture coordinate (v up).
struct CamVert {
  Vector3 p;
  Vector2 uv;
};

// Cuts a convex polygon at the near plane; returns the vertex count left (at most n + 1).
int clipNear(const CamVert* in, int n, CamVert* out, float zNear) {
  // Walks the edges, keeping each corner in front and adding a point where an edge crosses the
  // plane. A triangle with one corner behind becomes four vertices, with two behind three. The out
  // array needs room for n + 1 and must not be the input, which is still being read.
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const CamVert& a = in[i];
    const CamVert& b = in[(i + 1) % n];
    bool aIn = a.p.z >= zNear, bIn = b.p.z >= zNear;
    if (aIn) out[m++] = a;
    if (aIn != bIn) {
      // The ends lie on different sides here, so the divisor is never zero. With z 0.1 and 0.5 and
      // the plane at 0.3, t is 0.5, and the texture coordinate is cut at the same fraction.
      float t = (zNear - a.p.z) / (b.p.z - a.p.z);
      out[m++] = {Vector3::LerpUnclamped(a.p, b.p, t), a.uv + (b.uv - a.uv) * t};
    }
  }
  return m;
}

// Keeps the upper three rows, the 3x3 part row by row and the last column as translation. The
// bottom row is dropped, so this suits only matrices without perspective.
UISpace affineOf(const Matrix4x4& m) {
  UISpace s;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) s.m[r * 3 + c] = m.at(r, c);
  s.t = {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
  return s;
}

// Near zero means the space flattens shapes; a negative value means it mirrors them, which
// reverses their triangles' winding.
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

  // Maps clip coordinates of -1 to 1 onto the viewport, turning y over because pixels count
  // downwards. In an 800 by 600 viewport at the origin, (0.5, 0.5) lands at (600, 150). In
  // perspective the point must lie in front of the eye, or the division mirrors it.
  Vector2 toScreen(Vector3 c) const {
    const Matrix4x4& p = projection;
    float cx = p.at(0, 0) * c.x + p.at(0, 1) * c.y + p.at(0, 2) * c.z + p.at(0, 3);
    float cy = p.at(1, 0) * c.x + p.at(1, 1) * c.y + p.at(1, 2) * c.z + p.at(1, 3);
    float cw = p.at(3, 0) * c.x + p.at(3, 1) * c.y + p.at(3, 2) * c.z + p.at(3, 3);
    if (std::fabs(cw) < 1e-12f) cw = 1e-12f;
    return {x + (cx / cw * 0.5f + 0.5f) * w, y + (0.5f - cy / cw * 0.5f) * h};
  }
  float pixelsAt(float z) const { return orthographic ? pixelsPerUnit : pixelsPerUnit / std::max(z, 1e-4f); }
  // True only when all points lie beyond the same side, so a shape passing outside a corner may
  // still be kept, but nothing that reaches into the viewport is lost.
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

// ---- 3D ----

void DrawPass::drawCamera(MediaModule& media, Camera& cam) {
  DrawTarget& canvas = *canvas_;
  const float width = float(canvas.width()), height = float(canvas.height());
  View v;
  v.x = cam.rect.x * width;
  // The camera's rect measures y from the bottom, the target from the top: y 0 and height 0.5 on a
  // 600 pixel target start at pixel 300.
  v.y = (1 - cam.rect.y - cam.rect.height) * height;
  v.w = std::max(1.0f, cam.rect.width * width);
  v.h = std::max(1.0f, cam.rect.height * height);
  v.projection = cam.projectionMatrix();
  v.worldToCamera = affineOf(cam.worldToCameraMatrix());
  // A floor above zero keeps the divisions by depth finite for whatever passes the near plane.
  v.nearClip = std::max(cam.nearClipPlane, 1e-3f);
  v.farClip = cam.farClipPlane;
  v.orthographic = cam.orthographic;
  // Clip space is two units high, hence the half. A projection entry of 1.732 and a 600 pixel
  // viewport give about 520 pixels per unit at distance 1, and 52 at distance 10.
  v.pixelsPerUnit = v.projection.at(1, 1) * v.h * 0.5f;
  v.cullingMask = cam.cullingMask;

  // One directional light; without one the scene is lit as by a default sun.
  Vector3 lightDir = Quaternion::Euler(50, -30, 0) * Vector3::forward();
  float intensity = 1;
  // The first active directional light wins; later ones are ignored.
  for (Light* l : media.lights.items())
    if (l->isActiveAndEnabled() && l->type == LightType::Directional) {
      lightDir = l->transform().forward();
      intensity = l->intensity;
      v.light = l->color;
      break;
    }
  // Reversed to point at the light, then turned by the inverse of the camera's rotation into the
  // space where addMesh computes its normals.
  v.toLight = cam.transform().rotation().inverse() * -lightDir.normalized();
  v.light = v.light * intensity;

  const int cx = static_cast<int>(std::lround(v.x)), cy = static_cast<int>(std::lround(v.y));
  const int cw = static_cast<int>(std::lround(v.w)), ch = static_cast<int>(std::lround(v.h));
  canvas.setClip(cx, cy, cw, ch);
  // With any other clear flag the picture stays, so this camera paints over what is already there.
  if (cam.clearFlags == CameraClearFlags::SolidColor) {
    canvas.fill(cx, cy, cw, ch, argb(cam.backgroundColor));
  } else if (cam.clearFlags == CameraClearFlags::Skybox) {
    // A sky from deep blue at the top to haze at the horizon.
    canvas.gradient(cx, cy, cw, ch, Color{0.32f, 0.52f, 0.82f, 1}, Color{0.78f, 0.86f, 0.94f, 1});
  }

  tris_.clear();
  for (Renderer* r : media.renderers.items()) {
    // The mask has one bit per layer; the & 31 keeps the shift within its 32 bits.
    if (!r->visible() || !((v.cullingMask >> (r->gameObject().layer & 31)) & 1)) continue;
    if (auto* line = dynamic_cast<LineRenderer*>(r))
      addLine(*line, v);
    else
      addMesh(*r, v);
  }
  for (ParticleSystem* ps : media.particleSystems.items())
    if (ps->isActiveAndEnabled() && ((v.cullingMask >> (ps->gameObject().layer & 31)) & 1)) addParticles(*ps, v);
  drawTriangles(v);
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

  // Read from right to left, the product below scales the shape by its size, moves it by its
  // offset, then applies the object's transform and the camera's.
  UISpace shapeSpace;
  shapeSpace.m[0] = size.x, shapeSpace.m[4] = size.y, shapeSpace.m[8] = size.z;
  shapeSpace.t = offset;
  const UISpace toCamera = view.worldToCamera * UISpace::of(r.transform(), nullptr) * shapeSpace;
  const float det = determinant(toCamera);
  // Written as a negated comparison so that a NaN determinant is left out too.
  if (!(std::fabs(det) > 1e-12f)) return;  // squashed flat
  const float winding = det > 0 ? 1.0f : -1.0f;
  const bool closed = primitiveIsClosed(shape);
  const float* m = toCamera.m;
  // Shapes that come out smaller than about 50 pixels across are drawn coarse.
  const Vector3 centre = toCamera.t;
  // Each row's absolute sum, halved, is how far a unit cube's corners can reach from the centre
  // along camera x or y.
  const float reach = std::max({std::fabs(m[0]) + std::fabs(m[1]) + std::fabs(m[2]),
                                std::fabs(m[3]) + std::fabs(m[4]) + std::fabs(m[5])}) * 0.5f;
  const bool small = centre.z > view.nearClip && reach * view.pixelsAt(centre.z) < 25;
  const Mesh& mesh = primitiveMesh(shape, small ? MeshDetail::Coarse : MeshDetail::Fine);

  // Every corner into camera space once, and onto the screen when none is behind the near plane.
  corners_.resize(mesh.positions.size());
  bool allInFront = true, allBehind = true, allBeyond = true;
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vector3 p = mesh.positions[i];
    corners_[i] = {m[0] * p.x + m[1] * p.y + m[2] * p.z + toCamera.t.x, m[3] * p.x + m[4] * p.y + m[5] * p.z + toCamera.t.y,
                   m[6] * p.x + m[7] * p.y + m[8] * p.z + toCamera.t.z};
    allInFront = allInFront && corners_[i].z >= view.nearClip;
    allBehind = allBehind && corners_[i].z < view.nearClip;
    allBeyond = allBeyond && corners_[i].z > view.farClip;
  }
  // A shape wholly out of the view is left before its triangles: each of them would be.
  if (allBehind || allBeyond) return;
  // Only with every corner in front are all the projections meaningful, so only then can the whole
  // shape be tested against the viewport and its projected corners be shared by the triangles.
  if (allInFront) {
    projected_.resize(corners_.size());
    for (size_t i = 0; i < corners_.size(); ++i) projected_[i] = view.toScreen(corners_[i]);
    if (view.outside(projected_.data(), static_cast<int>(projected_.size()))) return;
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
    // A triangle that only crosses the far plane is kept whole; only the near plane cuts.
    if (!anyInFront || !anyBeforeFar) continue;
    // Multiplying by the winding undoes the flip a mirroring transform gives the cross product, so
    // the facing test holds for negative scales.
    Vector3 n = Vector3::Cross(in[1].p - in[0].p, in[2].p - in[0].p) * winding;
    // In perspective the eye is the origin, so the corner itself is the line of sight: normal (0,
    // 0, -1) at corner (0, 0, 5) gives -5, a front. Orthographic sight lines all run along z.
    bool front = view.orthographic ? n.z < 0 : Vector3::Dot(n, in[0].p) < 0;
    if (!front) {
      // A closed shape's back faces are hidden by its front ones. An open shape shows both sides,
      // so its normal is turned to light the side in view.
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
      // The normal is not unit length, so its length is divided out here; a triangle without area
      // would divide by zero and gets ambient light only.
      float lambert = len > 0 ? std::max(0.0f, Vector3::Dot(n, view.toLight) / len) : 0;
      // With white light, a lambert of 0.5 gives 0.4 + 0.6 * 0.5 = 0.7 of the colour.
      c.r *= kAmbient + (1 - kAmbient) * lambert * view.light.r;
      c.g *= kAmbient + (1 - kAmbient) * lambert * view.light.g;
      c.b *= kAmbient + (1 - kAmbient) * lambert * view.light.b;
    }
    const uint32_t sc = argb(c);
    auto vert = [&](int i) {
      if (!image) return vertex(screen[i], sc, 0, 0, poly[i].p.z);  // a plain colour samples nothing
      // Clamped, so a texture scale above one stretches the image's edge instead of repeating it:
      // uv 0.75 at scale 2 reads at 1.
      float u = Mathf::Clamp01(uvOffset.x + poly[i].uv.x * uvScale.x);
      float vv = Mathf::Clamp01(uvOffset.y + poly[i].uv.y * uvScale.y);
      return vertex(screen[i], sc, u, 1 - vv, poly[i].p.z);
    };
    // A fan from the first vertex: four vertices give (0, 1, 2) and (0, 2, 3). Both carry the mean
    // depth of the uncut triangle.
    for (int k = 1; k + 1 < count; ++k)
      tris_.push_back({{vert(0), vert(k), vert(k + 1)}, depth / 3, image, r.sortingOrder});
  }
}

void DrawPass::addLine(LineRenderer& line, const View& view) {
  const int n = line.positionCount();
  if (n < 2) return;
  const Color tint = line.sharedMaterial ? line.sharedMaterial->color : Color::white();
  // A loop has one more segment, from the last position back to the first, which the modulo below
  // reaches. Width and colour advance by segment count, not by length.
  const int segments = line.loop ? n : n - 1;
  for (int s = 0; s < segments; ++s) {
    float t0 = float(s) / float(segments), t1 = float(s + 1) / float(segments);
    Vector3 a = view.worldToCamera.point(line.worldPosition(s));
    Vector3 b = view.worldToCamera.point(line.worldPosition((s + 1) % n));
    if (a.z < view.nearClip && b.z < view.nearClip) continue;
    // At most one end is behind now, so at most one of these two moves happens and its divisor is
    // not zero. The moved end keeps the width and colour of its old place.
    if (a.z < view.nearClip) a = Vector3::LerpUnclamped(a, b, (view.nearClip - a.z) / (b.z - a.z));
    if (b.z < view.nearClip) b = Vector3::LerpUnclamped(b, a, (view.nearClip - b.z) / (a.z - b.z));
    Vector2 sa = view.toScreen(a), sb = view.toScreen(b);
    Vector2 d = sb - sa;
    float len = d.magnitude();
    // A segment seen end on has no direction on the screen, and the perpendicular would divide by
    // almost zero.
    if (len < 1e-3f) continue;
    Vector2 perp{-d.y / len, d.x / len};
    // Half the width in pixels at this end's depth, with the full width kept to at least one pixel
    // so that distant lines do not vanish.
    float ha = 0.5f * std::max(1.0f, Mathf::LerpUnclamped(line.startWidth, line.endWidth, t0) * view.pixelsAt(a.z));
    float hb = 0.5f * std::max(1.0f, Mathf::LerpUnclamped(line.startWidth, line.endWidth, t1) * view.pixelsAt(b.z));
    const uint32_t ca = argb(Color::Lerp(line.startColor, line.endColor, t0) * tint);
    const uint32_t cb = argb(Color::Lerp(line.startColor, line.endColor, t1) * tint);
    CanvasVertex p0 = vertex(sa + perp * ha, ca, 0, 0, a.z), p1 = vertex(sa - perp * ha, ca, 0, 0, a.z);
    CanvasVertex p2 = vertex(sb - perp * hb, cb, 0, 0, b.z), p3 = vertex(sb + perp * hb, cb, 0, 0, b.z);
    float depth = (a.z + b.z) * 0.5f;
    tris_.push_back({{p0, p1, p2}, depth, nullptr, line.sortingOrder});
    tris_.push_back({{p0, p2, p3}, depth, nullptr, line.sortingOrder});
  }
}

void DrawPass::addParticles(ParticleSystem& ps, const View& view) {
  if (ps.particles().empty()) return;
  const Image* image = imageFor(atlases_.sprite("", "particle").texture);
  for (const Particle& p : ps.particles()) {
    Vector3 c = view.worldToCamera.point(p.position);
    // The centre alone decides: a particle is dropped whole or drawn whole, never cut.
    if (c.z < view.nearClip || c.z > view.farClip) continue;
    Vector2 s = view.toScreen(c);
    // The square is built in screen pixels, so it faces the viewer at any camera angle, and it is
    // never under two pixels wide.
    float half = std::max(1.0f, 0.5f * p.size * view.pixelsAt(c.z));
    const uint32_t col = argb(p.color);
    CanvasVertex a = vertex({s.x - half, s.y - half}, col, 0, 0, c.z), b = vertex({s.x + half, s.y - half}, col, 1, 0, c.z);
    CanvasVertex d = vertex({s.x + half, s.y + half}, col, 1, 1, c.z), e = vertex({s.x - half, s.y + half}, col, 0, 1, c.z);
    tris_.push_back({{a, b, d}, c.z, image});
    tris_.push_back({{a, d, e}, c.z, image});
  }
}

void DrawPass::drawTriangles(const View& view) {
  const Matrix4x4& p = view.projection;
  // These four entries take a camera-space z to clip z and w, which lets the target derive depth
  // from the z each vertex carries.
  canvas_->scene(tris_, {p.at(2, 2), p.at(2, 3), p.at(3, 2), p.at(3, 3)});
  // Added rather than set, so the count runs on over several cameras.
  stats_.triangles += static_cast<int>(tris_.size());
}

}  // namespace eng
