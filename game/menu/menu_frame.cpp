// The menu's frame: confirm buttons, the information label, the gold counters, developer
// keys, the back key (one ordered table, one action a press), the quit countdown and the
// reward shine of every physics step.
#include <array>
#include <string>

#include "engine/services/device.h"
#include "engine/services/reward_windows.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/core/game_type.h"
#include "game/core/prefs_keys.h"
#include "game/menu/game_table.h"
#include "game/menu/menu_controller.h"
#include "game/menu/menu_ui.h"
#include "game/menu/sibling_calls.h"

namespace game::menu {

namespace {

using MC = MenuController;

const eng::Color kConfirmGreen = eng::Color::FromBytes(110, 200, 40);
constexpr float kUsableAlpha = 1.0f;
constexpr float kUnusableAlpha = 0.35f;
const eng::Color kMultiStartYellow{1, 1, 0, 1};
constexpr float kMultiStartOffAlpha = 0.5f;

// ---- the back-key chain: the first row whose condition holds takes the key ----
struct BackRow {
  // A row whose flag is set but whose extra condition fails is passed over, not blocked, so the
  // key moves on to later rows. An open daily reward that is not yet closable therefore leaves the
  // press to a lower row, such as backKeyLeavesPage or the quit prompt.
  bool MC::*flag;                     // null: always holds
  bool MC::*also = nullptr;           // must hold too
  std::string_view keyReadsOne = {};  // this stored key must read 1 too
  std::string_view method = {};       // the menu's method run on the key (by name)
  // Fill either this or method in a row. If both are set, own wins and the name is ignored.
  void (MC::*own)() = nullptr;        // or this one
};

// Order is priority: when several flags are set, the upper row acts and the ones below wait for a
// later press. With cupsExplanationOpenFlag and cupsOpenFlag both set, the first press closes the
// detail view and the next one the cups panel. The last row has no flag and holds every time, so a
// new row must go above it to be reached.
const std::array<BackRow, 29> kBackChain = {{
    {&MC::inInsuffLevelOpenFlag, nullptr, {}, "inInsuffLevelPanelClose"},
    {&MC::levelExpandedOpenFlag, nullptr, {}, "levelExpandedPanelClose"},
    {&MC::gameSettingsOpenFlag, nullptr, {}, "SettingsMenuOut"},
    {&MC::cupsExplanationOpenFlag, nullptr, {}, "closeCupsExplanationModeScreen"},
    {&MC::cupsOpenFlag, nullptr, {}, "closeCupsModeScreen"},
    {&MC::removeAdsPanelOpenFlag, nullptr, {}, "removeAdsPanelOut"},
    {&MC::inFixtureOpenFlag, nullptr, {}, "FixturClose"},
    {&MC::inSelectCountryOpenFlag, nullptr, {}, "chooseCountryClose"},
    {&MC::tournamentModePanelOpenFlag, nullptr, {}, "tournamentModePanelOut"},
    {&MC::tutorialHatsCustOpenFlag, nullptr, {}, "tutorialHatsCustPanelOut"},
    {&MC::rateUsOpenFlag, nullptr, {}, "rateUsPanelOutLater"},
    {&MC::dailyRewardOpenFlag, &MC::dailyRewardcanClosable, {}, {}, &MC::backKeyClosesDailyReward},
    {&MC::selectAgeSetFlag, nullptr, key::ageFirstSelected, "selectAgeSetClose"},
    {&MC::inInsuffGoldOpenFlag, nullptr, {}, "inInsuffGoldPanelClose"},
    {&MC::inClickGoldOpenFlag, nullptr, {}, "inGoldPanelClose"},
    {&MC::championShipModeOpenFlag, nullptr, {}, "championShipClose"},
    {&MC::inClickXpOpenFlag, nullptr, {}, "inXpPanelClose"},
    {&MC::inFirstLanguageOpenFlag, nullptr, key::inFirstLanguageSelected, "inFirstLanguageClose"},
    {&MC::playerCountPanelOpenFlag, nullptr, {}, "PlayerCountPanelClose"},
    {&MC::tankMapSelectOpenFlag, nullptr, {}, "tankMapPanelClose"},
    {&MC::combatMapSelectOpenFlag, nullptr, {}, "combatMapPanelClose"},
    {&MC::infoMatchSettingsOpenFlag, nullptr, {}, "infoMatchSettingsPanelClose"},
    {&MC::infoAboutGameFlag, nullptr, {}, "infoAboutGamePanelClose"},
    {&MC::tankMatchSettingsPanelOpenFlag, nullptr, {}, "TankMatchSettingsPanelClose"},
    {&MC::combatMatchSettingsPanelOpenFlag, nullptr, {}, "CombatMatchSettingsPanelClose"},
    {&MC::sumoMatchSettingsPanelOpenFlag, nullptr, {}, "SumoMatchSettingsPanelClose"},
    {&MC::blueCostimizeEnable, nullptr, {}, {}, &MC::closeOpenShopPage},
    {&MC::inSpecificMenuUI, nullptr, {}, {}, &MC::backKeyLeavesPage},
    {nullptr, nullptr, {}, {}, &MC::backKeyQuits},
}};

// Any of these open hides the timed-reward claim button.
constexpr std::array<bool MC::*, 20> kHideTimedReward = {
    &MC::gameSettingsOpenFlag, &MC::cupsExplanationOpenFlag, &MC::cupsOpenFlag, &MC::removeAdsPanelOpenFlag,
    &MC::inFixtureOpenFlag, &MC::inSelectCountryOpenFlag, &MC::tournamentModePanelOpenFlag,
    &MC::tutorialHatsCustOpenFlag, &MC::rateUsOpenFlag, &MC::dailyRewardOpenFlag, &MC::selectAgeSetFlag,
    &MC::inInsuffGoldOpenFlag, &MC::inClickGoldOpenFlag, &MC::championShipModeOpenFlag,
    &MC::inClickXpOpenFlag, &MC::inFirstLanguageOpenFlag, &MC::playerCountPanelOpenFlag,
    &MC::inSpecificMenuUI, &MC::championShipModeRandomGamesOpenFlag,
    &MC::championShipModeSelectableGamesOpenFlag,
};

// Quit countdown: the label shown, then the wait after it (game seconds at scale 1.4).
struct QuitStep {
  const char* label;
  float wait;
};
// The waits add up to 1.4 + 2 + 2 + 1 = 6.4 game seconds, about 4.6 real seconds at scale 1.4.
// That is how long a second press of the back key can still quit.
constexpr std::array<QuitStep, 4> kQuitSteps = {{{"3", 1.4f}, {"2", 2.0f}, {"1", 2.0f}, {"0", 1.0f}}};
constexpr float kQuitFadeIn = 0.3f;
constexpr float kQuitFadeOut = 0.35f;
constexpr float kQuitCancelFade = 0.3f;

// Reward shine: turns per game second and the pulse.
constexpr float kShineRate = 0.5f;
// Degrees covered per counted turn, not full circles. At 0.5 turns a second the first circle moves
// 10 degrees a second and the second 5, so they go round in 36 and 72 seconds and drift against
// each other.
constexpr float kShineDegrees = 20.0f, kShine2Degrees = 10.0f;
constexpr float kPulseBig = 1.1f, kPulseSmall = 1.0f, kPulseSeconds = 0.5f;

// Look and touch are set together, so a button that appears faded also refuses taps. It runs every
// frame from refreshConfirmButtons, so a colour or touch state set elsewhere on these buttons is
// overwritten.
void setConfirm(eng::GameObject* button, bool usable) {
  if (!button) return;
  setRotationTween(button, usable);
  setTouchArea(button, usable);
  eng::Color c = kConfirmGreen;
  c.a = usable ? kUsableAlpha : kUnusableAlpha;
  setColor(button, c);
}

}  // namespace

// ---- every frame -----------------------------------------------------------------------------

void MenuController::Update() {
  if (eng::Input::GetDevKeyDown(eng::KeyCode::G)) testModeXpGoldHandler();
  refreshConfirmButtons();
  // The stored type is read once here and handed to both refreshes, so they agree within a frame.
  const std::optional<GameType> type = storedGameType();
  if (!testMarketMode) refreshMultiStartButton(type);
  refreshInfoLabel(type);
  goldBarLabelsRegularUpdate();
  runDevKeys();
  backKey();
  // Comes after backKey so that it sees the panel flags the key has just changed.
  refreshTimedRewardButton();
}

void MenuController::refreshConfirmButtons() {
  setLabel(monthTextGameobject, ageMonth);
  setLabel(dayTextGameobject, ageDay);
  setLabel(yearTextGameobject, ageYear);
  // A part of the date below 1 counts as not chosen. All three must be at least 1; upper limits
  // are not checked here.
  setConfirm(AgeSettingsConfirmButton.get(), ageMonth >= 1 && ageDay >= 1 && ageYear >= 1);
  auto* box = privacyPolicyCheckbox ? privacyPolicyCheckbox->GetComponent<eng::UIToggle>() : nullptr;
  // A missing checkbox or toggle counts as unticked, which keeps the button unusable.
  setConfirm(privacyPolicyConfirmButton.get(), box && box->value());
}

void MenuController::refreshMultiStartButton(std::optional<GameType> type) {
  // An empty type compares unequal to Sumos, so with no stored game the multi start is switched
  // off and the "soon" object shown.
  const bool sumos = type == GameType::Sumos;
  if (eng::GameObject* multi = STARTMATCH_MiniGamesMulti.get()) {
    setTouchArea(multi, sumos);
    eng::Color c = kMultiStartYellow;
    c.a = sumos ? 1.0f : kMultiStartOffAlpha;
    setColor(multi, c);
  }
  setActive(STARTMATCH_MiniGamesMultiSoon, !sumos);
}

void MenuController::refreshInfoLabel(std::optional<GameType> type) {
  std::optional<int> i = type ? infoLabelIndex(*type) : std::nullopt;
  // With no type, or no label for it, the label already on screen stays as it is.
  if (!i || *i >= static_cast<int>(gameInfoLabels.size())) return;
  const ObjRef& shown = gameInfoLabels[static_cast<size_t>(*i)];
  // Stops here once the right label is visible, so the labels are switched only on a change and
  // not on every frame.
  if (!shown || shown->activeInHierarchy()) return;
  for (const ObjRef& label : gameInfoLabels) setActive(label, false);
  setActive(shown, true);
}

void MenuController::refreshTimedRewardButton() {
  bool hide = false;
  for (bool MC::*flag : kHideTimedReward) hide = hide || this->*flag;
  setActive(timedRewardsUIClaimButton, !hide);
}

// Cheats, only with --dev-keys.
void MenuController::runDevKeys() {
  using eng::KeyCode;
  if (eng::Input::GetDevKeyDown(KeyCode::V)) selectGame(eng::GameObject::Find("16"));
  if (eng::Input::GetDevKeyDown(KeyCode::B)) {
    ButtonClickPlay();
    startGameFULL();
  }
  if (eng::Input::GetDevKeyDown(KeyCode::N)) {
    SelectPlayerCount("2");
    ButtonClickPlay();
  }
  if (eng::Input::GetDevKeyDown(KeyCode::Z)) {
    resetSelectGame();
    ButtonClickPlay();
  }
  if (eng::Input::GetDevKeyDown(KeyCode::C)) {
    eng::Log::info("Prefler temizlendi.");
    eng::Prefs::DeleteAll();
    // Reloading the active scene makes the menu start again from the emptied prefs instead of
    // keeping values it has already read.
    eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().name);
  }
}

