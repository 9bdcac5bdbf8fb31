// The menu's side of the cups screen: opening and closing its panel and its detail view.
#include "game/core/prefs_keys.h"
#include "game/menu/menu_controller.h"
#include "game/menu/menu_ui.h"
#include "game/progression/achievements.h"

namespace game::menu {

namespace {
constexpr float kCupsPanelFade = 0.1f;
constexpr float kDetailFade = 0.3f;
}  // namespace

void MenuController::playerCupsMode() {
  setActive(cupsPanelUpdated, true);
  fadeNamed("achievementsPanelUpdated", 1, kCupsPanelFade);
  cupsOpenFlag = true;
  if (achievements) achievements->cupsScreenUpdate();
}

void MenuController::closeCupsModeScreen() {
  if (cupsPanelUpdated) StartCoroutine("panelDeaktif", eng::Arg(cupsPanelUpdated));
  fadeNamed("achievementsPanelUpdated", 0, kCupsPanelFade);
  cupsOpenFlag = false;
}

void MenuController::closeCupsExplanationModeScreen() {
  if (cupsInformationUpdated) StartCoroutine("panelDeaktif", eng::Arg(cupsInformationUpdated));
  fadeNamed("cupsInformationUpdated", 0, kDetailFade);
  if (achievements) achievements->cupsGeriGit(eng::Prefs::GetInt(key::lastClickedCupId));
  cupsExplanationOpenFlag = false;
  if (achievements) achievements->updateArrows();
}

}  // namespace game::menu
