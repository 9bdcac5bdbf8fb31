// The career's roads by the controls' names: a one-player match from the menu through the
// jersey shop and the match settings, played to the end; a tournament from its fee through
// its two matches to its prize; a mission from its play button to its result.
#include "tests/game/soccer/career/career_fixture.h"

#include "engine/ui/widgets.h"

namespace soccer_test {

class CareerRoad : public CareerScene {};

TEST_F(CareerRoad, OnePlayerThroughTheShopAndSettingsIntoAMatchPlayedToTheEndPaysOnce) {
  runGame(0.6);
  const float xp = eng::Prefs::GetFloat(key::sonXpDegeri);
  roadToKickOff("onePlayerStart");
  EXPECT_TRUE(main->_1player);
  EXPECT_TRUE(main->cpuMode);
  EXPECT_FALSE(main->redCostimizeEnable);
  EXPECT_FALSE(main->matchSettingsEnable);
  EXPECT_EQ(eng::GameObject::Find("playerinfo_Blue")->GetComponent<eng::UILabel>()->text(), "YOU");
  EXPECT_EQ(eng::GameObject::Find("playerinfo_Red")->GetComponent<eng::UILabel>()->text(), "CPU");
  for (int goal = 0; goal < main->goalThreshold; ++goal) score(true);
  ASSERT_TRUE(runUntil([&] { return main->gameEndFlag; }, 8));
  EXPECT_TRUE(main->endgamePanel->activeSelf());
  EXPECT_EQ(gold(), 50);
  EXPECT_NEAR(eng::Prefs::GetFloat(key::sonXpDegeri), xp + 0.25f, 1e-4f);
  runGame(15);
  EXPECT_EQ(gold(), 50);
  EXPECT_NEAR(eng::Prefs::GetFloat(key::sonXpDegeri), xp + 0.25f, 1e-4f);
}

TEST_F(CareerRoad, ATournamentTakesItsFeePlaysItsTwoMatchesAndPaysItsPrizeOnce) {
  runGame(0.6);
  setGold(100);
  ASSERT_TRUE(callMain("tournament_1"));
  EXPECT_EQ(gold(), 0);
  EXPECT_EQ(eng::Prefs::GetInt(key::is_in_tournament), 1);
  EXPECT_TRUE(main->inSelectCountryOpenFlag);
  ASSERT_TRUE(callMain("pickCountry", eng::Arg(eng::GameObject::Find("BRA"))));
  EXPECT_TRUE(main->inFixtureOpenFlag);
  ASSERT_TRUE(runUntil([&] { return main->fiksturStartbuttonMatch1->activeSelf(); }, 2));

  // The semi-final.
  ASSERT_TRUE(callMain("fiksturstartmatch1"));
  roadToKickOff();
  EXPECT_EQ(eng::Prefs::GetInt(key::tournamentMatchStatus), 1);
  decide(true);
  EXPECT_EQ(eng::Prefs::GetInt(key::tournament_firstMatch_Status), 1);
  EXPECT_TRUE(main->startSecondMatchAfterFirstWininTournament->activeSelf());
  EXPECT_EQ(gold(), 0);  // a tournament match pays through its prize only

  // The final.
  ASSERT_TRUE(callMain("startSecondMatchAfterFirstWin"));
  runGame(0.3);
  roadToKickOff();
  EXPECT_EQ(eng::Prefs::GetInt(key::tournamentMatchStatus), 2);
  decide(true);
  EXPECT_EQ(eng::Prefs::GetInt(key::tournament_secondMatch_Status), 1);
  EXPECT_EQ(eng::Prefs::GetInt(key::tournamentCompletedOnce[0]), 1);
  ASSERT_TRUE(main->getRewardAfterSecondWininTournament->activeSelf());
  EXPECT_EQ(main->afterrewCount2->text(), "250");

  // The prize, once, whichever claim comes after.
  ASSERT_TRUE(callMain("getRewardAfterSecondWin"));
  EXPECT_EQ(gold(), 250);
  EXPECT_EQ(eng::Prefs::GetInt(key::redTeamTournamentCounter), 1);
  EXPECT_EQ(eng::Prefs::GetInt(key::is_in_tournament), 0);
  callMain("getRewardClaimTournament");
  runGame(4);
  callMain("getRewardAfterSecondWin");
  callMain("getRewardClaimTournament");
  EXPECT_EQ(gold(), 250);
  EXPECT_EQ(eng::Prefs::GetInt(key::redTeamTournamentCounter), 1);
  EXPECT_FALSE(main->matchRunning());
  EXPECT_FALSE(main->inFixtureOpenFlag);
  EXPECT_TRUE(main->MainMenuButtonsPanel_->activeSelf());
}

TEST_F(CareerRoad, AMissionStartedFromItsScreenIsWatchedAndResolved) {
  runGame(0.6);
  ASSERT_TRUE(callMenu("playerMissionMode"));
  EXPECT_TRUE(main->missionOpenFlag);
  ASSERT_TRUE(call(game::soccer::PluginName, "MissionStart"));
  EXPECT_EQ(eng::Prefs::GetInt(key::isThisMissionMode), 1);
  runGame(0.5);
  EXPECT_FALSE(main->missionOpenFlag);
  roadToKickOff();
  decide(true);  // mission 1: win the match
  EXPECT_TRUE(main->missionSuccessfulOpenFlag);
  EXPECT_EQ(eng::Prefs::GetInt(game::soccer::missionKey(1)), 1);
  EXPECT_EQ(eng::Prefs::GetInt(key::currentMissionId), 2);
  EXPECT_EQ(gold(), missions().missionGold[0]);  // the mission's reward, not a match award
  ASSERT_TRUE(runUntil([&] { return missions().EndMissionPanelSuccessful->activeSelf(); }, 4));
  EXPECT_EQ(missions().missionGoldTextSuc->GetComponent<eng::UILabel>()->text(), std::to_string(missions().missionGold[0]));
  ASSERT_TRUE(callMain("missionSuccessfullReturnMenuPanel"));
  runGame(1);
  EXPECT_FALSE(main->missionSuccessfulOpenFlag);
  EXPECT_FALSE(main->matchRunning());
  EXPECT_EQ(eng::Prefs::GetInt(key::isThisMissionMode), 0);
  EXPECT_EQ(gold(), missions().missionGold[0]);
}

// The final after a won semi-final, from either of the two buttons the bracket then offers:
// the shop's way back leads to the menu, not to the decided semi-final; the final starts at
// 0-0, counts goals, pauses on Escape, and pays like the semi-final.
class FinalAfterTheSemi : public CareerScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(FinalAfterTheSemi, StartsFromTheMenuAtNilNilAndPlaysAndPaysLikeTheSemiFinal) {
  runGame(0.6);
  setGold(100);
  ASSERT_TRUE(callMain("tournament_1"));
  ASSERT_TRUE(callMain("pickCountry", eng::Arg(eng::GameObject::Find("BRA"))));
  ASSERT_TRUE(runUntil([&] { return main->fiksturStartbuttonMatch1->activeSelf(); }, 2));
  ASSERT_TRUE(callMain("fiksturstartmatch1"));
  roadToKickOff();
  score(false);
  decide(true);
  ASSERT_EQ(eng::Prefs::GetInt(key::tournament_firstMatch_Status), 1);

