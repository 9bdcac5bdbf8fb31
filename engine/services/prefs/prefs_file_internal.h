// The store's file: opening the save under the folder's lock with its recovery rules,
// reading its rows into the map and writing the map's changes.
#pragma once

#include <string>

#include "engine/services/prefs/prefs_map.h"

struct sqlite3;

namespace eng {

class PrefsFile {
 public:
  explicit PrefsFile(std::string path);
  ~PrefsFile();
  PrefsFile(const PrefsFile&) = delete;
  PrefsFile& operator=(const PrefsFile&) = delete;

  const std::string& path() const { return path_; }
  std::string copyPath() const { return path_ + ".backup"; }
  std::string lockPath() const { return path_ + ".lock"; }

  // ---- opening ----
  // Writable only while this program holds the lock beside the save (one writer a folder),
  // waited for up to folderWaitMs; read-only otherwise, as when the file cannot be written.
  // An empty, table-less or damaged save is replaced by the last good copy when there is one.
  bool open(int lockWaitMs, int folderWaitMs);
  bool isOpen() const { return db_ != nullptr; }
  bool readOnly() const { return readOnly_; }
  // A read-only file that could be written now (the lock got, the file writable) is closed,
  // so the next open writes. True when it was.
  bool closeIfWritable(int folderWaitMs);

  // ---- rows ----
  struct Loaded {
    int rows = 0;
    bool whole = false;  // every row was looked at
  };
  // Every readable row into the map (map.takeStored); rows that cannot be read are skipped
  // with a log line and held, to be kept aside when their key is written.
  Loaded load(PrefsMap& map);
  // The map's changes in one transaction, held rows kept in prefs_unreadable first. False
  // (logged once per run of failures, the changes kept) on failure.
  bool save(PrefsMap& map, int lockWaitMs);
  void reportFailure(const std::string& reason, const std::string& line);

 private:
  enum class Check { Ok, NoTable, Damaged, Busy, Unavailable };
  bool takeLock(int waitMs, std::string* why);
  void close();
  static Check failed(sqlite3* db, int rc, std::string* why);
  Check prepare(sqlite3* db, bool writable, std::string* why);
  Check ensureTable(sqlite3* db, std::string* why);
  bool moveAside(const std::string& problem, unsigned long long device, unsigned long long inode);
  bool restoreCopy();
  bool openReadOnly(const std::string& why);
  sqlite3* openThroughCopy();
  void warnNotSaving(const std::string& why);

  std::string path_;
  sqlite3* db_ = nullptr;
  bool readOnly_ = false;
  int lockFd_ = -1;
  bool locked_ = false;
  std::string throughCopy_;  // a temporary folder holding the save and its -wal, read from
  std::string failing_;      // the reason of the last failure logged, until a save succeeds
};

}  // namespace eng
