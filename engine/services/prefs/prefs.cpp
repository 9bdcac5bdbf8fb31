#include "engine/services/prefs/prefs.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

namespace fs = std::filesystem;

// ---- opening and loading --------------------------------------------------------------------

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT CHECK (kind IN ('int','float','string')), "
    "value)";

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// What an SQLite failure says about the file: only these two mean it is not a database.
bool damaged(int rc) { return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT; }
bool busy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

std::string stamp(const char* format, std::time_t at = std::time(nullptr)) {
  char out[32];
  std::tm local{};
  localtime_r(&at, &local);
  std::strftime(out, sizeof out, format, &local);
  return out;
}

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

// Text that reads whole and cleanly as a number of the kind: nothing before or after it,
// inside the kind's range, finite.
bool wholeInt(std::string_view text, int* out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}
bool wholeFloat(std::string_view text, float* out) {
  double d = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(d) || std::fabs(d) > FLT_MAX)
    return false;
  *out = static_cast<float>(d);
  return true;
}

// A key as a log line shows it: cut short, NUL bytes visible.
std::string shown(std::string_view key) {
  std::string out = "'";
  for (char c : key.substr(0, 60)) out += c == '\0' ? std::string("\\0") : std::string(1, c);
  return out + (key.size() > 60 ? "...'" : "'");
}

std::string bytes(sqlite3_stmt* st, int col) {
  const void* p = sqlite3_column_blob(st, col);
  return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string();
}

const char* kindName(PrefsStore::Kind k) {
  switch (k) {
    case PrefsStore::Kind::Int: return "int";
    case PrefsStore::Kind::Float: return "float";
    case PrefsStore::Kind::String: return "string";
  }
  return "?";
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

}  // namespace

// ---- the last good copy, on its own thread --------------------------------------------------

