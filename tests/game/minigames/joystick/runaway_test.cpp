// RunAway on a small arena: rock hits and steps off the arena, who drives when, the bots'
// random runs, seat 1's rock launcher and the walls that catch the rocks.
#include <gtest/gtest.h>

#include <cmath>

#include "game/minigames/joystick/runaway_controller.h"
#include "tests/game/minigames/joystick/pawn_fixture.h"

using namespace eng;
using game::joystick::RunAway_Walls;
using game::joystick::RunAwayController;

namespace {

// Each case calls match() first and builds its pawns afterwards, because the helpers write them
// into the controller's seat slots. Hits, falls and wall contacts are given by calling the
// collision and trigger handlers directly, while driving, bots and launches run by stepping the
// engine. Results are read back from the pawn's flags, its transform, the scene's root objects and
// the recorded sound plays. Cases that loop destroy their objects and step once more, so that
// nothing carries over into the next round.
class RunAwayTest : public pawntest::PawnTest {
 protected:
  // The seat counts from 1 and picks slot seat - 1 unchecked, so it must be 1 to 4. The clip names
  // "bump" and "walk" are what the sound checks search for.
  RunAwayController* runner(int seat, Vector3 at = {}) {
    auto* p = pawn<RunAwayController>("RunAway_", seat, at);
    p->sumoHitSumo = clip("bump");
    p->sumoWalkSound = clip("walk");
    game::match::PawnRef<RunAwayController>* refs[] = {&gc->RunAway_1C, &gc->RunAway_2C, &gc->RunAway_3C,
                                                        &gc->RunAway_4C};
    *refs[seat - 1] = p;
    return p;
  }
  // What the world hands a party that another touches.
  static Collision touchBy(GameObject& other) {
    // Contact points stay at their defaults, so this suits handlers that only need to know who was
    // touched.
    Collision c;
    c.otherObject_ = &other;
    c.otherBody_ = other.GetComponent<Rigidbody>();
    return c;
  }
  GameObject* rockTemplate() {
    GameObject* rock = make("RockTemplate");
    auto* body = rock->AddComponent<Rigidbody>();
    body->setUseGravity(false);
    body->setMass(4);
    rock->AddComponent<SphereCollider>()->radius = 0.5f;
    // Kept inactive and under another name, so the template neither takes part in the physics nor
    // counts in rocks().
    rock->SetActive(false);
    return rock;
  }
  int rocks() {
    int n = 0;
    // Each comparison adds 0 or 1. Only root objects with exactly this name count, so a rock
    // parented to something would be missed.
    for (GameObject* g : scene->roots()) n += g->name == "Rock_";
    return n;
  }
};

TEST_F(RunAwayTest, ARockPutsARunnerOutForGoodOnlyWhileItAndTheMatchAreOn) {
  struct Case {
    const char* what;
    bool alreadyOut, over;
    // out is read from sumoActive and dead from isStealDead. They differ in the second row:
    // DestroyTank clears the first without setting the second, and the later hit must not set it
    // either.
    bool out, dead;
  };
  const Case cases[] = {
      {"a running pawn is hit", false, false, true, true},
      {"a pawn already out is not hit again", true, false, true, false},
      {"after the end rocks hit nobody", false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    match(2, true);
    gc->runAwayGameOver = c.over;
    RunAwayController* p = runner(1);
    GameObject* rock = make("Rock_");
    engine->step(1);
    if (c.alreadyOut) p->DestroyTank();
    // Counted after DestroyTank, so a sound from that first elimination is already in the baseline
    // and only a second one would break the equality.
    const int fails = static_cast<int>(audio().plays().size());
    p->OnCollisionEnter(touchBy(*rock));
    EXPECT_EQ(!p->sumoActive, c.out);
    EXPECT_EQ(p->isStealDead, c.dead);
    if (c.alreadyOut) { EXPECT_EQ(static_cast<int>(audio().plays().size()), fails) << "no second elimination"; }
    Destroy(p->gameObject());
    Destroy(rock);
    engine->step(1);
  }
}

TEST_F(RunAwayTest, AHitRunnerIgnoresItsStickWhileOneOffTheArenaStillTurns) {
  match(2, true);
  RunAwayController* hit = runner(1, {0, 0, 0});
  RunAwayController* fell = runner(2, {10, 0, 0});
  GameObject* volume = make("ColSphere");
  volume->AddComponent<BoxCollider>()->isTrigger = true;
  engine->step(1);
  hit->deadSteal();
  // The exit is reported by hand, so the pawn need not have been inside the volume. It stores the
  // spot, x = 10, which the reset further down relies on.
  fell->OnTriggerExit(*volume->GetComponent<BoxCollider>());
  EXPECT_FALSE(fell->isStealDead) << "leaving the arena is no rock hit";
  fixtures::expectNear(fell->SumoLastPosition, {10, 0, 0});
  stick(1, {1, 0});
  stick(2, {0, 1});
  engine->runFor(0.5);
  fixtures::expectNear(hit->transform().position(), {0, 0, 0});
  fixtures::expectNear(fell->transform().position(), {10, 0, 0});
  // Stick y maps to world z, and a dot product above 0.99 allows about 8 degrees of error. The hit
  // runner's check below needs it to stay more than 60 degrees away from its stick's direction,
  // +x.
  EXPECT_GT(Vector3::Dot(fell->transform().forward(), {0, 0, 1}), 0.99f) << "still faces its stick";
  EXPECT_LT(Vector3::Dot(hit->transform().forward(), {1, 0, 0}), 0.5f);
  // A reset brings the fallen one back where it went out.
  fell->transform().setPosition({30, 0, 0});
  // Having been moved to x = 30, the pawn can only land at x = 10 if the reset uses the stored
  // exit point and not its current position.
  fell->resetSumoPlayer();
  EXPECT_TRUE(fell->sumoActive);
  fixtures::expectNear(fell->transform().position(), {10, 0, 0});
}

TEST_F(RunAwayTest, EverySeatRunsOnItsKeysBeforeGoUntilTheEnd) {
  struct Case {
    const char* what;
    int players, seat;
    bool started, over;
    bool moves;
  };
  const Case cases[] = {
      {"solo: the human before GO", 1, 1, false, false, true},
      {"solo: a bot seat also takes its colour's keys", 1, 3, true, false, true},
      {"two players before GO", 2, 2, false, false, true},
      {"after the end sticks move nobody", 2, 1, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    match(c.players, c.started);
    gc->runAwayGameOver = c.over;
    RunAwayController* p = runner(c.seat);
    engine->step(1);
    stick(c.seat, {1, 0});
    engine->runFor(0.5);
    // The pawn starts at x = 0, so half a second of full right stick must carry it past 0.2. A
    // pawn that may not move has to stay at or below that.
    EXPECT_EQ(p->transform().position().x > 0.2f, c.moves);
    Destroy(p->gameObject());
    // Centred again so that seat 1's push from the first row is not still held in the last one.
    stick(c.seat, {});
    engine->step(1);
  }
}

TEST_F(RunAwayTest, BotsRunRandomWaysWithTheirLevelsForceAndWriteNoKeys) {
  struct Case {
    int level;
    float force;
  };
  // Level 7 matches none of the three known levels. It is expected to leave the force at 10, not
  // to fall back to one of the others.
  for (Case c : {Case{0, 45}, Case{1, 50}, Case{2, 55}, Case{7, 10}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Prefs::SetInt(key::currentSelectedBots_Status, c.level);
    match(1, true);
    gc->runAwayGameOver = false;
    RunAwayController* bot = runner(2);
    engine->step(1);
    bot->StartCoroutine("AI_");
    engine->runFor(2.5);
    EXPECT_FLOAT_EQ(bot->soccerPlayerForceFactor, c.force);
    EXPECT_TRUE(bot->isAIAllowedMove);
    EXPECT_LE(std::fabs(bot->X), 1.0f);
    EXPECT_LE(std::fabs(bot->Y), 1.0f);
    // Measured as distance from the origin, since the direction is random.
    EXPECT_GT(bot->transform().position().magnitude(), 0.5f) << "it ran";
    // The key table counts from 0, so index 1 is seat 2.
    EXPECT_FLOAT_EQ(Prefs::GetFloat(key::joysticks[1].x), 0) << "the bot's aim stays off the keys";
    // Once the match is over the guard fails and the bot stands.
    gc->runAwayGameOver = true;
    engine->runFor(2);
    EXPECT_FALSE(bot->isAIAllowedMove);
    const Vector3 at = bot->transform().position();
    // Removes leftover momentum, so any movement in the next half second could only come from the
    // bot still driving.
    bot->m_Rigidbody->setVelocity({});
    engine->runFor(0.5);
    fixtures::expectNear(bot->transform().position(), at, 1e-3f);
    Destroy(bot->gameObject());
    engine->step(1);
  }
}

TEST_F(RunAwayTest, SeatOneLaunchesRocksFromGoUntilTheEnd) {
  match(2, false);
  GameObject* spawn = make("rockSpawnPoint");
  spawn->transform().setPosition({-20, 1, 0});
  RunAwayController* first = runner(1, {0, 0, 10});
  RunAwayController* second = runner(2, {0, 0, -10});
  GameObject* tpl = rockTemplate();
  tpl->transform().setEulerAngles({0, 90, 0});  // launched along +x
  first->rockPrefabs = {tpl};
  // Seat 2 gets the template too, so the upper limit on the count can show that its pawn launches
  // nothing.
  second->rockPrefabs = {tpl};
  engine->runFor(8);
  EXPECT_EQ(rocks(), 0) << "nothing flies before GO";
  gc->GAMESTARTED_ = true;
  engine->runFor(20);
  const int launched = rocks();
  // One every 0.35 to 6.5 s, from seat 1's pawn only.
  EXPECT_GE(launched, 3);
  // 20 / 0.35 = 57.1 launches at the shortest pause. Half of that plus 4 gives 32.6, so up to 32
  // pass.
  EXPECT_LE(launched, 20 / 0.35 / 2 + 4);
  for (GameObject* g : scene->roots()) {
    if (g->name != "Rock_") continue;
    const Vector3 v = g->GetComponent<Rigidbody>()->velocity();
    // 1750-2250 along the template's forward, -850..849 across, on a body of mass 4.
    EXPECT_GT(v.x, 1750 * 0.02f / 4 * 0.95f);
    EXPECT_LT(v.x, 2250 * 0.02f / 4 * 1.05f);
    EXPECT_LT(std::fabs(v.z), 850 * 0.02f / 4 * 1.05f);
  }
  gc->runAwayGameOver = true;
  // Longer than the longest pause of 6.5 s, so a launch already waiting when the match ended is
  // over before the count is taken.
  engine->runFor(8);
  const int after = rocks();
  // Also longer than 6.5 s, so a launcher still running would add at least one rock.
  engine->runFor(10);
  EXPECT_EQ(rocks(), after) << "the launcher stops for good";
}

TEST_F(RunAwayTest, WallsCatchRocksWithSeatOnesBumpAndOneHumsItsLoop) {
  match(2, true);
  RunAwayController* first = runner(1);
  GameObject* catcher = make("wallCollider_");
  catcher->AddComponent<BoxCollider>();
  catcher->AddComponent<RunAway_Walls>();
  GameObject* hum = make("HummingWall");
  hum->layer = RunAway_Walls::kHummingLayer;
  auto* humming = hum->AddComponent<RunAway_Walls>();
  humming->st = hum->AddComponent<AudioSource>();
  humming->tankWalkSound = clip("wallLoop", 0.5f);
  // Held by Ref, which tests false once its object is destroyed. The checks below depend on that,
  // and a raw pointer would dangle.
  Ref<GameObject> rock = make("Rock_");
  rock->AddComponent<Rigidbody>()->setUseGravity(false);
  Ref<GameObject> other = make("Rock_");
  other->AddComponent<Rigidbody>()->setUseGravity(false);
  Prefs::SetFloat(key::globalSound_sumoHitObjectPlayFactor, 0.25f);
  engine->runFor(0.2);  // past the bump throttle of the scene start
  catcher->GetComponent<RunAway_Walls>()->OnCollisionEnter(touchBy(*rock));
  humming->OnCollisionEnter(touchBy(*other));  // not a catching wall
  // Lets the destruction take effect before the references are tested.
  engine->step(1);
  EXPECT_FALSE(rock);
  EXPECT_TRUE(other);
  auto bumps = audio().playsOf("bump");
  ASSERT_EQ(bumps.size(), 1u);
  EXPECT_FLOAT_EQ(bumps[0].volume, 0.25f) << "the stored bump volume";
  // The sound must come from seat 1's pawn, not from the wall that was hit.
  EXPECT_EQ(bumps[0].object.get(), &first->gameObject());
  engine->runFor(1.9);
  // Once per clip length, without end.
  const auto loops = audio().playsOf("wallLoop");
  // About 2.1 s have passed and the clip lasts 0.5 s, so at least four starts must be on record.
  ASSERT_GE(loops.size(), 4u);
  for (size_t i = 1; i < loops.size(); ++i) EXPECT_NEAR(loops[i].time - loops[i - 1].time, 0.5, 0.03);
  // The loop has its own volume and does not follow the 0.25 stored for bumps.
  EXPECT_FLOAT_EQ(loops[0].volume, 0.1f);
}

TEST_F(RunAwayTest, ABotsWalkLoopRunsWhileItDrivesAtMostEveryQuarterSecond) {
  match(1, true);
  RunAwayController* bot = runner(3);
  engine->step(1);
  bot->StartCoroutine("AI_");
  engine->runFor(4);
  const auto steps = audio().playsOf("walk");
  ASSERT_GE(steps.size(), 4u) << "no held button needed";
  // The small allowance absorbs floating-point rounding when two plays lie exactly a quarter of a
  // second apart.
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i].time - steps[i - 1].time, 0.25 - 1e-6);
}

}  // namespace
