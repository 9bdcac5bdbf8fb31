// Objects that show and hide with the one this sits on, wherever they hang in the hierarchy
// (a HUD panel that belongs to a world object).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"

namespace eng {

class ActiveLink : public Behaviour {
  ENG_COMPONENT(ActiveLink)
  bool wantsFrameCalls() const override { return false; }

  // Shown while this link is active and enabled, hidden otherwise.
  std::vector<Ref<GameObject>> linked;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void show(bool on);
};

}  // namespace eng
