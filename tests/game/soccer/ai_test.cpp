// The computer players: who they press for in each kind of match, and their kick-off.
#include "tests/game/soccer/soccer_fixture.h"

#include "game/soccer/match/player_ai.h"

namespace soccer_test {

class SoccerComputer : public SoccerScene {
 protected:
  game::soccer::Player_AI& ai() { return *game::soccer::findOn<game::soccer::Player_AI>(game::soccer::PluginName); }
  // Counts the frames in which each side's striker starts a kick.
  std::pair<int, int> watchKicks(double seconds) {
    int blue = 0, red = 0;
    bool wasBlue = false, wasRed = false;
    double end = eng::Time::time() + seconds;
    while (eng::Time::time() < end) {
      engine->step(1);
      bool b = player("BluePlayer2").isShootingNow, r = player("RedPlayer2").isShootingNow;
      blue += b && !wasBlue;
      red += r && !wasRed;
      wasBlue = b, wasRed = r;
    }
    return {blue, red};
  }
};

TEST_F(SoccerComputer, OnePlayerOfflineTheComputerPlaysRedOnly) {
  startOnePlayer();
  auto [blue, red] = watchKicks(20);
  EXPECT_EQ(blue, 0);
  EXPECT_GT(red, 3);
}

TEST_F(SoccerComputer, InATwoPlayerMatchTheComputerNeverPresses) {
  startTwoPlayers();
  auto [blue, red] = watchKicks(20);
  EXPECT_EQ(blue, 0);
  EXPECT_EQ(red, 0);
}

TEST_F(SoccerComputer, OnlineTheComputerPlaysTheSideOppositeThePlayersEvenAtItsKickOff) {
  eng::Prefs::SetString("netStatus_", "NetVerified");
  struct Case {
    int currentSide;
    int computer;
  };
  for (Case c : {Case{0, game::soccer::BlueTeam}, Case{1, game::soccer::RedTeam}, Case{7, -1}}) {
    eng::Prefs::SetInt("isMultiplayer_", 1);
    eng::Prefs::SetInt("currentSide", c.currentSide);
    EXPECT_EQ(ai().sideOf(0), c.computer) << c.currentSide;
  }
  // Red kicks off: the pattern presses the computer's side (blue here), not red.
  eng::Prefs::SetInt("currentSide", 0);
  main->cpuMode = true;
  main->_1player = true;
  main->sira_Red = true;
  ai().resetVariables();
  ai().StartCoroutine("startDelay", 10.0f);
  bool blueHeld = false, redHeld = false;
  double end = eng::Time::time() + 3.5;
  while (eng::Time::time() < end) {
    engine->step(1);
    blueHeld |= player("BluePlayer2").isShootingNow;
    redHeld |= player("RedPlayer2").isShootingNow;
  }
  EXPECT_TRUE(blueHeld);
  EXPECT_FALSE(redHeld);
  // Without a verified network nothing is pressed.
  eng::Prefs::SetString("netStatus_", "Offline");
  EXPECT_EQ(ai().sideOf(0), -1);
}

TEST_F(SoccerComputer, ForAMomentAfterAGoalTheComputerDoesNotKick) {
  startOnePlayer();
  runGame(1.5);
  putBall(InRedGoal);
  runGame(0.1);
  EXPECT_FALSE(ai().canJumpNow_ExternalFactor);
  runGame(1.6);
  EXPECT_TRUE(ai().canJumpNow_ExternalFactor);
}

}  // namespace soccer_test

namespace soccer_test {

TEST_F(SoccerComputer, TheOneSetVariantPlaysBlueAndStaysIdleUnlessStarted) {
  auto* ai2 = eng::GameObject::Find(game::soccer::PluginName)->AddComponent<game::soccer::Player_AI2>();
  startTwoPlayers();
  main->cpuMode = true;  // the variant watches the mode; the match flow never starts its kick-off
  auto kicks = watchKicks(8);
  EXPECT_EQ(kicks.first, 0) << "the variant presses blue only once its kick-off ran";
  EXPECT_TRUE(ai2->startWaitFlag);
  EXPECT_EQ(ai2->sideOf(0), game::soccer::BlueTeam);
  eng::Prefs::SetInt("isMultiplayer_", 1);
  eng::Prefs::SetInt("currentSide", 1);
  EXPECT_EQ(ai2->sideOf(0), game::soccer::RedTeam);
  main->macBittimi = true;
  EXPECT_EQ(ai2->sideOf(0), -1);
}

}  // namespace soccer_test
