// The ads: what a rewarded video pays by its result, the scene and the pending purpose; the
// cooldowns; interstitials; the game ids; and nothing at all once ads were bought away.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/scenes/scenes.h"
#include "engine/core/eng.h"
#include "engine/services/ads.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"
#include "game/progression/ads.h"

namespace {

using eng::ShowResult;
using game::progression::AdManager_RewardedVideo;
using game::progression::AdManager_Video;

// Records the menu controller's calls the rewarded videos make, under the menu's own names.
class MenuController : public eng::Behaviour {
  ENG_COMPONENT(MenuController)
 public:
  // Kept in call order and compared whole, so a missing, repeated or swapped call fails a test.
  std::vector<std::string> calls;
  float lastXp = 0;
  // The quoted names are the ones the calls arrive under and must match the menu's exactly. The
  // labels recorded are shorter: "gainGoldWithRewardedClaim" is noted as "gold100".
  static void registerMethods(eng::MethodTable& m) {
    m.method("gainGoldWithDailyReward2xAd", &MenuController::daily);
    m.method("gainGoldWithTimedReward2xAd", &MenuController::timed);
    m.method("xpVerExternal", &MenuController::xp);
    m.method("levelExpandedPanelUpdateScreen", &MenuController::levelPanel);
    m.method("inGoldPanelClose", &MenuController::goldPanelClose);
    m.method("gainGoldWithRewardedClaim", &MenuController::gold100);
  }
  void daily() { calls.push_back("daily"); }
  void timed() { calls.push_back("timed"); }
  void xp(float v) {
    calls.push_back("xp");
    lastXp = v;
  }
  void levelPanel() { calls.push_back("levelPanel"); }
  void goldPanelClose() { calls.push_back("goldPanelClose"); }
  void gold100() { calls.push_back("gold100"); }
};

// Runs the ad components in a small engine of its own. A test calls boot first, then openMenu or
// openMatch, which load a scene and look up the components; settings that the scene reads at its
// start go in between. The service is scripted, so a test chooses how a video ends, steps a few
// frames and then reads the recorded calls, the stored values and the list of shows.
class AdsTest : public ::testing::Test {
 protected:
  void boot(std::string_view platform = "android") {
    eng::EngineConfig cfg;
    // A fixed seed keeps runs repeatable.
    cfg.seed = 3;
    cfg.platform = std::string(platform);
    // Booting again replaces the engine and everything in it, so ads and menu point at destroyed
    // objects until a scene is opened again. Tests that loop over cases rely on this for a fresh
    // store and an empty list of shows.
    engine = std::make_unique<eng::Engine>(cfg);
    // Two match scenes, and a menu scene of the ad component and a recording menu controller.
    engine->registry().add("Sumos", 2, &assets::buildSumos);
    engine->registry().add("KnockOut", 12, &assets::buildKnockOut);
    engine->registry().add("TestMenu", 0, [](eng::Scene&) {
      eng::GameObject* scene = eng::GameObject::Create("Scene");
      scene->AddComponent<MenuController>();
      scene->AddComponent<AdManager_RewardedVideo>();
    });
  }
  void openMenu() {
    ASSERT_TRUE(engine->loadSceneNow("TestMenu"));
    // One frame lets the new components start before a test calls them.
    engine->step(1);
    ads = eng::FindObjectOfType<AdManager_RewardedVideo>();
    menu = eng::FindObjectOfType<MenuController>();
  }
  // The game type and player count are stored before the load, so the match can find them when it
  // starts. The menu pointer isn't refreshed here, as the recording controller lives only in the
  // test menu.
  void openMatch(const std::string& game = "Sumos") {
    engine->prefs().setString(key::gameType, game);
    engine->prefs().setInt(key::playerCount, 1);
    ASSERT_TRUE(engine->loadSceneNow(game));
    engine->step(1);
    ads = eng::FindObjectOfType<AdManager_RewardedVideo>();
  }
  eng::Ads& service() { return engine->module<eng::Ads>(); }
  // The next video ends this way a frame later.
  void finish(ShowResult r) { service().scriptResults({r}); }
  int flag(std::string_view k) { return engine->prefs().getInt(k); }
  int gold() { return engine->prefs().getInt(key::currentGold_); }

