/*
 * Carries a rewarded video from the button that asks for it to its payment, and shows
 * interstitials that pay nothing. A request records its purpose, in canWatchRematchVideo or a
 * stored flag, then shows the video under a fresh id; the service's callback or a time limit ends
 * it through AdCallbackhandler. A finished video pays by the active scene: payInMenu for build
 * index 0, payInMatch for the others. The recorded purpose is what links request and payment, so
 * it is cleared when a video fails, is skipped or cannot be shown. Menu payments reach the menu
 * controller by component and method name.
 */
#include "game/progression/ads.h"

#include "engine/physics/colliders.h"
#include "engine/services/device.h"
#include "engine/ui/controls.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/core/by_name.h"
#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"

namespace game::progression {

using eng::Prefs;

namespace {
bool adsBoughtAway() { return Prefs::GetInt(key::adsFree) != 0; }

// clearPurposes zeroes these, so a new stored purpose has to be listed here or it would outlive a
// failed video. Gold has no flag, and the rematch is held in a member instead.
constexpr std::string_view kPurposeFlags[] = {key::isThisDailyReward2xGainer, key::isThisTimedReward2xGainer,
                                              key::isThisReward_50PlusGold};

// What a finished video pays in the menu, by its purpose flag, first match wins.
struct MenuReward {
  std::string_view flag;
  const char* logLine;
  std::string_view pay;          // menu controller method
  std::string_view closeTrigger; // the reward window's closer, or empty
  // Passed to StartCoroutine by name, so it has to match a routine registered in registerMethods.
  const char* cooldown;          // routine name
};
constexpr MenuReward kMenuRewards[] = {
    {key::isThisDailyReward2xGainer, "2x Daily Rew Ad Reward", "gainGoldWithDailyReward2xAd",
     key::dailyRewInPanelCloseTrigger, "canWatch_Daily_2xHandler"},
    {key::isThisTimedReward2xGainer, "2x Timed Rew Ad Reward", "gainGoldWithTimedReward2xAd",
     key::timedRewInPanelCloseTrigger, "canWatch_Timed_2xHandler"},
};
constexpr std::string_view kMenu = "MenuController";

// The routine keeps a reference to the gate across the wait, so the component that owns the bool
// has to outlive it.
eng::Routine closeGateFor(bool& gate, double seconds) {
  gate = false;
  co_await eng::Wait(seconds);
  gate = true;
}
}  // namespace

// ---- settings ---------------------------------------------------------------------------------------------

void AdSettings::initialise() {
  gameID = eng::Device::platform() == eng::RuntimePlatform::IPhonePlayer ? gameIdIos : gameIdAndroid;
  if (eng::Ads::isSupported() && !adsBoughtAway()) eng::Ads::Initialize(gameID, testMode);
}

// ---- rewarded videos ------------------------------------------------------------------------------------------

void AdManager_RewardedVideo::registerMethods(eng::MethodTable& m) {
  using A = AdManager_RewardedVideo;
  m.method("ShowRewardedAd", &A::ShowRewardedAd);
  m.method("ShowRewardedAdRematch", &A::ShowRewardedAdRematch);
  m.method("ShowDailyReward_2xAd", &A::ShowDailyReward_2xAd);
  m.method("ShowTimedReward_2xAd", &A::ShowTimedReward_2xAd);
  m.method("WatchVideoXpReward_2Plus50", &A::WatchVideoXpReward_2Plus50);
  m.method("hideBanner", &A::hideBanner);
  m.routine("canWatch_Daily_2xHandler", &A::canWatch_Daily_2xHandler);
  m.routine("canWatch_Timed_2xHandler", &A::canWatch_Timed_2xHandler);
  m.routine("WatchVideoXpReward_2Plus50Handler", &A::WatchVideoXpReward_2Plus50Handler);
}

void AdManager_RewardedVideo::Awake() {
  canWatchRematchVideo = false;
  canWatch_Daily_2x = canWatch_Timed_2x = canGain_50Xp = true;
  initialise();
}

void AdManager_RewardedVideo::ShowRewardedAd(std::string zone) {
  // Sets no flag: gold is what payInMenu pays when it finds no other purpose.
  request(zone, Purpose::Gold, "ehe rewarded 100 gold");
}

void AdManager_RewardedVideo::ShowRewardedAdRematch(std::string zone) {
  // The flag stays up from an accepted request until the video pays or clearPurposes runs, so a
  // second press ends here.
  if (canWatchRematchVideo) return;
  request(zone, Purpose::Rematch, "ehe rematch rewarded video");
}

void AdManager_RewardedVideo::ShowDailyReward_2xAd(std::string zone) {
  if (canWatch_Daily_2x) request(zone, Purpose::Daily, "ehe daily rew 2x");
}

void AdManager_RewardedVideo::ShowTimedReward_2xAd(std::string zone) {
  if (canWatch_Timed_2x) request(zone, Purpose::Timed, "ehe timed rew 2x");
}

void AdManager_RewardedVideo::WatchVideoXpReward_2Plus50(std::string zone) {
  if (canGain_50Xp) request(zone, Purpose::Experience, "ehe +50 XP rewarded");
}

void AdManager_RewardedVideo::hideBanner() {
  if (!adsBoughtAway()) eng::Ads::HideBanner();
}

void AdManager_RewardedVideo::clearPurposes() {
  canWatchRematchVideo = false;
  for (std::string_view flag : kPurposeFlags) Prefs::SetInt(flag, 0);
}

void AdManager_RewardedVideo::request(std::string_view zone, Purpose purpose, const char* logLine) {
  // One video at a time: its result pays once, and a second press meanwhile does nothing.
  if (videoPending_) {
    eng::Log::info(std::string(logLine) + ": a video is already showing");
    return;
  }
  // Clearing comes after the guard, or a second press would wipe the purpose of the video now
  // playing. It comes before the switch because the flags are stored: one left from an earlier
  // request could otherwise match first in payInMenu and pay the wrong reward.
  clearPurposes();
  switch (purpose) {
    case Purpose::Rematch: canWatchRematchVideo = true; break;
    case Purpose::Daily: Prefs::SetInt(key::isThisDailyReward2xGainer, 1); break;
    case Purpose::Timed: Prefs::SetInt(key::isThisTimedReward2xGainer, 1); break;
    case Purpose::Experience: Prefs::SetInt(key::isThisReward_50PlusGold, 1); break;
    case Purpose::Gold: break;
  }
  if (eng::Ads::IsReady(zone)) {
    // Both are set before Show, so a result delivered from inside that call already finds its id
    // current. The limit started afterwards then sees nothing pending, or a newer id, and ends
    // quietly.
    videoPending_ = true;
    const uint64_t id = ++videoId_;
    eng::Ads::Show(zone, {[this, id](eng::ShowResult r) {
                     if (id == videoId_) AdCallbackhandler(r);
                   }},
                   this);
    StartCoroutine(videoReportLimit(id), "videoReportLimit");
  } else {
    // Nothing shows: nothing may stay pending for a later video to pay.
    clearPurposes();
  }
  eng::Log::info(logLine);
}

// A service that never reports would otherwise hold the guard for the rest of the scene and
// refuse every later video.
eng::Routine AdManager_RewardedVideo::videoReportLimit(uint64_t id) {
  co_await eng::WaitRealtime(kVideoReportSeconds);
  // The id check keeps an old limit from ending a newer video. If video 3 times out, the id moves
  // on to 4, so a late result for 3 no longer matches, and the next request shows video 5.
  if (!videoPending_ || id != videoId_) co_return;
  eng::Log::warning("AdManager_RewardedVideo: the video did not report in time; it counts as failed");
  ++videoId_;  // a result that still comes pays nothing
  AdCallbackhandler(eng::ShowResult::Failed);
}

void AdManager_RewardedVideo::AdCallbackhandler(eng::ShowResult result) {
  // Lowered before the result is examined, so the next request is accepted even when this video
  // pays nothing.
  videoPending_ = false;
  StopCoroutine("videoReportLimit");
  switch (result) {
    case eng::ShowResult::Failed:
      eng::Log::info("I swear this has never happened to me before");
      clearPurposes();
      return;
    case eng::ShowResult::Skipped:
      eng::Log::info("Ad skipped. Son, I am dissapointed in you");
      clearPurposes();
      return;
    case eng::ShowResult::Finished: break;
    default: return;
  }
  eng::Log::info("Ad Finished. Rewarding player...");
  if (eng::SceneManager::GetActiveScene().buildIndex != 0) payInMatch();
  else payInMenu();
}

void AdManager_RewardedVideo::payInMatch() {
  auto* gc = GetComponent<match::GameController>();
  if (canWatchRematchVideo) {
    // The flag is dropped and both keys are written before the restart call, so whatever the
    // restart reads is already in place. The count grows by 2 each time: a stored 1 becomes 3.
    canWatchRematchVideo = false;
    Prefs::SetInt(key::isItClaiming_RestartMode, 1);
    Prefs::SetInt(key::localPlayer_RematchAvailableCount, Prefs::GetInt(key::localPlayer_RematchAvailableCount) + 2);
    if (gc) gc->externalRestartGame();
    return;
  }
  // Awake does not reset this flag, so the bonus is paid at most once in the life of this
  // component.
  if (_3xWatched) return;
  _3xWatched = true;
  if (gc) gc->watchVideo3xGainGold();
  // Makes the button inert and dims it. The spin is stopped before the rotation is reset;
  // otherwise the tween could turn the button again and leave it at an angle.
  if (_3xButton) {
    if (auto* b = _3xButton->GetComponent<eng::UIButton>()) b->setEnabled(false);
    if (auto* c = _3xButton->GetComponent<eng::BoxCollider>()) c->setEnabled(false);
    if (auto* s = _3xButton->GetComponent<eng::UISprite>()) s->color = {0, 50 / 255.0f, 135 / 255.0f, 0.5f};
    if (auto* spin = _3xButton->GetComponent<eng::TweenRotation>()) spin->setEnabled(false);
    _3xButton->transform().setLocalRotation(eng::Quaternion::identity());
  }
  // The label shows what the end panel paid in all: the match's gold and the bonus.
  const int total = (gc ? gc->endGold() : 0) + 50;
  // Both labels turn green, but only golTextEndGame gets the total: an end gold of 30 shows "+80",
  // and without a game controller it shows "+50".
  for (std::string_view name : {"goldEndGame2", "golTextEndGame"})
    if (eng::GameObject* g = eng::GameObject::Find(name))
      if (auto* l = g->GetComponent<eng::UILabel>()) {
        l->color = eng::Color::green();
        if (name == "golTextEndGame") l->setText("+" + std::to_string(total));
      }
}

// Looks for the doubled rewards first, then experience, and falls through to gold. Each earlier
// branch returns, so one video pays one reward.
void AdManager_RewardedVideo::payInMenu() {
  for (const MenuReward& r : kMenuRewards) {
    if (Prefs::GetInt(r.flag) != 1) continue;
    Prefs::SetInt(r.flag, 0);  // paid once, whatever the pay call does
    eng::Log::info(r.logLine);
    callOnComponent(gameObject(), kMenu, r.pay);
    Prefs::SetString(r.closeTrigger, "1");
    StartCoroutine(r.cooldown);
    return;
  }
  if (Prefs::GetInt(key::isThisReward_50PlusGold) == 1) {
    Prefs::SetInt(key::isThisReward_50PlusGold, 0);
    eng::Log::info("+25 Gold Xp Reward");
    // The amount passed is 0.25, which the log line above gives as 25.
    callOnComponent(gameObject(), kMenu, "xpVerExternal", 0.25f);
    callOnComponent(gameObject(), kMenu, "levelExpandedPanelUpdateScreen");
    StartCoroutine("WatchVideoXpReward_2Plus50Handler");
    return;
  }
  eng::Log::info("Ad Reward 100 gold");
  callOnComponent(gameObject(), kMenu, "inGoldPanelClose");
  callOnComponent(gameObject(), kMenu, "gainGoldWithRewardedClaim");
}

// The three handlers differ only in gate and length: the doubled rewards stay shut for 5 seconds
// after paying, experience for 1.
eng::Routine AdManager_RewardedVideo::canWatch_Daily_2xHandler() { return closeGateFor(canWatch_Daily_2x, 5); }
eng::Routine AdManager_RewardedVideo::canWatch_Timed_2xHandler() { return closeGateFor(canWatch_Timed_2x, 5); }
eng::Routine AdManager_RewardedVideo::WatchVideoXpReward_2Plus50Handler() { return closeGateFor(canGain_50Xp, 1); }

// ---- interstitials -----------------------------------------------------------------------------------------------

void AdManager_Video::registerMethods(eng::MethodTable& m) {
  m.method("ShowInterstitialAd", &AdManager_Video::ShowInterstitialAd);
  m.method("ShowVideoAd", &AdManager_Video::ShowVideoAd);
}

void AdManager_Video::Awake() { initialise(); }

void AdManager_Video::ShowInterstitialAd() { show(Interstitial_ad); }
void AdManager_Video::ShowVideoAd() { show(Video_ad); }

void AdManager_Video::show(const std::string& placement) {
  if (!eng::Ads::IsReady(placement)) return;
  auto content = eng::Ads::GetPlacementContent(placement);
  // The purchase is checked again at each show, so ads bought away after the service was
  // initialised stop at once.
  if (!content || !content->showable() || adsBoughtAway()) return;
  content->Show({}, this);
}

// ---- analytics ------------------------------------------------------------------------------------------------------

void H_Analytic::registerMethods(eng::MethodTable& m) { m.method("testEvent", &H_Analytic::testEvent); }

void H_Analytic::Start() { Prefs::SetInt(key::isFirebaseStatus_Live, 0); }

}  // namespace game::progression