// ---- the back key ---------------------------------------------------------------------------------

void MenuController::backKey() {
  bool pressed = eng::Input::GetKeyDown(eng::KeyCode::Escape);
  // This comes before the table and also ends the walk when the key is not pressed, as long as one
  // of those panels is visible.
  if (backKeyClosesTimedReward(pressed)) return;
  for (const BackRow& row : kBackChain) {
    bool holds = !row.flag || this->*row.flag;
    if (holds && row.also) holds = this->*row.also;
    if (holds && !row.keyReadsOne.empty()) holds = eng::Prefs::GetInt(row.keyReadsOne) == 1;
    if (!holds) continue;
    // The first row that holds ends the walk even without a press. This check must come after the
    // conditions and before the action, since the whole method runs every frame.
    if (!pressed) return;
    if (row.own) (this->*row.own)();
    else callOwn(*this, row.method);
    // Returning after one action keeps a single press from closing the next panel as well.
    return;
  }
}

// The free-gold choice and its reward panel lie over every menu panel: the key closes them
// before anything under them, and never opens the quit prompt over them.
bool MenuController::backKeyClosesTimedReward(bool pressed) {
  eng::TimedRewardsInterface* w = timedRewardsWindow.get();
  if (!w) return false;
  const bool reward = w->panelReward && w->panelReward->activeInHierarchy();
  const bool choice = w->panelAvailableRewards && w->panelAvailableRewards->activeInHierarchy();
  if (!reward && !choice) return false;
  // True means the key belongs to these panels, not that something was closed.
  if (!pressed) return true;
  // If both panels are visible the reward goes first, and the choice is left for another press.
  if (reward) {
    w->buttonInPanelCloseSim();
  } else {
    w->closeRewardChoice();
    ButtonClickPlay();
  }
  return true;
}

