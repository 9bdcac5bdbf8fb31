// The main script around a running match: pause and resume, the rematches, the return to
// the menu with its resets, the settings panel, the quit countdown, the control widgets,
// the back buttons and the cameras; and the interstitial shell.
#include <string>

#include "engine/physics/colliders.h"
#include "engine/ui/tweeners.h"
#include "game/soccer/career/missions.h"
#include "game/soccer/match/ball.h"
#include "game/soccer/match/button_controls.h"
#include "game/soccer/match/goal_script.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/player_ai.h"
#include "game/soccer/match/power_ups.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/match/sound.h"
#include "game/soccer/online/api_class.h"

namespace game::soccer {

using eng::Prefs;
using eng::Vector3;

// The strings are the names the script side calls these methods by, so renaming a C++ method is
// harmless while changing a string breaks its callers.
void adsManager::registerMethods(eng::MethodTable& m) {
  m.method("requestIntAd", &adsManager::requestIntAd)
      .method("showIntAd", &adsManager::showIntAd)
      .method("getadid", &adsManager::getadid);
}

void adsManager::showIntAd() { eng::Log::debug("adsManager: an interstitial's place"); }

namespace {

// Looked up afresh on each call and may be null, which is why the callers test it before use.
adsManager* ads() { return findOn<adsManager>(PluginName); }

// Does nothing when the top is empty or carries no ballStart. The quit reset passes false and the
// start reset true, so goals count only between the two.
void setBallGoals(const eng::Ref<eng::GameObject>& top, bool on) {
  if (auto* b = top ? top->GetComponent<ballStart>() : nullptr) b->goalEnable = on;
}

// The online panel flags both resets clear.
constexpr bool MainScript::*OnlinePanelFlags[] = {
    &MainScript::leaderBoardFullFlag, &MainScript::multiRematchRequestFlag, &MainScript::multiplayerOpenFlag,
    &MainScript::connectionErrorOpenFlag, &MainScript::joinRoomFlag, &MainScript::firstconnectionErrorOpenFlag,
    &MainScript::inBigLeaderBoardFlag, &MainScript::serverErrorOccurred, &MainScript::areyousureexitPanel};

// The pause menu's three buttons: where they stand while paused and where they wait.
struct PauseButton {
  // The slots differ in travel as well as place: resumeButton moves 440 units (97 to 537),
  // menuButton 840 (-100 to 740). All moves take 0.4 s, so the lower buttons run faster.
  const char* name;
  Vector3 shown, hidden;
};
constexpr PauseButton PauseButtons[] = {{"resumeButton", {0, 97, 0}, {0, 537, 0}},
                                        {"rematchButton", {0, 0, 0}, {0, 638, 0}},
                                        {"menuButton", {0, -100, 0}, {0, 740, 0}}};

// The mode switches kept in Prefs. They outlive the match, so resetAllVariablesForQuit writes 0 to
// each; a leftover 1 would send the next pause, rematch or exit down the wrong branch.
constexpr const char* MatchKeys[] = {"isMultiplayer_", "isThisTournamentMatch", "isThisMissionMode",
                                     "turnuvaReadymatch1Start", "turnuvaReadymatch2Start"};

// The player labels of a rematch by the shop's tab: team 1 (one player) or 2 (two players).
int playerLabelsFor(int tab, bool twoPlayerNames) {
  // Tabs 0 and 1 put the CPU on red and the stored nick on blue. The nick goes through escape
  // because it is free text, and an empty one becomes YOU.
  if (tab == 0 || tab == 1) {
    setLabel("playerinfo_Red", "CPU");
    std::string nick = Prefs::GetString("myUserNickName");
    setLabel("playerinfo_Blue", nick.empty() ? "YOU" : eng::UILabel::escape(nick));
    return 1;
  }
  // With twoPlayerNames false both labels are blanked rather than left alone, so names from an
  // earlier match do not stay on screen.
  if (tab == 2 || tab == 3) {
    setLabel("playerinfo_Red", twoPlayerNames ? "RED TEAM" : "");
    setLabel("playerinfo_Blue", twoPlayerNames ? "BLUE TEAM" : "");
    return 2;
  }
  // An unknown tab returns 0 with the labels untouched; both callers take 0 as "send no arrow
  // call".
  return 0;
}

// The back buttons fade and stop taking clicks together.
void showBackButtons(const std::vector<eng::Ref<eng::GameObject>>& buttons, bool on) {
  for (const auto& b : buttons) {
    if (!b) continue;
    eng::TweenAlpha::Begin(*b, 0.2f, on ? 1.0f : 0.0f);
    // The collider switches at once while the alpha takes 0.2 s, so a button that is still fading
    // out no longer takes clicks.
    if (auto* c = b->GetComponent<eng::BoxCollider>()) c->setEnabled(on);
  }
}

// The method name is offered to every Behaviour on the panel, since the caller does not know which
// one owns it. If the panel is not found, the call is dropped silently.
void callMenu(const char* method, eng::Arg arg = {}) {
  if (eng::GameObject* g = eng::GameObject::Find("MainMenuButtonsPanel"))
    for (auto& c : g->components())
      if (auto* b = dynamic_cast<eng::Behaviour*>(c.get())) b->CallByName(method, arg);
}

}  // namespace

// ---- pause ----

void MainScript::stopFunction() {
  if (ingamePanel) ingamePanel->SetActive(true);
  int online = Prefs::GetInt("isMultiplayer_");
  // backButtonOutFunction clears canClickBack, so a second press while paused falls through here.
  // Only backButtonInFunction or one of the resets opens the way again.
  if (online == 0 && canClickBack) {
    if (auto* fx = effects()) fx->PlayClick();
    // Zero stops the match clock. Each way back, by resuming, rematch or menu, must put _timeScale
    // back, or play stays frozen.
    eng::Time::setTimeScale(0);
    stoppedFlag = true;
    fadeNamed("InGamePanel", 1, 0.4f);
    backButtonOutFunction();
    // All ten widgets are faded, whatever the mode, so this needs no knowledge of which one is
    // showing.
    for (int i = 0; i < 10; ++i) controlWidget(i, false);
    for (const PauseButton& b : PauseButtons) moveNamed(b.name, b.shown, 0.4f, easeCurveIn);
    if (Prefs::GetInt("isThisMissionMode") == 1) CallByName("missionAnimation");
    fadeNamed("playerinfo_Blue", 0, 0.2f);
    fadeNamed("playerinfo_Red", 0, 0.2f);
  } else if (online == 1 && canGoal) {
    // An online match is not paused: the clock runs on and only the exit question opens, and only
    // while canGoal is set.
    CallByName("areyousureexitButtonIn");
    if (auto* fx = effects()) fx->PlayClick();
  }
}

// The tests are independent, so each set mode flag shows its own widget. One player gets index 0
// with one button or 2 with two; two players get 1 or 3. The multiplayer widgets, 5 to 8, are not
// handled here.
void MainScript::showModeWidget() {
  if (_1player) controlWidget(oneButtonMode ? 0 : 2, true);
  if (_2players) controlWidget(oneButtonMode ? 1 : 3, true);
  if (_penaltymode) controlWidget(4, true);
  if (_cpuvscpumode) controlWidget(9, true);
}

// Undoes stopFunction step by step. The in-game rematch runs it too, before newRound, so that the
// new round does not begin with the clock at zero.
void MainScript::contiuneFunction() {
  StartCoroutine("panelDeaktif", ingamePanel);
  eng::Time::setTimeScale(_timeScale);
  stoppedFlag = false;
  fadeNamed("InGamePanel", 0, 0.3f);
  backButtonInFunction();
  for (const PauseButton& b : PauseButtons) moveNamed(b.name, b.hidden, 0.4f, easeCurveOut);
  // The mission text has no entry in PauseButtons, so it is sent back to its waiting place
  // separately.
  if (missionEx) moveNamed(missionEx->name, {0, 250, 0}, 0.4f, easeCurveOut);
  showModeWidget();
  fadeNamed("playerinfo_Blue", 1, 0.2f);
  fadeNamed("playerinfo_Red", 1, 0.2f);
}

// ---- rematches ----

void MainScript::releaseBothTeams(bool blueFirst) {
  // Releases both sides' one-button kicks before a rematch goes on, so a kick held in the old
  // round is not carried over. blueFirst changes only the order.
  auto* b = findOn<PlayerButtonControls>(ControlsName);
  if (!b) return;
  if (blueFirst) {
    b->twoplayersBlue_onebuttonmodeKickRelease();
    b->twoplayersRed_onebuttonmodeKickRelease();
  } else {
    b->twoplayersRed_onebuttonmodeKickRelease();
    b->twoplayersBlue_onebuttonmodeKickRelease();
  }
}

// Exactly one of three cases runs: a tournament match refuses, a mission restarts with its round,
// an ordinary match restarts alone. With both prefs set nothing happens beyond the kick release.
void MainScript::rematchButtonFunction_InGame() {
  releaseBothTeams(true);
  int tournament = Prefs::GetInt("isThisTournamentMatch"), mission = Prefs::GetInt("isThisMissionMode");
  if (tournament == 1 && mission == 0) {
    eng::Log::info("turnuvada rematch calısmaz");
    CallByName("youCantRestartOpen");
    return;
  }
  int tab = Prefs::GetInt("sira_customizePanel");
  if (mission == 1 && tournament == 0) {
    StartCoroutine("panelDeaktif", endgamePanel);
    StartCoroutine("panelDeaktif", ingamePanel);
    contiuneFunction();
    newRound();
    // The mission is restarted after newRound, so its task begins on the fresh round.
    if (mis) mis->göreviYenidenBaslat();
    if (int team = playerLabelsFor(tab, true)) callMenu("arrowActivatorTrig", team);
    return;
  }
  if (mission != 0 || tournament != 0) return;
  StartCoroutine("panelDeaktif", endgamePanel);
  StartCoroutine("panelDeaktif", ingamePanel);
  contiuneFunction();
  newRound();
  int team = playerLabelsFor(tab, false);
  if (team == 0) return;
  // The panel is made active first because callMenu has to find it by name; panelDeaktif2 is
  // started once the arrow call has gone out.
  if (MainMenuButtonsPanel_) MainMenuButtonsPanel_->SetActive(true);
  callMenu("arrowActivatorTrig", team);
  StartCoroutine("panelDeaktif2", MainMenuButtonsPanel_);
}

void MainScript::rematchButtonFunction_EndGame() {
  releaseBothTeams(true);
  // Stricter than the in-game test: a non-zero tournament pref refuses the rematch, whatever the
  // mission pref says.
  if (Prefs::GetInt("isThisTournamentMatch") != 0) {
    eng::Log::info("turnuvada rematch calısmaz");
    CallByName("youCantRestartOpen");
    return;
  }
  StartCoroutine("panelDeaktif", endgamePanel);
  fadeNamed("levelPanel2", 0, 0.55f);
  // Only requests the interstitial. The matching showIntAd call is made in returnMenuinGame.
  if (auto* a = ads()) a->requestIntAd();
  whoWins_OutFunctionforRematch();
  backButtonInFunction();
  newRound();
}

// Clears the result screen by sending its pieces up to waiting positions, and restores the clock
// in case the end of the match changed it.
void MainScript::whoWins_OutFunctionforRematch() {
  eng::Time::setTimeScale(_timeScale);
  fadeNamed("EndGamePanel", 0, 0.3f);
  moveNamed("BlueWins", {0, 700, 0}, 0.4f, easeCurveOut);
  moveNamed("RedWins", {0, 700, 0}, 0.4f, easeCurveOut);
  moveNamed("menuButtonEndGame", {0, 764, 0}, 0.4f, easeCurveOut);
  moveNamed("rematchButtonEndGame", {0, 664, 0}, 0.4f, easeCurveOut);
  moveNamed("goldXpEndGame", {-57, 564, 0}, 0.4f, easeCurveOut);
  backButtonInFunction();
}

// ---- return to the menu ----

void MainScript::returnMenuinGame() {
  // Tournament and mission matches are not left directly: each opens its own confirmation and
  // returns with nothing reset. Only an ordinary match, with both prefs at 0, goes through to the
  // menu.
  int tournament = Prefs::GetInt("isThisTournamentMatch"), mission = Prefs::GetInt("isThisMissionMode");
  if (tournament == 1 && mission == 0) {
    eng::Log::info("turnuvada cıkılamaz");
    CallByName("tournamentSureQuitOpen");
    return;
  }
  if (mission == 1 && tournament == 0) {
    eng::Log::info("görevden cikilamaz");
    CallByName("missionSureQuitOpen");
    return;
  }
  if (tournament != 0 || mission != 0) return;
  if (MainMenuButtonsPanel_) MainMenuButtonsPanel_->SetActive(true);
  StartCoroutine("panelDeaktif", ingamePanel);
  if (auto* a = ads()) a->showIntAd();
  fadeNamed("MainMenuButtonsPanel", 1, 0.55f);
  fadeNamed("levelPanel", 1, 0.55f);
  returnMenu_inGameWidgetsOutFunction();
  // controlWidget activates a widget even to fade it out. The reset on the next line then starts
  // panelDeaktif for each, so the order matters.
  for (int i = 0; i < 10; ++i) controlWidget(i, false);
  resetAllVariablesForQuit();
}

// Close to contiuneFunction, but leaves the control widgets and player labels alone and does not
// clear stoppedFlag; resetAllVariablesForQuit takes care of those.
void MainScript::returnMenu_inGameWidgetsOutFunction() {
  if (ingamePanel) ingamePanel->SetActive(true);
  eng::Time::setTimeScale(_timeScale);
  fadeNamed("InGamePanel", 0, 0.35f);
  backButtonInFunction();
  for (const PauseButton& b : PauseButtons) moveNamed(b.name, b.hidden, 0.4f, easeCurveOut);
}

// Shared by the quit and start resets, so both leave the same empty score. The two labels are
// rewritten because zeroing the numbers does not touch the screen.
void MainScript::clearMatchState() {
  if (u) u->lastHit.clear();
  blueTeamScore = redTeamScore = ownBlueTeamScore = 0;
  lastGoalTeamName.clear();
  consecutive2GoalsTeam.clear();
  consecutive3GoalsTeam.clear();
  if (gs) {
    gs->sayac = 0;
    gs->yereDegdimi = false;
  }
  showScore(blueScoreStatusLabel, 0);
  showScore(redScoreStatusLabel, 0);
}

void MainScript::resetAllVariablesForQuit() {
  // Made active before anything else because callMenu below looks the panel up by name.
  if (MainMenuButtonsPanel_) MainMenuButtonsPanel_->SetActive(true);
  // Every way out of a mission match ends its watchers, so no later match pays it.
  if (mis) mis->gorevBitmedenCikildi();
  callMenu("arrowActivatorStop");
  for (bool* f : {&_1player, &_2players, &_penaltymode, &_cpuvscpumode, &cpuMode, &powerUps, &goalWidgetEnable,
                  &quitFlag, &matchSettingsEnable, &redCostimizeEnable, &gameEndFlag, &macBittimi, &stoppedFlag,
                  &settingsOpenFlag})
    *f = false;
  // The table holds pointers to members, so each entry is applied to this object. A new online
  // panel flag added there is cleared by both resets.
  for (auto flag : OnlinePanelFlags) this->*flag = false;
  // These flags rest at true, unlike the ones above. Left false, canClickBack would keep
  // stopFunction from pausing the next offline match.
  canGoal = canAutTrig = escCanClickable = multiRematchSpamFlag = mpRoomEnterSpamFlag = canClickBack = true;
  weatherStatus_.clear();
  setBallGoals(_Top, false);
  for (const char* k : MatchKeys) Prefs::SetInt(k, 0);
  clearMatchState();
  setLabel("playerinfo_Red", "");
  setLabel("playerinfo_Blue", "");
  if (OnlinePanel) OnlinePanel->SetActive(true);
  // The drawn opponents' first fifty slots; a shorter list is cleared as far as it goes.
  if (auto* api = findOn<ApiClass_>("Online Root"))
    for (auto* list : {&api->opponentName, &api->opponentId, &api->opponentScores})
      for (size_t i = 0; i < list->size() && i < 50; ++i) (*list)[i].clear();
  if (auto* pu = findOn<powerUps_>(BallName)) {
    pu->fullReset();
    pu->stoppowerUpSpawn();
  }
  for (auto& w : controlButtons) StartCoroutine("panelDeaktif", w);
  blueAttacking = redttacking = false;
  if (auto* ai = findOn<Player_AI>(PluginName)) ai->resetVariables();
}

// Leaves the mode flags such as _1player and the MatchKeys prefs as they are, because the mode has
// already been chosen when a match starts.
void MainScript::resetAllVariablesForStart() {
  canGoal = canAutTrig = escCanClickable = multiRematchSpamFlag = mpRoomEnterSpamFlag = canClickBack = true;
  setBallGoals(_Top, true);
  for (bool* f : {&gameEndFlag, &macBittimi, &stoppedFlag, &quitFlag, &settingsOpenFlag, &redCostimizeEnable,
                  &matchSettingsEnable, &goalWidgetEnable, &inMultiOppSearching})
    *f = false;
  for (auto flag : OnlinePanelFlags) this->*flag = false;
  clearMatchState();
  fadeNamed("playerinfo_Blue", 1, 0.05f);
  fadeNamed("playerinfo_Red", 1, 0.05f);
  StartCoroutine("panelDeaktif2", MainMenuButtonsPanel_);
  // Blue starts as the attacking side; the quit reset leaves neither side attacking.
  blueAttacking = true;
  redttacking = false;
}

// A tab outside 0 to 3 sends no start call, yet matchSettingsEnable is cleared all the same.
void MainScript::backButtonforMatchStartPanel() {
  int tab = Prefs::GetInt("sira_customizePanel");
  if (tab == 0 || tab == 1) callMenu("onePlayerStart");
  else if (tab == 2 || tab == 3) callMenu("twoPlayerStart");
  matchSettingsEnable = false;
}

// ---- settings panel and quit countdown ----

void MainScript::settingsMenuIn() {
  fadeNamed("levelPanel", 0, 0.1f);
  // The panel must be active before its fade can be seen; settingsMenuOut starts panelDeaktif for
  // it again.
  if (settingsPanel) settingsPanel->SetActive(true);
  settingsOpenFlag = true;
  fadeNamed("SettingsPanel", 1, 0.1f);
}

void MainScript::settingsMenuOut() {
  StartCoroutine("panelDeaktif", settingsPanel);
  settingsOpenFlag = false;
  fadeNamed("SettingsPanel", 0, 0.1f);
  fadeNamed("levelPanel", 1, 0.1f);
}

// Shows "2" after 1.4 s, "1" after 3.4 s and "0" after 5.4 s, then closes the panel at 6.4 s. It
// does not end the program itself; quitFlag is true only while the count runs.
eng::Routine MainScript::quitFunction() {
  fadeNamed("quitPanel", 1, 0.3f);
  quitFlag = true;
  constexpr std::pair<double, const char*> steps[] = {{1.4, "2"}, {2, "1"}, {2, "0"}};
  for (auto [wait, label] : steps) {
    co_await eng::Wait(wait);
    setLabel("quittimercounter", label);
  }
  co_await eng::Wait(1);
  quitFlag = false;
  fadeNamed("quitPanel", 0, 0.35f);
  StartCoroutine("panelDeaktif", quitPanelObj);
}

void MainScript::quitBackFunction() {
  // Stopped by name first, otherwise the countdown would carry on changing the label behind the
  // closed panel.
  StopCoroutine("quitFunction");
  fadeNamed("quitPanel", 0, 0.3f);
  quitFlag = false;
  eng::Log::info("quit iptal edildi");
}

// ---- control widgets and back buttons ----

const std::array<const char*, 10>& MainScript::controlWidgetNames() {
  // The order is a contract: controlWidget uses one index for both this table and controlButtons,
  // and showModeWidget relies on fixed positions.
  static constexpr std::array<const char*, 10> names = {
      "onePlayer_oneButtonMode",       "twoPlayers_oneButtonMode",      "onePlayer_twoButtonsMode",
      "twoPlayers_TwoButtonsMode",     "penaltyMode_oneButtonMode",     "multiplayer_RedoneButtonMode",
      "multiplayer_RedtwoButtonsMode", "multiplayer_BlueoneButtonMode", "multiplayer_BluetwoButtonsMode",
      "cpuvscpuModeButtons"};
  return names;
}

void MainScript::controlWidget(int index, bool in) {
  if (index < 0 || index >= 10) return;
  // Activated in both directions, since a fade needs a live object. Fading out therefore leaves
  // the widget active but transparent.
  if (controlButtons[static_cast<size_t>(index)]) controlButtons[static_cast<size_t>(index)]->SetActive(true);
  fadeNamed(controlWidgetNames()[static_cast<size_t>(index)], in ? 1.0f : 0.0f, 0.1f);
}

// The pref test keeps the offline widget from appearing in an online match.
void MainScript::oneplayer_onebuttonIn() {
  if (Prefs::GetInt("isMultiplayer_") == 0) controlWidget(0, true);
}

void MainScript::backButtonOutFunction() {
  showBackButtons(backButtons, false);
  canClickBack = false;
}

void MainScript::backButtonInFunction() {
  showBackButtons(backButtons, true);
  canClickBack = true;
}

// ---- cameras ----

void MainScript::activateCamera(int index) {
  // The index must be 0 to 2, as it is used unchecked for the sound position below; CheckCam and
  // ChangeCam both test it first. The sound sources move to the chosen camera so that hearing
  // matches the view.
  const eng::Ref<eng::GameObject>* cams[] = {&cam1_, &cam2_, &cam3_};
  for (int i = 0; i < 3; ++i)
    if (*cams[i]) (*cams[i])->SetActive(i == index);
  if (soundSources_ && *cams[index]) soundSources_->transform().setPosition((*cams[index])->transform().position());
}

void MainScript::CheckCam() {
  int c = Prefs::GetInt("currentCam_");
  if (c >= 0 && c <= 2) activateCamera(c);
}

void MainScript::ChangeCam() {
  int c = Prefs::GetInt("currentCam_");
  if (c < 0 || c > 2) return;
  // Steps 0, 1, 2 and back to 0: from 2, (2 + 1) % 3 gives 0. The new value is stored so that
  // CheckCam can restore it.
  int next = (c + 1) % 3;
  activateCamera(next);
  Prefs::SetInt("currentCam_", next);
}

}  // namespace game::soccer
