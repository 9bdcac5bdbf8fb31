// Goals, outs and their gates, the kick-offs, the match end by mode and the one-player award.
#include "tests/game/soccer/soccer_fixture.h"

#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/soccer/match/goal_script.h"
#include "game/soccer/match/power_ups.h"
#include "game/soccer/online/api_class.h"

namespace soccer_test {

// The tests put the ball straight into a zone and run a moment for it to register, so no goal
// depends on how the players move. Those that need a decided match set the score one short of the
// limit first.
class SoccerFlow : public SoccerScene {
 protected:
  void kickOffOnePlayer() {
    startOnePlayer();
    runGame(1.5);  // the ball has stopped blinking
  }
  // Both sides together, so an unchanged sum shows that neither net counted.
  int goals() const { return main->blueTeamScore + main->redTeamScore; }
};

TEST_F(SoccerFlow, AGoalCountsOnceAndBlocksEverythingForFiveSeconds) {
  kickOffOnePlayer();
  putBall(InRedGoal);
  runGame(0.1);
  EXPECT_EQ(main->blueTeamScore, 1);
  EXPECT_FALSE(main->canGoal);
  EXPECT_TRUE(main->goalWidgetEnable);
  // The ball enters these zones about 1.1, 2.2 and 3.3 s after the goal, all within the five
  // seconds: either net and an out must be ignored.
  for (eng::Vector3 p : {InRedGoal, InBlueGoal, OverRedGoal}) {
    runGame(1);
    putBall(p);
    runGame(0.1);
  }
  EXPECT_EQ(goals(), 1);
  // After the celebration the red team kicks off, the ball waiting in front of its striker.
  ASSERT_TRUE(runUntil([&] { return main->sira_Red && ballBody().isKinematic(); }, 6));
  EXPECT_TRUE(main->redttacking);
  EXPECT_FALSE(main->goalWidgetEnable);
  // The expected place is taken from the striker's position at that moment, one unit towards lower
  // z.
  float strikerZ = eng::GameObject::Find("RedPlayer2")->transform().position().z;
  EXPECT_NEAR(ball().transform().position().z, strikerZ - 1, 0.05f);
  EXPECT_NEAR(ball().transform().position().y, 5.85f, 0.05f);
}

TEST_F(SoccerFlow, AnOutGivesTheKickOffToTheSideOfItsZoneAndBlocksGoals) {
  kickOffOnePlayer();
  putBall(OverBlueGoal);
  runGame(0.1);
  EXPECT_FALSE(main->canAutTrig);
  runGame(2);
  putBall(InRedGoal);  // 2 s after the out: still blocked
  runGame(0.1);
  EXPECT_EQ(goals(), 0);
  float scale = eng::Time::timeScale();
  EXPECT_FLOAT_EQ(scale, main->_timeScale);  // an out does not slow the game
  runGame(1.5);
  // About 3.7 s after the ball went over the blue goal, the kick-off belongs to blue.
  EXPECT_FALSE(main->sira_Red);
  EXPECT_TRUE(main->blueAttacking);
}

TEST_F(SoccerFlow, NothingCountsOutsideAMatch) {
  runGame(1);
  putBall(InRedGoal);
  runGame(0.2);
  putBall(OverRedGoal);
  runGame(0.2);
  EXPECT_EQ(goals(), 0);
  // The gate is still open, so the zones did not merely withhold the score: they left the match
  // state alone.
  EXPECT_TRUE(main->canGoal);
}

TEST_F(SoccerFlow, GoalCelebrationSlowsTheGameOffline) {
  kickOffOnePlayer();
  putBall(InBlueGoal);
  runGame(0.1);
  // Compared with the match's own base scale, so the test holds whatever that base is.
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), main->_timeScale * 0.75f);
  EXPECT_EQ(main->redTeamScore, 1);
  EXPECT_EQ(eng::Prefs::GetInt("redScorePref"), 1);
  EXPECT_EQ(main->redScoreStatusLabel[0]->text(), "1");
  runGame(4);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), main->_timeScale);
}

