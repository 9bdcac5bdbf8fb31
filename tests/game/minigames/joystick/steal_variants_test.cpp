// The Steal pawn's variants in their scenes: Camping's woods and campfires, Seed's mounds and
// plants, WreckedShip's castaways, crashes and engine; and what two pawns reach in one step.
#include <set>

#include "engine/media/renderers.h"
#include "game/cosmetics/character_rig.h"
#include "game/cosmetics/in_game_customization.h"
#include "game/minigames/joystick/steal_props.h"
#include "tests/fixtures/engine_fixture.h"
#include "tests/game/minigames/joystick/steal_fixture.h"

namespace {

using eng::Vector3;
using game::joystick::rescueGuyController;
using game::match::GameController;
using stealtest::StealController;
using stealtest::StealTest;

// Puts Steal pawns on chosen spots in the Camping, Seed and WreckedShip scenes, steps the engine a
// little and reads scores, carried flags and scene objects. The fixture starts a scene and
// thief(seat) gives each seat's controller; seat 1's also holds the shared lists and counters, so
// tests call it the keeper. Contested pickups are checked by sums over seats, since which pawn
// wins a tie is left open. The wreck tests share a set-up that waits for go.
int total(const GameController& gc) { return gc.steal1_Score + gc.steal2_Score + gc.steal3_Score + gc.steal4_Score; }

// Every object of that name at the top of the scene (copies left on their own).
std::vector<eng::GameObject*> loose(std::string_view name) {
  // The name must match exactly and the object must have no parent, so a rotor still attached to a
  // flying helicopter is not counted.
  std::vector<eng::GameObject*> out;
  for (eng::Transform* t : eng::FindObjectsOfType<eng::Transform>())
    if (t->gameObject().name == name && !t->parent()) out.push_back(&t->gameObject());
  return out;
}

// The texture on a figure's body.
std::shared_ptr<eng::Texture2D> jersey(const eng::GameObject& figure) {
  // Gives null when the body or its skinned renderer is missing, so callers test the result before
  // they compare it.
  eng::Transform* body = figure.transform().Find(game::cosmetics::kBody);
  auto* skin = body ? body->GetComponent<eng::SkinnedMeshRenderer>() : nullptr;
  return skin ? skin->material().mainTexture : nullptr;
}

// Looks only at the renderer's enabled flag: a hidden figure can still exist and be found. A
// figure without a body counts as hidden.
bool shown(const eng::GameObject& figure) {
  eng::Transform* body = figure.transform().Find(game::cosmetics::kBody);
  auto* skin = body ? body->GetComponent<eng::SkinnedMeshRenderer>() : nullptr;
  return skin && skin->enabled();
}

// ---- Camping -----------------------------------------------------------------------------------------------

TEST_F(StealTest, WoodsFallInsideTheClearingOneAfterAnotherFromTheFirstDelay) {
  start({"Camping", 2});
  StealController& keeper = thief(1);
  // The stored flag reads 0 until the first wood has fallen and 1 after it.
  EXPECT_EQ(storedInt(key::woodSpawnerStartInit), 0);
  // 2.4 s stops just short of the earliest fall at 2.5 s; the wait of up to 1.2 s below then
  // reaches 3.6 s, just past the latest at 3.5 s.
  runFor(2.4);
  EXPECT_TRUE(keeper.Woods.empty()) << "the first comes 2.5 to 3.5 s after the start";
  ASSERT_TRUE(runUntil([&] { return !keeper.Woods.empty(); }, 1.2));
  EXPECT_EQ(storedInt(key::woodSpawnerStartInit), 1);
  runFor(20);
  // Over these 20 s the bounds allow from five to twenty more woods on top of the first, which is
  // one every four seconds up to one a second.
  EXPECT_GE(keeper.Woods.size(), 6u);
  EXPECT_LE(keeper.Woods.size(), 21u);
  for (const auto& w : keeper.Woods) {
    // An empty reference in the list must stop the test here, before the name and position are
    // read through it.
    ASSERT_TRUE(w);
    EXPECT_EQ(w->name, "FireWood_");
    const Vector3 p = w->transform().position();
    EXPECT_GE(p.x, -111.5f);
    EXPECT_LE(p.x, 5.5f);
    EXPECT_GE(p.z, -137.5f);
    EXPECT_LE(p.z, -85.5f);
  }
}

// Both pawns touch the same log before either pickup has been seen by the other, so the wood has
// to be claimed by the first one handled.
TEST_F(StealTest, AWoodTwoCampersTouchInOneStepGoesToOneOfThem) {
  start({"Camping", 4});
  StealController& keeper = thief(1);
  ASSERT_TRUE(runUntil([&] { return !keeper.Woods.empty(); }, 4));
  // A copy of the reference, because the list loses its entry on pickup; it turns false once the
  // object is destroyed.
  const eng::Ref<eng::GameObject> wood = keeper.Woods.front();
  const Vector3 w = wood->transform().position();
  // One on each end of the log, both touching it in the same step.
  put(1, {w.x - 3.6f, 0, w.z});
  // Mirrors seat 1 about the log, which leaves the two pawns 7.2 apart.
  put(2, {w.x + 3.6f, 0, w.z});
  engine->step(2);
  // The two flags add up as integers: 0 would mean nobody got the wood, 2 that it was handed out
  // twice.
  EXPECT_EQ(thief(1).isStealGotMoney + thief(2).isStealGotMoney, 1);
  EXPECT_EQ(plays("takeWoodSound"), 1u);
  EXPECT_TRUE(keeper.Woods.empty());
  EXPECT_FALSE(wood) << "taken away";
}

// The point goes to the fire's colour, while the size the fire settles at comes from the pawn that
// delivered.
TEST_F(StealTest, EachDeliveryMakesThatColoursFireFlareAndSettleByTheDeliverersCount) {
  GameController& gc = start({"Camping", 4});
  untilGo();
  StealController& blue = thief(1);
  // All the fires are reached through seat 1's controller, whatever their colour.
  eng::Transform& redFire = blue.woodFireParticle_Red->transform();
  const float base = game::joystick::kCampfireBase;
  // Sets the carried flag by hand instead of fetching a wood. Going back to the start takes the
  // pawn off the trigger, so that the next call enters it anew.
  auto deliverAtRed = [&] {
    blue.isStealGotMoney = true;
    put(1, at("boatTrigger_Red"));
    engine->step(2);
    put(1, blue.SumoStartPosition);
    engine->step(2);
  };
  deliverAtRed();
  EXPECT_EQ(gc.steal2_Score, 1) << "the fire's colour scores";
  EXPECT_EQ(gc.steal1_Score, 0);
  runFor(0.4);
  // Kept from the middle of the first flare, as the mark the restarted flare has to fall below.
  const float flaring = redFire.localScale().x;
  EXPECT_GT(flaring, base * 2);
  // A second delivery cuts the flare short and starts over from the base.
  deliverAtRed();
  // Had the second flare continued from the current size, the fire would not have dropped by a
  // quarter within these few steps.
  EXPECT_LT(redFire.localScale().x, flaring * 0.75f);
  runFor(0.75 + 2.44 + 0.2);
  // After two deliveries blue's count stands at 1.3, so the red fire rests at 1.3 times the base
  // size.
  EXPECT_NEAR(redFire.localScale().x, base * 1.3f, 1e-3);
  EXPECT_NEAR(blue.woodIncreaseCount, 1.3f, 1e-5);
  EXPECT_NEAR(blue.woodFireParticle_Blue->transform().localScale().x, base, 1e-5) << "the other fires stay";
  EXPECT_EQ(gc.steal2_Score, 2);
}

TEST_F(StealTest, BotsAllMakeForTheFirstWoodNobodyHasTaken) {
  start({"Camping", 1});
  untilGo();
  StealController& keeper = thief(1);
  // Up to 4 s, because there is nothing to target before the first wood falls.
  ASSERT_TRUE(runUntil([&] { return bool(thief(2).thisPlayer_TargetWood); }, 4));
  for (int seat = 2; seat <= 4; ++seat) {
    StealController& bot = thief(seat);
    ASSERT_TRUE(runUntil([&] { return bool(bot.thisPlayer_TargetWood) || bot.isStealGotMoney; }, 3)) << seat;
    // A bot that already carries its wood has no target left to compare, and front() needs a list
    // that is not empty.
    if (!bot.isStealGotMoney && !keeper.Woods.empty()) {
      EXPECT_EQ(bot.thisPlayer_TargetWood.get(), keeper.Woods.front().get());
    }
  }
  // The human seat never searches.
  EXPECT_FALSE(keeper.Find_UngrabbedWood());
}

// ---- Seed ---------------------------------------------------------------------------------------------------

TEST_F(StealTest, AMoundTwoFarmersReachInOneStepIsPlantedOnceAndAPlantRises) {
  GameController& gc = start({"Seed", 4});
  engine->step(1);
  // Has to hold before front() below is read; it is also the number the later 14 is counted from.
  ASSERT_EQ(gc.seedCount, 15);
  StealController& keeper = thief(1);
  const eng::Ref<eng::GameObject> mound = keeper.Seeds.front();
  const Vector3 m = mound->transform().position();
  // The pawns stand one unit to either side of the mound's centre, both within reach of it.
  put(1, m + Vector3{-1, 0, 0});
  put(3, m + Vector3{1, 0, 0});
  engine->step(2);
  // The sum over all four seats shows that only one point was given; the next check shows that it
  // went to one of the two farmers.
  EXPECT_EQ(total(gc), 1);
  EXPECT_EQ(gc.steal1_Score + gc.steal3_Score, 1);
  EXPECT_EQ(keeper.Seeds.size(), 14u);
  EXPECT_EQ(plays("takeWoodSound"), 1u);
  EXPECT_FALSE(thief(1).isStealGotMoney) << "planting carries nothing";
  // The list drops the mound at once, but the object itself is checked only after one more step.
  engine->step(1);
  EXPECT_FALSE(mound) << "the mound is gone";
  eng::GameObject* plant = eng::GameObject::Find("SunflowerTemplate(Clone)");
  ASSERT_TRUE(plant);
  // After 0.6 s the plant has come to rest at height -3, straight above or below where the mound's
  // centre was.
  runFor(0.6);
  fixtures::expectNear(plant->transform().position(), {m.x, -3, m.z});
}

TEST_F(StealTest, ASeedMatchEndsWhenEveryMoundIsPlanted) {
  GameController& gc = start({"Seed", 2});
  untilGo();
  StealController& keeper = thief(1);
  int seat = 1;
  // The loop takes whichever mound is in front, so it ends only if every pass really removes one
  // from the list.
  while (!keeper.Seeds.empty()) {
    eng::GameObject& mound = *keeper.Seeds.front();
    put(seat, mound.transform().position());
    engine->step(2);
    // Takes the pawn off the field before the other one plants, so a planting cannot be credited
    // to the wrong seat.
    put(seat, thief(seat).SumoStartPosition);
    engine->step(1);
    // Swaps 1 and 2: 3 - 1 is 2 and 3 - 2 is 1. With 15 mounds seat 1 plants the odd ones, which
    // makes 8, and seat 2 the remaining 7.
    seat = 3 - seat;
  }
  EXPECT_EQ(gc.steal1_Score, 8);
  EXPECT_EQ(gc.steal2_Score, 7);
  ASSERT_TRUE(runUntil([&] { return endPanelShown(); }, 3));
  runFor(2);
  // Blue leads 8 to 7, so its banner is the one that must have slid to its resting height after
  // the 2 s.
  EXPECT_NEAR(eng::GameObject::Find("BlueWins")->transform().localPosition().y, 224, 0.5);
}

// ---- WreckedShip -------------------------------------------------------------------------------------------

class WreckTest : public StealTest {
 protected:
  // Waits for go, so the test bodies can move pawns and expect pickups straight away.
  void SetUp() override {
    start({"WreckedShip", 4});
    untilGo();
  }
  // Against the wreck's west side at depth z.
  Vector3 wreckSide(float z) const { return {-56 - 8 - 2.8f, 29, z}; }
  std::vector<eng::GameObject*> figures() { return eng::GameObject::FindGameObjectsWithTag("RescueGuys_"); }
};

TEST_F(WreckTest, CastawaysWearRandomJerseysOfTheForty) {
  auto* outfits = controller().IGCustomization.get();
  ASSERT_TRUE(outfits);
  std::set<const eng::Texture2D*> worn;
  for (eng::GameObject* f : figures()) {
    auto t = jersey(*f);
    ASSERT_TRUE(t) << f->name;
    bool ofBlue = false;
    // Compares the pointers: the jersey has to be the very texture object of the list, not a copy
    // that looks the same.
    for (const auto& j : outfits->Blue_formalar) ofBlue |= j == t;
    EXPECT_TRUE(ofBlue) << f->name;
    worn.insert(t.get());
  }
  EXPECT_EQ(figures().size(), 16u);
  // Sixteen draws may well repeat a jersey, so five different ones are enough to rule out a single
  // shared texture.
  EXPECT_GE(worn.size(), 5u) << "drawn, not one for all";
}

TEST_F(WreckTest, TouchingTheWreckTakesTheNextCastawayAboardDressedLikeThem) {
  StealController& blue = thief(1);
  StealController& keeper = thief(1);
  // Taken before the touch: the next-castaway counter starts at 0, so the front figure is the one
  // to go aboard.
  eng::GameObject* first = keeper.RescueGuys_.front().get();
  put(1, wreckSide(-10));
  engine->step(2);
  ASSERT_TRUE(blue.isStealGotMoney);
  EXPECT_EQ(keeper.totalRescueGuyCount, 15);
  EXPECT_EQ(keeper.nextRescuedGuyCount, 1);
  EXPECT_EQ(blue.currentCarryingRescue.get(), first);
  // The figure is only hidden, not destroyed, since the same object has to walk off at the pad
  // later.
  EXPECT_FALSE(shown(*first));
  EXPECT_TRUE(blue.thisMoneyBag->activeSelf());
  EXPECT_EQ(blue.thisMoneyBagRescue->GetComponent<eng::SkinnedMeshRenderer>()->material().mainTexture, jersey(*first));
  // Touching it again while carrying takes nobody.
  put(1, wreckSide(5));
  engine->step(2);
  EXPECT_EQ(keeper.totalRescueGuyCount, 15);

  // Any pad scores for the helicopter's own colour; the castaway walks off the release point.
  const Vector3 pad = at("boatTrigger_Green");
  // The pad gives x and z, while y stays at 29, the height the helicopters are placed at beside
  // the wreck.
  put(1, {pad.x, 29, pad.z});
  engine->step(2);
  // Seat 1 scores on the green pad, unlike in Camping, where the fire's colour gets the point.
  EXPECT_EQ(controller().steal1_Score, 1);
  EXPECT_EQ(controller().steal3_Score, 0);
  EXPECT_FALSE(blue.isStealGotMoney);
  fixtures::expectNear(first->transform().position(), {-119.1f, 26.3f, pad.z}, 0.05f);
  EXPECT_TRUE(shown(*first));
  const Vector3 from = first->transform().position();
  runFor(2);
  // The dot product measures only the way covered along the figure's facing: 2 units in 2 s, so it
  // walks forward at one unit a second.
  EXPECT_NEAR(eng::Vector3::Dot(first->transform().position() - from, first->transform().forward()), 2, 0.1);
}

TEST_F(WreckTest, TheLastCastawayGoesAboardOneHelicopterWhenTwoTouchTheWreckInOneStep) {
  StealController& keeper = thief(1);
  // Together the counters still make sixteen: one castaway left, and 15 is the index of the last
  // figure because the list counts from 0.
  keeper.totalRescueGuyCount = 1;
  keeper.nextRescuedGuyCount = 15;
  put(1, wreckSide(-10));
  // The east side, opposite wreckSide: x is -45.2 here and -66.8 there, both 10.8 from the wreck's
  // middle at -56.
  put(2, {-56 + 8 + 2.8f, 29, 10});
  engine->step(2);
  EXPECT_EQ(thief(1).isStealGotMoney + thief(2).isStealGotMoney, 1);
  // A double pickup would take this count below zero and push the next index past 16.
  EXPECT_EQ(keeper.totalRescueGuyCount, 0);
  EXPECT_EQ(keeper.nextRescuedGuyCount, 16);
  // The wreck is empty now.
  put(3, wreckSide(0));
  engine->step(2);
  EXPECT_FALSE(thief(3).isStealGotMoney);
}

TEST_F(WreckTest, AFigureNumberBeyondTheListIsLoggedAndHandsOutNobody) {
  StealController& keeper = thief(1);
  keeper.totalRescueGuyCount = 1;
  // Index 16 is one past the last valid one, 15, while the total still claims that somebody is
  // left to rescue.
  keeper.nextRescuedGuyCount = static_cast<int>(keeper.RescueGuys_.size());
  eng::Log::Capture log;
  put(1, wreckSide(-10));
  engine->step(2);
  EXPECT_TRUE(log.contains("no rescue figure 16", eng::LogLevel::Error));
  EXPECT_FALSE(thief(1).currentCarryingRescue);
  engine->step(10);  // the match goes on
}

TEST_F(WreckTest, HelicoptersThatTouchBothCrashLoseTheirCastawayAndComeBackAtTheirStart) {
  StealController& blue = thief(1);
  StealController& red = thief(2);
  put(1, wreckSide(-10));
  engine->step(2);
  ASSERT_TRUE(blue.isStealGotMoney);
  // Saved before the crash, because the carrier loses its castaway there and the figure is checked
  // again at the end.
  eng::GameObject* carried = blue.currentCarryingRescue.get();
  eng::Log::Capture log;
  // Well clear of the other two at their starts.
  put(1, {-80, 29, -15});
  // Five units from seat 1, close enough for the two helicopters to touch.
  put(2, {-80, 29, -10});
  engine->step(2);
  EXPECT_TRUE(blue.isStealDead);
  EXPECT_TRUE(red.isStealDead);
  EXPECT_TRUE(log.contains("Crash!"));
  EXPECT_FALSE(blue.isStealGotMoney);
  EXPECT_EQ(plays("Coin_spending"), 1u) << "only the one carrying";
  // The pawn keeps its model but lifts it 5000 above its usual local height of 10, out of sight;
  // the respawn brings it back to 10.
  fixtures::expectNear(blue.transform().Find("small_heli_Model")->localPosition(), {0, 5010, 0});
  // Each leaves a falling helicopter and its two rotors.
  std::vector<eng::GameObject*> pieces = loose("small_heli_Model(Clone)");
  EXPECT_EQ(pieces.size(), 2u);
  // Counted at the top of the scene, so these rotors have come off and fall by themselves.
  EXPECT_EQ(loose("rotor_main").size(), 2u);
  EXPECT_EQ(loose("rotor_tail").size(), 2u);
  ASSERT_FALSE(pieces.empty());
  const float fallFrom = pieces.front()->transform().position().y;
  runFor(1);
  EXPECT_LT(pieces.front()->transform().position().y, fallFrom - 2);
  // Makes 3.2 s with the second before, a little more than the three seconds the crash lasts.
  runFor(2.2);
  for (int seat : {1, 2}) {
    StealController& t = thief(seat);
    EXPECT_FALSE(t.isStealDead) << seat;
    fixtures::expectNear(t.transform().position(), t.SumoStartPosition, 0.05f);
    fixtures::expectNear(t.transform().Find("small_heli_Model")->localPosition(), {0, 10, 0});
  }
  EXPECT_FALSE(shown(*carried)) << "the castaway is lost";
  // The lost castaway does not go back to the wreck, so the count stays at 15 instead of returning
  // to 16.
  EXPECT_EQ(thief(1).totalRescueGuyCount, 15);
  EXPECT_TRUE(loose("small_heli_Model(Clone)").empty()) << "the wrecks go after three seconds";
  EXPECT_TRUE(loose("rotor_main").empty());
}

}  // namespace