// Only stores a request; the panel is not closed in this call.
void MenuController::backKeyClosesDailyReward() { eng::Prefs::SetString(key::dailyRewCloseTrigger, "1"); }

void MenuController::backKeyLeavesPage() {
  // The table gets here with the daily reward open only when dailyRewardcanClosable is false,
  // because its own row higher up takes the key otherwise. The panel is then closed directly and
  // the page stays; with no daily reward open, the page itself is left.
  if (dailyRewardOpenFlag) {
    callOwn(*this, "dailyRewPanelClose");
    ButtonClickPlay();
  } else {
    resetSelectGame();
  }
}

void MenuController::backKeyQuits() {
  // These two panels have no row in the table, so the press is swallowed here and no quit prompt
  // opens over them.
  if (championShipModeRandomGamesOpenFlag || championShipModeSelectableGamesOpenFlag) return;
  if (!quitFlag) {
    setActive(quitPanelObj, true);
    // The first label is set here, and quitFunction skips it and starts with its wait.
    setLabel(eng::GameObject::Find("quittimercounter"), kQuitSteps[0].label);
    StartCoroutine("quitFunction");
    ButtonClickPlay();
    return;
  }
  // Reached when quitFlag is already set, that is, on a back press while the countdown runs.
  ButtonClickPlay();
  eng::Log::info("App quit");
  eng::Device::Quit();
}