  std::unique_ptr<eng::Engine> engine;
  // Not owned: the scene owns both components, and a reload destroys them, so these are good only
  // until the next load.
  AdManager_RewardedVideo* ads = nullptr;
  MenuController* menu = nullptr;
};

// ---- the menu -------------------------------------------------------------------------------------

struct MenuCase {
  const char* request;
  // The calls expected, in order. Gold and experience requests make two calls each, the two
  // doubles one.
  std::vector<std::string> paid;
};

TEST_F(AdsTest, AFinishedMenuVideoPaysTheRequestedPurposeOnce) {
  const MenuCase cases[] = {
      {"ShowRewardedAd", {"goldPanelClose", "gold100"}},
      {"ShowDailyReward_2xAd", {"daily"}},
      {"ShowTimedReward_2xAd", {"timed"}},
      {"WatchVideoXpReward_2Plus50", {"xp", "levelPanel"}},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.request);
    boot();
    openMenu();
    ads->CallByName(c.request, std::string());
    // The first video hasn't reported yet, so this press must be refused: one show, and one
    // payment after the frames below.
    ads->CallByName(c.request, std::string());  // pressed again while it shows
    // The result comes a frame after the show; three frames leave room for it and for the payment.
    engine->step(3);
    EXPECT_EQ(menu->calls, c.paid);
    for (std::string_view k : {key::isThisDailyReward2xGainer, key::isThisTimedReward2xGainer,
                               key::isThisReward_50PlusGold})
      EXPECT_EQ(flag(k), 0) << k;
    EXPECT_EQ(service().shows().size(), 1u);
  }
}

TEST_F(AdsTest, AVideoThatDoesNotFinishLeavesNoPurposeForTheNextOne) {
  for (ShowResult r : {ShowResult::Failed, ShowResult::Skipped}) {
    boot();
    openMenu();
    finish(r);
    ads->ShowDailyReward_2xAd("");
    // The purpose is stored at the moment of the request, before any result, which is why an
    // unfinished video has to clear it.
    EXPECT_EQ(flag(key::isThisDailyReward2xGainer), 1);
    engine->step(3);
    // If this stayed at 1, the next finished video could pay the daily double that was never
    // earned.
    EXPECT_EQ(flag(key::isThisDailyReward2xGainer), 0);
    EXPECT_TRUE(menu->calls.empty());
    // The next finished video pays its own purpose, not the stale daily double.
    ads->WatchVideoXpReward_2Plus50("");
    engine->step(3);
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"xp", "levelPanel"}));
    EXPECT_FLOAT_EQ(menu->lastXp, 0.25f);
  }
}

// A service that does not report within the limit: the video ends as failed, so later videos
// are not refused for the rest of the scene, and a result that still comes pays nothing.
TEST_F(AdsTest, AVideoThatNeverReportsEndsAsFailedAtTheRealTimeLimit) {
  boot();
  openMenu();
  // At 60 frames a second this is 12,000 frames, or 200 seconds.
  service().resultDelayFrames = 60 * 200;  // far past the limit
  ads->ShowDailyReward_2xAd("");
  const double limit = AdManager_RewardedVideo::kVideoReportSeconds;
  // Stops a second short of the limit, where the video must still be pending; the two seconds that
  // follow end a second past it.
  engine->runFor(limit - 1);
  EXPECT_TRUE(ads->videoPending());
  EXPECT_EQ(flag(key::isThisDailyReward2xGainer), 1);
  engine->runFor(2);
  EXPECT_FALSE(ads->videoPending());
  EXPECT_EQ(flag(key::isThisDailyReward2xGainer), 0) << "its purpose is cleared";
  // The three runs add up to limit - 1 + 2 + 200 - limit = 201 seconds, one more than the delay,
  // so the late result has arrived by the check below.
  engine->runFor(200 - limit);  // the late "finished" arrives
  EXPECT_TRUE(menu->calls.empty()) << "a late result pays nothing";
  // Back to a one-frame delay, so the next video reports in the ordinary way and shows that the
  // component still takes requests.
  service().resultDelayFrames = 1;
  ads->WatchVideoXpReward_2Plus50("");
  engine->step(3);
  EXPECT_EQ(menu->calls, (std::vector<std::string>{"xp", "levelPanel"}));
}

