// The tank family in its scenes: shells and recoil go along the muzzle wherever the shooter
// stands, the magazine and its reload, what a shell does to what it meets (once), the
// elimination, chainsaws, the developer key, the bots' timing and the menu's tuning.
#include <cmath>

#include "engine/physics/colliders.h"
#include "engine/ui/widgets.h"
#include "game/core/tuning_array.h"
#include "tests/game/minigames/onebutton/onebutton_fixture.h"

namespace {

using eng::Vector3;
using game::onebutton::Shell;
using game::onebutton::TankPawn;
using game::match::GameController;
using game::match::PawnFamily;
using onebuttontest::OneButtonTest;
using onebuttontest::Options;
using onebuttontest::touching;

// One scene name with its pawn family, so a single test body can run over several games of the
// family.
struct Member {
  const char* gameType;
  PawnFamily family;
};
// Later tests pick rows by index: 0 is Tanks, 1 is WarShips, 2 is Combat. A change of order would
// silently pair their expected values with the wrong game.
constexpr Member kMembers[] = {
    {"Tanks", PawnFamily::Tank}, {"WarShips", PawnFamily::WarShip}, {"Combat", PawnFamily::Combat}};

// The parameters are copies, so flattening them leaves the caller's vectors alone. With y at 0 a
// shell's drop or a lift in the kick does not count, just the heading over the floor.
float degreesBetween(Vector3 a, Vector3 b) {
  a.y = b.y = 0;
  return Vector3::Angle(a, b);
}

class TankFamilyTest : public OneButtonTest {
 protected:
  // Hands out the pawn as the shared base type, which lets one body drive tanks, ships and
  // fighters. Seats count from 1.
  TankPawn& seat(PawnFamily f, int n) { return pawn<TankPawn>(f, n); }
  // Puts the pawn somewhere and turns it, as the physics will next see it.
  void place(TankPawn& p, Vector3 at, float yaw) {
    p.transform().setPosition(at);
    p.transform().setEulerAngles({0, yaw, 0});
    p.stopTank();
    engine->step(1);
  }
  // A press and a release a frame later, as a quick tap.
  void tap(TankPawn& p) {
    // Each tap moves the game on by two steps, so a test that needs the moment of the shot has to
    // read the clock before calling this.
    p.moveTank();
    engine->step(1);
    p.stopTank();
    engine->step(1);
  }
};

// ---- directions: the shooter's place is no part of a launch ----------------------------------------------

TEST_F(TankFamilyTest, ShellsFlyAndPawnsRecoilAlongTheMuzzleWhereverTheyStand) {
  for (const Member& m : kMembers)
    // Out on the open floor beyond the walls, where a launch that added the place would
    // go well off the muzzle.
    for (Vector3 at : {Vector3{400, 0, -30}, Vector3{-140, 0, 40}, Vector3{700, 0, 25}}) {
      SCOPED_TRACE(std::string(m.gameType) + " at " + std::to_string(at.x) + ", " + std::to_string(at.z));
      // Four players leave no seat to a bot, so the press below is the one thing that fires.
      launch(m.gameType, 4);
      TankPawn& p = seat(m.family, 1);
      place(p, at, 30);
      // The muzzle points along −forward. At yaw 30 forward is about (0.5, 0, 0.87), so the shell
      // must head for (−0.5, 0, −0.87) from each of the three places. It is read before the press,
      // since driving and turning may change the pose afterwards.
      const Vector3 muzzle = -p.transform().forward();
      p.moveTank();
      engine->step(3);
      eng::GameObject* shell = flyingShell();
      ASSERT_TRUE(shell);
      const Vector3 v = shell->GetComponent<eng::Rigidbody>()->velocity();
      EXPECT_LT(degreesBetween(v, muzzle), 0.5f);
      // A wide band that has to hold for all three games; the heading is the exact part of this
      // test.
      EXPECT_GT(v.magnitude(), 15);
      EXPECT_LT(v.magnitude(), 60);
      // The kick goes the other way; driving places the body and adds nothing to it.
      EXPECT_LT(degreesBetween(p.m_Rigidbody->velocity(), -muzzle), 5);
    }
}

TEST_F(TankFamilyTest, TheTurretFiresAlongItsMuzzleWhereverItStands) {
  launch("Combat", 4, Options().map("4"));
  eng::GameObject* turret = eng::GameObject::Find("Gunner_Map4");
  ASSERT_TRUE(turret);
  auto* gunner = turret->GetComponent<game::onebutton::GunnerController>();
  ASSERT_TRUE(gunner->enabled()) << "map 4 switches the turret on";
  engine->step(2);
  EXPECT_TRUE(flyingShell()) << "its first shell leaves at once, before \"GO\"";
  // Moved far from its scene position, so a launch direction that mixed in the place would be well
  // off the muzzle.
  turret->transform().setPosition({400, 1.5f, -400});
  const Vector3 muzzle = -turret->transform().forward();
  gunner->fire();
  engine->step(2);
  // The shell fired at the start may still be in flight, so this counts on flyingShell() keeping
  // the last match it finds, which must be the one fired just now.
  eng::GameObject* shell = flyingShell();
  ASSERT_TRUE(shell);
  EXPECT_LT(degreesBetween(shell->GetComponent<eng::Rigidbody>()->velocity(), muzzle), 0.5f);
}

TEST_F(TankFamilyTest, TheTurretStaysOffOnTheOtherMaps) {
  launch("Combat", 4, Options().map("1"));
  auto* gunner = eng::GameObject::Find("Gunner_Map4")->GetComponent<game::onebutton::GunnerController>();
  EXPECT_FALSE(gunner->enabled());
  // With four human seats and no presses, a shell in flight after these three seconds could have
  // come from the turret alone.
  runFor(3);
  EXPECT_FALSE(flyingShell());
}

// ---- the magazine ------------------------------------------------------------------------------------------

TEST_F(TankFamilyTest, FiveShotsEmptyTheMagazineAndOneComesBackEachReload) {
  launch("Tanks", 4);
  TankPawn& p = tank(1);
  const float reload = p.tankAmmoReloadSpeed;
  // A shorter reload could hand a shell back between two taps and upset the exact counts of 4, 3,
  // 2, 1, 0. It also has to outlast the 0.05 s margins used for the timing further down.
  ASSERT_GT(reload, 0.2f);
  place(p, {0, 0, 0}, 0);
  int shells = 0;
  double lastShot = 0;
  for (int shot = 1; shot <= 5; ++shot) {
    // Taken before the tap, because the shot leaves at the press and the tap then runs two steps.
    lastShot = gameTime();
    tap(p);
    EXPECT_EQ(p.currentAmmoCount, 5 - shot);
    // Icons go from the last to the first.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(p.ammoUIs[static_cast<size_t>(i)]->activeSelf(), i < 5 - shot) << shot;
    // Overwritten on each pass, so after the loop it holds the count following the fifth shot. The
    // check after the empty press is "no more than", as shells in flight may burst meanwhile.
    shells = static_cast<int>(eng::FindObjectsOfType<Shell>().size());
  }
  // An empty press fires nothing but still kicks the tank back.
  const size_t firing = plays("shotSound");
  // Pressed without tap(), so that the kick is read one step after the press and before the
  // release.
  p.moveTank();
  engine->step(1);
  EXPECT_EQ(p.currentAmmoCount, 0);
  EXPECT_LE(static_cast<int>(eng::FindObjectsOfType<Shell>().size()), shells);
  EXPECT_EQ(plays("shotSound"), firing);
  EXPECT_GT(p.m_Rigidbody->velocity().magnitude(), 1);
  p.stopTank();
  // One shell a reload after the last shot, then one every reload up to five.
  runFor(lastShot + reload - 0.05 - gameTime());
  EXPECT_EQ(p.currentAmmoCount, 0);
  for (int back = 1; back <= 5; ++back) {
    // Each wait aims at a moment counted from the last shot, so rounding to whole steps does not
    // add up. For the second shell it runs until two reloads and 0.05 s after that shot.
    runFor(lastShot + back * reload + 0.05 - gameTime());
    EXPECT_EQ(p.currentAmmoCount, back);
    EXPECT_TRUE(p.ammoUIs[static_cast<size_t>(back - 1)]->activeSelf());
  }
  // Time enough for two more shells, which a full magazine must not take.
  runFor(2 * reload);
  EXPECT_EQ(p.currentAmmoCount, 5);
}

TEST_F(TankFamilyTest, AWreckGetsNoShellBack) {
  launch("Tanks", 4);
  TankPawn& p = tank(2);
  tap(p);
  tap(p);
  p.DestroyTank();
  // Two shells are missing, so five reloads would bring both back if the wreck still reloaded. The
  // count must stay at 5 − 2 = 3, while the icons go dark whatever the count is.
  runFor(5 * p.tankAmmoReloadSpeed + 0.5);
  EXPECT_EQ(p.currentAmmoCount, 3);
  for (const auto& icon : p.ammoUIs) EXPECT_FALSE(icon->activeSelf());
}

// ---- shells --------------------------------------------------------------------------------------------------

TEST_F(TankFamilyTest, AShellThatMeetsATankTakesItOut) {
  launch("Tanks", 2);
  TankPawn& blue = tank(1);
  TankPawn& red = tank(2);
  // On the open floor, the muzzle (−forward) looking along +x at Red.
  place(blue, {390, 0, 0}, -90);
  // Yaw −90 turns forward to −x and the muzzle to +x, which leaves Red 14 units down the line of
  // fire. At the 15 units a second that the launch test sets as the lower bound, the shell needs
  // about 0.93 s, inside the 1.5 s allowed below.
  red.transform().setPosition({404, 0, 0});
  engine->step(1);
  blue.moveTank();
  blue.stopTank();
  ASSERT_TRUE(runUntil([&] { return !red.tankActive; }, 1.5));
  EXPECT_TRUE(blue.tankActive);
  engine->step(2);
  EXPECT_FALSE(flyingShell()) << "the shell blew up on the tank";
}

struct Meeting {
  const char* what;
  std::string tag;   // of the thing met
  std::string name;  // of the thing met
  // Whether the shell, and below it the thing met, must be gone one step after the contact.
  bool shellBlasts;
  bool thingGoes;
};

TEST_F(TankFamilyTest, WhatAShellMeetsDecidesWhatBlowsUp) {
  const Meeting cases[] = {
      {"a wall", "TankMapCollider", "Wall", true, false},
      {"a crate", "TankMapDestroyable", "Crate", true, true},
      {"another shell", "Untagged", "TankBullet", true, false},
      {"something else", "Untagged", "Lamp", false, false},
  };
  for (const Member& m : kMembers)
    for (const Meeting& c : cases) {
      SCOPED_TRACE(std::string(m.gameType) + " shell meets " + c.what);
      launch(m.gameType, 4);
      // The shell still waiting on the pawn is used, and the contact is reported by hand, so no
      // aiming or flight is involved. The Ref tests false once its object is destroyed, which is
      // how the checks below see a blast.
      eng::Ref<eng::GameObject> shell = seat(m.family, 1).bulletPrefab;
      eng::Ref<eng::GameObject> thing = eng::GameObject::Create(c.name);
      thing->tag = c.tag;
      thing->AddComponent<eng::BoxCollider>();
      // Only this shell hears of the contact. That is why the "another shell" row expects the
      // other one to stay: it is a plain object that carries the name and has no Shell of its own.
      shell->GetComponent<Shell>()->OnCollisionEnter(touching(*thing));
      engine->step(1);
      EXPECT_EQ(!shell, c.shellBlasts);
      EXPECT_EQ(!thing, c.thingGoes);
    }
}

TEST_F(TankFamilyTest, ChainsawsStopTankShellsAndTakeOutTanksOnly) {
  struct Case {
    Member member;
    bool shellBlasts, pawnOut;
  };
  // A ship and its shell ignore the saw, while in Combat the shell bursts on it and the fighter
  // stays in.
  const Case cases[] = {{kMembers[0], true, true}, {kMembers[1], false, false}, {kMembers[2], true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member.gameType);
    launch(c.member.gameType, 4);
    eng::GameObject* saw = eng::GameObject::Create("Chainsaw");
    saw->AddComponent<eng::BoxCollider>();
    TankPawn& p = seat(c.member.family, 1);
    eng::Ref<eng::GameObject> shell = p.bulletPrefab;
    shell->GetComponent<Shell>()->OnCollisionEnter(touching(*saw));
    engine->step(1);
    EXPECT_EQ(!shell, c.shellBlasts);
    p.OnCollisionEnter(touching(*saw));
    EXPECT_EQ(!p.tankActive, c.pawnOut);
  }
}

TEST_F(TankFamilyTest, AShellMeetingTwoPawnsInOneStepTakesOneOut) {
  // Combat is left out because a fighter has three lives: one shell would not clear tankActive
  // there.
  for (const Member& m : {kMembers[0], kMembers[1]}) {
    SCOPED_TRACE(m.gameType);
    launch(m.gameType, 4);
    Shell& shell = *seat(m.family, 1).bulletPrefab->GetComponent<Shell>();
    TankPawn& a = seat(m.family, 2);
    TankPawn& b = seat(m.family, 3);
    // No step runs between the two reports, so the shell object is still there for the second one
    // and must itself remember that it is spent.
    shell.OnCollisionEnter(touching(a.gameObject()));
    shell.OnCollisionEnter(touching(b.gameObject()));
    EXPECT_FALSE(a.tankActive);
    EXPECT_TRUE(b.tankActive) << "the shell was spent on the first";
  }
}

TEST_F(TankFamilyTest, TheWreckAndItsCueFollowTheSoundSettingButTheBlastAlwaysSounds) {
  for (bool effects : {true, false}) {
    SCOPED_TRACE(effects ? "sound on" : "sound off");
    launch("Tanks", 4);
    // The stored value is inverted: 0 is sound on and 1 is sound off. It is written after the
    // launch, so the setting has to be looked up when a sound is due, not when the scene loads.
    engine->prefs().setInt(key::effectToggleStatus, effects ? 0 : 1);
    const size_t wrecks = plays("explosionSound"), cues = plays("scoreTankSound"), blasts = plays("shellBlastSound");
    tank(2).bulletPrefab->GetComponent<Shell>()->OnCollisionEnter(touching(tank(3).gameObject()));
    engine->step(1);
    ASSERT_FALSE(tank(3).tankActive);
    EXPECT_EQ(plays("explosionSound") - wrecks, effects ? 1u : 0u);
    EXPECT_EQ(plays("scoreTankSound") - cues, effects ? 1u : 0u);
    EXPECT_EQ(plays("shellBlastSound") - blasts, 1u);
  }
}

TEST_F(TankFamilyTest, AShellHitsItsOwnPawnAndBlastsHarmlesslyOnAWreck) {
  launch("Tanks", 4);
  TankPawn& p = tank(1);
  eng::GameObject* own = p.bulletPrefab.get();
  own->GetComponent<Shell>()->OnCollisionEnter(touching(p.gameObject()));
  EXPECT_FALSE(p.tankActive);
  const size_t wrecks = plays("explosionSound");
  tap(p);  // a wreck fires nothing: take another shell
  eng::Ref<eng::GameObject> other = tank(2).bulletPrefab;
  other->GetComponent<Shell>()->OnCollisionEnter(touching(p.gameObject()));
  engine->step(1);
  EXPECT_FALSE(other) << "it blew up";
  EXPECT_EQ(plays("explosionSound"), wrecks) << "no second elimination";
}

// ---- elimination -----------------------------------------------------------------------------------------------

TEST_F(TankFamilyTest, AnEliminatedPawnLosesItsButtonAndIgnoresPresses) {
  struct Case {
    Member member;
    float alpha;
    bool ownBoxStays;
  };
  const Case cases[] = {{kMembers[0], 0.07f, true}, {kMembers[1], 0.07f, false}, {kMembers[2], 0.35f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member.gameType);
    launch(c.member.gameType, 4);
    TankPawn& p = seat(c.member.family, 3);
    p.shellHit();
    // While a fighter has more than one life left, a hit within a second of the last is ignored,
    // hence the 1.1 s. Its lives go from 3 to 2 above, then two passes finish it. Tanks and ships
    // are out at the first hit and skip the loop.
    while (p.tankActive) {  // Combat: three hits, each after the blink
      runFor(1.1);
      p.shellHit();
    }
    EXPECT_FALSE(p.tankControlButton->GetComponent<eng::BoxCollider>()->enabled());
    EXPECT_FLOAT_EQ(p.tankControlButton->GetComponent<eng::UISprite>()->color.a, c.alpha);
    // A tank's wreck keeps its collider, so shells can still run into it; ships and fighters lose
    // theirs.
    EXPECT_EQ(p.GetComponent<eng::BoxCollider>()->enabled(), c.ownBoxStays);
    for (const auto& icon : p.ammoUIs) EXPECT_FALSE(icon->activeSelf());
    const int ammo = p.currentAmmoCount;
    p.moveTank();
    // rotateAvailable turns false while a button is held, so staying true shows that the press was
    // not taken at all.
    EXPECT_TRUE(p.rotateAvailable);
    EXPECT_EQ(p.currentAmmoCount, ammo);
  }
}

TEST_F(TankFamilyTest, TheDeveloperKeyTakesOutTankOneOnlyWithDeveloperKeys) {
  for (bool devKeys : {false, true}) {
    SCOPED_TRACE(devKeys ? "with --dev-keys" : "without");
    launch("Tanks", 4, Options().devKeys(devKeys));
    engine->input().keyDown(eng::KeyCode::A);
    engine->step(2);
    EXPECT_EQ(tank(1).tankActive, !devKeys);
    EXPECT_TRUE(tank(2).tankActive);
    engine->input().keyUp(eng::KeyCode::A);
    engine->step(1);
  }
  launch("WarShips", 4, Options().devKeys(true));
  engine->input().keyDown(eng::KeyCode::A);
  engine->step(2);
  EXPECT_TRUE(ship(1).tankActive) << "ships have no developer key";
  engine->input().keyUp(eng::KeyCode::A);
  engine->step(1);
}

// ---- bots -------------------------------------------------------------------------------------------------------

TEST_F(TankFamilyTest, BotsDriveAtThirteenWithTheirLevelsReloadAndShipsAimFirst) {
  struct Case {
    Member member;
    int level;
    float reload;
    bool menuRange;  // the menu's range keys (0.5 to 1.25); else both 0, so the level wait is 0
    double firstPressMin, firstPressMax;  // after the bots start
  };
  // The last row's bounds are the range ends times an easy factor of 1.75: 0.5 × 1.75 = 0.875 and
  // 1.25 × 1.75 = 2.1875. The ship row has a zero range, yet still expects at least half a second
  // before the first press.
  const Case cases[] = {
      {kMembers[0], 0, 1.25f, false, 0, 0.1},
      {kMembers[0], 2, 0.25f, false, 0, 0.1},
      {kMembers[1], 1, 1.0f, false, 0.5, 1.55},
      // The first wait takes the easy factor at every level: 0.875 to 2.1875 s, not the hard
      // level's few hundredths.
      {kMembers[0], 2, 0.25f, true, 0.875, 2.1875},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member.gameType) + " level " + std::to_string(c.level) +
                 (c.menuRange ? ", the menu's range" : ""));
    GameController& gc = launch(c.member.gameType, 1, Options().before([&](eng::PrefsStore& p) {
                                   p.setInt(key::currentSelectedBots_Status, c.level);
                                   // The launch has already written the menu's defaults, so
                                   // returning here keeps its range. Otherwise both ends become 0,
                                   // and the wait is 0 whatever factor multiplies it.
                                   if (c.menuRange) return;
                                   p.setFloat(key::const_Bot_RandomFactor_0_5, 0);
                                   p.setFloat(key::const_Bot_RandomFactor_1_25, 0);
                                 }));
    TankPawn& bot = seat(c.member.family, 2);
    ASSERT_TRUE(runUntil([&] { return gc.GAMESTARTED_; }, 5));
    // Bots begin half a second after "GO". The latest first press in the table is 0.5 + 2.1875,
    // about 2.69 s after it, so the 3 s bound below covers each row.
    const double botsStart = gameTime() + 0.5;
    ASSERT_TRUE(runUntil([&] { return !bot.rotateAvailable; }, 3));
    EXPECT_GE(gameTime(), botsStart + c.firstPressMin - 0.02);
    EXPECT_LE(gameTime(), botsStart + c.firstPressMax + 0.05);
    EXPECT_FLOAT_EQ(bot.tankAmmoReloadSpeed, c.reload);
    EXPECT_FLOAT_EQ(bot.TankForwardSpeed, 13);
    EXPECT_EQ(bot.currentAmmoCount, 4) << "its first press fired";
    EXPECT_TRUE(seat(c.member.family, 1).rotateAvailable) << "the human seat is idle";
  }
}

