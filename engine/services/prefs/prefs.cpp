#include "engine/services/prefs/prefs.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/prefs/prefs_copier_internal.h"
#include "engine/services/prefs/prefs_file_internal.h"

namespace eng {

// ---- the store ------------------------------------------------------------------------------

// Opening does not wait for another copy of the program that writes the folder: it plays
// read-only and tries again at every flush.
PrefsStore::PrefsStore(std::string path) : path_(std::move(path)) {
  if (path_.empty()) return;
  map_.keepChanges(true);
  file_ = std::make_unique<PrefsFile>(path_);
  if (file_->open(kLockWaitMs, 0)) load();
}

PrefsStore::~PrefsStore() {
  if (file_ && dirty() && !flushWaiting(kLockWaitMs))
    Log::error("prefs: " + std::to_string(map_.dirtyKeys().size()) + " changed keys were not saved to " + path_);
  if (copier_) {
    copier_->wait();
    reportCopies();
    copier_.reset();
  }
}

bool PrefsStore::readOnly() const { return file_ && file_->readOnly(); }

// The rows of the file; after a read-only spell, the newer values another program saved
// meanwhile. A load that read rows is copied aside as the last good copy.
void PrefsStore::load() {
  const bool first = !loaded_;
  loaded_ = true;
  if (!map_.clearPending()) {
    PrefsFile::Loaded got = file_->load(map_);
    if (first || got.rows > 0) fromNothing_ = got.rows == 0;
    if (got.rows > 0 && got.whole) requestCopy();
  }
  map_.keepBefore(file_->readOnly());
}

void PrefsStore::requestCopy() {
  if (!file_ || !file_->isOpen() || file_->readOnly()) return;
  if (!copier_) copier_ = std::make_unique<PrefsCopier>(path_, copyPath());
  copier_->request(fromNothing_);
  fromNothing_ = false;
}

void PrefsStore::waitForCopy() {
  if (!copier_) return;
  copier_->wait();
  reportCopies();
}

void PrefsStore::reportCopies() {
  if (!copier_ || !copier_->hasReport()) return;
  for (auto& [level, line] : copier_->takeReports()) Log::write(level, line);
}

// ---- persistence ----------------------------------------------------------------------------

bool PrefsStore::flush() { return flushWaiting(0); }

bool PrefsStore::flushWaiting(int lockWaitMs) {
  if (!dirty() || !file_) return true;
  file_->closeIfWritable(lockWaitMs);  // it may be writable now
  if (!file_->isOpen()) {
    if (!file_->open(lockWaitMs, lockWaitMs)) return false;  // a store that could not be opened is retried
    load();
  }
  if (file_->readOnly()) return false;
  return file_->save(map_, lockWaitMs);
}

// A save that cannot be written is retried less often; a copy goes beside a flush at most
// once every kCopyEverySeconds, counted from the first flush (a load has just copied).
void PrefsStore::tick(double now) {
  reportCopies();
  if (!dirty() || now - lastFlush_ < 1.0) return;
  const bool readOnlyNow = readOnly();
  if (readOnlyNow && now - lastRetry_ < kReadOnlyRetrySeconds) return;
  lastFlush_ = now;
  if (readOnlyNow) lastRetry_ = now;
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