TEST_F(SoccerFlow, StreakMarkersFollowTheGoals) {
  kickOffOnePlayer();
  struct Step {
    eng::Vector3 zone;
    const char* two;
    const char* three;
  };
  // red, red, blue, red: a blue goal clears nothing.
  const Step steps[] = {{InBlueGoal, "", ""}, {InBlueGoal, "red", ""}, {InRedGoal, "red", ""}, {InBlueGoal, "red", "red"}};
  // The third red goal sets the three-goal marker although blue scored between, because the
  // markers count red's goals 1, 2 and 3 across blue's.
  for (const Step& s : steps) {
    putBall(s.zone);
    // Six seconds outlast the block after a goal; with a shorter wait the next ball would not
    // count.
    runGame(6);
    EXPECT_EQ(main->consecutive2GoalsTeam, s.two);
    EXPECT_EQ(main->consecutive3GoalsTeam, s.three);
  }
  EXPECT_EQ(main->lastGoalTeamName, "red");
}

TEST_F(SoccerFlow, OnePlayerWinPaysFiftyGoldOnceAndShowsIt) {
  kickOffOnePlayer();
  float xpBefore = eng::Prefs::GetFloat("sonXpDegeri");
  // One short of the limit of 5, so the next blue goal decides the match.
  main->blueTeamScore = 4;
  auto& plays = audio();
  // Drops the sounds of the kick-off, so the counts below belong to the deciding goal alone.
  plays.clear();
  putBall(InRedGoal);
  runGame(0.1);
  EXPECT_TRUE(main->macBittimi);
  EXPECT_EQ(plays.playsOf("soccerNet").size(), 5u);
  EXPECT_EQ(plays.playsOf("soccerWhistleEnd").size(), 2u);
  runGame(4);
  EXPECT_TRUE(main->gameEndFlag);
  EXPECT_TRUE(main->endgamePanel->activeSelf());
  // Credited at the grant, before the coins fly.
  EXPECT_EQ(eng::Prefs::GetInt("currentGold_"), 50);
  EXPECT_EQ(main->golTextEndGame->text(), "50");
  // The label shows 25 where the stored value rises by 0.25, so the two differ by a factor of 100.
  EXPECT_EQ(main->xpTextEndGame->text(), "25");
  EXPECT_EQ(eng::Prefs::GetInt("blueTeamTotalMatchCounter"), 1);
  EXPECT_NEAR(eng::Prefs::GetFloat("sonXpDegeri"), xpBefore + 0.25f, 1e-4f);
  // A ball in the goal after the end counts nothing more.
  runGame(6);
  putBall(InRedGoal);
  // Long enough for a late or repeated award to show up; score, gold and XP must all stand still.
  runGame(12);
  EXPECT_EQ(main->blueTeamScore, 5);
  EXPECT_EQ(eng::Prefs::GetInt("currentGold_"), 50);
  EXPECT_NEAR(eng::Prefs::GetFloat("sonXpDegeri"), xpBefore + 0.25f, 1e-4f);
  EXPECT_EQ(eng::GameObject::Find("goldLabel")->GetComponent<eng::UILabel>()->text(), "50");
}

TEST_F(SoccerFlow, OnePlayerLossPaysNothingAndItsLabelsSaySo) {
  kickOffOnePlayer();
  main->redTeamScore = 4;
  putBall(InBlueGoal);
  // The winning test sees its gold within about 4 s, so 15 s would reveal a payment here too.
  runGame(15);
  EXPECT_TRUE(main->gameEndFlag);
  EXPECT_EQ(eng::Prefs::GetInt("currentGold_"), 0);
  EXPECT_EQ(main->golTextEndGame->text(), "0");
  EXPECT_EQ(main->xpTextEndGame->text(), "0");
  EXPECT_EQ(eng::Prefs::GetInt("blueTeamTotalMatchCounter"), 0);
}

