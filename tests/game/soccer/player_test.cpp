// The ragdoll players: they right themselves, cap their spin, jump and swing the kicking
// leg through its joint's twist limits, and fall for a while when knocked over.
#include "tests/game/soccer/soccer_fixture.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/physics/joints.h"
#include "game/soccer/match/button_controls.h"
#include "tests/fixtures/engine_fixture.h"

namespace soccer_test {

// Drives the players of the loaded soccer scene directly and reads back their pitch, flags and
// joint limits. The tests first run some game time so the bodies can settle, then tilt, knock over
// or kick, and run on until the physics has answered. Resets are checked without running a frame
// in between, since they have to act at once. The last test goes through the button controls
// instead, where the saved online key and the match gates decide whether a hold reaches a player.
class SoccerPlayer : public SoccerScene {
 protected:
  // Pitch is read as 0 to 360 degrees, so a slight backward lean comes out near 360 and both ends
  // have to be accepted. With the default of 12, a pitch of 355 is upright and 20 is not.
  static bool upright(const game::soccer::PlayerController2& p, float within = 12) {
    float a = p.pitch();
    return a < within || a > 360 - within;
  }
  eng::CharacterJoint& kickJoint(game::soccer::PlayerController2& p) {
    return *p.shooterLeg->GetComponent<eng::CharacterJoint>();
  }
  game::soccer::PlayerButtonControls& buttons() {
    return *game::soccer::findOn<game::soccer::PlayerButtonControls>(game::soccer::ControlsName);
  }
};

TEST_F(SoccerPlayer, EveryPlayerRightsHimselfFromATilt) {
  runGame(1);
  // 35 and 325 are the same tilt in opposite directions, and 60 is a harder one. The reset before
  // each tilt keeps one trial from affecting the next.
  for (const auto& info : game::soccer::Players)
    for (float tilt : {35.0f, 325.0f, 60.0f}) {
      auto& p = player(info.name);
      p.resetPlayerPhysicsValues();
      runGame(0.5);
      p.transform().setEulerAngles({tilt, 0, 0});
      runGame(4);
      EXPECT_TRUE(upright(p)) << info.name << " from " << tilt << " ends at " << p.pitch();
      // Standing straight is not enough: a player who had been thrown upwards would fail on his
      // height.
      EXPECT_LT(p.transform().position().y, 1.0f) << info.name;
    }
}

TEST_F(SoccerPlayer, AKnockedOverPlayerStandsAgainAfterTwoSeconds) {
  runGame(1);
  auto& p = player("BluePlayer2");
  p.yikilFunc();
  EXPECT_TRUE(p.isStunnedKafaPunch);
  EXPECT_FLOAT_EQ(p.maxAngular, 5);
  runGame(1);
  p.yikilFunc();  // no second knock-down while down
  // By now 2.1 s have passed since the first knock-down but only 1.1 s since the second call. Had
  // that call restarted the two seconds, the player would still be down here.
  runGame(1.1);
  EXPECT_FALSE(p.isStunnedKafaPunch);
  EXPECT_FLOAT_EQ(p.maxAngular, 1.85f);
  runGame(4);
  EXPECT_TRUE(upright(p)) << p.pitch();
}

TEST_F(SoccerPlayer, AKickOffResetStandsAKnockedPlayerUpAtOnce) {
  runGame(1);
  auto& p = player("RedPlayer1");
  p.yikilFunc();
  // Half a second is well inside the two seconds of a knock-down, so it is the reset that ends the
  // fall.
  runGame(0.5);
  p.resetPlayerPhysicsValues();
  EXPECT_FALSE(p.isStunnedKafaPunch);
  EXPECT_TRUE(p.balanceToBalance);
  EXPECT_FLOAT_EQ(p.maxAngular, 1.85f);
  EXPECT_TRUE(upright(p, 0.5f));
}

// A ragdoll tangled by play starts the next kick-off in the pose the scene gave its parts.
TEST_F(SoccerPlayer, AKickOffResetPutsEveryBodyPartBackInItsAuthoredPose) {
  auto& p = player("BluePlayer1");
  std::vector<std::pair<eng::Vector3, eng::Quaternion>> authored;
  // The pose is recorded before the test runs any game time, so that later play cannot become part
  // of the reference.
  for (auto& part : p.physicsParts_) authored.emplace_back(part->transform().localPosition(), part->transform().localRotation());
  runGame(1);
  for (auto& part : p.physicsParts_) {
    // Both the offset and the turn are far beyond the tolerances below, so a part the reset left
    // out would be noticed.
    part->transform().setLocalPosition(part->transform().localPosition() + eng::Vector3{0.4f, -0.3f, 0.2f});
    part->transform().setLocalRotation(eng::Quaternion::Euler({70, 20, -40}) * part->transform().localRotation());
  }
  p.resetPlayerPhysicsValues();
  for (size_t i = 0; i < p.physicsParts_.size(); ++i) {
    SCOPED_TRACE(p.physicsParts_[i]->name);
    fixtures::expectNear(p.physicsParts_[i]->transform().localPosition(), authored[i].first, 0.01f);
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // of 0.999 allows a turn of about 5 degrees.
    EXPECT_GT(std::fabs(eng::Quaternion::Dot(p.physicsParts_[i]->transform().localRotation(), authored[i].second)), 0.999f);
  }
}

TEST_F(SoccerPlayer, SpinAboutTheWidthIsCapped) {
  runGame(1);
  auto& p = player("BluePlayer1");
  p.resetPlayerPhysicsValues();
  p.r->setAngularVelocity({3, 0, 0});
  float t = eng::Time::fixedTime();
  // Waits for the physics clock to move on, because a frame need not contain a fixed step and the
  // cap could otherwise be read too early.
  runUntil([&] { return eng::Time::fixedTime() > t; }, 1);
  EXPECT_LE(std::fabs(p.r->angularVelocity().x), p.maxAngular + 0.35f);
}

TEST_F(SoccerPlayer, HoldingSwingsTheKickingLegUpAndReleasingBringsItBack) {
  runGame(1);
  for (const char* name : {"BluePlayer2", "RedPlayer2"}) {
    auto& p = player(name);
    p.KickHold();
    EXPECT_TRUE(p.isShootingNow);
    runGame(0.4);
    // Holding moves both twist limits to a narrow band, 98 to 100 degrees, which forces the leg
    // up. Releasing moves the band to -5 to 5 and brings it down again.
    EXPECT_NEAR(kickJoint(p).lowTwistLimit().limit, 98, 0.01f) << name;
    EXPECT_NEAR(kickJoint(p).highTwistLimit().limit, 100, 0.01f) << name;
    p.KickRelease();
    EXPECT_FALSE(p.isShootingNow);
    runGame(0.4);
    EXPECT_NEAR(kickJoint(p).lowTwistLimit().limit, -5, 0.01f) << name;
    EXPECT_NEAR(kickJoint(p).highTwistLimit().limit, 5, 0.01f) << name;
  }
}

TEST_F(SoccerPlayer, AJumpNeedsAFootOnTheGroundAndCoolsDown) {
  runGame(1.5);
  auto& p = player("BluePlayer1");
  // A player still in the air could not jump, and the test would then fail for the wrong reason.
  ASSERT_TRUE(p.leftLegOnGround || p.rightLegOnGround);
  p.KickHold();
  EXPECT_TRUE(p.jumpOnCD);
  runGame(0.3);
  EXPECT_GT(p.transform().position().y, 0.9f);  // in the air
  p.KickRelease();
  runGame(3);
  EXPECT_FALSE(p.jumpOnCD);
}

TEST_F(SoccerPlayer, TheSpamGuardTellsQuickPressesApart) {
  runGame(1.5);
  auto& p = player("RedPlayer1");
  struct Press {
    double after;
    bool spamming;
  };
  // The first press sets nothing; 0.2 s later is spam; 0.3 s after that is not.
  const Press presses[] = {{0, false}, {0.2, true}, {0.3, false}};
  for (const Press& pr : presses) {
    runGame(pr.after);
    // Clears the cool-down left by the jump of the press before, so that only the time between
    // presses is tested.
    p.jumpOnCD = false;
    p.KickHold();
    p.KickRelease();
    EXPECT_EQ(p.isSpamming, pr.spamming) << pr.after;
  }
}

TEST_F(SoccerPlayer, HoldGuardsFollowTheOnlineKeyAndTheGates) {
  runGame(1.5);
  // Each row sets the online key and both gates, then names the hold, its release and the player
  // it should move. The one-player button moves BluePlayer1 when the key is 0 and RedPlayer1 when
  // it is 1. With 0 a false canGoal does not stop the first row's hold; with 1, macBittimi does
  // stop the third row's.
  struct Case {
    int online;
    bool canGoal, over;
    void (game::soccer::PlayerButtonControls::*hold)();
    void (game::soccer::PlayerButtonControls::*release)();
    const char* player;
    bool holds;
  };
  using B = game::soccer::PlayerButtonControls;
  const Case cases[] = {
      {0, false, false, &B::oneplayer_onebuttonmodeKickHold, &B::oneplayer_onebuttonmodeKickRelease, "BluePlayer1", true},
      {1, true, false, &B::oneplayer_onebuttonmodeKickHold, &B::oneplayer_onebuttonmodeKickRelease, "RedPlayer1", true},
      {1, true, true, &B::oneplayer_onebuttonmodeKickHold, &B::oneplayer_onebuttonmodeKickRelease, "RedPlayer1", false},
      {2, true, false, &B::twoplayersBlue_onebuttonmodeKickHold, &B::twoplayersBlue_onebuttonmodeKickRelease, "BluePlayer2", false},
      {0, false, false, &B::twoplayersRed_twobuttonsmode1KickHold, &B::twoplayersRed_twobuttonsmode1KickRelease, "RedPlayer2", true},
      {1, false, false, &B::multiplayerBlue_twobuttonsmode2KickHold, &B::multiplayerBlue_twobuttonsmode2KickRelease, "BluePlayer1", false},
      {0, true, false, &B::multiplayerBlue_twobuttonsmode2KickHold, &B::multiplayerBlue_twobuttonsmode2KickRelease, "BluePlayer1", true},
  };
  for (const Case& c : cases) {
    eng::Prefs::SetInt("isMultiplayer_", c.online);
    main->canGoal = c.canGoal;
    main->macBittimi = c.over;
    (buttons().*c.hold)();
    EXPECT_EQ(player(c.player).isShootingNow, c.holds) << c.player << " online " << c.online;
    (buttons().*c.release)();
    EXPECT_FALSE(player(c.player).isShootingNow) << "a release always acts";
  }
}

}  // namespace soccer_test
