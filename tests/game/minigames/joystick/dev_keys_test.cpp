// The developer keys of the joystick pawns act only when the program runs with them, so they
// never get in the way of the players' joystick keys.
#include <gtest/gtest.h>

#include "game/minigames/joystick/racing_controller.h"
#include "game/minigames/joystick/racing_controller2.h"
#include "game/minigames/joystick/soccer_controller.h"
#include "tests/game/minigames/joystick/pawn_fixture.h"

using namespace eng;

namespace {

class DevKeysTest : public pawntest::PawnTest {};

TEST_F(DevKeysTest, KeysPressReleaseAndCueOnlyWithDeveloperKeys) {
  for (bool devKeys : {false, true}) {
    SCOPED_TRACE(devKeys ? "with developer keys" : "without");
    reboot(devKeys);
    match(2, true);
    playing(GameType::Racing);
    auto* striker = pawn<game::joystick::SoccerController>("Soccer_", 1);
    auto* keeper = pawn<game::joystick::SoccerController>("Soccer_", 2, {5, 0, 0});
    auto* car = pawn<game::joystick::RacingController2>("Racing_", 1, {0, 0, 10});
    car->scoreSumoSound = clip("lapCue");
    make("Racing_SoundSource")->AddComponent<AudioSource>()->playOnAwake = false;
    auto* racer = pawn<game::joystick::RacingController>("Sumo_", 1, {0, 0, 20});
    engine->runFor(0.3);
    struct Key {
      KeyCode key;
      std::function<bool()> acted;
    };
    const Key keys[] = {
        {KeyCode::V, [&] { return !striker->rotateAvailable; }},
        {KeyCode::M, [&] { return !keeper->rotateAvailable; }},
        {KeyCode::B, [&] { return !racer->rotateAvailable; }},
        {KeyCode::N, [&] { return plays("lapCue") > 0; }},
    };
    for (const Key& k : keys) {
      SCOPED_TRACE(keyCodeName(k.key));
      engine->input().keyDown(k.key);
      engine->step(1);
      EXPECT_EQ(k.acted(), devKeys);
      engine->input().keyUp(k.key);
      engine->step(1);
    }
    // Released with the key: the press is let go again.
    EXPECT_TRUE(striker->rotateAvailable);
    EXPECT_TRUE(racer->rotateAvailable);
  }
}

}  // namespace
