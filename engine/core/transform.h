// Position, rotation and scale of an object, and its place in the hierarchy.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class Space { Self, World };

class Transform final : public Component {
  ENG_COMPONENT(Transform)

  Transform() = default;
  Transform(const Transform& o);

  // ---- local pose ----
  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion q);  // normalised
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }

  // ---- world pose ----
  Vector3 position() const;
  void setPosition(Vector3 p);
  Quaternion rotation() const;
  void setRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  void setPositionAndRotation(Vector3 p, Quaternion q);

  // ---- directions ----
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  void setForward(Vector3 f) { setRotation(Quaternion::LookRotation(f)); }
  void setUp(Vector3 u) { setRotation(Quaternion::FromToRotation(Vector3::up(), u)); }

  // ---- moves ----
  void Translate(Vector3 d, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

  // ---- conversions ----
  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const;
  Vector3 InverseTransformDirection(Vector3 d) const;
  Vector3 TransformVector(Vector3 v) const;
  Vector3 InverseTransformVector(Vector3 v) const;

  // ---- hierarchy ----
  Transform* parent() const { return parent_; }
  Transform& root();
  void SetParent(Transform* parent, bool worldPositionStays = true);
  void setParent(Transform* parent) { SetParent(parent, true); }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // "a/b": direct children by exact name, inactive ones included, first match in order.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  void DetachChildren();

  // ---- change tracking (physics reads it to notice teleports) ----
  // Increases whenever this transform's local pose is written.
  uint64_t writeStamp() const { return writeStamp_; }
  // Latest write stamp of this transform and its ancestors.
  uint64_t hierarchyStamp() const;
  // Sets the world pose without counting as a write (physics writing back its result).
  void setWorldPoseSilently(Vector3 p, Quaternion q);

 private:
  friend class GameObject;
  friend class Engine;
  void touch();
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t writeStamp_ = 0;
};

}  // namespace eng
