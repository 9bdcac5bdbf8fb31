// The store's last good copy: copies the save beside it on a thread of its own.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace eng {

// One copy at a time, with its own connection: the frame's connection is never shared, so a
// flush never waits for a copy. It does not log (the log belongs to the frame's thread): its
// outcome waits in takeReports() for the store to say.
class PrefsCopier {
 public:
  PrefsCopier(std::string path, std::string copy);
  ~PrefsCopier();  // a copy asked for is still made
  PrefsCopier(const PrefsCopier&) = delete;
  PrefsCopier& operator=(const PrefsCopier&) = delete;

  // ---- asking (no lock, no system call: a woken thread may take the frame's core) ----
  // keepOldFirst: the save started from nothing, so a last good copy that holds rows is kept
  // under a dated name before this copy replaces it.
  void request(bool keepOldFirst);
  // Until no copy is pending or running.
  void wait();

  // ---- what happened, for the log ----
  bool hasReport() const { return hasReport_.load(std::memory_order_acquire); }
  std::vector<std::pair<LogLevel, std::string>> takeReports();

 private:
  void run();
  std::string temporary() const;
  void sweep();
  std::string keepOld();
  std::string copyOnce();
  void say(LogLevel level, std::string line);

  static constexpr std::chrono::milliseconds kLook{200};
  const std::string path_;
  const std::string copy_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::atomic<bool> wanted_{false};
  std::atomic<bool> keepOld_{false};
  bool running_ = false, stop_ = false;
  bool swept_ = false;   // the worker's own
  std::string failing_;  // the worker's own: the last failure, until a copy works
  std::vector<std::pair<LogLevel, std::string>> reports_;
  std::atomic<bool> hasReport_{false};
  std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace eng
