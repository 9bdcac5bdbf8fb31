// The daily and timed rewards in the menu scene, on the reward calendar's injected clock:
// claims pay once through the menu's grant and are recorded, the daily window marks the
// menu busy, the close requests of the store, the texts by system language, the video
// doublings and the menu's own claim sequence.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "assets/scenes/kit/progression_rewards.h"
#include "engine/services/ads.h"
#include "engine/services/reward_windows.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/progression/gold_purse.h"
#include "game/progression/reward_texts.h"
#include "tests/game/menu/menu_fixture.h"

namespace {

using namespace eng;
using assets::progression::kDailyGold;
using assets::progression::kTimedCountdownSeconds;
using assets::progression::kTimedGold;

class MenuRewardsTest : public menutest::MenuSceneTest {
 protected:
  void SetUp() override {
    language = "English";
    open(true);
  }
  // The menu with or without today's daily reward waiting; no onboarding over it.
  void open(bool waiting, void (*prepare)(PrefsStore&) = nullptr) {
    dailyRewardWaiting = waiting;
    prepare_ = prepare;
    start([this](PrefsStore& s) {
      s.setInt("inFirstLanguageSelected", 1);
      s.setInt("ageFirstSelected", 1);
      if (prepare_) prepare_(s);
    });
  }
  DailyRewardsInterface& daily() { return *find("DailyRewardsWindow")->GetComponent<DailyRewardsInterface>(); }
  TimedRewardsInterface& timed() { return *find("TimedRewardsWindow")->GetComponent<TimedRewardsInterface>(); }
  int gold() { return store().getInt("currentGold_"); }
  UIButton& videoButton(const Ref<GameObject>& rewardPanel) {
    return *rewardPanel->transform().Find("button2xVideo")->gameObject().GetComponent<UIButton>();
  }
  // A finger on the middle of the object (the menu's screen is 1280 x 720 UI units).
  void tap(GameObject& g) {
    Vector3 p = g.transform().position();
    Vector2 px{p.x + 640, 360 - p.y};
    engine->input().pointerDown(0, px);
    engine->step();
    engine->input().pointerUp(0, px);
    engine->step();
  }
  void (*prepare_)(PrefsStore&) = nullptr;
};

// ---- the daily window -------------------------------------------------------------------

TEST_F(MenuRewardsTest, TheDailyWindowOpensByItselfOnlyWhileARewardWaitsAndMarksTheMenuBusy) {
  EXPECT_TRUE(daily().isShown());
  EXPECT_TRUE(mc().dailyRewardOpenFlag);
  EXPECT_TRUE(mc().inSpecificMenuUI);
  EXPECT_EQ(daily().textTimeDue->text(), "YOU CAN CLAIM YOUR REWARD!");
  mc().inGoldPanelOpen();  // the menu's panels stay shut under it
  EXPECT_FALSE(mc().inClickGoldOpenFlag);

  open(false);
  EXPECT_FALSE(daily().isShown());
  EXPECT_FALSE(mc().dailyRewardOpenFlag);
  EXPECT_FALSE(mc().inSpecificMenuUI);
  // The daily button opens the menu's panel and the window.
  tap(*mc().DailyRewardOpenButton);
  EXPECT_TRUE(daily().isShown());
  EXPECT_TRUE(mc().dailyRewardOpenFlag);
  EXPECT_TRUE(mc().inSpecificMenuUI);
  EXPECT_TRUE(mc().dailyRewPanel->activeSelf());
  EXPECT_EQ(daily().textTimeDue->text(), "COME BACK IN 14:00:00 FOR YOUR NEXT REWARD!");
  // Its close button closes both and hands the menu back.
  tap(daily().buttonClose->gameObject());
  EXPECT_FALSE(daily().isShown());
  EXPECT_FALSE(mc().dailyRewardOpenFlag);
  EXPECT_FALSE(mc().inSpecificMenuUI);
  runGame(0.5);
  EXPECT_FALSE(mc().dailyRewPanel->activeSelf());
  EXPECT_TRUE(mc().dailyRewUiClickButton->activeSelf());
}

TEST_F(MenuRewardsTest, OnTheFirstStartTheOnboardingGoesFirstAndTheRewardWaitsForTheButton) {
  dailyRewardWaiting = true;
  start();  // nothing chosen yet: the language panel opens
  runGame(0.5);
  EXPECT_FALSE(daily().isShown());
  EXPECT_FALSE(mc().dailyRewardOpenFlag);
  EXPECT_TRUE(mc().inFirstLanguageOpenFlag);
  EXPECT_TRUE(daily().readyToClaim());
  const int before = gold();
  daily().openDaily();  // the daily button, later
  EXPECT_TRUE(daily().isShown());
  EXPECT_TRUE(mc().dailyRewardOpenFlag);
  daily().claim();
  EXPECT_EQ(gold(), before + kDailyGold[0]);
}

TEST_F(MenuRewardsTest, AClaimPaysTheDayOnceThroughTheGrantAndIsRecorded) {
  const int before = gold();
  const int claims = store().getInt("dailyRewardClaimedCount");
  tap(daily().buttonClaim->gameObject());
  // In the store at the claim; the coins are on their way.
  EXPECT_EQ(gold(), before + kDailyGold[0]);
  EXPECT_EQ(store().getInt("lastClaimedDailyRewardAmount"), kDailyGold[0]);
  EXPECT_EQ(store().getInt("dailyRewardClaimedCount"), claims + 1);
  EXPECT_TRUE(daily().panelReward->activeSelf());
  EXPECT_EQ(daily().textReward->text(), "YOU GOT " + std::to_string(kDailyGold[0]) + " COINS!");

  // Pressed again while the coins fly (the reward panel covers the button, so the press
  // comes straight to it), and again by code: nothing more.
  Log::Capture log;
  UIButton& claim = *daily().buttonClaim;
  claim.onClick.fire(claim);
  daily().claim();
  runGame(0.2);
  daily().claim();
  EXPECT_EQ(gold(), before + kDailyGold[0]);
  EXPECT_EQ(store().getInt("dailyRewardClaimedCount"), claims + 1);
  EXPECT_TRUE(log.contains("Error! The player is trying to claim the same reward twice.", LogLevel::Error));

  // Closing the reward panel hands the menu back (the window does not stay open) with the
  // new-cup sound, and the coins land in the counters.
  const int cups = plays("newCupOpens");
  tap(daily().buttonCloseReward->gameObject());
  EXPECT_FALSE(daily().isShown());
  EXPECT_FALSE(mc().dailyRewardOpenFlag);
  EXPECT_FALSE(mc().inSpecificMenuUI);
  EXPECT_GT(plays("newCupOpens"), cups);
  runGame(2);
  for (const auto& g : mc().goldTextObjects)
    EXPECT_EQ(g->transform().parent()->Find("goldLabel")->gameObject().GetComponent<UILabel>()->text(),
              std::to_string(before + kDailyGold[0]));
}

TEST_F(MenuRewardsTest, ADayPaysOnceWhateverTheClockDoesAndTheNextDayPaysTheNextReward) {
  const int before = gold();
  daily().claim();
  struct Step {
    const char* what;
    int64_t shift;  // seconds from the first claim
    int paid;       // gold this claim pays
  };
  const Step steps[] = {
      {"later the same day", 3 * 3600, 0},
      {"the clock set back a day", -kDaySeconds, 0},
      {"the clock set back a year", -365 * kDaySeconds, 0},
      {"the next day", kDaySeconds, kDailyGold[1]},
      {"back to the first day's clock", 0, 0},
  };
  const int64_t first = rewardNow;
  int expected = before + kDailyGold[0];
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    rewardNow = first + s.shift;
    engine->step();
    daily().claim();
    expected += s.paid;
    EXPECT_EQ(gold(), expected);
  }
  // A new start of the menu with the clock set back opens no window and pays nothing.
  open(false, [](PrefsStore&) {});
  rewardNow = first - kDaySeconds;
  engine->step();
  EXPECT_FALSE(daily().isShown());
}