// Copies the save when asked, one copy at a time, with its own connection: the frame's
// connection is never shared, so a flush never waits for a copy. It does not log (the log
// belongs to the frame's thread): its outcome waits in report() for the store to say.
class PrefsStore::Copier {
 public:
  Copier(std::string path, std::string copy) : path_(std::move(path)), copy_(std::move(copy)) {
    thread_ = std::thread([this] { run(); });
  }
  ~Copier() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;  // a copy asked for is still made
    }
    wake_.notify_all();
    thread_.join();
  }
  // The frame asks: no lock and no system call (a woken thread may take the frame's core);
  // the copier looks every kLook.
  void request() { wanted_.store(true, std::memory_order_release); }
  void wait() {
    wake_.notify_one();
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [&] { return !wanted_.load(std::memory_order_acquire) && !running_; });
  }
  // A line for the log when the outcome changed (a failure, or success after failures).
  bool hasReport() const { return hasReport_.load(std::memory_order_acquire); }
  std::string takeReport() {
    std::lock_guard<std::mutex> lock(mutex_);
    hasReport_.store(false, std::memory_order_release);
    return std::move(report_);
  }

 private:
  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait_for(lock, kLook, [&] { return wanted_.load(std::memory_order_acquire) || stop_; });
      if (!wanted_.exchange(false, std::memory_order_acq_rel)) {
        if (stop_) return;
        continue;
      }
      running_ = true;
      lock.unlock();
      if (!swept_) sweep();
      std::string why = copyOnce();
      lock.lock();
      running_ = false;
      if (why != failing_) {
        report_ = why.empty() ? "prefs: copied " + path_ + " to " + copy_ + " again"
                              : "prefs: could not copy " + path_ + " to " + copy_ + ": " + why +
                                    " (the last good copy stays as it was; will retry)";
        hasReport_.store(true, std::memory_order_release);
        failing_ = why;
      }
      idle_.notify_all();
    }
  }

  // Its own name: another program, or another store of this one, may be copying too.
  std::string temporary() const {
    return copy_ + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this));
  }

  // Temporary copies left by programs that were killed while copying.
  void sweep() {
    swept_ = true;
    std::error_code ec;
    fs::path copy(copy_);
    const std::string prefix = copy.filename().string() + ".tmp-";
    fs::path folder = copy.has_parent_path() ? copy.parent_path() : fs::path(".");
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
      std::string name = it->path().filename().string();
      if (name.compare(0, prefix.size(), prefix) != 0) continue;
      std::string_view owner = std::string_view(name).substr(prefix.size());
      int pid = 0;
      if (!wholeInt(owner.substr(0, owner.find('-')), &pid) || pid <= 0) continue;
      if (::kill(pid, 0) != 0 && errno == ESRCH) {
        std::error_code gone;
        fs::remove(it->path(), gone);
      }
    }
  }

  // One whole copy: written under a temporary name, checked, then renamed over the last one,
  // so the copy beside the save is always a whole database. Empty when it worked, else why not.
  std::string copyOnce() {
    const std::string tmp = temporary();
    ::unlink(tmp.c_str());
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    std::string why;
    if (sqlite3_open_v2(path_.c_str(), &src, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      why = src ? sqlite3_errmsg(src) : "out of memory";
    } else if (sqlite3_open_v2(tmp.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      why = dst ? sqlite3_errmsg(dst) : "out of memory";
    } else {
      sqlite3_busy_timeout(src, 200);
      // A temporary file needs no journal and no syncs: the rename makes it the copy whole, and
      // it is as lasting as the save itself (synchronous=NORMAL: a kill loses nothing).
      exec(dst, "PRAGMA journal_mode=OFF");
      exec(dst, "PRAGMA synchronous=OFF");
      sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
      if (!b) {
        why = sqlite3_errmsg(dst);
      } else {
        int rc = sqlite3_backup_step(b, -1);  // one read of the whole save: a consistent copy
        int done = sqlite3_backup_finish(b);
        if (rc != SQLITE_DONE) why = sqlite3_errstr(rc);
        else if (done != SQLITE_OK) why = sqlite3_errmsg(dst);
      }
      // The copy stands alone: no journal files beside it, for whoever opens it later.
      if (why.empty() && !exec(dst, "PRAGMA journal_mode=DELETE")) why = sqlite3_errmsg(dst);
      if (why.empty()) {
        sqlite3_stmt* st = nullptr;
        std::string check;
        if (sqlite3_prepare_v2(dst, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
          check = bytes(st, 0);
        sqlite3_finalize(st);
        if (check != "ok") why = "the copy does not check (" + (check.empty() ? sqlite3_errmsg(dst) : check) + ")";
      }
    }
    sqlite3_close(src);
    if (sqlite3_close(dst) != SQLITE_OK && why.empty()) why = "cannot close the copy";
    std::error_code ec;
    if (why.empty()) {
      fs::rename(tmp, copy_, ec);
      if (ec) why = ec.message();
    }
    if (!why.empty()) fs::remove(tmp, ec);
    return why;
  }

  static constexpr std::chrono::milliseconds kLook{200};
  const std::string path_;
  const std::string copy_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::atomic<bool> wanted_{false};
  bool running_ = false, stop_ = false;
  bool swept_ = false;        // the worker's own
  std::string failing_;       // the worker's own: the last failure, until a copy works
  std::string report_;
  std::atomic<bool> hasReport_{false};
  std::thread thread_;        // last: it starts once the rest is made
};

// ---- the store --------------------------------------------------------------------------------

PrefsStore::PrefsStore(std::string path) : path_(std::move(path)) {
  if (path_.empty()) return;
  if (open(kLockWaitMs)) load();
}

PrefsStore::~PrefsStore() {
  if (!path_.empty() && dirty() && !flushWaiting(kLockWaitMs))
    Log::error("prefs: " + std::to_string(dirtyKeys_.size()) + " changed keys were not saved to " + path_);
  if (copier_) {
    copier_->wait();
    reportCopies();
    copier_.reset();
  }
  if (db_) sqlite3_close(db_);
}

void PrefsStore::requestCopy() {
  if (path_.empty() || !db_ || readOnly_) return;
  if (!copier_) copier_ = std::make_unique<Copier>(path_, copyPath());
  copier_->request();
}

void PrefsStore::waitForCopy() {
  if (!copier_) return;
  copier_->wait();
  reportCopies();
}

void PrefsStore::reportCopies() {
  if (!copier_ || !copier_->hasReport()) return;
  std::string line = copier_->takeReport();
  if (line.find("could not") != std::string::npos) Log::error(line);
  else Log::info(line);
}

// Opens the file and readies the table. A damaged file is moved aside and a new one made;
// a locked, busy or unreadable one is kept and tried again at the next flush.
bool PrefsStore::open(int lockWaitMs) {
  std::error_code ec;
  fs::path p(path_);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(lockWaitMs);
  readOnly_ = false;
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
    Check c = prepare(db, &why);
    if (c == Check::Ok) {
      db_ = db;
      readOnly_ = sqlite3_db_readonly(db, "main") == 1;
      if (readOnly_) warnNotSaving("read-only");
      return true;
    }
    sqlite3_close(db);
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
    if (!moveAside(why, seen.st_dev, seen.st_ino)) return false;
    ++moved;
    if (!restored) restored = restoreCopy();
  }
  reportFailure("cannot create", "cannot create " + path_ + " (keeping the store in memory)");
  return false;
}

// Read-only, then immutable (when not even the shared-memory file can be made). On success
// the store plays from it and says once that progress is not being saved, and why.
bool PrefsStore::openReadOnly(const std::string& why) {
  for (const char* parameters : {"mode=ro", "immutable=1"}) {
    sqlite3* db = nullptr;
    const std::string uri = fileUri(path_, parameters);
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db, 200);
      std::string ignored;
      if (prepare(db, &ignored) == Check::Ok) {
        db_ = db;
        readOnly_ = true;
        warnNotSaving(why);
        return true;
      }
    }
    sqlite3_close(db);
  }
  return false;
}

