// Start-up of the menu: the clock at creation, the reset, the stored defaults and the build
// of the screen from the store; the method table; the panel pattern.
#include "game/menu/menu_controller.h"

#include <array>
#include <string>

#include "engine/media/animator.h"
#include "engine/services/device.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/core/checked_prefs.h"
#include "game/core/game_type.h"
#include "game/core/players.h"
#include "game/core/prefs_defaults.h"
#include "game/core/prefs_keys.h"
#include "game/menu/match_settings.h"
#include "game/menu/menu_ui.h"
#include "game/menu/sibling_calls.h"

namespace game::menu {

namespace {

using MC = MenuController;

constexpr int kMenuFrameRate = 60;
// At this scale one second of game time passes in about 0.71 real seconds (1 / 1.4).
constexpr float kMenuTimeScale = 1.4f;
// Passed twice to readCheckedInt in startInit, so both of its fallback cases give two players.
constexpr int kDefaultPlayerCount = 2;

// Every panel-open flag: all start closed when the menu loads.
constexpr std::array<bool MC::*, 30> kPanelFlags = {
    &MC::gameSettingsOpenFlag, &MC::removeAdsPanelOpenFlag, &MC::inFixtureOpenFlag,
    &MC::inSelectCountryOpenFlag, &MC::tournamentModePanelOpenFlag, &MC::tutorialHatsCustOpenFlag,
    &MC::rateUsOpenFlag, &MC::levelExpandedOpenFlag, &MC::championShipModeOpenFlag,
    &MC::championShipModeRandomGamesOpenFlag, &MC::championShipModeSelectableGamesOpenFlag,
    &MC::dailyRewardOpenFlag, &MC::cupsOpenFlag, &MC::cupsExplanationOpenFlag, &MC::selectAgeSetFlag,
    &MC::setPrivacyPolicyFlag, &MC::inClickGoldOpenFlag, &MC::inClickXpOpenFlag,
    &MC::inFirstLanguageOpenFlag, &MC::inInsuffGoldOpenFlag, &MC::inInsuffLevelOpenFlag,
    &MC::playerCountPanelOpenFlag, &MC::tankMatchSettingsPanelOpenFlag,
    &MC::sumoMatchSettingsPanelOpenFlag, &MC::combatMatchSettingsPanelOpenFlag,
    &MC::infoMatchSettingsOpenFlag, &MC::infoAboutGameFlag, &MC::tankMapSelectOpenFlag,
    &MC::combatMapSelectOpenFlag, &MC::blueCostimizeEnable,
};

// Markers hidden at start for every item whose lock key does not read 1.
struct LockMarkers {
  ObjList MC::*markers;
  // A view, not a copy: the key table must outlive this entry. Key i belongs to marker i of the
  // list above.
  std::span<const std::string_view> keys;
};
// The two map rows skip their first key because the marker lists start at map 2. For tanks,
// tankMapLockStatus[1] therefore pairs with tankMapLockButtons[0]. The settings rows have a marker
// for page 1 too and need no shift. Dropping a subspan would hide the marker of the wrong map.
const std::array<LockMarkers, 5> kLockMarkers = {{
    {&MC::tankMapLockButtons, std::span<const std::string_view>(key::tankMapLockStatus).subspan(1)},
    {&MC::tankSettings_LockObjects, key::tankSettingsLockStatus},
    {&MC::sumoSettings_LockObjects, key::sumoSettingsLockStatus},
    {&MC::combatMapLockButtons, std::span<const std::string_view>(key::combatMapLockStatus).subspan(1)},
    {&MC::combatSettings_LockObjects, key::combatSettingsLockStatus},
}};

// The object's own animator wins over one found among its children. The result is null for an
// empty reference or when neither place has one, and applyStartupPoses skips such figures.
eng::Animator* animatorOf(const ObjRef& g) {
  if (!g) return nullptr;
  if (auto* a = g->GetComponent<eng::Animator>()) return a;
  return g->GetComponentInChildren<eng::Animator>(true);
}

}  // namespace

// Defined here and not in the header, where several of the types its members refer to are only
// forward-declared.
MenuController::MenuController() = default;

// ---- start-up --------------------------------------------------------------------------------

void MenuController::Awake() {
  eng::Time::setTargetFrameRate(kMenuFrameRate);
  eng::Time::setTimeScale(kMenuTimeScale);
}

// The order matters: the flags are cleared before startInit, which may open the rate panel and set
// its flag again, and the defaults are applied before startInit reads the store.
void MenuController::Start() {
  eng::Device::setKeepAwake(true);
  // Each entry is a member pointer, so one loop clears flags that share no array. A flag added to
  // kPanelFlags needs its size raised as well; a size larger than the list would leave a null
  // member pointer to be dereferenced here.
  for (bool MC::*flag : kPanelFlags) this->*flag = false;
  quitFlag = false;
  inSpecificMenuUI = false;
  dailyRewardcanClosable = true;
  escCanClickable = true;
  totalGameCount_ = 6;
  // Must precede startInit, which reads stored values such as the player count, game type and map.
  applyMenuStartDefaults(testMarketMode);
  startInit();
  StartCoroutine("menuRunRunnerNum");
}

// Builds the screen from the stored values. It is also registered by name, and a call that way
// runs without the flag reset and the defaults that Start applies first.
void MenuController::startInit() {
  auto& store = eng::Prefs::store();
  // The stored count is checked against 1 to kSeatCount, with 2 as the fallback, so the calls
  // below work from a number of players that has seats.
  playerCount = readCheckedInt(store, key::playerCount, 1, kSeatCount, kDefaultPlayerCount,
                               kDefaultPlayerCount, "MenuController");
  // Only a name that gameTypeFromName can parse is kept. Otherwise the cached field becomes the
  // name of Sumos, while the stored value is left as it was.
  gameType = eng::Prefs::GetString(key::gameType);
  if (!gameTypeFromName(gameType)) {
    eng::Log::warning("MenuController: stored \"gameType\" \"" + gameType + "\" is no game type, read as Sumos");
    gameType = std::string(gameTypeName(GameType::Sumos));
  }
  gameMap = eng::Prefs::GetString(key::gameMap);

  // Only a stored 1 hides the button; otherwise it keeps the state the scene gave it.
  if (eng::Prefs::GetInt(key::adsFree) == 1) setActive(removeAdsUIButton, false);

  int played = eng::Prefs::GetInt(key::playedGameCount);
  int rateUs = eng::Prefs::GetInt(key::rateUs_Call);
  // Asks after every second game: 2, 4 and 6 qualify, 3 does not. The test against 0 is needed
  // because 0 % 2 is also 0, which would ask a player who has not played yet. A stored answer
  // other than 0 or 2 stops the question.
  if (played != 0 && played % 2 == 0 && (rateUs == 0 || rateUs == 2)) rateUsPanelOpen();

  if (!effectsOn())
    if (eng::GameObject* sprite = findInScene("effectsToggleSprite")) {
      // The sprite is made fully transparent but stays active. Its scale is added to, not set: (1,
      // 1, 1) becomes (2, 2, 2).
      setAlpha(sprite, 0);
      sprite->transform().setLocalScale(sprite->transform().localScale() + eng::Vector3::one());
    }

  // Must run before paintStartupSliders, which reaches each slider through the holder fields
  // filled here.
  findSliderHolders();
  // The count goes as text because UpdatePlayerCount takes a string.
  UpdatePlayerCount(std::to_string(playerCount));
  paintStartupSliders();
  // The three settings panels start on page 1, given as text like the player count.
  UpdateTankMatchSettings("1");
  UpdateSumoMatchSettings("1");
  UpdateCombatMatchSettings("1");
  applyStartupPoses();
  applyStartupLocks();
  checkBotModeStatus();
  checkHapticModeStatus();
  showStoredNames();

  // The sibling component is reached by name, so this file needs no header of the tournament's
  // class.
  callSibling(*this, "TournamentMode", "tournamentCheck");
  // A one-time signal: a stored 1 starts the bracket on this menu load, and clearing it keeps
  // later loads from doing so again. It is cleared after the call, so the value still reads 1
  // while FixturStarting runs.
  if (eng::Prefs::GetInt(key::isItAlreadyDone_aTournamentModeGame) == 1) {
    callOwn(*this, "FixturStarting");
    eng::Prefs::SetInt(key::isItAlreadyDone_aTournamentModeGame, 0);
  }
}

// Goes through every settings page of every game and fills one holder field per player. Players
// count from 1 in the object names but from 0 in page.holders: for player 3 the entry is
// holders[2], which on the tank speed page is the field setTank3Speed.
void MenuController::findSliderHolders() {
  for (const SettingsGame& game : settingsGames())
    for (const SettingsPage& page : game.pages)
      for (int player = 1; player <= kSeatCount; ++player) {
        std::string name = holderName(game, page, player);
        // page.holders stores member pointers, and the reference makes the assignment below write
        // to this controller's own field.
        ObjRef& field = this->*page.holders[static_cast<size_t>(player - 1)];
        // An object found by name replaces what the scene had set. If none is found, a reference
        // already set is kept, and the warning appears only when the field is empty as well.
        if (eng::GameObject* g = findInScene(name)) field = g;
        else if (!field) eng::Log::warning("MenuController: no slider holder \"" + name + "\"");
      }
}

// Each label is written from the slider's present value, through the same SetGameSettingsLabel
// that takes a slider and a value. A page without a holder, slider or UISlider is passed over.
void MenuController::paintStartupSliders() {
  for (const SettingsGame& game : settingsGames())
    for (const SettingsPage& page : game.pages)
      for (auto holder : page.holders)
        if (eng::GameObject* slider = sliderOf(this->*holder, page))
          if (auto* bar = slider->GetComponent<eng::UISlider>()) SetGameSettingsLabel(slider, bar->value());
}

// Poses go by position in the scene's lists, so reordering menuCombatPlayers or menuReflexPlayers
// changes which figure takes which pose.
void MenuController::applyStartupPoses() {
  for (size_t i = 0; i < menuCombatPlayers.size(); ++i) {
    eng::Animator* a = animatorOf(menuCombatPlayers[i]);
    // One figure without an animator does not stop the rest from being posed.
    if (!a) continue;
    // Entries 0 to 23 get weapon type 1, and of these the first and last also crouch. Entries 24
    // and 25 get only a speed. So entry 5 is armed, entry 23 is armed and crouching, and entry 24
    // just moves.
    if (i <= 23) a->SetInteger("WeaponType_int", 1);
    if (i == 0 || i == 23) a->SetBool("Crouch_b", true);
    if (i == 24 || i == 25) a->SetFloat("Speed_f", 1.0f);
  }
  // Bounded by the list as well as by 5, so a shorter list is not read past its end.
  for (size_t i = 0; i < menuReflexPlayers.size() && i < 5; ++i)
    if (eng::Animator* a = animatorOf(menuReflexPlayers[i])) {
      a->SetBool("Grounded", false);
      a->SetInteger("WeaponType_int", 1);
      a->SetFloat("Body_Vertical_f", 0);
    }
}

// Hides the marker of each item whose key does not read 1; it never shows one, so a marker has to
// be active in the scene to be seen. In the tank map row i = 2 is map 4: its key is
// tankMapLockStatus[3] and its marker tankMapLockButtons[2].
void MenuController::applyStartupLocks() {
  for (const LockMarkers& m : kLockMarkers) {
    // The dot binds tighter than ->*, so this takes the member pointer out of m first and then
    // applies it to this controller.
    const ObjList& markers = this->*m.markers;
    for (size_t i = 0; i < m.keys.size(); ++i)
      if (eng::Prefs::GetInt(m.keys[i]) != 1 && i < markers.size()) setActive(markers[i], false);
  }
}

// ---- panels ------------------------------------------------------------------------------------

void MenuController::openPanel(const ObjRef& panel, bool& flag, float fadeSeconds, std::string_view fadeName) {
  // The panel is activated before its fade to full alpha starts. When fadeName is given, that
  // object fades while the panel itself is still the one activated.
  setActive(panel, true);
  // The flag is a reference to one of the controller's panel flags, so the caller's field changes
  // at once and does not wait for the fade.
  flag = true;
  if (fadeName.empty()) fadeTo(panel, 1, fadeSeconds);
  else fadeNamed(fadeName, 1, fadeSeconds);
}

// The counterpart of openPanel. The panel is not switched off here, because that would cut the
// fade short; the panelDeaktif routine does it later.
void MenuController::closePanel(const ObjRef& panel, bool& flag, float fadeSeconds, std::string_view fadeName) {
  // An empty reference starts no routine, yet the flag is still cleared. The routine is found by
  // name and gets the panel as its argument, matching its eng::Ref parameter.
  if (panel) StartCoroutine("panelDeaktif", eng::Arg(panel));
  // Cleared while the panel is still fading, so code that tests the flag already treats it as
  // closed.
  flag = false;
  if (fadeName.empty()) fadeTo(panel, 0, fadeSeconds);
  else fadeNamed(fadeName, 0, fadeSeconds);
}

// ---- the method table --------------------------------------------------------------------------

void MenuController::registerMethods(eng::MethodTable& m) {
  // start-up
  m.method("startInit", &MC::startInit);
  // frame loop, back key and quit countdown
  m.routine("quitFunction", &MC::quitFunction);
  // The strings are what callers use, as in StartCoroutine("panelDeaktif") or callOwn with
  // "FixturStarting". Renaming a method without its callers' strings still compiles but breaks the
  // lookup at run time. Coroutines go in with routine and plain functions with method.
  m.method("quitBackFunction", &MC::quitBackFunction);
  // settings and onboarding
  m.method("SettingsMenuIn", &MC::SettingsMenuIn);
  m.method("SettingsMenuOut", &MC::SettingsMenuOut);
  m.method("botDiffucultyText_C_1", &MC::botDiffucultyText_C_1);
  m.method("botDiffucultyText_C_2", &MC::botDiffucultyText_C_2);
  // Methods that take an argument are registered the same way; this one receives a game object
  // from its caller.
  m.method("changeBotModeStatus", &MC::changeBotModeStatus);
  m.method("checkBotModeStatus", &MC::checkBotModeStatus);
  m.method("checkBotModeStatus_2", &MC::checkBotModeStatus_2);
  m.method("changeHapticModeStatus", &MC::changeHapticModeStatus);
  m.method("checkHapticModeStatus", &MC::checkHapticModeStatus);
  m.method("effectToggleFunction", &MC::effectToggleFunction);
  m.method("saveLocalUsername", &MC::saveLocalUsername);
  m.method("inFirstLanguageOpen", &MC::inFirstLanguageOpen);
  m.method("inFirstLanguageClose", &MC::inFirstLanguageClose);
  m.method("updateLocalizeTexts", &MC::updateLocalizeTexts);
  // A routine and the plain method beside it have separate entries, so either can be started by
  // its own name.
  m.routine("updateLocalizeTextsNum", &MC::updateLocalizeTextsNum);
  m.method("selectAgeSetOpen", &MC::selectAgeSetOpen);
  m.method("monthIncrease", &MC::monthIncrease);
  m.method("monthDecrease", &MC::monthDecrease);
  m.method("dayIncrease", &MC::dayIncrease);
  m.method("dayDecrease", &MC::dayDecrease);
  m.method("yearIncrease", &MC::yearIncrease);
  m.method("yearDecrease", &MC::yearDecrease);
  m.method("selectAgeSetClose", &MC::selectAgeSetClose);
  m.method("selectAgeBack", &MC::selectAgeBack);
  m.method("setPrivacyPolicyPanelOpen", &MC::setPrivacyPolicyPanelOpen);
  m.method("setPrivacyPolicyPanelClose", &MC::setPrivacyPolicyPanelClose);
  m.method("selectPrivacyBack", &MC::selectPrivacyBack);
  m.method("clickPrivacyPolicyPage", &MC::clickPrivacyPolicyPage);
  m.method("rateUsPanelOpen", &MC::rateUsPanelOpen);
  m.method("rateUsPanelOutLater", &MC::rateUsPanelOutLater);
  m.method("rateUsPanelRate", &MC::rateUsPanelRate);
  m.method("rateUsPanelOutNever", &MC::rateUsPanelOutNever);
  m.method("removeAdsPanelIn", &MC::removeAdsPanelIn);
  m.method("removeAdsPanelOut", &MC::removeAdsPanelOut);
  m.method("buyNoAds", &MC::buyNoAds);
  // sounds and panel helpers
  m.method("CoinSpendingPlay", &MC::CoinSpendingPlay);
  // Some methods here, this one among them, also override MenuHost, so they can be reached through
  // that interface as well as by name. Their signatures must therefore stay in step with it.
  m.method("newCupOpenPlayDelayed", &MC::newCupOpenPlayDelayed);
  m.routine("newCupOpenPlayNum", &MC::newCupOpenPlayNum);
  m.method("newCupOpenPlayInstant", &MC::newCupOpenPlayInstant);
  m.method("levelUpSoundInstant", &MC::levelUpSoundInstant);
  m.method("levelBonusSoundInstant", &MC::levelBonusSoundInstant);
  m.method("popBurstSoundInstant", &MC::popBurstSoundInstant);
  m.method("SwooshSoundPlay", &MC::SwooshSoundPlay);
  m.method("PlayGoldBigWin", &MC::PlayGoldBigWin);
  m.method("ButtonClickPlay", &MC::ButtonClickPlay);
  m.method("ButtonBuyPlay", &MC::ButtonBuyPlay);
  // closePanel depends on this entry for every panel it closes. The parameter is an eng::Ref taken
  // by value, so the routine holds its own reference while it waits.
  m.routine("panelDeaktif", &MC::panelDeaktif);
  m.method("disableNavigateButton", &MC::disableNavigateButton);
  m.method("enableNavigateButton", &MC::enableNavigateButton);
  m.method("killTweens", &MC::killTweens);
  // game tiles and the game page
  m.method("selectGame", &MC::selectGame);
  m.routine("selectGameNum", &MC::selectGameNum);
  m.method("resetSelectGame", &MC::resetSelectGame);
  m.routine("resetSelectGameNum", &MC::resetSelectGameNum);
  m.routine("canClickResetGamesNum", &MC::canClickResetGamesNum);
  m.routine("blackFadeEffect", &MC::blackFadeEffect);
  // Start launches this routine by name as its last step.
  m.routine("menuRunRunnerNum", &MC::menuRunRunnerNum);
  m.method("ChangeGameLeft", &MC::ChangeGameLeft);
  m.method("ChangeGameRight", &MC::ChangeGameRight);
  // player count and match launch
  m.method("UpdatePlayerCount", &MC::UpdatePlayerCount);
  m.method("SelectPlayerCount", &MC::SelectPlayerCount);
  m.method("PlayerCountPanelOpen", &MC::PlayerCountPanelOpen);
  m.method("PlayerCountPanelClose", &MC::PlayerCountPanelClose);
  m.method("selectPlayer_1ButtonDisable", &MC::selectPlayer_1ButtonDisable);
  m.method("startGameFULL", &MC::startGameFULL);
  m.method("startGameFULL2", &MC::startGameFULL2);
  m.method("startGameFULL3", &MC::startGameFULL3);
  // Also called directly by championShipSceneLoad_StartStage, with the id of the first game.
  m.method("checkAndSetChampionShipNextStage", &MC::checkAndSetChampionShipNextStage);
  m.method("startGameMultiFULL", &MC::startGameMultiFULL);
  m.method("hmmStartMultiplayerStage_1", &MC::hmmStartMultiplayerStage_1);
  m.method("backMultiplayer_1", &MC::backMultiplayer_1);
  m.method("startMultiplayer_LastStage", &MC::startMultiplayer_LastStage);
  m.method("openMultiUI", &MC::openMultiUI);
  m.method("closeMultiUI", &MC::closeMultiUI);
  m.routine("loadScene", &MC::loadScene);
  // per-player match settings (the sliders pass themselves; the value is read from them)
  m.method("TankMatchSettingsPanelOpen", &MC::TankMatchSettingsPanelOpen);
  m.method("SumoMatchSettingsPanelOpen", &MC::SumoMatchSettingsPanelOpen);
  m.method("CombatMatchSettingsPanelOpen", &MC::CombatMatchSettingsPanelOpen);
  m.method("TankMatchSettingsPanelClose", &MC::TankMatchSettingsPanelClose);
  m.method("SumoMatchSettingsPanelClose", &MC::SumoMatchSettingsPanelClose);
  m.method("CombatMatchSettingsPanelClose", &MC::CombatMatchSettingsPanelClose);
  m.method("UpdateTankMatchSettings", &MC::UpdateTankMatchSettings);
  m.method("UpdateSumoMatchSettings", &MC::UpdateSumoMatchSettings);
  m.method("UpdateCombatMatchSettings", &MC::UpdateCombatMatchSettings);
  // The slider saves come from the settings table, so a new page is registered through its entry
  // there. Each setSave function has two overloads, which makes a bare &MC::setSaveTankSpeed
  // ambiguous; boundSave already names one of them.
  for (const SettingsGame& game : settingsGames())
    for (const SettingsPage& page : game.pages) m.method(std::string(page.saveName), page.boundSave);
  m.method("resetTankGameSettings", &MC::resetTankGameSettings);
  m.method("resetSumoGameSettings", &MC::resetSumoGameSettings);
  m.method("infoMatchSettingsPanelOpen", &MC::infoMatchSettingsPanelOpen);
  m.method("infoMatchSettingsPanelClose", &MC::infoMatchSettingsPanelClose);
  m.method("infoAboutGamePanelOpen", &MC::infoAboutGamePanelOpen);
  m.method("infoAboutGamePanelClose", &MC::infoAboutGamePanelClose);
  m.method("disablePlayerCountCustomObjects", &MC::disablePlayerCountCustomObjects);
  // map choice, purchases and the gate panels
  m.method("SelectTankMap", &MC::SelectTankMap);
  // The map and purchase methods take their number as a string.
  m.method("SelectCombatMap", &MC::SelectCombatMap);
  m.method("UpdateTankMapPanel", &MC::UpdateTankMapPanel);
  m.method("UpdateCombatMapPanel", &MC::UpdateCombatMapPanel);
  m.method("tankMapPanelOpen", &MC::tankMapPanelOpen);
  m.method("combatMapPanelOpen", &MC::combatMapPanelOpen);
  m.method("tankMapPanelClose", &MC::tankMapPanelClose);
  m.method("combatMapPanelClose", &MC::combatMapPanelClose);
  m.method("buyTankGameSettings", &MC::buyTankGameSettings);
  m.method("buySumoGameSettings", &MC::buySumoGameSettings);
  m.method("buyCombatGameSettings", &MC::buyCombatGameSettings);
  m.method("buyTankGameMaps", &MC::buyTankGameMaps);
  m.method("buyCombatGameMaps", &MC::buyCombatGameMaps);
  m.method("inInsuffGoldPanelOpen", &MC::inInsuffGoldPanelOpen);
  // Takes no level. The variant that does, levelNeededPanelOpen, has no entry and is reached from
  // C++ only, for example through shopNeedsLevel.
  m.method("inInsuffLevelPanelOpen", &MC::inInsuffLevelPanelOpen);
  m.method("inInsuffGoldPanelClose", &MC::inInsuffGoldPanelClose);
  m.method("inInsuffLevelPanelClose", &MC::inInsuffLevelPanelClose);
  m.method("updateLocalGameMapSets", &MC::updateLocalGameMapSets);
  m.routine("menuCombatPlayerGunAnimNum", &MC::menuCombatPlayerGunAnimNum);
  // shop hand-off and hats tutorial
  m.routine("spcToCustNum", &MC::spcToCustNum);
  m.method("spcToCustNumExecute", &MC::spcToCustNumExecute);
  // championshipStart calls this directly before its wait, besides the calls made by name.
  m.method("closeOpenShopPage", &MC::closeOpenShopPage);
  m.routine("spcToCustNumForDirectCust", &MC::spcToCustNumForDirectCust);
  m.method("spcToCustNumExecute_1", &MC::spcToCustNumExecute_1);
  m.method("spcToCustNumExecute_2", &MC::spcToCustNumExecute_2);
  m.method("spcToCustNumExecute_3", &MC::spcToCustNumExecute_3);
  m.method("spcToCustNumExecute_4", &MC::spcToCustNumExecute_4);
  m.routine("spcToCustNumForDirectCust_1", &MC::spcToCustNumForDirectCust_1);
  m.routine("spcToCustNumForDirectCust_2", &MC::spcToCustNumForDirectCust_2);
  m.routine("spcToCustNumForDirectCust_3", &MC::spcToCustNumForDirectCust_3);
  m.routine("spcToCustNumForDirectCust_4", &MC::spcToCustNumForDirectCust_4);
  m.method("tutorialHatsCustPanelIn", &MC::tutorialHatsCustPanelIn);
  m.method("tutorialHatsCustPanelOut", &MC::tutorialHatsCustPanelOut);
  m.routine("tutorialHatsPanelNum", &MC::tutorialHatsPanelNum);
  // progression: grants, gold bar, gold, experience and level panels
  m.method("goldVerExternal", &MC::goldVerExternal);
  // Experience is a float while the gold grant takes an int, so a caller by name must pass the
  // matching type.
  m.method("xpVerExternal", &MC::xpVerExternal);
  m.method("Particle_Confetti_DailyRewClaimedInstantiate", &MC::Particle_Confetti_DailyRewClaimedInstantiate);
  m.method("goldBarLabelsRegularUpdate", &MC::goldBarLabelsRegularUpdate);
  m.method("goldBarLabelsUpdate", &MC::goldBarLabelsUpdate);
  m.method("inGoldPanelOpen", &MC::inGoldPanelOpen);
  m.method("inGoldPanelClose", &MC::inGoldPanelClose);
  m.method("testModeXpGoldHandler", &MC::testModeXpGoldHandler);
  m.method("levelExpandedPanelOpen", &MC::levelExpandedPanelOpen);
  m.method("levelExpandedPanelClose", &MC::levelExpandedPanelClose);
  m.method("levelExpandedPanelUpdateScreen", &MC::levelExpandedPanelUpdateScreen);
  m.method("inXpPanelOpen", &MC::inXpPanelOpen);
  m.method("inXpPanelClose", &MC::inXpPanelClose);
  // daily and timed rewards
  m.method("dailyRewPanelOpen", &MC::dailyRewPanelOpen);
  m.method("dailyAc", &MC::dailyAc);
  m.method("dailyRewPanelClose", &MC::dailyRewPanelClose);
  m.method("closeDailyFull", &MC::closeDailyFull);
  m.method("gainGoldWithRewardedClaim", &MC::gainGoldWithRewardedClaim);
  m.method("gainGoldWithDailyReward2xAd", &MC::gainGoldWithDailyReward2xAd);
  m.method("gainGoldWithTimedReward2xAd", &MC::gainGoldWithTimedReward2xAd);
  // Takes the gold amount as an int argument when it is started.
  m.routine("claimclaim", &MC::claimclaim);
  // championship
  m.method("championShipSceneLoad_StartStage", &MC::championShipSceneLoad_StartStage);
  m.method("championShipPanelOpen", &MC::championShipPanelOpen);
  m.method("championShipRandomGamesPanelOpen", &MC::championShipRandomGamesPanelOpen);
  m.method("championShipSelectableGamesPanelOpen", &MC::championShipSelectableGamesPanelOpen);
  m.method("championShipClose", &MC::championShipClose);
  m.method("championShipClose2", &MC::championShipClose2);
  m.method("startGameFULLChampionship", &MC::startGameFULLChampionship);
  m.method("startGameFULLChampionship2", &MC::startGameFULLChampionship2);
  // These four wrappers are the named entries to championshipStart, which has none itself. The
  // pairs numbered 2 and 3 do the same; the Selectable ones pass true.
  m.routine("startGameFULL2ChampionshipStarting", &MC::startGameFULL2ChampionshipStarting);
  m.routine("startGameFULL3ChampionshipStarting", &MC::startGameFULL3ChampionshipStarting);
  m.routine("startGameFULL2ChampionshipStartingSelectable", &MC::startGameFULL2ChampionshipStartingSelectable);
  m.routine("startGameFULL3ChampionshipStartingSelectable", &MC::startGameFULL3ChampionshipStartingSelectable);
  m.method("resetSelectableCsMode", &MC::resetSelectableCsMode);
  m.method("cancelSelectableCsMode", &MC::cancelSelectableCsMode);
  // cancelSelectableCsMode does nothing but start this entry, so cancelling the picks fails
  // without it.
  m.routine("cancelSelectableCsModeNum", &MC::cancelSelectableCsModeNum);
  // tournament
  m.method("startTournament", &MC::startTournament);
  m.method("tournamentModePanelIn", &MC::tournamentModePanelIn);
  m.method("tournamentModePanelOut", &MC::tournamentModePanelOut);
  m.method("tournamentModePanelOut2", &MC::tournamentModePanelOut2);
  m.method("cancelTournamentMode", &MC::cancelTournamentMode);
  m.routine("cancelTournamentModeNum", &MC::cancelTournamentModeNum);
  m.method("tournamentAccepted", &MC::tournamentAccepted);
  m.method("startTournament2", &MC::startTournament2);
  m.method("startTournament3", &MC::startTournament3);
  m.routine("startTournamentNum", &MC::startTournamentNum);
  // the country pick and the bracket
  m.method("chooseCountryOpen", &MC::chooseCountryOpen);
  m.method("chooseCountryClose", &MC::chooseCountryClose);
  m.method("pickCountry", &MC::pickCountry);
  // startInit calls this by name when the stored tournament signal reads 1.
  m.method("FixturStarting", &MC::FixturStarting);
  m.method("FixturOpen", &MC::FixturOpen);
  m.method("FixturClose", &MC::FixturClose);
  m.routine("tournamentStart_Stage1", &MC::tournamentStart_Stage1);
  m.routine("tournamentStart_Stage2", &MC::tournamentStart_Stage2);
  // The flag routines are registered one by one, each taking an object reference; the private
  // moveFlag with its routine number has no entry.
  m.routine("flagMove1UpLeft", &MC::flagMove1UpLeft);
  m.routine("flagMove1UpRight", &MC::flagMove1UpRight);
  m.routine("flagMove1UpLeftWinFirst", &MC::flagMove1UpLeftWinFirst);
  m.routine("flagMove1UpRightWinFirst", &MC::flagMove1UpRightWinFirst);
  m.routine("flagMoveWin1", &MC::flagMoveWin1);
  m.routine("flagMoveWin2", &MC::flagMoveWin2);
  m.routine("flagMoveWin3", &MC::flagMoveWin3);
  m.routine("flagMoveWin4", &MC::flagMoveWin4);
  // the cups screen
  m.method("playerCupsMode", &MC::playerCupsMode);
  m.method("closeCupsModeScreen", &MC::closeCupsModeScreen);
  // One of the MenuHost overrides, so the cups code can close this screen through the interface
  // too.
  m.method("closeCupsExplanationModeScreen", &MC::closeCupsExplanationModeScreen);
}

}  // namespace game::menu