TEST_F(MenuRewardsTest, TheBackKeyAndTheVideoCloseTheWindowThroughTheStoreOnTheNextFrame) {
  ASSERT_TRUE(daily().isShown());
  pressKey(KeyCode::Escape);  // writes the request, which the window answers a frame later
  EXPECT_EQ(store().getString("dailyRewCloseTrigger"), "0");
  EXPECT_FALSE(daily().isShown());
  EXPECT_FALSE(mc().dailyRewardOpenFlag);

  // Both requests in one frame are both answered in it.
  tap(*mc().DailyRewardOpenButton);
  daily().claim();
  ASSERT_TRUE(daily().panelReward->activeSelf());
  store().setString("dailyRewCloseTrigger", "1");
  store().setString("dailyRewInPanelCloseTrigger", "1");
  engine->step();
  EXPECT_EQ(store().getString("dailyRewCloseTrigger"), "0");
  EXPECT_EQ(store().getString("dailyRewInPanelCloseTrigger"), "0");
  EXPECT_FALSE(daily().panelReward->activeSelf());
  EXPECT_FALSE(daily().isShown());

  // Anything but "1" is no request.
  runGame(0.5);  // the menu's panel and dimmer are gone
  tap(*mc().DailyRewardOpenButton);
  for (const char* other : {"", "yes", "0", "11"}) {
    store().setString("dailyRewCloseTrigger", other);
    engine->step();
    EXPECT_TRUE(daily().isShown()) << other;
    EXPECT_EQ(store().getString("dailyRewCloseTrigger"), other);
  }
}

