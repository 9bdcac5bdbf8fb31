// Whole matches, headless at the fixed step: from the kick-off to the end panel at 5 goals.
#include "tests/game/soccer/soccer_fixture.h"

#include "game/soccer/match/button_controls.h"

namespace soccer_test {

namespace {

struct Outcome {
  bool ended = false;
  bool blueWon = false;
  int blue = 0, red = 0;
  double firstGoalAt = -1;  // game seconds after the kick-off
  double endedAt = 0;
};

}  // namespace

class SoccerMatch : public SoccerScene {
 protected:
  // Plays until the end panel shows, within the bound; `each` runs once a frame.
  template <class F>
  Outcome play(double boundSeconds, F&& each) {
    Outcome o;
    double start = eng::Time::time();
    runUntil(
        [&] {
          each();
          if (o.firstGoalAt < 0 && main->blueTeamScore + main->redTeamScore > 0) o.firstGoalAt = eng::Time::time() - start;
          return main->gameEndFlag && main->endgamePanel && main->endgamePanel->activeSelf();
        },
        boundSeconds);
    o.ended = main->gameEndFlag;
    o.blue = main->blueTeamScore;
    o.red = main->redTeamScore;
    o.blueWon = o.blue == 5;
    o.endedAt = eng::Time::time() - start;
    return o;
  }
  void expectDecided(const Outcome& o) {
    ASSERT_TRUE(o.ended) << "no end panel within the bound; score " << o.blue << "-" << o.red;
    EXPECT_GE(o.firstGoalAt, 2.0);
    EXPECT_LE(o.firstGoalAt, 90.0) << "the first goal took too long";
    // The winner is the side that reached the limit, and only one side did.
    EXPECT_TRUE((o.blue == 5) != (o.red == 5)) << o.blue << "-" << o.red;
    EXPECT_LT(std::min(o.blue, o.red), 5);
    EXPECT_TRUE(main->macBittimi);
    const char* banner = o.blueWon ? "BlueWins" : "RedWins";
    eng::GameObject* shown = eng::GameObject::Find(banner);
    ASSERT_NE(shown, nullptr);
    // The winner's banner slides in; the other stays above the screen.
    runGame(2);
    EXPECT_LT(shown->transform().localPosition().y, 400);
    EXPECT_GT(eng::GameObject::Find(o.blueWon ? "RedWins" : "BlueWins")->transform().localPosition().y, 600);
  }
};

TEST_F(SoccerMatch, ComputerAgainstComputerPlaysToFiveGoals) {
  int goldBefore = eng::Prefs::GetInt("currentGold_");
  startCpuVsCpu();
  Outcome o = play(600, [] {});
  expectDecided(o);
  // Nobody is paid for a computer-against-computer match; a blue win is counted once.
  runGame(15);
  EXPECT_EQ(eng::Prefs::GetInt("currentGold_"), goldBefore);
  EXPECT_EQ(eng::Prefs::GetInt("blueTeamTotalMatchCounter"), o.blueWon ? 1 : 0);
  EXPECT_EQ(eng::Prefs::GetInt("redTeamTotalScore"), o.red);
}

TEST_F(SoccerMatch, OnePlayerMatchWithAnIdleHumanEndsAndPaysOnlyAWin) {
  startOnePlayer();
  ASSERT_TRUE(main->_1player);
  ASSERT_TRUE(main->cpuMode);
  Outcome o = play(600, [] {});
  expectDecided(o);
  runGame(15);  // every coin has flown
  EXPECT_EQ(eng::Prefs::GetInt("currentGold_"), o.blueWon ? 50 : 0);
  EXPECT_EQ(main->golTextEndGame->text(), o.blueWon ? "50" : "0");
  EXPECT_EQ(main->xpTextEndGame->text(), o.blueWon ? "25" : "0");
}

TEST_F(SoccerMatch, OnePlayerMatchWithScriptedKicksPaysTheAwardOnce) {
  startOnePlayer();
  // The human taps the one-player button in a steady rhythm.
  auto* buttons = game::soccer::findOn<game::soccer::PlayerButtonControls>(game::soccer::ControlsName);
  ASSERT_NE(buttons, nullptr);
  int frame = 0;
  Outcome o = play(600, [&] {
    int phase = frame++ % 75;
    if (phase == 0) buttons->oneplayer_onebuttonmodeKickHold();
    if (phase == 15) buttons->oneplayer_onebuttonmodeKickRelease();
  });
  expectDecided(o);
  runGame(15);
  EXPECT_EQ(eng::Prefs::GetInt("currentGold_"), o.blueWon ? 50 : 0);
  EXPECT_EQ(eng::Prefs::GetInt("blueTeamTotalMatchCounter"), o.blueWon ? 1 : 0);
  // The rematch starts afresh and pays nothing by itself.
  main->rematchButtonFunction_EndGame();
  runGame(1);
  EXPECT_EQ(main->blueTeamScore + main->redTeamScore, 0);
  EXPECT_FALSE(main->gameEndFlag);
  EXPECT_EQ(eng::Prefs::GetInt("currentGold_"), o.blueWon ? 50 : 0);
}

}  // namespace soccer_test
