#include "engine/services/prefs/prefs_file_internal.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/services/prefs/prefs_internal.h"

namespace eng {

namespace fs = std::filesystem;
using Kind = PrefsMap::Kind;

// ---- helpers the parts share ----------------------------------------------------------------

namespace prefs {

std::string shown(std::string_view key) {
  std::string out = "'";
  for (char c : key.substr(0, 60)) out += c == '\0' ? std::string("\\0") : std::string(1, c);
  return out + (key.size() > 60 ? "...'" : "'");
}

std::string stamp(const char* format, std::time_t at) {
  char out[32];
  std::tm local{};
  localtime_r(&at, &local);
  std::strftime(out, sizeof out, format, &local);
  return out;
}

std::string freeName(const std::string& base) {
  std::string name = base;
  std::error_code ec;
  for (int n = 1; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
  return name;
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string bytes(sqlite3_stmt* st, int col) {
  const void* p = sqlite3_column_blob(st, col);
  return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string();
}

}  // namespace prefs

namespace {

using prefs::bytes;
using prefs::exec;
using prefs::shown;
using prefs::stamp;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT CHECK (kind IN ('int','float','string')), "
    "value)";

// What an SQLite failure says about the file: only these two mean it is not a database.
bool damaged(int rc) { return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT; }
bool busy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// A path as an SQLite URI ("file:" and the path with every byte but the plain ones escaped),
// so no character of the folder's name is read as a URI parameter.
std::string fileUri(const std::string& path, const char* parameters) {
  std::string out = "file:";
  for (unsigned char c : path) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (plain || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out + "?" + parameters;
}

const char* typeName(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "a blob";
    default: return "no value";
  }
}

// The table's columns by name: key, kind and value are read and written by name, any other
// column is kept as it is; one that a new row could not fill (NOT NULL, no default) is not ours.
enum class Shape { Missing, Ours, Other };
Shape shapeOf(sqlite3* db, int* rc, std::string* columns) {
  sqlite3_stmt* st = nullptr;
  *rc = sqlite3_prepare_v2(db, "SELECT name, \"notnull\", dflt_value IS NOT NULL, pk FROM pragma_table_info('prefs')", -1,
                           &st, nullptr);
  int ours = 0, blocking = 0, step = SQLITE_DONE;
  columns->clear();
  if (*rc == SQLITE_OK) {
    while ((step = sqlite3_step(st)) == SQLITE_ROW) {
      const std::string name = bytes(st, 0);
      *columns += name + ";";
      if (name == "key" || name == "kind" || name == "value") ++ours;
      else if (sqlite3_column_int(st, 1) && !sqlite3_column_int(st, 2) && !sqlite3_column_int(st, 3)) ++blocking;
    }
    if (step != SQLITE_DONE) *rc = step;
  }
  sqlite3_finalize(st);
  if (columns->empty()) return Shape::Missing;
  return ours == 3 && blocking == 0 ? Shape::Ours : Shape::Other;
}

std::atomic<int> throughCopies{0};

// A damaged save's connection closed without touching its -wal and -shm (SQLite would fold
// the -wal into the file or delete both), so they go aside with it, as found.
void closeAsFound(sqlite3* db) {
  int keep = 1;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
  sqlite3_close(db);
}

}  // namespace

// ---- opening --------------------------------------------------------------------------------

PrefsFile::PrefsFile(std::string path) : path_(std::move(path)) {}

PrefsFile::~PrefsFile() {
  close();
  if (lockFd_ >= 0) ::close(lockFd_);  // and with it the lock
}

void PrefsFile::close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  if (!throughCopy_.empty()) {
    std::error_code ec;
    fs::remove_all(throughCopy_, ec);
    throughCopy_.clear();
  }
}

// An advisory lock on a file beside the save: only its holder writes the folder and
// recovers its save; it is held until the store closes.
bool PrefsFile::takeLock(int waitMs, std::string* why) {
  if (locked_) return true;
  if (lockFd_ < 0) {
    lockFd_ = ::open(lockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0) lockFd_ = ::open(lockPath().c_str(), O_RDONLY | O_CLOEXEC);
    if (lockFd_ < 0) {
      *why = std::strerror(errno);
      return false;
    }
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return locked_ = true;
    if (errno != EWOULDBLOCK && errno != EINTR) {
      *why = std::strerror(errno);
      return false;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  *why = "another copy of the program is saving to it";
  return false;
}

// A damaged file is moved aside and the last good copy loaded; a locked, busy or unreadable
// one is kept and tried again at the next flush.
bool PrefsFile::open(int lockWaitMs, int folderWaitMs) {
  std::error_code ec;
  fs::path p(path_);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  readOnly_ = false;
  std::string lockWhy;
  if (!takeLock(folderWaitMs, &lockWhy)) {
    if (::access(path_.c_str(), F_OK) == 0 && openReadOnly(lockWhy)) return true;
    reportFailure(lockWhy, "cannot open " + path_ + ": " + lockWhy + " (keeping the store in memory, will retry)");
    return false;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(lockWaitMs);
  bool restored = false;
  for (int moved = 0; moved < 3;) {
    struct stat seen {};
    bool existed = ::stat(path_.c_str(), &seen) == 0;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      std::string why = db ? sqlite3_errmsg(db) : "out of memory";
      sqlite3_close(db);
      if (existed && openReadOnly(why)) return true;
      reportFailure(why, "cannot open " + path_ + ": " + why + " (keeping the store in memory, will retry)");
      return false;
    }
    sqlite3_busy_timeout(db, lockWaitMs);
    std::string why;
    Check c = prepare(db, true, &why);
    if (c == Check::NoTable) {
      // An emptied save, or one whose table is gone: its last good copy, else a new save.
      const std::string problem = seen.st_size == 0 ? "is empty" : "holds no prefs table";
      if (existed && !restored && fs::exists(copyPath(), ec)) {
        sqlite3_close(db);
        if (!moveAside(problem, seen.st_dev, seen.st_ino)) return false;
        ++moved;
        restored = restoreCopy();
        continue;
      }
      if (existed)
        Log::warning("prefs: " + path_ + " " + problem +
                     (restored ? " after loading its last good copy" : " and there is no last good copy") +
                     "; started a new save");
      int rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
      c = rc == SQLITE_OK ? Check::Ok : failed(db, rc, &why);
    }
    if (c == Check::Ok) {
      db_ = db;
      readOnly_ = sqlite3_db_readonly(db, "main") == 1;
      if (readOnly_) warnNotSaving("read-only");
      return true;
    }
    if (c == Check::Damaged) closeAsFound(db);
    else sqlite3_close(db);
    if (c == Check::Busy && std::chrono::steady_clock::now() < deadline) {
      // Some lock waits return at once instead of calling the busy handler.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    // A save that can be read but not written (a read-only folder or mount, a full disk: no
    // journal can be made) is played from a read-only connection.
    if (c == Check::Unavailable && existed && openReadOnly(why)) return true;
    if (c != Check::Damaged || !existed) {
      const char* state = c == Check::Busy ? " is locked by another program" : " cannot be read";
      reportFailure(why, path_ + state + " (" + why + "); keeping it and the store in memory, will retry");
      return false;
    }
    if (!moveAside("is unreadable (" + why + ")", seen.st_dev, seen.st_ino)) return false;
    ++moved;
    if (!restored) restored = restoreCopy();
  }
  reportFailure("cannot create", "cannot create " + path_ + " (keeping the store in memory)");
  return false;
}

bool PrefsFile::closeIfWritable(int folderWaitMs) {
  std::string why;
  if (!db_ || !readOnly_ || !takeLock(folderWaitMs, &why) || ::access(path_.c_str(), W_OK) != 0) return false;
  close();
  return true;
}

// Read-only, then immutable (when not even the shared-memory file can be made), which reads
// no -wal: with one beside the save, both are read from a temporary copy instead. On success
// the store plays from it and says once that progress is not being saved, and why.
bool PrefsFile::openReadOnly(const std::string& why) {
  for (const char* parameters : {"mode=ro", "immutable=1"}) {
    sqlite3* db = nullptr;
    std::error_code ec;
    const bool immutable = parameters[0] == 'i';
    if (immutable && fs::file_size(path_ + "-wal", ec) > 0 && !ec) {
      db = openThroughCopy();
    } else {
      const std::string uri = fileUri(path_, parameters);
      if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;
      }
    }
    if (db) {
      sqlite3_busy_timeout(db, 200);
      std::string ignored;
      Check c = prepare(db, false, &ignored);
      if (c == Check::Ok || c == Check::NoTable) {
        db_ = db;
        readOnly_ = true;
        warnNotSaving(why);
        return true;
      }
      sqlite3_close(db);
    }
    if (!throughCopy_.empty()) close();
  }
  return false;
}

// The save and its -wal copied to a temporary folder and opened there, so their newest commit
// is read. Null when that cannot be done.
sqlite3* PrefsFile::openThroughCopy() {
  std::error_code ec;
  fs::path folder = fs::temp_directory_path(ec) /
                    ("prefs-" + std::to_string(::getpid()) + "-" + std::to_string(throughCopies.fetch_add(1)));
  if (ec || !fs::create_directory(folder, ec)) return nullptr;
  throughCopy_ = folder.string();
  const std::string copy = (folder / "prefs.db").string();
  fs::copy_file(path_, copy, ec);
  if (!ec) fs::copy_file(path_ + "-wal", copy + "-wal", ec);
  sqlite3* db = nullptr;
  if (ec || sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

void PrefsFile::warnNotSaving(const std::string& why) {
  reportFailure(why, "progress is not being saved: " + path_ + " cannot be written (" + why +
                         "); playing on from it read-only, changes are kept in memory and saving is retried");
}

// After a damaged save was moved aside: the last good copy takes its place, when there is one.
// A hard link, so a new save another program made meanwhile is never replaced.
bool PrefsFile::restoreCopy() {
  const std::string copy = copyPath();
  struct stat st {};
  if (::stat(copy.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const std::string tmp = path_ + ".restore-" + std::to_string(::getpid());
  std::error_code ec;
  fs::copy_file(copy, tmp, fs::copy_options::overwrite_existing, ec);
  if (!ec) {
    int fd = ::open(tmp.c_str(), O_RDONLY);
    if (fd >= 0) {
      ::fsync(fd);
      ::close(fd);
    }
    if (::link(tmp.c_str(), path_.c_str()) != 0) {
      int err = errno;
      if (err == EEXIST) ec = std::make_error_code(std::errc::file_exists);
      else if (::rename(tmp.c_str(), path_.c_str()) != 0) ec = std::error_code(err, std::generic_category());
    }
  }
  std::error_code gone;
  fs::remove(tmp, gone);
  if (ec == std::errc::file_exists) return false;  // another program started a new save
  if (ec) {
    Log::error("prefs: could not load the last good copy " + copy + ": " + ec.message());
    return false;
  }
  Log::warning("prefs: loaded the last good copy of " + path_ + ", made " + stamp("%Y-%m-%d %H:%M:%S", st.st_mtime) +
               " (" + copy + ")");
  return true;
}

PrefsFile::Check PrefsFile::failed(sqlite3* db, int rc, std::string* why) {
  *why = sqlite3_errmsg(db);
  return damaged(rc) ? Check::Damaged : busy(rc) ? Check::Busy : Check::Unavailable;
}

PrefsFile::Check PrefsFile::prepare(sqlite3* db, bool writable, std::string* why) {
  // A file that is not a database, or a damaged one, fails here.
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
  if (rc != SQLITE_OK) return failed(db, rc, why);
  rc = sqlite3_step(st);
  Check c = rc != SQLITE_ROW ? failed(db, rc, why) : bytes(st, 0) == "ok" ? Check::Ok : Check::Damaged;
  if (c == Check::Damaged && rc == SQLITE_ROW) *why = bytes(st, 0);
  sqlite3_finalize(st);
  if (c != Check::Ok) return c;
  if (!writable) {
    std::string columns;
    return shapeOf(db, &rc, &columns) == Shape::Missing && rc == SQLITE_OK ? Check::NoTable : Check::Ok;
  }
  if (sqlite3_db_readonly(db, "main") == 0) {
    rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_READONLY) return failed(db, rc, why);
    exec(db, "PRAGMA synchronous=NORMAL");
  }
  return ensureTable(db, why);
}

// NoTable when missing; one of another shape (without key, kind and value) is kept under a
// dated name and a fresh one made, so saving works again.
PrefsFile::Check PrefsFile::ensureTable(sqlite3* db, std::string* why) {
  int rc = SQLITE_OK;
  std::string columns;
  Shape found = shapeOf(db, &rc, &columns);
  if (rc != SQLITE_OK) return failed(db, rc, why);
  if (found == Shape::Ours) return Check::Ok;
  if (found == Shape::Missing) return Check::NoTable;
  rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failed(db, rc, why);
  found = shapeOf(db, &rc, &columns);  // another program may have mended it meanwhile
  const std::string base = "prefs_moved_" + stamp("%Y%m%d_%H%M%S");
  std::string aside = base;
  if (rc == SQLITE_OK && found == Shape::Other) {
    for (int n = 1;; ++n) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name = ?", -1, &st, nullptr);
      sqlite3_bind_text(st, 1, aside.data(), static_cast<int>(aside.size()), SQLITE_TRANSIENT);
      bool taken = sqlite3_step(st) == SQLITE_ROW;
      sqlite3_finalize(st);
      if (!taken) break;
      aside = base + "_" + std::to_string(n);
    }
    std::string rename = "ALTER TABLE prefs RENAME TO \"" + aside + "\"";
    rc = sqlite3_exec(db, rename.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
  } else if (rc == SQLITE_OK && found == Shape::Missing) {
    rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Check c = failed(db, rc, why);
    exec(db, "ROLLBACK");
    return c;
  }
  if (found == Shape::Other)
    Log::warning("prefs: the prefs table in " + path_ + " has another shape (" + columns + "); kept it as table " +
                 aside + " and started a fresh one");
  return Check::Ok;
}

// Keeps an unusable save for inspection instead of overwriting it. False when it stays.
bool PrefsFile::moveAside(const std::string& problem, unsigned long long device, unsigned long long inode) {
  // Another program may have moved it already and made a new one: that one is not ours to move.
  struct stat now {};
  if (::stat(path_.c_str(), &now) != 0 || now.st_dev != device || now.st_ino != inode) return true;
  const std::string aside = prefs::freeName(path_ + ".corrupt-" + stamp("%Y%m%d-%H%M%S"));
  std::error_code ec;
  fs::rename(path_, aside, ec);
  if (ec) {
    reportFailure(problem, path_ + " " + problem + " and could not be moved aside: " + ec.message() +
                               " (keeping the store in memory)");
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ec2;
    if (fs::exists(path_ + suffix, ec2)) fs::rename(path_ + suffix, aside + suffix, ec2);
  }
  const bool copied = fs::exists(copyPath(), ec);  // then the copy takes its place
  Log::warning("prefs: " + path_ + " " + problem + "; moved to " + aside + (copied ? "" : ", starting a new store"));
  return true;
}

// ---- rows -----------------------------------------------------------------------------------

// A number of its kind in another form (text "777" or " +777", a real 777.0 for an int) is
// read as that number and stored again as one; any other row that cannot be read as it was
// written is skipped with a log line (its key reads as the default) and stays in the file
// until its key is written. A key changed here keeps its value unless another program changed
// the file's since.
PrefsFile::Loaded PrefsFile::load(PrefsMap& map) {
  Loaded out;
  if (!db_) return out;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
    std::string columns;
    int rc = SQLITE_OK;
    const bool none = readOnly_ && shapeOf(db_, &rc, &columns) == Shape::Missing && rc == SQLITE_OK;
    if (!none) Log::error("prefs: cannot read " + path_ + ": " + sqlite3_errmsg(db_));
    out.whole = none;
    return out;
  }
  int skipped = 0, retyped = 0, theirs = 0;
  auto skip = [&](const std::string& what) {
    if (++skipped <= 20) Log::warning("prefs: " + path_ + ": " + what + "; skipped");
  };
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (sqlite3_column_type(st, 0) == SQLITE_NULL) {
      skip("a row has no key");
      continue;
    }
    std::string key = bytes(st, 0);
    if (key.find('\0') != std::string::npos || key.size() > PrefsMap::kMaxBytes) {
      skip("the key " + shown(key) + " holds a NUL byte or is too long");
      continue;
    }
    if (sqlite3_column_type(st, 1) == SQLITE_NULL) {
      skip(shown(key) + " has no kind");
      map.holdUnreadable(key);
      continue;
    }
    std::string kind = bytes(st, 1);
    int type = sqlite3_column_type(st, 2);
    PrefsMap::Value v{Kind::String, 0, 0, {}};
    std::string problem, form;
    if (kind == "int") {
      v.kind = Kind::Int;
      sqlite3_int64 i = sqlite3_column_int64(st, 2);
      double d = sqlite3_column_double(st, 2);
      if (type == SQLITE_TEXT && PrefsMap::textAsInt(bytes(st, 2), &v.i)) form = "text \"" + bytes(st, 2).substr(0, 40) + "\"";
      else if (type == SQLITE_FLOAT && d >= INT_MIN && d <= INT_MAX && d == std::floor(d)) {
        v.i = static_cast<int>(d);
        form = "the real " + std::to_string(d);
      } else if (type != SQLITE_INTEGER) problem = "holds " + std::string(typeName(type)) + ", not an int";
      else if (i < INT_MIN || i > INT_MAX) problem = "holds " + std::to_string(i) + ", outside the int range";
      else v.i = static_cast<int>(i);
    } else if (kind == "float") {
      v.kind = Kind::Float;
      double d = sqlite3_column_double(st, 2);
      if (type == SQLITE_TEXT && PrefsMap::textAsFloat(bytes(st, 2), &v.f)) form = "text \"" + bytes(st, 2).substr(0, 40) + "\"";
      else if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) problem = "holds " + std::string(typeName(type)) + ", not a float";
      else if (std::isnan(d) || (std::isfinite(d) && std::fabs(d) > FLT_MAX)) problem = "holds a number outside the float range";
      else v.f = static_cast<float>(d);
    } else if (kind == "string") {
      if (type != SQLITE_TEXT && type != SQLITE_BLOB) problem = "holds " + std::string(typeName(type)) + ", not a string";
      else if (static_cast<size_t>(sqlite3_column_bytes(st, 2)) > PrefsMap::kMaxBytes) problem = "holds an over-long string";
      else v.s = bytes(st, 2);
    } else {
      problem = "has the unknown kind " + shown(kind);
    }
    if (!problem.empty()) {
      skip(shown(key) + " " + problem);
      map.holdUnreadable(key);
      continue;
    }
    ++out.rows;
    const std::string named = shown(key);
    PrefsMap::Taken taken = map.takeStored(key, std::move(v));
    if (taken == PrefsMap::Taken::TheirsWon && ++theirs <= 20)
      Log::warning("prefs: " + named + " was changed in " + path_ +
                   " by another program meanwhile; kept its stored value over this run's change");
    if (!form.empty() && taken == PrefsMap::Taken::Taken) {
      if (++retyped <= 20)
        Log::warning("prefs: " + path_ + ": " + named + " holds its " + kind + " as " + form + "; read as that " + kind +
                     " and stored again as one");
      map.markDirty(key);
    }
  }
  out.whole = rc == SQLITE_DONE;
  if (rc != SQLITE_DONE) Log::error("prefs: could only read part of " + path_ + ": " + sqlite3_errmsg(db_));
  if (skipped > 20) Log::warning("prefs: " + path_ + ": " + std::to_string(skipped) + " rows skipped in all");
  if (retyped > 20) Log::warning("prefs: " + path_ + ": " + std::to_string(retyped) + " numbers read from other forms in all");
  if (theirs > 20) Log::warning("prefs: " + path_ + ": " + std::to_string(theirs) + " keys changed by another program in all");
  sqlite3_finalize(st);
  return out;
}

bool PrefsFile::save(PrefsMap& map, int lockWaitMs) {
  sqlite3_busy_timeout(db_, lockWaitMs);
  bool ok = exec(db_, "BEGIN IMMEDIATE");
  if (ok && map.clearPending()) ok = exec(db_, "DELETE FROM prefs");
  // A stored value that could not be read is kept before its key is written over.
  std::vector<std::pair<std::string, bool>> kept;  // and whether a row was there to keep
  sqlite3_stmt* keep = nullptr;
  for (const std::string& key : map.dirtyKeys()) {
    if (!ok || !map.holdsUnreadable(key)) continue;
    if (!keep) {
      ok = exec(db_, "CREATE TABLE IF NOT EXISTS prefs_unreadable(key TEXT, kind TEXT, value, time TEXT)") &&
           sqlite3_prepare_v2(db_, "INSERT INTO prefs_unreadable SELECT key, kind, value, ?2 FROM prefs WHERE key = ?1", -1,
                              &keep, nullptr) == SQLITE_OK;
      if (!ok) break;
    }
    const std::string now = stamp("%Y-%m-%d %H:%M:%S");
    sqlite3_reset(keep);
    sqlite3_bind_text(keep, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(keep, 2, now.data(), static_cast<int>(now.size()), SQLITE_TRANSIENT);
    ok = sqlite3_step(keep) == SQLITE_DONE;
    kept.emplace_back(key, sqlite3_changes(db_) > 0);
  }
  sqlite3_finalize(keep);
  // By name: other columns of a row stay as they are.
  sqlite3_stmt* update = nullptr;
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* del = nullptr;
  ok = ok && sqlite3_prepare_v2(db_, "UPDATE prefs SET kind = ?2, value = ?3 WHERE key = ?1", -1, &update, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_prepare_v2(db_, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &insert, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &del, nullptr) == SQLITE_OK;
  for (auto it = map.dirtyKeys().begin(); ok && it != map.dirtyKeys().end(); ++it) {
    const PrefsMap::Value* v = map.find(*it);
    for (sqlite3_stmt* st : {v ? update : del, insert}) {
      sqlite3_reset(st);
      sqlite3_bind_text(st, 1, it->data(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
      if (v) {
        sqlite3_bind_text(st, 2, PrefsMap::kindName(v->kind), -1, SQLITE_STATIC);
        switch (v->kind) {
          case Kind::Int: sqlite3_bind_int(st, 3, v->i); break;
          case Kind::Float: sqlite3_bind_double(st, 3, v->f); break;
          case Kind::String:
            sqlite3_bind_text(st, 3, v->s.data(), static_cast<int>(v->s.size()), SQLITE_TRANSIENT);
            break;
        }
      }
      ok = sqlite3_step(st) == SQLITE_DONE;
      if (!ok || !v || sqlite3_changes(db_) > 0) break;  // an update that met no row inserts
    }
  }
  sqlite3_finalize(update);
  sqlite3_finalize(insert);
  sqlite3_finalize(del);
  ok = ok && exec(db_, "COMMIT");
  if (!ok) {
    std::string why = sqlite3_errmsg(db_);
    exec(db_, "ROLLBACK");
    reportFailure(why, "could not save " + std::to_string(map.dirtyKeys().size()) + " keys to " + path_ + ": " + why +
                           " (will retry)");
    return false;
  }
  for (const auto& [key, stored] : kept) {
    if (stored)
      Log::warning("prefs: the stored value of " + shown(key) + " could not be read; kept it in table prefs_unreadable of " +
                   path_ + " before writing the key");
    map.releaseHeld(key);
  }
  if (!failing_.empty()) Log::info("prefs: saved to " + path_ + " again");
  failing_.clear();
  map.saved();
  return true;
}

// One line per run of failures with the same reason, not one a second.
void PrefsFile::reportFailure(const std::string& reason, const std::string& line) {
  if (reason == failing_) return;
  failing_ = reason;
  Log::error("prefs: " + line);
}

}  // namespace eng
