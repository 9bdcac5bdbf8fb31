// The menu's side of the cups screen: opening and closing its panel and its detail view.
#include "game/core/prefs_keys.h"
#include "game/menu/menu_controller.h"
#include "game/progression/achievements.h"

namespace game::menu {

namespace {
constexpr float kCupsPanelFade = 0.1f;
constexpr float kDetailFade = 0.3f;
}  // namespace

void MenuController::playerCupsMode() {
  openPanel(cupsPanelUpdated, cupsOpenFlag, kCupsPanelFade, "achievementsPanelUpdated");
  if (achievements) achievements->cupsScreenUpdate();
}

void MenuController::closeCupsModeScreen() {
  closePanel(cupsPanelUpdated, cupsOpenFlag, kCupsPanelFade, "achievementsPanelUpdated");
}

void MenuController::closeCupsExplanationModeScreen() {
  closePanel(cupsInformationUpdated, cupsExplanationOpenFlag, kDetailFade, "cupsInformationUpdated");
  if (achievements) {
    achievements->cupsGeriGit(eng::Prefs::GetInt(key::lastClickedCupId));
    achievements->updateArrows();
  }
}

}  // namespace game::menu
