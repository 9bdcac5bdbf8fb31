/*
 * Passes the calls of the shared menu pieces on to the soccer scene's own objects. Gold,
 * experience, panels and open flags go to the main script, sounds to the effects object, and
 * screen changes to the menu script. Nothing is cached: each call looks its target up again and
 * does nothing, or answers false, when it is not found.
 */
#include "game/soccer/career/soccer_menu_host.h"

#include <string>

#include "game/core/prefs_keys.h"
#include "game/soccer/career/main_menu_script.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/match/sound.h"

namespace game::soccer {

namespace {
constexpr float kNewCupSoundWait = 0.5f;
}  // namespace

void SoccerMenuHost::registerMethods(eng::MethodTable& t) {
  t.method("goldVerExternal", &SoccerMenuHost::goldVerExternal);
  // newCupOpenPlayDelayed starts the routine by this same string, so the two must change together.
  t.routine("newCupOpenPlayNum", &SoccerMenuHost::newCupOpenPlayNum);
}

void SoccerMenuHost::goldVerExternal(int Gold) {
  MainScript* m = findMain();
  if (!m) return;
  // The coins fly from the first start marker to the first end marker; an empty list or an unset
  // first entry gives the origin instead, and the gold call is still made.
  auto first = [](const std::vector<eng::Ref<eng::GameObject>>& list) {
    return !list.empty() && list[0] ? list[0]->transform().position() : eng::Vector3{};
  };
  m->GoldVer(Gold, first(m->goldBarAnimsBaslangic), first(m->goldBarAnimsBitis), grantIcons);
}

void SoccerMenuHost::levelUpSoundInstant() {
  if (auto* fx = effects()) fx->unlockedform();
}
void SoccerMenuHost::levelBonusSoundInstant() {
  if (auto* fx = effects()) fx->playPopTake();
}
void SoccerMenuHost::newCupOpenPlayInstant() {
  if (auto* fx = effects()) fx->playPopInst();
}
// ---- the cups screen ----

bool SoccerMenuHost::cupsPickOpen() const {
  const MainScript* m = findMain();
  return m && m->cupsOpenFlag;
}

void SoccerMenuHost::cupsDetailOpened() {
  if (MainScript* m = findMain()) m->cupsExplanationOpenFlag = true;
}

void SoccerMenuHost::xpVerExternal(float Xp) {
  MainScript* m = findMain();
  if (!m) return;
  eng::GameObject* level = eng::GameObject::Find("levelPanel");
  // The stars are aimed at the level panel, or at the origin when there is none; the experience is
  // passed on either way.
  m->XpVer(Xp, level ? level->transform().position() : eng::Vector3{}, claimStars);
}

void SoccerMenuHost::ButtonClickPlay() {
  if (auto* fx = effects()) fx->PlayClick();
}

void SoccerMenuHost::closeCupsExplanationModeScreen() {
  if (auto* menu = findOn<MainMenuScript>("MainMenuButtonsPanel")) menu->closeCupsExplanationModeScreen();
}

void SoccerMenuHost::newCupOpenPlayDelayed() { StartCoroutine("newCupOpenPlayNum"); }

// Holds the sound back half a second, then plays it through the instant version, so both use the
// same effect.
eng::Routine SoccerMenuHost::newCupOpenPlayNum() {
  co_await eng::Wait(kNewCupSoundWait);
  newCupOpenPlayInstant();
}

void SoccerMenuHost::CoinSpendingPlay() {
  if (auto* fx = effects()) fx->coin_spending();
}

void SoccerMenuHost::shopOpenChanged(bool open) {
  if (MainScript* m = findMain()) m->redCostimizeEnable = open;
}

// One player dresses the blue team's two slots, two players (or the computer) all four.
int SoccerMenuHost::shopPlayerCount() const {
  int tab = eng::Prefs::GetInt(key::sira_customizePanel);
  // Tabs 2 and 3 give 4 slots, any other stored value gives 2.
  return tab == 2 || tab == 3 ? 4 : 2;
}

void SoccerMenuHost::shopNeedsLevel(int level) {
  MainScript* m = findMain();
  if (!m) return;
  m->careerPanel(MainScript::ClickLevel, true);
  setLabel("levelNeededLabel", "LEVEL " + std::to_string(level) + " NEEDED");
}

void SoccerMenuHost::inInsuffGoldPanelOpen() {
  if (MainScript* m = findMain()) m->insuffGold_formOpen();
}

void SoccerMenuHost::shopClosed(game::shop::ShopPage&) {
  if (auto* menu = findOn<MainMenuScript>("MainMenuButtonsPanel")) menu->backFromShop();
}

}  // namespace game::soccer
