// JSON replies read without exceptions: a view into a parsed document (nlohmann ordered
// JSON) whose every accessor gives an empty or default value on a missing key, a wrong
// type or bad text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class Json {
 public:
  using Value = nlohmann::ordered_json;

  Json();                      // null
  explicit Json(Value v);

  // ---- parsing ----
  // Bad text (or nesting deeper than 256) gives a null value with ok() false and the reason.
  static Json parse(std::string_view text, std::string* error = nullptr);
  bool ok() const { return ok_; }

  // ---- kinds ----
  bool isNull() const { return node().is_null(); }
  bool isObject() const { return node().is_object(); }
  bool isArray() const { return node().is_array(); }
  bool isString() const { return node().is_string(); }
  bool isNumber() const { return node().is_number(); }
  bool isInteger() const { return node().is_number_integer(); }
  bool isBool() const { return node().is_boolean(); }

  // ---- walking (null when absent) ----
  Json operator[](std::string_view key) const;
  // Arrays by position; objects give their values in order.
  Json operator[](size_t index) const;
  Json operator[](int index) const { return index < 0 ? Json() : (*this)[static_cast<size_t>(index)]; }
  bool contains(std::string_view key) const;
  size_t size() const;         // elements of an array or object, else 0
  std::vector<std::string> keys() const;

  // ---- reading ----
  std::optional<std::string> asString() const;  // strings only
  // A string as it is, a number as its decimal text, true/false; otherwise def.
  std::string text(std::string_view def = {}) const;
  // Integer numbers, whole floating numbers and decimal integer text; else empty.
  std::optional<int64_t> asInt() const;
  int toInt(int def = 0) const;                 // asInt within int range, else def
  std::optional<double> asDouble() const;        // numbers and decimal text
  std::optional<bool> asBool() const;            // booleans only

  std::string dump() const;
  const Value& value() const { return node(); }

 private:
  Json(std::shared_ptr<const Value> root, const Value* node) : root_(std::move(root)), node_(node) {}
  const Value& node() const;
  std::shared_ptr<const Value> root_;
  const Value* node_ = nullptr;
  bool ok_ = true;
};

}  // namespace eng
