/*
 * Reads JSON through light views, each pairing a shared pointer to the parsed tree with a raw
 * pointer to one node in it. Parsing checks the nesting, builds the tree and hands out the root
 * view; indexing makes further views that share that tree and so keep it alive. Readers go through
 * one helper that turns a null node pointer into a null value, so a chain of lookups through
 * missing keys ends in an empty result. The tree is const once built, which keeps node addresses
 * valid for as long as a view exists.
 */
#include "engine/core/json.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace eng {

using Value = nlohmann::ordered_json;
struct Json::Document {
  Value value;
};

namespace {
// Maps a missing node to one shared null value, so the callers can test the kind without checking
// the pointer first.
const Value& at(const void* node) {
  static const Value null;
  return node ? *static_cast<const Value*>(node) : null;
}

// Deep nesting would exhaust the stack in the recursive parts of the library.
bool nestingWithin(std::string_view t, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (inString) {
      // Skip the escaped character, so in "a\"[" the quote does not end the string and the bracket
      // is not counted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 256, the 256th open bracket passes and the 257th stops the scan.
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}
}  // namespace

Json::Json() = default;

Json Json::parse(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) {
    // The caller's string is written only on failure; after a success it keeps its old content.
    if (error) *error = std::move(why);
    Json j;
    j.ok_ = false;
    return j;
  };
  if (!nestingWithin(text, 256)) return fail("JSON nested too deeply");
  try {
    auto doc = std::make_shared<const Document>(Document{Value::parse(text.begin(), text.end())});
    // Taken before doc is moved; the tree is on the heap, so moving the pointer leaves this
    // address valid.
    const void* root = &doc->value;
    return Json(std::move(doc), root);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}

bool Json::isNull() const { return at(node_).is_null(); }
bool Json::isObject() const { return at(node_).is_object(); }
bool Json::isArray() const { return at(node_).is_array(); }
bool Json::isString() const { return at(node_).is_string(); }
bool Json::isNumber() const { return at(node_).is_number(); }
bool Json::isInteger() const { return at(node_).is_number_integer(); }
bool Json::isBool() const { return at(node_).is_boolean(); }

Json Json::operator[](std::string_view key) const {
  const Value& n = at(node_);
  // The empty view returned here still has ok() true, and a missing key looks like a stored null;
  // contains() tells them apart.
  if (!n.is_object()) return {};
  auto it = n.find(key);
  return it == n.end() ? Json() : Json(root_, &*it);
}

Json Json::operator[](size_t index) const {
  const Value& n = at(node_);
  if ((!n.is_array() && !n.is_object()) || index >= n.size()) return {};
  auto it = n.begin();
  // Stepping is used because the library refuses offset arithmetic on object iterators.
  std::advance(it, static_cast<std::ptrdiff_t>(index));
  return Json(root_, &*it);
}

bool Json::contains(std::string_view key) const {
  const Value& n = at(node_);
  return n.is_object() && n.find(key) != n.end();
}

size_t Json::size() const {
  const Value& n = at(node_);
  return n.is_array() || n.is_object() ? n.size() : 0;
}

std::vector<std::string> Json::keys() const {
  std::vector<std::string> out;
  if (at(node_).is_object())
    for (auto it = at(node_).begin(); it != at(node_).end(); ++it) out.push_back(it.key());
  return out;
}

std::optional<std::string> Json::asString() const {
  if (!at(node_).is_string()) return std::nullopt;
  return at(node_).get_ref<const std::string&>();
}

std::string Json::text(std::string_view def) const {
  const Value& n = at(node_);
  if (n.is_string()) return n.get_ref<const std::string&>();
  // 3 becomes "3" and true becomes "true"; null, arrays and objects fall through to def.
  if (n.is_number() || n.is_boolean()) return n.dump();
  return std::string(def);
}

std::optional<int64_t> Json::asInt() const {
  const Value& n = at(node_);
  // Tested first because the library also counts unsigned values as integers, and one above the
  // int64_t maximum would wrap in the plain conversion below.
  if (n.is_number_unsigned()) {
    auto u = n.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (n.is_number_integer()) return n.get<int64_t>();
  if (n.is_number_float()) {
    double d = n.get<double>();
    // The 9.0e18 bound lies under the int64_t maximum of about 9.22e18, so the cast cannot
    // overflow. 3.0 gives 3; 2.5 gives nothing.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e18) return std::nullopt;
    return static_cast<int64_t>(d);
  }
  if (n.is_string()) {
    const std::string& s = n.get_ref<const std::string&>();
    int64_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used: "12" gives 12, while "12px", " 12" and "+12" give nothing, as
    // does a number too large for int64_t.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
  }
  return std::nullopt;
}

int Json::toInt(int def) const {
  auto v = asInt();
  // 3000000000 fits int64_t but not a 32-bit int, so it yields def instead of a truncated value.
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return def;
  return static_cast<int>(*v);
}

std::optional<double> Json::asDouble() const {
  const Value& n = at(node_);
  if (n.is_number()) return n.get<double>();
  if (n.is_string()) {
    const std::string& s = n.get_ref<const std::string&>();
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars accepts "inf" and "nan", so the finite check is what turns them away.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
  }
  return std::nullopt;
}

std::optional<bool> Json::asBool() const {
  if (!at(node_).is_boolean()) return std::nullopt;
  return at(node_).get<bool>();
}

std::string Json::dump() const {
  // Invalid UTF-8 inside strings is replaced rather than thrown about.
  return at(node_).dump(-1, ' ', false, Value::error_handler_t::replace);
}

}  // namespace eng
