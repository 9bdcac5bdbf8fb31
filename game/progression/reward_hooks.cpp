#include "game/progression/reward_hooks.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/services/device.h"
#include "engine/ui/widgets.h"
#include "game/core/checked_prefs.h"
#include "game/core/prefs_keys.h"
#include "game/core/menu_host.h"
#include "game/progression/gold_purse.h"
#include "game/progression/reward_texts.h"

namespace game::progression {

namespace {

constexpr std::string_view kMenuObject = "Scene";

void setText(const eng::Ref<eng::UILabel>& l, std::string_view text) {
  if (l) l->setText(std::string(text));
}

// A close request: "1" in the key presses the close once and the key reads "0" again.
// Anything else (an absent key reads "") is left alone.
bool takeRequest(std::string_view key) {
  if (eng::Prefs::GetString(key) != "1") return false;
  eng::Prefs::SetString(key, "0");
  return true;
}

const RewardTexts* systemTexts() { return rewardTextsFor(eng::Device::systemLanguage()); }

// The window on the hook's object unless the scene gave one, and the menu that pays.
template <class Window>
bool connect(const eng::Component& hook, eng::Ref<Window>& window, eng::Ref<MenuHost>& menu) {
  if (!window) window = hook.GetComponent<Window>();
  if (!menu) menu = rewardMenu(hook);
  if (!window) eng::Log::error(eng::describe(hook) + ": no reward window on its object");
  return bool(window);
}

}  // namespace

// ---- claim records ---------------------------------------------------------------------------

int claimedAmountTimes(std::string_view key, int factor) {
  const int amount = readCheckedInt(eng::Prefs::store(), key, 0, kMaxGold, 0, 0, "reward claim");
  const int64_t times = static_cast<int64_t>(amount) * std::max(factor, 0);
  return static_cast<int>(std::min<int64_t>(times, kMaxGold));
}

void countClaim(std::string_view key) {
  const int n = repairInt(eng::Prefs::store(), key, 0, INT_MAX, 0, "reward claim");
  eng::Prefs::SetInt(key, n == INT_MAX ? n : n + 1);
}

MenuHost* rewardMenu(const eng::Component& who) {
  eng::GameObject* scene = eng::GameObject::Find(kMenuObject);
  auto* mc = scene ? scene->GetComponent<MenuHost>() : nullptr;
  if (!mc) eng::Log::error(eng::describe(who) + ": no menu controller on \"Scene\" to pay the rewards");
  return mc;
}

// ---- the daily window ------------------------------------------------------------------------

// Set up before the window starts, so its first texts are the player's language and the
// menu hears of its first showing.
void DailyRewardHooks::Awake() {
  if (!connect(*this, window, menuController)) return;
  if (const RewardTexts* t = systemTexts()) {
    setText(window->dailyRewText, t->title);
    setText(window->claimButtonText, t->claimButton);
    setText(window->congratsText, t->congratulations);
    setText(window->closeText, t->close);
    setText(window->closeText2, t->close);
    setText(window->reklamIzle_2x_DailyRew, t->watchVideo);
    window->claimReadyText = t->claimReady;
    window->comeBackText = t->comeBack;
    window->gotPrefix = t->gotPrefix;
    window->gotSuffix = t->gotSuffix;
  }
  window->onInitialized.add(
      [this](bool shown) {
        // The first start's onboarding (language, birth date, privacy) goes first; the
        // reward waits for the daily button or the next start.
        if (shown && menuController && menuController->onboardingPending()) {
          window->closeWindow();
          return;
        }
        setMenuFlags(shown, shown);
      },
      this);
  window->onOpened.add([this] { setMenuFlags(true, true); }, this);
  window->onClosed.add([this] { setMenuFlags(false, false); }, this);
  window->onRewardPanelClosed.add(
      [this] {
        setMenuFlags(window->calendar && window->calendar->keepOpen, false);
        if (menuController) menuController->newCupOpenPlayInstant();
      },
      this);
}

void DailyRewardHooks::Start() {
  if (window && window->calendar) window->calendar->onClaimPrize.add([this](int day) { pay(day); }, this);
}

// The calendar refuses a second claim of the same day (a clock set back included) before
// it raises the claim, so this pays each day once.
void DailyRewardHooks::pay(int day) {
  const eng::Reward* r = window && window->calendar ? window->calendar->rewardOfDay(day) : nullptr;
  if (!r) {
    eng::Log::error(eng::describe(*this) + ": day " + std::to_string(day) + " has no reward");
    return;
  }
  if (menuController) menuController->goldVerExternal(r->reward);
  eng::Prefs::SetInt(key::lastClaimedDailyRewardAmount, r->reward);
  countClaim(key::dailyRewardClaimedCount);
}

void DailyRewardHooks::setMenuFlags(bool rewardOpen, bool specificUI) {
  if (menuController) menuController->rewardWindowShown(rewardOpen, specificUI);
}

void DailyRewardHooks::Update() {
  if (!window) return;
  if (takeRequest(key::dailyRewCloseTrigger)) window->buttonCloseSim();
  if (takeRequest(key::dailyRewInPanelCloseTrigger)) window->buttonInPanelCloseSim();
}

// ---- the timed window ------------------------------------------------------------------------

void TimedRewardHooks::Awake() {
  if (!connect(*this, window, menuController)) return;
  if (const RewardTexts* t = systemTexts()) {
    window->rewardReadyText = t->rewardReady;
    window->gotPrefix = t->gotPrefix;
    window->gotSuffix = t->gotSuffix;
  }
}

void TimedRewardHooks::Start() {
  if (window) window->onClaimed.add([this](int index) { pay(index); }, this);
}

// The countdown refuses a claim before it has run out again, so each run pays once.
void TimedRewardHooks::pay(int index) {
  const auto& rewards = window->timer->rewards;
  if (index < 0 || index >= static_cast<int>(rewards.size())) return;
  if (const RewardTexts* t = systemTexts()) setText(window->reklamIzle_2x_TimedRew, t->watchVideo);
  const int amount = rewards[static_cast<size_t>(index)].reward;
  eng::Prefs::SetInt(key::lastClaimedTimedRewardAmount, amount);
  if (menuController) menuController->goldVerExternal(amount);
}

void TimedRewardHooks::Update() {
  if (window && takeRequest(key::timedRewInPanelCloseTrigger)) window->buttonInPanelCloseSim();
}

}  // namespace game::progression