void MenuController::closeOpenShopPage() {
  // The stored customization type picks which shop page gets the close call.
  callShopPage(*this, eng::Prefs::GetInt(key::customizationType), "closeCustomize");
}

// ---- the quit countdown ---------------------------------------------------------------------------

eng::Routine MenuController::quitFunction() {
  fadeNamed("quitPanel", 1, kQuitFadeIn);
  // From here until the loop ends, another back press quits the app. When the countdown runs out
  // the flag drops, and the next press opens the prompt afresh.
  quitFlag = true;
  for (size_t i = 0; i < kQuitSteps.size(); ++i) {
    if (i > 0) setLabel(eng::GameObject::Find("quittimercounter"), kQuitSteps[i].label);
    co_await eng::Wait(kQuitSteps[i].wait);
  }
  quitFlag = false;
  fadeNamed("quitPanel", 0, kQuitFadeOut);
  StartCoroutine("panelDeaktif", eng::Arg(quitPanelObj));
}

void MenuController::quitBackFunction() {
  StopCoroutine("quitFunction");
  fadeNamed("quitPanel", 0, kQuitCancelFade);
  // The stopped coroutine no longer reaches its own reset of the flag. Without this line the next
  // back press would quit at once instead of asking.
  quitFlag = false;
  eng::Log::info("quit iptal edildi");
}

// ---- the reward shine ----------------------------------------------------------------------------

void MenuController::FixedUpdate() {
  degree += eng::Time::deltaTime() * kShineRate;
  // Only the fraction is kept in degree and the whole turns go to count. If degree reaches 1.01 it
  // becomes 0.01 with count one higher; from count 0 that gives 1.01 turns, or 20.2 degrees, so
  // the angle runs on without jumping back.
  if (degree > 1.0f) {
    degree -= 1.0f;
    ++count;
  }
  float turns = degree + static_cast<float>(count);
  if (shineCircle) shineCircle->transform().setLocalEulerAngles({0, 0, turns * kShineDegrees});
  if (shineCircle2) shineCircle2->transform().setLocalEulerAngles({0, 0, turns * kShine2Degrees});
  // The rotation above runs on every step, but a new pulse starts only after the last one has
  // finished.
  if (isScaling) return;
  isScaling = true;
  // The direction is copied so that both callbacks write the same result. Flipping isGrowing in
  // each callback would cancel out when two circles finish, and the pulse would repeat one
  // direction.
  bool growing = isGrowing;
  for (const ObjRef& circle : {shineCircle, shineCircle2}) {
    if (!circle) continue;
    eng::Tween::scale(circle->transform(), growing ? kPulseBig : kPulseSmall, kPulseSeconds)
        .setEase(eng::Ease::InOutBack)
        .onComplete([this, growing] {
          isScaling = false;
          isGrowing = !growing;
        });
  }
}

}  // namespace game::menu
