// The Reflex fisher: strikes that spend shots and reload one by one, a strike at a time,
// good and bad catches, the bots' reactions, and the cue that sounds with effects off.
#include "engine/media/animator.h"
#include "engine/ui/widgets.h"
#include "game/minigames/onebutton/reflex_controller.h"
#include "tests/game/match/match_fixture.h"

namespace {

using game::match::GameController;
using game::match::PawnFamily;
using game::onebutton::ReflexController;
using matchtest::MatchTest;

class ReflexTest : public MatchTest {
 protected:
  GameController& startReflex(int players = 4) {
    GameController& gc = startAfterMenu({"Reflex", players});
    // No fish jumps by itself here: the tests raise them.
    engine->step(1);
    gc.StopCoroutine("fishUpdate");
    return gc;
  }
  ReflexController& fisher(int seat) { return pawnAs<ReflexController>(PawnFamily::Reflex, seat); }
};

TEST_F(ReflexTest, FiveStrikesSpendEveryShotAndTheyComeBackOneByOne) {
  startReflex();
  untilGo();
  ReflexController& f = fisher(1);
  for (int i = 0; i < 5; ++i) {
    f.moveTank();
    EXPECT_EQ(f.currentAmmoCount, 4 - i);
    runFor(0.25);
  }
  // Out of shots: the press changes nothing.
  f.moveTank();
  EXPECT_EQ(f.currentAmmoCount, 0);
  EXPECT_TRUE(f.canReflexPlayerAttack);
  // The fifth strike came 0.5 s ago: one shot is back; 2.5 s after it all five are.
  runFor(0.25 + 0.05);
  EXPECT_EQ(f.currentAmmoCount, 1);
  runFor(2.0);
  EXPECT_EQ(f.currentAmmoCount, 5);
}

TEST_F(ReflexTest, AStrikeTakesAFifthOfASecondAndAPressDuringItIsIgnored) {
  startReflex();
  untilGo();
  ReflexController& f = fisher(2);
  f.moveTank();
  EXPECT_FALSE(f.canReflexPlayerAttack);
  runFor(0.1);
  EXPECT_NEAR(f.reflexAttackFactor, -1, 0.15f) << "the club is down";
  EXPECT_NEAR(f.a->GetFloat("Body_Vertical_f"), f.reflexAttackFactor, 0.15f);
  f.moveTank();
  EXPECT_EQ(f.currentAmmoCount, 4) << "no shot spent during a strike";
  runFor(0.12);
  EXPECT_TRUE(f.canReflexPlayerAttack);
  EXPECT_NEAR(f.reflexAttackFactor, 0, 0.05f);
}

struct CatchCase {
  bool goodFish;
  int points;
};

TEST_F(ReflexTest, AStrikeOnTheGoodFishScoresAndOnTheBadOneCostsTwo) {
  for (CatchCase c : {CatchCase{true, 1}, CatchCase{false, -2}}) {
    SCOPED_TRACE(c.goodFish ? "good fish" : "bad fish");
    GameController& gc = startReflex();
    untilGo();
    gc.reflex3_Score = 1;
    (c.goodFish ? gc.canFishCatchable : gc.canFishCatchable2) = true;
    fisher(3).moveTank();
    EXPECT_EQ(gc.reflex3_Score, 1 + c.points);
    EXPECT_FALSE(gc.canFishCatchable || gc.canFishCatchable2) << "both fish go down at once";
    engine->step(1);
    auto* fail = gc.failIndicators[2]->GetComponent<eng::UIWidget>();
    EXPECT_EQ(fail->enabled(), !c.goodFish);
    if (!c.goodFish) {
      runFor(1.15);
      EXPECT_TRUE(fail->enabled());
      runFor(0.2);
      EXPECT_FALSE(fail->enabled()) << "cleared 1.25 s after the bad catch";
    }
    // A strike with no fish up costs a shot and scores nothing.
    runFor(0.3);
    const int score = gc.reflex3_Score;
    fisher(3).moveTank();
    EXPECT_EQ(gc.reflex3_Score, score);
  }
}

TEST_F(ReflexTest, TheCatchCueSoundsWithEffectsOffButTheBadCatchDoesNot) {
  GameController& gc = startReflex();
  engine->prefs().setInt(key::effectToggleStatus, 1);
  untilGo();
  const int cues = playsOf("scoreSumoSound");
  gc.canFishCatchable = true;
  fisher(1).moveTank();
  EXPECT_EQ(playsOf("scoreSumoSound"), cues + 1) << "the cue, but not its second copy";
  runFor(0.3);
  gc.canFishCatchable2 = true;
  fisher(1).moveTank();
  EXPECT_EQ(playsOf("hitHurtSound"), 0);
  engine->prefs().setInt(key::effectToggleStatus, 0);
  runFor(0.3);
  gc.canFishCatchable = true;
  fisher(2).moveTank();
  EXPECT_EQ(playsOf("scoreSumoSound"), cues + 3) << "with effects on the good catch sounds twice";
}

TEST_F(ReflexTest, BotsStrikeAtAFishThatIsUpAndNeverOnceTheMatchIsOver) {
  GameController& gc = startReflex(1);
  untilGo();
  runFor(1);
  for (int seat = 2; seat <= 4; ++seat) EXPECT_EQ(fisher(seat).currentAmmoCount, 5) << "no fish, no strike";
  gc.canFishCatchable = true;
  ASSERT_TRUE(runUntil([&] { return !gc.canFishCatchable; }, 1.5)) << "a bot caught the good fish";
  EXPECT_EQ(gc.reflex1_Score, 0) << "the human seat stays idle";
  EXPECT_EQ(gc.reflex2_Score + gc.reflex3_Score + gc.reflex4_Score, 1);
  // After the end the bots keep cycling but never strike.
  gc.reflexGameOver = true;
  runFor(3);
  int shots[3];
  for (int seat = 2; seat <= 4; ++seat) shots[seat - 2] = fisher(seat).currentAmmoCount;
  gc.canFishCatchable = true;
  runFor(1.5);
  for (int seat = 2; seat <= 4; ++seat) EXPECT_EQ(fisher(seat).currentAmmoCount, shots[seat - 2]);
  EXPECT_TRUE(gc.canFishCatchable);
}

}  // namespace
