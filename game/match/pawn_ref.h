// The controller's reference to one seat's pawn: typed for the pawn's own game code, and
// reachable as a plain pawn by the controller's per-game tables, so a game's pawn class may
// be only declared where the controller is compiled.
#pragma once

#include "engine/core/object.h"

namespace game::minigames {
class Pawn;
}

namespace game::match {

// ---- the untyped slot the per-game tables walk ----
class PawnSlot {
 public:
  minigames::Pawn* pawn() const { return ref_.get(); }
  explicit operator bool() const { return bool(ref_); }
  const eng::Ref<minigames::Pawn>& ref() const { return ref_; }

 protected:
  eng::Ref<minigames::Pawn> ref_;
};

// ---- the typed reference the scene sets and the game's code reads ----
template <class X>
class PawnRef : public PawnSlot {
 public:
  PawnRef() = default;
  PawnRef(X* p) { ref_ = eng::Ref<minigames::Pawn>(p); }
  PawnRef& operator=(X* p) {
    ref_ = eng::Ref<minigames::Pawn>(p);
    return *this;
  }
  X* get() const { return static_cast<X*>(ref_.get()); }
  X* operator->() const { return &deref(); }
  X& operator*() const { return deref(); }
  X& deref() const { return static_cast<X&>(*ref_); }
};

}  // namespace game::match
