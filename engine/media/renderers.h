// Renderers: what the draw pass shows of an object. Mesh and skinned-mesh renderers draw a
// primitive shape with a material; a line renderer draws a polyline.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/media/material.h"

namespace eng {

// ---- the shared part ----
class Renderer : public Behaviour {
 public:
  Renderer() = default;
  // A copy keeps the current material but shares it: its own `material()` copies again.
  Renderer(const Renderer& o);

  // The material as shared with other renderers; writing it changes all of them.
  std::shared_ptr<Material> sharedMaterial;
  // This renderer's own material: copied from the shared one on first access, so that
  // changes stay on this renderer. Creates a white material when there is none.
  Material& material();
  // Puts m in place as this renderer's own material.
  void setMaterial(std::shared_ptr<Material> m);
  bool hasOwnMaterial() const { return ownsMaterial_; }

  bool castShadows = true;
  int sortingOrder = 0;

  // Drawn this frame: enabled and on an object active in the hierarchy.
  bool visible() const { return attached() && isActiveAndEnabled(); }
  // World-space box around what is drawn.
  virtual Bounds bounds() const;

  bool wantsFrameCalls() const override { return false; }

 protected:
  void engineEnable() override;
  void engineDisable() override;

 private:
  bool ownsMaterial_ = false;
};

// ---- shapes ----
enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

// Object-space box of a primitive of unit size (as made by a builder).
Bounds primitiveBounds(PrimitiveType shape);

class MeshRenderer : public Renderer {
  ENG_COMPONENT(MeshRenderer)
  PrimitiveType shape = PrimitiveType::Cube;
  Vector3 size = Vector3::one();     // scales the unit primitive before the transform
  Vector3 offset;                    // local centre of the shape
  Bounds bounds() const override;
};

// A character body; drawn like a mesh renderer, bones are plain transforms.
class SkinnedMeshRenderer : public Renderer {
  ENG_COMPONENT(SkinnedMeshRenderer)
  PrimitiveType shape = PrimitiveType::Capsule;
  Vector3 size = Vector3::one();
  Vector3 offset;
  Ref<Transform> rootBone;
  Bounds bounds() const override;
};

// ---- lines ----
class LineRenderer : public Renderer {
  ENG_COMPONENT(LineRenderer)

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void setPositionCount(int n);
  void SetPosition(int index, Vector3 p);   // out of range: ignored
  Vector3 GetPosition(int index) const;     // out of range: zero
  void SetPositions(const std::vector<Vector3>& points);
  const std::vector<Vector3>& positions() const { return positions_; }
  // Points in world space, whatever useWorldSpace says.
  Vector3 worldPosition(int index) const;

  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color::white(), endColor = Color::white();
  Bounds bounds() const override;

 private:
  std::vector<Vector3> positions_{Vector3::zero(), Vector3::forward()};
};

}  // namespace eng
