/*
 * Keeps each object's local pose and its place in the hierarchy, and derives world poses by
 * walking up the parents on each call, so no world value is cached. setPosition and setRotation
 * convert into the parent's space and end in the local setters, which refuse non-finite input and
 * stamp the write. Parent links are mirrored in the parent's child list, and reordering or
 * reparenting notifies the engine if there is one.
 */
#include "engine/core/transform.h"

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"

namespace eng {

namespace {
// One counter for the whole process: stamps only need to grow.
uint64_t& stampCounter() {
  static uint64_t counter = 0;
  return counter;
}
// A zero scale can't be inverted; returning 0 on that axis keeps the division from producing
// infinity or NaN.
float safeDiv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
}  // namespace

// Takes only the local pose; the parent, children and write stamp aren't carried over from the
// source.
Transform::Transform(const Transform& o)
    : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_), localScale_(o.localScale_) {}

void Transform::touch() { writeStamp_ = ++stampCounter(); }

// The newest stamp on the path to the root, since moving an ancestor moves this too: own stamp 4
// under a parent stamped 9 gives 9.
uint64_t Transform::hierarchyStamp() const {
  uint64_t s = writeStamp_;
  for (const Transform* p = parent_; p; p = p->parent_) s = std::max(s, p->writeStamp_);
  return s;
}

// ---- local pose ----

void Transform::setLocalPosition(Vector3 p) {
  if (!p.isFinite()) { Log::error("Transform: refused a non-finite position on " + name()); return; }
  localPosition_ = p;
  touch();
}
void Transform::setLocalRotation(Quaternion q) {
  if (!q.isFinite()) { Log::error("Transform: refused a non-finite rotation on " + name()); return; }
  localRotation_ = q.normalized();
  touch();
}
void Transform::setLocalScale(Vector3 s) {
  if (!s.isFinite()) { Log::error("Transform: refused a non-finite scale on " + name()); return; }
  localScale_ = s;
  touch();
}

// ---- world pose ----

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
void Transform::setPosition(Vector3 p) { setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }
Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }
void Transform::setRotation(Quaternion q) { setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q); }
Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}
void Transform::setPositionAndRotation(Vector3 p, Quaternion q) {
  setPosition(p);
  setRotation(q);
}
// Skips touch(), so hierarchyStamp() doesn't show this move, and drops non-finite input without
// logging. Both values are checked before either is stored.
void Transform::setWorldPoseSilently(Vector3 p, Quaternion q) {
  if (!p.isFinite() || !q.isFinite()) return;
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = (parent_ ? parent_->rotation().inverse() * q : q).normalized();
}

// ---- moves ----

void Transform::Translate(Vector3 d, Space space) {
  setPosition(position() + (space == Space::Self ? rotation() * d : d));
}
void Transform::Rotate(Vector3 e, Space space) {
  Quaternion r = Quaternion::Euler(e);
  if (space == Space::Self) setLocalRotation(localRotation_ * r);
  else setRotation(r * rotation());
}
void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  Quaternion r = Quaternion::AngleAxis(degrees, axis);
  if (space == Space::Self) setLocalRotation(localRotation_ * r);
  else setRotation(r * rotation());
}
void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion r = Quaternion::AngleAxis(degrees, axis);
  // Turns the offset from point: 2 units along x, turned 180 degrees about y, becomes -2. The next
  // call turns the object itself equally.
  setPosition(point + r * (position() - point));
  setRotation(r * rotation());
}
void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 d = target - position();
  // Nearer than about 1e-6 units there is no usable direction, so the rotation stays.
  if (d.sqrMagnitude() < 1e-12f) return;
  setRotation(Quaternion::LookRotation(d, worldUp));
}

// ---- conversions ----

Vector3 Transform::TransformPoint(Vector3 p) const {
  // The order is scale, rotate, move, then the parent: with scale 2, no rotation and position (1,
  // 0, 0), the point (3, 0, 0) becomes (7, 0, 0). InverseTransformPoint undoes these steps in
  // reverse.
  Vector3 local = localRotation_ * Vector3::Scale(localScale_, p) + localPosition_;
  return parent_ ? parent_->TransformPoint(local) : local;
}
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  Vector3 q = parent_ ? parent_->InverseTransformPoint(p) : p;
  Vector3 r = localRotation_.inverse() * (q - localPosition_);
  return {safeDiv(r.x, localScale_.x), safeDiv(r.y, localScale_.y), safeDiv(r.z, localScale_.z)};
}
Vector3 Transform::TransformDirection(Vector3 d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(Vector3 d) const { return rotation().inverse() * d; }
Vector3 Transform::TransformVector(Vector3 v) const {
  Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
  return parent_ ? parent_->TransformVector(local) : local;
}
Vector3 Transform::InverseTransformVector(Vector3 v) const {
  Vector3 q = parent_ ? parent_->InverseTransformVector(v) : v;
  Vector3 r = localRotation_.inverse() * q;
  return {safeDiv(r.x, localScale_.x), safeDiv(r.y, localScale_.y), safeDiv(r.z, localScale_.z)};
}

// ---- hierarchy ----

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int i) const {
  return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    Scene* s = gameObject().scene();
    if (!s) return 0;
    auto& r = s->roots();
    return static_cast<int>(std::find(r.begin(), r.end(), &gameObject()) - r.begin());
  }
  auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int i) {
  if (!parent_) return;
  auto& c = parent_->children_;
  // Erasing first makes i count places among the other siblings: moving A to 1 in A, B, C leaves
  // B, C and then gives B, A, C.
  std::erase(c, this);
  i = std::clamp(i, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + i, this);
  if (auto* e = Engine::currentOrNull()) e->structureChanged();
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Counts a transform as its own child, which lets SetParent refuse to parent it to itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

// Walks down one name per slash, taking the first match in sibling order and not backing up to a
// later child of the same name. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject().name == part) { next = c; break; }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

void Transform::DetachChildren() {
  // SetParent erases from children_, which would break a loop over the live list.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return;
  if (p && p->IsChildOf(*this)) {
    Log::error("Transform: cannot parent " + name() + " under its own child " + p->name());
    return;
  }
  // The world pose is read before the links change, because all three calls walk parent_.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  GameObject& g = gameObject();
  Scene* oldScene = g.scene();
  if (parent_) std::erase(parent_->children_, this);
  else if (oldScene) std::erase(oldScene->roots_, &g);
  parent_ = p;
  Scene* newScene = p ? p->gameObject().scene() : oldScene;
  if (p) p->children_.push_back(this);
  else if (newScene) newScene->roots_.push_back(&g);
  if (newScene != oldScene && oldScene && newScene) Engine::current().moveSubtree(g, *oldScene, *newScene);
  if (worldPositionStays) {
    localPosition_ = p ? p->InverseTransformPoint(wp) : wp;
    localRotation_ = (p ? p->rotation().inverse() * wr : wr).normalized();
    Vector3 ps = p ? p->lossyScale() : Vector3::one();
    // Scale is matched per axis: world scale 4 under a parent of 2 stores 2.
    localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
  }
  // Needed even when the local pose is unchanged: under a parent with older stamps
  // hierarchyStamp() could otherwise stay the same.
  touch();
  if (auto* e = Engine::currentOrNull()) e->structureChanged();
  // A root has no parent to switch it off, so it passes true.
  g.refreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

}  // namespace eng
