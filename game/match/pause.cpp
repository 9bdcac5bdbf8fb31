// Pause, go on, restart with rematch tokens, the rematch-video panel and the way back to the
// menu with its interstitial pacing.
#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"
#include "game/match/ui_steps.h"

namespace game::match {

using eng::Prefs;

namespace {
constexpr float kPanelFade = 0.3f;

bool odd(int n) { return n % 2 != 0; }

void reloadActiveScene() { eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().name); }

// The three pause-panel buttons and where they stand while the panel is shown or hidden.
struct PauseButton {
  std::string_view name;
  eng::Vector3 shown, hidden;
};
constexpr PauseButton kPauseButtons[] = {
    {"resumeButton", {0, 97, 0}, {0, 537, 0}},
    {"rematchButton", {0, 0, 0}, {0, 638, 0}},
    {"menuButton", {0, -100, 0}, {0, 740, 0}},
};
}  // namespace

// ---- pause ----

void GameController::stopFunction() {
  if (ingamePanel) ingamePanel->SetActive(true);
  setTouchable(ingamePanel.get(), true);
  const int championship = Prefs::GetInt(key::championshipMode);
  // A championship or tournament match cannot be restarted from the pause panel.
  if (championship == 1 || championship == 2) makeInert(eng::GameObject::Find("rematchButton"));
  if (Prefs::GetInt(key::tournamentMode) == 1) makeInert(eng::GameObject::Find("rematchButton"));
  if (Prefs::GetInt(key::isMultiplayer_) != 0) return;
  // The match, its clock and the bots wait behind the panel.
  eng::Time::setTimeScale(0);
  fadeAlpha(eng::GameObject::Find("InGamePanel"), 1, 0.4f);
  backButtonOutFunction();
  playerControlButtonsOut();
  for (const PauseButton& b : kPauseButtons) slideLocal(eng::GameObject::Find(b.name), b.shown, 0.4f, easeCurveIn, true);
}

void GameController::contiuneFunction() {
  setTouchable(ingamePanel.get(), false);
  StartCoroutine("panelDeaktif", ingamePanel);
  eng::Time::setTimeScale(timeScale);
  fadeAlpha(eng::GameObject::Find("InGamePanel"), 0, kPanelFade);
  backButtonInFunction();
  for (const PauseButton& b : kPauseButtons) slideLocal(eng::GameObject::Find(b.name), b.hidden, 0.4f, easeCurveOut, true);
  playerControlButtonsIn();
}

void GameController::backButtonOutFunction() {
  for (auto& b : backButtons) {
    fadeAlpha(b.get(), 0, 0.2f);
    setColliderEnabled(b.get(), false);
  }
}

void GameController::backButtonInFunction() {
  for (auto& b : backButtons) {
    fadeAlpha(b.get(), 1, 0.2f);
    setColliderEnabled(b.get(), true);
  }
}

// The fade runs in unscaled time and so does this wait: a panel closed while the match is
// paused goes off too. One opened again in the meantime is touchable again and stays.
eng::Routine GameController::panelDeaktif(eng::Ref<eng::GameObject> g) {
  co_await eng::WaitRealtime(kPanelFade);
  if (g && !isTouchable(g.get())) g->SetActive(false);
}

// ---- restart ----

void GameController::RestartRound() {
  // A running solo match costs a rematch token; without one the video panel offers more.
  if (playerCount == 1 && !over()) {
    const int tokens = Prefs::GetInt(key::localPlayer_RematchAvailableCount);
    if (tokens < 1) {
      rematchVideoPanelOpen();
      return;
    }
    Prefs::SetInt(key::localPlayer_RematchAvailableCount, tokens - 1);
  }
  reloadActiveScene();
}

void GameController::externalRestartGame() { reloadActiveScene(); }

void GameController::showPanel(const eng::Ref<eng::GameObject>& panel, bool& flag) {
  flag = true;
  if (panel) panel->SetActive(true);
  setTouchable(panel.get(), true);
  fadeAlpha(panel.get(), 1, kPanelFade);
}

void GameController::hidePanel(const eng::Ref<eng::GameObject>& panel, bool& flag) {
  playClick();
  // Closed is closed: touches go to what lies behind while it fades.
  setTouchable(panel.get(), false);
  StartCoroutine("panelDeaktif", panel);
  flag = false;
  fadeAlpha(panel.get(), 0, kPanelFade);
}

void GameController::rematchVideoPanelOpen() {
  if (!rematchVideoOpenFlag) showPanel(rematchVideoPanel, rematchVideoOpenFlag);
}

void GameController::rematchVideoPanelClose() { hidePanel(rematchVideoPanel, rematchVideoOpenFlag); }

// ---- back to the menu ----

void GameController::ReturnMenuFunction() {
  const int played = Prefs::GetInt(key::playedGameCount);
  const int championship = Prefs::GetInt(key::championshipMode);
  if (championship == 1 || championship == 2) {
    if (!over() && odd(played)) showInterstitial();
    loadMenu();
    return;
  }
  if (Prefs::GetInt(key::tournamentMode) == 1) {
    if (over()) loadMenu();
    else areyouSureReturnMenuinTournamentOpen();
    return;
  }
  if (!over()) {
    const int returns = Prefs::GetInt(key::returnMenuCount) + 1;
    Prefs::SetInt(key::returnMenuCount, returns);
    if (returns % 3 == 0 && (played == 0 || odd(played))) showInterstitial();
  }
  loadMenu();
}

void GameController::areyouSureReturnMenuinTournamentOpen() {
  showPanel(areYouSureExit_TounamentPanel, areyouSureReturnFlag);
}

void GameController::z_areyouSureReturnMenuinTournamentClose() {
  hidePanel(areYouSureExit_TounamentPanel, areyouSureReturnFlag);
}

void GameController::z_areyouSureReturnMenuinTournamentYes() {
  if (odd(Prefs::GetInt(key::playedGameCount))) showInterstitial();
  loadMenu();
}

}  // namespace game::match
