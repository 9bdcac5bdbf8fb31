// Sound effects and crowds: the gates of the gated sounds and the crowds' pace.
#include "tests/game/soccer/soccer_fixture.h"

#include "game/soccer/match/sound.h"

namespace soccer_test {

// The accessors dereference what the game returns, so a scene has to be loaded before they are
// used. Plays are counted from the last audio().clear(), which is why the tests clear right before
// the calls they measure.
class SoccerSound : public SoccerScene {
 protected:
  game::soccer::effectControllerBall& ballFx() { return *game::soccer::ballEffects(); }
  game::soccer::effectController& fx() { return *game::soccer::effects(); }
  size_t plays(const char* clip) { return audio().playsOf(clip).size(); }
};

// The rows bracket each gate: in a match it ends between 0.1 and 0.2 seconds after a kick, outside
// between 0.2 and 1.1.
TEST_F(SoccerSound, TheBallKickSoundHasAShortGateInAMatchAndALongOneOutside) {
  runGame(0.6);
  struct Case {
    bool inMatch;
    double gap;
    size_t sounds;
  };
  const Case cases[] = {{true, 0.1, 1}, {true, 0.2, 2}, {false, 0.2, 1}, {false, 1.1, 2}};
  for (const Case& c : cases) {
    main->blueAttacking = c.inMatch;
    runGame(1.2);  // every gate open again
    audio().clear();
    ballFx().BallKickSound();
    runGame(c.gap);
    ballFx().BallKickSound();
    EXPECT_EQ(plays("soccerBallKick"), c.sounds) << "match " << c.inMatch << " gap " << c.gap;
  }
}

TEST_F(SoccerSound, RepeatedPlaysInOneFrameMakeOneLouderSound) {
  runGame(0.6);
  audio().clear();
  fx().PlayJump();
  fx().PlayJump();
  fx().PlaymacSonu();
  fx().coin_spending();
  // No frame runs between these calls. A punch may land on either of its two clips, so only their
  // sum is fixed.
  fx().playPunch();
  EXPECT_EQ(plays("soccerJump"), 1u);
  EXPECT_EQ(plays("soccerWhistleEnd"), 2u);
  EXPECT_EQ(plays("soccerCoinSpend"), 9u);
  EXPECT_EQ(plays("soccerPunch1") + plays("soccerPunch2"), 3u);
}

TEST_F(SoccerSound, AFastCrowdSpeedWaitsForTheSwingUnderWay) {
  auto* crowd = game::soccer::findOn<game::soccer::crowdControl>(game::soccer::PluginName);
  eng::GameObject* c1 = eng::GameObject::Find("crowd1");
  // Count the turns of crowd1 between its two heights over two seconds.
  auto turns = [&](double seconds) {
    int n = 0;
    float last = c1->transform().localPosition().y, dir = 0;
    double end = eng::Time::time() + seconds;
    while (eng::Time::time() < end) {
      engine->step(1);
      float y = c1->transform().localPosition().y, d = y - last;
      // A turn is a change of sign between two movements. Frames without movement keep the old
      // direction, so up, still, down counts as one turn.
      if (d != 0 && dir != 0 && (d > 0) != (dir > 0)) ++n;
      if (d != 0) dir = d;
      last = y;
    }
    return n;
  };
  int slow = turns(2.4);
  crowd->blueCrowdSpeed = 0.085f;
  turns(1.3);  // the swing under way finishes at the old pace
  int fast = turns(2.4);
  EXPECT_LE(slow, 5);
  EXPECT_GE(fast, 15);
}

}  // namespace soccer_test
