// The base of everything a scene owns, and the weak handle game code holds it by.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace eng {

class GameObject;
class Component;

// ---- life tracking -----------------------------------------------------------------------
class Object;
namespace detail {
struct Life {
  bool alive = true;
};
// Demangled C++ type name, for messages.
std::string typeName(const std::type_info& t);
// While Instantiate copies components, refs that point into the copied subtree register
// here to be re-pointed at the copies once every copy exists.
using RetargetFn = void (*)(void* ref, Object* copy);
struct CloneContext;
extern thread_local CloneContext* currentClone;  // set while Instantiate copies
void noteClonedRef(void* ref, const Object* target, RetargetFn fn);
}  // namespace detail

// ---- the base of objects and components ----------------------------------------------
class Object {
 public:
  Object() : life_(std::make_shared<detail::Life>()) {}
  // A copy is a new object: it gets its own life.
  Object(const Object&) : life_(std::make_shared<detail::Life>()) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { life_->alive = false; }

  bool alive() const { return life_->alive; }
  const std::shared_ptr<detail::Life>& life() const { return life_; }
  void markDead() { life_->alive = false; }

 private:
  std::shared_ptr<detail::Life> life_;
};

// ---- missing references --------------------------------------------------------------------
class MissingReference : public std::runtime_error {
 public:
  MissingReference(const std::string& type, const char* field)
      : std::runtime_error(field && *field ? "missing reference: " + type + " '" + field + "' is none"
                                           : "missing reference: " + type + " is none") {}
};

// ---- weak handle ---------------------------------------------------------------------------
// Compares equal to null once its target is destroyed; dereferencing it then throws
// MissingReference. The field name, when set, is named in that error.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), obj_(p), life_(p ? obj_->life() : nullptr) {}
  Ref(T& p) : Ref(&p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(o.get()) { field_ = o.field(); }

  // Copies need no complete T, so headers can pass refs of declared-only types around.
  Ref(const Ref& o) : ptr_(o.ptr_), obj_(o.obj_), life_(o.life_), field_(o.field_) { noteClone(); }
  Ref(Ref&& o) noexcept = default;
  Ref& operator=(const Ref& o) = default;
  Ref& operator=(Ref&& o) noexcept = default;
  Ref& operator=(std::nullptr_t) { ptr_ = nullptr; obj_ = nullptr; life_.reset(); return *this; }

  // The field name is kept across assignments so errors can name it.
  Ref& named(const char* field) { field_ = field; return *this; }
  const char* field() const { return field_; }

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  explicit operator bool() const { return life_ && life_->alive; }
  T* operator->() const { return &deref(); }
  T& operator*() const { return deref(); }
  T& deref() const {
    T* p = get();
    if (!p) throw MissingReference(detail::typeName(typeid(T)), field_);
    return *p;
  }
  const std::shared_ptr<detail::Life>& lifeHandle() const { return life_; }

  template <class U>
  bool operator==(const Ref<U>& o) const { return static_cast<const void*>(get()) == static_cast<const void*>(o.get()); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  // Instantiate re-points a copied ref at the copy of its target, which has the same type
  // and so the same offset between its Object base and T.
  static void retarget(void* self, Object* copy) {
    Ref& r = *static_cast<Ref*>(self);
    std::ptrdiff_t offset = reinterpret_cast<const char*>(r.ptr_) - reinterpret_cast<const char*>(r.obj_);
    r.ptr_ = reinterpret_cast<T*>(reinterpret_cast<char*>(copy) + offset);
    r.obj_ = copy;
    r.life_ = copy->life();
  }
  void noteClone() {
    if (detail::currentClone && obj_) detail::noteClonedRef(this, obj_, &Ref::retarget);
  }

  T* ptr_ = nullptr;
  Object* obj_ = nullptr;
  std::shared_ptr<detail::Life> life_;
  const char* field_ = nullptr;
};

}  // namespace eng
