/*
 * Keeps the power-up switch and the weather in the prefs and mirrors them on two labels. Both
 * handlers write their pref before calling show(), which reads it back, so a label shows what is
 * stored.
 */
#include "game/soccer/career/match_settings_screen.h"

#include <array>

#include "game/core/prefs_keys.h"
#include "game/soccer/match/soccer_common.h"

namespace game::soccer {

namespace {
// "powerUpStatus_" 0 on, 1 off; "weatherStatus_" 0 clear, 1 rain, 2 snow.
constexpr std::array<const char*, 3> kWeathers = {"WEATHER: CLEAR", "WEATHER: RAIN", "WEATHER: SNOW"};
int weather() {
  // A stored value outside 0 to 2 counts as clear, so the result can index kWeathers.
  int w = eng::Prefs::GetInt(key::weatherStatus_);
  return w >= 0 && w < static_cast<int>(kWeathers.size()) ? w : 0;
}
}  // namespace

void MatchSettingsScreen::registerMethods(eng::MethodTable& t) {
  t.method("switchPowerUps", &MatchSettingsScreen::switchPowerUps).method("nextWeather", &MatchSettingsScreen::nextWeather);
}

void MatchSettingsScreen::OnEnable() { show(); }

void MatchSettingsScreen::switchPowerUps() {
  eng::Prefs::SetInt(key::powerUpStatus_, eng::Prefs::GetInt(key::powerUpStatus_) == 0 ? 1 : 0);
  show();
}

void MatchSettingsScreen::nextWeather() {
  // Snow wraps to clear: (2 + 1) % 3 = 0.
  eng::Prefs::SetInt(key::weatherStatus_, (weather() + 1) % static_cast<int>(kWeathers.size()));
  show();
}

void MatchSettingsScreen::show() {
  setLabel(powerUpsLabel, eng::Prefs::GetInt(key::powerUpStatus_) == 0 ? "POWER-UPS: ON" : "POWER-UPS: OFF");
  setLabel(weatherLabel, kWeathers[static_cast<size_t>(weather())]);
}

}  // namespace game::soccer