TEST_F(SoccerFlow, TwoPlayerBlueWinIsCountedButNotPaid) {
  startTwoPlayers();
  runGame(1.5);
  main->blueTeamScore = 4;
  putBall(InRedGoal);
  runGame(15);
  EXPECT_TRUE(main->gameEndFlag);
  EXPECT_EQ(eng::Prefs::GetInt("currentGold_"), 0);
  // The win counter and the gold are separate: this mode raises the first and leaves the second at
  // 0.
  EXPECT_EQ(eng::Prefs::GetInt("blueTeamTotalMatchCounter"), 1);
}

TEST_F(SoccerFlow, EndlessModeRaisesTheLimitAndItsDecidingGoalIsSilent) {
  main->endlessToggleFunction();
  runGame(0.1);
  EXPECT_EQ(main->goalThreshold, 500);
  kickOffOnePlayer();
  // With the limit at 500, this goal makes it 499 + 1 and ends the match.
  main->blueTeamScore = 499;
  audio().clear();
  putBall(InRedGoal);
  runGame(0.1);
  EXPECT_TRUE(audio().playsOf("soccerNet").empty());
  // An ordinary deciding goal has set this flag by now; in endless mode the end shows in
  // gameEndFlag instead.
  EXPECT_FALSE(main->macBittimi);
  runGame(15);
  EXPECT_TRUE(main->gameEndFlag);
  EXPECT_EQ(eng::Prefs::GetInt("currentGold_"), 0);  // endless pays nothing
}

// Endless play comes to its interstitial after a side's 7th and 14th goal, at no other.
TEST_F(SoccerFlow, EndlessPlayReachesTheInterstitialAfterASidesSeventhAndFourteenthGoalOnly) {
  main->endlessToggleFunction();
  kickOffOnePlayer();
  eng::Log::Capture log;
  auto interstitials = [&] {
    int n = 0;
    // Counts by the wording of the log line, so a change to that message must be made here too.
    for (const eng::LogLine& l : log.lines()) n += l.text.find("adsManager: an interstitial") != std::string::npos;
    return n;
  };
  // Holds the running number of the goal in the match, not the scoring side's own count.
  std::vector<int> after;
  for (int goal = 1; goal <= 15; ++goal) {
    const int before = interstitials();
    // A ball put in while the gate is shut would be ignored and the count would fall behind, so
    // each round waits for it to open.
    ASSERT_TRUE(runUntil([&] { return main->canGoal && !main->goalWidgetEnable; }, 10)) << "goal " << goal;
    // Goal 8 goes to red, so blue's 14th is goal 15 of the match; a counter over both sides would
    // fire at 14 and fail the test.
    putBall(goal == 8 ? InBlueGoal : InRedGoal);  // one for red between, which counts its own
    ASSERT_TRUE(runUntil([&] { return goals() == goal; }, 1));
    ASSERT_TRUE(runUntil([&] { return !main->goalWidgetEnable; }, 10)) << "the celebration ends";
    runGame(0.2);
    if (interstitials() > before) after.push_back(goal);
  }
  EXPECT_EQ(main->blueTeamScore, 14);
  EXPECT_EQ(after, (std::vector<int>{7, 15})) << "blue's 7th and 14th goals";
}

TEST_F(SoccerFlow, ReturnToTheMenuResetsTheMatch) {
  kickOffOnePlayer();
  putBall(InRedGoal);
  runGame(6);
  auto* api = game::soccer::findOn<game::soccer::ApiClass_>("Online Root");
  ASSERT_NE(api, nullptr);
  // Filled in beforehand, so that finding it empty at the end proves the return cleared it.
  api->opponentName[3] = "someone";
  main->returnMenuinGame();
  runGame(0.5);
  EXPECT_FALSE(main->matchRunning());
  EXPECT_FALSE(main->blueAttacking || main->redttacking);
  EXPECT_EQ(main->blueTeamScore, 0);
  EXPECT_EQ(main->blueScoreStatusLabel[0]->text(), "0");
  EXPECT_EQ(eng::Prefs::GetInt("isMultiplayer_"), 0);
  for (auto& w : main->controlButtons) EXPECT_FALSE(w->activeSelf());
  EXPECT_FALSE(ball().goalEnable);
  EXPECT_EQ(api->opponentName[3], "");
}

}  // namespace soccer_test
