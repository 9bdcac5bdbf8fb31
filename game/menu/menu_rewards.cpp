// The menu's side of the daily and timed rewards: its own daily panel with the claim
// sequence, and the payouts of the videos that double a reward.
#include <string>

#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/menu/menu_controller.h"
#include "game/menu/menu_ui.h"
#include "game/progression/reward_hooks.h"

namespace game::menu {

namespace {

constexpr float kDimFade = 0.3f;
constexpr float kPanelFadeOut = 0.2f;
constexpr float kCanvasFadeIn = 0.25f;
constexpr float kCanvasFadeOut = 0.35f;
constexpr float kClaimFade = 0.25f;
constexpr float kClaimFlight = 1.25f;
constexpr int kVideoGold = 100;

void setInteractable(const ObjRef& g, bool on) {
  if (auto* cg = g ? g->GetComponent<eng::CanvasGroup>() : nullptr) cg->interactable = on;
}

}  // namespace

// ---- the menu's daily panel --------------------------------------------------------------

void MenuController::dailyRewPanelOpen() {
  openMultiUI();
  dailyRewardOpenFlag = true;
  setActive(dailyRewPanel, true);
  setActive(dailyRewPanelCanvas, true);
  fadeTo(dailyRewPanel, 1, kDimFade);
  dailyAc();
  setActive(dailyRewUiClickButton, false);
  eng::Log::info("daily open");
}

void MenuController::dailyAc() {
  fadeTo(dailyRewPanelCanvas, 1, kCanvasFadeIn);
  setInteractable(dailyRewPanelCanvas, true);
}

void MenuController::dailyRewPanelClose() {
  closeMultiUI();
  dailyRewardOpenFlag = false;
  for (const ObjRef* g : {&dailyRewPanel, &dailyRewPanelCanvas})
    if (*g) StartCoroutine("panelDeaktif", eng::Arg(*g));
  fadeTo(dailyRewPanel, 0, kPanelFadeOut);
  setActive(dailyRewUiClickButton, true);
  eng::Log::info("daily close");
}

void MenuController::closeDailyFull() {
  fadeTo(dailyRewPanelCanvas, 0, kCanvasFadeOut);
  setInteractable(dailyRewPanelCanvas, false);
  dailyRewPanelClose();
}

// The panel's controls take no presses while the sequence runs, and a second start meanwhile
// pays nothing: each claim pays once.
eng::Routine MenuController::claimclaim(int GoldAmounth) {
  if (!dailyRewardcanClosable) {
    eng::Log::warning("MenuController: a daily claim is already being paid; this one pays nothing");
    co_return;
  }
  if (GoldAmounth < 0) {
    eng::Log::warning("MenuController: refused a daily claim of " + std::to_string(GoldAmounth) + " gold");
    co_return;
  }
  dailyRewardcanClosable = false;
  fadeTo(dailyRewPanelCanvas, 0, kClaimFade);
  setInteractable(dailyRewPanelCanvas, false);
  const std::string text = "YOU GOT [FFff00]" + std::to_string(GoldAmounth) + " [-]COINS!!!";
  setLabel(dailyrewLabelAmounthtext1, text);
  setLabel(dailyrewLabelAmounthtext2, text);
  co_await eng::Wait(kClaimFade);
  GoldVer(GoldAmounth, eng::Vector3::zero(), coinTarget(), kGrantImages, 0);
  co_await eng::Wait(kClaimFlight);
  fadeTo(dailyRewPanelCanvas, 1, kClaimFade);
  co_await eng::Wait(kClaimFade);
  dailyRewardcanClosable = true;
  closeDailyFull();
}

// ---- payouts of the videos ---------------------------------------------------------------

void MenuController::gainGoldWithRewardedClaim() { goldVerExternal(kVideoGold); }

void MenuController::gainGoldWithDailyReward2xAd() {
  goldVerExternal(progression::claimedAmountTimes(key::lastClaimedDailyRewardAmount, 2));
}

// Three times, although the video's button says twice.
void MenuController::gainGoldWithTimedReward2xAd() {
  goldVerExternal(progression::claimedAmountTimes(key::lastClaimedTimedRewardAmount, 3));
}

// The reward windows wait for the first start's questions.
bool MenuController::onboardingPending() const { return eng::Prefs::GetInt(key::inFirstLanguageSelected) == 0; }

}  // namespace game::menu
