// The main script's start-up, settings, frame loop with the back-key chain, and the shared
// panel-closing routines.
#include "game/soccer/match/main_script.h"

#include "engine/media/audio.h"
#include "engine/ui/tweeners.h"
#include "game/core/settings.h"
#include "game/progression/achievements.h"
#include "game/progression/gold_animation.h"
#include "game/progression/level.h"
#include "game/soccer/career/main_menu_script.h"
#include "game/soccer/career/missions.h"
#include "game/soccer/match/ball.h"
#include "game/soccer/match/goal_script.h"
#include "game/soccer/match/power_ups.h"
#include "game/soccer/match/soccer_common.h"

namespace game::soccer {

using eng::Prefs;

// Publishes functions under string names, which is how StartCoroutine("startInit"), CallByName and
// the back-key table reach them. The compiler can't check those strings, so a rename has to be
// made here and in every caller that spells the name. Coroutines are registered with routine,
// plain functions with method.
void MainScript::registerMethods(eng::MethodTable& m) {
  m.routine("startInit", &MainScript::startInit)
      .method("musicToggleFunction", &MainScript::musicToggleFunction)
      .method("effectToggleFunction", &MainScript::effectToggleFunction)
      .method("replaysToggleFunction", &MainScript::replaysToggleFunction)
      .method("twoButtonsToggleFunction", &MainScript::twoButtonsToggleFunction)
      .method("endlessToggleFunction", &MainScript::endlessToggleFunction)
      .method("matchSettingsInitialize", &MainScript::matchSettingsInitialize)
      .routine("panelDeaktif", &MainScript::panelDeaktif)
      .routine("panelDeaktif2", &MainScript::panelDeaktif2)
      .method("escapeButtonStatusEnable", &MainScript::escapeButtonStatusEnable)
      .method("escapeButtonStatusDisable", &MainScript::escapeButtonStatusDisable)
      .method("topAktifles", &MainScript::topAktifles)
      .method("topPasifles", &MainScript::topPasifles)
      .routine("topAktiflesNum", &MainScript::topAktiflesNum)
      // kick-offs, goals, outs, match end
      .method("newRound", &MainScript::newRound)
      .method("nextRoundforRed", &MainScript::nextRoundforRed)
      .method("nextRoundforBlue", &MainScript::nextRoundforBlue)
      .method("playersReset", &MainScript::playersReset)
      .routine("playersResetNum", &MainScript::playersResetNum)
      .routine("topResetforBlue", &MainScript::topResetforBlue)
      .routine("topResetforRed", &MainScript::topResetforRed)
      .routine("redGoal_InFunction", &MainScript::redGoal_InFunction)
      .routine("blueGoal_InFunction", &MainScript::blueGoal_InFunction)
      .routine("redAut_InFunction", &MainScript::redAut_InFunction)
      .routine("blueAut_InFunction", &MainScript::blueAut_InFunction)
      .method("goalFlagChangerTrigger", &MainScript::goalFlagChangerTrigger)
      .method("autFlagChangerTrigger", &MainScript::autFlagChangerTrigger)
      .routine("goalFlagChangerNum", &MainScript::goalFlagChangerNum)
      .routine("autFlagChangerNum", &MainScript::autFlagChangerNum)
      .method("kickFlagFuncChanger", &MainScript::kickFlagFuncChanger)
      .method("kickFriendFlagFuncChanger", &MainScript::kickFriendFlagFuncChanger)
      .routine("kickFlagNumChanger", &MainScript::kickFlagNumChanger)
      .routine("kickFriendNumChanger", &MainScript::kickFriendNumChanger)
      .method("blueWins_InFunction", &MainScript::blueWins_InFunction)
      .method("redWins_InFunction", &MainScript::redWins_InFunction)
      .method("whoWins_OutFunction", &MainScript::whoWins_OutFunction)
      .routine("gameAndAdsinComing", &MainScript::gameAndAdsinComing)
      .routine("gameAndAdsinComingEndless", &MainScript::gameAndAdsinComingEndless)
      .method("fakeBotJumperAfterSingle", &MainScript::fakeBotJumperAfterSingle)
      .routine("fakeBotJumperAfterSingleNum", &MainScript::fakeBotJumperAfterSingleNum)
      .method("Kale_InFunction", &MainScript::Kale_InFunction)
      .method("Kale_OutFunction", &MainScript::Kale_OutFunction)
      .method("watchGoal", &MainScript::watchGoal)
      .method("replayOpen", &MainScript::replayOpen)
      // pause, rematch, return
      .method("stopFunction", &MainScript::stopFunction)
      .method("contiuneFunction", &MainScript::contiuneFunction)
      .method("rematchButtonFunction_InGame", &MainScript::rematchButtonFunction_InGame)
      .method("rematchButtonFunction_EndGame", &MainScript::rematchButtonFunction_EndGame)
      .method("whoWins_OutFunctionforRematch", &MainScript::whoWins_OutFunctionforRematch)
      .method("returnMenuinGame", &MainScript::returnMenuinGame)
      .method("returnMenu_inGameWidgetsOutFunction", &MainScript::returnMenu_inGameWidgetsOutFunction)
      .method("resetAllVariablesForQuit", &MainScript::resetAllVariablesForQuit)
      .method("resetAllVariablesForStart", &MainScript::resetAllVariablesForStart)
      .method("backButtonforMatchStartPanel", &MainScript::backButtonforMatchStartPanel)
      .method("settingsMenuIn", &MainScript::settingsMenuIn)
      .method("settingsMenuOut", &MainScript::settingsMenuOut)
      .routine("quitFunction", &MainScript::quitFunction)
      .method("quitBackFunction", &MainScript::quitBackFunction)
      .method("backButtonOutFunction", &MainScript::backButtonOutFunction)
      .method("backButtonInFunction", &MainScript::backButtonInFunction)
      .method("CheckCam", &MainScript::CheckCam)
      .method("ChangeCam", &MainScript::ChangeCam)
      .method("requestVideoAdsFunc", &MainScript::requestVideoAdsFunc)
      .method("playersOut", &MainScript::playersOut)
      // the control widgets
      .method("oneplayer_onebuttonIn", &MainScript::oneplayer_onebuttonIn)
      .method("oneplayer_onebuttonOut", &MainScript::oneplayer_onebuttonOut)
      .method("twoplayers_onebuttonIn", &MainScript::twoplayers_onebuttonIn)
      .method("twoplayers_onebuttonOut", &MainScript::twoplayers_onebuttonOut)
      .method("oneplayer_twobuttonsIn", &MainScript::oneplayer_twobuttonsIn)
      .method("oneplayer_twobuttonsOut", &MainScript::oneplayer_twobuttonsOut)
      .method("twoplayers_twobuttonsIn", &MainScript::twoplayers_twobuttonsIn)
      .method("twoplayers_twobuttonsOut", &MainScript::twoplayers_twobuttonsOut)
      .method("penaltyMode_oneButtonIn", &MainScript::penaltyMode_oneButtonIn)
      .method("penaltyMode_oneButtonOut", &MainScript::penaltyMode_oneButtonOut)
      .method("multiplayer_red_onebuttonIn", &MainScript::multiplayer_red_onebuttonIn)
      .method("multiplayer_red_onebuttonOut", &MainScript::multiplayer_red_onebuttonOut)
      .method("multiplayer_red_twobuttonsIn", &MainScript::multiplayer_red_twobuttonsIn)
      .method("multiplayer_red_twobuttonsOut", &MainScript::multiplayer_red_twobuttonsOut)
      .method("multiplayer_blue_onebuttonIn", &MainScript::multiplayer_blue_onebuttonIn)
      .method("multiplayer_blue_onebuttonOut", &MainScript::multiplayer_blue_onebuttonOut)
      .method("multiplayer_blue_twobuttonsIn", &MainScript::multiplayer_blue_twobuttonsIn)
      .method("multiplayer_blue_twobuttonsOut", &MainScript::multiplayer_blue_twobuttonsOut)
      .method("cpuvscpuIn", &MainScript::cpuvscpuIn)
      .method("cpuvscpuOut", &MainScript::cpuvscpuOut);
  // The career and online functions join the same table from here. The back-key table depends on
  // this: names such as inGoldPanelClose aren't in the list above.
  registerCareerMethods(m);
  registerOnlineMethods(m);
}

// ---- first frame ----

void MainScript::Start() {
  // The switches are read plainly below; a bad stored one reads as its default, as in the hub.
  repairSwitches("MainScript");
  // Zeroes the three red totals while the marker still reads 0, then sets the marker, so later
  // starts keep what has been counted.
  if (Prefs::GetInt("totalGoalIcinBirKezCalisanPref") == 0) {
    for (const char* k : {"redTeamTotalScore", "redTeamTotalMatchCounter", "redTeamTournamentCounter"})
      Prefs::SetInt(k, 0);
    Prefs::SetInt("totalGoalIcinBirKezCalisanPref", 1);
  }
  // These are looked up by object name and kept for the life of the script. The ball's powerUps_
  // isn't among them: startInit fills u about 0.1 seconds later, so nothing before that may count
  // on it.
  gs = findOn<goalScript>(BallName);
  mis = findOn<Missions>(PluginName);
  achievements = findOn<game::progression::Achievements>(PluginName);
  mms = findOn<MainMenuScript>("MainMenuButtonsPanel");
  l = findOn<game::progression::Level>(PluginName);
  ga = findOn<game::progression::GoldAnimation>(PluginName);
  eng::Time::setSleepTimeout(eng::Time::NeverSleep);

  // All modes begin off. replayMode, oneButtonMode and endlessMode get their stored values later,
  // when startInit calls applyStoredSettings, and powerUps gets its own in
  // matchSettingsInitialize.
  powerUps = replayMode = oneButtonMode = false;
  _1player = _2players = _penaltymode = _cpuvscpumode = cpuMode = false;
  redCostimizeEnable = matchSettingsEnable = goalWidgetEnable = gameEndFlag = macBittimi = false;
  sira_Red = stoppedFlag = quitFlag = endlessMode = false;
  // Panel flags are cleared together because backKeyChain stops at the first one that is up: a
  // flag left true without its panel would take the back key from the rows below it. A new panel
  // flag needs a place here as well as in Chain.
  for (bool* f : {&firstRegistertoMultiplayer, &inClickGoldOpenFlag, &insufficientGoldFormOpenFlag,
                  &insufficientGoldOpenFlag, &dailyRewardOpenFlag, &youcantrestartFlag, &clickLevelPanelFlag,
                  &tournamentSureQuitFlag, &missionSureQuitFlag, &inNeedCompleteAmateur, &inNeedCompleteSenior,
                  &missionSkipOpenFlag, &missionOpenFlag, &missionSuccessfulOpenFlag, &missionUnsuccessfulOpenFlag,
                  &missionGoldOpenFlag, &cupsGoldOpenFlag, &cupsExplanationOpenFlag, &cupsOpenFlag, &bagOpenFlag,
                  &inFixtureOpenFlag, &inSelectCountryOpenFlag, &tournamentOpenFlag, &settingsOpenFlag,
                  &leaderBoardFullFlag, &multiRematchRequestFlag, &multiplayerOpenFlag, &connectionErrorOpenFlag,
                  &firstconnectionErrorOpenFlag, &serverErrorOccurred, &joinRoomFlag, &areyousureexitPanel,
                  &inBigLeaderBoardFlag, &netProblemDetectFlag, &inMultiOppSearching})
    *f = false;
  // escapeButtonStatusEnabled lets Update run the back-key chain at all, and escCanClickable lets
  // the chain's last row open the quit panel.
  escCanClickable = multiRematchSpamFlag = mpRoomEnterSpamFlag = escapeButtonStatusEnabled = true;
  dailyRewardcanClosable = canClaimGold = canClickBack = canGoal = canAutTrig = replayExitRight = true;
  weatherStatus_.clear();

  // Stored values outlive the process, so a session that ended during an online, tournament or
  // mission match would otherwise start up in that mode. The kick buttons, for one, read
  // isMultiplayer_ on each press.
  for (const char* k : {"isMultiplayer_", "isThisTournamentMatch", "isThisMissionMode", "turnuvaReadymatch1Start",
                        "turnuvaReadymatch2Start"})
    Prefs::SetInt(k, 0);
  // goalScript wants goalEnable as well as canGoal and canAutTrig. Those two were just raised, so
  // this flag alone keeps zone entries from starting a goal or out sequence for now.
  if (auto* b = _Top ? _Top->GetComponent<ballStart>() : nullptr) b->goalEnable = false;
  StartCoroutine("startInit");
  eng::Time::setTimeScale(_timeScale);

  // Has to come after the flags are cleared above, or dailyRewardOpenFlag would be wiped and the
  // back key would not know the panel is open. The stored marker makes this happen on the first
  // start only.
  if (Prefs::GetInt("firstOpenforDailyRew") == 0) {
    dailyRewardOpenFlag = true;
    dailyRewPanelOpen();
    Prefs::SetInt("firstOpenforDailyRew", 1);
  }
}

// ---- settings ----

namespace {

// How a stored number reads as on. The keys don't agree with each other: music is on at 0, replays
// at 1, and endless at anything but 0.
enum class OnWhen { Zero, One, NonZero };
// One settings switch as data. flip and applyStoredSettings both work from it, so a press and the
// start-up read a stored number the same way. onValue and offValue must agree with the on rule, or
// the next press would read back the wrong state.
struct ToggleRow {
  const char* key;
  const char* sprite;
  OnWhen on;
  int onValue, offValue;  // what the toggle writes to switch it on or off
  bool tweenedAtStart;    // the start-up look is tweened instead of set at once
  void (*apply)(MainScript&, bool on);
};

// Finds the tagged objects at the moment of the call, so a source created later keeps its own
// state until the switch is applied again.
void setSources(std::initializer_list<const char*> tags, bool on) {
  for (const char* t : tags)
    for (eng::GameObject* g : eng::GameObject::FindGameObjectsWithTag(t))
      for (auto* s : g->GetComponents<eng::AudioSource>()) s->setEnabled(on);
}

// The rows must stay in the order of ToggleIndex, which the toggle functions use as subscripts.
// The two-buttons row applies its state inverted: on means oneButtonMode is false.
const ToggleRow Toggles[] = {
    {"musicToggleStatus", "musicToggleSprite", OnWhen::Zero, 0, 1, false,
     [](MainScript&, bool on) {
       if (auto* s = findOn<eng::AudioSource>("musicSource")) s->setEnabled(on);
     }},
    {"effectToggleStatus", "effectsToggleSprite", OnWhen::Zero, 0, 1, false,
     [](MainScript&, bool on) { setSources({"effectSource", "effectSourceBall"}, on); }},
    {"replaysToggleStatus", "replaysToggleSprite", OnWhen::One, 1, 0, false,
     [](MainScript& m, bool on) { m.replayMode = on; }},
    {"twoButtonsToggleStatus", "twoButtonsToggleSprite", OnWhen::Zero, 0, 1, false,
     [](MainScript& m, bool on) { m.oneButtonMode = !on; }},
    {"endlessToggleStatus", "endlessToggleSprite", OnWhen::NonZero, 1, 0, true,
     [](MainScript& m, bool on) { m.endlessMode = on; }},
};
enum ToggleIndex { MusicToggle, EffectToggle, ReplaysToggle, TwoButtonsToggle, EndlessToggle };

// A stored 2, for example, is on under NonZero but off under Zero and One.
bool isOn(const ToggleRow& t, int v) {
  switch (t.on) {
    case OnWhen::Zero: return v == 0;
    case OnWhen::One: return v == 1;
    case OnWhen::NonZero: return v != 0;
  }
  return false;
}

// On is normal size and opaque, off is double size and transparent, so switching off makes the
// sprite swell while it fades. A missing sprite is skipped, and the setting itself still changes.
void tweenSprite(const char* sprite, bool on, float seconds) {
  eng::GameObject* g = eng::GameObject::Find(sprite);
  if (!g) return;
  eng::TweenScale::Begin(*g, seconds, on ? eng::Vector3::one() : eng::Vector3{2, 2, 2});
  eng::TweenAlpha::Begin(*g, seconds, on ? 1.0f : 0.0f);
}

// Works from the stored value, not from the live field. With music stored as 0 the row reads as
// on, so on becomes false, 1 is written, the sprite fades and the source is disabled; the next
// press reads 1 as off and writes 0.
void flip(MainScript& m, const ToggleRow& t) {
  bool on = !isOn(t, Prefs::GetInt(t.key));
  Prefs::SetInt(t.key, on ? t.onValue : t.offValue);
  tweenSprite(t.sprite, on, 0.1f);
  t.apply(m, on);
}

}  // namespace

void MainScript::musicToggleFunction() { flip(*this, Toggles[MusicToggle]); }
void MainScript::effectToggleFunction() { flip(*this, Toggles[EffectToggle]); }
void MainScript::replaysToggleFunction() { flip(*this, Toggles[ReplaysToggle]); }
void MainScript::twoButtonsToggleFunction() { flip(*this, Toggles[TwoButtonsToggle]); }
void MainScript::endlessToggleFunction() { flip(*this, Toggles[EndlessToggle]); }

// Brings the live fields, the audio sources and the sprites in line with the stored switches, and
// writes nothing back. A row that is on and not tweened leaves its sprite as it stands.
void MainScript::applyStoredSettings() {
  for (const ToggleRow& t : Toggles) {
    bool on = isOn(t, Prefs::GetInt(t.key));
    t.apply(*this, on);
    if (t.tweenedAtStart) {
      tweenSprite(t.sprite, on, 0.1f);
    } else if (!on) {
      if (eng::GameObject* g = eng::GameObject::Find(t.sprite)) {
        if (auto* w = g->GetComponent<eng::UIWidget>()) w->setAlpha(0);
        // Adds one to the present scale instead of setting it: a sprite at 1 lands on 2, the off
        // look that tweenSprite uses. A second pass would take it to 3, so this belongs to a
        // single run at start-up.
        g->transform().setLocalScale(g->transform().localScale() + eng::Vector3::one());
      }
    }
  }
}

// Finishes the start-up after Start has returned. The order matters: first-run defaults are
// stored, the stored switches are applied, and then come the values that depend on them.
eng::Routine MainScript::startInit() {
  CheckCam();
  co_await eng::Wait(0.1);
  tournamentCheck();
  // The defaults must be stored before applyStoredSettings reads them. Two-buttons is on at 0, so
  // the 1 written here turns it off and a first run begins in one-button mode, with replays off.
  if (Prefs::GetInt("firstStartStatus") == 0) {
    Prefs::SetInt("twoButtonsToggleStatus", 1);
    Prefs::SetInt("replaysToggleStatus", 0);
    Prefs::SetInt("firstStartStatus", 1);
  }
  applyStoredSettings();
  u = findOn<powerUps_>(BallName);
  // Must follow applyStoredSettings, which loads endlessMode; before that the flag is still false
  // from Start, and an endless game would get 5.
  goalThreshold = endlessMode ? 500 : 5;
  // panelDeaktif waits 0.3 seconds before it hides the settings panel, longer than the 0.1-second
  // tween just begun on the endless sprite.
  StartCoroutine("panelDeaktif", settingsPanel);
}

void MainScript::matchSettingsInitialize() {
  // Zero means on here. A number other than 0 or 1 leaves powerUps as it was.
  switch (Prefs::GetInt("powerUpStatus_")) {
    case 0: powerUps = true; break;
    case 1: powerUps = false; break;
    default: break;
  }
  struct Weather {
    const char* name;
    bool rain, snow;
  };
  // The stored number is the index: 1 gives "rain" with the rain object on and the snow object
  // off. Row 0 switches both off, which clears weather set by an earlier call.
  static constexpr Weather weathers[] = {{"", false, false}, {"rain", true, false}, {"snow", false, true}};
  int w = Prefs::GetInt("weatherStatus_");
  // Has to stand before the table is indexed. A number outside 0 to 2 leaves the weather name and
  // both objects unchanged.
  if (w < 0 || w > 2) return;
  weatherStatus_ = weathers[w].name;
  if (rainObj) rainObj->SetActive(weathers[w].rain);
  if (snowObj) snowObj->SetActive(weathers[w].snow);
}

// ---- panels ----

eng::Routine MainScript::panelDeaktif(eng::Ref<eng::GameObject> g) {
  co_await eng::Wait(0.3);
  // The reference is tested after the wait because the panel may have been destroyed in the
  // meantime.
  if (g) g->SetActive(false);
}

eng::Routine MainScript::panelDeaktif2(eng::Ref<eng::GameObject>) { co_await eng::Wait(4.3); }

void MainScript::topAktifles() { StartCoroutine("topAktiflesNum"); }
void MainScript::topPasifles() { StartCoroutine("topAktiflesNum"); }
eng::Routine MainScript::topAktiflesNum() { co_await eng::Wait(0.5); }

// ---- every frame ----

void MainScript::Update() {
  // Sets blue to 4, one short of the threshold of 5 used outside endless mode, so a single further
  // blue goal reaches it. The scores are set even if no ball is found.
  if (eng::Input::GetDevKeyDown(devkey::GoalsToFour)) {
    if (eng::GameObject* ball = eng::GameObject::Find(BallName)) ball->transform().setPosition({0.23f, 2.877275f, 8.95f});
    blueTeamScore = 4;
    redTeamScore = 0;
  }
  if (eng::Input::GetDevKeyDown(devkey::RedTotalUp)) Prefs::SetInt("redTeamTotalScore", Prefs::GetInt("redTeamTotalScore") + 1);
  if (eng::Input::GetDevKeyDown(devkey::RedTotalReset)) Prefs::SetInt("redTeamTotalScore", 0);
  if (eng::Input::GetDevKeyDown(devkey::XpFlyIn)) {
    eng::GameObject* level = eng::GameObject::Find("levelPanel2");
    // Without a "levelPanel2" object the routine still runs, from a default position.
    StartCoroutine(XpNum(0.25f, level ? level->transform().position() : eng::Vector3{}, 15), "XpNum");
  }

  // The chain covers closing panels, pausing and quitting, so either of these flags shuts off all
  // three for the key at once.
  if (escapeButtonStatusEnabled && !netProblemDetectFlag) backKeyChain();

  // The button follows replayMode only while neither side is attacking, and the comparison keeps
  // SetActive from being called on frames where nothing changed.
  if (!blueAttacking && !redttacking && mainMenuReplayButton && mainMenuReplayButton->activeSelf() != replayMode)
    mainMenuReplayButton->SetActive(replayMode);
  // Worked out again each frame, so flipping the endless switch takes effect without a restart.
  goalThreshold = endlessMode ? 500 : 5;
}

// ---- the back-key chain ----

namespace {

// What the winning row does. Call runs a method by name, Customize does the same and also listens
// for Y, MatchSettings picks a start screen from the stored tab, Match pauses or resumes, and Menu
// quits or asks first.
enum class Act { Call, Customize, MatchSettings, Match, Menu };
// One row of the back-key chain. The flag is null for the Match and Menu rows, whose condition
// backKeyChain works out by itself; another kind of row with a null flag would need its own branch
// there before the flag is read.
struct BackEntry {
  bool MainScript::*flag;
  bool MainScript::*also;   // a second condition, or null
  // When true, the row is passed over while _1player is set, and the search goes on below it.
  bool notOnePlayer;
  Act act;
  const char* target;       // null: the main script; else the object whose behaviours are called
  const char* method;
  const char* then;         // a second call on "MainMenuButtonsPanel", or null
  const char* log;
};
constexpr const char* Menu = "MainMenuButtonsPanel";
// Order is priority: the first row whose conditions hold gets the key, and the rest aren't looked
// at. With missionSkipOpenFlag and missionOpenFlag both up outside one-player mode, the skip
// prompt is cancelled and the mission screen behind it stays. Match and Menu must remain last,
// since Menu holds without any condition and a row after it would never be reached.
const BackEntry Chain[] = {
    {&MainScript::firstRegistertoMultiplayer, nullptr, false, Act::Call, nullptr, "firstRegisterClose", nullptr, "firstRegisterClose"},
    {&MainScript::inClickGoldOpenFlag, nullptr, false, Act::Call, nullptr, "inGoldPanelClose", nullptr, "inGoldPanelClose"},
    {&MainScript::insufficientGoldFormOpenFlag, nullptr, false, Act::Call, nullptr, "insuffGold_formClose", nullptr, "insuffGold_formClose"},
    {&MainScript::insufficientGoldOpenFlag, nullptr, false, Act::Call, nullptr, "insuffGoldClose", nullptr, "insuffGoldClose"},
    {&MainScript::dailyRewardOpenFlag, &MainScript::dailyRewardcanClosable, false, Act::Call, Menu, "closeDailyFull", nullptr, "dailyRewardOpenFlag"},
    {&MainScript::youcantrestartFlag, nullptr, false, Act::Call, nullptr, "youCantRestartClose", nullptr, "youCantRestartClose"},
    {&MainScript::clickLevelPanelFlag, nullptr, false, Act::Call, nullptr, "clickLevelPanelClose", nullptr, "clickLevelPanelClose"},
    {&MainScript::tournamentSureQuitFlag, nullptr, false, Act::Call, nullptr, "tournamentSureQuitClose", nullptr, "tournamentSureQuitClose"},
    {&MainScript::missionSureQuitFlag, nullptr, false, Act::Call, nullptr, "missionSureQuitClose", nullptr, "missionSureQuitClose"},
    {&MainScript::inNeedCompleteAmateur, nullptr, true, Act::Call, nullptr, "amateurNeedClose", nullptr, "amateurNeedClose"},
    {&MainScript::missionSkipOpenFlag, nullptr, true, Act::Call, PluginName, "missionCancel", nullptr, "missionSkipOpenFlag"},
    {&MainScript::missionOpenFlag, nullptr, true, Act::Call, Menu, "closeMissionModeScreen", nullptr, "missionOpenFlag"},
    {&MainScript::missionSuccessfulOpenFlag, nullptr, false, Act::Call, nullptr, "missionSuccessfullReturnMenuPanel", nullptr, "missionSuccessfulOpenFlag"},
    {&MainScript::missionUnsuccessfulOpenFlag, nullptr, false, Act::Call, nullptr, "missionUnsuccessfullReturnMenuPanel", nullptr, "missionUnsuccessfulOpenFlag"},
    {&MainScript::missionGoldOpenFlag, nullptr, false, Act::Call, nullptr, "missionInGoldPanelClose", nullptr, "missionGoldOpenFlag"},
    {&MainScript::cupsGoldOpenFlag, nullptr, false, Act::Call, nullptr, "cupsInGoldPanelClose", nullptr, "cupsGoldOpenFlag"},
    {&MainScript::cupsExplanationOpenFlag, nullptr, false, Act::Call, Menu, "closeCupsExplanationModeScreen", nullptr, "cupsExplanationOpenFlag"},
    {&MainScript::cupsOpenFlag, nullptr, false, Act::Call, Menu, "closeCupsModeScreen", nullptr, "cupsOpenFlag"},
    {&MainScript::bagOpenFlag, nullptr, false, Act::Call, Menu, "closeBagOpenScreen", nullptr, "bagOpenFlag"},
    {&MainScript::inNeedCompleteSenior, nullptr, true, Act::Call, nullptr, "seniorNeedClose", nullptr, "seniorNeedClose"},
    {&MainScript::inFixtureOpenFlag, nullptr, true, Act::Call, nullptr, "FixturClose", "playerTournamentMode", "FixturClose"},
    {&MainScript::inSelectCountryOpenFlag, nullptr, true, Act::Call, nullptr, "chooseCountryClose", nullptr, "chooseCountryClose"},
    {&MainScript::tournamentOpenFlag, nullptr, true, Act::Call, Menu, "closeTournamentModeScreen", nullptr, "tournamentOpenFlag"},
    {&MainScript::redCostimizeEnable, nullptr, false, Act::Customize, MainObjName, "closeCustomize", nullptr, nullptr},
    {&MainScript::matchSettingsEnable, nullptr, false, Act::MatchSettings, nullptr, nullptr, nullptr, nullptr},
    {&MainScript::settingsOpenFlag, nullptr, false, Act::Call, nullptr, "settingsMenuOut", nullptr, nullptr},
    {&MainScript::leaderBoardFullFlag, nullptr, false, Act::Call, nullptr, "leaderBoardFullMenuOut", nullptr, nullptr},
    {&MainScript::multiRematchRequestFlag, nullptr, false, Act::Call, nullptr, "RematchRequestMenuOut", nullptr, nullptr},
    {&MainScript::multiplayerOpenFlag, nullptr, false, Act::Call, nullptr, "MuliplayerMenuOut", nullptr, nullptr},
    {&MainScript::connectionErrorOpenFlag, nullptr, false, Act::Call, nullptr, "connectionErrorFirstOut", nullptr, nullptr},
    {&MainScript::firstconnectionErrorOpenFlag, nullptr, false, Act::Call, nullptr, "firstconnectionErrorFirstOut", nullptr, nullptr},
    {&MainScript::serverErrorOccurred, nullptr, false, Act::Call, nullptr, "serverErrorOccurredFirstOut", nullptr, nullptr},
    {&MainScript::joinRoomFlag, nullptr, false, Act::Call, nullptr, "openRoomsButtonOut", nullptr, nullptr},
    {&MainScript::areyousureexitPanel, nullptr, false, Act::Call, nullptr, "areyousureexitButtonOut", nullptr, nullptr},
    {&MainScript::inBigLeaderBoardFlag, nullptr, false, Act::Call, nullptr, "openBigLeaderBoardButtonOut", nullptr, nullptr},
    {nullptr, nullptr, false, Act::Match, nullptr, nullptr, nullptr, nullptr},
    {nullptr, nullptr, false, Act::Menu, nullptr, nullptr, nullptr, "App quit"},
};

// Calls the method on the named object's behaviours, or on the main script itself.
void callOn(MainScript& self, const char* target, const char* method) {
  if (!target) {
    self.CallByName(method);
  } else if (eng::GameObject* g = eng::GameObject::Find(target)) {
    // A row names an object and not a component, so the call goes to each enabled behaviour there.
    // The main script is left out even if it sits on that object; a row meant for it has a null
    // target.
    for (auto& c : g->components())
      if (auto* b = dynamic_cast<eng::Behaviour*>(c.get()); b && b != &self && b->enabled()) b->CallByName(method);
  }
}

}  // namespace

// Runs each frame, not only on a press, because the customize row also listens for Y. It finds the
// topmost open panel from the flags, carries out that row's action if back was pressed, and stops,
// so one press closes one thing.
void MainScript::backKeyChain() {
  bool back = eng::Input::GetKeyDown(eng::KeyCode::Escape);
  for (const BackEntry& e : Chain) {
    // Match and Menu are tested first because their flag pointers are null and must not be
    // followed.
    bool holds = e.act == Act::Match ? matchRunning() : e.act == Act::Menu ? true : this->*e.flag;
    // A failed second condition passes the row over instead of blocking the key: a daily reward
    // panel that can't be closed yet lets the search go on to the rows below.
    if (holds && e.also) holds = this->*e.also;
    if (holds && e.notOnePlayer) holds = !_1player;
    if (!holds) continue;
    // Comes before the back test so that Y works without the back key; if both go down in the same
    // frame, both calls are made.
    if (e.act == Act::Customize && eng::Input::GetKeyDown(eng::KeyCode::Y)) callOn(*this, e.target, "successcloseCustomize");
    // Returns at the first row that holds, whether or not back was pressed. The rows below would
    // have no say in either case.
    if (!back) return;
    switch (e.act) {
      case Act::Call:
      case Act::Customize:
        callOn(*this, e.target, e.method);
        // The follow-up goes to the menu object after the first call. Closing the fixture uses it
        // to run playerTournamentMode there.
        if (e.then) callOn(*this, Menu, e.then);
        break;
      case Act::MatchSettings: {
        // Tabs 0 and 1 go back to the one-player start, 2 and 3 to the two-player start. For
        // another number nothing is called, but the key still counts as used.
        int tab = Prefs::GetInt("sira_customizePanel");
        if (tab == 0 || tab == 1) callOn(*this, Menu, "onePlayerStart");
        else if (tab == 2 || tab == 3) callOn(*this, Menu, "twoPlayerStart");
        break;
      }
      case Act::Match:
        // The key switches between pause and play. Once the game has ended, or while the goal
        // widget is up, neither branch runs and the press is swallowed, so it can't fall through
        // to the quit row during a match.
        if (!stoppedFlag && !gameEndFlag && !goalWidgetEnable) stopFunction();
        else if (stoppedFlag && !gameEndFlag && !goalWidgetEnable) contiuneFunction();
        break;
      case Act::Menu:
        // Quits only if quitFlag is already up. Otherwise the press opens the quit panel, sets its
        // counter label to "3" and starts quitFunction, unless escCanClickable is false, in which
        // case nothing happens.
        if (quitFlag) {
          eng::Log::info(e.log);
          eng::Engine::current().requestQuit(0);
        } else if (escCanClickable) {
          if (quitPanelObj) quitPanelObj->SetActive(true);
          setLabel("quittimercounter", "3");
          StartCoroutine("quitFunction");
        }
        return;
    }
    if (e.log && e.act != Act::Menu) eng::Log::info(e.log);
    return;
  }
}

}  // namespace game::soccer
