// Whole competitions through the real Sumos scene and back: a three-game championship with
// its final standings, and a tournament's semi-final and final against bots with the prize.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/progression/competition_fixture.h"

namespace {

using comptest::CompetitionTest;

class CompetitionRoadTest : public CompetitionTest {
 protected:
  // Until a freshly loaded match scene has its controller: the previous one, held weakly, is
  // gone (a new controller may take its freed address).
  bool untilNextMatch(const eng::Ref<game::match::GameController>& previous, double bound) {
    return runUntil([&] { return sceneIs("Sumos") && match() && !previous; }, bound);
  }
  // The menu is back once its controller has started.
  bool backToTheMenu() {
    match()->ReturnMenuFunction();
    if (!runUntil([&] { return sceneIs("Menu") && eng::GameObject::Find("Scene"); }, 2)) return false;
    engine->step();
    return true;
  }
};

TEST_F(CompetitionRoadTest, AThreeGameChampionshipPlaysThroughAndShowsTheChampion) {
  const int goldBefore = gold();
  mc().championShipPanelOpen();
  cs().Cs_1_Random();
  mc().SelectPlayerCount("2");
  runGame(0.5);
  // The developer override plays Sumos three times, the one match scene there is.
  cs().csTestMode = true;
  cs().csTestMode_Game_1 = cs().csTestMode_Game_2 = cs().csTestMode_Game_3 = 0;
  mc().startGameFULL2();
  ASSERT_TRUE(untilNextMatch(nullptr, 6));
  EXPECT_EQ(stored(key::championshipMode), 1);
  EXPECT_EQ(stored(key::championshipMode_GameCount), 3);

  const int winners[] = {1, 2, 1};  // Blue, Red, Blue
  for (int game = 0; game < 3; ++game) {
    SCOPED_TRACE("game " + std::to_string(game + 1));
    const eng::Ref<game::match::GameController> gc = match();
    winSumos(winners[game]);
    if (game < 2) {
      ASSERT_TRUE(untilNextMatch(gc, 10));
    }
  }
  runGame(4);
  EXPECT_EQ(stored(key::championShipPlayerScores[0]), 10);
  EXPECT_EQ(stored(key::championShipPlayerScores[1]), 5);
  EXPECT_EQ(stored(key::championshipMode_GameCount), 0);
  const std::string champion = text(find("lastChampWinner"));
  EXPECT_NE(champion.find("Wins"), std::string::npos) << champion;
  EXPECT_EQ(text(find("cs_Player1_Score")), "10");
  const eng::Ref<game::match::GameController> last = match();
  runGame(5);
  EXPECT_TRUE(last) << "no game follows the last";
  EXPECT_EQ(gold(), goldBefore + 3 * 20);
  EXPECT_EQ(stored(key::sumoPlayedCount), 3);

  ASSERT_TRUE(backToTheMenu());
  for (auto k : key::championShipPlayerScores) EXPECT_EQ(stored(k), 0);
  EXPECT_EQ(stored(key::championshipMode), 0);
}

TEST_F(CompetitionRoadTest, ATournamentSemiFinalAndFinalAgainstBotsEndWithOnePrize) {
  store().setInt(key::currentGold_, 300);
  mc().startTournament();
  mc().selectGame(tile(1));
  tm().Tournament_1();
  ASSERT_EQ(gold(), 50);
  mc().pickCountry(find("GER"));
  runGame(1.1);
  ASSERT_TRUE(mc().fiksturStartbuttonMatch1->activeSelf());

  // The semi-final: the player wins, every bot leaving the ring.
  mc().startTournament2();
  runGame(0.3);
  mc().startGameFULL2();
  ASSERT_TRUE(untilNextMatch(nullptr, 1));
  EXPECT_EQ(stored(key::playerCount), 1);
  winSumos(1);
  runGame(3);
  EXPECT_EQ(stored(key::tournament_firstMatch_Status), 1);
  ASSERT_TRUE(backToTheMenu());
  EXPECT_TRUE(mc().inFixtureOpenFlag) << "the bracket reopens after the match";
  const int otherSemiFinal = stored(key::sagAltKazanan);
  ASSERT_TRUE(runUntil([&] { return mc().fiksturStartbuttonMatch2->activeSelf(); }, 3));

  // The final: the bots play it out against the idle player.
  mc().startTournament3();
  runGame(0.3);
  mc().startGameFULL2();
  ASSERT_TRUE(untilNextMatch(nullptr, 1));
  game::match::GameController* gc = match();
  ASSERT_TRUE(runUntil([&] { return gc->sumoGameOver; }, 200));
  runGame(3);
  const bool won = stored(key::tournament_secondMatch_Status) == 1;
  ASSERT_TRUE(backToTheMenu());
  EXPECT_EQ(stored(key::sagAltKazanan), otherSemiFinal) << "the final keeps the other semi-final's winner";
  ASSERT_TRUE(runUntil([&] { return mc().getRewardButton->activeSelf(); }, 8));
  const int prize = won ? 400 : 100;
  EXPECT_EQ(text(mc().getRewardText), std::to_string(prize));

  const int before = gold();
  tm().getRewardClaimTournament();
  tm().getRewardClaimTournament();
  runGame(1.5);
  EXPECT_EQ(gold(), before + prize);
  EXPECT_EQ(stored(key::is_in_tournament), 0);
  EXPECT_FALSE(mc().inFixtureOpenFlag);
}

TEST_F(CompetitionRoadTest, ANextGameOutsideTheTableEndsTheChainOnTheBoard) {
  for (auto [k, v] : {std::pair{key::championshipMode, 1}, std::pair{key::championshipMode_GameCount, 3},
                      std::pair{key::championShipGameIds[1], 40}, std::pair{key::playerCount, 2},
                      std::pair{key::isMultiplayer_, 0}, std::pair{key::tournamentMode, 0}})
    store().setInt(k, v);
  store().setString(key::gameType, "Sumos");
  ASSERT_TRUE(engine->loadSceneNow("Sumos"));
  engine->step();
  const eng::Ref<game::match::GameController> gc = match();
  eng::Log::Capture log;
  winSumos(2);
  runGame(8);
  EXPECT_TRUE(log.contains("no next game", eng::LogLevel::Warning));
  EXPECT_TRUE(gc) << "the board stays";
  EXPECT_EQ(stored(key::championShipPlayerScores[1]), 5);
  ASSERT_TRUE(backToTheMenu());
  EXPECT_EQ(stored(key::championShipGameIds[1]), 0);
}

}  // namespace
