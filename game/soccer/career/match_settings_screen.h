// The screen between the jersey shop and the kick-off: it switches the power-ups and picks
// the weather of the next match ("powerUpStatus_", "weatherStatus_"), which the main script's
// match settings read at the start.
#pragma once

#include "engine/core/eng.h"

namespace game::soccer {

class MatchSettingsScreen : public eng::Behaviour {
  ENG_COMPONENT(MatchSettingsScreen)

  eng::Ref<eng::GameObject> powerUpsLabel, weatherLabel;

  static void registerMethods(eng::MethodTable& t);
  void OnEnable() override;

  void switchPowerUps();
  void nextWeather();

 private:
  void show();
};

}  // namespace game::soccer
