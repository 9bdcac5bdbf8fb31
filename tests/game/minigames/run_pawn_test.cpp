// The Run runner: the fixed course speed, gravity flips with the character's turn, boosts
// that ease back without ever adding up, the bots' obstacle reaction, the online flag, the
// leading trigger taken once, and the camera bounds that place the two triggers.
#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/media/camera.h"
#include "engine/physics/physics.h"
#include "game/minigames/common/camera_extensions.h"
#include "game/minigames/onebutton/run_controller.h"
#include "tests/fixtures/engine_fixture.h"
#include "tests/game/match/match_fixture.h"

namespace {

using game::match::GameController;
using game::match::PawnFamily;
using game::onebutton::RunController;
using matchtest::MatchTest;

class RunTest : public MatchTest {
 protected:
  GameController& startRun(int players = 4) { return startAfterMenu({"Run", players}); }
  RunController& runner(int seat) { return pawnAs<RunController>(PawnFamily::Run, seat); }
  // A trigger of the course by name, for handing to a runner as if it ran into it.
  eng::Collider& trigger(const char* name) {
    for (eng::Collider* c : eng::FindObjectsOfType<eng::Collider>())
      if (c->isTrigger && c->gameObject().name == name) return *c;
    throw std::runtime_error(std::string("no trigger ") + name);
  }
  float speedOf(RunController& r) { return -r.m_Rigidbody->velocity().x; }
};

TEST_F(RunTest, ARunnersSpeedIsFixedAndABoostEasesBackToIt) {
  startRun();
  untilGo();
  RunController& r = runner(2);
  // Even with a push along the course the speed is set every step.
  r.runSpeedFactorX = -40;
  r.moveTank();
  for (int i = 0; i < 10; ++i) {
    engine->step(1);
    EXPECT_NEAR(speedOf(r), 20, 40 * eng::Time::fixedDeltaTime() + 1e-3f);
  }
  r.runSpeedFactorX = 0;
  r.OnTriggerEnter(trigger("Faster_"));
  EXPECT_FLOAT_EQ(r.runSpeedFactor, 40);
  EXPECT_FALSE(r.canTakeFaster);
  engine->step(1);
  EXPECT_NEAR(speedOf(r), 40, 1);
  runFor(1.0);
  EXPECT_GT(r.runSpeedFactor, 20.5f);
  EXPECT_LT(r.runSpeedFactor, 39.5f);
  // A pad within 2 s of the boost does nothing.
  r.OnTriggerEnter(trigger("Faster_"));
  EXPECT_LT(r.runSpeedFactor, 39.5f);
  runFor(1.35);
  EXPECT_NEAR(r.runSpeedFactor, 20, 1e-3f);
  EXPECT_TRUE(r.canTakeFaster);
}

TEST_F(RunTest, ABoostTakenDuringTheLastOnesEaseNeverAddsUp) {
  startRun();
  untilGo();
  RunController& r = runner(3);
  for (int boost = 0; boost < 4; ++boost) {
    SCOPED_TRACE("boost " + std::to_string(boost + 1));
    r.OnTriggerEnter(trigger("Faster_"));
    EXPECT_NEAR(r.runSpeedFactor, 40, 1e-3f) << "double the speed before the boosts";
    // The pad is armed again after 2 s, while the 2.25 s ease is still under way.
    runFor(2.05);
    ASSERT_TRUE(r.canTakeFaster);
    EXPECT_GT(r.runSpeedFactor, 20.0f);
  }
  runFor(2.5);
  EXPECT_NEAR(r.runSpeedFactor, 20, 1e-3f);
}

TEST_F(RunTest, APressFlipsGravityAndTurnsTheCharacterOver) {
  startRun();
  untilGo();
  RunController& r = runner(1);
  auto* force = r.GetComponent<eng::ConstantForce>();
  EXPECT_TRUE(force->enabled());
  EXPECT_LT(force->force.y, 0) << "down at the start";
  r.moveTank_2();
  EXPECT_FALSE(r.rotateDirection);
  EXPECT_GT(force->force.y, 0);
  runFor(0.15);
  eng::Transform& guy = r.a->transform();
  EXPECT_NEAR(std::fabs(guy.localEulerAngles().z), 180, 1);
  EXPECT_NEAR(guy.localPosition().y, 10, 1e-3f);
  // Up on the ceiling in well under a second.
  runFor(0.8);
  EXPECT_GT(r.transform().position().y, 0);
  // Two presses in quick succession: the turn comes back from where it got to.
  r.moveTank_2();
  engine->step(1);
  r.moveTank_2();
  runFor(0.15);
  EXPECT_FALSE(r.rotateDirection);
  EXPECT_NEAR(guy.localPosition().y, 10, 1e-3f);
  EXPECT_GT(force->force.y, 0);
}

TEST_F(RunTest, AFlipPressedDuringTheCountdownHoldsWhenTheRunStarts) {
  startRun(2);
  ASSERT_TRUE(runUntil([&] { return runner(1).a != nullptr; }, 1));
  runner(1).moveTank_2();
  EXPECT_FALSE(runner(1).rotateDirection) << "upside down before the start";
  untilGo();
  engine->step(1);
  EXPECT_GT(runner(1).GetComponent<eng::ConstantForce>()->force.y, 0) << "gravity pulls it to the ceiling it faces";
  EXPECT_LT(runner(2).GetComponent<eng::ConstantForce>()->force.y, 0);
}

TEST_F(RunTest, ABotWhoseReactionRanBeforeGoStillDodgesAfterIt) {
  startRun(1);
  engine->step(2);
  RunController& bot = runner(2);
  // A bump before "GO" starts the reaction while it cannot run: no flip, and armed again.
  const bool before = bot.rotateDirection;
  bot.OnTriggerEnter(trigger("Block_"));
  runFor(0.5);
  EXPECT_EQ(bot.rotateDirection, before);
  EXPECT_TRUE(bot.stateAIEscape) << "armed again";
  untilGo();
  runFor(0.2);
  bot.lastAIStatement = eng::Time::time();  // no timed flip meanwhile
  const bool side = bot.rotateDirection;
  bot.OnTriggerEnter(trigger("Block_"));
  EXPECT_FALSE(bot.stateAIEscape);
  ASSERT_TRUE(runUntil([&] { return bot.rotateDirection != side; }, 0.3)) << "it flips out of the way";
  EXPECT_FLOAT_EQ(bot.runSpeedFactor, 20) << "a normal bot's speed";
  EXPECT_TRUE(runUntil([&] { return bot.stateAIEscape; }, 1)) << "ready for the next block";
  // The human seat has no reaction.
  runner(1).OnTriggerEnter(trigger("Block_"));
  EXPECT_TRUE(runner(1).stateAIEscape);
}

TEST_F(RunTest, TheLeadingTriggerGoesToTheFirstRunnerOnly) {
  GameController& gc = startRun();
  untilGo();
  runner(3).OnTriggerEnter(trigger("winTriggerAnchor"));
  runner(2).OnTriggerEnter(trigger("winTriggerAnchor"));
  EXPECT_TRUE(gc.runGameInstaWin);
  EXPECT_EQ(gc.runGameInstaWinName, "Green");
}

TEST_F(RunTest, TheWinnersJumpLoopStartedByNameJumpsAgainAndAgain) {
  startRun();
  untilGo();
  RunController& r = runner(2);
  ASSERT_TRUE(r.StartCoroutine("winAnimation").valid());
  EXPECT_TRUE(r.a->GetBool("Jump_b"));
  runFor(1.7);
  EXPECT_TRUE(r.a->GetBool("Jump_b"));
  runFor(0.1);
  EXPECT_FALSE(r.a->GetBool("Jump_b"));
  runFor(0.2);
  EXPECT_TRUE(r.a->GetBool("Jump_b")) << "the next jump";
  r.StopCoroutine("winAnimation");
}

struct OnlineCase {
  int flag;
  bool runs;
  bool steps;  // the walk loop
};

TEST_F(RunTest, TheOnlineFlagLeavesOnlyTheStartAndStopOfTheForce) {
  for (OnlineCase c : {OnlineCase{0, true, true}, OnlineCase{1, true, false}, OnlineCase{2, false, false}}) {
    SCOPED_TRACE("online flag " + std::to_string(c.flag));
    startRun();
    engine->step(2);
    engine->prefs().setInt(key::isMultiplayer_, c.flag);
    RunController& r = runner(4);
    r.moveTank();
    EXPECT_EQ(r.startRunGame, c.runs);
    EXPECT_EQ(r.GetComponent<eng::ConstantForce>()->enabled(), c.runs);
    EXPECT_EQ(r.a->GetFloat("Speed_f") > 0, c.steps);
    const bool side = r.rotateDirection;
    r.moveTank_2();
    EXPECT_EQ(r.rotateDirection != side, c.flag == 0) << "flips only offline";
    r.stopTank();
    EXPECT_EQ(r.runActive, c.flag != 0) << "out only offline";
    EXPECT_FALSE(r.startRunGame);
  }
}

// ---- the camera bounds --------------------------------------------------------------------------------

struct BoundsCase {
  const char* gameType;
  int online;
  bool placesTriggers;
};

class CameraBoundsTest : public fixtures::EngineTest {};

TEST_F(CameraBoundsTest, TheBoxIsTheViewAndOnlyAnOfflineRunPlacesTheTriggers) {
  engine->input().setScreenSize(1920, 1080);
  auto* cam = make("Main Camera")->AddComponent<eng::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 10;
  for (BoundsCase c : {BoundsCase{"Run", 0, true}, BoundsCase{"Run", 1, false}, BoundsCase{"Sumos", 0, false}}) {
    SCOPED_TRACE(std::string(c.gameType) + " online " + std::to_string(c.online));
    eng::Prefs::SetString(key::gameType, c.gameType);
    eng::Prefs::SetInt(key::isMultiplayer_, c.online);
    // The controller reads the game type when it wakes, as a match scene's does.
    eng::GameObject* holder = make("_Scene");
    auto* gc = holder->AddComponent<GameController>();
    gc->deadTriggerAnchorPos = gc->winTriggerAnchorPos = 7;
    const auto box = game::minigames::CameraExtensions::OrthographicBounds(*cam, gc);
    fixtures::expectNear(box.center, {0, 0, 0});
    fixtures::expectNear(box.size, {35.555f, 20, 0}, 1e-2f);
    EXPECT_FLOAT_EQ(gc->deadTriggerAnchorPos, c.placesTriggers ? 74.25f : 7);
    EXPECT_FLOAT_EQ(gc->winTriggerAnchorPos, c.placesTriggers ? -70.0f : 7);
    eng::Destroy(holder);
    engine->step(1);
  }
}

}  // namespace