  const std::string button = GetParam();
  if (button == "fiksturstartmatch2") {
    ASSERT_TRUE(runUntil([&] { return main->fiksturStartbuttonMatch2->activeSelf(); }, 4));
  }
  ASSERT_TRUE(callMain(button.c_str()));
  runGame(0.5);
  ASSERT_TRUE(main->redCostimizeEnable) << "the shop opens";
  back();
  runGame(1);
  EXPECT_FALSE(main->matchRunning());
  EXPECT_FALSE(main->ingamePanel->activeSelf()) << "the decided semi-final is gone";
  EXPECT_TRUE(main->MainMenuButtonsPanel_->activeSelf());

  // Back in through the tier: the bracket offers the final.
  ASSERT_TRUE(callMain("tournament_1"));
  ASSERT_TRUE(runUntil([&] { return main->fiksturStartbuttonMatch2->activeSelf(); }, 4));
  ASSERT_TRUE(callMain("fiksturstartmatch2"));
  runGame(0.3);
  roadToKickOff();
  EXPECT_EQ(eng::Prefs::GetInt(key::tournamentMatchStatus), 2);
  EXPECT_EQ(main->blueTeamScore, 0);
  EXPECT_EQ(main->redTeamScore, 0);
  for (const auto& board : {main->blueScoreStatusLabel, main->redScoreStatusLabel})
    for (const auto& label : board) EXPECT_EQ(label->text(), "0");
  score(true);
  runGame(4);
  back();
  EXPECT_EQ(eng::Time::timeScale(), 0) << "Escape pauses the final";
  back();
  EXPECT_GT(eng::Time::timeScale(), 0) << "and resumes it";
  decide(true);
  EXPECT_EQ(eng::Prefs::GetInt(key::tournament_secondMatch_Status), 1);
  ASSERT_TRUE(main->getRewardAfterSecondWininTournament->activeSelf());
  ASSERT_TRUE(callMain("getRewardAfterSecondWin"));
  EXPECT_EQ(gold(), 250);
}

INSTANTIATE_TEST_SUITE_P(Buttons, FinalAfterTheSemi, ::testing::Values("startSecondMatchAfterFirstWin", "fiksturstartmatch2"));

}  // namespace soccer_test
