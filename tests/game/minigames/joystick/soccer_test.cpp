// Party Soccer on a small pitch: the ball's kicks by facing and keys, goals once per kick-off,
// the walls, the footballers' spin on the ball, the bot's chase and the kick-off reset.
#include <gtest/gtest.h>

#include <cmath>

#include "game/minigames/joystick/soccer_controller.h"
#include "tests/game/minigames/joystick/pawn_fixture.h"

using namespace eng;
using game::joystick::SoccerController;
using game::joystick::soccerBall;

namespace {

// Contacts and goals reach the ball and the footballers through direct handler calls, and a step
// then turns the applied forces into velocities that can be measured. The controller links
// everything: the ball reads the match through GM, the footballers sit in its seat slots, and it
// holds the scores and the flag that allows a goal. So match() has to run before makeBall() and
// footballer(). Held sticks and the bot level travel through the stored preferences instead, and
// the bot's chase is a coroutine that the tests start themselves or that a reset restarts.
class SoccerTest : public pawntest::PawnTest {
 protected:
  soccerBall* makeBall(Vector3 at) {
    GameObject* g = make("soccerBall_");
    g->transform().setPosition(at);
    auto* body = g->AddComponent<Rigidbody>();
    // Without gravity, the speeds measured later come only from kicks, walls and spin.
    body->setUseGravity(false);
    g->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* b = g->AddComponent<soccerBall>();
    b->GM = gc;
    return b;
  }
  SoccerController* footballer(int seat, Vector3 at, float facing) {
    auto* p = pawn<SoccerController>("Soccer_", seat, at);
    // A yaw of 0 looks along +z, which is where the kick cases place the ball.
    p->transform().setEulerAngles({0, facing, 0});
    game::match::PawnRef<SoccerController>* refs[] = {&gc->Soccer_1C, &gc->Soccer_2C, &gc->Soccer_3C, &gc->Soccer_4C};
    *refs[seat - 1] = p;
    return p;
  }
  // What the world hands the ball when a footballer touches it.
  static Collision touchBy(GameObject& other, Vector3 point = {}) {
    Collision c;
    c.otherObject_ = &other;
    // One contact is filled in, at the origin unless a point is given. The other body is left
    // unset, so a handler that needs it wants a collision built by hand.
    c.count_ = 1;
    c.contacts_[0].point = point;
    return c;
  }
};

TEST_F(SoccerTest, AKickNeedsTheBallInFrontAndAHeldStickOrABot) {
  struct Case {
    const char* what;
    int seat, players;
    float facing;     // degrees about y; the ball lies along +z
    bool stickHeld;
    bool kicks;
  };
  const Case cases[] = {
      {"a person running in with the stick centred", 1, 2, 0, false, false},
      {"a person with the stick held", 1, 2, 0, true, true},
      {"the same at 60 degrees to the side", 1, 2, 60, true, true},
      {"its side (80 degrees) does not kick", 1, 2, 80, true, false},
      {"its back never kicks", 2, 2, 180, true, false},
      {"a bot kicks whatever the keys say", 2, 1, 0, false, true},
      {"a second human needs its own key", 3, 4, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    match(c.players, true);
    soccerBall* ball = makeBall({0, 0, 1.2f});
    SoccerController* p = footballer(c.seat, {0, 0, 0}, c.facing);
    engine->step(1);
    // Only the pressed key: a deflection would turn the footballer away.
    Prefs::SetInt(key::joysticks[static_cast<size_t>(c.seat - 1)].isPressed, c.stickHeld ? 1 : 0);
    ball->OnCollisionEnter(touchBy(p->gameObject()));
    engine->step(1);
    const float speed = ball->GetComponent<Rigidbody>()->velocity().magnitude();
    if (c.kicks) {
      EXPECT_GT(speed, 5) << "800 along the footballer's nose";
      const Vector3 way = ball->GetComponent<Rigidbody>()->velocity().normalized();
      // The kick follows the footballer's facing, not the line to the ball. At 60 degrees the ball
      // lies along +z but must fly towards about (0.87, 0, 0.5).
      EXPECT_GT(Vector3::Dot(way, p->transform().forward()), 0.99f);
    } else {
      // Above zero on purpose, so a slight nudge between the two bodies is not taken for a kick.
      EXPECT_LT(speed, 0.5f);
    }
    Destroy(ball->gameObject());
    Destroy(p->gameObject());
    // Releases the seat's stick, which otherwise could stay held for a later row that needs it
    // centred.
    stick(c.seat, {});
    engine->step(1);
  }
}

TEST_F(SoccerTest, GoalsCountForTheOtherSideOncePerKickOff) {
  match(2, true);
  soccerBall* ball = makeBall({0, 0, 0});
  for (const char* net : {"redGoalTrigger", "blueGoalTrigger"}) {
    GameObject* g = make(net);
    auto* box = g->AddComponent<BoxCollider>();
    box->isTrigger = true;
  }
  engine->step(1);
  auto* red = GameObject::Find("redGoalTrigger")->GetComponent<BoxCollider>();
  auto* blue = GameObject::Find("blueGoalTrigger")->GetComponent<BoxCollider>();
  // The first goal scores for seat 1's side and clears soccerGameCanGoal. While that flag is down
  // the other net counts nothing, which the next call checks.
  ball->OnTriggerEnter(*red);
  EXPECT_EQ(gc->soccer1_Score, 1) << "the red net is Blue's goal";
  EXPECT_FALSE(gc->soccerGameCanGoal);
  ball->OnTriggerEnter(*blue);  // before the kick-off: not counted
  EXPECT_EQ(gc->soccer2_Score, 0);
  // Long enough for the kick-off to raise the flag again, after which the same blue net that was
  // just ignored does score.
  engine->runFor(1.6);
  EXPECT_TRUE(gc->soccerGameCanGoal);
  ball->OnTriggerEnter(*blue);
  EXPECT_EQ(gc->soccer2_Score, 1);
}

TEST_F(SoccerTest, AWallPushesTheBallByTheContactPointAndAFootballerSpinsIt) {
  match(2, true);
  soccerBall* ball = makeBall({0, 0, 0});
  GameObject* wall = make("wallCollider_");
  // Three units behind the ball, so the two don't touch by themselves and the only contact is the
  // one reported below.
  SoccerController* p = footballer(1, {0, 0, -3}, 0);
  engine->step(1);
  auto* body = ball->GetComponent<Rigidbody>();
  // The ball is unrotated at the origin, so the point is the same in its own axes and the push is
  // 250 * 0.5 = 125 along +x.
  ball->OnCollisionEnter(touchBy(*wall, {0.5f, 0, 0}));
  engine->step(1);
  EXPECT_GT(body->velocity().x, 1) << "250 × the point in the ball's own axes";
  // Clears the wall's push, which would otherwise fail the check that the footballer adds no
  // speed.
  body->setVelocity({});
  Collision onBall;
  onBall.otherObject_ = &ball->gameObject();
  // Set here because touchBy() leaves it out, and this time the other body is the ball's, the one
  // that must spin.
  onBall.otherBody_ = body;
  p->OnCollisionEnter(onBall);
  engine->step(1);
  EXPECT_GT(body->angularVelocity().magnitude(), 0.01f);
  EXPECT_LT(body->velocity().magnitude(), 0.01f) << "a spin, no push";
}

TEST_F(SoccerTest, TheBotChasesTheBallWithItsLevelsForceAndPollsBeforeGo) {
  struct Level {
    int stored;
    float force;
  };
  for (Level level : {Level{0, 46}, Level{1, 50}, Level{2, 54}}) {
    SCOPED_TRACE(level.stored);
    Prefs::SetInt(key::currentSelectedBots_Status, level.stored);
    match(1, false);
    makeBall({10, 0, 10});
    SoccerController* bot = footballer(2, {0, 0, 0}, 0);
    bot->ball_ = GameObject::Find("soccerBall_");
    // Started before GO on purpose: the coroutine has to keep waiting with a zero aim and take up
    // the chase once the match starts, not give up.
    bot->StartCoroutine("AI_");
    engine->runFor(1.0);
    EXPECT_EQ(bot->lastDirectionsFor_AI_Player_2, Vector2{}) << "no aim before GO";
    gc->GAMESTARTED_ = true;
    engine->runFor(1.0);
    EXPECT_FLOAT_EQ(bot->soccerPlayerForceFactor, level.force);
    const Vector3 to = (bot->ball_->transform().position() - bot->transform().position()).normalized();
    // From the origin to a ball at (10, 0, 10) the aim begins near (0.71, 0.71), with world z
    // becoming the aim's y. The tolerance covers movement since the bot last aimed.
    EXPECT_NEAR(bot->lastDirectionsFor_AI_Player_2.x, to.x, 0.1f);
    EXPECT_NEAR(bot->lastDirectionsFor_AI_Player_2.y, to.z, 0.1f);
    // Index 1 is seat 2. The footballer bot writes its aim to the stored keys, unlike the RunAway
    // bot.
    EXPECT_NEAR(Prefs::GetFloat(key::joysticks[1].x), bot->lastDirectionsFor_AI_Player_2.x, 1e-5f);
    Destroy(bot->gameObject());
    // The ball goes too, since the next level looks it up by name and could find this old one.
    Destroy(*bot->ball_);
    engine->step(1);
  }
}

TEST_F(SoccerTest, TheKickOffResetRestartsOnlyTheRedBotAndLeavesTheSoloControls) {
  match(1, true);
  GameObject* control = make("Joystick_Blue");
  // Disabled beforehand, so a reset that switched controls back on would show.
  control->AddComponent<BoxCollider>()->setEnabled(false);
  gc->SumoObjects = {Ref<GameObject>(control)};
  std::array<SoccerController*, 4> players{};
  for (int seat = 1; seat <= 4; ++seat) players[static_cast<size_t>(seat - 1)] = footballer(seat, {3.0f * seat, 0, 0}, 0);
  engine->step(1);
  for (SoccerController* p : players) p->DestroyTank();
  // A separate loop, so all four are out before the first one is reset.
  for (SoccerController* p : players) p->resetSumoPlayer();
  engine->runFor(1.0);
  // 50 is the force of level 1 in the chase test, so reading it shows that the bot's coroutine
  // ran. Seats 3 and 4 are bots as well in a solo match, yet keep 10 because the reset does not
  // start theirs.
  EXPECT_FLOAT_EQ(players[1]->soccerPlayerForceFactor, 50) << "seat 2's bot runs again";
  EXPECT_FLOAT_EQ(players[2]->soccerPlayerForceFactor, 10) << "seats 3 and 4 stay as they are";
  EXPECT_FLOAT_EQ(players[3]->soccerPlayerForceFactor, 10);
  EXPECT_FALSE(control->GetComponent<BoxCollider>()->enabled()) << "a solo kick-off touches no control";
  // Restarting is for one seat only, but coming back into play is for all four.
  for (SoccerController* p : players) EXPECT_TRUE(p->sumoActive);
}

}  // namespace
