// What Chicken and Basketball share: who may grab and deliver, one grab of a takeable that
// two players reach at once, points for the zone's colour, the death with respawn, and the
// bots' search and aim. Each case runs for both games.
#include <gtest/gtest.h>

#include "tests/game/minigames/joystick/carry_fixture.h"

using namespace eng;
using carrytest::BasketballController;
using carrytest::ChickenController;

namespace {

// The base depends on no type parameter, but the suite does, so the test bodies reach inherited
// members through this->.
template <class P>
class CarryBoth : public carrytest::CarryTest {
 protected:
  // Reads the current score of seats 1 to 4 from the fields of the game under test. The array is a
  // fresh copy on each call, so call again after a delivery.
  int score(int seat) {
    if constexpr (std::is_same_v<P, ChickenController>) {
      const int s[] = {gc->chicken1_Score, gc->chicken2_Score, gc->chicken3_Score, gc->chicken4_Score};
      return s[seat - 1];
    } else {
      const int s[] = {gc->basketball1_Score, gc->basketball2_Score, gc->basketball3_Score, gc->basketball4_Score};
      return s[seat - 1];
    }
  }
};
using Games = ::testing::Types<ChickenController, BasketballController>;
// Every TYPED_TEST below is built and run once for each type in Games, with TypeParam as the pawn
// class.
TYPED_TEST_SUITE(CarryBoth, Games);

// Each case sets the pawn's state by hand, delivers one touch and looks at what is left. A grab
// takes three things at once: an empty hand, no cooldown, and either a pressed stick or a seat
// that no person plays.
TYPED_TEST(CarryBoth, AGrabNeedsAFreeHandAndAPressedStickOrABot) {
  struct Case {
    const char* what;
    int players, seat;
    bool pressed, carrying, cooling;
    bool grabs;
  };
  // Seat 3 in a one-player match is a bot, so it grabs with its key at 0, while seat 2 in a
  // two-player match is a person and has to press.
  const Case cases[] = {
      {"seat 1 steering", 1, 1, true, false, false, true},
      {"seat 1 with its stick centred", 1, 1, false, false, false, false},
      {"a solo bot whatever its keys", 1, 3, false, false, false, true},
      {"a second person steering", 2, 2, true, false, false, true},
      {"a second person not steering", 2, 2, false, false, false, false},
      {"a full hand", 2, 1, true, true, false, false},
      {"during the cooldown after a delivery", 2, 1, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    this->match(c.players, true);
    auto* p = this->template player<TypeParam>(c.seat);
    auto* t = this->template takeable<TypeParam>({0, 0, 3});
    // The reference turns empty once its object is destroyed, which is how the test sees a grab;
    // that is why a step follows the touch.
    Ref<GameObject> taken = &t->gameObject();
    this->engine->step(1);
    Prefs::SetInt(key::joysticks[static_cast<size_t>(c.seat - 1)].isPressed, c.pressed ? 1 : 0);
    // Sets the hand as full without showing the marker. In the full-hand case the marker must
    // therefore stay hidden, which shows that no second grab ran.
    p->isStealGotMoney = c.carrying;
    p->isThisChickenCanGrabANewChicken = !c.cooling;
    p->OnCollisionEnter(this->touchBy(t->gameObject()));
    this->engine->step(1);
    EXPECT_EQ(!taken, c.grabs) << "a grabbed one is gone";
    EXPECT_EQ(p->isStealGotMoney, c.grabs || c.carrying);
    EXPECT_EQ(p->thisMoneyBag->activeSelf(), c.grabs);
    Destroy(p->gameObject());
    // After a grab there is nothing left to destroy.
    if (taken) Destroy(taken);
    // Preferences outlive the pawn, so a key left pressed would leak into the next case.
    Prefs::SetInt(key::joysticks[static_cast<size_t>(c.seat - 1)].isPressed, 0);
    this->engine->step(1);
  }
}

// The flag decides whose touch makes a bump: at 0 another seat's pawn, at 1 the object named
// Sumo_3_Multiplayer, at 2 neither.
TYPED_TEST(CarryBoth, OnlineOnlyTheOnlinePawnsBumpAndNothingIsGrabbed) {
  struct Case {
    int online;
    size_t seatBumps, onlineBumps;
  };
  for (Case c : {Case{0, 1, 0}, Case{1, 0, 1}, Case{2, 0, 0}}) {
    SCOPED_TRACE("online flag " + std::to_string(c.online));
    this->match(2, true);
    auto* p = this->template player<TypeParam>(1);
    auto* other = this->template player<TypeParam>(2, {3, 0, 0});
    GameObject* online = this->make("Sumo_3_Multiplayer");
    this->engine->runFor(0.2);  // past the bump's throttle
    Prefs::SetInt(key::isMultiplayer_, c.online);
    // Plays add up over the three cases, so each case counts from its own start. With flag 1 the
    // difference is 0 after the seat pawn's touch and 1 after the online one.
    const size_t before = this->plays("bump");
    p->OnCollisionEnter(this->touchBy(other->gameObject()));
    EXPECT_EQ(this->plays("bump") - before, c.seatBumps);
    this->engine->runFor(0.2);  // past the bump's throttle
    p->OnCollisionEnter(this->touchBy(*online));
    EXPECT_EQ(this->plays("bump") - before, c.seatBumps + c.onlineBumps);
    if (c.online != 0) {
      // Seat 1 is steering with an empty hand, which would be enough offline, so the online flag
      // alone stops this grab.
      Prefs::SetInt(key::joysticks[0].isPressed, 1);
      auto* t = this->template takeable<TypeParam>({0, 0, 3});
      p->OnCollisionEnter(this->touchBy(t->gameObject()));
      EXPECT_FALSE(p->isStealGotMoney) << "no grab online";
      Prefs::SetInt(key::joysticks[0].isPressed, 0);
    }
    // Back to offline before the next case builds its match and pawns.
    Prefs::SetInt(key::isMultiplayer_, 0);
  }
}

// With one person in the match seats 2 and 3 are bots, so neither needs a pressed stick and both
// touches would qualify on their own.
TYPED_TEST(CarryBoth, TwoPlayersReachingOneTakeableInTheSameStepGetItOnce) {
  this->match(1, true);
  auto* bot2 = this->template player<TypeParam>(2, {-3, 0, 0});
  auto* bot3 = this->template player<TypeParam>(3, {3, 0, 0});
  auto* t = this->template takeable<TypeParam>({0, 0, 0});
  this->engine->step(1);
  // Both contacts arrive before the grabbed one is gone at the end of the frame.
  bot2->OnCollisionEnter(this->touchBy(t->gameObject()));
  // The takeable still exists at this point, so the second bot can be turned away only by the mark
  // that the first grab left on it.
  bot3->OnCollisionEnter(this->touchBy(t->gameObject()));
  EXPECT_TRUE(t->isThisChickenGrabbed);
  EXPECT_TRUE(bot2->isStealGotMoney);
  EXPECT_FALSE(bot3->isStealGotMoney);
  EXPECT_FALSE(bot3->thisMoneyBag->activeSelf());
}

// Carries one pawn through a whole chain of deliveries: refused without steering, scored once,
// refused in the cooldown, scored again, and refused after elimination. The order matters, since
// each step starts from the state the last one left.
TYPED_TEST(CarryBoth, ADeliveryScoresTheZonesColourOnceWhoeverBringsIt) {
  this->match(2, true);
  auto* red = this->template player<TypeParam>(2);
  this->engine->runFor(0.2);
  red->isStealGotMoney = true;
  red->thisMoneyBag->SetActive(true);
  // A person who stops steering in the zone delivers nothing.
  red->OnTriggerStay(this->zone(2));
  EXPECT_EQ(this->score(3), 0);
  // Seat 2 is a person in this match, so its stick has to be held for a delivery; it stays held to
  // the end of the test.
  this->stick(2, {0, 1});
  red->OnTriggerStay(this->zone(2));  // Green's zone
  red->OnTriggerStay(this->zone(2));  // the next step: nothing left to deliver
  // The point goes to seat 3 because the zone is Green; seat 2, which brought it, gets none.
  EXPECT_EQ(this->score(3), 1);
  EXPECT_EQ(this->score(2), 0);
  EXPECT_FALSE(red->isStealGotMoney);
  EXPECT_FALSE(red->thisMoneyBag->activeSelf());
  this->engine->step(1);
  EXPECT_EQ(this->copiesOf(2), 1) << "one lands in Green's zone";
  // For a second the pawn can neither grab nor deliver again.
  EXPECT_FALSE(red->isThisChickenCanGrabANewChicken);
  EXPECT_FALSE(red->isThisChickenCanThrowChicken);
  // The hand is filled directly, past the grab rules, so the cooldown alone can refuse Blue's
  // zone.
  red->isStealGotMoney = true;
  red->OnTriggerStay(this->zone(0));
  EXPECT_EQ(this->score(1), 0);
  // The game's waits are divided by 1.4 to get the seconds that runFor takes: the one-second
  // cooldown ends after about 0.71 s, and 0.05 s is margin.
  this->engine->runFor(1.0 / 1.4 + 0.05);
  EXPECT_TRUE(red->isThisChickenCanGrabANewChicken);
  red->OnTriggerStay(this->zone(0));
  EXPECT_EQ(this->score(1), 1);
  // An eliminated pawn keeps what it carries and delivers nothing.
  this->engine->runFor(1);
  // The second delivery's cooldown has lapsed by now, so what refuses this one is the elimination.
  red->isStealGotMoney = true;
  red->DestroyTank();
  red->OnTriggerStay(this->zone(1));
  EXPECT_EQ(this->score(2), 0);
  EXPECT_TRUE(red->isStealGotMoney);
}

// Runs once with seat 2 as a bot in a solo match and once with seat 3 as a person among three,
// because the control's collider comes back in the second match only.
TYPED_TEST(CarryBoth, ADeathLosesTheCarriedOneAndTheRespawnComesThreeSecondsLater) {
  for (int players : {1, 3}) {
    SCOPED_TRACE(std::to_string(players) + " players");
    this->match(players, true);
    auto* p = this->template player<TypeParam>(players == 1 ? 2 : 3, {0, 0, 0});
    p->tankControlButton = this->make("Control");
    p->tankControlButton->template AddComponent<BoxCollider>();
    this->engine->runFor(0.2);
    p->isStealGotMoney = true;
    // Moves away from the start at the origin, so that the respawn place can't be mistaken for it.
    p->transform().setPosition({4, 0, 2});
    const size_t coins = this->plays("coins");
    p->deadSteal();
    // A second death would play the coins again; the count below allows one play.
    p->deadSteal();  // ignored while dead
    EXPECT_FALSE(p->sumoActive);
    EXPECT_TRUE(p->isStealDead);
    EXPECT_FALSE(p->isStealGotMoney);
    EXPECT_EQ(this->plays("coins"), coins + 1);
    EXPECT_FALSE(p->tankControlButton->template GetComponent<BoxCollider>()->enabled());
    p->transform().setPosition({6, 0, 2});  // it slid on a little
    // Three game seconds are about 2.14 s here. The pawn must still be dead at about 2.04 s and
    // back at about 2.24 s, which pins the wait from both sides.
    this->engine->runFor(3 / 1.4 - 0.1);
    EXPECT_TRUE(p->isStealDead);
    this->engine->runFor(0.2);
    EXPECT_FALSE(p->isStealDead);
    EXPECT_TRUE(p->sumoActive);
    // Chickens come back where they fell, basketballers where they lie.
    const Vector3 back = std::is_same_v<TypeParam, ChickenController> ? Vector3{4, 0, 2} : Vector3{6, 0, 2};
    fixtures::expectNear(p->transform().position(), back);
    // A solo match's controls stay as they are.
    EXPECT_EQ(p->tankControlButton->template GetComponent<BoxCollider>()->enabled(), players != 1);
    Destroy(p->gameObject());
    this->engine->step(1);
  }
}

// The bot is watched through its aim: first towards a takeable, then, once its hand is filled,
// towards its score point.
TYPED_TEST(CarryBoth, BotsChaseTheFirstFreeOneAndBringItToTheirScorePoint) {
  this->match(1, true);
  auto* bot = this->template player<TypeParam>(3, {0, 0, 0});
  // The first one is nearer, 10 units against 30, and was made earlier, so the bot picks the
  // second only if it skips those already grabbed.
  auto* first = this->template takeable<TypeParam>({0, 0, 10});
  auto* second = this->template takeable<TypeParam>({30, 0, 0});
  bot->m_Rigidbody->setMass(10);
  bot->m_Rigidbody->setDrag(5);
  this->engine->step(1);
  // Only the mark is set and the object stays in the scene, so the search has to read the mark.
  first->isThisChickenGrabbed = true;  // already taken by someone
  // The bot's loop is started by name; until then nothing here sets it searching.
  bot->StartCoroutine("AI_");
  this->engine->runFor(1.5);
  ASSERT_TRUE(bot->thisPlayer_TargetChicken);
  EXPECT_EQ(bot->thisPlayer_TargetChicken.get(), &second->gameObject());
  this->engine->runFor(1);
  // Stick x and y stand for world x and z, so a target at (30, 0, 0) seen from the origin gives an
  // aim of about (1, 0).
  fixtures::expectNear(bot->lastDirectionsFor_AI_Player_3, {1, 0}, 0.05f);
  // Index 2 holds the keys of seat 3: the bot's aim is written where a person's stick would be.
  EXPECT_NEAR(Prefs::GetFloat(key::joysticks[2].x), bot->lastDirectionsFor_AI_Player_3.x, 1e-5);
  EXPECT_NEAR(Prefs::GetFloat(key::joysticks[2].y), bot->lastDirectionsFor_AI_Player_3.y, 1e-5);
  EXPECT_EQ(Prefs::GetInt(key::joysticks[2].isPressed), 0) << "bots never press";
  // Carrying, it heads for its colour's score point.
  bot->isStealGotMoney = true;
  // 500 units straight behind, so far that a little sideways drift hardly bends the aim and y must
  // come close to -1.
  bot->greenScorePoint->transform().setPosition(bot->transform().position() + Vector3{0, 0, -500});
  this->engine->runFor(4);
  EXPECT_LT(bot->lastDirectionsFor_AI_Player_3.y, -0.9f);
  // Seat 1 never searches.
  auto* human = this->template player<TypeParam>(1);
  EXPECT_FALSE(human->Find_UngrabbedChicken());
}

}  // namespace
