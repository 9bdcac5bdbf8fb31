// The ads: rewarded videos that pay (in the menu gold, doubled rewards and experience; in a
// match a rematch or triple gold), interstitials that pay nothing, and the analytics stub.
// Nothing is initialised once ads were bought away ("adsFree").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/eng.h"
#include "engine/services/ads.h"

namespace game::progression {

// ---- the service's game ids, one per platform ----
inline constexpr std::string_view kAdsGameIdAndroid = "5810962";
inline constexpr std::string_view kAdsGameIdIos = "5810963";

// What every ad component holds: its game id chosen by platform at creation, the test
// switch and the placement names.
struct AdSettings {
  std::string gameID{kAdsGameIdAndroid};
  std::string gameIdAndroid{kAdsGameIdAndroid};  // also the editor's and every other platform's
  std::string gameIdIos{kAdsGameIdIos};
  bool testMode = false;
  std::string Video_ad = "video";
  std::string RewardedVideo_ad = "rewardedVideo";
  std::string Banner_ad = "banner";
  std::string Interstitial_ad = "interstitial";

  // Picks the game id for the platform; initialises the service when it is supported and
  // ads were not bought away. No later attempt.
  void initialise();
};

// ---- rewarded videos ----
class AdManager_RewardedVideo : public eng::Behaviour, public AdSettings {
  ENG_COMPONENT(AdManager_RewardedVideo)

 public:
  eng::Ref<eng::GameObject> _3xButton;  // the end panel's triple-gold button
  bool canWatchRematchVideo = false;    // a rematch video is pending
  bool _3xWatched = false;              // the triple gold was paid in this scene
  bool canWatch_Daily_2x = true, canWatch_Timed_2x = true, canGain_50Xp = true;

  static void registerMethods(eng::MethodTable& m);
  void Awake() override;

  // ---- requests (buttons); an empty zone is the default placement ----
  void ShowRewardedAd(std::string zone);
  void ShowRewardedAdRematch(std::string zone);
  void ShowDailyReward_2xAd(std::string zone);
  void ShowTimedReward_2xAd(std::string zone);
  void WatchVideoXpReward_2Plus50(std::string zone);
  void hideBanner();

  // ---- results ----
  void AdCallbackhandler(eng::ShowResult result);

  // ---- cooldowns after a paid reward ----
  eng::Routine canWatch_Daily_2xHandler();
  eng::Routine canWatch_Timed_2xHandler();
  eng::Routine WatchVideoXpReward_2Plus50Handler();

  // A video was requested and its result has not come yet.
  bool videoPending() const { return videoPending_; }
  // Real seconds a video may take to report; past them it ends as failed.
  static constexpr double kVideoReportSeconds = 90;

 private:
  enum class Purpose { Gold, Rematch, Daily, Timed, Experience };
  void request(std::string_view zone, Purpose purpose, const char* logLine);
  // One purpose at a time: clears the pending rematch and every stored purpose flag.
  void clearPurposes();
  void payInMatch();
  void payInMenu();
  // Ends the video `id` as failed if it has not reported by the limit.
  eng::Routine videoReportLimit(uint64_t id);
  bool videoPending_ = false;
  uint64_t videoId_ = 0;  // the video whose result counts; a later one outdates it
};

// ---- interstitials and plain videos ----
class AdManager_Video : public eng::Behaviour, public AdSettings {
  ENG_COMPONENT(AdManager_Video)

 public:
  static void registerMethods(eng::MethodTable& m);
  void Awake() override;
  void ShowInterstitialAd();
  void ShowVideoAd();
  bool wantsFrameCalls() const override { return false; }

 private:
  void show(const std::string& placement);
};

// ---- analytics stub ----
class H_Analytic : public eng::Behaviour {
  ENG_COMPONENT(H_Analytic)

 public:
  static void registerMethods(eng::MethodTable& m);
  void Start() override;
  void testEvent() {}
};

}  // namespace game::progression