namespace {

TEST_F(StealTest, TheHelicopterEngineFollowsTheStickAndIsSilentBeforeGo) {
  start({"WreckedShip", 1});
  engine->step(2);
  StealController& blue = thief(1);
  // Before go the engine sound is held at volume 0, below even the 0.1 it idles at during the
  // match.
  EXPECT_FLOAT_EQ(blue.st->volume, 0);
  EXPECT_FLOAT_EQ(blue.st->pitch, 0.5f);
  untilGo();
  runFor(0.7);
  // The bots stop thinking and keep one direction each.
  for (int seat = 2; seat <= 4; ++seat) thief(seat).StopCoroutine("AI_");
  // This holds only because the bots' thinking has been stopped; a running bot would choose
  // directions of its own.
  thief(2).lastDirectionsFor_AI_Player_2 = {-0.7f, -0.7f};  // only a component above 0.01 counts
  thief(3).lastDirectionsFor_AI_Player_3 = {0.6f, 0};
  thief(4).lastDirectionsFor_AI_Player_4 = {};
  engine->input().keyDown(eng::KeyCode::D);
  runFor(1.2);
  // Level 0.5 goes with volume 0.15 and pitch 1. Seat 3 reaches the same level from a stick of
  // 0.6, so the level does not grow with the deflection.
  EXPECT_NEAR(blue.engineLevel, 0.5f, 1e-4);
  EXPECT_NEAR(blue.st->volume, 0.15f, 1e-4);
  EXPECT_NEAR(blue.st->pitch, 1.0f, 1e-4);
  EXPECT_NEAR(thief(2).engineLevel, 0, 1e-4);
  EXPECT_NEAR(thief(3).engineLevel, 0.5f, 1e-4);
  EXPECT_NEAR(thief(4).engineLevel, 0, 1e-4);
  // The helicopter flew with its pawn.
  EXPECT_GT(blue.transform().position().x, blue.SumoStartPosition.x + 5);
  // The model keeps its local place, so the distance covered above comes from the pawn and not
  // from the model drifting away.
  fixtures::expectNear(blue.transform().Find("small_heli_Model")->localPosition(), {0, 10, 0});
  engine->input().keyUp(eng::KeyCode::D);
  runFor(0.5);
  // Half a second into a fall that takes one second from 0.5 to 0, so 0.25 is left.
  EXPECT_NEAR(blue.engineLevel, 0.5f - 0.5f * 0.5f, 0.03f) << "falling over a second";
  runFor(0.7);
  // By now 1.2 s have passed since the key went up, so the level is back at 0 and the volume at
  // its idle 0.1.
  EXPECT_NEAR(blue.st->volume, 0.1f, 1e-4);
  EXPECT_EQ(plays("sumoWalkSound"), 0u) << "helicopters make no steps";
}

}  // namespace