void PrefsStore::warnNotSaving(const std::string& why) {
  reportFailure(why, "progress is not being saved: " + path_ + " cannot be written (" + why +
                         "); playing on from it read-only, changes are kept in memory and saving is retried");
}

// After a damaged save was moved aside: the last good copy takes its place, when there is one.
// A hard link, so a new save another program made meanwhile is never replaced.
bool PrefsStore::restoreCopy() {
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

PrefsStore::Check PrefsStore::failed(sqlite3* db, int rc, std::string* why) {
  *why = sqlite3_errmsg(db);
  return damaged(rc) ? Check::Damaged : busy(rc) ? Check::Busy : Check::Unavailable;
}

PrefsStore::Check PrefsStore::prepare(sqlite3* db, std::string* why) {
  // A file that is not a database, or a damaged one, fails here.
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
  if (rc != SQLITE_OK) return failed(db, rc, why);
  rc = sqlite3_step(st);
  Check c = rc != SQLITE_ROW ? failed(db, rc, why) : bytes(st, 0) == "ok" ? Check::Ok : Check::Damaged;
  if (c == Check::Damaged && rc == SQLITE_ROW) *why = bytes(st, 0);
  sqlite3_finalize(st);
  if (c != Check::Ok) return c;
  if (sqlite3_db_readonly(db, "main") == 0) {
    rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_READONLY) return failed(db, rc, why);
    exec(db, "PRAGMA synchronous=NORMAL");
  }
  return ensureTable(db, why);
}