TEST_F(AdsTest, AVideoThatIsNotReadyShowsNothingAndLeavesNothingPending) {
  boot();
  openMenu();
  service().setReady("video", false);
  ads->ShowTimedReward_2xAd("");
  // A refused request must not store its purpose, or the gold video shown next would pay the timed
  // double as well.
  EXPECT_EQ(flag(key::isThisTimedReward2xGainer), 0);
  EXPECT_FALSE(ads->videoPending());
  service().setReady("video", true);
  ads->ShowRewardedAd("");
  engine->step(3);
  EXPECT_EQ(menu->calls, (std::vector<std::string>{"goldPanelClose", "gold100"}));
}

TEST_F(AdsTest, APaidDoubleClosesItsRequestForAWhile) {
  boot();
  openMenu();
  ads->ShowDailyReward_2xAd("");
  engine->step(3);
  // The paid double also leaves this stored as the text "1", not as a number.
  EXPECT_EQ(engine->prefs().getString(key::dailyRewInPanelCloseTrigger), "1");
  EXPECT_FALSE(ads->canWatch_Daily_2x);
  ads->ShowDailyReward_2xAd("");
  EXPECT_EQ(service().shows().size(), 1u) << "closed during the cooldown";
  EXPECT_TRUE(ads->canWatch_Timed_2x) << "the other requests are not affected";
  // Comes to 5.1 seconds, just past the five-second cooldown.
  engine->runFor(5.0 / 1.0 + 0.1);
  EXPECT_TRUE(ads->canWatch_Daily_2x);
}

