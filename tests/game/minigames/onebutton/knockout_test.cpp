// The KnockOut player in its scene: a released player slides on, a rock knocks it along the
// rock's facing and makes it charge again by itself (also after a second rock), a rock is
// used once, an out player stays under physics three times as heavy, and the bots' levels.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/colliders.h"
#include "engine/ui/widgets.h"
#include "game/minigames/onebutton/rock_launcher.h"
#include "tests/game/minigames/onebutton/onebutton_fixture.h"

namespace {

using eng::Vector3;
using game::match::GameController;
using game::onebutton::KnockOutController;
using onebuttontest::OneButtonTest;
using onebuttontest::Options;
using onebuttontest::touching;

class KnockOutTest : public OneButtonTest {
 protected:
  // A rock rolling towards +x, the way it knocks.
  eng::GameObject& rock() {
    eng::GameObject* r = eng::GameObject::Create(std::string(game::onebutton::kRockName));
    r->transform().setEulerAngles({0, 90, 0});
    r->AddComponent<eng::SphereCollider>();
    return *r;
  }
  // Runs until the player presses by itself; the game time it did, or none within the bound.
  std::optional<double> nextPress(KnockOutController& p, double bound) {
    if (!runUntil([&] { return !p.rotateAvailable; }, bound)) return std::nullopt;
    return gameTime();
  }
};

TEST_F(KnockOutTest, AReleasedPlayerSlidesOnWhileItTurns) {
  launch("KnockOut", 4);
  KnockOutController& p = player(1);
  p.moveTank();
  runFor(0.5);
  const float speed = p.m_Rigidbody->velocity().magnitude();
  ASSERT_GT(speed, 3);
  p.stopTank();
  EXPECT_TRUE(p.rotateAvailable);
  EXPECT_NEAR(p.m_Rigidbody->velocity().magnitude(), speed, 0.01f) << "the release leaves the body moving";
}

TEST_F(KnockOutTest, ARockKnocksAPlayerAlongItsFacingAndItChargesAgainBySelf) {
  launch("KnockOut", 4);
  KnockOutController& p = player(1);
  p.moveTank();
  engine->step(1);
  const size_t bumps = plays("punchSound1");
  eng::Ref<eng::GameObject> r = &rock();
  p.OnCollisionEnter(touching(*r));
  EXPECT_FALSE(r->activeSelf()) << "a rock acts once";
  EXPECT_TRUE(p.rotateAvailable) << "the hit lets go of the button";
  EXPECT_LE(plays("punchSound1"), bumps + 1);
  const double hit = gameTime();
  engine->step(1);
  EXPECT_GT(p.m_Rigidbody->velocity().x, 5);
  EXPECT_LT(std::fabs(p.m_Rigidbody->velocity().z), 1);
  auto pressed = nextPress(p, 3);
  ASSERT_TRUE(pressed);
  EXPECT_GE(*pressed - hit, 0.75 - 0.02);
  EXPECT_LE(*pressed - hit, 2.5 + 0.05);
  EXPECT_TRUE(p.canAiSetterWorks);
}

TEST_F(KnockOutTest, ASecondRockDuringTheWaitStartsTheRePressAgain) {
  launch("KnockOut", 4);
  KnockOutController& p = player(2);
  p.OnCollisionEnter(touching(rock()));
  runFor(0.3);
  p.OnCollisionEnter(touching(rock()));
  const double second = gameTime();
  auto pressed = nextPress(p, 3);
  ASSERT_TRUE(pressed) << "the player reacts to the second rock too";
  EXPECT_GE(*pressed - second, 0.75 - 0.02);
  EXPECT_TRUE(p.canAiSetterWorks);
  // And it keeps reacting for the rest of the match.
  p.stopTank();
  p.OnCollisionEnter(touching(rock()));
  EXPECT_TRUE(nextPress(p, 3));
}

TEST_F(KnockOutTest, ARockTwoPlayersMeetInOneStepKnocksOnlyTheFirst) {
  launch("KnockOut", 4);
  eng::GameObject& r = rock();
  player(1).OnCollisionEnter(touching(r));
  player(2).OnCollisionEnter(touching(r));
  engine->step(1);
  EXPECT_GT(player(1).m_Rigidbody->velocity().x, 5);
  EXPECT_LT(player(2).m_Rigidbody->velocity().magnitude(), 0.5f);
  EXPECT_FALSE(nextPress(player(2), 3)) << "no re-press for a rock already used";
}

TEST_F(KnockOutTest, AnOutPlayerStaysUnderPhysicsThreeTimesAsHeavy) {
  launch("KnockOut", 4);
  KnockOutController& p = player(3);
  const float mass = p.m_Rigidbody->mass();
  runFor(0.2);  // in the volume over the platform
  // Off the platform's edge it falls out of that volume.
  p.transform().setPosition({30, 0, 0});
  ASSERT_TRUE(runUntil([&] { return !p.sumoActive; }, 1));
  EXPECT_FLOAT_EQ(p.m_Rigidbody->mass(), 3 * mass);
  EXPECT_FALSE(p.m_Rigidbody->isKinematic());
  EXPECT_FALSE(p.GetComponent<eng::BoxCollider>()->enabled());
  EXPECT_FALSE(p.shadowIndicatorObj->activeSelf());
  EXPECT_FALSE(p.arrowIndicatorObj->activeSelf());
  EXPECT_FALSE(p.tankControlButton->GetComponent<eng::BoxCollider>()->enabled());
  EXPECT_FLOAT_EQ(p.tankControlButton->GetComponent<eng::UISprite>()->color.a, 0.35f);
  const float y = p.transform().position().y;
  runFor(0.5);
  EXPECT_LT(p.transform().position().y, y - 0.5f) << "it falls";
}

TEST_F(KnockOutTest, BotsChargeWithTheirLevelsForceAfterTheirLevelsWait) {
  struct Case {
    int level;
    float force;     // 0: the scene's own
    double maxWait;  // from the bots' start
    bool noRange;    // the range keys absent: every wait is 0
  };
  const Case cases[] = {{0, 50, 2.1875, false}, {1, 56, 1.25, false}, {2, 60, 0.0625, false}, {3, 0, 0, false},
                        {0, 50, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.noRange ? ", no range keys" : ""));
    GameController& gc = launch("KnockOut", 1, Options().before([&](eng::PrefsStore& p) {
                                   p.setInt(key::currentSelectedBots_Status, c.level);
                                   if (!c.noRange) return;
                                   p.deleteKey(key::const_Bot_RandomFactor_0_15);
                                   p.deleteKey(key::const_Bot_RandomFactor_1_25);
                                 }));
    KnockOutController& bot = player(3);
    const float own = bot.SumoForwardSpeed;
    ASSERT_TRUE(runUntil([&] { return gc.GAMESTARTED_; }, 5));
    const double start = gameTime() + 0.5;
    auto pressed = nextPress(bot, 3);
    ASSERT_TRUE(pressed);
    EXPECT_LE(*pressed - start, c.maxWait + 0.05);
    EXPECT_FLOAT_EQ(bot.SumoForwardSpeed, c.force > 0 ? c.force : own);
  }
}

