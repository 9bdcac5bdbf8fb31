// The mission panels of a match on the main script: the mission card that slides into the
// pause screen, and the success and failure panels with their slides, labels and buttons.
#include <array>
#include <string>

#include "game/core/prefs_keys.h"
#include "game/soccer/career/main_menu_script.h"
#include "game/soccer/career/missions.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/soccer_common.h"

namespace game::soccer {

using eng::Prefs;
using eng::Vector3;

namespace {

// An element of both end panels: the success and the failure part, where each stands in
// view and where it waits above the screen.
struct Slide {
  const char* headerSuccess;  // found by name; null for the Missions fields below
  const char* headerFailure;
  eng::Ref<eng::GameObject> Missions::*success;
  eng::Ref<eng::GameObject> Missions::*failure;
  Vector3 shown, hidden;
  float seconds;
};
const Slide kSlides[] = {
    {"missionSucHeader", "missionUnsucHeader", nullptr, nullptr, {0, 135, 0}, {0, 667, 0}, 1},
    {nullptr, nullptr, &Missions::endMissionSucMenuButton, &Missions::endMissionUnsucMenuButton, {-210, -57, 0},
     {-210, 764, 0}, 0.9f},
    {nullptr, nullptr, &Missions::endMissionSucMissionButton, &Missions::endMissionUnsucRematchButton,
     {-210, -157, 0}, {-210, 664, 0}, 0.9f},
    {nullptr, nullptr, &Missions::goldXpTabSuc, &Missions::goldXpTabUnsuc, {-267, -257, 0}, {-267, 564, 0}, 0.9f},
    {nullptr, nullptr, &Missions::misDescBGSuc, &Missions::misDescBGUnsuc, {176, -157, 0}, {176, 662, 0}, 0.9f},
};


adsManager* ads() { return findOn<adsManager>(PluginName); }

}  // namespace

// ---- the pause card -----------------------------------------------------------------------------------------

eng::Routine MainScript::missionAnimation() {
  const int i = Prefs::GetInt(key::currentMissionId), p = Prefs::GetInt(key::currentMissionPage);
  constexpr const char* logs[] = {"11111", "22222", "33333"};
  for (int k = 0; k < 3; ++k) {
    if (i != 3 * p - 2 + k) continue;
    eng::Log::info(logs[k]);
    if (const std::string* text = mis ? mis->entry(mis->missionDescriptions, i) : nullptr)
      if (missionExLabel) missionExLabel->setText(*text);
  }
  moveObject(missionEx, {0, -35, 0}, 1, easeCurveIn);
  eng::Log::info("hey");
  co_await eng::Wait(1);
}

// ---- the end panels' slides --------------------------------------------------------------------------------

void MainScript::slideMissionPanel(bool success, bool in) {
  for (const Slide& s : kSlides) {
    Vector3 to = in ? s.shown : s.hidden;
    if (s.headerSuccess) moveNamed(success ? s.headerSuccess : s.headerFailure, to, s.seconds, easeCurveIn);
    else if (mis) moveObject(mis.get()->*(success ? s.success : s.failure), to, s.seconds, easeCurveIn);
  }
  if (!in || !mis) return;
  // A success has already moved the current mission on; a failure has not.
  const int n = Prefs::GetInt(key::currentMissionId) - (success ? 1 : 0);
  Missions& m = *mis;
  if (const std::string* d = m.entry(m.missionDescriptions, n))
    setLabel(success ? m.missionDescTextSuc : m.missionDescTextUnsuc, *d);
  if (const int* g = m.entry(m.missionGold, n)) setLabel(success ? m.missionGoldTextSuc : m.missionGoldTextUnsuc, std::to_string(*g));
  if (const float* x = m.entry(m.missionXp, n)) setLabel(success ? m.missionXpTextSuc : m.missionXpTextUnsuc, decimalText(*x));
}

void MainScript::endmissionSucPanelDownMove() { slideMissionPanel(true, true); }
void MainScript::endmissionUnsucPanelDownMove() { slideMissionPanel(false, true); }
void MainScript::endmissionSucPanelUpMove() { slideMissionPanel(true, false); }
void MainScript::endmissionUnsucPanelUpMove() { slideMissionPanel(false, false); }

// ---- the end panels' buttons ---------------------------------------------------------------------------------

void MainScript::missionReturnToMenu(bool success) {
  (success ? missionSuccessfulOpenFlag : missionUnsuccessfulOpenFlag) = false;
  StartCoroutine("panelDeaktif", success ? missionSuccessfullReturnMenu : missionUnsuccessfullReturnMenu);
  fadeNamed(success ? "EndMissionPanelSuccessful" : "EndMissionPanelUnsuccessful", 0, 0.7f);
  if (auto* a = ads()) a->showIntAd();
  showMenuButtons();
  fadeNamed("levelPanel2", 0, 0.55f);
  fadeNamed("levelPanel", 1, 0.55f);
  leaveCareerMatch();
  slideMissionPanel(success, false);
}

void MainScript::missionSuccessfullReturnMenuPanel() { missionReturnToMenu(true); }
void MainScript::missionUnsuccessfullReturnMenuPanel() { missionReturnToMenu(false); }

void MainScript::EndMissionPanelSuccessfulMissionMode() {
  // The panel is closed: its flag goes with it, or the back key would later "close" it again.
  missionSuccessfulOpenFlag = false;
  StartCoroutine("panelDeaktif", missionSuccessfullReturnMenu);
  fadeNamed("EndMissionPanelSuccessful", 0, 0.7f);
  if (auto* a = ads()) a->showIntAd();
  fadeNamed("levelPanel2", 0, 0.55f);
  leaveCareerMatch();
  // Under the missions screen the menu is back, for when that screen closes.
  fadeNamed("MainMenuButtonsPanel", 1, 0.55f);
  if (mms) mms->playerMissionMode();
  endmissionSucPanelUpMove();
}

void MainScript::missionUnsuccesfulRematchButtonFunction_EndGame() {
  if (Prefs::GetInt(key::isThisMissionMode) == 1) {
    missionUnsuccessfulOpenFlag = false;
    StartCoroutine("panelDeaktif", eng::GameObject::Find("EndMissionPanelUnsuccessful"));
    fadeNamed("levelPanel2", 0, 0.3f);
    if (auto* a = ads()) a->requestIntAd();
    newRound();
    if (mis) mis->göreviYenidenBaslat();
  }
  endmissionUnsucPanelUpMove();
}

void MainScript::redWinsMission_InFunction() {
  if (mis) mis->tumgolleratildi = true;
}

void MainScript::registerMissionPanelMethods(eng::MethodTable& m) {
  m.routine("missionAnimation", &MainScript::missionAnimation)
      .method("endmissionSucPanelDownMove", &MainScript::endmissionSucPanelDownMove)
      .method("endmissionUnsucPanelDownMove", &MainScript::endmissionUnsucPanelDownMove)
      .method("endmissionSucPanelUpMove", &MainScript::endmissionSucPanelUpMove)
      .method("endmissionUnsucPanelUpMove", &MainScript::endmissionUnsucPanelUpMove)
      .method("missionSuccessfullReturnMenuPanel", &MainScript::missionSuccessfullReturnMenuPanel)
      .method("missionUnsuccessfullReturnMenuPanel", &MainScript::missionUnsuccessfullReturnMenuPanel)
      .method("EndMissionPanelSuccessfulMissionMode", &MainScript::EndMissionPanelSuccessfulMissionMode)
      .method("missionUnsuccesfulRematchButtonFunction_EndGame", &MainScript::missionUnsuccesfulRematchButtonFunction_EndGame)
      .method("redWinsMission_InFunction", &MainScript::redWinsMission_InFunction)
      .method("redMissionWins_InFunction", &MainScript::redMissionWins_InFunction)
      .method("blueMissionWins_InFunction", &MainScript::blueMissionWins_InFunction);
}

}  // namespace game::soccer
