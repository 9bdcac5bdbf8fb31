// The store's values in memory: ints, floats and strings by key, read as the kind a reader
// expects, and the keys changed since the last save (with what they held before).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace eng {

class PrefsMap {
 public:
  enum class Kind : uint8_t { Int, Float, String };
  struct Value {
    Kind kind = Kind::String;
    int i = 0;
    float f = 0;
    std::string s;
    bool operator==(const Value&) const = default;
  };
  enum class Reading : uint8_t { Absent, Holds, Unreadable, UnreadableAgain };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using KeySet = std::unordered_set<std::string, Hash, std::equal_to<>>;
  // Longest key or string value; longer ones are refused (logged) when set and when read.
  static constexpr size_t kMaxBytes = 1u << 20;

  // ---- reads ----
  int getInt(std::string_view key, int def) const;
  float getFloat(std::string_view key, float def) const;
  std::string getString(std::string_view key, std::string_view def) const;
  bool hasKey(std::string_view key) const { return map_.find(key) != map_.end(); }
  std::optional<Kind> kindOf(std::string_view key) const;
  size_t size() const { return map_.size(); }

  // ---- writes (a refused one is logged and changes nothing) ----
  void setInt(std::string_view key, int v);
  void setFloat(std::string_view key, float v);
  void setString(std::string_view key, std::string_view v);
  void deleteKey(std::string_view key);
  void deleteAll();
  // A reader's stand-in: every read sees it, no save writes it.
  void setIntInMemory(std::string_view key, int v);
  void setFloatInMemory(std::string_view key, float v);
  static bool acceptsKey(std::string_view key);

  // ---- reading a key as its reader's kind ----
  // A number in another form (text "777", " 777" or "+777", a real 777.0 for an int) becomes
  // that number of `kind`, logged and changed; anything else is Unreadable once, then
  // UnreadableAgain until the key is written, and its stored row is held for keeping aside.
  Reading readAs(std::string_view key, Kind kind);
  // A value as a number of `kind`, when it is one in any form.
  static bool asKind(const Value& v, Kind kind, Value* out);
  static bool textAsInt(std::string_view text, int* out);
  static bool textAsFloat(std::string_view text, float* out);
  static const char* kindName(Kind k);

  // ---- changes since the last save ----
  // A memory-only map keeps no changes.
  void keepChanges(bool on) { keepChanges_ = on; }
  // While on, a key's value before its first change is kept, to tell later whether the file
  // changed under it meanwhile.
  void keepBefore(bool on) { keepBefore_ = on; }
  bool dirty() const { return !dirtyKeys_.empty() || clearPending_; }
  bool clearPending() const { return clearPending_; }
  const KeySet& dirtyKeys() const { return dirtyKeys_; }
  const Value* find(std::string_view key) const;
  void markDirty(std::string_view key);
  void saved();

  // ---- the file's values ----
  enum class Taken : uint8_t { Taken, KeptOurs, TheirsWon };
  // A value read from the file: taken unless the key changed here since; then ours stays,
  // unless the file's value differs from the one ours replaced (another program changed it).
  Taken takeStored(std::string key, Value v);
  // Keys whose stored row cannot be read as it is needed: kept aside before they are written.
  void holdUnreadable(std::string_view key);
  bool holdsUnreadable(std::string_view key) const { return held_.find(key) != held_.end(); }
  void releaseHeld(std::string_view key);

 private:
  Value* slot(std::string_view key, Kind kind);
  void noteBefore(std::string_view key);

  std::unordered_map<std::string, Value, Hash, std::equal_to<>> map_;
  KeySet dirtyKeys_;
  bool clearPending_ = false;
  bool keepChanges_ = false;
  bool keepBefore_ = false;
  std::unordered_map<std::string, std::optional<Value>, Hash, std::equal_to<>> before_;
  KeySet unreadableSaid_;
  KeySet held_;
};

}  // namespace eng