TEST_F(MenuRewardsTest, TheDailyVideoPaysTwiceTheClaimOnceAndClosesTheRewardPanel) {
  daily().claim();
  const int afterClaim = gold();
  UIButton& video = videoButton(daily().panelReward);
  tap(video.gameObject());
  runGame(0.2);  // the stand-in finishes the video a frame later; the panel goes the frame after
  EXPECT_EQ(gold(), afterClaim + 2 * kDailyGold[0]);
  EXPECT_FALSE(daily().panelReward->activeSelf());
  EXPECT_EQ(store().getString("dailyRewInPanelCloseTrigger"), "0");
  EXPECT_EQ(store().getInt("isThisDailyReward2xGainer"), 0);
  // During the cooldown another press pays nothing.
  video.onClick.fire(video);
  runGame(0.5);
  EXPECT_EQ(gold(), afterClaim + 2 * kDailyGold[0]);
}

TEST_F(MenuRewardsTest, TheGoldPanelsVideoClosesThePanelAndPaysAHundredOnce) {
  open(false);
  mc().inGoldPanelOpen();
  runGame(0.5);
  Transform* video = mc().clickGoldPanel->transform().Find("Box/VideoButton");
  ASSERT_NE(video, nullptr);
  const int before = gold();
  tap(video->gameObject());
  UIButton& b = *video->gameObject().GetComponent<UIButton>();
  b.onClick.fire(b);  // pressed again while the video shows
  runGame(0.2);
  EXPECT_EQ(gold(), before + 100);
  EXPECT_FALSE(mc().inClickGoldOpenFlag);
  runGame(1);
  EXPECT_EQ(gold(), before + 100);
}

// ---- the timed countdown ------------------------------------------------------------------