TEST_F(AdsTest, EachPaidDoubleOrExperienceClosesOnlyItsOwnRequestForItsCooldown) {
  using A = AdManager_RewardedVideo;
  struct Case {
    const char* request;
    // A pointer to the member that says whether the request is open, so one loop can check a
    // request's own gate and those of the others.
    bool A::*gate;
    double seconds;
  };
  const Case cases[] = {
      {"ShowDailyReward_2xAd", &A::canWatch_Daily_2x, 5},
      {"ShowTimedReward_2xAd", &A::canWatch_Timed_2x, 5},
      {"WatchVideoXpReward_2Plus50", &A::canGain_50Xp, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    boot();
    openMenu();
    ads->CallByName(c.request, std::string());
    engine->step(3);
    ASSERT_FALSE(menu->calls.empty()) << "paid";
    EXPECT_FALSE(ads->*c.gate);
    // The other two gates must stay open, which would fail if the requests shared a single
    // cooldown.
    for (const Case& other : cases)
      if (other.gate != c.gate) { EXPECT_TRUE(ads->*other.gate) << other.request; }
    const size_t shows = service().shows().size();
    // Checks both sides of the cooldown: for 5 seconds, the request is tried after 4.8 and again
    // after 5.1; for 1 second, after 0.8 and 1.1.
    engine->runFor(c.seconds - 0.2);
    ads->CallByName(c.request, std::string());
    EXPECT_EQ(service().shows().size(), shows) << "still closed";
    engine->runFor(0.3);
    EXPECT_TRUE(ads->*c.gate);
    ads->CallByName(c.request, std::string());
    // Read without a step in between, as a show is listed as soon as it is requested.
    EXPECT_EQ(service().shows().size(), shows + 1) << "open again";
  }
}

TEST_F(AdsTest, InTheMenuOnlyAFinishedVideoPaysAndNoResultLeavesAPurposeBehind) {
  const char* requests[] = {"ShowRewardedAd", "ShowDailyReward_2xAd", "ShowTimedReward_2xAd",
                            "WatchVideoXpReward_2Plus50", "ShowRewardedAdRematch"};
  // Two results times five requests give ten cases, each on a fresh engine so that no cooldown or
  // flag from one reaches the next.
  for (ShowResult r : {ShowResult::Failed, ShowResult::Skipped}) {
    for (const char* request : requests) {
      SCOPED_TRACE(request);
      boot();
      openMenu();
      finish(r);
      ads->CallByName(request, std::string());
      engine->step(3);
      EXPECT_TRUE(menu->calls.empty());
      // The rematch request is in the list for this line: an unfinished video must not leave a
      // rematch pending that a later video would carry out.
      EXPECT_FALSE(ads->canWatchRematchVideo);
      for (std::string_view k : {key::isThisDailyReward2xGainer, key::isThisTimedReward2xGainer,
                                 key::isThisReward_50PlusGold})
        EXPECT_EQ(flag(k), 0) << k;
    }
  }
}

// ---- a match ---------------------------------------------------------------------------------------

// The menu's purpose flags mean nothing in a match: a finished video there restarts a pending
// rematch, else pays the triple gold once; a video that does not finish does neither.
TEST_F(AdsTest, InAMatchTheResultAndThePendingRematchDecideAndTheMenuFlagsDoNot) {
  struct Case {
    const char* request;
    ShowResult result;
    int gold;
    // Whether the match was loaded anew. For such a row the gold isn't compared.
    bool restarted;
  };
  const Case cases[] = {
      {"ShowRewardedAd", ShowResult::Finished, 50, false},
      {"ShowDailyReward_2xAd", ShowResult::Finished, 50, false},
      {"WatchVideoXpReward_2Plus50", ShowResult::Finished, 50, false},
      {"ShowRewardedAdRematch", ShowResult::Finished, 0, true},
      {"ShowRewardedAd", ShowResult::Failed, 0, false},
      {"ShowRewardedAdRematch", ShowResult::Skipped, 0, false},
      {"ShowTimedReward_2xAd", ShowResult::Skipped, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.request) + " " + std::to_string(static_cast<int>(c.result)));
    boot();
    // Both flags are set before the match loads. If a match heeded them, the finished rows would
    // pay a menu reward instead of the 50 gold.
    engine->prefs().setInt(key::isThisDailyReward2xGainer, 1);  // left by the menu
    engine->prefs().setInt(key::isThisReward_50PlusGold, 1);
    openMatch();
    // Held weakly: a reloaded scene's controller may take the freed address.
    const eng::Ref<game::match::GameController> first = eng::FindObjectOfType<game::match::GameController>();
    const int before = gold();
    const float xp = engine->prefs().getFloat(key::sonXpDegeri);
    finish(c.result);
    ads->CallByName(c.request, std::string());
    engine->step(3);
    // The weak reference goes empty when its controller is destroyed, so an empty one means that
    // the scene was loaded again.
    const bool restarted = !first;
    EXPECT_EQ(restarted, c.restarted);
    // After a restart ads points at a component of the old scene, so it may be read only when the
    // match is still the same.
    if (!restarted) {
      EXPECT_EQ(gold(), before + c.gold);
      // Experience stays as it was even for the experience request, since a match pays gold
      // whatever was asked for.
      EXPECT_FLOAT_EQ(engine->prefs().getFloat(key::sonXpDegeri), xp);
      EXPECT_FALSE(ads->canWatchRematchVideo);
    }
  }
}

// The label shows the match's own gold plus the bonus, not a fixed "+75" that only a 25-gold
// match pays.
TEST_F(AdsTest, TheTripleGoldVideoPaysOnceAndShowsTheRealTotal) {
  // The label is the match's own gold plus the 50 of the video: 25 + 50 gives "+75" for Sumos and
  // 10 + 50 gives "+60" for KnockOut.
  const struct {
    const char* game;
    const char* end;
    const char* shown;
  } cases[] = {{"Sumos", "sumoGameEnd", "+75"}, {"KnockOut", "knockOutGameEnd", "+60"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.game);
    boot();
    openMatch(c.game);
    auto& gc = *eng::FindObjectOfType<game::match::GameController>();
    ASSERT_TRUE(gc.CallByName(c.end, std::string("Blue")));
    // Gives the end of the match time to pay its own gold and show its label. The amount read next
    // already includes that gold, so the later difference is the bonus alone.
    engine->runFor(3);
    const int before = gold();
    ads->ShowRewardedAd("");
    engine->step(3);
    EXPECT_EQ(gold(), before + 50);
    eng::GameObject* total = eng::GameObject::Find("golTextEndGame");
    ASSERT_TRUE(total);
    EXPECT_EQ(total->GetComponent<eng::UILabel>()->text(), c.shown);
    EXPECT_FALSE(ads->_3xButton->GetComponent<eng::UIButton>()->enabled());
    // Calls the request directly, past the disabled button, so the component itself has to refuse
    // the second payment.
    ads->ShowRewardedAd("");
    engine->step(3);
    EXPECT_EQ(gold(), before + 50) << "a second video in the same scene pays nothing";
  }
}