// Makes the table when missing; one of another shape (not written by this store) is kept
// under a dated name and a fresh one made, so saving works again.
PrefsStore::Check PrefsStore::ensureTable(sqlite3* db, std::string* why) {
  auto shape = [&](int* rc) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    *rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs')", -1, &st, nullptr);
    if (*rc == SQLITE_OK) {
      int step;
      while ((step = sqlite3_step(st)) == SQLITE_ROW)
        out += bytes(st, 0) + ":" + std::to_string(sqlite3_column_int(st, 1)) + ";";
      if (step != SQLITE_DONE) *rc = step;
    }
    sqlite3_finalize(st);
    return out;
  };
  static const std::string kOurs = "key:1;kind:0;value:0;";
  int rc = SQLITE_OK;
  std::string found = shape(&rc);
  if (rc != SQLITE_OK) return failed(db, rc, why);
  if (found == kOurs) return Check::Ok;
  if (found.empty()) {
    rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Check::Ok : failed(db, rc, why);
  }
  rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failed(db, rc, why);
  found = shape(&rc);  // another program may have mended it meanwhile
  const std::string base = "prefs_moved_" + stamp("%Y%m%d_%H%M%S");
  std::string aside = base;
  if (rc == SQLITE_OK && found != kOurs) {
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
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Check c = failed(db, rc, why);
    exec(db, "ROLLBACK");
    return c;
  }
  if (found != kOurs)
    Log::warning("prefs: the prefs table in " + path_ + " has another shape (" + found + "); kept it as table " +
                 aside + " and started a fresh one");
  return Check::Ok;
}

// Keeps an unreadable save for inspection instead of overwriting it. False when it stays.
bool PrefsStore::moveAside(const std::string& why, unsigned long long device, unsigned long long inode) {
  // Another program may have moved it already and made a new one: that one is not ours to move.
  struct stat now {};
  if (::stat(path_.c_str(), &now) != 0 || now.st_dev != device || now.st_ino != inode) return true;
  std::string base = path_ + ".corrupt-" + stamp("%Y%m%d-%H%M%S");
  std::string aside = base;
  std::error_code ec;
  for (int n = 1; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(path_, aside, ec);
  if (ec) {
    reportFailure(why, path_ + " is unreadable (" + why + ") and could not be moved aside: " + ec.message() +
                           " (keeping the store in memory)");
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ec2;
    if (fs::exists(path_ + suffix, ec2)) fs::rename(path_ + suffix, aside + suffix, ec2);
  }
  const bool copied = fs::exists(copyPath(), ec);  // then the copy takes its place
  Log::warning("prefs: " + path_ + " is unreadable (" + why + "); moved to " + aside +
               (copied ? "" : ", starting a new store"));
  return true;
}

// Reads every well-formed row. A number of its kind written as text ("777" for an int) is
// read as that number and stored again as one; any other row that cannot be read as it was
// written is skipped with a log line (its key reads as the default) and stays in the file
// untouched. Keys changed before a late load keep their newer values. A load that read rows
// is copied aside as the last good copy.
void PrefsStore::load() {
  loaded_ = true;
  if (!db_ || clearPending_) return;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
    Log::error("prefs: cannot read " + path_ + ": " + sqlite3_errmsg(db_));
    return;
  }
  int skipped = 0, retyped = 0, rows = 0;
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
    if (key.find('\0') != std::string::npos || key.size() > kMaxBytes) {
      skip("the key " + shown(key) + " holds a NUL byte or is too long");
      continue;
    }
    if (dirtyKeys_.count(key)) continue;
    if (sqlite3_column_type(st, 1) == SQLITE_NULL) {
      skip(shown(key) + " has no kind");
      continue;
    }
    std::string kind = bytes(st, 1);
    int type = sqlite3_column_type(st, 2);
    Value v{Kind::String, 0, 0, {}};
    std::string problem;
    bool retype = false;
    if (kind == "int") {
      v.kind = Kind::Int;
      sqlite3_int64 i = sqlite3_column_int64(st, 2);
      if (type == SQLITE_TEXT && wholeInt(bytes(st, 2), &v.i)) retype = true;
      else if (type != SQLITE_INTEGER) problem = "holds " + std::string(typeName(type)) + ", not an int";
      else if (i < INT_MIN || i > INT_MAX) problem = "holds " + std::to_string(i) + ", outside the int range";
      else v.i = static_cast<int>(i);
    } else if (kind == "float") {
      v.kind = Kind::Float;
      double d = sqlite3_column_double(st, 2);
      if (type == SQLITE_TEXT && wholeFloat(bytes(st, 2), &v.f)) retype = true;
      else if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) problem = "holds " + std::string(typeName(type)) + ", not a float";
      else if (std::isnan(d) || (std::isfinite(d) && std::fabs(d) > FLT_MAX)) problem = "holds a number outside the float range";
      else v.f = static_cast<float>(d);
    } else if (kind == "string") {
      if (type != SQLITE_TEXT && type != SQLITE_BLOB) problem = "holds " + std::string(typeName(type)) + ", not a string";
      else if (static_cast<size_t>(sqlite3_column_bytes(st, 2)) > kMaxBytes) problem = "holds an over-long string";
      else v.s = bytes(st, 2);
    } else {
      problem = "has the unknown kind " + shown(kind);
    }
    if (!problem.empty()) {
      skip(shown(key) + " " + problem);
      continue;
    }
    if (retype) {
      if (++retyped <= 20)
        Log::warning("prefs: " + path_ + ": " + shown(key) + " holds its " + kind + " as text \"" +
                     bytes(st, 2).substr(0, 40) + "\"; read as that " + kind + " and stored again as one");
      markDirty(key);
    }
    ++rows;
    map_.insert_or_assign(std::move(key), std::move(v));
  }
  if (rc != SQLITE_DONE) Log::error("prefs: could only read part of " + path_ + ": " + sqlite3_errmsg(db_));
  if (skipped > 20) Log::warning("prefs: " + path_ + ": " + std::to_string(skipped) + " rows skipped in all");
  if (retyped > 20) Log::warning("prefs: " + path_ + ": " + std::to_string(retyped) + " numbers read from text in all");
  sqlite3_finalize(st);
  if (rows > 0 && rc == SQLITE_DONE) requestCopy();
}

