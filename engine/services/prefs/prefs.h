// The preferences store: an in-memory key-value map of ints, floats and strings,
// persisted to SQLite (DIR/prefs.db, table prefs) at most once a second while dirty.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;

namespace eng {

// ---- one store ----
class PrefsStore {
 public:
  enum class Kind : uint8_t { Int, Float, String };

  // An empty path keeps the store in memory only.
  explicit PrefsStore(std::string path = {});
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0.0f) const;
  std::string getString(std::string_view key, std::string_view def = {}) const;
  void setInt(std::string_view key, int v);
  void setFloat(std::string_view key, float v);
  void setString(std::string_view key, std::string_view v);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();
  size_t size() const { return map_.size(); }

  // ---- persistence ----
  // Writes every changed key in one transaction; false (logged, kept dirty) on failure.
  bool flush();
  // Flushes when dirty and at least a second has passed since the last flush.
  void tick(double realtimeSeconds);
  bool dirty() const { return !dirtyKeys_.empty() || clearPending_; }
  const std::string& path() const { return path_; }

 private:
  struct Value {
    Kind kind;
    int i = 0;
    float f = 0;
    std::string s;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  Value* slot(std::string_view key, Kind kind);
  void markDirty(std::string_view key);
  void open();
  void load();
  void moveAside(const std::string& why);

  std::string path_;
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, Value, Hash, std::equal_to<>> map_;
  std::unordered_set<std::string, Hash, std::equal_to<>> dirtyKeys_;
  bool clearPending_ = false;
  double lastFlush_ = -1e9;
};

// ---- game-facing access to the current engine's store ----
class Prefs {
 public:
  static int GetInt(std::string_view key, int def = 0);
  static float GetFloat(std::string_view key, float def = 0.0f);
  static std::string GetString(std::string_view key, std::string_view def = {});
  static void SetInt(std::string_view key, int v);
  static void SetFloat(std::string_view key, float v);
  static void SetString(std::string_view key, std::string_view v);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
  static PrefsStore& store();
};

}  // namespace eng
