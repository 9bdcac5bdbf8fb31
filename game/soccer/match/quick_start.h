// Until the soccer menu arrives with the career screens: three buttons that start a match
// the way the menu's starts do (one player, two players, computer against computer); and
// the gate that lets only a visible control widget take touches and keys.
#pragma once

#include <vector>

#include "engine/core/eng.h"
#include "engine/ui/controls.h"

namespace game::soccer {

class QuickMatchStart : public eng::Behaviour {
  ENG_COMPONENT(QuickMatchStart)

  static void registerMethods(eng::MethodTable& m);

  void onePlayer();
  void twoPlayers();
  void cpuVsCpu();

 private:
  enum class Mode { OnePlayer, TwoPlayers, CpuVsCpu };
  void start(Mode mode);
};

// On each control widget: its buttons work only while the widget shows.
class ControlWidgetGate : public eng::Behaviour {
  ENG_COMPONENT(ControlWidgetGate)
  static constexpr int executionOrder = 60;

  void Start() override;
  void LateUpdate() override;

 private:
  std::vector<eng::Ref<eng::UIButton>> buttons_;
  bool shown_ = true;
};

}  // namespace game::soccer
