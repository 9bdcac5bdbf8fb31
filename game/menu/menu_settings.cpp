// Settings and onboarding: the settings panel, bot difficulty with its level gate,
// vibration, sound effects, player and bot names, the language, birth date and privacy
// panels, rate-us and the ad-free purchase.
#include <array>
#include <string>

#include "engine/services/device.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/core/settings.h"
#include "game/menu/menu_controller.h"
#include "game/menu/menu_ui.h"
#include "game/progression/gold_purse.h"
#include "game/progression/level.h"

namespace game::menu {

namespace {

using MC = MenuController;

// Player choices are kept in the preferences: a handler recognises the pressed object by its name,
// stores the value, and a check method then redraws the ticks from what is stored. Onboarding is a
// chain of panels in which closing the language leads to the birth date and that leads to the
// privacy consent, whose acceptance marks the player ready. Rate-us is a small state machine over
// two stored numbers, and the ad-free purchase changes nothing until the gold has been spent.
constexpr float kQuickFade = 0.1f;
constexpr float kPanelFade = 0.3f;
constexpr int kHardBotsLevel = 8;  // hard bots need a level above 7
constexpr int kNoAdsPrice = 35000;
constexpr int kRateUsSkips = 3;

// ---- stored choices by the label pressed ----
struct NamedChoice {
  std::string_view object;
  int stored;
};
// On is stored as 0 and off as 1, the reverse of a usual flag. checkHapticModeStatus also uses the
// number as the index of the tick to show, so the values and the tick order belong together.
constexpr std::array<NamedChoice, 2> kHaptics = {{{"onText", 0}, {"offText", 1}}};

// rateUs_Call: 0 ask, 1 never again, 2 asked later.
constexpr int kRateAsk = 0, kRateNever = 1, kRateLater = 2;

// Birth date limits.
constexpr int kMaxMonth = 12, kMaxDay = 31, kFirstYear = 1960, kLastYear = 2019;

const eng::Color kTickSelected = eng::Color::FromBytes(90, 200, 60);
const eng::Color kTickOther = eng::Color::white();

// The seven name fields: the bar object and the key it saves to.
struct NameField {
  std::string_view bar;
  std::string_view key;
};
constexpr std::array<NameField, 7> kNameFields = {{
    {"Player1_Username", key::localUsernames[0]}, {"Player2_Username", key::localUsernames[1]},
    {"Player3_Username", key::localUsernames[2]}, {"Player4_Username", key::localUsernames[3]},
    {"Bot2_Username", key::localBotnames[0]},     {"Bot3_Username", key::localBotnames[1]},
    {"Bot4_Username", key::localBotnames[2]},
}};

// Finds the text input inside a name bar by its child path. A null bar, a missing child or a child
// without an input gives null, which callers must check.
eng::UIInput* nameInput(eng::GameObject* bar) {
  eng::Transform* area = bar ? bar->transform().Find("Bar/Input Area") : nullptr;
  return area ? area->gameObject().GetComponent<eng::UIInput>() : nullptr;
}

}  // namespace

// ---- settings panel --------------------------------------------------------------------------

void MenuController::SettingsMenuIn() { openPanel(settingsPanel, gameSettingsOpenFlag, kQuickFade, "SettingsPanel"); }
void MenuController::SettingsMenuOut() {
  closePanel(settingsPanel, gameSettingsOpenFlag, kQuickFade, "SettingsPanel");
}
void MenuController::botDiffucultyText_C_1() { SettingsMenuIn(); }
void MenuController::botDiffucultyText_C_2() { SettingsMenuIn(); }

// ---- bot difficulty --------------------------------------------------------------------------

void MenuController::changeBotModeStatus(eng::GameObject* g) {
  if (!g) return;
  if (g->name == "easyText" || g->name == "normalText") {
    eng::Prefs::SetInt(key::currentSelectedBots_Status,
                       static_cast<int>(g->name == "easyText" ? BotDifficulty::Easy : BotDifficulty::Normal));
    checkBotModeStatus();
  } else if (g->name == "hardText") {
    // Level 8 passes and level 7 does not. A refused press leaves the stored difficulty and its
    // ticks as they were and opens the panel that names the needed level.
    if (progression::storedLevel() >= kHardBotsLevel) {
      eng::Prefs::SetInt(key::currentSelectedBots_Status, static_cast<int>(BotDifficulty::Hard));
      checkBotModeStatus();
    } else {
      levelNeededPanelOpen(kHardBotsLevel);
    }
  }
}

void MenuController::checkBotModeStatus() {
  int chosen = readSetting(StoredSetting::BotDifficulty, "MenuController");
  for (int set = 0; set < 3; ++set)
    for (int i = 0; i < 3; ++i) {
      // The list holds three sets of three ticks one after another, so choice 2 of set 1 is at 1 *
      // 3 + 2 = 5. A stored 2 therefore shows ticks 2, 5 and 8 and hides the other six.
      size_t at = static_cast<size_t>(set * 3 + i);
      if (at >= botStatusTicks.size()) continue;
      setActive(botStatusTicks[at], i == chosen);
      // Only the first set also colours the object its tick sits on.
      if (set == 0 && botStatusTicks[at])
        if (eng::Transform* parent = botStatusTicks[at]->transform().parent())
          setColor(&parent->gameObject(), i == chosen ? kTickSelected : kTickOther);
    }
}

void MenuController::checkBotModeStatus_2() {
  // Entries 9 and 10 follow the three sets and depend on the match, not on the chosen difficulty:
  // they show for a single player outside a tournament.
  bool shown = playerCount == 1 && eng::Prefs::GetInt(key::tournamentMode) != 1;
  for (size_t i = 9; i <= 10 && i < botStatusTicks.size(); ++i) setActive(botStatusTicks[i], shown);
}

// ---- vibration and sound effects --------------------------------------------------------------

void MenuController::changeHapticModeStatus(eng::GameObject* g) {
  if (!g) return;
  for (const NamedChoice& c : kHaptics)
    if (g->name == c.object) {
      eng::Prefs::SetInt(key::currentSelectedHaptic_Status, c.stored);
      checkHapticModeStatus();
    }
}

void MenuController::checkHapticModeStatus() {
  int stored = readSetting(StoredSetting::Haptics, "MenuController");
  for (size_t i = 0; i < hapticStatusTicks.size() && i < 2; ++i)
    setActive(hapticStatusTicks[i], static_cast<int>(i) == stored);
}

void MenuController::effectToggleFunction() {
  // Read before the write, since the new value is the opposite of the current one. The setting is
  // stored even when the scene has no sprite to animate.
  bool turnOff = effectsOn();
  eng::Prefs::SetInt(key::effectToggleStatus, turnOff ? kSettingOff : kSettingOn);
  eng::GameObject* sprite = findInScene("effectsToggleSprite");
  if (!sprite) return;
  // Turning off grows the sprite to double size while it fades out; turning on brings it back to
  // size 1 and full opacity.
  eng::Tween::scale(sprite->transform(), turnOff ? 2.0f : 1.0f, kQuickFade);
  fadeTo(sprite, turnOff ? 0.0f : 1.0f, kQuickFade);
}

// ---- names -----------------------------------------------------------------------------------------

void MenuController::saveLocalUsername(eng::GameObject* bar) {
  if (!bar) return;
  for (const NameField& f : kNameFields)
    if (bar->name == f.bar) {
      eng::UIInput* input = nameInput(bar);
      const std::string name = input ? input->value() : std::string();
      eng::Prefs::SetString(f.key, name);
      // The other fields of that name (the settings panel's, each shop page's) show it too.
      eng::detail::visitAllScenes(true, [&](eng::GameObject& g) {
        // The edited bar is skipped, and so are fields that already show the name, so only
        // outdated twins are written.
        if (&g != bar && g.name == f.bar)
          if (eng::UIInput* twin = nameInput(&g); twin && twin->value() != name) twin->setValue(name, false);
        return true;
      });
      return;
    }
}

// The name fields show the stored names, so a player sees what the matches will show; the
// settings panel and the shop pages each have a field of every name.
void MenuController::showStoredNames() {
  eng::detail::visitAllScenes(true, [](eng::GameObject& g) {
    for (const NameField& f : kNameFields)
      if (g.name == f.bar)
        if (eng::UIInput* input = nameInput(&g)) input->setValue(eng::Prefs::GetString(f.key), false);
    return true;
  });
}

// ---- language ---------------------------------------------------------------------------------

void MenuController::inFirstLanguageOpen() {
  if (dailyRewardOpenFlag) return;
  openPanel(inFirstLanguagePanel, inFirstLanguageOpenFlag, kPanelFade);
}

void MenuController::inFirstLanguageClose() {
  closePanel(inFirstLanguagePanel, inFirstLanguageOpenFlag, kPanelFade);
  // Only the close that finds 0 here leads on to the birth date. It stores 1 first, so later
  // language changes just close the panel.
  if (eng::Prefs::GetInt(key::inFirstLanguageSelected) == 0) {
    eng::Prefs::SetInt(key::inFirstLanguageSelected, 1);
    selectAgeSetOpen();
  }
}

void MenuController::updateLocalizeTexts() { StartCoroutine("updateLocalizeTextsNum"); }

eng::Routine MenuController::updateLocalizeTextsNum() {
  // The texts stay off until the end of the frame and then come back, so whatever they do on being
  // enabled runs again. All listed texts end up active, whatever their state was before.
  for (const ObjRef& t : localizeTexts) setActive(t, false);
  co_await eng::EndOfFrame();
  for (const ObjRef& t : localizeTexts) setActive(t, true);
}

// ---- birth date -------------------------------------------------------------------------------

void MenuController::selectAgeSetOpen() {
  if (!selectAgeSetFlag) openPanel(selectAgeSetPanel, selectAgeSetFlag, kPanelFade);
}
void MenuController::monthIncrease() {
  // A month of 0 means not chosen yet: the first press makes it 1, and 12 is the last.
  if (ageMonth <= kMaxMonth - 1) ++ageMonth;
}
void MenuController::monthDecrease() {
  // Stops at 1 and leaves an unchosen 0 alone, so stepping down never returns a chosen month to 0.
  if (ageMonth > 1) --ageMonth;
}
void MenuController::dayIncrease() {
  if (ageDay <= kMaxDay - 1) ++ageDay;
}
void MenuController::dayDecrease() {
  if (ageDay > 1) --ageDay;
}
void MenuController::yearIncrease() {
  // The first press jumps from the unchosen 0 straight to 1960; later presses add one year up to
  // 2019.
  if (ageYear == 0) ageYear = kFirstYear;
  else if (ageYear <= kLastYear - 1) ++ageYear;
}
void MenuController::yearDecrease() {
  // An unchosen 0 is below 1960, so it stays 0 here and the year has to be started with an
  // increase.
  if (ageYear > kFirstYear) --ageYear;
}

void MenuController::selectAgeSetClose() {
  // The labels show the fields (the frame refreshes them); a 0 keeps the panel open.
  if (ageMonth <= 0 || ageDay <= 0 || ageYear <= 0) return;
  closePanel(selectAgeSetPanel, selectAgeSetFlag, kPanelFade);
  // The mark is set once, while the three date strings below are written again at each confirmed
  // close.
  if (eng::Prefs::GetInt(key::ageFirstSelected) == 0) eng::Prefs::SetInt(key::ageFirstSelected, 1);
  setPrivacyPolicyPanelOpen();
  eng::Prefs::SetString(key::playerBirthMonth, std::to_string(ageMonth));
  eng::Prefs::SetString(key::playerBirthDay, std::to_string(ageDay));
  eng::Prefs::SetString(key::playerBirthYear, std::to_string(ageYear));
}

void MenuController::selectAgeBack() {
  // Going back stores nothing; the values picked so far stay in the fields.
  closePanel(selectAgeSetPanel, selectAgeSetFlag, kPanelFade);
  inFirstLanguageOpen();
}

// ---- privacy consent --------------------------------------------------------------------------

void MenuController::setPrivacyPolicyPanelOpen() {
  if (!setPrivacyPolicyFlag) openPanel(setPrivacyPolicyPanel, setPrivacyPolicyFlag, kPanelFade);
}

void MenuController::setPrivacyPolicyPanelClose() {
  eng::GameObject* box = eng::GameObject::Find("privacyPolicyCheckbox");
  auto* toggle = box ? box->GetComponent<eng::UIToggle>() : nullptr;
  // A missing checkbox counts as unticked: the panel stays open and no consent is stored.
  if (!toggle || !toggle->value()) return;
  eng::Prefs::SetInt(key::privacyPoliciyAccepted, 1);
  closePanel(setPrivacyPolicyPanel, setPrivacyPolicyFlag, kPanelFade);
  eng::Prefs::SetInt(key::readyToPlayFull, 1);
}

void MenuController::selectPrivacyBack() {
  closePanel(setPrivacyPolicyPanel, setPrivacyPolicyFlag, kPanelFade);
  selectAgeSetOpen();
}

void MenuController::clickPrivacyPolicyPage() { eng::Device::OpenURL(privacyPolicyUrl); }

// ---- rate-us -----------------------------------------------------------------------------------

void MenuController::rateUsPanelOpen() {
  // Opening does not change the state, so the question returns on later calls until one of its
  // buttons stores an answer.
  if (eng::Prefs::GetInt(key::rateUs_Call) == kRateAsk) openPanel(rateUsPanel, rateUsOpenFlag, kQuickFade, "rateUsPanel");
  // After "later" the state is 2 and the counter 3. Three calls lower it to 2, 1 and 0 without
  // showing the panel, the third also sets the state back to ask, and the fourth call opens it. A
  // state of 1 matches neither branch.
  if (eng::Prefs::GetInt(key::rateUs_Call) == kRateLater) {
    int counter = eng::Prefs::GetInt(key::rateUs_CallCounter);
    if (counter > 0) {
      eng::Prefs::SetInt(key::rateUs_CallCounter, --counter);
      if (counter == 0) eng::Prefs::SetInt(key::rateUs_Call, kRateAsk);
    }
  }
}

void MenuController::closeRateUs() { closePanel(rateUsPanel, rateUsOpenFlag, kQuickFade, "rateUsPanel"); }

void MenuController::rateUsPanelOutLater() {
  eng::Prefs::SetInt(key::rateUs_Call, kRateLater);
  eng::Prefs::SetInt(key::rateUs_CallCounter, kRateUsSkips);
  closeRateUs();
}

void MenuController::rateUsPanelRate() {
  closeRateUs();
  // Going to the store page counts as an answer, so the panel does not ask again.
  eng::Prefs::SetInt(key::rateUs_Call, kRateNever);
  eng::Device::OpenURL(storePageUrl);
}

void MenuController::rateUsPanelOutNever() {
  eng::Prefs::SetInt(key::rateUs_Call, kRateNever);
  closeRateUs();
}

// ---- remove ads ------------------------------------------------------------------------------

void MenuController::removeAdsPanelIn() {
  openPanel(removeAdsPanel, removeAdsPanelOpenFlag, kQuickFade, "removeAdsPanel");
}
void MenuController::removeAdsPanelOut() {
  closePanel(removeAdsPanel, removeAdsPanelOpenFlag, kQuickFade, "removeAdsPanel");
}

void MenuController::buyNoAds() {
  // The payment comes first: if it is refused, the player sees the panel for insufficient gold and
  // nothing is unlocked.
  if (!progression::spendGold(kNoAdsPrice)) {
    inInsuffGoldPanelOpen();
    return;
  }
  eng::Prefs::SetInt(key::adsFree, 1);
  removeAdsPanelOut();
  // Hides the way into the offer once it has been bought.
  setActive(removeAdsUIButton, false);
  ButtonBuyPlay();
}

}  // namespace game::menu
