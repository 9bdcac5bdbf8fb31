// Scene objects: name, tag, layer, active flag, transform and an ordered list of components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace eng {

class Scene;

// The layer of UI widgets and touch areas ("UI"): its colliders never enter the physics world.
inline constexpr int UILayer = 5;

class GameObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  // ---- creation (in the active scene, or the one being built) ----
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  ~GameObject() override;

  // ---- activity ----
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  bool CompareTag(std::string_view t) const { return tag == t; }

  // ---- components ----
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  template <class T> T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyPending_)
        if (auto p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyPending_)
        if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
    return out;
  }
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    visit(includeInactive, [&](const GameObject& g) {
      found = g.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    visit(includeInactive, [&](const GameObject& g) {
      for (T* p : g.GetComponents<T>()) out.push_back(p);
      return true;
    });
    return out;
  }
  template <class T> T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parentObject())
      if (g->activeInHierarchy() || g == this)
        if (T* p = g->GetComponent<T>()) return p;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // ---- calls by name on every behaviour of this object ----
  void SendMessage(std::string_view method, const Arg& arg = {});
  void BroadcastMessage(std::string_view method, const Arg& arg = {});

  // ---- finding (active objects only, in scene order) ----
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // ---- hierarchy helpers ----
  GameObject* parentObject() const;
  // Depth-first over this object and its descendants; stops when f returns false.
  template <class F> bool visit(bool includeInactive, F&& f) const;

  // Engine bookkeeping.
  bool destroyPending_ = false;
  double destroyAt_ = 0;
  bool dontDestroyOnLoad_ = false;

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;
  explicit GameObject(std::string n);
  void attach(std::unique_ptr<Component> c);
  void refreshActive(bool parentActive);

  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class F>
bool GameObject::visit(bool includeInactive, F&& f) const {
  if (!includeInactive && !activeInHierarchy()) return true;
  if (!f(*this)) return false;
  for (Transform* c : transform().children())
    if (!c->gameObject().visit(includeInactive, f)) return false;
  return true;
}

// ---- component conveniences --------------------------------------------------------------------
template <class T> T* Component::GetComponent() const { return gameObject().GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject().GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return gameObject().GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject().GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return gameObject().GetComponentsInChildren<T>(inc);
}

// ---- creation and destruction ---------------------------------------------------------------------
// Marks the object; it goes at the end of the frame (after the delay in scaled seconds).
void Destroy(GameObject* obj, float delaySeconds = 0);
inline void Destroy(const Ref<GameObject>& obj, float delaySeconds = 0) { Destroy(obj.get(), delaySeconds); }
void Destroy(Component* c);
// A reference to a component that is already gone destroys nothing.
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
void Destroy(const Ref<T>& c) {
  Destroy(static_cast<Component*>(c.get()));
}
// A deep copy of the subtree; the root's name gets "(Clone)".
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
template <class T>
T* FindObjectOfType();
template <class T>
std::vector<T*> FindObjectsOfType();

}  // namespace eng
