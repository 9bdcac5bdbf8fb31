// JSON read without exceptions: a view into a parsed document whose every accessor gives an
// empty or default value on a missing key, a wrong type or bad text. Copies share the
// document; calls by name carry it as their argument.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Json {
 public:
  Json();  // null

  // ---- parsing ----
  // Bad text (or nesting deeper than 256) gives a null value with ok() false and the reason.
  static Json parse(std::string_view text, std::string* error = nullptr);
  bool ok() const { return ok_; }

  // ---- kinds ----
  bool isNull() const;
  bool isObject() const;
  bool isArray() const;
  bool isString() const;
  bool isNumber() const;
  bool isInteger() const;
  bool isBool() const;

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

 private:
  struct Document;  // the parsed tree; the library stays inside json.cpp
  Json(std::shared_ptr<const Document> root, const void* node) : root_(std::move(root)), node_(node) {}
  std::shared_ptr<const Document> root_;
  const void* node_ = nullptr;  // a value inside root_'s tree; null is the null value
  bool ok_ = true;
};

}  // namespace eng
