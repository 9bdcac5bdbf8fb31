// Event lists of UI controls: on-click, press, release and change lists, each entry a call
// by name on a behaviour (with its argument) or a callback from code.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/call.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {

// ---- the event list ----
struct UIEventBinding {
  Ref<Behaviour> target;
  std::string method;
  Arg argument;  // decimal text is parsed where the method takes a number
};

class UIEvent {
 public:
  UIEvent() = default;
  // Copies are deep, so a copied control's targets can be re-pointed by Instantiate.
  UIEvent(const UIEvent& o);
  UIEvent& operator=(const UIEvent& o);
  UIEvent(UIEvent&&) noexcept = default;
  UIEvent& operator=(UIEvent&&) noexcept = default;

  void add(Ref<Behaviour> target, std::string method, Arg argument = {});
  void add(std::function<void()> callback);
  void clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  int size() const { return static_cast<int>(entries_.size()); }
  // The call-by-name entries, in order (callbacks are skipped).
  std::vector<UIEventBinding> bindings() const;
  // Points the call-by-name entries aimed at `from` at `to`; returns how many moved.
  int retarget(const Behaviour& from, Behaviour& to);

  // Runs every entry in order. A target that is gone or lacks the method logs an error
  // once per entry and is skipped; errors inside a call are logged and the list goes on.
  // `sender` names the control in those lines.
  void fire(const Component& sender) const;

 private:
  struct Entry {
    UIEventBinding binding;
    std::function<void()> callback;
    bool reported = false;
  };
  // Shared so an entry outlives a list cleared by one of its own calls.
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace eng
