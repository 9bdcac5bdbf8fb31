// Calls by name: the argument type UI bindings and scene data pass, and the table of
// callable methods and routines each behaviour class registers once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class Behaviour;
class Routine;

// ---- the argument --------------------------------------------------------------------------
class Arg {
 public:
  enum class Kind { None, Bool, Int, Float, String, Object, Json, Vector2 };

  Arg() = default;
  Arg(bool v) : kind_(Kind::Bool), b_(v) {}
  Arg(int v) : kind_(Kind::Int), i_(v) {}
  Arg(float v) : kind_(Kind::Float), f_(v) {}
  Arg(double v) : kind_(Kind::Float), f_(static_cast<float>(v)) {}
  Arg(const char* v) : kind_(Kind::String), s_(v) {}
  Arg(std::string v) : kind_(Kind::String), s_(std::move(v)) {}
  Arg(Ref<GameObject> v);
  Arg(GameObject* v);
  Arg(Json v) : kind_(Kind::Json), j_(std::move(v)) {}
  Arg(Vector2 v) : kind_(Kind::Vector2), v_(v) {}

  Kind kind() const { return kind_; }
  bool isNone() const { return kind_ == Kind::None; }

  // Conversions used when a method's parameter type differs from what was passed:
  // numbers from decimal text, text from numbers (and JSON as its text), JSON from JSON
  // text. Empty when no sensible conversion exists.
  std::optional<bool> asBool() const;
  std::optional<int> asInt() const;
  std::optional<float> asFloat() const;
  std::optional<std::string> asString() const;
  Ref<GameObject> asObject() const { return o_; }
  std::optional<Json> asJson() const;
  // A 2D vector only from a vector (vector events pass them every frame; no text form).
  std::optional<Vector2> asVector2() const;
  std::string describe() const;

 private:
  Kind kind_ = Kind::None;
  bool b_ = false;
  int i_ = 0;
  float f_ = 0;
  std::string s_;
  Ref<GameObject> o_;
  Json j_;
  Vector2 v_;
};

// ---- the table -----------------------------------------------------------------------------
enum class ParamKind { None, Bool, Int, Float, String, Object, Json, Vector2 };

struct MethodEntry {
  std::string name;
  ParamKind param = ParamKind::None;
  bool isRoutine = false;
  std::function<void(Behaviour&, const Arg&)> call;     // plain methods
  std::function<Routine(Behaviour&, const Arg&)> start;  // routines
};

namespace detail {
template <class A> struct ParamOf;
template <> struct ParamOf<bool> { static constexpr ParamKind kind = ParamKind::Bool; };
template <> struct ParamOf<int> { static constexpr ParamKind kind = ParamKind::Int; };
template <> struct ParamOf<float> { static constexpr ParamKind kind = ParamKind::Float; };
template <> struct ParamOf<std::string> { static constexpr ParamKind kind = ParamKind::String; };
template <> struct ParamOf<Ref<GameObject>> { static constexpr ParamKind kind = ParamKind::Object; };
template <> struct ParamOf<GameObject*> { static constexpr ParamKind kind = ParamKind::Object; };
template <> struct ParamOf<Json> { static constexpr ParamKind kind = ParamKind::Json; };
template <> struct ParamOf<Vector2> { static constexpr ParamKind kind = ParamKind::Vector2; };
// Converts an Arg to the parameter type; throws std::invalid_argument naming the value.
template <class A> A convertArg(const Arg& a);
}  // namespace detail

class MethodTable {
 public:
  // Plain methods: void f(), or void f(P) with P one of bool, int, float, std::string, Json,
  // Vector2 (by value or const&), Ref<GameObject>, GameObject*.
  template <class U>
  MethodTable& method(std::string name, void (U::*fn)()) {
    add({std::move(name), ParamKind::None, false,
         [fn](Behaviour& b, const Arg&) { (static_cast<U&>(b).*fn)(); }, {}});
    return *this;
  }
  template <class U, class P>
  MethodTable& method(std::string name, void (U::*fn)(P)) {
    using A = std::remove_cvref_t<P>;
    add({std::move(name), detail::ParamOf<A>::kind, false,
         [fn](Behaviour& b, const Arg& a) { (static_cast<U&>(b).*fn)(detail::convertArg<A>(a)); }, {}});
    return *this;
  }
  // Routines: Routine f() or Routine f(P).
  template <class U>
  MethodTable& routine(std::string name, Routine (U::*fn)());
  template <class U, class P>
  MethodTable& routine(std::string name, Routine (U::*fn)(P));

  const MethodEntry* find(std::string_view name) const;
  const std::vector<MethodEntry>& entries() const { return entries_; }

 private:
  void add(MethodEntry e);
  std::vector<MethodEntry> entries_;
};

}  // namespace eng
