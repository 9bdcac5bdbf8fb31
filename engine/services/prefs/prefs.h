// The preferences store: an in-memory key-value map of ints, floats and strings,
// persisted to SQLite (DIR/prefs.db, table prefs) at most once a second while dirty.
// It never gives up a save it can read: a file it cannot write is played read-only, and
// only a file that is not a database is moved aside (the last good copy loaded instead).
#pragma once

#include <cstdint>
#include <memory>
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
  // Longest key or string value; longer ones are refused (logged) when set and when read.
  static constexpr size_t kMaxBytes = 1u << 20;
  // How long opening and the last save wait for another program's lock.
  static constexpr int kLockWaitMs = 2000;

  // An empty path keeps the store in memory only.
  explicit PrefsStore(std::string path = {});
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Keys and strings are byte strings (NUL bytes included in values). A key holding a NUL
  // byte, a NaN float and an over-long key or string are refused with a log line.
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

  // ---- reading a key as the kind its reader expects ----
  enum class Reading : uint8_t { Absent, Holds, Unreadable, UnreadableAgain };
  // Text that reads cleanly as a number of `kind` ("777" for an int) becomes that number, is
  // stored again in that kind at the next flush and is logged. Any other value of another
  // kind stays as it is: Unreadable the first time, UnreadableAgain until the key is written,
  // so readers say it once.
  Reading readAs(std::string_view key, Kind kind);
  // A reader's stand-in for a value it cannot read: held in memory only, the stored value
  // stays in the file until the key is next set or deleted.
  void setIntInMemory(std::string_view key, int v);
  void setFloatInMemory(std::string_view key, float v);

  // ---- persistence ----
  // Writes every changed key in one transaction; false (logged once per run of failures,
  // kept dirty) on failure. A save another program holds locked is not waited for: the
  // keys go at the next flush. Closing waits up to kLockWaitMs.
  bool flush();
  // Flushes when dirty and at least a second has passed since the last flush.
  void tick(double realtimeSeconds);
  bool dirty() const { return !dirtyKeys_.empty() || clearPending_; }
  const std::string& path() const { return path_; }
  // The file could only be opened for reading (a read-only folder or mount, a full disk):
  // changes wait in memory; every flush() and a tick every kReadOnlyRetrySeconds retry.
  bool readOnly() const { return readOnly_; }
  static constexpr double kReadOnlyRetrySeconds = 30;

  // ---- the last good copy, path() + ".backup" ----
  // Made on the store's own thread (the caller never waits) with SQLite's backup API into a
  // temporary file, checked, then renamed: after every load that read rows, and beside a
  // tick's flush at most once every kCopyEverySeconds. Loaded when the save is damaged.
  static constexpr double kCopyEverySeconds = 60;
  std::string copyPath() const { return path_ + ".backup"; }
  void requestCopy();
  // Waits until no copy is pending or running (closing does too).
  void waitForCopy();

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
  enum class Check { Ok, Damaged, Busy, Unavailable };
  Value* slot(std::string_view key, Kind kind);
  bool acceptsKey(std::string_view key) const;
  void markDirty(std::string_view key);
  void forgetUnreadable(std::string_view key);
  bool flushWaiting(int lockWaitMs);
  bool open(int lockWaitMs);
  static Check failed(sqlite3* db, int rc, std::string* why);
  Check prepare(sqlite3* db, std::string* why);
  Check ensureTable(sqlite3* db, std::string* why);
  bool moveAside(const std::string& why, unsigned long long device, unsigned long long inode);
  bool openReadOnly(const std::string& why);
  void warnNotSaving(const std::string& why);
  bool restoreCopy();
  void reportCopies();
  void load();
  void reportFailure(const std::string& reason, const std::string& line);

  std::string path_;
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, Value, Hash, std::equal_to<>> map_;
  std::unordered_set<std::string, Hash, std::equal_to<>> dirtyKeys_;
  bool clearPending_ = false;
  bool loaded_ = false;    // the file's rows are in the map (or there was no file to read)
  bool readOnly_ = false;
  std::string failing_;    // the reason of the last failure logged, until a save succeeds
  double lastFlush_ = -1e9;
  double lastRetry_ = -1e9;  // of a read-only save, from tick
  double lastCopy_ = -1e9;   // tick time; the first tick starts the minute
  std::unordered_set<std::string, Hash, std::equal_to<>> unreadableSaid_;
  class Copier;
  std::unique_ptr<Copier> copier_;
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