// One line per run of failures with the same reason, not one a second.
void PrefsStore::reportFailure(const std::string& reason, const std::string& line) {
  if (reason == failing_) return;
  failing_ = reason;
  Log::error("prefs: " + line);
}

// ---- reads and writes ---------------------------------------------------------------------

int PrefsStore::getInt(std::string_view key, int def) const {
  auto it = map_.find(key);
  return it != map_.end() && it->second.kind == Kind::Int ? it->second.i : def;
}
float PrefsStore::getFloat(std::string_view key, float def) const {
  auto it = map_.find(key);
  return it != map_.end() && it->second.kind == Kind::Float ? it->second.f : def;
}
std::string PrefsStore::getString(std::string_view key, std::string_view def) const {
  auto it = map_.find(key);
  return it != map_.end() && it->second.kind == Kind::String ? it->second.s : std::string(def);
}
bool PrefsStore::hasKey(std::string_view key) const { return map_.find(key) != map_.end(); }

PrefsStore::Reading PrefsStore::readAs(std::string_view key, Kind kind) {
  auto it = map_.find(key);
  if (it == map_.end()) return Reading::Absent;
  Value& v = it->second;
  if (v.kind == kind) return Reading::Holds;
  Value read{kind, 0, 0, {}};
  const bool clean = v.kind == Kind::String && ((kind == Kind::Int && wholeInt(v.s, &read.i)) ||
                                                (kind == Kind::Float && wholeFloat(v.s, &read.f)));
  if (!clean) {
    if (unreadableSaid_.find(key) != unreadableSaid_.end()) return Reading::UnreadableAgain;
    unreadableSaid_.emplace(key);
    return Reading::Unreadable;
  }
  const std::string now = kind == Kind::Int ? std::to_string(read.i) : std::to_string(read.f);
  Log::warning("prefs: " + shown(key) + " held the text \"" + v.s.substr(0, 40) + "\"; read as the " + kindName(kind) +
               " " + now + " and stored again as one");
  v = std::move(read);
  markDirty(key);
  return Reading::Holds;
}

