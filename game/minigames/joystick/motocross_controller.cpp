/*
 * Sets the shared car pawn up as a motocross bike: its rules and bot row are constants, and the
 * one behaviour written here picks the sound of a collision.
 */
#include "game/minigames/joystick/motocross_controller.h"

#include "engine/physics/physics.h"
#include "game/match/game_controller.h"

namespace game::joystick {

using GC = match::GameController;

namespace {
constexpr CarRules kBikeRules = {"MotoCross_", "MotoCross_SoundSource", &GC::motoCrossGameOver, &GC::motoCrossGameRound,
                                 "MotoCrossWheelParticle", 10, 0, 0.1f};
constexpr CarBotRow kBikeBot = {{38, 42, 46}, key::const_Bot_RandomFactor_0_15, key::const_Bot_RandomFactor_0_5, false};
}  // namespace

MotoCrossController::MotoCrossController() : CarPawn(kBikeRules) {
  walkStep_ = {0, 0, std::nullopt};
  // Once a solo game is over, the bike is put into its idle pose and its drive sound stops,
  // instead of keeping its last state.
  soloIdlesWhenOver_ = true;
}

const CarBotRow* MotoCrossController::botRow() const { return &kBikeBot; }

void MotoCrossController::OnCollisionEnter(const eng::Collision& c) {
  if (!minigames::offline()) return;
  const std::string& other = c.gameObject().name;
  // The name's seat prefix marks another bike, "collider_" marks an obstacle, and contacts with
  // other names stay silent.
  if (minigames::seatOfName(other, "MotoCross_")) sumoHitObjectPlay();
  else if (other == "collider_") sumoHitObjectPlayCollider();
}

}  // namespace game::joystick
