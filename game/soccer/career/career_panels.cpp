// The career's panels on the main script: the claim gate, the daily-reward window's open,
// close and after-claim steps, the modal panels with their open flags (gold, not enough
// gold, cannot restart, finish the tier below first, level, leave a tournament or mission
// match), the 3D dummies parked behind the gold panels, the leave actions and the share
// button.
#include <array>
#include <string>

#include "engine/ui/widgets.h"
#include "game/progression/achievements.h"
#include "game/progression/gold_animation.h"
#include "game/progression/gold_purse.h"
#include "game/shop/customization.h"
#include "game/soccer/career/main_menu_script.h"
#include "game/soccer/career/missions.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/soccer_common.h"

namespace game::soccer {

using eng::Vector3;

namespace {

// Used both for the fade in careerPanel and for the wait in careerPanelOff, so a panel is switched
// off when its fade has run.
constexpr float kPanelFade = 0.3f;

// Panel by panel: its object, its open flag, the names its open and close go by, and whether
// it parks the dummies (the gold panels: the dummies draw over the interface).
struct PanelRow {
  // Pointers to members, not objects: a row holds no panel itself, and careerPanel applies it to
  // the running script with this->*.
  eng::Ref<eng::GameObject> MainScript::*panel;
  bool MainScript::*flag;
  const char* open;
  const char* close;
  bool parksDummies = false;
};
// A row's position is its number: careerPanel, openCareerPanel<P> and constants such as ClickGold
// index this table, so reordering rows means changing those constants too. The size is written
// out; with fewer than nine rows the rest would hold null member pointers.
constexpr std::array<PanelRow, 9> kPanels = {{
    {&MainScript::insuffPanel, &MainScript::insufficientGoldOpenFlag, "insuffGoldOpen", "insuffGoldClose"},
    {&MainScript::youcantrestartPanel, &MainScript::youcantrestartFlag, "youCantRestartOpen", "youCantRestartClose"},
    {&MainScript::needAmateurPanel, &MainScript::inNeedCompleteAmateur, "amateurNeedOpen", "amateurNeedClose"},
    {&MainScript::needSeniorPanel, &MainScript::inNeedCompleteSenior, "seniorNeedOpen", "seniorNeedClose"},
    {&MainScript::clickLevelPanel, &MainScript::clickLevelPanelFlag, "clickLevelPanelOpen", "clickLevelPanelClose"},
    {&MainScript::tournamentSurePanel, &MainScript::tournamentSureQuitFlag, "tournamentSureQuitOpen",
     "tournamentSureQuitClose"},
    {&MainScript::missionSurePanel, &MainScript::missionSureQuitFlag, "missionSureQuitOpen", "missionSureQuitClose"},
    {&MainScript::clickGoldPanel, &MainScript::inClickGoldOpenFlag, "inGoldPanelOpen", "inGoldPanelClose", true},
    {&MainScript::insuffGoldinFormPanel, &MainScript::insufficientGoldFormOpenFlag, "insuffGold_formOpen",
     "insuffGold_formClose", true},
}};

constexpr Vector3 kParked{1000, 1000, 1000};

// Looks on the main script's own object. The result may be null, and the callers here test it
// before use.
shop::Customization* jerseyShop(const MainScript& m) { return m.GetComponent<shop::Customization>(); }
MainMenuScript* menu() { return findOn<MainMenuScript>("MainMenuButtonsPanel"); }
adsManager* ads() { return findOn<adsManager>(PluginName); }

}  // namespace

// ---- the claim gate and the gold labels ---------------------------------------------------------------

eng::Routine MainScript::canClaimGoldStatusChanger() { return closeFor(canClaimGold, 3); }

// Pushes the purse's present gold to two kinds of display: the jersey shop's labels take the text
// made here, while each GoldAnimation found refreshes itself. Without a jersey shop the counters
// are still updated.
void MainScript::showGoldOnLabels() {
  std::string gold = std::to_string(progression::purseGold());
  if (auto* cust = jerseyShop(*this))
    for (const auto& label : cust->goldBarLabels) setLabel(label, gold);
  for (auto* counter : eng::FindObjectsOfType<progression::GoldAnimation>()) counter->GoldTextRegularUpdate();
}

// ---- the daily-reward window ----------------------------------------------------------------------------

void MainScript::dailyRewPanelOpen() {
  fadeNamed("levelPanel", 0, 0.3f);
  dailyRewardOpenFlag = true;
  // Both objects are switched on before the fade to 1 begins; dailyAc then fades in the overlay's
  // own canvas and lets it take input.
  setActive(dailyRewPanel, true);
  setActive(dailyRewPanelCanvas, true);
  fadeObject(dailyRewPanel, 1, 0.3f);
  if (MainMenuScript* mm = menu()) mm->dailyAc();
}

// Does not bring the level bar back, although opening faded it out: closeDailyFull calls this and
// then restores the bar itself.
void MainScript::dailyRewPanelClose() {
  dailyRewardOpenFlag = false;
  StartCoroutine("panelDeaktif", dailyRewPanel);
  StartCoroutine("panelDeaktif", dailyRewPanelCanvas);
  fadeObject(dailyRewPanel, 0, 0.2f);
}

// Started by claimclaim 0.25 s after a claim, so the window begins to close 0.25 + 1.25 = 1.5 s
// after it. The amount passed in is not used. The closing goes through closeDailyFull, which comes
// back to dailyRewPanelClose.
eng::Routine MainScript::gainGoldAnimDailyRew(int) {
  co_await eng::Wait(1.25);
  if (MainMenuScript* mm = menu()) mm->closeDailyFull();
}

// ---- the modal panels -----------------------------------------------------------------------------------

void MainScript::careerPanel(int which, bool open) {
  // A number outside the table is ignored. careerPanelOff has no such test of its own and relies
  // on this one.
  if (which < 0 || which >= static_cast<int>(kPanels.size())) return;
  const PanelRow& row = kPanels[static_cast<size_t>(which)];
  const eng::Ref<eng::GameObject>& panel = this->*row.panel;
  // Set before the switch-off routine starts, because that routine reads the flag again after its
  // wait to decide whether the panel is still meant to be closed.
  this->*row.flag = open;
  if (open) {
    setActive(panel, true);
  } else {
    // The object stays active while it fades out; switching it off here would cut the fade short.
    StartCoroutine(careerPanelOff(which));
  }
  fadeObject(panel, open ? 1.0f : 0.0f, kPanelFade);
  if (row.parksDummies) parkDummies(open);
}

// The fade runs in real time, so the switch-off waits real time too: closed during a pause
// (the leave questions), it would otherwise stay on, unseen, and take the touches meant for
// the pause panel. A panel opened again meanwhile stays.
eng::Routine MainScript::careerPanelOff(int which) {
  co_await eng::WaitRealtime(kPanelFade);
  const PanelRow& row = kPanels[static_cast<size_t>(which)];
  // Closed at 0 s and opened again at 0.2 s, the flag is true when this runs at 0.3 s, so the
  // reopened panel is left on.
  if (!(this->*row.flag)) setActive(this->*row.panel, false);
}

// Out of view, or home again.
void MainScript::parkDummies(bool parked) {
  shop::Customization* cust = jerseyShop(*this);
  if (!cust) return;
  // Entries 0 to 3 of startDummyPositions are the homes of the four slot previews. They are read
  // without a size check, so the list must hold at least four entries when previews are sent home.
  for (int s = 0; s < 4; ++s)
    if (const auto& dummy = cust->slotControls(s).preview)
      dummy->transform().setPosition(parked ? kParked : cust->startDummyPositions[static_cast<size_t>(s)]);
  for (size_t k = 0; k < dummiesForMPEnd.size(); ++k) {
    if (!dummiesForMPEnd[k]) continue;
    // Online dummies take the homes after the four slots: dummy 0 uses entry 4, dummy 1 entry 5.
    // An empty dummy is skipped but keeps its number, so the later ones do not shift.
    size_t home = 4 + k;
    // Parking needs no home, so it works even for a dummy whose home is missing; only the way back
    // can end in the warning.
    if (parked) dummiesForMPEnd[k]->transform().setPosition(kParked);
    else if (home < cust->startDummyPositions.size()) dummiesForMPEnd[k]->transform().setPosition(cust->startDummyPositions[home]);
    else eng::Log::warning(eng::describe(*this) + ": no home position for online dummy " + std::to_string(k));
  }
}

void MainScript::inGoldPanelOpen() { careerPanel(ClickGold, true); }

void MainScript::inGoldPanelClose() {
  // The same close serves the gold panel wherever it was opened. The two flags tell which screen
  // lies behind it, so that screen's own close can put its things back; the cups flag is tested
  // first.
  if (cupsGoldOpenFlag) return cupsInGoldPanelClose();
  if (missionGoldOpenFlag) return missionInGoldPanelClose();
  careerPanel(ClickGold, false);
}

void MainScript::insuffGold_formOpen() { careerPanel(InsuffGoldForm, true); }
void MainScript::insuffGold_formClose() { careerPanel(InsuffGoldForm, false); }

// Opens the shared gold panel over the cups screen, hiding the big podium and the cups. The flag
// raised at the end sends a later inGoldPanelClose to cupsInGoldPanelClose. Without achievements
// the panel still opens and the flag is still set.
void MainScript::cupsInGoldPanelOpen() {
  if (achievements) setActive(achievements->Podium_Big, false);
  inGoldPanelOpen();
  if (achievements)
    for (const auto& cup : achievements->kupalarDizisi) setActive(cup, false);
  cupsGoldOpenFlag = true;
}

void MainScript::cupsInGoldPanelClose() {
  // Calls careerPanel directly and not inGoldPanelClose: cupsGoldOpenFlag is still true here, so
  // inGoldPanelClose would call this method again without end.
  careerPanel(ClickGold, false);
  if (achievements) {
    achievements->sayfayaGoreAktifPasif();
    setActive(achievements->Podium_Big, true);
  }
  cupsGoldOpenFlag = false;
}

// Nothing behind the panel has to be hidden here, unlike for the cups; the flag only makes the
// shared close end in missionInGoldPanelClose.
void MainScript::missionInGoldPanelOpen() {
  inGoldPanelOpen();
  missionGoldOpenFlag = true;
}

void MainScript::missionInGoldPanelClose() {
  // Direct for the same reason as in the cups close: the mission flag falls only on the next line.
  careerPanel(ClickGold, false);
  missionGoldOpenFlag = false;
}

// ---- leaving a tournament or mission match ----------------------------------------------------------------

void MainScript::tournamentSureQuitCloseLEAVEGAME() {
  // The answer "leave" closes the question first, which also lowers its open flag, and
  // leaveCareerMatch comes last, after the menu buttons are back and the match widgets have been
  // sent out.
  careerPanel(TournamentSureQuit, false);
  fadeNamed("levelPanel", 1, 0.3f);
  StartCoroutine("panelDeaktif", ingamePanel);
  // The ad is optional: without the plugin object the player still leaves.
  if (auto* a = ads()) a->showIntAd();
  showMenuButtons();
  returnMenu_inGameWidgetsOutFunction();
  leaveCareerMatch();
}

// Differs from leaving a tournament in the middle steps: the pause buttons and missionEx are moved
// by name or reference, and the missions object, if there is one, is told before leaveCareerMatch
// runs.
void MainScript::missionSureQuitCloseLEAVEGAME() {
  careerPanel(MissionSureQuit, false);
  fadeNamed("levelPanel", 1, 0.3f);
  constexpr std::pair<const char*, Vector3> parked[] = {
      {"resumeButton", {0, 537, 0}}, {"rematchButton", {0, 638, 0}}, {"menuButton", {0, 740, 0}}};
  for (const auto& [name, at] : parked) moveNamed(name, at, 0.4f, easeCurveOut);
  moveObject(missionEx, {0, 250, 0}, 0.4f, easeCurveOut);
  if (mis) mis->gorevBitmedenCikildi();
  if (auto* a = ads()) a->showIntAd();
  showMenuButtons();
  returnMenu_inGameWidgetsOutFunction();
  leaveCareerMatch();
}

void MainScript::faceShare() {
  // Moves four objects by name and does nothing else. The three buttons share x = -211 and stand
  // 100 apart, at 803, 703 and 603; they arrive after 0.9 s, just ahead of "successful", which
  // takes 1 s.
  moveNamed("successful", {0, 700, 0}, 1, easeCurveIn);
  constexpr std::pair<const char*, Vector3> slid[] = {{"endMissionSucMenuButton", {-211, 803, 0}},
                                                      {"endMissionSucMissionButton", {-211, 603, 0}},
                                                      {"endMissionSucfbShareButton", {-211, 703, 0}}};
  for (const auto& [name, at] : slid) moveNamed(name, at, 0.9f, easeCurveIn);
}

// ---- registration -------------------------------------------------------------------------------------------

namespace {
// Expands to one registration per row, binding the row's names to openCareerPanel<P> and
// closeCareerPanel<P>. The casts to void give both arms of the conditional the same type. Two of
// the nine rows are skipped, because their names are bound to the hand-written methods below.
template <int... P>
void registerPanels(eng::MethodTable& m, std::integer_sequence<int, P...>) {
  // The gold panel and its kit-screen twin have their own open and close.
  ((P == MainScript::ClickGold || P == MainScript::InsuffGoldForm
        ? void()
        : void(m.method(kPanels[P].open, &MainScript::openCareerPanel<P>)
                   .method(kPanels[P].close, &MainScript::closeCareerPanel<P>))),
   ...);
}
}  // namespace

// The sequence runs from 0 to the table's size less one, so a new row gets its by-name open and
// close without a change here.
void MainScript::registerCareerPanelMethods(eng::MethodTable& m) {
  registerPanels(m, std::make_integer_sequence<int, static_cast<int>(kPanels.size())>{});
  // These strings are how other scripts reach the methods: claimclaim starts
  // "gainGoldAnimDailyRew" by name, so renaming one means changing its callers as well.
  m.routine("canClaimGoldStatusChanger", &MainScript::canClaimGoldStatusChanger)
      .method("dailyRewPanelOpen", &MainScript::dailyRewPanelOpen)
      .method("dailyRewPanelClose", &MainScript::dailyRewPanelClose)
      .routine("gainGoldAnimDailyRew", &MainScript::gainGoldAnimDailyRew)
      .method("inGoldPanelOpen", &MainScript::inGoldPanelOpen)
      .method("inGoldPanelClose", &MainScript::inGoldPanelClose)
      .method("insuffGold_formOpen", &MainScript::insuffGold_formOpen)
      .method("insuffGold_formClose", &MainScript::insuffGold_formClose)
      .method("cupsInGoldPanelOpen", &MainScript::cupsInGoldPanelOpen)
      .method("cupsInGoldPanelClose", &MainScript::cupsInGoldPanelClose)
      .method("missionInGoldPanelOpen", &MainScript::missionInGoldPanelOpen)
      .method("missionInGoldPanelClose", &MainScript::missionInGoldPanelClose)
      .method("tournamentSureQuitCloseLEAVEGAME", &MainScript::tournamentSureQuitCloseLEAVEGAME)
      .method("missionSureQuitCloseLEAVEGAME", &MainScript::missionSureQuitCloseLEAVEGAME)
      .method("faceShare", &MainScript::faceShare)
      .method("showGoldOnLabels", &MainScript::showGoldOnLabels);
}

}  // namespace game::soccer