PrefsStore::Value* PrefsStore::slot(std::string_view key, Kind kind) {
  forgetUnreadable(key);
  auto it = map_.find(key);
  if (it == map_.end()) it = map_.emplace(std::string(key), Value{kind, 0, 0, {}}).first;
  it->second.kind = kind;
  return &it->second;
}
bool PrefsStore::acceptsKey(std::string_view key) const {
  if (key.find('\0') != std::string_view::npos) {
    Log::error("prefs: the key " + shown(key) + " holds a NUL byte; refused");
    return false;
  }
  if (key.size() > kMaxBytes) {
    Log::error("prefs: a key of " + std::to_string(key.size()) + " bytes is too long; refused");
    return false;
  }
  return true;
}
void PrefsStore::markDirty(std::string_view key) {
  if (!db_ && path_.empty()) return;
  if (dirtyKeys_.find(key) == dirtyKeys_.end()) dirtyKeys_.emplace(key);
}
void PrefsStore::setInt(std::string_view key, int v) {
  if (!acceptsKey(key)) return;
  Value* s = slot(key, Kind::Int);
  s->i = v;
  s->s.clear();
  markDirty(key);
}
void PrefsStore::setFloat(std::string_view key, float v) {
  // SQLite stores NaN as NULL: it would come back as something else.
  if (!acceptsKey(key)) return;
  if (std::isnan(v)) {
    Log::error("prefs: NaN for " + shown(key) + " refused; the key keeps its value");
    return;
  }
  Value* s = slot(key, Kind::Float);
  s->f = v;
  s->s.clear();
  markDirty(key);
}
void PrefsStore::setString(std::string_view key, std::string_view v) {
  if (!acceptsKey(key)) return;
  if (v.size() > kMaxBytes) {
    Log::error("prefs: a string of " + std::to_string(v.size()) + " bytes for " + shown(key) +
               " is too long; refused, the key keeps its value");
    return;
  }
  Value* s = slot(key, Kind::String);
  s->s.assign(v);
  markDirty(key);
}
void PrefsStore::forgetUnreadable(std::string_view key) {
  if (unreadableSaid_.empty()) return;
  auto it = unreadableSaid_.find(key);
  if (it != unreadableSaid_.end()) unreadableSaid_.erase(it);
}
void PrefsStore::setIntInMemory(std::string_view key, int v) {
  if (!acceptsKey(key)) return;
  Value* s = slot(key, Kind::Int);
  s->i = v;
  s->s.clear();
}
void PrefsStore::setFloatInMemory(std::string_view key, float v) {
  if (!acceptsKey(key) || std::isnan(v)) return;
  Value* s = slot(key, Kind::Float);
  s->f = v;
  s->s.clear();
}
void PrefsStore::deleteKey(std::string_view key) {
  forgetUnreadable(key);
  auto it = map_.find(key);
  if (it == map_.end()) return;
  map_.erase(it);
  markDirty(key);
}
void PrefsStore::deleteAll() {
  map_.clear();
  unreadableSaid_.clear();
  dirtyKeys_.clear();
  if (db_ || !path_.empty()) clearPending_ = true;
}

// ---- persistence ---------------------------------------------------------------------------

bool PrefsStore::flush() { return flushWaiting(0); }

