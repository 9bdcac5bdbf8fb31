// The joystick step: who drives from which keys, before and after "GO", bots on their
// direction fields, the walk-sound handshake, and what stops a pawn.
#include <gtest/gtest.h>

#include "game/minigames/joystick/joystick_keys.h"
#include "game/minigames/joystick/soccer_controller.h"
#include "tests/game/minigames/joystick/pawn_fixture.h"

using namespace eng;
using game::joystick::SoccerController;

namespace {

class JoystickStepTest : public pawntest::PawnTest {};

TEST_F(JoystickStepTest, WhoDrivesFromWhatInEachPhaseOfTheMatch) {
  struct Case {
    const char* what;
    int players;
    bool started, over;
    int seat;
    Vector2 keys;     // the seat's stick as published
    Vector2 aim;      // a bot's aim, none when zero
    bool joystick;
    int online;
    Vector3 way;      // the direction it should have moved, zero for none
  };
  const Case cases[] = {
      {"two players drive before GO", 2, false, false, 2, {1, 0}, {}, true, 0, {1, 0, 0}},
      {"a stick at rest idles", 2, true, false, 1, {0, 0}, {}, true, 0, {}},
      {"after the end nobody drives", 2, true, true, 1, {0, 1}, {}, true, 0, {}},
      {"solo: not before GO", 1, false, false, 1, {0, 1}, {}, true, 0, {}},
      {"solo: the human after GO", 1, true, false, 1, {0, 1}, {}, true, 0, {0, 0, 1}},
      {"solo: a bot before its first aim", 1, true, false, 2, {1, 0}, {}, true, 0, {}},
      {"solo: a bot along its aim, keys aside", 1, true, false, 2, {1, 0}, {-1, 0}, true, 0, {-1, 0, 0}},
      {"no joystick, no driving", 2, true, false, 1, {1, 0}, {}, false, 0, {}},
      {"online, no driving", 2, true, false, 1, {1, 0}, {}, true, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::SetInt(key::isMultiplayer_, c.online);
    auto* p = pawn<SoccerController>("Soccer_", c.seat, {}, c.joystick);
    match(c.players, c.started);
    gc->soccerGameOver = c.over;
    engine->step(1);
    stick(c.seat, c.keys);
    if (c.aim != Vector2{}) p->aimBot(c.aim);
    engine->runFor(0.5);
    const Vector3 moved = p->transform().position();
    if (c.way == Vector3{}) {
      EXPECT_LT(moved.magnitude(), 1e-3f);
    } else {
      EXPECT_GT(Vector3::Dot(moved, c.way), 0.2f);
      // It turns to face where it goes.
      EXPECT_GT(Vector3::Dot(p->transform().forward(), c.way), 0.99f);
      EXPECT_FLOAT_EQ(p->a->GetFloat("Speed_f"), 0.6f);
    }
    Destroy(p->gameObject());
    Prefs::SetInt(key::isMultiplayer_, 0);
    stick(c.seat, {});
    engine->step(1);
  }
}

TEST_F(JoystickStepTest, HalfAStickGivesHalfTheForce) {
  auto* full = pawn<SoccerController>("Soccer_", 1, {0, 0, 0});
  auto* half = pawn<SoccerController>("Soccer_", 2, {0, 0, 10});
  match(2, true);
  stick(1, {1, 0});
  stick(2, {0.5f, 0});
  engine->runFor(0.5);
  const float a = full->transform().position().x, b = half->transform().position().x;
  EXPECT_NEAR(b / a, 0.5f, 0.02f);
}

TEST_F(JoystickStepTest, TheWalkSoundStartsOncePerPressAndStopsAtRest) {
  auto* p = pawn<SoccerController>("Soccer_", 3);
  p->sumoWalkSound = clip("walk", 0.1f);
  match(4, true);
  engine->runFor(0.5);  // the walk loop does not start in the first 0.1 s of a scene
  const auto& k = key::joysticks[2];
  Prefs::SetInt(k.walkSoundBool, 1);
  p->moveTank();  // the scene's press binding: the button counts as held
  audio().clear();
  stick(3, {0, 1});
  engine->step(1);
  EXPECT_EQ(Prefs::GetInt(k.walkSoundBool), 0) << "the pawn took the armed walk sound";
  engine->runFor(0.5);
  EXPECT_GT(plays("walk"), 0u);
  // Five steps at once for a person.
  EXPECT_EQ(plays("walk") % 5, 0u);
  // At rest the walk stops; deflecting again without a release does not restart it.
  stick(3, {});
  engine->step(2);
  audio().clear();
  stick(3, {0, 1});
  engine->runFor(0.5);
  EXPECT_EQ(plays("walk"), 0u);
  EXPECT_EQ(Prefs::GetInt(k.walkSoundBool), 0);
}

TEST_F(JoystickStepTest, ABotsAimGoesToItsFieldAndItsColoursKeysOnly) {
  auto* p = pawn<SoccerController>("Soccer_", 4);
  match(1, true);
  p->aimBot({0.6f, -0.8f});
  EXPECT_EQ(p->lastDirectionsFor_AI_Player_4, (Vector2{0.6f, -0.8f}));
  const auto& k = key::joysticks[3];
  EXPECT_FLOAT_EQ(Prefs::GetFloat(k.x), 0.6f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(k.y), -0.8f);
  EXPECT_EQ(Prefs::GetInt(k.isPressed), 0) << "bots never write the pressed key";
  EXPECT_FLOAT_EQ(Prefs::GetFloat(key::joysticks[1].x), 0);
}

}  // namespace
