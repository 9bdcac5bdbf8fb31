#include "game/progression/tournament_mode.h"

#include <string>

#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/menu/menu_controller.h"
#include "game/menu/menu_ui.h"
#include "game/progression/gold_purse.h"
#include "game/progression/level.h"
#include "game/progression/tournament_state.h"
#include "game/shop/customization.h"

namespace game::progression {

namespace {

using TM = TournamentMode;
using game::menu::setActive;
using game::menu::setLabel;

constexpr float kEndResetWait = 1.0f;
// The in-progress markers: [0] to [2] on the tier buttons, [3] for any running tournament.
constexpr size_t kAnyTierMarker = 3;

}  // namespace

void TournamentMode::registerMethods(eng::MethodTable& m) {
  m.method("Tournament_1", &TM::Tournament_1);
  m.method("Tournament_2", &TM::Tournament_2);
  m.method("Tournament_3", &TM::Tournament_3);
  m.method("tournamentCheck", &TM::tournamentCheck);
  m.method("resetTournamentMode", &TM::resetTournamentMode);
  m.method("getRewardClaimTournament", &TM::getRewardClaimTournament);
  m.routine("successendTournament", &TM::successendTournament);
}

void TournamentMode::Awake() {
  if (eng::SceneManager::GetActiveScene().buildIndex != 0) return;
  MenuController = GetComponent<menu::MenuController>();
  resetTournamentMode();
}

void TournamentMode::resetTournamentMode() { resetTournamentModeKeys(); }

// ---- tiers ----------------------------------------------------------------------------------------

void TournamentMode::Tournament_1() { enterTier(1); }
void TournamentMode::Tournament_2() { enterTier(2); }
void TournamentMode::Tournament_3() { enterTier(3); }

void TournamentMode::enterTier(int n) {
  menu::MenuController* mc = MenuController.get();
  const TournamentTier* tier = tournamentTier(n);
  if (!mc || !tier) return;
  if (storedLevel() < tier->levelGate) {
    mc->levelNeededPanelOpen(tier->levelGate);
    return;
  }
  // A running tournament reopens where it stood, whatever its tier, for no fee; one whose
  // stored state cannot be read is neither reopened nor paid for again here.
  TournamentState s = readTournamentState(eng::describe(*this));
  if (s.run == TournamentRun::Unreadable) return;
  if (s.running()) {
    mc->tournamentModePanelOut();
    if (s.countrySelected) {
      eng::Log::info("sonradan girdin fikstur acildi");
      mc->FixturStarting();
    } else {
      mc->chooseCountryOpen();
    }
    return;
  }
  const int fee = tierAmounts(n).fee;
  if (purseGold() < fee) {
    mc->inInsuffGoldPanelOpen();
    return;
  }
  mc->CoinSpendingPlay();
  mc->tournamentModePanelOut();
  mc->chooseCountryOpen();
  spendGold(fee);
  if (auto* shop = GetComponent<shop::Customization>())
    for (const auto& label : shop->goldBarLabels) setLabel(label, purseGold());
  eng::Prefs::SetInt(key::is_in_tournament, 1);
  eng::Prefs::SetInt(key::whichTournament, n);
  tournamentCheck();
  mc->tournamentAccepted();
}

// ---- markers ----------------------------------------------------------------------------------------

void TournamentMode::tournamentCheck() {
  if (!MenuController) return;
  const auto& markers = MenuController->inProgressTournament;
  auto show = [&markers](size_t i, bool on) {
    if (i < markers.size()) setActive(markers[i], on);
  };
  TournamentState s = readTournamentState(eng::describe(*this));
  // A running tournament of no known tier leaves the markers as they are.
  if (s.run != TournamentRun::None && !tournamentTier(s.tier)) return;
  for (size_t i = 0; i <= kAnyTierMarker; ++i)
    show(i, s.run != TournamentRun::None && (i == kAnyTierMarker || i == static_cast<size_t>(s.tier - 1)));
}

// ---- the claim ----------------------------------------------------------------------------------------

// Pays once: the keys are cleared in the same step, so a second press, a reopened bracket or
// a scene change while the coins fly find no tournament to pay for.
void TournamentMode::getRewardClaimTournament() {
  menu::MenuController* mc = MenuController.get();
  if (!mc) return;
  TournamentState s = readTournamentState(eng::describe(*this));
  if (!s.running() || !decided(s.outcome())) {
    eng::Log::info(eng::describe(*this) + ": no decided tournament to claim");
    return;
  }
  auto* shown = menu::labelOf(mc->getRewardText);
  std::optional<int> prize = shown ? menu::parseInt(shown->text()) : std::nullopt;
  if (!prize) {
    eng::Log::warning(eng::describe(*this) + ": the prize label holds no whole number; nothing is claimed");
    return;
  }
  mc->goldVerExternal(*prize);
  mc->xpVerExternal(kTournamentClaimXp);
  endTournamentKeys();
  StartCoroutine("successendTournament");
}

eng::Routine TournamentMode::successendTournament() {
  co_await eng::Wait(kEndResetWait);
  menu::MenuController* mc = MenuController.get();
  if (!mc) co_return;
  for (const auto* g : {&mc->getRewardButton, &mc->fiksturStartbuttonMatch1, &mc->fiksturStartbuttonMatch2})
    setActive(*g, false);
  for (const auto& marker : mc->inProgressTournament) setActive(marker, false);
  mc->FixturClose();
}

}  // namespace game::progression
