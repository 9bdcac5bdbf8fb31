#include "engine/services/prefs/prefs.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

namespace fs = std::filesystem;

// ---- opening and loading --------------------------------------------------------------------

PrefsStore::PrefsStore(std::string path) : path_(std::move(path)) {
  if (path_.empty()) return;
  open();
  load();
}

PrefsStore::~PrefsStore() {
  if (db_) {
    flush();
    sqlite3_close(db_);
  }
}

static bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void PrefsStore::open() {
  std::error_code ec;
  fs::path p(path_);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      std::string why = db_ ? sqlite3_errmsg(db_) : "cannot open";
      if (db_) sqlite3_close(db_);
      db_ = nullptr;
      if (attempt == 0 && fs::exists(p, ec)) { moveAside(why); continue; }
      Log::error("prefs: cannot open " + path_ + ": " + why + " (keeping the store in memory)");
      return;
    }
    sqlite3_busy_timeout(db_, 2000);
    bool ok = exec(db_, "PRAGMA journal_mode=WAL") && exec(db_, "PRAGMA synchronous=NORMAL");
    // A file that is not a database, or a damaged one, fails here.
    sqlite3_stmt* st = nullptr;
    if (ok && sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK) {
      ok = sqlite3_step(st) == SQLITE_ROW &&
           std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    } else {
      ok = false;
    }
    sqlite3_finalize(st);
    ok = ok && exec(db_,
                    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT CHECK (kind IN "
                    "('int','float','string')), value)");
    if (ok) return;
    std::string why = sqlite3_errmsg(db_);
    sqlite3_close(db_);
    db_ = nullptr;
    if (attempt == 0) moveAside(why);
  }
  Log::error("prefs: cannot create " + path_ + " (keeping the store in memory)");
}

// Keeps an unreadable save for inspection instead of overwriting it.
void PrefsStore::moveAside(const std::string& why) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  std::string aside = path_ + ".corrupt-" + stamp;
  std::error_code ec;
  for (int n = 1; fs::exists(aside, ec); ++n) aside = path_ + ".corrupt-" + stamp + "-" + std::to_string(n);
  fs::rename(path_, aside, ec);
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ec2;
    if (fs::exists(path_ + suffix, ec2)) fs::rename(path_ + suffix, aside + suffix, ec2);
  }
  if (ec)
    Log::warning("prefs: " + path_ + " is unreadable (" + why + ") and could not be moved aside: " + ec.message());
  else
    Log::warning("prefs: " + path_ + " is unreadable (" + why + "); moved to " + aside + ", starting a new store");
}

void PrefsStore::load() {
  if (!db_) return;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) return;
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    std::string kind = sqlite3_column_text(st, 1) ? reinterpret_cast<const char*>(sqlite3_column_text(st, 1)) : "";
    Value v;
    if (kind == "int") {
      v.kind = Kind::Int;
      v.i = sqlite3_column_int(st, 2);
    } else if (kind == "float") {
      v.kind = Kind::Float;
      v.f = static_cast<float>(sqlite3_column_double(st, 2));
    } else {
      v.kind = Kind::String;
      auto t = sqlite3_column_text(st, 2);
      v.s = t ? reinterpret_cast<const char*>(t) : "";
    }
    map_.insert_or_assign(std::move(key), std::move(v));
  }
  sqlite3_finalize(st);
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
void PrefsStore::markDirty(std::string_view key) {
  if (!db_ && path_.empty()) return;
  if (dirtyKeys_.find(key) == dirtyKeys_.end()) dirtyKeys_.emplace(key);
}
void PrefsStore::setInt(std::string_view key, int v) {
  Value* s = slot(key, Kind::Int);
  s->i = v;
  s->s.clear();
  markDirty(key);
}
void PrefsStore::setFloat(std::string_view key, float v) {
  Value* s = slot(key, Kind::Float);
  s->f = v;
  s->s.clear();
  markDirty(key);
}
void PrefsStore::setString(std::string_view key, std::string_view v) {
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

bool PrefsStore::flush() {
  if (!dirty()) return true;
  if (!db_) {
    if (path_.empty()) return true;
    open();  // a store that could not be opened is retried
    if (!db_) return false;
  }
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
    Log::error("prefs: could not save " + std::to_string(dirtyKeys_.size()) + " keys to " + path_ + ": " + why +
               " (will retry)");
    return false;
  }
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
