// The menu's side of the championship: the mode panel and the two reveal panels, the picks
// of the pick-five mode on the tiles, the start routines the shop's start buttons run, the
// reset and cancel of the picking, and the load of the first stage.
#include <string>

#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/menu/menu_controller.h"
#include "game/menu/menu_ui.h"
#include "game/menu/sibling_calls.h"
#include "game/progression/championship_mode.h"

namespace game::menu {

namespace {

using progression::ChampionshipMode;

constexpr float kPanelFade = 0.3f;
constexpr float kShopCloseWait = 0.5f;
constexpr float kCancelWait = 0.05f;

// Null when this object carries no ChampionshipMode; callers here test the result before they use
// it.
ChampionshipMode* championshipOf(MenuController& mc) { return mc.GetComponent<ChampionshipMode>(); }

}  // namespace

// ---- the picks ---------------------------------------------------------------------------------

void MenuController::openSelectedGameAnimation(eng::GameObject* tile, int n) {
  // A missing tile is ignored, so callers may pass an empty reference's pointer straight through.
  if (!tile) return;
  if (eng::Transform* bg = tile->transform().Find("Background")) setColorTween(&bg->gameObject(), true);
  // The shadow is a child of the row label and gets the same number. The row's text is more than
  // display: takeChampionshipPick reads it to tell whether the tile is picked.
  for (const char* path : {"selectedCsGameRow", "selectedCsGameRow/selectedCsGameRowShad"})
    if (eng::Transform* t = tile->transform().Find(path)) setLabel(&t->gameObject(), n);
}

void MenuController::closeSelectedGameAnimation(eng::GameObject* tile) {
  if (!tile) return;
  if (eng::Transform* bg = tile->transform().Find("Background")) {
    setColorTween(&bg->gameObject(), false);
    // Black is written after the setColorTween call, so it is the last colour set here.
    setColor(&bg->gameObject(), eng::Color::black());
  }
  // Empty text is what marks the tile as unpicked.
  for (const char* path : {"selectedCsGameRow", "selectedCsGameRow/selectedCsGameRowShad"})
    if (eng::Transform* t = tile->transform().Find(path)) setLabel(&t->gameObject(), "");
}

// A tap toggles the tile: its label text decides between adding and removing, and the counter and
// id list on ChampionshipMode change in step with it. The pick that fills the set also starts the
// reveal.
void MenuController::takeChampionshipPick(eng::GameObject& tile, int gameId) {
  ChampionshipMode* cs = championshipOf(*this);
  if (!cs) {
    eng::Log::warning("MenuController: no ChampionshipMode on \"" + name() + "\" to take the pick");
    return;
  }
  // A reference, so the increments below write to the component itself and the later comparison
  // sees the new value.
  int& counter = cs->currentSelectableSelectedGameCounter;
  // Once the set is full, taps do nothing, not even on a picked tile, so the ids cannot change
  // after the reveal has started.
  if (counter >= cs->csMaximumSelectableGameCount) return;
  eng::UILabel* row = childLabel(&tile, "selectedCsGameRow");
  bool picked = row && !row->text().empty();
  if (!picked) {
    // The number shown is the count after this pick: with two games taken, the counter is 2 and
    // the tile gets 3.
    openSelectedGameAnimation(&tile, counter + 1);
    cs->selectableBlockIds.push_back(gameId);
    ++counter;
  } else if (counter > 0) {
    closeSelectedGameAnimation(&tile);
    // Removes by value and keeps the order of the remaining ids.
    std::erase(cs->selectableBlockIds, gameId);
    --counter;
  } else {
    // A numbered tile with a counter of 0 is left alone, which keeps the counter from going
    // negative; no click sounds either.
    return;
  }
  ButtonClickPlay();
  // Only an added pick can reach the maximum, since a removal starts below it and goes down.
  if (counter != cs->csMaximumSelectableGameCount) return;
  eng::Log::info("Ready to Cs Trigger Start");
  // The pick controls go first, so the set cannot be reset or cancelled from them once the reveal
  // begins.
  setActive(championShipMode_ResetGamesButton, false);
  setActive(championShipMode_SelectableCancelButton, false);
  setActive(championShipMode_SelectableSelectGamesText, false);
  moveScrollBar(kScrollListTop);
  championShipSelectableGamesPanelOpen();
  cs->startingSelectablePicking();
}

// ---- the first stage ------------------------------------------------------------------------------

void MenuController::championShipSceneLoad_StartStage() {
  // The stored mode decides how many game ids are listed; a value other than the two known modes
  // gives 0 and nothing is loaded.
  int mode = eng::Prefs::GetInt(key::championshipMode);
  int games = mode == progression::kRandomGamesMode       ? progression::kRandomGames
              : mode == progression::kSelectableGamesMode ? progression::kSelectableGames
                                                          : 0;
  if (games == 0) return;
  std::string ids;
  for (int g = 0; g < games; ++g)
    ids += (g ? ", " : "") + std::to_string(eng::Prefs::GetInt(key::championShipGameIds[static_cast<size_t>(g)]));
  eng::Log::info("championship games: " + ids);
  // Without a usable first game the selectable mode is reset and the menu stays where it is.
  std::optional<int> first = progression::storedChampionshipGameId(1, "MenuController");
  if (!first) {
    if (ChampionshipMode* cs = championshipOf(*this)) cs->resetSelectableGamesMode();
    return;
  }
  // The stage is set for the first game before lastChampionshipGameSceneName is read for the load;
  // keep this order.
  checkAndSetChampionShipNextStage(*first);
  loadMatchScene(lastChampionshipGameSceneName);
}

// ---- panels ---------------------------------------------------------------------------------------------

void MenuController::championShipPanelOpen() {
  // While a reward window is open the request is dropped, not queued: neither the panel nor its
  // flag changes.
  if (!dailyRewardOpenFlag) openPanel(championShipModePanel, championShipModeOpenFlag, kPanelFade);
}
void MenuController::championShipRandomGamesPanelOpen() {
  if (!dailyRewardOpenFlag)
    openPanel(championShipRandomGamesModePanel, championShipModeRandomGamesOpenFlag, kPanelFade);
}
void MenuController::championShipSelectableGamesPanelOpen() {
  if (!dailyRewardOpenFlag)
    openPanel(championShipSelectableGamesModePanel, championShipModeSelectableGamesOpenFlag, kPanelFade);
}
void MenuController::championShipClose() { closePanel(championShipModePanel, championShipModeOpenFlag, kPanelFade); }
// Also resets the selectable mode. championshipStart uses the plain championShipClose instead,
// which leaves ChampionshipMode untouched.
void MenuController::championShipClose2() {
  championShipClose();
  if (ChampionshipMode* cs = championshipOf(*this)) cs->resetSelectableGamesMode();
}

// ---- after the mode choice: the player-count panel ------------------------------------------------------

void MenuController::startGameFULLChampionship() {
  // Both values are stored before the panel opens, so whatever runs on opening reads the new ones.
  eng::Prefs::SetInt(key::isMultiplayer_, 0);
  eng::Prefs::SetInt(key::cameLocalGamePlay, 1);
  PlayerCountPanelOpen();
}
void MenuController::startGameFULLChampionship2() { startGameFULLChampionship(); }

// ---- the start routines of the shop's two start buttons -------------------------------------------------

eng::Routine MenuController::startGameFULL2ChampionshipStarting() { return championshipStart(false); }
// Same routine under a second name, because routines are started by the names in registerMethods.
eng::Routine MenuController::startGameFULL3ChampionshipStarting() { return championshipStart(false); }
eng::Routine MenuController::startGameFULL2ChampionshipStartingSelectable() { return championshipStart(true); }
eng::Routine MenuController::startGameFULL3ChampionshipStartingSelectable() { return championshipStart(true); }

// With false it opens the reveal panel and starts the random draw; with true it only prepares the
// menu, and takeChampionshipPick carries on from the player's taps.
eng::Routine MenuController::championshipStart(bool selectable) {
  // The plain close commits the unlocked picks and puts locked ones back.
  closeOpenShopPage();
  co_await eng::Wait(kShopCloseWait);
  PlayerCountPanelClose();
  championShipClose();
  // Looked up after the wait, so no raw component pointer is held while the routine is suspended.
  ChampionshipMode* cs = championshipOf(*this);
  if (!selectable) {
    championShipRandomGamesPanelOpen();
    if (cs) cs->startingRandomPicking();
    co_return;
  }
  // The tiles take picks from here on, and only from here.
  eng::Prefs::SetInt(key::championShipSelectableGamesMode, 1);
  showPickControls(true);
  moveScrollBar(kScrollListTop);
}

// The mode buttons and the pick controls are always set opposite to each other here. A full pick
// set hides only the three pick controls, so the mode buttons need showPickControls(false) to
// return.
void MenuController::showPickControls(bool picking) {
  setActive(championShipModeButton, !picking);
  setActive(championShipMode_ResetGamesButton, picking);
  setActive(championShipMode_SelectableCancelButton, picking);
  setActive(championShipMode_SelectableSelectGamesText, picking);
  setActive(tournamentModeButton, !picking);
}

// ---- reset and cancel of the picking ---------------------------------------------------------------------

void MenuController::resetSelectableCsMode() {
  // Labels and counter must be cleared together. With the counter at 0 and an old number left on a
  // tile, a tap would read it as picked, find nothing to remove and do nothing.
  for (const ObjRef& tile : championshipPlayableGamesList) closeSelectedGameAnimation(tile.get());
  if (ChampionshipMode* cs = championshipOf(*this)) {
    cs->currentSelectableSelectedGameCounter = 0;
    cs->selectableBlockIds.clear();
  }
}

// Started by name, so it depends on the "cancelSelectableCsModeNum" entry in registerMethods.
void MenuController::cancelSelectableCsMode() { StartCoroutine("cancelSelectableCsModeNum"); }

eng::Routine MenuController::cancelSelectableCsModeNum() {
  for (const ObjRef& tile : championshipPlayableGamesList) closeSelectedGameAnimation(tile.get());
  if (ChampionshipMode* cs = championshipOf(*this)) cs->resetSelectableGamesMode();
  // Tiles and mode are already reset before this pause; the mode buttons come back only after it.
  co_await eng::Wait(kCancelWait);
  showPickControls(false);
  moveScrollBar(kScrollListResting);
}

}  // namespace game::menu
