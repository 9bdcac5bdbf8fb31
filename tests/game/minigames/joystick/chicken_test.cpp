// The chickens: their start turn, who startles them and which way they run, the pushes of
// the yard's walls, the wall-hit sounds, and the throw into each colour's boat.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/minigames/joystick/carry_fixture.h"

using namespace eng;
using carrytest::ChickenController;

namespace {

// Chickens here are the takeables of the shared fixture; the players are their chasers.
class ChickenTest : public carrytest::CarryTest {
 protected:
  ChickenController* chicken(Vector3 at) { return takeable<ChickenController>(at); }
};

// Turns are random, so the test checks the axis exactly but the spread only loosely.
TEST_F(ChickenTest, EachChickenStartsTurnedAtRandomAboutTheVerticalOnly) {
  std::vector<ChickenController*> flock;
  for (int i = 0; i < 6; ++i) flock.push_back(chicken({3.0f * i, 0, 0}));
  engine->step(2);
  // A yaw lies between 0 and 360, so -1 makes the first chicken count as different too. Of six
  // comparisons one may fail by chance, hence at least 5.
  float lastYaw = -1;
  int different = 0;
  for (ChickenController* c : flock) {
    const Quaternion q = c->transform().rotation();
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-5) << "a unit rotation";
    // A turn about the vertical leaves x and z of the quaternion at 0, whatever its angle.
    EXPECT_NEAR(q.x, 0, 1e-6);
    EXPECT_NEAR(q.z, 0, 1e-6);
    fixtures::expectNear(c->transform().up(), {0, 1, 0});
    const float yaw = c->transform().eulerAngles().y;
    different += std::fabs(yaw - lastYaw) > 1;
    lastYaw = yaw;
    // A quaternion and its negative are the same rotation, so the size of the dot is compared with
    // 1.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(c->SumoStartRotation, q)), 1, 1e-5) << "the start pose keeps the turn";
  }
  EXPECT_GE(different, 5);
}

