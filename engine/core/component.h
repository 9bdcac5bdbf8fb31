// Components and behaviours: what game code attaches to objects, with its lifecycle calls,
// its routines and its calls by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/call.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
class Collision;
class Collider2D;
class Collision2D;
class Scene;

// ---- pointer events on touch areas ------------------------------------------------------------
struct PointerEventData {
  int pointerId = 0;
  float screenX = 0, screenY = 0;   // window pixels
  float uiX = 0, uiY = 0;           // UI Root units, origin at the centre
  bool releasedInside = true;       // for up events: released over the same area
};

// ---- component ---------------------------------------------------------------------------------
class Component : public Object {
 public:
  static constexpr int executionOrder = 0;

  Component() = default;
  Component(const Component& o) : Object(o) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  // Inline: the physics events and frame calls ask for it on every contact.
  GameObject& gameObject() const {
    if (!owner_) throwDetached();
    return *owner_;
  }
  Transform& transform() const;
  bool attached() const { return owner_ != nullptr; }
  // Convenience forms of the object's searches.
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  // ---- identity, copying and calls (declared for each class by ENG_COMPONENT) ----
  virtual const char* className() const = 0;
  virtual std::unique_ptr<Component> cloneComponent() const = 0;
  virtual const MethodTable* methodTable() const { return nullptr; }
  virtual int executionOrderValue() const { return 0; }

  // ---- engine hooks: engine components override these (game code uses Behaviour) ----
  virtual void engineAwake() {}
  virtual void engineEnable() {}    // became active in the hierarchy (and enabled)
  virtual void engineDisable() {}   // stopped being active or enabled
  virtual void engineDestroy() {}   // the component is going away
  // Whether the engine should call Start/Update/FixedUpdate/LateUpdate on it.
  virtual bool wantsFrameCalls() const { return false; }

 private:
  friend class GameObject;
  friend class Engine;
  [[noreturn]] static void throwDetached();
  GameObject* owner_ = nullptr;

 public:
  // Engine bookkeeping.
  bool awoken_ = false;
  bool enabledInEngine_ = false;  // engineEnable ran without a matching engineDisable
  bool destroyPending_ = false;
};

// ---- naming a component in log lines ----
// "Rigidbody on 'Ball'", or the class alone while the component is on no object.
std::string describe(const Component& c);

// ---- behaviour -------------------------------------------------------------------------------
class Behaviour : public Component {
 public:
  static constexpr int executionOrder = 0;

  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}
  ~Behaviour() override = default;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // ---- lifecycle (all empty by default) ----
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}

  // ---- routines ----
  // The first segment runs before the call returns.
  Coroutine StartCoroutine(Routine routine);
  Coroutine StartCoroutine(Routine routine, const char* name);
  Coroutine StartCoroutine(std::string_view name, Arg arg = {});
  void StopCoroutine(std::string_view name);
  void StopCoroutine(Coroutine handle);
  void StopAllCoroutines();

  // ---- calls by name ----
  // True when this behaviour's class has the method (or routine) and it was called.
  bool CallByName(std::string_view name, const Arg& arg = {});
  void SendMessage(std::string_view name, Arg arg = {});
  void Invoke(std::string_view name, float delaySeconds);
  void InvokeRepeating(std::string_view name, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;

  bool wantsFrameCalls() const override { return true; }

  // Engine bookkeeping.
  bool started_ = false;
  bool startQueued_ = false;

  // Engine hooks: run the lifecycle calls above, each guarded.
  void engineAwake() override;
  void engineEnable() override;
  void engineDisable() override;
  void engineDestroy() override;

 private:
  bool enabled_ = true;
};

// ---- per-class declarations ----------------------------------------------------------------
// Put ENG_COMPONENT(ClassName) at the top of every component class. A class lists its
// callable methods and routines in `static void registerMethods(eng::MethodTable&)`.
namespace detail {
template <class T>
const MethodTable* tableFor() {
  static const MethodTable table = [] {
    MethodTable t;
    if constexpr (requires(MethodTable& m) { T::registerMethods(m); }) T::registerMethods(t);
    return t;
  }();
  return &table;
}
void cloneRefused(const char* className);
template <class T>
std::unique_ptr<Component> cloneOf(const T& self) {
  if constexpr (std::is_copy_constructible_v<T>) {
    return std::make_unique<T>(self);
  } else {
    cloneRefused(self.className());
    return nullptr;
  }
}
}  // namespace detail

#define ENG_COMPONENT(T)                                                                    \
 public:                                                                                    \
  const char* className() const override { return #T; }                                    \
  std::unique_ptr<::eng::Component> cloneComponent() const override {                      \
    return ::eng::detail::cloneOf<T>(*this);                                                \
  }                                                                                         \
  const ::eng::MethodTable* methodTable() const override { return ::eng::detail::tableFor<T>(); } \
  int executionOrderValue() const override { return T::executionOrder; }                   \
                                                                                            \
 public:

}  // namespace eng
