// The player-count panel and every way a match is launched from the menu: the game page's
// start, the shop's start controls (ordinary, tournament, championship), the id-to-scene
// mapping and the multiplayer entry whose stages lead nowhere.
#include <array>
#include <string>

#include "engine/core/random.h"
#include "engine/physics/colliders.h"
#include "game/core/game_type.h"
#include "game/core/players.h"
#include "game/core/prefs_keys.h"
#include "game/menu/game_table.h"
#include "game/menu/menu_controller.h"
#include "game/menu/menu_ui.h"
#include "game/menu/sibling_calls.h"

namespace game::menu {

namespace {

constexpr float kPanelFade = 0.3f;
constexpr float kCountButtonScale = 3.0f;
// The chosen button is drawn at 3.35 against 3.0 for the rest, about 12 percent larger, and also
// gets the rotation tween.
constexpr float kCountButtonChosen = 3.35f;

// Gates both opening and closing of the player-count panel: with a stored mode outside 0 to 2
// either call returns before it changes anything.
bool allowedChampionshipMode(int mode) { return mode >= 0 && mode <= 2; }
// Modes 1 and 2 are handled alike by the panel and by player picks. They part only in
// startFromShop, where each starts a routine of its own.
bool inChampionship(int mode) { return mode == 1 || mode == 2; }

// What a tournament launch writes for the bracket row it starts; the other semi-final's
// winner is drawn once, at the semi-final, and the final keeps it.
struct TournamentRow {
  int match1Start, match2Start, matchStatus;
  bool drawsOtherSemiFinal;
};
// Indexed by the stored row minus one. Row 1 writes match1Start 1, match2Start 0 and status 1, and
// draws the other winner; row 2 writes 0, 1 and status 2 and leaves the drawn winner as it is.
constexpr std::array<TournamentRow, 2> kTournamentRows = {{{1, 0, 1, true}, {0, 1, 2, false}}};

}  // namespace

// ---- the panel ---------------------------------------------------------------------------------

void MenuController::UpdatePlayerCount(const std::string& Count) {
  // The mode is read from the prefs on every call, so the panel follows the last stored value. In
  // modes 1 and 2 Count is ignored and the Sumo figures are shown whatever game type is selected.
  int mode = eng::Prefs::GetInt(key::championshipMode);
  if (inChampionship(mode)) {
    disablePlayerCountCustomObjects();
    for (const ObjRef& f : playerCountFigures[static_cast<size_t>(FigureFamily::Sumo)]) setActive(f, true);
    return;
  }
  if (mode != 0) return;
  // Text that does not parse still resets the buttons and refreshes the figures; only the
  // highlight is skipped.
  std::optional<int> n = parseInt(Count);
  for (const ObjRef& b : PlayerCountButtons)
    if (b) {
      b->transform().setLocalScale(eng::Vector3::one() * kCountButtonScale);
      setRotationTween(b.get(), false);
    }
  // Count starts at 1 while the list starts at 0, so "2" highlights entry 1. A number outside the
  // list leaves every button at the plain scale.
  if (n && *n >= 1 && *n <= static_cast<int>(PlayerCountButtons.size()))
    if (eng::GameObject* b = PlayerCountButtons[static_cast<size_t>(*n - 1)].get()) {
      b->transform().setLocalScale(eng::Vector3::one() * kCountButtonChosen);
      setRotationTween(b, true);
    }
  // All families are hidden first, otherwise the figures of a previously selected game would stay
  // beside the new ones. A game type without a figure family ends with none shown.
  disablePlayerCountCustomObjects();
  if (auto family = figureFamily(gameType)) {
    for (const ObjRef& f : playerCountFigures[static_cast<size_t>(*family)]) setActive(f, true);
    if (*family == FigureFamily::Combat) StartCoroutine("menuCombatPlayerGunAnimNum");
  }
}

void MenuController::PlayerCountPanelOpen() {
  if (!allowedChampionshipMode(eng::Prefs::GetInt(key::championshipMode)) || playerCountPanelOpenFlag) return;
  setTouchArea(selectPlayer_1Button.get(), true);
  setActive(selectPlayer_1Coming, false);
  // The buttons and figures are brought up to date before the panel opens, so the fade already
  // shows the current count.
  UpdatePlayerCount(std::to_string(playerCount));
  openPanel(PlayerCountPanel, playerCountPanelOpenFlag, kPanelFade);
}

void MenuController::PlayerCountPanelClose() {
  int mode = eng::Prefs::GetInt(key::championshipMode);
  if (!allowedChampionshipMode(mode)) return;
  closePanel(PlayerCountPanel, playerCountPanelOpenFlag, kPanelFade);
  // storePlayerCount tests this key. SelectPlayerCount stores the count before it closes the
  // panel, so the value written here counts from the next pick, not for the one that caused the
  // close.
  eng::Prefs::SetInt(key::cameLocalGamePlay, 1);
  if (inChampionship(mode)) callOwn(*this, "championShipPanelOpen");
}

// The stored pref is the master copy: the count is written there, read back into playerCount, and
// the panel is redrawn from the field. Callers have already checked the range.
void MenuController::storePlayerCount(int count) {
  if (eng::Prefs::GetInt(key::cameLocalGamePlay) == 1) StartCoroutine("spcToCustNum");
  eng::Prefs::SetInt(key::playerCount, count);
  playerCount = eng::Prefs::GetInt(key::playerCount);
  UpdatePlayerCount(std::to_string(playerCount));
}

void MenuController::SelectPlayerCount(const std::string& Count) {
  std::optional<int> n = parseInt(Count);
  // Bad text and counts outside 1 to kSeatCount are turned away before the first write, so the
  // prefs and playerCount keep their old values.
  if (!n || *n < 1 || *n > kSeatCount) {
    eng::Log::warning("MenuController: \"" + Count + "\" is no player count");
    return;
  }
  // startFromShop launches only while this key is 0; with 1 its button merely closes the shop
  // page. Picking a count therefore puts the shop's start controls back to launching.
  eng::Prefs::SetInt(key::customizeInputMode, 0);
  int mode = eng::Prefs::GetInt(key::championshipMode);
  int multi = eng::Prefs::GetInt(key::isMultiplayer_);
  if (inChampionship(mode) && multi == 0) {
    // The pick-five mode's tiles take picks only once its start routine runs.
    storePlayerCount(*n);
    PlayerCountPanelClose();
    // Comes after PlayerCountPanelClose, which in these modes has itself just called
    // championShipPanelOpen.
    callOwn(*this, "championShipClose");
  } else if (mode == 0 && multi == 0) {
    storePlayerCount(*n);
    PlayerCountPanelClose();
  } else if (mode == 0 && multi == 1) {
    // A multiplayer pick stores and redraws the count like storePlayerCount, but starts no
    // spcToCustNum routine and does not close the panel.
    eng::Prefs::SetInt(key::playerCount, *n);
    playerCount = eng::Prefs::GetInt(key::playerCount);
    UpdatePlayerCount(std::to_string(playerCount));
  }
}

// Falls back to two players in the pref and the field. The panel is not redrawn here, so the
// highlighted button changes with the next UpdatePlayerCount.
void MenuController::selectPlayer_1ButtonDisable() {
  eng::Prefs::SetInt(key::playerCount, 2);
  playerCount = eng::Prefs::GetInt(key::playerCount);
  setTouchArea(selectPlayer_1Button.get(), true);
  setActive(selectPlayer_1Coming, false);
}

// ---- launches ----------------------------------------------------------------------------------

void MenuController::startGameFULL() {
  // These keys are set before the panel opens, because the panel and the pick that follows read
  // them: the pick then takes the branch for mode 0 without multiplayer.
  eng::Prefs::SetInt(key::isMultiplayer_, 0);
  eng::Prefs::SetInt(key::championshipMode, 0);
  eng::Prefs::SetInt(key::cameLocalGamePlay, 1);
  PlayerCountPanelOpen();
}

// The two routine names matter only in championship modes 1 and 2; for other launches this start
// and startGameFULL3 do the same.
void MenuController::startGameFULL2() {
  startFromShop("startGameFULL2ChampionshipStarting", "startGameFULL2ChampionshipStartingSelectable");
}
void MenuController::startGameFULL3() {
  startFromShop("startGameFULL3ChampionshipStarting", "startGameFULL3ChampionshipStartingSelectable");
}

// The checks run in a fixed order: input mode, then tournament, then championship mode. A
// tournament launch thus wins over whatever championship mode is stored.
void MenuController::startFromShop(const char* randomRoutine, const char* selectableRoutine) {
  int input = eng::Prefs::GetInt(key::customizeInputMode);
  if (input == 1) {
    closeOpenShopPage();
    return;
  }
  if (input != 0) return;
  if (eng::Prefs::GetInt(key::tournamentMode) == 1) {
    // A launch counts as played, so it writes nothing unless there is a game to load.
    const int gameId = eng::Prefs::GetInt(key::tournament_Game_Id);
    if (!gameTypeForId(gameId)) {
      eng::Log::warning("MenuController: stored \"tournament_Game_Id\" " + std::to_string(gameId) +
                        " is no game id; no tournament match is loaded");
      return;
    }
    // Must run before the load below, since it fills lastTounamentGameSceneName from the id. It
    // also makes that game the stored and current game type.
    checkAndSetChampionShipNextStage(gameId);
    // Any row other than 1 or 2 leaves the bracket keys untouched, yet the tournament's game is
    // still loaded.
    int row = eng::Prefs::GetInt(key::tournamentLastClickedGameRow);
    if (row == 1 || row == 2) {
      const TournamentRow& r = kTournamentRows[static_cast<size_t>(row - 1)];
      eng::Prefs::SetInt(key::turnuvaReadymatch1Start, r.match1Start);
      eng::Prefs::SetInt(key::turnuvaReadymatch2Start, r.match2Start);
      eng::Prefs::SetInt(key::tournamentMatchStatus, r.matchStatus);
      if (r.drawsOtherSemiFinal) eng::Prefs::SetInt(key::sagAltKazanan, eng::Random::Range(0, 2));
    }
    // The tournament's game is loaded as it is: the shop's browsed picks are not committed.
    // Every launch hands over a local match, the tournament's too.
    eng::Prefs::SetInt(key::isMultiplayer_, 0);
    loadMatchScene(lastTounamentGameSceneName);
    return;
  }
  int mode = eng::Prefs::GetInt(key::championshipMode);
  if (mode == 0) {
    // The shop page's closing call comes before gameType is read from the prefs, so the scene
    // loaded is the one stored after that call.
    callShopPage(*this, eng::Prefs::GetInt(key::customizationType), "closeCustomizeStartGame");
    eng::Prefs::SetInt(key::isMultiplayer_, 0);
    loadMatchScene(eng::Prefs::GetString(key::gameType));
  } else if (inChampionship(mode)) {
    const char* routine = mode == 1 ? randomRoutine : selectableRoutine;
    if (!StartCoroutine(routine).valid()) eng::Log::warning(std::string("MenuController: no routine ") + routine);
  }
}

// Only a game type's own scene is loaded for a match; other text stays in the menu.
void MenuController::loadMatchScene(const std::string& sceneName) {
  if (!gameTypeFromName(sceneName)) {
    eng::Log::warning("MenuController: \"" + sceneName + "\" is no game type; no match is loaded");
    return;
  }
  eng::SceneManager::LoadScene(sceneName);
}

// Keeps four places in step: both last-scene fields, the gameType pref and the gameType field get
// the same name. An unknown id changes none of them.
void MenuController::checkAndSetChampionShipNextStage(int checkInt) {
  auto type = gameTypeForId(checkInt);
  if (!type) return;
  std::string name(gameTypeName(*type));
  lastChampionshipGameSceneName = name;
  lastTounamentGameSceneName = name;
  eng::Prefs::SetString(key::gameType, name);
  gameType = name;
}

// ---- the multiplayer entry (its stages name routines the class never had) ----------------------

void MenuController::startGameMultiFULL() {
  // Has to be 1 before SelectPlayerCount runs, so that with mode 0 the pick takes the multiplayer
  // branch and leaves the player-count panel alone.
  eng::Prefs::SetInt(key::isMultiplayer_, 1);
  SelectPlayerCount("2");
  hmmStartMultiplayerStage_1();
}
void MenuController::hmmStartMultiplayerStage_1() {
  StopCoroutine("hmmStartMultiplayerStage_1Num");
  StartCoroutine("hmmStartMultiplayerStage_1Num");
  openMultiUI();
}
void MenuController::backMultiplayer_1() {
  StopCoroutine("backMultiplayer_1Num");
  StartCoroutine("backMultiplayer_1Num");
}
void MenuController::startMultiplayer_LastStage() {
  StopCoroutine("startMultiplayer_LastStageNum");
  StartCoroutine("startMultiplayer_LastStageNum");
}

void MenuController::openMultiUI() {
  setActive(fakeShadDailyNMulti, true);
  fadeTo(fakeShadDailyNMulti, 1, kPanelFade);
}
void MenuController::closeMultiUI() {
  if (fakeShadDailyNMulti) StartCoroutine("panelDeaktif", eng::Arg(fakeShadDailyNMulti));
}

eng::Routine MenuController::loadScene() {
  if (!gameTypeFromName(gameType)) {
    eng::Log::warning("MenuController: \"" + gameType + "\" is no game type; no match is loaded");
    co_return;
  }
  auto op = eng::SceneManager::LoadSceneAsync(gameType, eng::LoadSceneMode::Additive);
  if (!op) co_return;
  // The scene loads beside the menu with activation held back. Progress of 0.9 counts as ready,
  // and activation is then allowed at the end of a frame.
  op->allowSceneActivation = false;
  while (op->progress() < 0.9f) co_await eng::NextFrame();
  co_await eng::EndOfFrame();
  op->allowSceneActivation = true;
}

}  // namespace game::menu
