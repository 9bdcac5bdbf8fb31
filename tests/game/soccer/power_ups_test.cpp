// Power-ups: the spawner's pace and draws, the effects by family and side, and their undoing.
#include "tests/game/soccer/soccer_fixture.h"

#include "game/soccer/match/power_ups.h"

namespace soccer_test {

// Applies power-ups in two ways: by placing a pickup on the ball, or by calling the effect on
// powerUps_ directly. Effects are read back from the bodies they change: kinematic players, head
// and ball scale, jump factor and goal size. Each test starts with a short run, then starts an
// effect and checks it both while it lasts and after its time. Where two effects overlap, the
// timing shows whether the second one undoes the first or adds to it.
class SoccerPowerUps : public SoccerScene {
 protected:
  game::soccer::powerUps_& pu() { return *ball().GetComponent<game::soccer::powerUps_>(); }
  float head(const char* p) { return player(p).physicsParts_[1]->transform().localScale().x; }
  bool frozen(const char* p) { return player(p).r->isKinematic(); }
  // Counts only the pickups that still exist. An entry in the list can be empty once its object is
  // gone, so the size of the list alone is not the number on the field.
  int pickups() {
    int n = 0;
    for (auto& g : pu().currentPowerUpList)
      if (g) ++n;
    return n;
  }
  // A pickup of that kind where the ball is, taken by the side that touched last.
  void take(const char* kind, const char* lastHit) {
    // The switch and the side have to be set before the copy exists, since the ball meets it as
    // soon as frames run.
    main->powerUps = true;
    pu().lastHit = lastHit;
    eng::GameObject* copy = eng::Instantiate(*pu().templateOf(kind), ball().transform().position(), eng::Quaternion::identity());
    // The copy gets the plain name of its kind, which lets a test look it up by name after it was
    // taken.
    copy->name = kind;
    copy->SetActive(true);
    runGame(0.1);
  }
};

TEST_F(SoccerPowerUps, TheSpawnerPlacesOneEveryFourToTwelveSecondsAndNeverTheSameKindTwice) {
  runGame(0.6);
  main->powerUps = false;  // pickups stay where they are
  pu().startpowerUpSpawn();
  int lastYellow = -1, lastRed = -1, lastGreen = -1;
  int spawned = 0;
  double end = eng::Time::time() + 60;
  while (eng::Time::time() < end) {
    int before = static_cast<int>(pu().currentPowerUpList.size());
    engine->step(1);
    // Stepping one frame at a time and watching the list grow catches each spawn while its draws
    // and its place are still the current ones.
    if (static_cast<int>(pu().currentPowerUpList.size()) == before) continue;
    ++spawned;
    EXPECT_NE(pu().randYellow, lastYellow);
    EXPECT_NE(pu().randRed, lastRed);
    EXPECT_NE(pu().randGreen, lastGreen);
    lastYellow = pu().randYellow, lastRed = pu().randRed, lastGreen = pu().randGreen;
    eng::Vector3 at = pu().SpawnLocation;
    EXPECT_GE(at.y, 1);
    EXPECT_LE(at.y, 7);
    EXPECT_LE(std::fabs(at.z), 7);
  }
  // Sixty seconds at 12 s apiece give 5 spawns, and at 4 s apiece 15.
  EXPECT_GE(spawned, 5);
  EXPECT_LE(spawned, 15);
  EXPECT_EQ(pickups(), spawned);
  pu().stoppowerUpSpawn();
  runGame(0.1);
  EXPECT_EQ(pickups(), 0);
  EXPECT_EQ(pu().randYellowLast, -1);
}

TEST_F(SoccerPowerUps, EffectsGoToTheHitterOrTheOtherSideByKind) {
  runGame(0.6);
  take("REDpowerupPlayerOwnFreeze", "blue");
  EXPECT_TRUE(frozen("BluePlayer1"));
  EXPECT_TRUE(frozen("BluePlayer2"));
  EXPECT_FALSE(frozen("RedPlayer1"));
  // The freeze lasts about three seconds, so the 3.2 s leave a small margin.
  runGame(3.2);
  EXPECT_FALSE(frozen("BluePlayer1"));
  // The same blue team is hit from the other side: this kind goes to the opponents of the last
  // hitter, the freeze above to the hitter's own team.
  take("REDpowerupHeadOppIncrease", "red");
  EXPECT_FLOAT_EQ(head("BluePlayer1"), 2.5f);
  EXPECT_FLOAT_EQ(head("RedPlayer1"), 1);
  runGame(10.2);
  EXPECT_FLOAT_EQ(head("BluePlayer1"), 1);
}

TEST_F(SoccerPowerUps, ASecondFreezeOrHeadEffectFirstUndoesTheFirst) {
  runGame(0.6);
  // The first freeze still has about two seconds to run when the other team is frozen, so only the
  // second call can have released the red players.
  pu().PlayerFreeze(game::soccer::RedTeam);
  runGame(1);
  pu().PlayerFreeze(game::soccer::BlueTeam);
  EXPECT_FALSE(frozen("RedPlayer1")) << "the red team must not stay frozen";
  EXPECT_FALSE(frozen("RedPlayer2"));
  EXPECT_TRUE(frozen("BluePlayer2"));
  runGame(3.2);
  EXPECT_FALSE(frozen("BluePlayer2"));

  pu().PlayerHeadIncrease(game::soccer::BlueTeam);
  runGame(1);
  // The undoing crosses teams and directions: shrinking red heads first returns the enlarged blue
  // ones to 1.
  pu().PlayerHeadDecrease(game::soccer::RedTeam);
  EXPECT_FLOAT_EQ(head("BluePlayer1"), 1);
  EXPECT_FLOAT_EQ(head("RedPlayer2"), 0.5f);
  runGame(10.2);
  EXPECT_FLOAT_EQ(head("RedPlayer2"), 1);
}

TEST_F(SoccerPowerUps, TwoJumpDecreasesOnOneTeamStackAndBothComeBack) {
  runGame(0.6);
  pu().PlayerJumpDecrease(game::soccer::BlueTeam);
  runGame(1);
  pu().PlayerJumpDecrease(game::soccer::BlueTeam);
  // Each decrease halves the factor, so two leave a quarter: 7600 becomes 1900 and 8800 becomes
  // 2200. Both players return to their own value, not to a common one.
  EXPECT_FLOAT_EQ(player("BluePlayer2").ziplama_factor, 7600 * 0.25f);
  EXPECT_FLOAT_EQ(player("BluePlayer1").ziplama_factor, 8800 * 0.25f);
  runGame(7.7);
  EXPECT_FLOAT_EQ(player("BluePlayer2").ziplama_factor, 7600);
  EXPECT_FLOAT_EQ(player("BluePlayer1").ziplama_factor, 8800);
}

TEST_F(SoccerPowerUps, APickupTakenBeforeAnyTouchIsUsedUpWithoutEffect) {
  runGame(0.6);
  take("YELLOWpowerupballBiggerObj", "");
  EXPECT_FLOAT_EQ(ball().transform().localScale().x, 0.46f);
  EXPECT_EQ(eng::GameObject::Find("YELLOWpowerupballBiggerObj"), nullptr);
  // The same kind taken after a touch by red does enlarge the ball, which shows that the unchanged
  // size above was not a faulty pickup.
  take("YELLOWpowerupballBiggerObj", "red");
  EXPECT_FLOAT_EQ(ball().transform().localScale().x, 0.7f);
}

TEST_F(SoccerPowerUps, TheBallKeepsItsNewSizeForItsKindsTime) {
  struct Case {
    const char* what;
    void (game::soccer::powerUps_::*start)();
    float scale;
    double seconds;
  };
  const Case cases[] = {
      {"bigger", &game::soccer::powerUps_::ballBig, 0.7f, 10},
      {"smaller", &game::soccer::powerUps_::ballSmall, 0.3f, 5},
  };
  runGame(0.6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (pu().*c.start)();
    // Looks 0.1 s before and 0.1 s after the end, at 9.9 and 10.1 s for the bigger ball, so both a
    // short and a long effect would fail.
    runGame(c.seconds - 0.1);
    EXPECT_FLOAT_EQ(ball().transform().localScale().x, c.scale);
    runGame(0.2);
    EXPECT_FLOAT_EQ(ball().transform().localScale().x, 0.46f);
  }
}

TEST_F(SoccerPowerUps, AKickOffPutsEveryFamilyBack) {
  startOnePlayer();
  runGame(1.5);
  pu().PlayerBasketIncrease(game::soccer::RedTeam);
  pu().PlayerFreeze(game::soccer::BlueTeam);
  pu().ballSmall();
  main->nextRoundforBlue();
  // Shorter than any of the three effects lasts, so what is back to normal was put back by the
  // kick-off and did not simply run out.
  runGame(0.2);
  eng::GameObject* goal = eng::GameObject::Find("Kale_Red");
  EXPECT_NEAR(goal->transform().localScale().y, 5, 1e-3f);
  EXPECT_NEAR(goal->transform().position().y, 3.18f, 1e-3f);
  EXPECT_FALSE(frozen("BluePlayer1"));
  EXPECT_FLOAT_EQ(ball().transform().localScale().x, 0.46f);
}

}  // namespace soccer_test
