#include "engine/services/prefs/prefs.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <filesystem>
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

std::string stamp(const char* format) {
  char out[32];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(out, sizeof out, format, &local);
  return out;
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

PrefsStore::PrefsStore(std::string path) : path_(std::move(path)) {
  if (path_.empty()) return;
  if (open(kLockWaitMs)) load();
}

PrefsStore::~PrefsStore() {
  if (!path_.empty() && dirty() && !flushWaiting(kLockWaitMs))
    Log::error("prefs: " + std::to_string(dirtyKeys_.size()) + " changed keys were not saved to " + path_);
  if (db_) sqlite3_close(db_);
}

// Opens the file and readies the table. A damaged file is moved aside and a new one made;
// a locked, busy or unreadable one is kept and tried again at the next flush.
bool PrefsStore::open(int lockWaitMs) {
  std::error_code ec;
  fs::path p(path_);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(lockWaitMs);
  for (int moved = 0; moved < 3;) {
    struct stat seen {};
    bool existed = ::stat(path_.c_str(), &seen) == 0;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      std::string why = db ? sqlite3_errmsg(db) : "out of memory";
      sqlite3_close(db);
      reportFailure(why, "cannot open " + path_ + ": " + why + " (keeping the store in memory, will retry)");
      return false;
    }
    sqlite3_busy_timeout(db, lockWaitMs);
    std::string why;
    Check c = prepare(db, &why);
    if (c == Check::Ok) {
      db_ = db;
      readOnly_ = sqlite3_db_readonly(db, "main") == 1;
      if (readOnly_) reportFailure("read-only", path_ + " is read-only: loading it, changes wait until it can be written");
      return true;
    }
    sqlite3_close(db);
    if (c == Check::Busy && std::chrono::steady_clock::now() < deadline) {
      // Some lock waits return at once instead of calling the busy handler.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    if (c != Check::Damaged || !existed) {
      const char* state = c == Check::Busy ? " is locked by another program" : " cannot be read";
      reportFailure(why, path_ + state + " (" + why + "); keeping it and the store in memory, will retry");
      return false;
    }
    if (!moveAside(why, seen.st_dev, seen.st_ino)) return false;
    ++moved;
  }
  reportFailure("cannot create", "cannot create " + path_ + " (keeping the store in memory)");
  return false;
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
  Log::warning("prefs: " + path_ + " is unreadable (" + why + "); moved to " + aside + ", starting a new store");
  return true;
}

// Reads every well-formed row. A row that cannot be read as it was written is skipped with
// a log line (its key reads as the default) and stays in the file untouched. Keys changed
// before a late load keep their newer values.
void PrefsStore::load() {
  loaded_ = true;
  if (!db_ || clearPending_) return;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
    Log::error("prefs: cannot read " + path_ + ": " + sqlite3_errmsg(db_));
    return;
  }
  int skipped = 0;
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
    if (kind == "int") {
      v.kind = Kind::Int;
      sqlite3_int64 i = sqlite3_column_int64(st, 2);
      if (type != SQLITE_INTEGER) problem = "holds " + std::string(typeName(type)) + ", not an int";
      else if (i < INT_MIN || i > INT_MAX) problem = "holds " + std::to_string(i) + ", outside the int range";
      v.i = static_cast<int>(i);
    } else if (kind == "float") {
      v.kind = Kind::Float;
      double d = sqlite3_column_double(st, 2);
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) problem = "holds " + std::string(typeName(type)) + ", not a float";
      else if (std::isnan(d) || (std::isfinite(d) && std::fabs(d) > FLT_MAX)) problem = "holds a number outside the float range";
      v.f = static_cast<float>(d);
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
    map_.insert_or_assign(std::move(key), std::move(v));
  }
  if (rc != SQLITE_DONE) Log::error("prefs: could only read part of " + path_ + ": " + sqlite3_errmsg(db_));
  if (skipped > 20) Log::warning("prefs: " + path_ + ": " + std::to_string(skipped) + " rows skipped in all");
  sqlite3_finalize(st);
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

PrefsStore::Value* PrefsStore::slot(std::string_view key, Kind kind) {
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
void PrefsStore::deleteKey(std::string_view key) {
  auto it = map_.find(key);
  if (it == map_.end()) return;
  map_.erase(it);
  markDirty(key);
}
void PrefsStore::deleteAll() {
  map_.clear();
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

void PrefsStore::tick(double now) {
  if (!dirty() || now - lastFlush_ < 1.0) return;
  lastFlush_ = now;
  flush();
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