TEST_F(MenuRewardsTest, TheTimedRewardPaysWhenTheCountdownEndsOnceAndItsVideoPaysThreeTimes) {
  open(false);
  TimedRewardsInterface& t = timed();
  UIButton& claim = *mc().timedRewardsUIClaimButton->GetComponent<UIButton>();
  EXPECT_FALSE(claim.isEnabled());
  EXPECT_EQ(t.textInfo->text(), "00:30:00");
  rewardNow += kTimedCountdownSeconds;
  engine->step();
  EXPECT_TRUE(claim.isEnabled());
  EXPECT_EQ(t.textInfo->text(), "REWARD READY!");

  const int before = gold();
  tap(claim.gameObject());  // the player picks one of the rewards
  ASSERT_TRUE(t.panelAvailableRewards->activeSelf());
  tap(t.rewardButtons[1]->gameObject());
  EXPECT_EQ(gold(), before + kTimedGold[1]);
  EXPECT_EQ(store().getInt("lastClaimedTimedRewardAmount"), kTimedGold[1]);
  EXPECT_TRUE(t.panelReward->activeSelf());
  EXPECT_EQ(t.textReward->text(), "YOU GOT " + std::to_string(kTimedGold[1]) + " COINS!");
  EXPECT_EQ(t.reklamIzle_2x_TimedRew->text(), "WATCH VIDEO");
  // A second pick, or a claim by code, before the countdown has run again pays nothing.
  t.pickReward(0);
  t.ClaimReward(2);
  EXPECT_EQ(gold(), before + kTimedGold[1]);
  EXPECT_FALSE(claim.isEnabled());

  // The "2x" video pays three times the reward and closes the reward panel.
  tap(videoButton(t.panelReward).gameObject());
  runGame(0.2);
  EXPECT_EQ(gold(), before + 4 * kTimedGold[1]);
  EXPECT_FALSE(t.panelReward->activeSelf());
  EXPECT_EQ(store().getString("timedRewInPanelCloseTrigger"), "0");
}

// The reward choice over the menu takes every touch until a reward is picked or it is closed;
// closed unpicked, the claim waits on the button again.
TEST_F(MenuRewardsTest, TheRewardChoiceTakesEveryTouchUntilItIsClosed) {
  open(false);
  TimedRewardsInterface& t = timed();
  UIButton& claim = *mc().timedRewardsUIClaimButton->GetComponent<UIButton>();
  rewardNow += kTimedCountdownSeconds;
  engine->step();
  const int before = gold();
  tap(claim.gameObject());
  ASSERT_TRUE(t.panelAvailableRewards->activeSelf());
  for (const char* beside : {"1", "21", "championShipModeButton", "SettingsButton"}) {
    if (GameObject* g = find(beside)) tap(*g);
    else ADD_FAILURE() << "no " << beside;
  }
  EXPECT_FALSE(mc().inSpecificMenuUI);
  EXPECT_FALSE(mc().championShipModeOpenFlag);
  EXPECT_FALSE(mc().gameSettingsOpenFlag);
  EXPECT_TRUE(t.panelAvailableRewards->activeSelf());
  tap(t.panelAvailableRewards->transform().Find("buttonCloseChoice")->gameObject());
  EXPECT_FALSE(t.panelAvailableRewards->activeSelf());
  EXPECT_EQ(gold(), before);
  EXPECT_TRUE(claim.isEnabled());
  tap(*find("1"));
  EXPECT_TRUE(mc().inSpecificMenuUI);
}

// The back key over the free-gold choice, or over the reward it paid, closes that panel and
// does not open the quit prompt under it; the reward is paid once.
TEST_F(MenuRewardsTest, TheBackKeyClosesTheFreeGoldPanelsInsteadOfAskingToQuit) {
  struct Case {
    const char* what;
    bool pick;  // a reward picked: its panel is the one on top
  };
  for (const Case c : {Case{"the choice", false}, Case{"the reward panel", true}}) {
    SCOPED_TRACE(c.what);
    open(false);
    TimedRewardsInterface& t = timed();
    rewardNow += kTimedCountdownSeconds;
    engine->step();
    const int before = gold();
    tap(mc().timedRewardsUIClaimButton.get()->GetComponent<UIButton>()->gameObject());
    ASSERT_TRUE(t.panelAvailableRewards->activeSelf());
    if (c.pick) {
      tap(t.rewardButtons[0]->gameObject());
      ASSERT_TRUE(t.panelReward->activeSelf());
    }
    const int paid = gold();
    pressKey(KeyCode::Escape);
    runGame(0.5);
    EXPECT_FALSE(t.panelAvailableRewards->activeSelf());
    EXPECT_FALSE(t.panelReward->activeSelf());
    EXPECT_FALSE(mc().quitPanelObj->activeSelf()) << "the quit prompt opened";
    EXPECT_FALSE(mc().quitFlag);
    EXPECT_EQ(gold(), paid);
    EXPECT_EQ(gold(), before + (c.pick ? kTimedGold[0] : 0));
    // The tiles answer again.
    tap(*find("1"));
    EXPECT_TRUE(mc().inSpecificMenuUI);
  }
}