TEST_F(AdsTest, ARematchVideoRestartsWithTwoMoreTokensAndASkippedOneRestartsNothing) {
  boot();
  openMatch();
  // Starting from 0 means that the 2 found later can come only from the video.
  engine->prefs().setInt(key::localPlayer_RematchAvailableCount, 0);
  finish(ShowResult::Skipped);
  ads->ShowRewardedAdRematch("");
  engine->step(3);
  EXPECT_FALSE(ads->canWatchRematchVideo) << "a skipped video leaves no rematch pending";
  const eng::Ref<game::match::GameController> first = eng::FindObjectOfType<game::match::GameController>();
  // Just one result was scripted and the skipped video used it up, so this one ends as finished,
  // the service's usual result.
  ads->ShowRewardedAdRematch("");
  engine->step(3);
  EXPECT_EQ(flag(key::localPlayer_RematchAvailableCount), 2);
  EXPECT_FALSE(first) << "the match restarted";
  EXPECT_EQ(flag(key::isItClaiming_RestartMode), 0) << "the new match paid its bonus";
}

TEST_F(AdsTest, InterstitialsNeedAReadyShowableAdAndAdsNotBoughtAway) {
  boot();
  openMatch();
  auto* video = eng::FindObjectOfType<AdManager_Video>();
  video->ShowInterstitialAd();
  // Refused because nothing is ready. Readiness is then restored, so it can't be the reason why
  // the third request is refused.
  service().setReady("interstitial", false);
  video->ShowInterstitialAd();
  service().setReady("interstitial", true);
  engine->prefs().setInt(key::adsFree, 1);
  video->ShowInterstitialAd();
  // Counted after all three requests: the first is the one show allowed.
  ASSERT_EQ(service().shows().size(), 1u);
  EXPECT_EQ(service().shows()[0].placement, "interstitial");
}

// ---- set-up --------------------------------------------------------------------------------------

TEST_F(AdsTest, AdsBoughtAwayAreNeverInitialised) {
  boot();
  // Stored before the scene opens, because the component decides at its start whether to set up
  // the service.
  engine->prefs().setInt(key::adsFree, 1);
  openMenu();
  EXPECT_FALSE(service().initialized());
  ads->ShowRewardedAd("");
  engine->step(3);
  EXPECT_TRUE(service().shows().empty());
}

TEST_F(AdsTest, TheGameIdFollowsThePlatform) {
  // The editor gets the same id as Android; iOS has its own.
  for (auto [platform, id] : {std::pair{"android", "5810962"}, {"ios", "5810963"}, {"editor", "5810962"}}) {
    boot(platform);
    openMenu();
    EXPECT_EQ(ads->gameID, id) << platform;
    // The id must also have reached the service, not just the component's field.
    EXPECT_EQ(service().gameId(), id);
  }
}

TEST_F(AdsTest, TheAnalyticsStubMarksItselfOff) {
  boot();
  // Starts at 1, so the 0 read at the end must have been written by the component. It is added to
  // the running match and needs the step below to start.
  engine->prefs().setInt(key::isFirebaseStatus_Live, 1);
  openMatch();
  eng::GameObject::Find("_Scene")->AddComponent<game::progression::H_Analytic>();
  engine->step(1);
  EXPECT_EQ(flag(key::isFirebaseStatus_Live), 0);
}

}  // namespace
