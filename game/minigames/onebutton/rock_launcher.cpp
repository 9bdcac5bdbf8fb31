/*
 * Throws the arena's rocks: launchRock waits, sends one rock from a random lane if the match is
 * on, and starts itself again. Outside the match it keeps waiting in the same rhythm, so nothing
 * has to wake it at "GO".
 */
#include "game/minigames/onebutton/rock_launcher.h"

#include "engine/physics/physics.h"
#include "game/match/game_controller.h"
#include "game/minigames/onebutton/knockout_controller.h"

namespace game::onebutton {

void RockLauncher::registerMethods(eng::MethodTable& m) { m.routine("launchRock", &RockLauncher::launchRock); }

void RockLauncher::Start() { StartCoroutine("launchRock"); }

eng::Routine RockLauncher::launchRock() {
  co_await eng::Wait(interval);
  // Rocks fly from "GO" to the end of the match.
  if (GM && GM->GAMESTARTED_ && !GM->knockOutGameOver && !lanes.empty())
    launchFrom(static_cast<size_t>(eng::Random::Range(0, static_cast<int>(lanes.size()))));
  StartCoroutine("launchRock");
}

eng::GameObject* RockLauncher::launchFrom(size_t lane) {
  if (lane >= lanes.size() || !lanes[lane] || !rockTemplate) return nullptr;
  const eng::Transform& from = lanes[lane]->transform();
  eng::GameObject* rock = eng::Instantiate(*rockTemplate, from.position(), from.rotation());
  rock->name = std::string(kRockName);
  rock->SetActive(true);
  if (auto* body = rock->GetComponent<eng::Rigidbody>()) body->setVelocity(from.forward() * speed);
  // The removal is timed here, so a caller may use the returned pointer only within the rock's
  // lifetime.
  eng::Destroy(rock, lifetime);
  return rock;
}

}  // namespace game::onebutton
