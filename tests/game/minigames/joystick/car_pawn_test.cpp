// The car family on small scenes: checkpoints in order and laps for the car, the bike and the
// truck; the engine tone; crash sounds; Parking's spot, gate and pushes; the truck's wreck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/media/renderers.h"
#include "game/minigames/joystick/monster_truck_controller.h"
#include "game/minigames/joystick/motocross_controller.h"
#include "game/minigames/joystick/racing_controller2.h"
#include "tests/game/minigames/joystick/pawn_fixture.h"

using namespace eng;
using game::joystick::CarPawn;
using game::joystick::MonsterTruckController;
using game::joystick::MotoCrossController;
using game::joystick::RacingController2;

namespace {

// Drives the car, the bike and the truck through their trigger and collision handlers and reads
// scores, flags, sounds and velocities afterwards. A test sets up the match and its game type,
// builds vehicles, registers them with the controller where scoring matters, and runs a frame
// before touching anything. Handlers act at once on flags and sounds, while parking scores, pushes
// and the truck's game over are read only after further frames. Cooldowns, blinking and wrecks
// need time to pass, so those tests run the engine just beyond the expected delay.
class CarPawnTest : public pawntest::PawnTest {
 protected:
  // A vehicle with n checkpoint flags, its target list and a blinking model under "Car_".
  template <class P>
  P* vehicle(const std::string& prefix, int seat, size_t flags, Vector3 at = {}) {
    P* p = pawn<P>(prefix, seat, at);
    p->checkPoints.assign(flags, false);
    // There is one target more than there are flags, because the finish line needs its own. With 6
    // flags the list holds Target_0 to Target_6, and after three checkpoints the car aims at index
    // 3.
    for (size_t k = 0; k <= flags; ++k) p->checkpointObjList.emplace_back(make("Target_" + std::to_string(k)));
    GameObject* model = make("Car_", &p->gameObject());
    model->AddComponent<MeshRenderer>();
    // A renderer under the model that the lap blink must leave alone; the blink test finds it by
    // this path.
    make("Racing_WheelParticle", model)->AddComponent<MeshRenderer>();
    return p;
  }
  // No frame runs between the gates, so the handler sees them in exactly the listed order and
  // nothing but the handler can change the flags in between.
  void pass(CarPawn& car, const std::vector<std::string>& gates) {
    for (const std::string& g : gates) car.OnTriggerEnter(gate(g));
  }
  // Both ends are included: 1 to 3 gives CheckPoint_1, CheckPoint_2 and CheckPoint_3.
  static std::vector<std::string> checkpoints(int from, int to) {
    std::vector<std::string> out;
    for (int k = from; k <= to; ++k) out.push_back("CheckPoint_" + std::to_string(k));
    return out;
  }
};

TEST_F(CarPawnTest, ALapNeedsEveryCheckpointInOrderThenTheFinishLine) {
  struct Case {
    const char* what;
    std::vector<std::string> gates;
    int laps;
    std::vector<bool> flags;  // after the gates
  };
  auto plus = [](std::vector<std::string> a, std::vector<std::string> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // A checkpoint counts only when the one before it is set. In the out-of-order case 1 sets its
  // flag, 3 is ignored because 2 is missing, then 2 and 3 count, leaving three flags. Without the
  // first, 2 to 6 are all ignored. A finish with five flags keeps them, while a completed lap
  // clears all six, so a second touch of the line adds nothing.
  const Case cases[] = {
      {"five of six", plus(checkpoints(1, 5), {"FinishLine"}), 0, {true, true, true, true, true, false}},
      {"all six", plus(checkpoints(1, 6), {"FinishLine"}), 1, {false, false, false, false, false, false}},
      {"the finish twice after one lap", plus(checkpoints(1, 6), {"FinishLine", "FinishLine"}), 1,
       std::vector<bool>(6, false)},
      {"out of order, then in order", {"CheckPoint_1", "CheckPoint_3", "CheckPoint_2", "CheckPoint_3"}, 0,
       {true, true, true, false, false, false}},
      {"skipped ahead only", {"CheckPoint_1", "CheckPoint_3"}, 0, {true, false, false, false, false, false}},
      {"every one but the first", plus(checkpoints(2, 6), {"FinishLine"}), 0, std::vector<bool>(6, false)},
      {"a seventh is no checkpoint of the car", checkpoints(7, 7), 0, std::vector<bool>(6, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    match(2, true);
    playing(GameType::Racing);
    // Zeroed for each case, so a lap scored by an earlier one cannot be counted again here.
    gc->racing1_Score = 0;
    auto* car = vehicle<RacingController2>("Racing_", 1, 6);
    gc->Race_1C = car;
    engine->step(1);
    pass(*car, c.gates);
    EXPECT_EQ(gc->racing1_Score, c.laps);
    EXPECT_EQ(car->checkPoints, c.flags);
    Destroy(car->gameObject());
    engine->step(1);
  }
}

TEST_F(CarPawnTest, TheTargetFollowsTheCheckpointsAndALapBlinksTheCarThreeTimes) {
  match(2, true);
  playing(GameType::Racing);
  auto* car = vehicle<RacingController2>("Racing_", 1, 6);
  gc->Race_1C = car;
  engine->step(1);
  EXPECT_EQ(car->nextCheckpointObj.get(), car->checkpointObjList[0].get());
  pass(*car, checkpoints(1, 3));
  EXPECT_EQ(car->nextCheckpointObj.get(), car->checkpointObjList[3].get());
  pass(*car, checkpoints(4, 6));
  pass(*car, {"FinishLine"});
  auto* model = car->transform().Find("Car_")->gameObject().GetComponent<MeshRenderer>();
  auto* wheel = car->transform().Find("Car_/Racing_WheelParticle")->gameObject().GetComponent<MeshRenderer>();
  // The first off comes within the finish-line handler itself, before any frame has run.
  EXPECT_FALSE(model->enabled());
  EXPECT_TRUE(wheel->enabled()) << "the wheel particles stay lit";
  int offs = 0;
  // Starting from false leaves the off that is already under way uncounted. The loop therefore
  // sees only the second and third of the three offs, which is why 2 is expected.
  bool was = false;
  for (int i = 0; i < 60; ++i) {
    engine->step(1);
    if (!model->enabled() && was) ++offs;
    was = model->enabled();
  }
  EXPECT_EQ(offs, 2) << "off, on, off, on, off, on";
  EXPECT_TRUE(model->enabled());
  // The lap cleared the flags, so the target is back at the first checkpoint.
  EXPECT_EQ(car->nextCheckpointObj.get(), car->checkpointObjList[0].get());
}

TEST_F(CarPawnTest, TheBikeNeedsAllTenAndTheTruckFinishesWithoutAny) {
  match(2, true);
  auto* bike = vehicle<MotoCrossController>("MotoCross_", 1, 10);
  gc->MotoCross_1C = bike;
  // Same class and same gates as the first bike; only the length of the flag list differs, and a
  // lap needs the whole list set.
  auto* longer = vehicle<MotoCrossController>("MotoCross_", 2, 11, {0, 0, 10});
  gc->MotoCross_2C = longer;
  auto* truck = vehicle<MonsterTruckController>("MonsterTrucks_", 1, 8, {0, 0, 20});
  gc->MonsterTrucks_1C = truck;
  engine->step(1);
  pass(*bike, checkpoints(1, 9));
  pass(*bike, {"FinishLine"});
  EXPECT_EQ(gc->motoCross1_Score, 0) << "nine of ten";
  // The failed finish kept the nine flags, so the tenth checkpoint alone completes the set.
  pass(*bike, {"CheckPoint_10", "FinishLine"});
  EXPECT_EQ(gc->motoCross1_Score, 1);
  // An eleventh flag is never set, so that bike can never lap.
  pass(*longer, checkpoints(1, 11));
  pass(*longer, {"FinishLine"});
  EXPECT_EQ(gc->motoCross2_Score, 0);
  // The truck's first touch of the line wins, and its progress stays.
  pass(*truck, {"CheckPoint_1", "FinishLine"});
  EXPECT_EQ(gc->monsterTrucks1_Score, 1);
  EXPECT_TRUE(truck->checkPoints[0]);
  // The score is there right after the touch, but the game-over flag is read only once two frames
  // have run.
  engine->step(2);
  EXPECT_TRUE(gc->monsterTrucksGameOver);
}

TEST_F(CarPawnTest, TheEngineToneFollowsTheThrottleAndABotAcceleratesEveryWay) {
  auto* human = vehicle<RacingController2>("Racing_", 1, 6);
  auto* bot = vehicle<RacingController2>("Racing_", 2, 6, {0, 0, 10});
  // One human and a match not yet started: seat 1 listens to its stick, seat 2 is a bot, and the
  // engine must stay silent until GAMESTARTED_ is set.
  match(1, false);
  playing(GameType::Racing);
  engine->step(1);
  // The base volume the throttle adds to. At the full engine level of 0.5 the source ends up 0.05
  // above it, at 0.15.
  human->standardEngineSoundLevel = 0.1f;
  EXPECT_FLOAT_EQ(human->st->volume, 0) << "silent before GO";
  gc->GAMESTARTED_ = true;
  stick(1, {1, 0});
  // Towards negative x and z: its components are negative, its length is not.
  bot->lastDirectionsFor_AI_Player_2 = Vector2{-1, -1}.normalized();
  engine->runFor(2.0);
  EXPECT_FLOAT_EQ(human->engineLevel, 0.5f) << "full after a second";
  EXPECT_FLOAT_EQ(bot->engineLevel, 0.5f);
  EXPECT_NEAR(human->st->volume, 0.1f + 0.05f, 1e-5f);
  EXPECT_NEAR(human->st->pitch, 1.0f, 1e-5f);
  stick(1, {});
  bot->lastDirectionsFor_AI_Player_2 = {};
  engine->runFor(0.5);
  // With the stick released the level falls by 0.5 per game second. Half a second at a time scale
  // of 1.4 is 0.7 game seconds, so 0.35 is lost and about 0.15 remains. The tolerance allows for
  // whole frames.
  EXPECT_NEAR(human->engineLevel, 0.5f - 0.5f * 0.5f * Time::timeScale(), 0.03f);
  EXPECT_LT(bot->engineLevel, 0.5f);
  gc->racingGameOver = true;
  engine->step(1);
  EXPECT_FLOAT_EQ(human->st->volume, 0);
}

TEST_F(CarPawnTest, CrashesAndBarriersShareOneThrottleAndStaySilentWithEffectsOff) {
  GameObject* source = make("Racing_SoundSource");
  // Keeps the source from sounding by itself, which would add to the plays counted below.
  source->AddComponent<AudioSource>()->playOnAwake = false;
  match(2, true);
  playing(GameType::Racing);
  auto* car = vehicle<RacingController2>("Racing_", 1, 6);
  auto* other = vehicle<RacingController2>("Racing_", 2, 6, {0, 0, 5});
  for (int i = 0; i < 4; ++i) car->carCrashSounds.push_back(clip("crash" + std::to_string(i)));
  // Lets the vehicles start up, after which the log is cleared so that the sizes below count only
  // crash sounds.
  engine->runFor(0.5);
  audio().clear();
  Collision hit;
  hit.otherObject_ = &other->gameObject();
  car->OnCollisionEnter(hit);
  GameObject* barrier = make("collider_");
  Collision fence;
  fence.otherObject_ = barrier;
  car->OnCollisionEnter(fence);  // within 0.15 s: throttled
  ASSERT_EQ(audio().plays().size(), 1u);
  EXPECT_FLOAT_EQ(audio().plays()[0].volume, 0.15f);
  engine->runFor(0.2);
  car->OnCollisionEnter(fence);
  ASSERT_EQ(audio().plays().size(), 2u);
  // A barrier sounds at half the volume of a hit on another car, 0.075 against 0.15.
  EXPECT_FLOAT_EQ(audio().plays()[1].volume, 0.075f);
  Prefs::SetInt(key::effectToggleStatus, 1);
  // Long enough to clear the 0.15 s throttle, so the silence that follows comes from the effects
  // switch alone.
  engine->runFor(0.2);
  car->OnCollisionEnter(hit);
  EXPECT_EQ(audio().plays().size(), 2u);
}

TEST_F(CarPawnTest, ParkingScoresOncePerGateEvenForTwoCarsInOneFrame) {
  match(2, true);
  playing(GameType::Parking);
  auto* first = vehicle<RacingController2>("Racing_", 1, 6);
  auto* second = vehicle<RacingController2>("Racing_", 2, 6, {0, 0, 5});
  gc->Race_1C = first;
  gc->Race_2C = second;
  // Only the first car is given the spot, its two markers and the destinations. The second must
  // still find the spot as its target and share the gate.
  GameObject* spot = make("ParkHere");
  first->parkHereObj = spot;
  first->ParkHereChildWhite = make("White", spot);
  first->ParkHereChildGreen = make("Green", spot);
  for (int i = 0; i < 13; ++i) {
    GameObject* d = make("Destination_" + std::to_string(i));
    d->transform().setPosition({10.0f * i, 0, 0});
    first->possibleParkDestinations.emplace_back(d);
  }
  engine->step(1);
  EXPECT_EQ(gc->racingWinScore, 10);
  // Both cars enter all twelve zones before a frame runs, so they are fully parked in the same
  // frame and compete for one score.
  for (int k = 1; k <= 12; ++k) {
    first->OnTriggerEnter(gate("parkedTrigger" + std::to_string(k)));
    second->OnTriggerEnter(gate("parkedTrigger" + std::to_string(k)));
  }
  engine->step(1);
  // The first car processed scores and closes the gate on the second.
  EXPECT_EQ(gc->racing1_Score, 1);
  EXPECT_EQ(gc->racing2_Score, 0);
  EXPECT_FALSE(first->canParkTriggerGaveScore);
  // White shows while the gate is closed and green once it is open again.
  EXPECT_TRUE(first->ParkHereChildWhite->activeSelf());
  EXPECT_EQ(second->nextCheckpointObj.get(), spot) << "the bots steer at the spot";
  // Driven off one zone each: no longer parked when the gate opens 1.5 s later.
  first->OnTriggerExit(gate("parkedTrigger7"));
  // Leaving a single zone of the twelve is enough to stop counting as parked. Otherwise the
  // reopened gate would hand out a second score before the sum is checked.
  second->OnTriggerExit(gate("parkedTrigger7"));
  engine->runFor(1.6);
  EXPECT_TRUE(first->canParkTriggerGaveScore);
  EXPECT_TRUE(first->ParkHereChildGreen->activeSelf());
  EXPECT_FALSE(first->ParkHereChildWhite->activeSelf());
  EXPECT_EQ(gc->racing1_Score + gc->racing2_Score, 1);
  // Back on it: the next score.
  second->OnTriggerEnter(gate("parkedTrigger7"));
  engine->step(1);
  EXPECT_EQ(gc->racing2_Score, 1);
}

TEST_F(CarPawnTest, TheFirstSpotIsDestinationTwelveOrTwo) {
  match(1, true);
  playing(GameType::Parking);
  auto* first = vehicle<RacingController2>("Racing_", 1, 6);
  first->parkHereObj = make("ParkHere");
  for (int i = 0; i < 13; ++i) {
    GameObject* d = make("Destination_" + std::to_string(i));
    d->transform().setPosition({10.0f * i, 0, 0});
    first->possibleParkDestinations.emplace_back(d);
  }
  engine->step(1);
  // The choice is drawn, so it is repeated. The loop proves that nothing but the two spots comes
  // up, not that both do.
  for (int draw = 0; draw < 12; ++draw) {
    first->findNextParkingDestinationStart();
    // Destination i lies at x = 10 · i, so the position tells which was picked: 120 is number 12
    // and 20 is number 2.
    const float x = first->parkHereObj->transform().position().x;
    EXPECT_TRUE(x == 120 || x == 20) << x;
  }
}

TEST_F(CarPawnTest, ParkingCarsPushEachOtherAlongTheirOwnNoseOnceASecond) {
  match(2, true);
  playing(GameType::Parking);
  auto* car = vehicle<RacingController2>("Racing_", 1, 6);
  auto* other = vehicle<RacingController2>("Racing_", 2, 6, {0, 0, 3});
  GameObject* cone = make("CarCollider_");
  cone->transform().setPosition({5, 0, 0});
  auto* coneBody = cone->AddComponent<Rigidbody>();
  // Without gravity the cone's velocity can only come from a push, so its full magnitude can be
  // compared with zero.
  coneBody->setUseGravity(false);
  cone->AddComponent<BoxCollider>();
  engine->step(1);
  // The other car lies towards +z while the nose points along +x. A speed in x therefore shows
  // that the push follows the nose and not the line between the cars.
  car->transform().setEulerAngles({0, 90, 0});  // nose along +x
  Collision hit;
  hit.otherObject_ = &other->gameObject();
  hit.otherBody_ = other->m_Rigidbody.get();
  car->OnCollisionEnter(hit);
  car->OnCollisionEnter(hit);  // the cooldown holds the second
  engine->step(1);
  const float once = other->m_Rigidbody->velocity().x;
  EXPECT_GT(once, 1);
  Collision bump;
  bump.otherObject_ = cone;
  // Cars and cones share one cooldown: the push on the other car also holds back the one on the
  // cone.
  car->OnCollisionEnter(bump);  // still cooling down
  engine->step(1);
  EXPECT_LT(coneBody->velocity().magnitude(), 0.01f);
  engine->runFor(1.1);
  car->OnCollisionEnter(bump);
  engine->step(1);
  // The tolerance is a tenth of the full push, so the cone may have between 0.15 and 0.35 of the
  // other car's speed.
  EXPECT_NEAR(coneBody->velocity().x, once / 4, once * 0.1f) << "a quarter of the push";
}

TEST_F(CarPawnTest, AChainsawWrecksATruckOnceAndItComesBackAtItsStart) {
  match(1, true);
  auto* truck = vehicle<MonsterTruckController>("MonsterTrucks_", 1, 8, {3, 0, 4});
  gc->MonsterTrucks_1C = truck;
  GameObject* model = make("SR_Veh_MonsterTruck", &truck->gameObject());
  auto* modelBody = model->AddComponent<Rigidbody>();
  // Kinematic and weightless, so the model stays where the truck's code puts it and the local
  // positions checked below are exact.
  modelBody->setIsKinematic(true);
  modelBody->setUseGravity(false);
  auto* modelBox = model->AddComponent<BoxCollider>();
  modelBox->isTrigger = true;
  modelBox->setEnabled(false);
  for (const char* w : game::joystick::kTruckWheels) {
    GameObject* wheel = make(w, model);
    wheel->AddComponent<Rigidbody>()->setIsKinematic(true);
    wheel->AddComponent<BoxCollider>()->isTrigger = true;
  }
  GameObject* shadow = make("shadow_", &truck->gameObject());
  shadow->transform().setLocalPosition(game::joystick::kTruckShadowRest);
  GameObject* control = make("Joystick_Blue");
  control->AddComponent<BoxCollider>();
  truck->tankControlButton = control;
  engine->step(1);
  // Moved off the start at x = 3 after the first frame, so that the return after the wreck can be
  // seen.
  truck->transform().setPosition({40, 0, 4});
  truck->checkPoints[0] = true;
  GameObject* saw = make("Chainsaw");
  Collision cut;
  cut.otherObject_ = saw;
  // Counts the scene's top-level objects. The wreck and its four wheels add 5, a second wreck
  // would add more, and the count must return to this value once the pieces are removed.
  const size_t before = engine->activeScene()->roots().size();
  truck->OnCollisionEnter(cut);
  truck->OnCollisionEnter(cut);  // while wrecked: nothing more
  EXPECT_TRUE(truck->isStealDead);
  EXPECT_FALSE(truck->sumoActive);
  EXPECT_EQ(engine->activeScene()->roots().size(), before + 5) << "one wreck and its four wheels";
  EXPECT_GT(model->transform().localPosition().y, 1000) << "the model is out of sight";
  EXPECT_FALSE(truck->checkPoints[0]) << "progress cleared";
  engine->runFor(3.1);
  EXPECT_EQ(engine->activeScene()->roots().size(), before) << "the pieces are gone";
  EXPECT_FALSE(truck->isStealDead);
  EXPECT_TRUE(truck->sumoActive);
  fixtures::expectNear(truck->transform().position(), {3, 0, 4}, 0.05f);
  fixtures::expectNear(model->transform().localPosition(), {0, 0, 0});
  fixtures::expectNear(shadow->transform().localPosition(), game::joystick::kTruckShadowRest);
  EXPECT_TRUE(control->GetComponent<BoxCollider>()->enabled()) << "a solo human drives again after the wreck";
  EXPECT_EQ(truck->nextCheckpointObj.get(), truck->checkpointObjList[0].get());
}

}  // namespace

namespace {

// Members the car keeps from its family, which only a call by name reaches.
TEST_F(CarPawnTest, TheCarsLeftoverMembersDoWhatTheFamilysDo) {
  match(2, true);
  playing(GameType::Racing);
  auto* car = vehicle<RacingController2>("Racing_", 1, 6);
  gc->Race_1C = car;
  car->coinSpending = clip("coins");
  car->scoreSoccerWistleSound = clip("whistle");
  car->scoreSoccerWistleEndSound = clip("whistleEnd");
  car->scoreGoalNetSound = clip("net");
  car->thisMoneyBag = make("Bag", &car->gameObject());
  GameObject* sign = make("ParkSign");
  auto* signRenderer = sign->AddComponent<MeshRenderer>();
  // Black differs from both white and yellow, so each stage of the sign has to change the colour
  // visibly.
  signRenderer->material().color = Color::black();
  car->parkHereObjs.emplace_back(sign);
  engine->step(1);
  audio().clear();

  const struct {
    const char* method;
    const char* clip;
    float volume;
  } sounds[] = {{"scoreSoccerWistle", "whistle", 1}, {"scoreSoccerWistleEnd", "whistleEnd", 1}, {"scoreGoalNet", "net", 2.5f}};
  for (const auto& s : sounds) {
    SCOPED_TRACE(s.method);
    ASSERT_TRUE(car->CallByName(s.method));
    const auto plays = audio().playsOf(s.clip);
    ASSERT_EQ(plays.size(), 1u);
    // The clip's scale is multiplied by the volume of the source, so the net sound at 2.5 plays at
    // 2.5 times whatever the engine tone has set.
    EXPECT_FLOAT_EQ(plays[0].volume, s.volume * car->st->volume) << "the scale on the car's source";
  }

  // The wreck: the coins when carrying, out of the race, the bag hidden; 3 s later driven again.
  car->isStealGotMoney = true;
  ASSERT_TRUE(car->CallByName("deadSteal"));
  ASSERT_TRUE(car->CallByName("deadSteal"));  // wrecked already: nothing more
  ASSERT_EQ(audio().playsOf("coins").size(), 1u);
  EXPECT_FLOAT_EQ(audio().playsOf("coins")[0].volume, 2 * car->st->volume);
  EXPECT_FALSE(car->sumoActive);
  EXPECT_FALSE(car->thisMoneyBag->activeSelf());
  EXPECT_TRUE(car->isStealDead);
  // The engine is run in unscaled seconds while the wreck and the sign count game time. At a scale
  // of 1.4, 2.9 game seconds take about 2.07 s.
  const double perGameSecond = 1.0 / Time::timeScale();
  engine->runFor(2.9 * perGameSecond);
  EXPECT_TRUE(car->isStealDead);
  // Brings the total to 3.1 game seconds, just past the 3 s the wreck lasts.
  engine->runFor(0.2 * perGameSecond);
  EXPECT_FALSE(car->isStealDead);
  EXPECT_FALSE(car->sumoActive) << "a car stays out";

  // The sign: white after a second, yellow after the next.
  EXPECT_TRUE(car->StartCoroutine("parkHereSignNum").valid());
  EXPECT_TRUE(car->StartCoroutine("sendDataToRealPositions").valid());
  // Adds up the differences of the four channels, so small errors in several of them count
  // together against the limit.
  auto near = [](Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) + std::fabs(a.a - b.a) < 1e-3f;
  };
  // Stops just short of the full second, before the fade to yellow begins to take the blue away.
  engine->runFor(0.98 * perGameSecond);
  const Color nearlyWhite = signRenderer->material().color;
  // The weakest channel decides: yellow has no blue, so this passes only for a colour close to
  // white.
  EXPECT_GT(std::min({nearlyWhite.r, nearlyWhite.g, nearlyWhite.b}), 0.95f);
  // 2.08 game seconds in total, past the end of the second fade.
  engine->runFor(1.1 * perGameSecond);
  EXPECT_TRUE(near(signRenderer->material().color, Color::yellow()));
}

}  // namespace
