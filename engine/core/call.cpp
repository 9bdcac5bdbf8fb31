/*
 * Converts an Arg from the kind it holds to the type a method takes, and keeps the table where
 * methods are found by name. The conversions return an empty optional when the kind or text does
 * not fit, and convertArg turns that into an exception that shows the value. Conversions are
 * strict: text must be a number from end to end, and a fraction is never cut to an int.
 */
#include "engine/core/call.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/gameobject.h"

namespace eng {

namespace {
// The casts to unsigned char matter because isspace is undefined for the negative values that
// bytes above 127 can have as char.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}
std::optional<int> parseInt(std::string_view s) {
  s = trim(s);
  // from_chars does not accept a leading plus, so it is taken off first and "+5" reads as 5.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text has to be used: "12" gives 12, while "12px" stops early and "99999999999" is
  // out of range, so both give nothing.
  if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}
std::optional<float> parseFloat(std::string_view s) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars also reads "inf" and "nan"; the isfinite test turns those away.
  if (ec != std::errc() || p != s.data() + s.size() || s.empty() || !std::isfinite(v)) return std::nullopt;
  return v;
}
}  // namespace

Arg::Arg(Ref<GameObject> v) : kind_(Kind::Object), o_(std::move(v)) {}
Arg::Arg(GameObject* v) : kind_(Kind::Object), o_(v) {}

std::optional<bool> Arg::asBool() const {
  switch (kind_) {
    case Kind::Bool: return b_;
    case Kind::Int: return i_ != 0;
    case Kind::String: {
      // Only these spellings count. The text "2" gives nothing, although the int 2 is true.
      auto t = trim(s_);
      if (t == "true" || t == "True" || t == "1") return true;
      if (t == "false" || t == "False" || t == "0") return false;
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}
std::optional<int> Arg::asInt() const {
  switch (kind_) {
    case Kind::Int: return i_;
    case Kind::Bool: return b_ ? 1 : 0;
    case Kind::String: return parseInt(s_);
    case Kind::Float:
      // 3.0 passes as 3, while 3.5 gives nothing rather than being rounded.
      if (f_ == std::floor(f_)) return static_cast<int>(f_);
      return std::nullopt;
    default: return std::nullopt;
  }
}
std::optional<float> Arg::asFloat() const {
  switch (kind_) {
    case Kind::Float: return f_;
    case Kind::Int: return static_cast<float>(i_);
    case Kind::String: return parseFloat(s_);
    default: return std::nullopt;
  }
}
std::optional<std::string> Arg::asString() const {
  switch (kind_) {
    case Kind::String: return s_;
    case Kind::Int: return std::to_string(i_);
    case Kind::Bool: return std::string(b_ ? "true" : "false");
    case Kind::Float: {
      char buf[32];
      // Without a format, to_chars writes the shortest text that reads back as the same float, so
      // 0.1f becomes "0.1".
      auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f_);
      return std::string(buf, p);
    }
    case Kind::None: return std::string();
    case Kind::Object: return o_ ? o_->name : std::string();
    case Kind::Json: return j_.dump();
    case Kind::Vector2: return "(" + *Arg(v_.x).asString() + ", " + *Arg(v_.y).asString() + ")";
  }
  return std::nullopt;
}
std::optional<Json> Arg::asJson() const {
  if (kind_ == Kind::Json) return j_;
  if (kind_ != Kind::String) return std::nullopt;
  Json j = Json::parse(s_);
  if (!j.ok()) return std::nullopt;
  return j;
}
std::optional<Vector2> Arg::asVector2() const {
  if (kind_ == Kind::Vector2) return v_;
  return std::nullopt;
}
std::string Arg::describe() const {
  switch (kind_) {
    case Kind::None: return "nothing";
    case Kind::Json: {
      // A reply can be long: enough to recognise it.
      std::string t = j_.dump();
      return "JSON " + (t.size() > 60 ? t.substr(0, 60) + "..." : t);
    }
    case Kind::String: return "\"" + s_ + "\"";
    case Kind::Object: return o_ ? "object " + o_->name : "a missing object";
    // The kinds left here are Bool, Int, Float and Vector2. asString has text for each of them, so
    // the optional is not empty.
    default: return *asString();
  }
}

namespace detail {
// Being noreturn lets the convertArg functions end in this call without a return value.
[[noreturn]] static void bad(const Arg& a, const char* want) {
  throw std::invalid_argument("cannot pass " + a.describe() + " as " + want);
}
template <> bool convertArg<bool>(const Arg& a) { if (auto v = a.asBool()) return *v; bad(a, "a bool"); }
template <> int convertArg<int>(const Arg& a) { if (auto v = a.asInt()) return *v; bad(a, "a whole number"); }
template <> float convertArg<float>(const Arg& a) { if (auto v = a.asFloat()) return *v; bad(a, "a number"); }
template <> std::string convertArg<std::string>(const Arg& a) { if (auto v = a.asString()) return *v; bad(a, "text"); }
template <> Ref<GameObject> convertArg<Ref<GameObject>>(const Arg& a) {
  // Passing nothing counts as passing no object and gives an empty ref. Text is refused, not
  // looked up as an object's name.
  if (a.kind() == Arg::Kind::Object || a.isNone()) return a.asObject();
  bad(a, "an object");
}
template <> Json convertArg<Json>(const Arg& a) { if (auto v = a.asJson()) return *v; bad(a, "JSON"); }
template <> Vector2 convertArg<Vector2>(const Arg& a) { if (auto v = a.asVector2()) return *v; bad(a, "a 2D vector"); }
template <> GameObject* convertArg<GameObject*>(const Arg& a) { return convertArg<Ref<GameObject>>(a).get(); }
}  // namespace detail

void MethodTable::add(MethodEntry e) {
  // A derived class may re-register a name to override its base's entry.
  for (auto& x : entries_)
    if (x.name == e.name) { x = std::move(e); return; }
  // Names stay unique because a repeated one replaces its entry in place, so find can stop at the
  // first match.
  entries_.push_back(std::move(e));
}
// The pointer leads into the vector, so a later add could invalidate it. tableFor finishes
// registering before it hands the table out.
const MethodEntry* MethodTable::find(std::string_view name) const {
  for (auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace eng
