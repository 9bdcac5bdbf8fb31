// The KnockOut arena's rock thrower: while the match runs it sends a copy of its rock across
// the platform from one of its lanes every few seconds. A rock faces the way it rolls, which
// is the way it knocks a player; a rock that meets nobody is gone once it has crossed.
#pragma once

#include <vector>

#include "engine/core/eng.h"

namespace game::match {
class GameController;
}

namespace game::onebutton {

class RockLauncher : public eng::Behaviour {
  ENG_COMPONENT(RockLauncher)

 public:
  eng::Ref<match::GameController> GM;
  eng::Ref<eng::GameObject> rockTemplate;          // an inactive "Rock__" with its body
  std::vector<eng::Ref<eng::GameObject>> lanes;    // where rocks start, facing across
  float interval = 1.5f;                           // seconds between two rocks
  float speed = 12;                                // units a second
  float lifetime = 4;                              // seconds a rock lives

  static void registerMethods(eng::MethodTable& m);
  void Start() override;
  eng::Routine launchRock();
  // One rock from lane i (out of range: none).
  eng::GameObject* launchFrom(size_t lane);
};

}  // namespace game::onebutton
