/*
 * Lists renderers with the media module while they are enabled, keeps a shared or private material
 * for them, and works out world boxes for shapes and lines. A shape's box starts as a unit
 * primitive, is scaled and shifted in object space, then goes through the transform. A line's box
 * grows point by point in world space.
 */
#include "engine/media/renderers.h"

#include "engine/core/gameobject.h"
#include "engine/media/media_module.h"

namespace eng {

namespace {
// World box around a local box under a transform: the eight corners, transformed.
Bounds worldBox(const Transform& t, Bounds local) {
  Vector3 lo = local.min(), hi = local.max();
  // Starts as an empty box on the all-low corner, so the loop can begin at 1. The bits of i pick
  // the high side per axis: i = 5 gives hi.x, lo.y, hi.z.
  Bounds out(t.TransformPoint(lo), Vector3::zero());
  for (int i = 1; i < 8; ++i)
    out.Encapsulate(t.TransformPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
  return out;
}
Bounds shapeBox(const Transform& t, PrimitiveType shape, Vector3 size, Vector3 offset) {
  Bounds b = primitiveBounds(shape);
  // The offset is added after scaling, so size does not stretch it. A Plane with size (2, 1, 1)
  // becomes 20 x 0 x 10 around the offset.
  b.center = Vector3::Scale(b.center, size) + offset;
  b.extents = Vector3::Scale(b.extents, size);
  return worldBox(t, b);
}
}  // namespace

// ---- renderer ----
Renderer::Renderer(const Renderer& o)
    : Behaviour(o), sharedMaterial(o.sharedMaterial), castShadows(o.castShadows), sortingOrder(o.sortingOrder) {}

Material& Renderer::material() {
  if (!ownsMaterial_) {
    auto own = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>("Default");
    own->name += " (Instance)";
    sharedMaterial = std::move(own);
    ownsMaterial_ = true;
  }
  return *sharedMaterial;
}

void Renderer::setMaterial(std::shared_ptr<Material> m) {
  sharedMaterial = std::move(m);
  // Null clears ownership, so the next material() call builds a default instead of dereferencing
  // null.
  ownsMaterial_ = sharedMaterial != nullptr;
}

Bounds Renderer::bounds() const { return Bounds(transform().position(), Vector3::zero()); }

void Renderer::engineEnable() {
  Behaviour::engineEnable();
  joinMedia(&MediaModule::renderers, this);
}
void Renderer::engineDisable() {
  Behaviour::engineDisable();
  leaveMedia(&MediaModule::renderers, this);
}

// ---- shapes ----
Bounds primitiveBounds(PrimitiveType shape) {
  switch (shape) {
    case PrimitiveType::Capsule: return Bounds({0, 0, 0}, {1, 2, 1});
    case PrimitiveType::Cylinder: return Bounds({0, 0, 0}, {1, 2, 1});
    case PrimitiveType::Plane: return Bounds({0, 0, 0}, {10, 0, 10});
    case PrimitiveType::Quad: return Bounds({0, 0, 0}, {1, 1, 0});
    case PrimitiveType::Cube:
    case PrimitiveType::Sphere: break;
  }
  return Bounds({0, 0, 0}, {1, 1, 1});
}

Bounds MeshRenderer::bounds() const { return shapeBox(transform(), shape, size, offset); }
Bounds SkinnedMeshRenderer::bounds() const { return shapeBox(transform(), shape, size, offset); }

// ---- lines ----
void LineRenderer::setPositionCount(int n) { positions_.resize(n < 0 ? 0 : static_cast<size_t>(n)); }

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index >= 0 && index < positionCount()) positions_[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[index] : Vector3::zero();
}

void LineRenderer::SetPositions(const std::vector<Vector3>& points) { positions_ = points; }

Vector3 LineRenderer::worldPosition(int index) const {
  Vector3 p = GetPosition(index);
  // Without an object there is no transform to apply, so the point is returned as stored.
  return useWorldSpace || !attached() ? p : transform().TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
  // With no points, worldPosition(0) would fall back to zero and could put the box at the world
  // origin.
  if (positions_.empty()) return Renderer::bounds();
  Bounds b(worldPosition(0), Vector3::zero());
  for (int i = 1; i < positionCount(); ++i) b.Encapsulate(worldPosition(i));
  return b;
}

}  // namespace eng