TEST_F(KnockOutTest, RocksRollAcrossThePlatformOnceTheMatchHasStarted) {
  GameController& gc = launch("KnockOut", 4);
  runFor(2);
  EXPECT_FALSE(eng::GameObject::Find("Rock__")) << "no rock before \"GO\"";
  ASSERT_TRUE(runUntil([&] { return gc.GAMESTARTED_; }, 3));
  ASSERT_TRUE(runUntil([] { return eng::GameObject::Find("Rock__") != nullptr; }, 3));
  eng::GameObject* r = eng::GameObject::Find("Rock__");
  engine->step(2);
  const Vector3 v = r->GetComponent<eng::Rigidbody>()->velocity();
  EXPECT_GT(Vector3::Dot(v, r->transform().forward()), 8) << "it rolls the way it faces";
}

// One rock every `interval` seconds of game time, from "GO" to the end of the match.
TEST_F(KnockOutTest, RocksComeOneAtTheirIntervalAfterAnother) {
  GameController& gc = launch("KnockOut", 4);
  auto* launcher = eng::FindObjectOfType<game::onebutton::RockLauncher>();
  ASSERT_TRUE(launcher);
  ASSERT_TRUE(runUntil([&] { return gc.GAMESTARTED_; }, 5));
  // Each new rock in flight, by the game time it appeared.
  std::vector<eng::Ref<eng::GameObject>> seen;
  std::vector<double> launched;
  auto watchRocks = [&] {
    for (auto* body : eng::FindObjectsOfType<eng::Rigidbody>()) {
      eng::GameObject& g = body->gameObject();
      if (g.name != game::onebutton::kRockName || g.transform().parent() || !g.activeInHierarchy()) continue;
      if (std::none_of(seen.begin(), seen.end(), [&](const auto& r) { return r.get() == &g; })) {
        seen.emplace_back(&g);
        launched.push_back(gameTime());
      }
    }
    return false;
  };
  runUntil(watchRocks, 8 * launcher->interval + 0.1);
  ASSERT_GE(launched.size(), 7u);
  const double step = 1.0 / 50;  // one physics step or frame of slack either way
  for (size_t i = 1; i < launched.size(); ++i)
    EXPECT_NEAR(launched[i] - launched[i - 1], launcher->interval, 2 * step) << "rock " << i;
}

}  // namespace
