// The soccer menu's cups screen: the cups on "PluginDeposu" with the hub's pieces, opened by
// the CUPS button, a touched cup's detail and its claim paid once through the soccer host,
// the page arrows after a detail, and the gold panel over the podium.
#include "tests/game/soccer/career/career_fixture.h"

#include "engine/media/camera.h"
#include "engine/ui/widgets.h"
#include "game/progression/achievements.h"

namespace soccer_test {

using game::progression::Achievements;

// Drives the cups screen through named menu calls, simulated touches and the back key, then checks
// three places that must agree: the open flags on main, the active state of the panels, and the
// completed and claimed values in the preferences. Each test starts from a loaded scene that has
// already run 0.6 seconds. The short runs after a call give the screen time to settle before it is
// checked. Cups are numbered from 1, while their tables start at 0, so cup 2 has its gold,
// experience and text at index 1.
class SoccerCups : public CareerScene {
 protected:
  void SetUp() override {
    CareerScene::SetUp();
    runGame(0.6);
  }
  // Looked up again on each call and dereferenced unchecked, so the component must exist on the
  // plugin object.
  Achievements& cups() { return *game::soccer::findOn<Achievements>(game::soccer::PluginName); }
  // n must be at least 1; 0 would wrap to a huge index.
  eng::GameObject* cup(int n) { return cups().kupalarDizisi[static_cast<size_t>(n - 1)].get(); }
  // The pair is completed, then claimed: {1, 1} is earned but not yet claimed, {1, 2} is claimed.
  static std::pair<int, int> state(int n) {
    return {eng::Prefs::GetInt(key::cupsCompleted[static_cast<size_t>(n - 1)]),
            eng::Prefs::GetInt(key::cupsReclaimed[static_cast<size_t>(n - 1)])};
  }
};

TEST_F(SoccerCups, TheCupsButtonOpensThePodiumWithTheFirstPage) {
  EXPECT_EQ(state(2), (std::pair{1, 1})) << "a fresh store earns the welcome cup here too";
  EXPECT_EQ(main->achievements.get(), &cups());
  // This touch has to come before the screen opens, since it proves that a closed screen ignores
  // picks.
  touchCup(2);
  EXPECT_FALSE(main->cupsExplanationOpenFlag) << "no pick while the screen is closed";
  ASSERT_TRUE(callMenu("playerCupsMode"));
  runGame(0.3);
  EXPECT_TRUE(main->cupsOpenFlag);
  EXPECT_TRUE(menu().cupsPanelGuncel->activeInHierarchy());
  EXPECT_TRUE(cups().Podium_Big->activeInHierarchy());
  // A page holds three cups, so 1 to 3 show and 4 to 6 stay hidden.
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(cup(n)->activeInHierarchy(), n <= 3) << "cup " << n;
  ASSERT_TRUE(callMenu("closeCupsModeScreen"));
  runGame(0.3);
  EXPECT_FALSE(main->cupsOpenFlag);
  EXPECT_FALSE(menu().cupsPanelGuncel->activeSelf());
}

TEST_F(SoccerCups, ClaimingAnEarnedCupPaysOnceAndBringsThePageBack) {
  setGold(10);
  // Read before the claim, as the later check measures the gain from this value.
  const float xp = eng::Prefs::GetFloat(key::sonXpDegeri);
  ASSERT_TRUE(callMenu("playerCupsMode"));
  runGame(0.3);
  touchCup(2);
  EXPECT_TRUE(main->cupsExplanationOpenFlag);
  EXPECT_TRUE(menu().cupsInformationGuncel->activeSelf());
  EXPECT_TRUE(cups().claimReward->activeInHierarchy());
  EXPECT_EQ(cups().cupsExplanationText->GetComponent<eng::UILabel>()->text(),
            "Congratulations! \n " + cups().cupsExplanation[1]);
  EXPECT_FALSE(cups().nextbutton->activeSelf());
  runGame(0.4);
  EXPECT_FLOAT_EQ(menu().cupsInformationGuncel->GetComponent<eng::UIPanel>()->alpha(), 1);

  // Two presses with no frame run between them: the second must not add to the payment.
  cups().claimRewardClick();
  cups().claimRewardClick();
  runGame(1.5);
  EXPECT_EQ(gold(), 10 + cups().cupsGold[1]);
  // The table holds experience in hundredths of the stored value, so an entry of 25 would add
  // 0.25.
  EXPECT_NEAR(eng::Prefs::GetFloat(key::sonXpDegeri), xp + cups().cupsXp[1] / 100.0f, 1e-5);
  EXPECT_EQ(state(2), (std::pair{1, 2}));
  EXPECT_FALSE(main->cupsExplanationOpenFlag);
  EXPECT_FALSE(menu().cupsInformationGuncel->activeSelf());
  EXPECT_TRUE(cups().unlocked_2->activeInHierarchy());
  EXPECT_TRUE(cup(1)->activeInHierarchy()) << "back on the page";
  EXPECT_TRUE(cups().nextbutton->activeInHierarchy()) << "the arrows come back with the page";

  // Claimed now: its detail shows the marker, and a stale press pays nothing.
  touchCup(2);
  EXPECT_TRUE(cups().claimReward2->activeInHierarchy());
  cups().claimRewardClick();
  runGame(1.0);
  EXPECT_EQ(gold(), 10 + cups().cupsGold[1]);
}

TEST_F(SoccerCups, TheBackKeyClosesTheDetailFirstThenTheScreen) {
  ASSERT_TRUE(callMenu("playerCupsMode"));
  runGame(0.3);
  touchCup(2);
  ASSERT_TRUE(main->cupsExplanationOpenFlag);
  // One press closes one layer, so the screen's own flag must survive it.
  back();
  EXPECT_FALSE(main->cupsExplanationOpenFlag);
  EXPECT_TRUE(main->cupsOpenFlag);
  back();
  EXPECT_FALSE(main->cupsOpenFlag);
}

TEST_F(SoccerCups, TheGoldPanelHidesThePodiumAndItsCloseShowsThePageAgain) {
  ASSERT_TRUE(callMenu("playerCupsMode"));
  runGame(0.3);
  ASSERT_TRUE(callMain("cupsInGoldPanelOpen"));
  EXPECT_TRUE(main->cupsGoldOpenFlag);
  // activeSelf shows that the podium itself was switched off, not merely hidden by an inactive
  // parent.
  EXPECT_FALSE(cups().Podium_Big->activeSelf());
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(cup(n)->activeSelf()) << "cup " << n;
  back();
  EXPECT_FALSE(main->cupsGoldOpenFlag);
  EXPECT_TRUE(cups().Podium_Big->activeSelf());
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(cup(n)->activeSelf()) << "cup " << n;
  EXPECT_TRUE(main->cupsOpenFlag) << "the screen stays";
}

// The podium's camera draws its cups over both cups screens (their backdrops would hide them)
// and under the windows opened over those screens.
TEST_F(SoccerCups, ThePodiumDrawsOverBothCupsScreensAndUnderTheWindowsOnThem) {
  ASSERT_TRUE(callMenu("playerCupsMode"));
  runGame(0.3);
  const eng::Camera& cam = *cups().uicam;
  ASSERT_TRUE(cam.drawOverUI);
  // Gives -1 for a null object or one without a panel. The assertions below reject that first,
  // because -1 would otherwise pass the "less than" check.
  auto depth = [](const eng::Ref<eng::GameObject>& g) {
    const auto* panel = g ? g->GetComponent<eng::UIPanel>() : nullptr;
    return panel ? panel->depth : -1;
  };
  for (const auto* screen : {&menu().cupsPanelGuncel, &menu().cupsInformationGuncel}) {
    ASSERT_GE(depth(*screen), 0) << (*screen)->name << " has no panel";
    EXPECT_LT(depth(*screen), cam.uiOverFromDepth) << (*screen)->name << " hides the cups";
  }
  for (const auto* window : {&main->insuffPanel, &main->dailyRewPanel}) {
    ASSERT_GE(depth(*window), 0) << (*window)->name << " has no panel";
    // The limit itself counts as above the cups: with a limit of 10, a panel at 9 lies under them
    // and one at 10 covers them.
    EXPECT_GE(depth(*window), cam.uiOverFromDepth) << "the cups show through " << (*window)->name;
  }
}

}  // namespace soccer_test
