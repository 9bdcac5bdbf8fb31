/*
 * Gives read access to a parsed tree through small handles: root_ shares ownership of the whole
 * document and node_ points at one value inside it. Walking returns a new handle on the same root,
 * so a child outlives the handle it came from. Reads go through node(), which puts a shared null
 * in place of a missing value, so a chain of absent keys ends in null. Only the result of a failed
 * parse() has ok_ false; lookups made on it give ordinary nulls.
 */
#include "engine/services/json.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace eng {

namespace {
const Json::Value& nullValue() {
  static const Json::Value v;
  return v;
}

// Deep nesting would exhaust the stack in the recursive parts of the library.
bool nestingWithin(std::string_view t, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string. Brackets inside strings are
      // not counted: ["\"["] has depth 1.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      // May go below zero on a stray closer; the parser rejects such text at that point.
      --depth;
    }
  }
  return true;
}
}  // namespace

Json::Json() = default;
// root_ is declared before node_, so it is already built when its pointer is taken.
Json::Json(Value v) : root_(std::make_shared<const Value>(std::move(v))), node_(root_.get()) {}

const Json::Value& Json::node() const { return node_ ? *node_ : nullValue(); }

Json Json::parse(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    Json j;
    j.ok_ = false;
    return j;
  };
  if (!nestingWithin(text, 256)) return fail("JSON nested too deeply");
  try {
    return Json(Value::parse(text.begin(), text.end()));
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}

Json Json::operator[](std::string_view key) const {
  const Value& n = node();
  if (!n.is_object()) return {};
  auto it = n.find(key);
  // Points into the tree, which is const and kept alive by root_.
  return it == n.end() ? Json() : Json(root_, &*it);
}

Json Json::operator[](size_t index) const {
  const Value& n = node();
  if ((!n.is_array() && !n.is_object()) || index >= n.size()) return {};
  auto it = n.begin();
  std::advance(it, static_cast<std::ptrdiff_t>(index));
  return Json(root_, &*it);
}

bool Json::contains(std::string_view key) const {
  const Value& n = node();
  return n.is_object() && n.find(key) != n.end();
}

size_t Json::size() const {
  const Value& n = node();
  return n.is_array() || n.is_object() ? n.size() : 0;
}

std::vector<std::string> Json::keys() const {
  std::vector<std::string> out;
  if (node().is_object())
    for (auto it = node().begin(); it != node().end(); ++it) out.push_back(it.key());
  return out;
}

std::optional<std::string> Json::asString() const {
  if (!node().is_string()) return std::nullopt;
  return node().get_ref<const std::string&>();
}

std::string Json::text(std::string_view def) const {
  const Value& n = node();
  if (n.is_string()) return n.get_ref<const std::string&>();
  if (n.is_number() || n.is_boolean()) return n.dump();
  return std::string(def);
}

std::optional<int64_t> Json::asInt() const {
  const Value& n = node();
  // Tested first because is_number_integer() is also true for unsigned values; 9223372036854775808
  // would wrap to a negative number and gives empty instead.
  if (n.is_number_unsigned()) {
    auto u = n.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (n.is_number_integer()) return n.get<int64_t>();
  if (n.is_number_float()) {
    double d = n.get<double>();
    // 9.0e18 lies just under the int64 maximum of about 9.22e18, so the cast cannot overflow. 3.0
    // gives 3; 3.5 gives empty.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e18) return std::nullopt;
    return static_cast<int64_t>(d);
  }
  if (n.is_string()) {
    const std::string& s = n.get_ref<const std::string&>();
    int64_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole string must be consumed: "12px" is refused, as are " 12" and "+12", which
    // from_chars does not accept.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
  }
  return std::nullopt;
}

int Json::toInt(int def) const {
  auto v = asInt();
  // Out of range gives def, not the nearest int: 3000000000 with def 0 gives 0.
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return def;
  return static_cast<int>(*v);
}

std::optional<double> Json::asDouble() const {
  const Value& n = node();
  if (n.is_number()) return n.get<double>();
  if (n.is_string()) {
    const std::string& s = n.get_ref<const std::string&>();
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also reads "inf" and "nan", hence the finite check; "1e3" gives 1000.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
  }
  return std::nullopt;
}

std::optional<bool> Json::asBool() const {
  if (!node().is_boolean()) return std::nullopt;
  return node().get<bool>();
}

std::string Json::dump() const {
  // Invalid UTF-8 inside strings is replaced rather than thrown about.
  return node().dump(-1, ' ', false, Value::error_handler_t::replace);
}

}  // namespace eng
