// The menu's side of the tournament: entering and leaving the mode, the tier panel, and the
// start of a bracket match through the jersey shop.
#include <string>

#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/menu/menu_controller.h"
#include "game/menu/menu_ui.h"
#include "game/menu/sibling_calls.h"
#include "game/progression/tournament_state.h"

namespace game::menu {

namespace {

constexpr float kTierPanelFade = 0.1f;
constexpr float kBracketFade = 0.3f;
constexpr float kCancelWait = 0.05f;

}  // namespace

// ---- entering and leaving ------------------------------------------------------------------------

void MenuController::startTournament() {
  // With this value set, selectGame treats a tile press as the choice of a tournament game instead
  // of opening its page.
  eng::Prefs::SetInt(key::tournamentMode, 1);
  const progression::TournamentState s = progression::readTournamentState("MenuController");
  // A run already under way skips the choice of a game: it goes on to the fixtures if a country
  // was chosen, otherwise to the country choice. Only without a run do the tiles turn into the
  // picker below.
  if (s.run != progression::TournamentRun::None) {
    if (s.countrySelected)
      FixturStarting();
    else
      chooseCountryOpen();
    return;
  }
  setActive(tournamentModeButton, false);
  setActive(championShipModeButton, false);
  setActive(tournamentMode_CancelButton, true);
  setActive(tournamentMode_SelectAGamesText, true);
  moveScrollBar(kScrollListTop);
}

void MenuController::cancelTournamentMode() { StartCoroutine("cancelTournamentModeNum"); }

eng::Routine MenuController::cancelTournamentModeNum() {
  // The tournament component on the same object resets its own state first; the buttons and the
  // list follow 0.05 seconds later.
  callSibling(*this, "TournamentMode", "resetTournamentMode");
  co_await eng::Wait(kCancelWait);
  setActive(tournamentModeButton, true);
  setActive(championShipModeButton, true);
  setActive(tournamentMode_CancelButton, false);
  setActive(tournamentMode_SelectAGamesText, false);
  moveScrollBar(kScrollListResting);
}

// Puts the tile screen back much as a cancel does, but at once and without resetTournamentMode, so
// the accepted tournament keeps its state.
void MenuController::tournamentAccepted() {
  setActive(tournamentModeButton, true);
  setActive(tournamentMode_CancelButton, false);
  setActive(tournamentMode_SelectAGamesText, false);
  moveScrollBar(kScrollListResting);
}

// ---- the tier panel ----------------------------------------------------------------------------------

void MenuController::tournamentModePanelIn() {
  openPanel(tournamentModePanel, tournamentModePanelOpenFlag, kTierPanelFade, "tournamentModePanel");
  // selectGame stored this name just before it opened the panel. The label and its shadow child
  // get the same escaped text.
  const std::string name = eng::Prefs::GetString(key::lastSelectedTournamentGameName);
  setLabel(tournamentModeCurrentGameName, eng::UILabel::escape(name));
  if (tournamentModeCurrentGameName)
    if (eng::Transform* shadow = tournamentModeCurrentGameName->transform().Find("tournamentheaderLeftPartShad"))
      setLabel(&shadow->gameObject(), eng::UILabel::escape(name));
}

void MenuController::tournamentModePanelOut() {
  closePanel(tournamentModePanel, tournamentModePanelOpenFlag, kTierPanelFade, "tournamentModePanel");
}

// Closes the panel and gives up the mode as well, whereas tournamentModePanelOut leaves the
// tournament mode on.
void MenuController::tournamentModePanelOut2() {
  tournamentModePanelOut();
  cancelTournamentMode();
}

// ---- a bracket match: one human against bots, through the jersey shop ------------------------------------

void MenuController::startTournament2() { startBracketMatch(1); }
void MenuController::startTournament3() { startBracketMatch(2); }

// Stores which of the two fixture rows was pressed, closes the fixture panel and sets up a match
// for one human before the shop opens. The launch itself is not done here; the routine started
// last only opens the jersey page.
void MenuController::startBracketMatch(int row) {
  eng::Prefs::SetInt(key::tournamentLastClickedGameRow, row);
  setActive(getRewardButton, false);
  setActive(fiksturStartbuttonMatch1, false);
  setActive(fiksturStartbuttonMatch2, false);
  inFixtureOpenFlag = false;
  if (fixturPanel) StartCoroutine("panelDeaktif", eng::Arg(fixturPanel));
  fadeTo(fixturPanel, 0, kBracketFade);
  setActive(tournamentModeButton, true);
  // The player count lives in three places, the stored key, the member and the menu's display, and
  // all three are set to 1 so that they agree.
  eng::Prefs::SetInt(key::playerCount, 1);
  playerCount = eng::Prefs::GetInt(key::playerCount);
  UpdatePlayerCount("1");
  // Type 0 is the jersey page, the same one that startTournamentNum opens.
  eng::Prefs::SetInt(key::customizationType, 0);
  StartCoroutine("startTournamentNum");
}

eng::Routine MenuController::startTournamentNum() {
  // A shop visit made for customising alone (input mode 1) must not block the launch.
  eng::Prefs::SetInt(key::customizeInputMode, 0);
  openShop(kJerseyShop, true);
  co_await eng::NextFrame();
}

}  // namespace game::menu
