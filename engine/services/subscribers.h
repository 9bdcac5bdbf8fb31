// A list of handlers for a service's event: each may belong to an object (it goes when
// the object does); raising calls a snapshot, so handlers may add or remove handlers, and
// a handler that throws is logged and the others still run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {

template <class... Args>
class Subscribers {
 public:
  using Handler = std::function<void(Args...)>;

  int add(Handler h, const Object* owner = nullptr) {
    entries_.push_back({next_, std::make_shared<Handler>(std::move(h)), owner ? owner->life() : nullptr});
    return next_++;
  }
  void remove(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void clear() { entries_.clear(); }
  int size() const { return static_cast<int>(entries_.size()); }

  // `what` names the event in error lines.
  void raise(const char* what, Args... args) {
    std::erase_if(entries_, [](const Entry& e) { return e.ownerLife && !e.ownerLife->alive; });
    auto snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (e.ownerLife && !e.ownerLife->alive) continue;
      try {
        (*e.fn)(args...);
      } catch (const std::exception& ex) {
        Log::error(std::string(what) + " handler failed: " + ex.what());
      }
    }
  }

 private:
  struct Entry {
    int id;
    std::shared_ptr<Handler> fn;
    std::shared_ptr<detail::Life> ownerLife;  // null: not owned
  };
  std::vector<Entry> entries_;
  int next_ = 1;
};

}  // namespace eng
