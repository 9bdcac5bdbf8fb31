// The base of everything a scene owns, and the weak handle game code holds it by.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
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
extern thread_local bool cloning;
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
  Ref(T* p) : ptr_(p), life_(p ? static_cast<const Object*>(p)->life() : nullptr) {}
  Ref(T& p) : Ref(&p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.get()), life_(o.get() ? o.lifeHandle() : nullptr), field_(o.field()) {}

  Ref(const Ref& o) : ptr_(o.ptr_), life_(o.life_), field_(o.field_) { noteClone(); }
  Ref(Ref&& o) noexcept = default;
  Ref& operator=(const Ref& o) = default;
  Ref& operator=(Ref&& o) noexcept = default;
  Ref& operator=(std::nullptr_t) { ptr_ = nullptr; life_.reset(); return *this; }

  // The field name is kept across assignments so errors can name it.
  Ref& named(const char* field) { field_ = field; return *this; }
  const char* field() const { return field_; }

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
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

  // Used by Instantiate's re-pointing.
  void retarget(T* p) { ptr_ = p; life_ = p ? static_cast<const Object*>(p)->life() : nullptr; }

 private:
  void noteClone() {
    if (detail::cloning && ptr_)
      detail::noteClonedRef(this, static_cast<const Object*>(ptr_), [](void* r, Object* copy) {
        static_cast<Ref*>(r)->retarget(dynamic_cast<T*>(copy));
      });
  }

  T* ptr_ = nullptr;
  std::shared_ptr<detail::Life> life_;
  const char* field_ = nullptr;
};

}  // namespace eng
