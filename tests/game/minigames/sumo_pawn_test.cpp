// The Sumos wrestler on the pawn frame: spin and charge, leaving the ring, the round reset,
// the bot and its stop flags, the keys in the window, and the dressed character it shows.
#include <cmath>

#include "engine/media/renderers.h"
#include "engine/physics/physics.h"
#include "engine/ui/widgets.h"
#include "tests/fixtures/engine_fixture.h"
#include "tests/game/cosmetics/dressing_fixture.h"
#include "tests/game/match/match_fixture.h"
#include "tests/game/minigames/onebutton/onebutton_fixture.h"

namespace {

using game::match::GameController;
using game::onebutton::SumoController;
using matchtest::HandOff;
using matchtest::MatchTest;

float yaw(const SumoController& s) { return s.transform().eulerAngles().y; }

// The wrestler's travel along its own facing.
float along(const SumoController& s, eng::Vector3 from) {
  return eng::Vector3::Dot(s.transform().position() - from, s.transform().forward());
}

TEST_F(MatchTest, AWrestlerSpinsWhileItsButtonIsUpAndChargesWhileItIsHeld) {
  start(matchtest::withPlayers(4));
  SumoController& s = sumo(1);
  engine->step(1);
  const float before = yaw(s);
  runFor(0.5);
  // 225 degrees a second at the neutral tuning, before "GO" too.
  EXPECT_NEAR(std::fabs(eng::Mathf::DeltaAngle(before, yaw(s))), 225 * 0.5, 12);
  const bool sense = s.rotateDirection;
  s.moveTank();
  EXPECT_FALSE(s.rotateAvailable);
  EXPECT_NE(s.rotateDirection, sense) << "every press flips the next spin";
  const eng::Vector3 from = s.transform().position();
  const float facing = yaw(s);
  runFor(0.5);
  EXPECT_GT(along(s, from), 3);
  EXPECT_NEAR(eng::Mathf::DeltaAngle(facing, yaw(s)), 0, 0.5) << "no spin while charging";
  s.stopTank();
  EXPECT_TRUE(s.rotateAvailable);
  EXPECT_NEAR(s.m_Rigidbody->velocity().magnitude(), 0, 1e-4);
}

// "isMultiplayer_" 1 leaves two pieces of an online mode: the online pawns bump and a release
// stops the body; any other value but 0 leaves nothing.
TEST_F(MatchTest, TheOnlineFlagAtOneStillBumpsTheOnlinePawnsAndReleases) {
  struct Case {
    int online;
    int seatBumps, onlineBumps;
    bool releases;
  };
  for (Case c : {Case{0, 1, 0, true}, Case{1, 0, 1, true}, Case{2, 0, 0, false}}) {
    SCOPED_TRACE("online flag " + std::to_string(c.online));
    start(matchtest::withPlayers(4));
    untilGo();
    SumoController& s = sumo(1);
    eng::GameObject* online = eng::GameObject::Create("Sumo_2_Multiplayer");
    engine->prefs().setInt(key::isMultiplayer_, c.online);
    const std::string bump = s.sumoHitSumo->name();
    const int before = playsOf(bump);
    s.OnCollisionEnter(onebuttontest::touching(sumo(2).gameObject()));
    runFor(0.2);  // past the bump's throttle
    s.OnCollisionEnter(onebuttontest::touching(*online));
    EXPECT_EQ(playsOf(bump) - before, c.seatBumps + c.onlineBumps);
    // A charge under way, as the press would leave it offline.
    s.rotateAvailable = false;
    s.m_Rigidbody->setVelocity({0, 0, 4});
    s.stopTank();
    EXPECT_EQ(s.rotateAvailable, c.releases);
    EXPECT_EQ(s.m_Rigidbody->velocity().magnitude() < 1e-4f, c.releases);
  }
}

TEST_F(MatchTest, LeavingTheRingEliminatesOnceAndDimsTheButton) {
  GameController& gc = start(matchtest::withPlayers(4));
  untilGo();
  SumoController& s = sumo(3);
  s.transform().setPosition({0, 0, 30});
  engine->step(2);
  EXPECT_FALSE(s.sumoActive);
  EXPECT_TRUE(s.m_Rigidbody->isKinematic());
  EXPECT_TRUE(s.deathParticleFX->activeSelf());
  EXPECT_FALSE(s.arrowIndicatorObj->activeSelf());
  EXPECT_FALSE(s.tankControlButton->GetComponent<eng::BoxCollider>()->enabled());
  EXPECT_FLOAT_EQ(s.tankControlButton->GetComponent<eng::UISprite>()->color.a, 0.35f);
  EXPECT_TRUE(gc.failIndicators[2]->GetComponent<eng::UIWidget>()->enabled());
  // An eliminated wrestler takes no presses.
  s.moveTank();
  EXPECT_TRUE(s.rotateAvailable);
}

TEST_F(MatchTest, TheRoundResetGivesTheHumanItsButtonBackAndRestartsOnlyTheBots) {
  GameController& gc = start();
  untilGo();
  runFor(0.6);
  knockOut(1);
  EXPECT_FALSE(gc.SumoObjects[0]->GetComponent<eng::BoxCollider>()->enabled());
  for (int seat = 2; seat <= 4; ++seat) sumo(seat).resetSumoPlayer();
  sumo(1).resetSumoPlayer();
  EXPECT_TRUE(sumo(1).sumoActive);
  EXPECT_TRUE(gc.SumoObjects[0]->GetComponent<eng::BoxCollider>()->enabled());
  EXPECT_FLOAT_EQ(gc.SumoObjects[0]->GetComponent<eng::UISprite>()->color.a, 1);
  // The bots' buttons stay dimmed; the bots charge again, the human stays idle.
  EXPECT_FALSE(gc.SumoObjects[2]->GetComponent<eng::BoxCollider>()->enabled());
  ASSERT_TRUE(runUntil([&] { return !sumo(2).rotateAvailable && !sumo(3).rotateAvailable; }, 2));
  EXPECT_TRUE(sumo(1).rotateAvailable);
}

struct BotLevel {
  int level;
  float force;
};

TEST_F(MatchTest, ABotsForceFollowsItsLevelAndItsWaitDoesNot) {
  for (BotLevel b : {BotLevel{0, 45}, BotLevel{1, 50}, BotLevel{2, 55}, BotLevel{3, 50}}) {
    SCOPED_TRACE("level " + std::to_string(b.level));
    boot();
    handOff({});
    engine->prefs().setInt(key::currentSelectedBots_Status, b.level);
    ASSERT_TRUE(engine->loadSceneNow("Sumos"));
    untilGo();
    const float go = gameTime();
    ASSERT_TRUE(runUntil([&] { return !sumo(2).rotateAvailable; }, 2.5));
    EXPECT_FLOAT_EQ(sumo(2).SumoForwardSpeed, b.force);
    // "AI_" 0.5 s after "GO", then 0.6 to 1.25 s of spin at every level.
    EXPECT_GE(gameTime() - go, 0.5 + 0.6 - 0.05);
    EXPECT_LE(gameTime() - go, 0.5 + 1.25 + 0.05);
  }
}

TEST_F(MatchTest, ABotBeforeGoDoesNotChargeAndAStopFlagReleasesACharge) {
  GameController& gc = start();
  engine->step(1);
  sumo(2).StartCoroutine("AI_");
  runFor(1.5);
  EXPECT_TRUE(sumo(2).rotateAvailable) << "the guard holds before \"GO\"";
  untilGo();
  ASSERT_TRUE(runUntil([&] { return !sumo(3).rotateAvailable; }, 2.5));
  // Carried onto a stop flag while charging: it lets go and spins before the next charge.
  sumo(3).transform().setPosition({11, 0, 0});
  engine->step(2);
  EXPECT_TRUE(sumo(3).rotateAvailable);
  EXPECT_TRUE(sumo(3).sumoActive);
  EXPECT_TRUE(runUntil([&] { return !sumo(3).rotateAvailable; }, 1.5)) << "and charges again";
  (void)gc;
}

TEST_F(MatchTest, TheSeatsKeyPressesItsButtonInTheWindow) {
  start(matchtest::withPlayers(4));
  untilGo();
  struct SeatKey {
    int seat;
    eng::KeyCode key;
  };
  for (SeatKey k : {SeatKey{1, eng::KeyCode::A}, SeatKey{2, eng::KeyCode::L}, SeatKey{3, eng::KeyCode::V},
                    SeatKey{4, eng::KeyCode::UpArrow}}) {
    SCOPED_TRACE(k.seat);
    engine->input().keyDown(k.key);
    engine->step(2);
    EXPECT_FALSE(sumo(k.seat).rotateAvailable) << "held: charging";
    engine->input().keyUp(k.key);
    engine->step(2);
    EXPECT_TRUE(sumo(k.seat).rotateAvailable) << "let go: spinning";
  }
}

TEST_F(MatchTest, EveryVisibleCharacterWearsItsJerseyThroughTheRounds) {
  boot();
  HandOff h;
  h.players = 4;
  handOff(h);
  const int jerseys[] = {5, 0, 12, 39};
  const char* textures[] = {"jersey_05", "teamRed", "jersey_12", "jersey_39"};
  for (int i = 0; i < 4; ++i) engine->prefs().setInt(key::shopSlots[static_cast<size_t>(i)].jersey, jerseys[i]);
  ASSERT_TRUE(engine->loadSceneNow("Sumos"));
  untilGo();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    for (int seat = 1; seat <= 4; ++seat) {
      eng::Transform* shown = fixtures::visibleCharacter(sumo(seat).gameObject());
      ASSERT_TRUE(shown) << seat;
      EXPECT_EQ(fixtures::jerseyOn(*shown), eng::Texture2D::named(textures[seat - 1])) << seat;
    }
    for (int seat = 1; seat <= 4; ++seat) sumo(seat).resetSumoPlayer();
    engine->step(1);
  }
}

}  // namespace
