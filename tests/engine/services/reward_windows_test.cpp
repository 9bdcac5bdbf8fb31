// The reward windows as UI widgets: claims through the buttons, the panels and the texts.
#include <gtest/gtest.h>

#include "engine/services/reward_windows.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/root.h"
#include "tests/fixtures/engine_fixture.h"

using namespace eng;

namespace {

// Builds the daily and timed reward windows over real reward components and checks what a player
// would see after taps, clicks and the passing of time. Time is the fixture's "now", which the
// clocks read through a lambda: a test moves it and then steps the engine so that the window
// refreshes its texts and buttons. Claims run from the button through the window to the reward
// component, whose event the fixture or test records. Components, clocks and listeners are
// therefore set up before the first step.
class RewardWindowsTest : public fixtures::EngineTest {
 protected:
  // The base SetUp comes first because make() and AddComponent need its engine.
  void SetUp() override {
    EngineTest::SetUp();
    uiRoot = make("UI Root");
    uiRoot->AddComponent<UIRoot>();
  }
  // The seven days pay 10 to 70 coins. The closing step lets calendar and window initialise, so
  // the clock must be in place before it; the window's visibility can be checked as soon as this
  // returns.
  DailyRewardsInterface* daily(bool keepOpen = true) {
    auto* cal = make("DailyRewards")->AddComponent<DailyRewards>();
    for (int i = 1; i <= 7; ++i) cal->rewards.push_back({"coins", i * 10, "gold1"});
    cal->keepOpen = keepOpen;
    cal->clock = [this] { return now; };
    cal->onClaimPrize.add([this](int day) { paid.push_back(day); });
    auto* w = buildDailyRewardsWindow(*uiRoot, *cal);
    engine->step();
    return w;
  }
  // A tap at a point of the UI Root (window and root are both 1280x720 here).
  void tapUi(Vector2 ui) {
    // UI coordinates start at the centre with y upwards, pixels at the top left with y downwards.
    // UI (0, 0) becomes (640, 360) and UI (100, 50) becomes (740, 310).
    Vector2 px{ui.x + 640, 360 - ui.y};
    engine->input().pointerDown(0, px);
    // Press and release are handled in separate frames, as with a real finger.
    engine->step();
    engine->input().pointerUp(0, px);
    engine->step();
  }
  GameObject* uiRoot = nullptr;
  // Nine in the morning of day 20000, counted in days of 86400 seconds. That leaves 15 hours to
  // midnight, the "15:00:00" the tests expect.
  int64_t now = 20000LL * 86400 + 9 * 3600;
  std::vector<int> paid;
};

TEST_F(RewardWindowsTest, DailyClaimByTapShowsThePanelAndRefusesASecondClaim) {
  DailyRewardsInterface* w = daily();
  EXPECT_TRUE(w->isShown());
  EXPECT_TRUE(w->readyToClaim());
  EXPECT_EQ(w->textTimeDue->text(), "YOU CAN CLAIM YOUR REWARD!");
  int shown = 0;
  w->onRewardShown.add([&](int) { ++shown; });
  tapUi(Vector2(w->buttonClaim->transform().position()));
  EXPECT_EQ(paid, std::vector<int>{1});
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(w->panelReward->activeSelf());
  EXPECT_EQ(w->textReward->text(), "YOU GOT 10 COINS!");
  EXPECT_FALSE(w->readyToClaim());
  EXPECT_FALSE(w->buttonClaim->isEnabled());
  EXPECT_EQ(w->textTimeDue->text(), "COME BACK IN 15:00:00 FOR YOUR NEXT REWARD!");
  EXPECT_TRUE(w->days[0].claimedMark->activeSelf());

  // The button is disabled by now, so the claim is made directly on the window to reach the
  // calendar's own refusal. The capture opens here so that the error can only come from this
  // second attempt.
  Log::Capture log;
  w->claim();  // as if the button were pressed again
  EXPECT_EQ(paid, std::vector<int>{1});
  EXPECT_TRUE(log.contains("claim the same reward twice", LogLevel::Error));

  w->buttonInPanelCloseSim();
  EXPECT_FALSE(w->panelReward->activeSelf());
  EXPECT_TRUE(w->isShown());  // kept open
  w->buttonCloseSim();
  EXPECT_FALSE(w->isShown());
  EXPECT_FALSE(w->uiRootBlocker->activeSelf());
}

// The reward panel hides the window's own buttons under it, and a finger where one of them
// stands touches the panel, not the button.
TEST_F(RewardWindowsTest, TheRewardPanelCoversAndShieldsTheWindowsButtons) {
  DailyRewardsInterface* w = daily();
  tapUi(Vector2(w->buttonClaim->transform().position()));
  ASSERT_TRUE(w->panelReward->activeSelf());
  // The visible frame is measured, since it is the part that has to hide the buttons.
  const Rect frame = controlRect(w->panelReward->transform().Find("Frame")->gameObject());
  for (const Ref<UIButton>* b : {&w->buttonClaim, &w->buttonClose}) {
    SCOPED_TRACE((*b)->gameObject().name);
    const Rect r = controlRect((*b)->gameObject());
    // Containment takes all four edges: the frame's low edges must not exceed the button's, and
    // its high edges must not fall short of them.
    EXPECT_LE(frame.x, r.x);
    EXPECT_LE(frame.y, r.y);
    EXPECT_GE(frame.x + frame.width, r.x + r.width);
    EXPECT_GE(frame.y + frame.height, r.y + r.height);
  }
  // A finger anywhere on a covered button (its corners, inset) touches the panel.
  auto& ui = engine->module<UIModule>();
  for (const Ref<UIButton>* b : {&w->buttonClaim, &w->buttonClose}) {
    const Rect r = controlRect((*b)->gameObject());
    // Testing close to the corners catches a panel that shields the middle of a button but leaves
    // a strip of it open; the inset of 8 keeps the points clear of the exact edge.
    for (Vector2 at : {Vector2{r.x + 8, r.y + 8}, Vector2{r.x + r.width - 8, r.y + 8},
                       Vector2{r.x + 8, r.y + r.height - 8}, Vector2{r.x + r.width - 8, r.y + r.height - 8}}) {
      GameObject* hit = ui.hitTest(at);
      ASSERT_NE(hit, nullptr);
      EXPECT_TRUE(hit->transform().IsChildOf(w->panelReward->transform()))
          << (*b)->gameObject().name << " at " << at.x << "," << at.y << " reaches " << hit->name;
    }
  }
}

TEST_F(RewardWindowsTest, DailyWindowStaysHiddenWithNothingToClaimAndFollowsTheClock) {
  {
    // This first calendar exists to store a claim for today. The one made later by daily() starts
    // from that stored claim and so has nothing to offer.
    auto* cal = make("Before")->AddComponent<DailyRewards>();
    cal->rewards = {{"coins", 5, "gold1"}};
    cal->clock = [this] { return now; };
    engine->step();
    cal->ClaimPrize();  // today's reward is taken
  }
  DailyRewardsInterface* w = daily(false);
  EXPECT_FALSE(w->isShown());
  EXPECT_FALSE(w->readyToClaim());
  // 15 hours less one second brings the clock to 23:59:59; the extra second below crosses
  // midnight.
  now += 15 * 3600 - 1;
  engine->step();
  EXPECT_EQ(w->textTimeDue->text(), "COME BACK IN 00:00:01 FOR YOUR NEXT REWARD!");
  now += 1;
  engine->step();
  EXPECT_TRUE(w->readyToClaim());
  w->openDaily();
  EXPECT_TRUE(w->isShown());
}

TEST_F(RewardWindowsTest, TheDayGridScrollsFromWhereTheBuilderPutItAndKeepsTheCurrentDayInView) {
  DailyRewardsInterface* w = daily();
  // Taken before any claim, because scrolling is measured from the builder's position and not from
  // zero.
  const float home = w->dayGrid->localPosition().x;
  ASSERT_LT(home, 0.0f);  // the week is centred: day 1 on the left of the window
  // Stops at six claims so that day 7 is the last current day and the calendar does not wrap
  // round.
  for (int day = 1; day <= 6; ++day) {
    SCOPED_TRACE(day);
    w->claim();
    // Exactly one day on, so no day is missed and the series continues.
    now += 86400;
    engine->step();
    const int current = day + 1;
    // The grid stays put up to day 3, then moves one spacing per day: day 4 gives 1 spacing and
    // day 7 gives 4.
    const float scrolled = w->daySpacing * static_cast<float>(std::max(0, current - 3));
    EXPECT_NEAR(w->dayGrid->localPosition().x, home - scrolled, 1e-3f);
    // The current day's cell stays inside the window's background.
    EXPECT_LE(std::fabs(w->days[static_cast<size_t>(current - 1)].root->transform().localPosition().x +
                        w->dayGrid->localPosition().x),
              550.0f);
  }
}

TEST_F(RewardWindowsTest, GameTextsReplaceTheDefaults) {
  DailyRewardsInterface* w = daily();
  w->gotPrefix = "KAZANDIN ";
  w->gotSuffix = " ALTIN!";
  // The placeholder {0} takes the remaining time, so a translation can put it anywhere in the
  // sentence. The texts are changed after the window was built and still apply to the next claim.
  w->comeBackText = "SIRADAKI ODULUN ICIN {0} SURE SONRA GERI GEL";
  // Fires the click handlers directly, without pointer input or hit testing.
  w->buttonClaim->onClick.fire(*w->buttonClaim);
  EXPECT_EQ(w->textReward->text(), "KAZANDIN 10 ALTIN!");
  EXPECT_EQ(w->textTimeDue->text(), "SIRADAKI ODULUN ICIN 15:00:00 SURE SONRA GERI GEL");
}

TEST_F(RewardWindowsTest, TimedWindowCountsDownThenOffersTheChoice) {
  auto* timer = make("TimedRewards")->AddComponent<TimedRewards>();
  timer->rewards = {{"coins", 25, "gold1"}, {"coins", 50, "gold1"}};
  timer->countdownSeconds = 120;
  timer->clock = [this] { return now; };
  TimedRewardsInterface* w = buildTimedRewardsWindow(*uiRoot, *timer);
  std::vector<int> claimed;
  w->onClaimed.add([&](int i) { claimed.push_back(i); });
  engine->step();
  EXPECT_EQ(w->textInfo->text(), "00:02:00");
  EXPECT_FALSE(w->buttonClaim->isEnabled());
  w->claimButton();  // too early: nothing
  EXPECT_FALSE(w->panelAvailableRewards->activeSelf());
  now += 120;
  engine->step();
  EXPECT_EQ(w->textInfo->text(), "REWARD READY!");
  EXPECT_TRUE(w->buttonClaim->isEnabled());
  // With two rewards the claim button opens the choice and pays nothing yet; the reward buttons
  // make the claim.
  w->buttonClaim->onClick.fire(*w->buttonClaim);
  EXPECT_TRUE(w->panelAvailableRewards->activeSelf());
  // Indices start at 0, so button 1 is the second reward, the 50 coins shown below.
  w->rewardButtons[1]->onClick.fire(*w->rewardButtons[1]);
  EXPECT_EQ(claimed, std::vector<int>{1});
  EXPECT_FALSE(w->panelAvailableRewards->activeSelf());
  EXPECT_TRUE(w->panelReward->activeSelf());
  EXPECT_TRUE(w->uiRootBlocker->activeSelf());
  EXPECT_EQ(w->textReward->text(), "YOU GOT 50 COINS!");
  EXPECT_EQ(w->textInfo->text(), "00:02:00");  // the countdown restarted
  w->buttonInPanelCloseSim();
  EXPECT_FALSE(w->panelReward->activeSelf());
  EXPECT_FALSE(w->uiRootBlocker->activeSelf());
}

// Brightness of a colour as the eye weighs it.
float luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

TEST_F(RewardWindowsTest, EveryWindowButtonKeepsItsCaptionReadableWhenHoveredOrPressed) {
  daily();
  auto* timer = make("TimedRewards")->AddComponent<TimedRewards>();
  timer->rewards = {{"coins", 25, "gold1"}, {"coins", 50, "gold1"}};
  buildTimedRewardsWindow(*uiRoot, *timer);
  int checked = 0;
  for (UIButton* b : uiRoot->GetComponentsInChildren<UIButton>(true)) {
    auto* fill = b->GetComponent<UISprite>();
    UILabel* caption = b->GetComponentInChildren<UILabel>(true);
    // Without both a fill and a caption there is no contrast to compare.
    if (!fill || !caption) continue;
    SCOPED_TRACE(b->gameObject().name);
    // Contrast is the distance between the two brightnesses. With a white caption at 1.0 and an
    // idle fill at 0.4 it is 0.6; a hover fill of 0.3 raises it to 0.7 and passes, one of 0.5
    // lowers it to 0.5 and fails.
    const float ink = luma(caption->color), idle = luma(fill->color);
    b->onUIHover(true);
    EXPECT_GE(std::fabs(ink - luma(fill->color)), std::fabs(ink - idle)) << "hovered, the fill moves away from the ink";
    // Pressed while still hovered, and again compared with the idle contrast, not the hovered one.
    b->OnPointerDown({});
    EXPECT_GE(std::fabs(ink - luma(fill->color)), std::fabs(ink - idle)) << "pressed too";
    ++checked;
  }
  // Guards against passing emptily when the search finds no buttons or the filter above skips
  // them.
  EXPECT_GT(checked, 5);
}

TEST_F(RewardWindowsTest, TimedWindowWithOneRewardClaimsItDirectly) {
  auto* timer = make("TimedRewards")->AddComponent<TimedRewards>();
  timer->rewards = {{"coins", 25, "gold1"}};
  timer->countdownSeconds = 10;
  timer->clock = [this] { return now; };
  TimedRewardsInterface* w = buildTimedRewardsWindow(*uiRoot, *timer);
  int claims = 0;
  w->onClaimed.add([&](int) { ++claims; });
  engine->step();
  now += 10;
  engine->step();
  // With a single reward there is nothing to choose, so this one call claims it.
  w->claimButton();
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(w->textReward->text(), "YOU GOT 25 COINS!");
}

}  // namespace