// ---- bad stored records -------------------------------------------------------------------

TEST_F(MenuRewardsTest, BadStoredClaimRecordsReadSaneAndNeverOverflowThePayouts) {
  struct Case {
    const char* what;
    void (*put)(PrefsStore&);
    int goldAfter;  // from 10
    bool logged;
  };
  const Case cases[] = {
      {"negative amounts", [](PrefsStore& s) {
         s.setInt("lastClaimedDailyRewardAmount", -50);
         s.setInt("lastClaimedTimedRewardAmount", -1);
       }, 10, true},
      {"amounts of the wrong kind", [](PrefsStore& s) {
         s.setString("lastClaimedDailyRewardAmount", "NaN");
         s.setFloat("lastClaimedTimedRewardAmount", 25.5f);
       }, 10, true},
      {"amounts beyond any purse", [](PrefsStore& s) {
         s.setInt("lastClaimedDailyRewardAmount", INT_MAX);
         s.setInt("lastClaimedTimedRewardAmount", INT_MAX / 2);
       }, 10, true},
      {"multiples beyond the purse's limit", [](PrefsStore& s) {
         s.setInt("lastClaimedDailyRewardAmount", 600'000'000);
         s.setInt("lastClaimedTimedRewardAmount", 400'000'000);
       }, game::progression::kMaxGold, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(false, c.put);
    store().setInt("currentGold_", 10);
    Log::Capture log;
    mc().gainGoldWithDailyReward2xAd();
    mc().gainGoldWithTimedReward2xAd();
    EXPECT_EQ(gold(), c.goldAfter);
    EXPECT_EQ(log.contains("reward claim", LogLevel::Warning), c.logged);
  }
  // Sane amounts: twice and three times.
  open(false, [](PrefsStore& s) {
    s.setInt("lastClaimedDailyRewardAmount", 50);
    s.setInt("lastClaimedTimedRewardAmount", 25);
  });
  store().setInt("currentGold_", 0);
  mc().gainGoldWithDailyReward2xAd();
  EXPECT_EQ(gold(), 100);
  mc().gainGoldWithTimedReward2xAd();
  EXPECT_EQ(gold(), 175);

  // The claim count saturates, and a negative one starts again.
  for (int stored : {INT_MAX, -7}) {
    open(true, nullptr);
    store().setInt("dailyRewardClaimedCount", stored);
    Log::Capture log;
    daily().claim();
    EXPECT_EQ(store().getInt("dailyRewardClaimedCount"), stored == INT_MAX ? INT_MAX : 1);
  }
}

// ---- the menu's own claim sequence ---------------------------------------------------------

TEST_F(MenuRewardsTest, TheMenusOwnClaimPaysOnceEvenWhenStartedAgainWhileItRuns) {
  open(false);
  mc().dailyRewPanelOpen();
  runGame(0.5);
  auto& canvas = *mc().dailyRewPanelCanvas->GetComponent<CanvasGroup>();
  EXPECT_TRUE(canvas.interactable);
  EXPECT_NEAR(canvas.alpha(), 1, 1e-4);
  const int before = gold();
  mc().StartCoroutine("claimclaim", Arg(40));
  EXPECT_FALSE(mc().dailyRewardcanClosable);
  EXPECT_FALSE(canvas.interactable);
  EXPECT_EQ(mc().dailyrewLabelAmounthtext1->GetComponent<UILabel>()->text(), "YOU GOT [FFff00]40 [-]COINS!!!");
  EXPECT_EQ(mc().dailyrewLabelAmounthtext2->GetComponent<UILabel>()->text(), "YOU GOT [FFff00]40 [-]COINS!!!");
  runGame(0.3);
  EXPECT_EQ(gold(), before + 40);
  Log::Capture log;
  mc().StartCoroutine("claimclaim", Arg(40));  // a second press during the animation
  EXPECT_TRUE(log.contains("pays nothing", LogLevel::Warning));
  // The back key cannot close the panel while the coins fly.
  pressKey(KeyCode::Escape);
  EXPECT_NE(store().getString("dailyRewCloseTrigger"), "1");
  runGame(2);
  EXPECT_EQ(gold(), before + 40);
  EXPECT_TRUE(mc().dailyRewardcanClosable);
  EXPECT_FALSE(mc().dailyRewardOpenFlag);
  EXPECT_FALSE(mc().dailyRewPanel->activeSelf());
  EXPECT_FALSE(canvas.interactable);
}

// ---- texts by system language --------------------------------------------------------------

TEST_F(MenuRewardsTest, TheWindowsSpeakTheSystemLanguageAndOtherLanguagesKeepTheirOwnTexts) {
  using L = SystemLanguage;
  for (L lang : {L::English, L::Turkish, L::German, L::Dutch, L::French, L::Spanish, L::Portuguese, L::Russian,
                 L::Italian, L::Chinese, L::Korean, L::Arabic, L::Japanese, L::ChineseSimplified}) {
    SCOPED_TRACE(systemLanguageName(lang));
    language = systemLanguageName(lang);
    open(true);
    const game::progression::RewardTexts* t = game::progression::rewardTextsFor(lang);
    const auto* english = game::progression::rewardTextsFor(L::English);
    const auto* want = t ? t : english;  // the windows' own texts are the English ones
    DailyRewardsInterface& d = daily();
    EXPECT_EQ(d.dailyRewText->text(), want->title);
    EXPECT_EQ(d.claimButtonText->text(), want->claimButton);
    EXPECT_EQ(d.congratsText->text(), want->congratulations);
    EXPECT_EQ(d.closeText->text(), want->close);
    EXPECT_EQ(d.closeText2->text(), want->close);
    EXPECT_EQ(d.reklamIzle_2x_DailyRew->text(), want->watchVideo);
    EXPECT_EQ(d.textTimeDue->text(), want->claimReady);
    const int before = gold();
    d.claim();  // every language pays
    EXPECT_EQ(gold(), before + kDailyGold[0]);
    EXPECT_EQ(d.textReward->text(),
              std::string(want->gotPrefix) + std::to_string(kDailyGold[0]) + std::string(want->gotSuffix));
    EXPECT_EQ(d.textTimeDue->text(), std::string(want->comeBack).replace(want->comeBack.find("{0}"), 3, "14:00:00"));
    EXPECT_EQ(timed().rewardReadyText, want->rewardReady);
    EXPECT_EQ(d.calendar->rewardOfDay(1)->reward, kDailyGold[0]);
  }
  language = "English";
}

TEST(RewardTexts, EveryRowIsWholeAndTheChineseHintHoldsNoJapaneseKana) {
  using L = SystemLanguage;
  int rows = 0;
  for (int i = 0; i <= static_cast<int>(L::Unknown); ++i) {
    const auto* t = game::progression::rewardTextsFor(static_cast<L>(i));
    if (!t) continue;
    ++rows;
    for (std::string_view s : {t->title, t->claimButton, t->congratulations, t->close, t->claimReady, t->comeBack,
                               t->gotPrefix, t->gotSuffix, t->watchVideo, t->rewardReady})
      EXPECT_FALSE(s.empty()) << systemLanguageName(t->language);
    EXPECT_NE(t->comeBack.find("{0}"), std::string_view::npos) << systemLanguageName(t->language);
  }
  EXPECT_EQ(rows, 12);
  // Hiragana and katakana are U+3040 to U+30FF: E3 81 80 to E3 83 BF in UTF-8.
  const std::string_view hint = game::progression::rewardTextsFor(L::Chinese)->claimReady;
  for (size_t i = 0; i + 1 < hint.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(hint[i]), b1 = static_cast<unsigned char>(hint[i + 1]);
    EXPECT_FALSE(b0 == 0xE3 && b1 >= 0x81 && b1 <= 0x83) << "kana at byte " << i;
  }
}

}  // namespace