// ---- tuning from the menu ----------------------------------------------------------------------------------------

TEST_F(TankFamilyTest, TheMenusTuningSetsTanksAndFightersButNotShips) {
  // Each array holds one value per seat, with 0.5 as neutral. Each setting moves a different seat
  // away from it: speed seat 2, turning seat 3, size seat 4, reload seat 1. A value applied to the
  // wrong seat therefore shows up.
  auto tuned = [](eng::PrefsStore& p) {
    for (auto k : {key::tankForwardSpeed, key::combatForwardSpeed}) writeTuningArray(p, k, {0.5f, 1.0f, 0.5f, 0.5f});
    for (auto k : {key::tankRotateSpeed, key::combatRotateSpeed}) writeTuningArray(p, k, {0.5f, 0.5f, 0.25f, 0.5f});
    for (auto k : {key::tankSize, key::combatSize}) writeTuningArray(p, k, {0.5f, 0.5f, 0.5f, 0.8f});
    for (auto k : {key::tankReloadTime, key::combatReloadTime}) writeTuningArray(p, k, {0.1f, 0.5f, 0.5f, 0.5f});
  };
  struct Case {
    Member member;
    // The digit in a name is the seat it is checked on. sizeAt05 is the size factor that the
    // neutral 0.5 already gives, needed to get back to the scene's own scale.
    float speed2, turn3, size4, sizeAt05, reload1Divisor;
  };
  const Case cases[] = {
      {kMembers[0], 26, 65, 1.25f, 1, 0.25f},
      {kMembers[2], 26, 65, 1.6f, 1.25f, 2.55f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member.gameType);
    // The scene's own values, from a launch with the neutral tuning.
    launch(c.member.gameType, 4);
    // Undoes the neutral tuning, which leaves a tank's reload as it is but divides a fighter's by
    // 2.55. With 0.1 a tank then expects reload / 0.25, four times as long, while a fighter is
    // divided by 2.55 again and ends at its neutral value.
    const float reload = seat(c.member.family, 1).tankAmmoReloadSpeed * (c.member.family == PawnFamily::Tank ? 1 : 2.55f);
    const float scale = seat(c.member.family, 1).transform().localScale().x / c.sizeAt05;
    launch(c.member.gameType, 4, Options().before(tuned));
    EXPECT_FLOAT_EQ(seat(c.member.family, 2).TankForwardSpeed, c.speed2);
    EXPECT_FLOAT_EQ(seat(c.member.family, 3).TankRotationSpeed.y, c.turn3);
    EXPECT_NEAR(seat(c.member.family, 4).transform().localScale().x, scale * c.size4, 1e-4);
    EXPECT_NEAR(seat(c.member.family, 1).tankAmmoReloadSpeed, reload / c.reload1Divisor, 1e-4);
  }
  // The same hook runs, but it writes tank and combat keys, and seats 2 and 3, whose values it
  // changes for the other games, must show no effect here.
  launch("WarShips", 4, Options().before(tuned));
  EXPECT_FLOAT_EQ(ship(2).TankForwardSpeed, 13) << "the ships keep the scene's values";
  EXPECT_FLOAT_EQ(ship(3).TankRotationSpeed.y, 100);
}

}  // namespace
