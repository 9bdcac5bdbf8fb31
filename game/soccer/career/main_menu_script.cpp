/*
 * Takes the player from the main menu through the jersey shop, the ball screen and the match
 * settings into a match, and runs the bag, mission, cup and tournament screens and the
 * daily-reward overlay. A mode start stores a shop tab in Prefs, and the later steps read that tab
 * to choose between one and two players; a match between computers shares the two-player tab and
 * is told apart by _cpuvscpumode. Match and screen flags live on the main script. Its
 * matchSettingsEnable must be set before StartAfterMatchSettings will start anything.
 */
#include "game/soccer/career/main_menu_script.h"

#include <array>
#include <string>

#include "engine/services/rewards.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/progression/achievements.h"
#include "game/shop/customization.h"
#include "game/soccer/career/missions.h"
#include "game/soccer/career/open_box.h"
#include "game/soccer/career/tournament_rules.h"
#include "game/soccer/match/button_controls.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/match_camera.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/online/api_class.h"

namespace game::soccer {

using eng::Prefs;

namespace {

// panelDeaktif waits the same 0.1 s, written there as a number. Change both together, or panels
// vanish in mid-fade or linger unseen.
constexpr float kFade = 0.1f;
// How long closeFor is asked to hold the ready and start buttons' flags after a press, so a double
// tap does not run the step twice.
constexpr double kSpamSeconds = 1.5;
constexpr double kArrowSeconds = 5.25;
constexpr int kLastMissionPage = 17;

// Tabs 0 and 1 mean one player, 2 and 3 two players. Any other value matches neither test, and the
// callers then start no mode.
bool onePlayerTab(int tab) { return tab == 0 || tab == 1; }
bool twoPlayerTab(int tab) { return tab == 2 || tab == 3; }
int shopTab() { return Prefs::GetInt(key::sira_customizePanel); }

adsManager* ads() { return findOn<adsManager>(PluginName); }

// Lets go of the one-button kick on both sides, whatever the mode. Each match set-up ends with it,
// so no kick stays held from before.
void releaseKicks() {
  if (auto* b = findOn<PlayerButtonControls>(ControlsName)) {
    b->twoplayersRed_onebuttonmodeKickRelease();
    b->twoplayersBlue_onebuttonmodeKickRelease();
  }
}

// Ready means that the camera object carries an enabled FPSDisplay; a missing camera or component
// counts as not ready. onePlayergo then starts no match, while the other two set-ups only skip the
// shop's commit.
bool cameraReady() {
  auto* fps = findOn<FPSDisplay>(CameraName);
  return fps && fps->enabled();
}

// What the three mode starts do differently.
struct ModeStart {
  // False for computer against computer, because cpuvscpuPlayersgo makes the request itself.
  bool requestsVideo;
  bool dressesEverySlot;  // copies the committed kits into the shop and dresses all four
  const char* startStatus;
  int tab;
  bool onePlayerButton;
  bool computerFlags;
};
// Indexed by the value of Mode, so the rows must keep the enum's order. The last two rows share
// tab 2 and differ later only through computerFlags.
constexpr ModeStart kModeStarts[] = {
    {true, false, "1", 0, true, false},  // one player
    {true, true, "2", 2, false, false},  // two players
    {false, true, "2", 2, false, true},  // computer against computer
};

// The screens: the object activated, the object faded (by name), the main script's flag and
// the refresh after opening; closes fade the named object over their time and bring the
// level bar back.
struct ScreenRow {
  // Object and name are separate because they need not agree: missionsPanel is faded as
  // "missionPanel", tournamentPanel as "chooseTournamentPanel".
  eng::Ref<eng::GameObject> MainMenuScript::*panel;
  const char* named;
  bool MainScript::*flag;
  const char* openLog;
};
// Indexed by BagScreen, MissionScreen, CupsScreen and TournamentScreen, so the order here must
// follow those constants.
const ScreenRow kScreens[] = {
    {&MainMenuScript::bagOpenPanel, "bagOpenPanel", &MainScript::bagOpenFlag, nullptr},
    {&MainMenuScript::missionsPanel, "missionPanel", &MainScript::missionOpenFlag, nullptr},
    {&MainMenuScript::cupsPanelGuncel, "cupsPanelGuncel", &MainScript::cupsOpenFlag, "kupalar sayfasindasin"},
    {&MainMenuScript::tournamentPanel, "chooseTournamentPanel", &MainScript::tournamentOpenFlag, nullptr},
};

}  // namespace

// Routines started by string in this file, such as "claimclaim" or "panelDeaktif", are found under
// these names. Bag and cups open straight through openScreen; missions and tournaments have
// methods of their own, and the mission one does extra work around the opening.
void MainMenuScript::registerMethods(eng::MethodTable& t) {
  t.routine("goldSpriteTurner", &MainMenuScript::goldSpriteTurner)
      .method("onePlayerStart", &MainMenuScript::onePlayerStart)
      .method("twoPlayerStart", &MainMenuScript::twoPlayerStart)
      .method("cpuvscpuPlayerStart", &MainMenuScript::cpuvscpuPlayerStart)
      .method("penaltyMode", &MainMenuScript::penaltyMode)
      .method("turnToMainMenu", &MainMenuScript::turnToMainMenu)
      .method("custSelectBallBlue", &MainMenuScript::custSelectBallBlue)
      .method("custSelectUniform", &MainMenuScript::custSelectUniform)
      .routine("custSelectUniformNum", &MainMenuScript::custSelectUniformNum)
      .method("readyToGoMatchSettingsScreen", &MainMenuScript::readyToGoMatchSettingsScreen)
      .routine("readyToGoMatchSettingsScreenSpamFlagNum", &MainMenuScript::readyToGoMatchSettingsScreenSpamFlagNum)
      .method("StartAfterMatchSettings", &MainMenuScript::StartAfterMatchSettings)
      .routine("StartAfterMatchSettingsSpamFlagNum", &MainMenuScript::StartAfterMatchSettingsSpamFlagNum)
      .method("onePlayergo", &MainMenuScript::onePlayergo)
      .method("twoPlayersgo", &MainMenuScript::twoPlayersgo)
      .method("cpuvscpuPlayersgo", &MainMenuScript::cpuvscpuPlayersgo)
      .method("closeMatchSettingsScreen", &MainMenuScript::closeMatchSettingsScreen)
      .method("arrowActivatorTrig", &MainMenuScript::arrowActivatorTrig)
      .routine("arrowActivator", &MainMenuScript::arrowActivator)
      .method("arrowActivatorStop", &MainMenuScript::arrowActivatorStop)
      .method("bagOpen", &MainMenuScript::openScreen<MainMenuScript::BagScreen>)
      .method("playerMissionMode", &MainMenuScript::playerMissionMode)
      .method("playerCupsMode", &MainMenuScript::openScreen<CupsScreen>)
      .method("playerTournamentMode", &MainMenuScript::playerTournamentMode)
      .method("closeBagOpenScreen", &MainMenuScript::closeScreen<BagScreen>)
      .method("closeMissionModeScreen", &MainMenuScript::closeScreen<MissionScreen>)
      .method("closeCupsModeScreen", &MainMenuScript::closeScreen<CupsScreen>)
      .method("closeTournamentModeScreen", &MainMenuScript::closeScreen<TournamentScreen>)
      .method("closeCupsExplanationModeScreen", &MainMenuScript::closeCupsExplanationModeScreen)
      .method("dailyAc", &MainMenuScript::dailyAc)
      .routine("claimclaim", &MainMenuScript::claimclaim)
      .method("closeDailyFull", &MainMenuScript::closeDailyFull)
      .routine("panelDeaktif", &MainMenuScript::panelDeaktif);
}

// Prefers the reference already held and searches only when it is empty. The result can still be
// null, which is why callers test it.
MainScript* MainMenuScript::main() const { return m ? m.get() : findMain(); }

game::shop::Customization* MainMenuScript::shop() const { return findOn<game::shop::Customization>(MainObjName); }

// ---- first frame ----

void MainMenuScript::Start() {
  // The three helpers sit on the plugin object. Without it they are not filled in, and the code
  // that uses them tests each one first.
  if (eng::GameObject* plugin = eng::GameObject::Find(PluginName)) {
    achievements = plugin->GetComponent<game::progression::Achievements>();
    ob = plugin->GetComponent<openBox>();
    mis = plugin->GetComponent<Missions>();
  }
  StartCoroutine("goldSpriteTurner");
  // The calendar pays the day's gold; the overlay shows the amount and closes.
  if (dailyCalendar)
    dailyCalendar->onClaimPrize.add(
        [this](int day) {
          // Runs when a prize is claimed, long after Start, so the calendar is tested again. A day
          // without a reward starts no overlay.
          if (const eng::Reward* r = dailyCalendar ? dailyCalendar->rewardOfDay(day) : nullptr)
            StartCoroutine("claimclaim", r->reward);
        },
        this);
}

// Plays one pass through the sprites gold1 to gold8, 0.1 s apart and so 0.8 s in all, then ends.
// It gives up at once if a one-player or two-player match is already flagged.
eng::Routine MainMenuScript::goldSpriteTurner() {
  co_await eng::EndOfFrame();
  if (MainScript* ms = main(); ms && (ms->_1player || ms->_2players)) co_return;
  for (int frame = 1; frame <= 8; ++frame) {
    std::string name = "gold" + std::to_string(frame);
    for (const auto& g : goldSpriteObjList)
      if (auto* s = g ? g->GetComponent<eng::UISprite>() : nullptr) s->spriteName = name;
    co_await eng::Wait(0.1);
  }
}

// ---- mode starts ----

void MainMenuScript::onePlayerStart() { startMode(Mode::OnePlayer); }
void MainMenuScript::twoPlayerStart() { startMode(Mode::TwoPlayers); }
void MainMenuScript::cpuvscpuPlayerStart() { startMode(Mode::CpuVsCpu); }

// Opens the jersey shop for a mode; the match itself starts only later, from
// StartAfterMatchSettings. It also serves as the way back from the ball screen, so it must cope
// with later screens being open.
void MainMenuScript::startMode(Mode mode) {
  const ModeStart& row = kModeStarts[static_cast<int>(mode)];
  MainScript* ms = main();
  game::shop::Customization* cust = shop();
  // Tested before anything is changed, so a failed start leaves the screens and the stored tab as
  // they were.
  if (!ms || !cust) {
    eng::Log::error(eng::describe(*this) + ": no main script or jersey shop on \"MainObj\"");
    return;
  }
  // Coming back from the ball screen or the match settings, they give way to the shop.
  setActive(BallCustPanel, false);
  // Also clears matchSettingsEnable, even if the settings panel was never shown; backFromShop
  // would otherwise take the shop for a later step.
  closeMatchSettingsScreen();

  fadeNamed("levelPanel", 0, kFade);
  if (row.requestsVideo) ms->requestVideoAdsFunc();
  if (row.dressesEverySlot) {
    // Must be in the order of key::shopSlots, since both are walked with the same index, and that
    // list may not be longer than these four. The slots are refreshed only after all four numbers
    // are loaded.
    int* fields[] = {&cust->sira_bluepivot, &cust->sira_blueguard, &cust->sira_redpivot, &cust->sira_redguard};
    for (size_t s = 0; s < key::shopSlots.size(); ++s) *fields[s] = Prefs::GetInt(key::shopSlots[s].jersey);
    for (int s = 0; s < 4; ++s) cust->slotRefresh(s);
  }
  cust->currentStartStatus = row.startStatus;
  // Kept in Prefs because the ball screen, the match start and the labels all read it later to
  // know the mode.
  Prefs::SetInt(key::sira_customizePanel, row.tab);
  // Browsing starts again from the committed jersey: with 3 committed and 7 last looked at, the
  // slot opens at 3.
  for (const key::ShopSlotKeys& slot : key::shopSlots) Prefs::SetInt(slot.jerseyBrowsed, Prefs::GetInt(slot.jersey));
  setActive(blueCustPanel, true);
  fadeObject(blueCustPanel, 1, kFade);
  cust->openCustomize();
  // Exactly one of the two start buttons is switched on. This comes after openCustomize, so the
  // mode's row has the last word in this method.
  setActive(_1playerStartButton, row.onePlayerButton);
  setActive(_2playersStartButton, !row.onePlayerButton);
  // The other two starts leave _cpuvscpumode alone. That matters on the way back from the ball
  // screen, where tab 2 runs twoPlayerStart even for a match between computers: the flag survives
  // and twoPlayersgo still hands over.
  if (row.computerFlags) {
    ms->_2players = ms->_1player = ms->_penaltymode = false;
    ms->_cpuvscpumode = true;
  }
}

// Skips the shop and the match settings: the menu fades, the penalty controls come in, and the
// flags are set so that only the penalty mode is on among these three.
void MainMenuScript::penaltyMode() {
  MainScript* ms = main();
  if (!ms) return;
  fadeNamed("MainMenuButtonsPanel", 0, kFade);
  ms->penaltyMode_oneButtonIn();
  ms->_penaltymode = true;
  ms->_1player = ms->_2players = false;
}

void MainMenuScript::turnToMainMenu() {
  fadeNamed("MainMenuButtonsPanel", 1, kFade);
  if (MainScript* ms = main()) ms->_1player = ms->_2players = ms->_penaltymode = false;
}

// ---- the ball screen ----

void MainMenuScript::custSelectBallBlue() {
  if (auto* cust = shop()) cust->closeCustomize();
  // Copies one ball key over the other on each opening, so a value left in sira_selectBall2 from
  // an earlier visit does not carry over.
  Prefs::SetInt(key::sira_selectBall2, Prefs::GetInt(key::sira_selectBall));
  setActive(BallCustPanel, true);
  fadeObject(BallCustPanel, 1, kFade);
  int tab = shopTab();
  if (!onePlayerTab(tab) && !twoPlayerTab(tab)) return;
  bool one = onePlayerTab(tab);
  // Both sides are set each time, one on and the other off, so nothing remains from a visit in the
  // other mode.
  setActive(BallblueCustPanel, one);
  setActive(_1playerStartButton, one);
  setActive(BallredCustPanel, !one);
  setActive(_2playersStartButton, !one);
  // A step of the road past the shop, as the match settings are: the back key's entry for
  // those runs the mode's start again, which is the way back to the jerseys.
  if (MainScript* ms = main()) ms->matchSettingsEnable = true;
}

void MainMenuScript::custSelectUniform() { StartCoroutine("custSelectUniformNum"); }

// Reads the tab after the wait and reruns the mode's start, which writes the tab anew: a player
// who left on tab 1 comes back on tab 0, one on tab 3 on tab 2.
eng::Routine MainMenuScript::custSelectUniformNum() {
  co_await eng::Wait(0.2);
  int tab = shopTab();
  if (onePlayerTab(tab)) onePlayerStart();
  else if (twoPlayerTab(tab)) twoPlayerStart();
}

void MainMenuScript::backFromShop() {
  MainScript* ms = main();
  // The shop also closes when the player moves forward. With the ball screen up,
  // matchSettingsEnable set or a match running, the close was not a step back, and restoring the
  // menu would switch off buttons the next screen needs.
  bool later = (BallCustPanel && BallCustPanel->activeSelf()) || (ms && (ms->matchSettingsEnable || ms->matchRunning()));
  if (later) return;
  setActive(_1playerStartButton, false);
  setActive(_2playersStartButton, false);
  setActive(blueCustPanel, false);
  fadeNamed("levelPanel", 1, kFade);
}

// ---- the shop's ready button and the match settings ----

void MainMenuScript::readyToGoMatchSettingsScreen() {
  // While the flag is down a press is ignored; the routine started below takes it down for 1.5 s.
  if (!readyToGoButtonSpamFlag) return;
  // The shop's commit puts back every jersey not bought before it stores the picks.
  if (Prefs::GetInt(key::isMultiplayer_) == 0)
    if (auto* cust = shop()) cust->successcloseCustomize();
  StartCoroutine("readyToGoMatchSettingsScreenSpamFlagNum");
  // On to the match settings: the shop's and the ball's screens give way to it.
  setActive(BallCustPanel, false);
  setActive(_1playerStartButton, false);
  setActive(_2playersStartButton, false);
  setActive(matchSettingsPanel, true);
  fadeObject(matchSettingsPanel, 1, kFade);
  // StartAfterMatchSettings refuses to run without this, and backFromShop reads it as a sign that
  // the player has moved on.
  if (MainScript* ms = main()) ms->matchSettingsEnable = true;
}

eng::Routine MainMenuScript::readyToGoMatchSettingsScreenSpamFlagNum() {
  return closeFor(readyToGoButtonSpamFlag, kSpamSeconds);
}

// Panel and flag are handled apart because custSelectBallBlue raises the flag without showing the
// panel. A panel already off is not faded again, but the flag always falls when there is a main
// script.
void MainMenuScript::closeMatchSettingsScreen() {
  if (matchSettingsPanel && matchSettingsPanel->activeSelf()) {
    fadeObject(matchSettingsPanel, 0, kFade);
    StartCoroutine("panelDeaktif", matchSettingsPanel);
  }
  if (MainScript* ms = main()) ms->matchSettingsEnable = false;
}

void MainMenuScript::StartAfterMatchSettings() {
  MainScript* ms = main();
  // Must come before closeMatchSettingsScreen, which clears matchSettingsEnable. That clearing
  // also makes a second press fail here, before the spam flag is even considered.
  if (!ms || !startMatchButtonSpamFlag || !ms->matchSettingsEnable) return;
  closeMatchSettingsScreen();
  ms->matchSettingsInitialize();
  int tab = shopTab();
  if (onePlayerTab(tab)) onePlayergo();
  else if (twoPlayerTab(tab)) twoPlayersgo();
  // Labels, arrow hints and mission start belong to offline matches only. The mission starts after
  // onePlayergo or twoPlayersgo has set the match up.
  if (Prefs::GetInt(key::isMultiplayer_) == 0) {
    setMatchLabels();
    if (Prefs::GetInt(key::isThisMissionMode) == 1 && mis) mis->GorevBaslat(Prefs::GetInt(key::currentMissionId));
  }
  StartCoroutine("StartAfterMatchSettingsSpamFlagNum");
}

void MainMenuScript::setMatchLabels() {
  MainScript* ms = main();
  int tab = shopTab();
  // Tested first because this mode is stored under tab 2; the two-player branch would otherwise
  // leave both names blank.
  if (ms && ms->_cpuvscpumode) {
    setLabel("playerinfo_Red", "CPU");
    setLabel("playerinfo_Blue", "CPU");
  } else if (onePlayerTab(tab)) {
    setLabel("playerinfo_Red", "CPU");
    std::string nick = Prefs::GetString(key::myUserNickName);
    // The nickname is the player's own text, and labels read square brackets as markup, as the
    // colour code in claimclaim shows; escaping keeps it from being read as such. With no nickname
    // the label says YOU.
    setLabel("playerinfo_Blue", nick.empty() ? "YOU" : eng::UILabel::escape(nick));
    arrowActivatorTrig(BlueTeam);
  } else if (twoPlayerTab(tab)) {
    setLabel("playerinfo_Red", "");
    setLabel("playerinfo_Blue", "");
    arrowActivatorTrig(2);
  }
}

eng::Routine MainMenuScript::StartAfterMatchSettingsSpamFlagNum() {
  return closeFor(startMatchButtonSpamFlag, kSpamSeconds);
}

// ---- match set-ups ----

void MainMenuScript::switchEndlessOff() {
  MainScript* ms = main();
  // The step below is a toggle, so calling it with endless mode already off would turn it on.
  if (!ms || !ms->endlessMode) return;
  // The settings panel is switched on just for the toggle and off right after, so it ends up off
  // even if it was showing before.
  setActive(ms->settingsPanel, true);
  ms->endlessToggleFunction();
  setActive(ms->settingsPanel, false);
}

// The menu's buttons fade out and then step aside, so no invisible button takes a touch
// during the match; every return to the menu brings them back.
static void hideMenuButtons(MainScript& ms) {
  fadeNamed("MainMenuButtonsPanel", 0, kFade);
  // Run on the main script, because this script sits on the very panel that is being switched off.
  if (ms.MainMenuButtonsPanel_) ms.StartCoroutine("panelDeaktif", ms.MainMenuButtonsPanel_);
}

void MainMenuScript::onePlayergo() {
  MainScript* ms = main();
  if (!ms) return;
  ms->topAktifles();
  game::shop::Customization* cust = shop();
  int online = Prefs::GetInt(key::isMultiplayer_);
  // The part that the offline and online branches share. Each runs it after its own controls have
  // come in, and the mode flags are set before newRound is called.
  auto begin = [&] {
    ms->_1player = true;
    ms->_2players = ms->_penaltymode = false;
    ms->newRound();
    ms->Kale_InFunction();
    ms->cpuMode = true;
  };
  // If neither branch applies, because the camera is not ready or the online value is neither 0
  // nor 1, no match begins; only topAktifles and the kick release are run.
  if (cameraReady() && online == 0) {
    if (Prefs::GetInt(key::isThisTournamentMatch) == 1) switchEndlessOff();
    if (cust) cust->successcloseCustomize();
    if (auto* a = ads()) a->requestIntAd();
    hideMenuButtons(*ms);
    ms->oneButtonMode ? ms->oneplayer_onebuttonIn() : ms->oneplayer_twobuttonsIn();
    begin();
    // Just one of the two flags may be up: 1 and 0 store status 1, 0 and 1 store status 2. With
    // both or neither set, the stored status stays as it was.
    int ready1 = Prefs::GetInt(key::turnuvaReadymatch1Start), ready2 = Prefs::GetInt(key::turnuvaReadymatch2Start);
    if (ready1 == 1 && ready2 == 0) Prefs::SetInt(key::tournamentMatchStatus, 1);
    else if (ready2 == 1 && ready1 == 0) Prefs::SetInt(key::tournamentMatchStatus, 2);
    if (cust) Prefs::GetInt(key::isThisTournamentMatch) != 0 ? cust->randomCustFormsTournament() : cust->randomCustFormsNormal();
  } else if (cameraReady() && online == 1) {
    if (auto* api = findOn<ApiClass_>("Online Root")) api->CallByName("startnetworkControl");
    switchEndlessOff();
    int side = Prefs::GetInt(key::currentSide);
    // Without a valid side the online match does not begin, although the network control has been
    // called and endless mode is off by then.
    if (side == RedTeam || side == BlueTeam) {
      bool red = side == RedTeam;
      // Only the red side commits the shop's picks here; the blue side goes on without it.
      if (red && cust) cust->successcloseCustomize();
      if (auto* a = ads()) a->requestIntAd();
      hideMenuButtons(*ms);
      if (red) ms->oneButtonMode ? ms->multiplayer_red_onebuttonIn() : ms->multiplayer_red_twobuttonsIn();
      else ms->oneButtonMode ? ms->multiplayer_blue_onebuttonIn() : ms->multiplayer_blue_twobuttonsIn();
      begin();
    }
  }
  releaseKicks();
}

void MainMenuScript::twoPlayersgo() {
  MainScript* ms = main();
  if (!ms) return;
  // Computer against computer arrives here through the shared tab. It is handed over before
  // anything is set up, so controls and rounds are not started twice.
  if (ms->_cpuvscpumode) return cpuvscpuPlayersgo();
  ms->topAktifles();
  // Unlike in onePlayergo, a camera that is not ready skips just this commit; the match still
  // starts.
  if (cameraReady())
    if (auto* cust = shop()) cust->successcloseCustomize();
  if (auto* a = ads()) a->requestIntAd();
  hideMenuButtons(*ms);
  ms->oneButtonMode ? ms->twoplayers_onebuttonIn() : ms->twoplayers_twobuttonsIn();
  ms->_2players = true;
  ms->_1player = ms->_penaltymode = false;
  ms->newRound();
  ms->Kale_InFunction();
  releaseKicks();
}

void MainMenuScript::cpuvscpuPlayersgo() {
  MainScript* ms = main();
  if (!ms) return;
  ms->requestVideoAdsFunc();
  ms->topAktifles();
  if (cameraReady())
    if (auto* cust = shop()) cust->successcloseCustomize();
  if (auto* a = ads()) a->requestIntAd();
  hideMenuButtons(*ms);
  ms->cpuvscpuIn();
  ms->_2players = ms->_1player = ms->_penaltymode = false;
  // Sets both flags: cpuMode, which onePlayergo also raises, and the mark that makes
  // setMatchLabels write CPU on both sides.
  ms->_cpuvscpumode = ms->cpuMode = true;
  ms->newRound();
  ms->Kale_InFunction();
  releaseKicks();
}

// ---- arrow hints ----

void MainMenuScript::arrowActivatorTrig(int team) {
  // A hint still running must be stopped first. Triggered at 0 s and again at 3 s, the old routine
  // would hide the new arrows at 5.25 s, only 2.25 s after they appeared.
  StopCoroutine("arrowActivator");
  arrowActivatorStop();
  StartCoroutine("arrowActivator", team);
}

eng::Routine MainMenuScript::arrowActivator(int Whichteam) {
  MainScript* ms = main();
  // Team 2 stands for both sides. Any other value outside 0 to 2 changes no arrow here, though the
  // routine still waits and then hides them all.
  if (ms && Whichteam >= 0 && Whichteam <= 2)
    for (size_t i = 0; i < ms->arrowIcons.size(); ++i) {
      // The first two icons are red's, the rest blue's. The loops that hide them use the fixed
      // numbers 0 to 3, so the list must hold at least four.
      bool red = i < 2;
      setActive(ms->arrowIcons[i], Whichteam == 2 || (red ? Whichteam == RedTeam : Whichteam == BlueTeam));
    }
  co_await eng::Wait(kArrowSeconds);
  if (ms)
    for (size_t i : {2u, 3u, 0u, 1u}) setActive(ms->arrowIcons[i], false);
}

void MainMenuScript::arrowActivatorStop() {
  StopCoroutine("arrowActivator");
  if (MainScript* ms = main())
    for (size_t i : {2u, 3u, 0u, 1u}) setActive(ms->arrowIcons[i], false);
}

// ---- screens ----

void MainMenuScript::screen(int which, bool open) {
  // The number is not checked; callers must pass one of the four screen constants.
  const ScreenRow& row = kScreens[which];
  MainScript* ms = main();
  const eng::Ref<eng::GameObject>& panel = this->*row.panel;
  if (open) {
    if (row.openLog) eng::Log::info(row.openLog);
    fadeNamed("levelPanel", 0, kFade);
    setActive(panel, true);
    fadeNamed(row.named, 1, kFade);
    if (ms) ms->*row.flag = true;
    // Refreshes the content once the panel is active. Missions are not handled here:
    // playerMissionMode sets the page arrows first and refreshes afterwards. A helper that was not
    // found just leaves its screen without a refresh.
    switch (which) {
      case BagScreen:
        if (ob) ob->BagScreenUpdate();
        break;
      case CupsScreen:
        if (achievements) achievements->cupsScreenUpdate();
        break;
      case TournamentScreen:
        if (ms) showTierButtons(*ms);
        break;
      default:
        break;
    }
  } else {
    // The panel is switched off 0.1 s later by the routine, which is as long as the fade on the
    // next line takes.
    StartCoroutine("panelDeaktif", panel);
    fadeNamed(row.named, 0, kFade);
    if (ms) ms->*row.flag = false;
    fadeNamed("levelPanel", 1, kFade);
  }
}

void MainMenuScript::playerMissionMode() {
  switchEndlessOff();
  screen(MissionScreen, true);
  if (!mis) return;
  int page = Prefs::GetInt(key::currentMissionPage);
  // Only hides an arrow at either end, the left one on page 1 and the right one on page 17. On the
  // pages between, both are left as they are.
  if (page == 1) setActive(mis->leftArrow, false);
  if (page == kLastMissionPage) setActive(mis->rightArrow, false);
  mis->MissionScreenUpdate();
}

void MainMenuScript::playerTournamentMode() { screen(TournamentScreen, true); }

void MainMenuScript::closeCupsExplanationModeScreen() {
  StartCoroutine("panelDeaktif", cupsInformationGuncel);
  fadeNamed("cupsInformationGuncel", 0, 0.3f);
  if (achievements) achievements->cupsGeriGit(Prefs::GetInt(key::lastClickedCupId));
  if (MainScript* ms = main()) ms->cupsExplanationOpenFlag = false;
  // The detail view hid the page arrows; without them the player could not page again.
  if (achievements) achievements->updateArrows();
}

// Takes the reference by value, so the coroutine keeps its own copy across the wait and does not
// depend on the caller's variable.
eng::Routine MainMenuScript::panelDeaktif(eng::Ref<eng::GameObject> g) {
  co_await eng::Wait(0.1);
  setActive(g, false);
}

// ---- the daily-reward overlay ----

namespace {
// Null for an empty reference as well as for an object without a CanvasGroup, so the overlay's
// methods quietly do nothing when it is not set up.
eng::CanvasGroup* canvasGroup(const eng::Ref<eng::GameObject>& g) {
  return g ? g->GetComponent<eng::CanvasGroup>() : nullptr;
}
void fadeCanvas(const eng::Ref<eng::GameObject>& g, float to, float seconds) {
  if (auto* c = canvasGroup(g)) eng::Tween::fade(*c, to, seconds).setEase(eng::Ease::Linear).linkTo(*c);
}
}  // namespace

// Called by dailyRewPanelOpen once the window is active; closeDailyFull undoes both the fade and
// the interactable switch.
void MainMenuScript::dailyAc() {
  fadeCanvas(Canvas, 1, 0.25f);
  if (auto* c = canvasGroup(Canvas)) c->interactable = true;
}

// Shows the amount but does not add it to the purse. The canvas fades out, the text is written,
// and the routine runs for 0.25 + 1.25 + 0.25 = 1.75 s; dailyRewardcanClosable is false for that
// whole time.
eng::Routine MainMenuScript::claimclaim(int GoldAmounth) {
  MainScript* ms = main();
  if (ms) ms->dailyRewardcanClosable = false;
  fadeCanvas(Canvas, 0, 0.25f);
  // For 50 coins this gives "YOU GOT [FFff00]50 [-]COINS!!!": the first bracket starts the colour
  // and [-] ends it, so only the number is coloured.
  std::string text = "YOU GOT [FFff00]" + std::to_string(GoldAmounth) + " [-]COINS!!!";
  for (const auto* l : {&dailyrewLabelAmounthtext1, &dailyrewLabelAmounthtext2})
    if (auto* label = *l ? (*l)->GetComponent<eng::UILabel>() : nullptr) label->setText(text);
  co_await eng::Wait(0.25);
  // Started on the main script, whose routine calls closeDailyFull when its own wait is over.
  if (ms) ms->StartCoroutine("gainGoldAnimDailyRew", GoldAmounth);
  co_await eng::Wait(1.25);
  fadeCanvas(Canvas, 1, 0.25f);
  co_await eng::Wait(0.25);
  if (ms) ms->dailyRewardcanClosable = true;
}

// Blocks input on the overlay at once instead of after the fade, so a fading button cannot be
// pressed. dailyRewPanelClose then lowers the open flag and puts the window away, and the level
// bar returns from here.
void MainMenuScript::closeDailyFull() {
  fadeCanvas(Canvas, 0, 0.35f);
  if (auto* c = canvasGroup(Canvas)) c->interactable = false;
  if (MainScript* ms = main()) ms->dailyRewPanelClose();
  fadeNamed("levelPanel", 1, 0.3f);
}

}  // namespace game::soccer
