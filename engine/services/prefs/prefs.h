// The preferences store: ints, floats and strings by key in memory (PrefsMap), persisted to
// SQLite (DIR/prefs.db, table prefs) at most once a second while dirty (PrefsFile), with a
// last good copy beside it (PrefsCopier). It never gives up a save it can read: a file it
// cannot write is played read-only, and one it cannot use is replaced by its last good copy.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/prefs/prefs_map.h"

namespace eng {

class PrefsFile;
class PrefsCopier;

// ---- one store ----
class PrefsStore {
 public:
  using Kind = PrefsMap::Kind;
  using Reading = PrefsMap::Reading;
  static constexpr size_t kMaxBytes = PrefsMap::kMaxBytes;
  // How long opening and the last save wait for another program's lock.
  static constexpr int kLockWaitMs = 2000;

  // An empty path keeps the store in memory only.
  explicit PrefsStore(std::string path = {});
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Keys and strings are byte strings (NUL bytes included in values). A key holding a NUL
  // byte, a NaN float and an over-long key or string are refused with a log line.
  int getInt(std::string_view key, int def = 0) const { return map_.getInt(key, def); }
  float getFloat(std::string_view key, float def = 0.0f) const { return map_.getFloat(key, def); }
  std::string getString(std::string_view key, std::string_view def = {}) const { return map_.getString(key, def); }
  void setInt(std::string_view key, int v) { map_.setInt(key, v); }
  void setFloat(std::string_view key, float v) { map_.setFloat(key, v); }
  void setString(std::string_view key, std::string_view v) { map_.setString(key, v); }
  bool hasKey(std::string_view key) const { return map_.hasKey(key); }
  // The kind the key holds; none when absent.
  std::optional<Kind> kindOf(std::string_view key) const { return map_.kindOf(key); }
  void deleteKey(std::string_view key) { map_.deleteKey(key); }
  void deleteAll() { map_.deleteAll(); }
  size_t size() const { return map_.size(); }

  // ---- reading a key as the kind its reader expects ----
  // A number of `kind` in another form ("777", " 777", "+777", a real 777.0 for an int)
  // becomes that number, is stored again in that kind at the next flush and is logged. Any
  // other value stays as it is: Unreadable the first time, UnreadableAgain until the key is
  // written, so readers say it once; when the key is written its stored row is kept aside.
  Reading readAs(std::string_view key, Kind kind) { return map_.readAs(key, kind); }
  // A reader's stand-in for a value it cannot read: held in memory only, the stored value
  // stays in the file until the key is next set or deleted.
  void setIntInMemory(std::string_view key, int v) { map_.setIntInMemory(key, v); }
  void setFloatInMemory(std::string_view key, float v) { map_.setFloatInMemory(key, v); }

  // ---- persistence ----
  // Writes every changed key in one transaction; false (logged once per run of failures,
  // kept dirty) on failure. A save another program holds locked is not waited for: the
  // keys go at the next flush. Closing waits up to kLockWaitMs.
  bool flush();
  // Flushes when dirty and at least a second has passed since the last flush.
  void tick(double realtimeSeconds);
  bool dirty() const { return map_.dirty(); }
  const std::string& path() const { return path_; }
  // The file could only be opened for reading (another copy of the program writes the folder,
  // a read-only folder or mount, a full disk): changes wait in memory; every flush() and a
  // tick every kReadOnlyRetrySeconds retry.
  bool readOnly() const;
  static constexpr double kReadOnlyRetrySeconds = 30;

  // ---- the last good copy, path() + ".backup" ----
  // Made on the store's own thread (the caller never waits) with SQLite's backup API into a
  // temporary file, checked, then renamed: after every load that read rows, and beside a
  // tick's flush at most once every kCopyEverySeconds. Loaded when the save is unusable.
  static constexpr double kCopyEverySeconds = 60;
  std::string copyPath() const { return path_ + ".backup"; }
  void requestCopy();
  // Waits until no copy is pending or running (closing does too).
  void waitForCopy();

 private:
  bool flushWaiting(int lockWaitMs);
  void load();
  void reportCopies();

  std::string path_;
  PrefsMap map_;
  std::unique_ptr<PrefsFile> file_;
  std::unique_ptr<PrefsCopier> copier_;
  bool loaded_ = false;     // the file's rows are in the map (or there was no file to read)
  bool fromNothing_ = false;  // nothing was read: its first copy keeps the earlier one aside
  double lastFlush_ = -1e9;
  double lastRetry_ = -1e9;  // of a read-only save, from tick
  double lastCopy_ = -1e9;   // tick time; the first tick starts the minute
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
