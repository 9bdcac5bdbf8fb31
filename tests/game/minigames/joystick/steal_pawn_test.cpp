// The Steal pawn in the Steal and Street scenes: the money's pick-up and delivery, deaths in the
// traffic with their respawns, leaving the play area, the bus that leaves with one player, and
// the bot that heads for the money and back.
#include "engine/physics/colliders.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "tests/fixtures/engine_fixture.h"
#include "tests/game/minigames/joystick/steal_fixture.h"

namespace {

using game::match::GameController;
using stealtest::StealController;
using stealtest::StealTest;

int score(const GameController& gc, int seat) {
  const int* s[] = {&gc.steal1_Score, &gc.steal2_Score, &gc.steal3_Score, &gc.steal4_Score};
  return *s[seat - 1];
}

// A trigger of that name where the test wants one, as the traffic's cars are.
eng::GameObject* triggerAt(const std::string& name, eng::Vector3 at) {
  eng::GameObject* g = eng::GameObject::Create(name);
  g->transform().setPosition(at);
  auto* box = g->AddComponent<eng::BoxCollider>();
  box->size = {3, 3, 3};
  box->center = {0, 1.5f, 0};
  box->isTrigger = true;
  return g;
}

// ---- Steal: the money and the boats ------------------------------------------------------------------

struct DeliveryCase {
  const char* boat;
  bool carrying;
  std::array<int, 4> scores;
};

TEST_F(StealTest, MoneyScoresForTheColourOfTheBoatItIsBroughtTo) {
  const DeliveryCase cases[] = {
      {"boatTrigger_Blue", true, {1, 0, 0, 0}},
      {"boatTrigger_Yellow", true, {0, 0, 0, 1}},
      {"boatTrigger_Red", false, {0, 0, 0, 0}},
  };
  for (const DeliveryCase& c : cases) {
    SCOPED_TRACE(c.boat + std::string(c.carrying ? " with money" : " without"));
    GameController& gc = start({"Steal", 4});
    untilGo();
    StealController& blue = thief(1);
    if (c.carrying) {
      // The sacks give a load on every visit and stay where they are.
      put(1, at("BagSide_1") - eng::Vector3{0, 0, 0.8f});
      runFor(0.1);
      ASSERT_TRUE(blue.isStealGotMoney);
      EXPECT_TRUE(blue.thisMoneyBag->activeSelf());
      EXPECT_TRUE(blue.blueScoreIndicator->activeSelf());
      EXPECT_EQ(plays("cashSound"), 1u);
    }
    put(1, at(c.boat) - eng::Vector3{0, 2.5f, 0});
    runFor(0.1);
    for (int seat = 1; seat <= 4; ++seat) EXPECT_EQ(score(gc, seat), c.scores[static_cast<size_t>(seat - 1)]) << seat;
    EXPECT_FALSE(blue.isStealGotMoney);
    EXPECT_FALSE(blue.thisMoneyBag->activeSelf());
    EXPECT_FALSE(blue.blueScoreIndicator->activeSelf());
    EXPECT_TRUE(eng::GameObject::Find("Bag"));
  }
}

// ---- deaths in the traffic -------------------------------------------------------------------------------

struct TrafficCase {
  const char* type;
  const char* car;
  bool comesBackWhereHit;
};

TEST_F(StealTest, ACarKnocksAThiefOutForThreeSecondsAndTheMoneyIsLost) {
  const TrafficCase cases[] = {{"Steal", "car_Left", true}, {"Street", "car_Body", false}};
  for (const TrafficCase& c : cases) {
    SCOPED_TRACE(c.type);
    GameController& gc = start({c.type, 4});
    untilGo();
    StealController& red = thief(2);
    const eng::Vector3 home = red.SumoStartPosition;
    const eng::Quaternion facing = red.SumoStartRotation;
    const eng::Ref<eng::GameObject> firstCharacter = red.lastCreatedDummySumo;
    red.isStealGotMoney = true;
    const eng::Vector3 hit = home + eng::Vector3{4, 0, 2};
    eng::GameObject* car = triggerAt(c.car, hit);
    put(2, hit);
    red.transform().setRotation(eng::Quaternion::Euler({0, 33, 0}));
    engine->step(2);
    eng::Destroy(car);
    EXPECT_TRUE(red.isStealDead);
    EXPECT_FALSE(red.sumoActive);
    EXPECT_FALSE(red.isStealGotMoney);
    EXPECT_EQ(plays("Coin_spending"), 1u);
    EXPECT_TRUE(red.m_Rigidbody->isKinematic());
    EXPECT_TRUE(red.deathParticleFX->activeSelf());
    // While down it neither delivers nor dies again.
    red.isStealGotMoney = true;
    red.deadSteal();
    put(2, c.comesBackWhereHit ? at("boatTrigger_Red") - eng::Vector3{0, 2.5f, 0} : at("busBody"));
    runFor(0.5);
    EXPECT_EQ(score(gc, 2), 0);
    red.isStealGotMoney = false;
    put(2, hit);
    runFor(2.3);
    EXPECT_TRUE(red.isStealDead) << "still down before three seconds";
    ASSERT_TRUE(runUntil([&] { return !red.isStealDead; }, 0.4));
    EXPECT_TRUE(red.sumoActive);
    EXPECT_FALSE(red.m_Rigidbody->isKinematic());
    fixtures::expectNear(red.transform().position(), c.comesBackWhereHit ? hit : home, 0.05f);
    EXPECT_NEAR(eng::Quaternion::Angle(red.transform().rotation(), facing), 0, 0.5);
    EXPECT_NE(red.lastCreatedDummySumo.get(), firstCharacter.get()) << "a fresh character";
    EXPECT_EQ(plays("Coin_spending"), 1u);
  }
}

TEST_F(StealTest, LeavingThePlayAreaIsForTheRestOfTheMatch) {
  start({"Steal", 4});
  untilGo();
  put(3, {-72, 0, 300});
  engine->step(2);
  EXPECT_FALSE(thief(3).sumoActive);
  runFor(5);
  EXPECT_FALSE(thief(3).sumoActive);
  EXPECT_FALSE(thief(3).isStealDead);
}

// ---- Street: the bus ------------------------------------------------------------------------------------

TEST_F(StealTest, TheBusLeavesWithTheFirstPlayerEvenWhenTwoReachItInOneStep) {
  GameController& gc = start({"Street", 4});
  untilGo();
  const eng::Vector3 bus = at("busBody");
  // Neither carries: the bus needs no money.
  put(2, bus + eng::Vector3{0, 0, -5});
  put(4, bus + eng::Vector3{0, 0, 5});
  engine->step(2);
  EXPECT_EQ(score(gc, 2) + score(gc, 4), 1);
  const int scorer = score(gc, 2) == 1 ? 2 : 4;
  EXPECT_GT(thief(scorer).transform().position().y, 1000) << "taken out of the play area";
  EXPECT_TRUE(object("exitBus").GetComponent<eng::TweenPosition>()->enabled()) << "the bus drives off";
  ASSERT_TRUE(runUntil([&] { return gc.stealGameOver; }, 1));
  runFor(4);
  EXPECT_GT(at("exitBus").z, 100);
}

TEST_F(StealTest, TheBusHazardLightsBlinkEveryHalfSecond) {
  start({"Street", 2});
  eng::GameObject& lights = object("4Flashers");
  engine->step(1);
  int changes = 0;
  bool was = lights.activeSelf();
  const double from = gameTime();
  while (gameTime() < from + 3) {
    engine->step(1);
    if (lights.activeSelf() != was) ++changes;
    was = lights.activeSelf();
  }
  EXPECT_NEAR(changes, 6, 1);
}

// ---- the bot ----------------------------------------------------------------------------------------------

TEST_F(StealTest, ABotTakesMoneyAtTheBankAndHeadsForItsOwnBoat) {
  start({"Steal", 1});
  engine->prefs().setInt(key::currentSelectedBots_Status, 2);
  untilGo();
  StealController& green = thief(3);
  ASSERT_TRUE(runUntil([&] { return green.isStealGotMoney; }, 6));
  EXPECT_FLOAT_EQ(green.soccerPlayerForceFactor, 55) << "hard bots push hardest";
  // Its aim turns to its own boat within the bot's pass.
  const eng::Vector3 boat = green.greenScorePoint->transform().position();
  ASSERT_TRUE(runUntil(
      [&] {
        const eng::Vector3 d = (boat - green.transform().position()).normalized();
        return (green.lastDirectionsFor_AI_Player_3 - eng::Vector2{d.x, d.z}).magnitude() < 0.15f;
      },
      3));
  const auto& keys = key::joysticks[2];
  EXPECT_FLOAT_EQ(engine->prefs().getFloat(keys.x), green.lastDirectionsFor_AI_Player_3.x)
      << "the aim is on the keys too";
}

// Knocked down by a car, a thief is out for three seconds: its seat's marker counts them down
// where it can be read, then gives way when the thief is back.
TEST_F(StealTest, AKnockedDownThiefsMarkerCountsTheSecondsToItsComeback) {
  start({"Steal", 2});
  untilGo();
  StealController& blue = thief(1);
  eng::GameObject& label = object("failLabel_1");
  auto* text = label.GetComponent<eng::UILabel>();
  const std::string word = text->text();
  blue.deadSteal();
  for (const char* left : {"3", "2", "1"}) {
    runFor(0.5);
    SCOPED_TRACE(left);
    EXPECT_TRUE(blue.isStealDead);
    EXPECT_TRUE(text->enabled());
    EXPECT_EQ(text->text(), left);
    EXPECT_GT(text->resolvedAlpha(), 0.9f) << "it stays readable";
    runFor(0.5);
  }
  ASSERT_TRUE(runUntil([&] { return !blue.isStealDead; }, 0.5));
  runFor(0.1);
  EXPECT_FALSE(text->enabled());
  EXPECT_EQ(text->text(), word);
}

}  // namespace
