/*
 * Runs a control's list of calls in the order they were added and gives each copied list entries
 * of its own. An entry is a call by name or a code callback, told apart by whether its callback is
 * set. A call may change the list or destroy the control, so firing holds the current entry by
 * shared pointer and checks the sender after each one.
 */
#include "engine/ui/event.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"

namespace eng {

UIEvent::UIEvent(const UIEvent& o) {
  entries_.reserve(o.entries_.size());
  // Copy-constructed in place: the target ref registers its final address with Instantiate.
  for (auto& e : o.entries_) entries_.push_back(std::make_shared<Entry>(*e));
}

UIEvent& UIEvent::operator=(const UIEvent& o) {
  // The copy is complete before the old entries are dropped.
  if (this != &o) *this = UIEvent(o);
  return *this;
}

void UIEvent::add(Ref<Behaviour> target, std::string method, Arg argument) {
  entries_.push_back(std::make_shared<Entry>(Entry{{std::move(target), std::move(method), std::move(argument)}, {}}));
}

void UIEvent::add(std::function<void()> callback) {
  // An empty function is refused: stored, it would pass for a call by name with no target.
  if (callback) entries_.push_back(std::make_shared<Entry>(Entry{{}, std::move(callback)}));
}

std::vector<UIEventBinding> UIEvent::bindings() const {
  std::vector<UIEventBinding> out;
  for (auto& e : entries_)
    if (!e->callback) out.push_back(e->binding);
  return out;
}

int UIEvent::retarget(const Behaviour& from, Behaviour& to) {
  int moved = 0;
  for (auto& e : entries_)
    if (!e->callback && e->binding.target.get() == &from) {
      e->binding.target = Ref<Behaviour>(&to);
      // A new target may log its own failure once.
      e->reported = false;
      ++moved;
    }
  return moved;
}

void UIEvent::fire(const Component& sender) const {
  Engine* engine = Engine::currentOrNull();
  if (!engine || entries_.empty()) return;
  Ref<Component> self(const_cast<Component*>(&sender));
  // The size is read again each round, so entries added by a call run in this same firing and a
  // cleared list ends it.
  for (size_t i = 0; i < entries_.size(); ++i) {
    std::shared_ptr<Entry> e = entries_[i];  // survives the list being changed by the call
    if (e->callback) {
      engine->guarded(&sender, "event callback", [&] { e->callback(); });
    } else {
      const UIEventBinding& b = e->binding;
      Behaviour* target = b.target.get();
      const MethodTable* table = target ? target->methodTable() : nullptr;
      if (!target || !table || !table->find(b.method)) {
        if (!e->reported) {
          e->reported = true;
          Log::error(describe(sender) + ": " +
                     (target ? describe(*target) + " has no method '" + b.method + "'"
                             : "the target of '" + b.method + "' is none") +
                     "; the call is skipped");
        }
      } else {
        engine->guarded(target, b.method.c_str(), [&] { target->CallByName(b.method, b.argument); });
      }
    }
    if (!self) return;  // a call destroyed the control
  }
}

}  // namespace eng