bool PrefsStore::flushWaiting(int lockWaitMs) {
  if (!dirty() || path_.empty()) return true;
  if (db_ && readOnly_ && ::access(path_.c_str(), W_OK) == 0) {
    sqlite3_close(db_);  // it may be writable now
    db_ = nullptr;
  }
  if (!db_) {
    if (!open(lockWaitMs)) return false;  // a store that could not be opened is retried
    if (!loaded_) load();
  }
  if (readOnly_) return false;
  sqlite3_busy_timeout(db_, lockWaitMs);
  bool ok = exec(db_, "BEGIN IMMEDIATE");
  if (ok && clearPending_) ok = exec(db_, "DELETE FROM prefs");
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  ok = ok && sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?)", -1, &put, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr) == SQLITE_OK;
  for (auto it = dirtyKeys_.begin(); ok && it != dirtyKeys_.end(); ++it) {
    auto v = map_.find(*it);
    sqlite3_stmt* st = v == map_.end() ? del : put;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, it->data(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
    if (v != map_.end()) {
      switch (v->second.kind) {
        case Kind::Int:
          sqlite3_bind_text(st, 2, "int", -1, SQLITE_STATIC);
          sqlite3_bind_int(st, 3, v->second.i);
          break;
        case Kind::Float:
          sqlite3_bind_text(st, 2, "float", -1, SQLITE_STATIC);
          sqlite3_bind_double(st, 3, v->second.f);
          break;
        case Kind::String:
          sqlite3_bind_text(st, 2, "string", -1, SQLITE_STATIC);
          sqlite3_bind_text(st, 3, v->second.s.data(), static_cast<int>(v->second.s.size()), SQLITE_TRANSIENT);
          break;
      }
    }
    ok = sqlite3_step(st) == SQLITE_DONE;
  }
  sqlite3_finalize(put);
  sqlite3_finalize(del);
  ok = ok && exec(db_, "COMMIT");
  if (!ok) {
    std::string why = sqlite3_errmsg(db_);
    exec(db_, "ROLLBACK");
    reportFailure(why, "could not save " + std::to_string(dirtyKeys_.size()) + " keys to " + path_ + ": " + why +
                           " (will retry)");
    return false;
  }
  if (!failing_.empty()) Log::info("prefs: saved to " + path_ + " again");
  failing_.clear();
  dirtyKeys_.clear();
  clearPending_ = false;
  return true;
}

// A save that cannot be written is retried less often; a copy goes beside a flush at most
// once every kCopyEverySeconds, counted from the first flush (a load has just copied).
void PrefsStore::tick(double now) {
  reportCopies();
  if (!dirty() || now - lastFlush_ < 1.0) return;
  if (readOnly_ && now - lastRetry_ < kReadOnlyRetrySeconds) return;
  lastFlush_ = now;
  if (readOnly_) lastRetry_ = now;
  bool saved = flush();
  if (lastCopy_ < -1e8) {
    lastCopy_ = now;
  } else if (saved && now - lastCopy_ >= kCopyEverySeconds) {
    lastCopy_ = now;
    requestCopy();
  }
}

// ---- the game-facing facade ----------------------------------------------------------------

PrefsStore& Prefs::store() { return Engine::current().prefs(); }
int Prefs::GetInt(std::string_view k, int d) { return store().getInt(k, d); }
float Prefs::GetFloat(std::string_view k, float d) { return store().getFloat(k, d); }
std::string Prefs::GetString(std::string_view k, std::string_view d) { return store().getString(k, d); }
void Prefs::SetInt(std::string_view k, int v) { store().setInt(k, v); }
void Prefs::SetFloat(std::string_view k, float v) { store().setFloat(k, v); }
void Prefs::SetString(std::string_view k, std::string_view v) { store().setString(k, v); }
bool Prefs::HasKey(std::string_view k) { return store().hasKey(k); }
void Prefs::DeleteKey(std::string_view k) { store().deleteKey(k); }
void Prefs::DeleteAll() { store().deleteAll(); }
void Prefs::Save() { store().flush(); }

}  // namespace eng
