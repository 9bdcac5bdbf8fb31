// The cups: the first run, the watchers of pages 1 to 3 and what earns each cup, the pages,
// the touch pick with its detail view, and the claim that pays a waiting reward once.
#include <gtest/gtest.h>

#include <string>

#include "engine/media/camera.h"
#include "engine/media/renderers.h"
#include "tests/game/progression/competition_fixture.h"

namespace {

using comptest::CompetitionTest;
using game::progression::kCupCount;

// Wraps the competition fixture with helpers that take cups by their one-based number, as the
// store does in "cupsId", while the arrays behind them start at zero. The helpers subtract one, so
// cup 2 reads index 1, and cup 0 would wrap to a huge index. A cup's state is the pair of its
// completed and reclaimed values: {0, 0} is not earned, {1, 1} is earned with the reward waiting,
// and {1, 2} is claimed.
class CupsTest : public CompetitionTest {
 protected:
  std::pair<int, int> cupState(int cup) {
    return {stored(key::cupsCompleted[static_cast<size_t>(cup - 1)]),
            stored(key::cupsReclaimed[static_cast<size_t>(cup - 1)])};
  }
  eng::GameObject* cupObject(int cup) { return cups().kupalarDizisi[static_cast<size_t>(cup - 1)].get(); }
  // A finger on the cup as the cups camera shows it.
  void touchCup(int cup) {
    // The point lies 0.6 along the cup's own z axis, so it follows the cup's position, turn and
    // scale before the camera projects it.
    eng::Vector3 centre = cupObject(cup)->transform().TransformPoint({0, 0, 0.6f});
    eng::Vector3 screen = cups().uicam->WorldToScreenPoint(centre);
    // The pointer counts y from the opposite edge to the projected point, so y is flipped: at a
    // height of 720, a projected y of 200 becomes 520.
    eng::Vector2 pixels{screen.x, static_cast<float>(eng::Screen::height()) - screen.y};
    engine->input().pointerDown(0, pixels);
    // A frame between down and up lets the press be seen before the release; with both in one
    // frame the touch could go unnoticed.
    engine->step();
    engine->input().pointerUp(0, pixels);
    engine->step();
  }
  // Counts its presses from page 1, so it needs a menu whose stored page is still 1: page 5 takes
  // four presses. A test that has already turned pages would land further on.
  void openOnPage(int page) {
    mc().playerCupsMode();
    for (int p = 1; p < page; ++p) cups().nextPageMode();
    runGame(0.2);
  }
};

TEST_F(CupsTest, AFreshStoreEarnsTheWelcomeCupAndNothingElse) {
  EXPECT_EQ(cupState(2), (std::pair{1, 1}));
  for (int cup = 1; cup <= kCupCount; ++cup) {
    // Cup 2 is the welcome cup checked above; the other cups must have neither value set.
    if (cup == 2) continue;
    EXPECT_EQ(cupState(cup), (std::pair{0, 0})) << "cup " << cup;
  }
  EXPECT_EQ(stored(key::cupsIcinBirKezCalisanPref), 1);
  EXPECT_EQ(stored(key::currentCupsPage), 1);
  // The looks: the earned cup spins in its own colours, the others pulse in grey.
  auto* earned = cupObject(2)->GetComponentInChildren<eng::MeshRenderer>(true);
  // Cup 2's own texture is at index 1. Index 30 lies past the thirty cups' own textures and holds
  // the shared grey look that cup 1 has below.
  EXPECT_EQ(earned->material().mainTexture, cups().textures[1]);
  EXPECT_TRUE(cupObject(2)->GetComponent<eng::TweenRotation>()->enabled());
  EXPECT_TRUE(cupObject(1)->GetComponent<eng::TweenScale>()->enabled());
  EXPECT_EQ(cupObject(1)->GetComponentInChildren<eng::MeshRenderer>(true)->material().mainTexture, cups().textures[30]);
}

TEST_F(CupsTest, AStoreTheSoccerGameSetUpKeepsItsCups) {
  startWith([](eng::PrefsStore& s) {
    s.setInt(key::cupsIcinBirKezCalisanPref, 1);
    s.setInt(key::cupsCompleted[1], 1);
    // The value 2 means claimed. With the first-run mark already set, the start must not award the
    // welcome cup again, which would put this back to 1 and let it be paid twice.
    s.setInt(key::cupsReclaimed[1], 2);
  });
  EXPECT_EQ(cupState(2), (std::pair{1, 2}));
}

struct Earning {
  const char* why;
  const char* key;
  int value;
  int cup;
  // How long the game may run after the value is written before the cup must be earned. The first
  // row allows just 0.05 s, the others 0.3 s.
  double within;  // game seconds
};

TEST_F(CupsTest, TheWatchersOfTheFirstThreePagesEarnTheirCups) {
  const Earning rows[] = {
      {"level 3", "sonLevelDegeri", 3, 1, 0.05},
      {"two daily rewards", "dailyRewardClaimedCount", 2, 4, 0.3},
      {"a Tanks map", "tankMapBoughtCount", 1, 5, 0.3},
      {"five items", "customizeUniformBoughtCount", 5, 6, 0.3},
      {"level 7", "sonLevelDegeri", 7, 7, 0.3},
      {"a Combat map", "combatMapBoughtCount", 1, 8, 0.3},
      {"ten items", "customizeUniformBoughtCount", 10, 9, 0.3},
  };
  for (const Earning& r : rows) {
    SCOPED_TRACE(r.why);
    // Every row starts from a fresh seasoned store, so counts such as the five items of cup 6
    // don't carry over to the ten of cup 9.
    start(&CompetitionTest::seasoned);
    runGame(0.5);
    // Shows that the cup is still open after half a second of play, so the value written next is
    // what earns it.
    EXPECT_EQ(cupState(r.cup), (std::pair{0, 0}));
    store().setInt(r.key, r.value);
    runGame(r.within);
    EXPECT_EQ(cupState(r.cup), (std::pair{1, 1}));
  }
}

TEST_F(CupsTest, TheAllRounderWantsEachOfTheTwelveGamesAndIsTestedOncePerMenuStart) {
  // Eleven of the counters the cup asks for; "racingPlayedCount" is held back so that the test can
  // supply it later as the last one.
  const char* twelve[] = {"tanksPlayedCount",    "combatPlayedCount",   "sumoPlayedCount",       "runAwayPlayedCount",
                          "knockOutPlayedCount", "soccerPlayedCount",   "stealMoneyPlayedCount", "chickenPlayedCount",
                          "runPlayedCount",      "pushCarsPlayedCount", "reflexPlayedCount"};
  startWith([&](eng::PrefsStore& s) {
    for (const char* k : twelve) s.setInt(k, 1);
    // With this, twelve counters are above zero, yet one of them doesn't count. A check that
    // merely counted games played would wrongly give the cup here.
    s.setInt(key::motoCrossPlayedCount, 4);  // not one of the twelve
  });
  runGame(0.5);
  EXPECT_EQ(cupState(3), (std::pair{0, 0}));
  store().setInt(key::racingPlayedCount, 1);
  runGame(0.5);
  EXPECT_EQ(cupState(3), (std::pair{0, 0})) << "tested again only at the next start";
  // Loading the menu again runs the start-up test once more, now with the racing counter in place.
  ASSERT_TRUE(engine->loadSceneNow(0));
  engine->step();
  engine->step();
  EXPECT_EQ(cupState(3), (std::pair{1, 1}));
}

TEST_F(CupsTest, CupsTenToThirtyHaveNoWatcherAndStayUnearned) {
  for (auto [k, v] : {std::pair{key::sonLevelDegeri, 20}, std::pair{key::redTeamTotalScore, 150},
                      std::pair{key::blueTeamTotalMatchCounter, 50}, std::pair{key::redTeamTournamentCounter, 10},
                      std::pair{key::Mission_15isCompleted, 1}})
    store().setInt(k, v);
  cups().cupsWork = false;
  runGame(1);
  for (int cup = 10; cup <= kCupCount; ++cup) EXPECT_EQ(cupState(cup), (std::pair{0, 0})) << "cup " << cup;
  // Their conditions are there, for the day something starts their watchers.
  EXPECT_TRUE(game::progression::cupConditionHolds(13, true));
  // The one false answer among the three shows that the condition really depends on the cup asked
  // about.
  EXPECT_FALSE(game::progression::cupConditionHolds(19, true));
  EXPECT_TRUE(game::progression::cupConditionHolds(12, false));
}

// ---- the screen ----------------------------------------------------------------------------------------

TEST_F(CupsTest, PagesTurnWithTheArrowsAndStayWhileTheMenuDoes) {
  openOnPage(5);
  EXPECT_EQ(text(cups().cupsConter), "5 / 10");
  // A page holds three cups, so page p shows 3p - 2 to 3p: page 5 shows cups 13, 14 and 15, and
  // the rest must be hidden.
  for (int cup = 1; cup <= kCupCount; ++cup) EXPECT_EQ(cupObject(cup)->activeSelf(), cup >= 13 && cup <= 15) << cup;
  EXPECT_TRUE(cups().prevbutton->activeSelf());
  mc().closeCupsModeScreen();
  runGame(0.5);
  mc().playerCupsMode();
  EXPECT_EQ(stored(key::currentCupsPage), 5);
  // Five presses lead from page 5 to page 10, where the next arrow goes away.
  for (int p = 5; p < 10; ++p) cups().nextPageMode();
  EXPECT_FALSE(cups().nextbutton->activeSelf());
  cups().nextPageMode();  // nothing lies past the last page
  EXPECT_EQ(stored(key::currentCupsPage), 10);
  ASSERT_TRUE(engine->loadSceneNow(0));
  engine->step();
  EXPECT_EQ(stored(key::currentCupsPage), 1);
}

TEST_F(CupsTest, TouchingAnEarnedCupOpensItsDetailWithTheClaimAndClaimingPaysOnce) {
  // A known starting amount, so the sum after the claim can be checked exactly.
  store().setInt(key::currentGold_, 10);
  const float xp = store().getFloat(key::sonXpDegeri);
  openOnPage(1);
  touchCup(2);
  EXPECT_TRUE(mc().cupsExplanationOpenFlag);
  // The touch stores the cup's number, and the claim later reads it to know which cup to pay.
  EXPECT_EQ(stored(key::cupsId), 2);
  EXPECT_TRUE(cups().claimReward->activeSelf());
  EXPECT_FALSE(cups().claimReward2->activeSelf());
  EXPECT_EQ(text(cups().cupsExplanationHeaderText), cups().cupsExplanationHeader[1]);
  EXPECT_EQ(text(cups().cupsExplanationText), "Congratulations! \n " + cups().cupsExplanation[1]);
  EXPECT_EQ(text(cups().cupsGoldText), "+" + std::to_string(cups().cupsGold[1]));
  EXPECT_EQ(cups().openClosedBgObj->GetComponent<eng::UIWidget>()->color, cups().openBGColor);
  EXPECT_FALSE(cupObject(1)->activeSelf());
  EXPECT_FALSE(cups().Podium_Big->activeSelf());

  cups().claimRewardClick();
  // The second click comes before any time has passed, so the first must already have closed the
  // claim; otherwise the gold would be added twice.
  cups().claimRewardClick();
  runGame(1.0);
  EXPECT_EQ(gold(), 10 + cups().cupsGold[1]);
  // The table holds whole points and the store a hundredth of them, so an entry of 50 would add
  // 0.5.
  EXPECT_NEAR(store().getFloat(key::sonXpDegeri), xp + cups().cupsXp[1] / 100.0f, 1e-5);
  EXPECT_EQ(cupState(2), (std::pair{1, 2}));
  EXPECT_FALSE(mc().cupsExplanationOpenFlag);
  EXPECT_TRUE(cups().unlocked_2->activeSelf());
  EXPECT_FALSE(cups().locked_2->activeSelf());
  EXPECT_TRUE(cupObject(1)->activeSelf()) << "back on the page";

  // Its detail now shows it claimed, without badges; a stale press pays nothing.
  touchCup(2);
  EXPECT_TRUE(cups().claimReward2->activeSelf());
  EXPECT_FALSE(cups().cupsGoldd->activeSelf());
  cups().claimRewardClick();
  runGame(0.5);
  EXPECT_EQ(gold(), 10 + cups().cupsGold[1]);
}

TEST_F(CupsTest, ACupNotEarnedShowsWhatItAsksAndNoClaim) {
  openOnPage(2);
  touchCup(5);
  EXPECT_EQ(stored(key::cupsId), 5);
  EXPECT_FALSE(cups().claimReward->activeSelf());
  EXPECT_FALSE(cups().claimReward2->activeSelf());
  EXPECT_TRUE(cups().cupsXpp->activeSelf());
  EXPECT_EQ(text(cups().cupsExplanationText), cups().cupsExplanation[4]);
  EXPECT_EQ(cups().openClosedBgObj->GetComponent<eng::UIWidget>()->color, cups().closedBGColor);
  // The pulse stops while the detail is open and has to be started again on closing, as checked
  // after the back key.
  EXPECT_FALSE(cupObject(5)->GetComponent<eng::TweenScale>()->enabled());
  // The back key closes the detail first, then the panel.
  pressKey(eng::KeyCode::Escape);
  EXPECT_FALSE(mc().cupsExplanationOpenFlag);
  EXPECT_TRUE(mc().cupsOpenFlag);
  EXPECT_TRUE(cupObject(5)->GetComponent<eng::TweenScale>()->enabled()) << "its pulse is back";
  pressKey(eng::KeyCode::Escape);
  EXPECT_FALSE(mc().cupsOpenFlag);
  // With the panel closed a touch picks nothing.
  runGame(0.5);
  // Clears the 5 left by the earlier pick, so any value other than 0 below can come only from the
  // new touch.
  store().setInt(key::cupsId, 0);
  // Switches the panel's object on by hand while its open flag stays false, so the touch has to be
  // refused for the flag and not because the cups are hidden.
  mc().cupsPanelUpdated->SetActive(true);
  touchCup(4);
  EXPECT_EQ(stored(key::cupsId), 0);
}

TEST_F(CupsTest, AClaimWithNoControllerToPayLeavesTheCupWaiting) {
  const int before = gold();
  store().setInt(key::cupsId, 2);
  // The payment goes through this controller. Without it the cup must stay at {1, 1}, or the
  // reward would be marked as claimed with nothing paid.
  cups().menuController = nullptr;
  eng::Log::Capture log;
  cups().claimRewardClick();
  runGame(0.5);
  EXPECT_TRUE(log.contains("no controller to pay cup 2", eng::LogLevel::Warning));
  EXPECT_EQ(cupState(2), (std::pair{1, 1}));
  EXPECT_EQ(gold(), before);
}

TEST_F(CupsTest, StoredIndexesPastTheCupsAreLoggedAndIgnored) {
  openOnPage(1);
  eng::Log::Capture log;
  // Each value lies past its own range: "cupsId" is one-based and ends at 30, pages end at 10, and
  // the index given to cupsOneGel starts at zero, so there 30 is already one too far.
  store().setInt(key::cupsId, 31);
  cups().claimRewardClick();
  store().setInt(key::lastClickedCupId, 40);
  mc().closeCupsExplanationModeScreen();
  store().setInt(key::currentCupsPage, 11);
  cups().cupsScreenUpdate();
  cups().cupsOneGel(30);
  for (const char* said : {"\"cupsId\" 31", "cup index 40", "page 11", "cup index 30"})
    EXPECT_TRUE(log.contains(said, eng::LogLevel::Warning)) << said;
  // Bad stored values count as warnings, so the run must go on without a single error.
  EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
  EXPECT_TRUE(cupObject(1)->activeSelf()) << "the page stays as it was";
}

}  // namespace
