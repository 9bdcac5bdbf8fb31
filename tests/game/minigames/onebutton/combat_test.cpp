// The Combat fighter in its scene: three lives with a blink of immunity, the death that leaves
// the character where it fell, the empty click, the tutorial ticks of a solo match, the
// aiming line that reaches ahead of its start, stops at a wall and makes a bot fire at once,
// and how often a bot acts at each level.
#include <array>
#include <cmath>

#include "engine/media/animator.h"
#include "engine/media/renderers.h"
#include "game/cosmetics/character_rig.h"
#include "tests/fixtures/engine_fixture.h"
#include "tests/game/minigames/onebutton/onebutton_fixture.h"

namespace {

using eng::Vector3;
using game::match::GameController;
using game::onebutton::CombatController;
using game::onebutton::Laser_;
using onebuttontest::OneButtonTest;
using onebuttontest::Options;

class CombatTest : public OneButtonTest {
 protected:
  bool red(const CombatController& f, int bar) {
    auto* r = f.lifeBars[static_cast<size_t>(bar)]->GetComponent<eng::MeshRenderer>();
    return r->sharedMaterial == f.lifeBarRed;
  }
  eng::SkinnedMeshRenderer& skin(CombatController& f) {
    return *f.a->transform().Find(game::cosmetics::kBody)->gameObject().GetComponent<eng::SkinnedMeshRenderer>();
  }
  Laser_& laser(CombatController& f) { return *f.GetComponentInChildren<Laser_>(); }
};

TEST_F(CombatTest, AHitCostsALifeThenTheFighterBlinksAndIsImmuneForASecond) {
  launch("Combat", 4);
  CombatController& f = fighter(2);
  const size_t hurts = plays("tankHurtSound");
  f.shellHit();
  EXPECT_EQ(f.combatPlayerLife, 2);
  EXPECT_TRUE(red(f, 2));
  EXPECT_FALSE(red(f, 1));
  EXPECT_TRUE(f.currentImmun);
  EXPECT_EQ(plays("tankHurtSound"), hurts + 1);
  // Off and on twice within the second; a hit meanwhile changes nothing.
  engine->step(1);
  EXPECT_FALSE(skin(f).enabled());
  runFor(0.3);
  EXPECT_TRUE(skin(f).enabled());
  f.shellHit();
  EXPECT_EQ(f.combatPlayerLife, 2);
  runFor(0.8);
  EXPECT_FALSE(f.currentImmun);
  EXPECT_TRUE(skin(f).enabled());
  f.shellHit();
  EXPECT_EQ(f.combatPlayerLife, 1);
  EXPECT_TRUE(red(f, 1));
  EXPECT_TRUE(f.tankActive);
}

TEST_F(CombatTest, AHitOnTheLastLifeKillsEvenDuringTheBlinkAndTheCharacterStaysWhereItFell) {
  launch("Combat", 4);
  CombatController& f = fighter(3);
  f.combatPlayerLife = 2;
  f.shellHit();
  ASSERT_TRUE(f.currentImmun);
  runFor(0.5);
  const Vector3 standing = f.a->transform().position();
  f.shellHit();
  EXPECT_FALSE(f.tankActive);
  EXPECT_TRUE(red(f, 0));
  for (const auto& bar : f.lifeBars) EXPECT_FALSE(bar->activeSelf());
  EXPECT_FALSE(f.playerShadow->activeSelf());
  EXPECT_FALSE(f.playerArrow->activeSelf());
  EXPECT_TRUE(f.m_Rigidbody->isKinematic());
  EXPECT_FALSE(f.GetComponent<eng::BoxCollider>()->enabled());
  EXPECT_EQ(f.a->GetInteger("WeaponType_int"), 0);
  EXPECT_TRUE(f.a->GetBool("Death_b"));
  EXPECT_EQ(f.a->transform().parent(), nullptr);
  runFor(1);
  // Lying down where it stood, not at the world's origin.
  const Vector3 fallen = f.a->transform().position();
  EXPECT_NEAR(fallen.x, standing.x, 0.2f);
  EXPECT_NEAR(fallen.z, standing.z, 0.2f);
}

TEST_F(CombatTest, AnEmptyPressClicksAndStillKicksBack) {
  launch("Combat", 4);
  CombatController& f = fighter(1);
  f.currentAmmoCount = 0;
  const size_t clicks = plays("tankNoAmmoSound");
  const size_t shots = plays("shotSound");
  f.moveTank();
  engine->step(1);
  EXPECT_EQ(plays("tankNoAmmoSound"), clicks + 1);
  EXPECT_EQ(plays("shotSound"), shots);
  EXPECT_GT(Vector3::Dot(f.m_Rigidbody->velocity(), f.transform().forward()), 1);
  // With effects off the click is silent.
  engine->prefs().setInt(key::effectToggleStatus, 1);
  f.moveTank();
  EXPECT_EQ(plays("tankNoAmmoSound"), clicks + 1);
}

TEST_F(CombatTest, OnlyPlayerOnesPressesTickTheTutorialInASoloMatch) {
  GameController& gc = launch("Combat", 1);
  ASSERT_TRUE(gc.isAI);
  ASSERT_TRUE(gc.isTutorialOpen);
  fighter(2).moveTank();
  EXPECT_FALSE(gc.tutorialTickIcons[1]->activeSelf());
  fighter(1).moveTank();
  EXPECT_TRUE(gc.tutorialTickIcons[0]->activeSelf());
}

TEST_F(CombatTest, TheAimingLineReachesAheadOfItsStartWhenItMeetsNothing) {
  launch("Combat", 4);
  CombatController& f = fighter(1);
  // Far out on the open ground, looking away from everything.
  f.transform().setPosition({-3000, 0, -3000});
  f.transform().setEulerAngles({0, 45, 0});  // the gun looks towards −x, −z
  f.TankRotationSpeed = {};
  f.stopTank();
  engine->step(2);
  Laser_& ray = laser(f);
  const Vector3 from = ray.lr->GetPosition(0);
  const Vector3 end = ray.lr->GetPosition(1);
  fixtures::expectNear(from, ray.transform().position(), 0.05f);
  fixtures::expectNear(end, from + ray.transform().forward() * game::onebutton::kLaserReach, 0.5f);
  // Pointing at a wall it ends on the wall.
  f.transform().setPosition({0, 0, 0});
  f.transform().setEulerAngles({0, 180, 0});  // the gun looks towards +z
  engine->step(2);
  EXPECT_LT(ray.lr->GetPosition(1).z, 20);
}

TEST_F(CombatTest, TheAimingLineOfAFighterWalkedIntoAWallStopsAtItAtEverySize) {
  launch("Combat", 4);
  CombatController& f = fighter(1);
  f.TankRotationSpeed = {};
  f.stopTank();
  Laser_& ray = laser(f);
  // Each wall faced by a fighter walked into it, its middle a little past the wall's face;
  // the outside of the walls is where a line must end.
  constexpr float kInsideX = 21, kInsideZ = 14, kPast = 0.5f, kOutsideX = 27, kOutsideZ = 20;
  struct Wall {
    Vector3 out;  // from the arena's middle towards the wall
    float yaw;    // the gun on it
  };
  const Wall walls[] = {{{0, 0, 1}, 180}, {{0, 0, -1}, 0}, {{1, 0, 0}, -90}, {{-1, 0, 0}, 90}};
  for (float size : {1.25f, 1.85f})  // the set-up's smallest and largest fighter
    for (const Wall& w : walls) {
      SCOPED_TRACE("size " + std::to_string(size) + " yaw " + std::to_string(w.yaw));
      const Vector3 at{w.out.x * (kInsideX + kPast), 0, w.out.z * (kInsideZ + kPast)};
      f.transform().setLocalScale(Vector3::one() * size);
      f.transform().setPosition(at);
      f.transform().setEulerAngles({0, w.yaw, 0});
      engine->step(2);
      const Vector3 end = ray.lr->GetPosition(1);
      EXPECT_LE(std::fabs(end.x), kOutsideX) << end.x;
      EXPECT_LE(std::fabs(end.z), kOutsideZ) << end.z;
    }
}

TEST_F(CombatTest, NoAimingLineRunsOutOfTheArenaAllMatch) {
  // Bots in a whole match walk into the walls and shove each other into them.
  Options seeded;
  seeded.seed_ = 1;
  GameController& gc = launch("Combat", 1, seeded);
  untilGo();
  constexpr float kOutsideX = 27, kOutsideZ = 20;  // the walls' outer faces
  for (int look = 0; look < 120 && !gc.combatGameOver; ++look) {
    runFor(0.5);
    for (int seat = 1; seat <= 4; ++seat) {
      Laser_* ray = fighter(seat).GetComponentInChildren<Laser_>();  // none once the fighter is out
      if (!ray || !ray->lr || !ray->lr->isActiveAndEnabled()) continue;
      const Vector3 end = ray->lr->GetPosition(1);
      EXPECT_TRUE(std::fabs(end.x) <= kOutsideX && std::fabs(end.z) <= kOutsideZ)
          << "seat " << seat << " at " << look * 0.5 << " s: the line ends at " << end.x << ", " << end.z;
    }
  }
  EXPECT_TRUE(gc.combatGameOver);
}

TEST_F(CombatTest, ALineOnAnotherFighterMakesTheBotFireAtOnceAtMostEveryHalfSecond) {
  GameController& gc = launch("Combat", 1, Options().before([](eng::PrefsStore& p) {
                                 p.setInt(key::currentSelectedBots_Status, 2);  // hard: acts every time
                               }));
  ASSERT_TRUE(runUntil([&] { return gc.GAMESTARTED_; }, 5));
  runFor(0.6);
  CombatController& bot = fighter(2);
  CombatController& target = fighter(3);
  // Face to face along the open back of the arena, the bot's gun on the target.
  target.transform().setPosition({8, 0, 11});
  target.TankRotationSpeed = {};
  bot.transform().setPosition({-8, 0, 11});
  bot.transform().setEulerAngles({0, -90, 0});
  bot.TankRotationSpeed = {};
  for (CombatController* f : {&bot, &target}) {
    f->StopCoroutine("AI_");
    f->stopTank();
  }
  Laser_& ray = laser(bot);
  ASSERT_TRUE(runUntil([&] { return ray.canCombatSendInputtoController; }, 0.6));
  const int ammo = bot.currentAmmoCount;
  ASSERT_TRUE(runUntil([&] { return !ray.canCombatSendInputtoController; }, 0.5));
  EXPECT_TRUE(runUntil([&] { return bot.currentAmmoCount < ammo; }, 0.2)) << "fired at once";
  runFor(0.45);
  EXPECT_FALSE(ray.canCombatSendInputtoController) << "half a second between two";
  EXPECT_TRUE(runUntil([&] { return ray.canCombatSendInputtoController; }, 0.2));
}

TEST_F(CombatTest, BotsActOnEveryCycleAtHardAndOnAboutOneInFourAtEasy) {
  // Presses a bot second: a cycle takes about 1.75 s plus its holds, an acting one presses
  // twice on average.
  struct Case {
    int level;
    double minRate, maxRate;
  };
  const Case cases[] = {{0, 0.1, 0.4}, {1, 0.3, 0.6}, {2, 0.58, 0.9}};
  constexpr double kSeconds = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    GameController& gc = launch("Combat", 1, Options().before([&](eng::PrefsStore& p) {
                                   p.setInt(key::currentSelectedBots_Status, c.level);
                                 }));
    // Their own cycles only, and nobody falls.
    for (Laser_* ray : eng::FindObjectsOfType<Laser_>()) ray->setEnabled(false);
    for (int seat = 1; seat <= 4; ++seat) fighter(seat).combatPlayerLife = 1000;
    untilGo();
    runFor(0.5);
    // Every press flips the turning sense, and presses are held apart.
    std::array<bool, 3> sense{};
    int presses = 0;
    for (int bot = 0; bot < 3; ++bot) sense[static_cast<size_t>(bot)] = fighter(bot + 2).rotateDirection;
    runUntil([&] {
      for (int bot = 0; bot < 3; ++bot) {
        const bool now = fighter(bot + 2).rotateDirection;
        if (now != sense[static_cast<size_t>(bot)]) ++presses;
        sense[static_cast<size_t>(bot)] = now;
      }
      return false;
    }, kSeconds);
    EXPECT_FALSE(gc.combatGameOver);
    const double rate = presses / (3 * kSeconds);
    EXPECT_GE(rate, c.minRate);
    EXPECT_LE(rate, c.maxRate);
  }
}

TEST_F(CombatTest, WithTwoOrMoreHumansTheLineOnlyDraws) {
  GameController& gc = launch("Combat", 2);
  ASSERT_TRUE(runUntil([&] { return gc.GAMESTARTED_; }, 5));
  runFor(1);
  EXPECT_FALSE(gc.isAI);
  CombatController& f = fighter(2);
  fighter(3).transform().setPosition({8, 0, 11});
  f.transform().setPosition({-8, 0, 11});
  f.transform().setEulerAngles({0, -90, 0});
  f.TankRotationSpeed = {};
  runFor(0.3);
  EXPECT_TRUE(laser(f).canCombatSendInputtoController);
  EXPECT_EQ(f.currentAmmoCount, 5);
}

}  // namespace
