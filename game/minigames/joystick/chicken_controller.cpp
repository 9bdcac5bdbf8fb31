/*
 * Fits the shared carry mechanism to the chicken game. One constant table, handed to the base by
 * reference, supplies the names, controller hooks and bot waits, while the overrides supply the
 * grab sound and the throw. A delivery turns the colour into a force, has the base launch a copy
 * of that colour's template, then starts the cooldowns.
 */
#include "game/minigames/joystick/chicken_controller.h"

#include "engine/media/audio.h"
#include "game/core/players.h"
#include "game/match/game_controller.h"

namespace game::joystick {

namespace {
using GC = match::GameController;

constexpr CarryGame kChicken = {
    match::PawnFamily::Chicken, &GC::chickenGameOver, &GC::chickenGameRound, "Chicken_", "Chicken_", "Chickens_",
    true,
    std::nullopt,
    {key::const_Bot_RandomFactor_0_5, key::const_Bot_RandomFactor_1_25},
    std::nullopt,
    {key::const_Bot_RandomFactor_0_5, key::const_Bot_RandomFactor_1_25},
    {key::const_Bot_RandomFactor_0_5, key::const_Bot_RandomFactor_1},
    {key::const_Bot_RandomFactor_0_5, key::const_Bot_RandomFactor_1_25},
    {key::const_Bot_RandomFactor_0_5, key::const_Bot_RandomFactor_1},
};

// The throw into each boat, Blue to Yellow (Green's is a little longer in x).
constexpr eng::Vector3 kThrows[kSeatCount] = {
    {-2250, 500, -2250}, {2250, 500, 2250}, {2500, 500, 2250}, {2250, 500, 2250}};
constexpr eng::Vector3 kThrowLift{0, 2, 0};
}  // namespace

ChickenController::ChickenController() : CarryPawn(kChicken) {}

void ChickenController::registerMethods(eng::MethodTable& m) { CarryPawn::registerMethods(m); }

void ChickenController::onGrab() { playIfOn(cashSound, 0.7f); }

void ChickenController::releaseChicken(std::string chickenColor) {
  auto c = colorFromName(chickenColor);
  // An unknown colour has no entry in kThrows, so nothing is thrown and no cooldown starts.
  if (!c) return;
  // The thrown chicken stays in its boat.
  launchRelease(chickenColor, kThrowLift, kThrows[static_cast<size_t>(*c)]);
  // Runs even when launchRelease returned null, so a missing template still costs the pawn its
  // cooldowns.
  startCooldowns();
}

}  // namespace game::joystick
