#include "engine/services/prefs/prefs_copier_internal.h"

#include <sqlite3.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "engine/services/prefs/prefs_internal.h"

namespace eng {

namespace fs = std::filesystem;

PrefsCopier::PrefsCopier(std::string path, std::string copy) : path_(std::move(path)), copy_(std::move(copy)) {
  thread_ = std::thread([this] { run(); });
}

PrefsCopier::~PrefsCopier() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void PrefsCopier::request(bool keepOldFirst) {
  if (keepOldFirst) keepOld_.store(true, std::memory_order_release);
  wanted_.store(true, std::memory_order_release);
}

void PrefsCopier::wait() {
  wake_.notify_one();
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [&] { return !wanted_.load(std::memory_order_acquire) && !running_; });
}

std::vector<std::pair<LogLevel, std::string>> PrefsCopier::takeReports() {
  std::lock_guard<std::mutex> lock(mutex_);
  hasReport_.store(false, std::memory_order_release);
  return std::move(reports_);
}

// Under the lock.
void PrefsCopier::say(LogLevel level, std::string line) {
  reports_.emplace_back(level, std::move(line));
  hasReport_.store(true, std::memory_order_release);
}

void PrefsCopier::run() {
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
    std::string kept;
    std::string why = keepOld_.load(std::memory_order_acquire) ? keepOld() : std::string();
    if (why.rfind("kept ", 0) == 0) std::swap(kept, why);
    if (why.empty()) why = copyOnce();
    if (why.empty()) keepOld_.store(false, std::memory_order_release);
    lock.lock();
    running_ = false;
    if (!kept.empty())
      say(LogLevel::Warning, "prefs: " + path_ + " started from nothing; " + kept + " before copying it");
    if (why != failing_) {
      if (why.empty()) say(LogLevel::Info, "prefs: copied " + path_ + " to " + copy_ + " again");
      else
        say(LogLevel::Error, "prefs: could not copy " + path_ + " to " + copy_ + ": " + why +
                                 " (the last good copy stays as it was; will retry)");
      failing_ = why;
    }
    idle_.notify_all();
  }
}

// Its own name: another program, or another store of this one, may be copying too.
std::string PrefsCopier::temporary() const {
  return copy_ + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this));
}

// Temporary copies left by programs that were killed while copying.
void PrefsCopier::sweep() {
  swept_ = true;
  std::error_code ec;
  fs::path copy(copy_);
  const std::string prefix = copy.filename().string() + ".tmp-";
  fs::path folder = copy.has_parent_path() ? copy.parent_path() : fs::path(".");
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    std::string_view owner = std::string_view(name).substr(prefix.size());
    owner = owner.substr(0, owner.find('-'));
    int pid = 0;
    auto [end, bad] = std::from_chars(owner.data(), owner.data() + owner.size(), pid);
    if (bad != std::errc() || end != owner.data() + owner.size() || pid <= 0) continue;
    if (::kill(pid, 0) != 0 && errno == ESRCH) {
      std::error_code gone;
      fs::remove(it->path(), gone);
    }
  }
}

// The last good copy of an earlier save is not replaced by the first copy of a new one: a copy
// that may hold rows is renamed aside. "kept ..." when it was, empty when there was nothing to
// keep, else why it could not be kept.
std::string PrefsCopier::keepOld() {
  std::error_code ec;
  if (!fs::exists(copy_, ec)) return {};
  sqlite3* db = nullptr;
  long long rows = -1;
  if (sqlite3_open_v2(copy_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      rows = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  if (rows == 0) return {};
  const std::string aside = prefs::freeName(copy_ + "-" + prefs::stamp("%Y%m%d-%H%M%S"));
  fs::rename(copy_, aside, ec);
  if (ec) return "could not keep the earlier copy as " + aside + ": " + ec.message();
  return "kept the last good copy of the earlier save as " + aside;
}

// One whole copy: written under a temporary name, checked, then renamed over the last one,
// so the copy beside the save is always a whole database. Empty when it worked, else why not.
std::string PrefsCopier::copyOnce() {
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
    prefs::exec(dst, "PRAGMA journal_mode=OFF");
    prefs::exec(dst, "PRAGMA synchronous=OFF");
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
    if (why.empty() && !prefs::exec(dst, "PRAGMA journal_mode=DELETE")) why = sqlite3_errmsg(dst);
    if (why.empty()) {
      sqlite3_stmt* st = nullptr;
      std::string check;
      if (sqlite3_prepare_v2(dst, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        check = prefs::bytes(st, 0);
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

}  // namespace eng