// Distance, angle, seat and stick are varied one at a time around their limits. The distance limit
// is exclusive: 21.9 startles and 22 does not.
TEST_F(ChickenTest, AChaserStartlesOnlyWhenCloseFacingAndExaminedAndTheChickenRunsItsWay) {
  struct Case {
    const char* what;
    int players, seat;
    float distance;   // along the chaser's nose
    float sideways;   // degrees off its nose
    bool pressed;
    bool startled;
  };
  // In a two-player match seat 3 isn't examined at all, even when it is close, facing and pressed;
  // in a solo match it is a bot and is.
  const Case cases[] = {
      {"seat 1 steering at 10", 1, 1, 10, 0, true, true},
      {"seat 1 not steering", 1, 1, 10, 0, false, false},
      {"exactly 22 away", 2, 1, 22, 0, true, false},
      {"just inside 22", 2, 1, 21.9f, 0, true, true},
      {"seen at 70 degrees (dot above 1/3)", 2, 2, 10, 70, true, true},
      {"seen at 71 degrees (dot below 1/3)", 2, 2, 10, 71, true, false},
      {"a solo bot, keys or not", 1, 3, 10, 0, false, true},
      {"seat 3 in a two-player match", 2, 3, 10, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    match(c.players, false);  // before "GO": startled but not moving
    auto* p = player<ChickenController>(c.seat, {0, 0, 0});
    const float a = c.sideways * Mathf::Deg2Rad;
    // Places the hen at the given angle off +z. At 70 degrees and 10 units it stands at about
    // (9.4, 0, 3.4) with a dot of 0.342; at 71 degrees the dot is 0.326, just under a third.
    auto* hen = chicken({c.distance * std::sin(a), 0, c.distance * std::cos(a)});
    p->Joystick = nullptr;  // the chaser stays where it is, facing +z
    const auto& keys = key::joysticks[static_cast<size_t>(c.seat - 1)];
    // Unequal values on the two axes, so swapped axes would show in the direction that the hen
    // takes over.
    Prefs::SetFloat(keys.x, 0.2f);
    Prefs::SetFloat(keys.y, 0.9f);
    Prefs::SetInt(keys.isPressed, c.pressed ? 1 : 0);
    engine->step(2);
    // A startled chicken is no longer available for a roam target until its run is over.
    EXPECT_EQ(!hen->chickenAvailableForNextRoamTarget, c.startled);
    if (c.startled) {
      EXPECT_EQ(hen->lastChasedPlayerObj.get(), &p->gameObject());
      // The chaser's stick, at most 0.1 off on each axis.
      EXPECT_NEAR(hen->lastDirectionsOfLastPlayer.x, 0.2f, 0.1f + 1e-5f);
      EXPECT_NEAR(hen->lastDirectionsOfLastPlayer.y, 0.9f, 0.1f + 1e-5f);
      engine->runFor(0.1);
      EXPECT_LT(hen->m_Rigidbody->velocity().magnitude(), 1e-4f) << "nothing moves before GO";
    }
    Destroy(p->gameObject());
    Destroy(hen->gameObject());
    Prefs::SetInt(keys.isPressed, 0);
    engine->step(1);
  }
}

// Both chasers qualify at once, and the one tested last leaves its direction behind. Then both are
// put out of action, so the rest of the run goes undisturbed.
TEST_F(ChickenTest, AStartledChickenRunsBrieflyThenTurnsItsHeadAndTheHigherSeatWins) {
  match(1, true);
  auto* human = player<ChickenController>(1, {0, 0, -5});
  auto* bot = player<ChickenController>(2, {0, 0, -6});
  auto* hen = chicken({0, 0, 0});
  hen->soccerPlayerForceFactor = 30;
  // Both chasers stand facing +z; their keys say +z and +x.
  human->Joystick = bot->Joystick = nullptr;
  stick(1, {0, 1});
  bot->aimBot({1, 0});
  engine->step(2);
  EXPECT_EQ(hen->lastChasedPlayerObj.get(), &bot->gameObject()) << "seat 2 is tested after seat 1";
  // The bot aims at x = 1 and the copy may be 0.1 off, so x is at least 0.9 when taken.
  EXPECT_GT(hen->lastDirectionsOfLastPlayer.x, 0.85f);
  // Seat 1 stands only 5 units away and still faces the hen, so its stick must be let go or it
  // would startle the hen again.
  stick(1, {});
  bot->transform().setPosition({0, 0, 100});  // out of reach
  // 0.3 game seconds: just past the longest run of 0.25 s, while the hen still has speed to
  // measure.
  engine->runFor(0.3 / 1.4);
  EXPECT_GT(hen->m_Rigidbody->velocity().x, 0.5f);
  EXPECT_TRUE(hen->a->GetBool("Run"));
  EXPECT_GT(Vector3::Dot(hen->transform().forward(), {1, 0, 0}), 0.95f);
  // Free again after at most 0.25 s; the direction clears and it turns its head 0.9-2.5 s later.
  EXPECT_TRUE(hen->chickenAvailableForNextRoamTarget);
  // Together with the 0.3 s before, 2.9 game seconds have passed, more than the latest head turn
  // at 0.25 + 2.5 = 2.75.
  engine->runFor(2.6 / 1.4);
  fixtures::expectNear(hen->lastDirectionsOfLastPlayer, {0, 0});
  EXPECT_TRUE(hen->a->GetBool("Turn Head"));
  EXPECT_FALSE(hen->a->GetBool("Run"));
}

// While fleeing, the push has two parts: 0.55 away from the wall, and 0.9 along it to the side on
// which the chicken stands from its chaser. At the top wall, 2 units right of the chaser, that
// gives (0.9, -0.55).
TEST_F(ChickenTest, TheYardsWallsPushAChickenAwayByWhereItIsFromItsChaser) {
  struct Case {
    const char* what;
    const char* trigger;
    Vector3 chicken, chaser;
    bool fleeing;
    Vector2 push;
  };
  const Case cases[] = {
      {"top, right of the chaser", "wallC_Trigger_Top", {2, 0, 0}, {0, 0, 0}, true, {0.9f, -0.55f}},
      {"top, left of it", "wallC_Trigger_Top", {-2, 0, 0}, {0, 0, 0}, true, {-0.9f, -0.55f}},
      {"bottom, right", "wallC_Trigger_Down", {2, 0, 0}, {0, 0, 0}, true, {0.9f, 0.55f}},
      {"right wall, above it", "wallC_Trigger_Right", {0, 0, 2}, {0, 0, 0}, true, {-0.55f, 0.9f}},
      {"right wall, below it", "wallC_Trigger_Right", {0, 0, -2}, {0, 0, 0}, true, {-0.55f, -0.9f}},
      {"left wall, below", "wallC_Trigger_Left", {0, 0, -2}, {0, 0, 0}, true, {0.55f, -0.9f}},
      // At rest by the top wall: along the yard's axis through (-57.11, 2, -89.03).
      {"top, at rest", "wallC_Trigger_Top", {-57, 0.5f, -60}, {0, 0, 0}, false, {-1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    match(2, true);
    auto* chaser = player<ChickenController>(1, c.chaser);
    auto* hen = chicken(c.chicken);
    GameObject* wall = make(c.trigger);
    auto* box = wall->AddComponent<BoxCollider>();
    box->isTrigger = true;
    engine->step(1);
    if (c.fleeing) {
      // The flight is set by hand, so the chaser needs no stick and the positions stay those of
      // the case.
      hen->lastChasedPlayerObj = &chaser->gameObject();
      hen->chickenAvailableForNextRoamTarget = false;
    }
    hen->OnTriggerStay(*box);
    EXPECT_TRUE(hen->isThisChickenOnEdge);
    fixtures::expectNear(hen->lastDirectionsOfLastWall, c.push);
    // Taken once on entry, again only after the 1.5 s cooldown.
    hen->transform().setPosition(c.chicken * -1);
    // The position is mirrored, so a push worked out anew would change the sign of its 0.9 part;
    // the unchanged value shows that the first was kept.
    hen->OnTriggerStay(*box);
    fixtures::expectNear(hen->lastDirectionsOfLastWall, c.push);
    hen->OnTriggerExit(*box);
    EXPECT_FALSE(hen->isThisChickenOnEdge);
    // Leaving the wall clears the push at once, without waiting for the cooldown.
    fixtures::expectNear(hen->lastDirectionsOfLastWall, {0, 0});
    Destroy(chaser->gameObject());
    Destroy(hen->gameObject());
    Destroy(wall);
    engine->step(1);
  }
}

// No chaser is ever set on this hen, so the side has to come from seat 1's pawn, at x = 5.
TEST_F(ChickenTest, AChickenOnAnEdgeIsPushedEvenAfterTheEndAndNeverChasedBeforeReadsSeatOne) {
  match(2, true);
  player<ChickenController>(1, {5, 0, 0});
  auto* hen = chicken({0, 0, 0});
  hen->soccerPlayerForceFactor = 20;
  GameObject* wall = make("wallC_Trigger_Down");
  auto* box = wall->AddComponent<BoxCollider>();
  box->isTrigger = true;
  engine->step(1);
  // Set before the wall is touched, so both the push and the movement below happen after the game
  // is over.
  gc->chickenGameOver = true;
  hen->OnTriggerStay(*box);
  // Left of seat 1's pawn.
  fixtures::expectNear(hen->lastDirectionsOfLastWall, {-0.9f, 0.55f});
  engine->runFor(0.3);
  // The speed has the signs of the push: left, and away from the bottom wall.
  EXPECT_LT(hen->m_Rigidbody->velocity().x, -0.5f);
  EXPECT_GT(hen->m_Rigidbody->velocity().z, 0.3f);
}

// One hit more than the limit is made, with 0.15 s between hits so that each could sound on its
// own. The eleventh adds no play and the counter is at 0.
TEST_F(ChickenTest, AChickenSoundsItsFirstTenWallHitsOnly) {
  match(2, true);
  auto* hen = chicken({0, 0, 0});
  GameObject* wall = make("wallCollider_");
  engine->runFor(0.2);
  for (int i = 0; i < 11; ++i) {
    hen->OnCollisionEnter(touchBy(*wall));
    engine->runFor(0.15);
  }
  EXPECT_EQ(plays("wallHit"), 10u);
  EXPECT_EQ(hen->chickenWallHitCount, 0);
}

// releaseChicken() is called directly, without a carried chicken or a zone, so only the throw is
// tested.
TEST_F(ChickenTest, ADeliveredChickenIsThrownIntoTheBoatOfThatColourAndStays) {
  match(2, true);
  auto* p = player<ChickenController>(1);
  engine->step(1);
  // The sideways way of each throw for Blue, Red, Green and Yellow; Green's x is about 1.11 times
  // its z.
  const Vector3 ways[] = {{-1, 0, -1}, {1, 0, 1}, {2500.0f / 2250, 0, 1}, {1, 0, 1}};
  for (int colour = 0; colour < 4; ++colour) {
    SCOPED_TRACE(colour);
    p->releaseChicken(std::string(colorName(static_cast<PlayerColor>(colour))));
    engine->step(2);
    GameObject* thrown = copyOf(colour);
    ASSERT_TRUE(thrown);
    const Vector3 v = thrown->GetComponent<Rigidbody>()->velocity();
    // Velocities are compared as a ratio to the size of z, which leaves out the strength of the
    // throw and the drag, since drag slows both axes alike. The sign of z itself is not checked.
    EXPECT_NEAR(v.x / std::fabs(v.z), ways[colour].x / std::fabs(ways[colour].z), 0.01f);
    EXPECT_GT(v.y, 0) << "tossed up";
    EXPECT_GT(thrown->transform().position().y, releasePoint(colour)->transform().position().y + 1.5f);
  }
  // Long enough to show that a landed chicken is not cleared away: one copy of each colour is
  // left.
  engine->runFor(5);
  for (int colour = 0; colour < 4; ++colour) EXPECT_EQ(copiesOf(colour), 1);
}

}  // namespace
