/*
 * Runs the truck's finish, its collisions and its wreck on top of the shared car pawn. A chainsaw
 * hit calls deadSteal, which starts the timed routine, breaks a copy of the model into loose
 * pieces and lifts the real model out of view. The routine takes the truck out through
 * DestroyTank, waits, and brings it back through resetSumoPlayer. Two flags guard this:
 * isStealDead spans the whole wreck, and sumoActive tells whether the truck is in play.
 */
#include "game/minigames/joystick/monster_truck_controller.h"

#include "engine/media/audio.h"
#include "engine/physics/physics.h"
#include "game/match/game_controller.h"

namespace game::joystick {

using GC = match::GameController;
using eng::Vector3;

namespace {
constexpr CarRules kTruckRules = {"MonsterTrucks_", "MonsterTrucks_SoundSource", &GC::monsterTrucksGameOver,
                                  &GC::monsterTrucksGameRound, "MonsterTrucksWheelParticle", 8, 0, 0.1f};
constexpr CarBotRow kTruckBot = {{36, 40, 44}, key::const_Bot_RandomFactor_0_15, key::const_Bot_RandomFactor_0_25, true};
// Out of sight while wrecked.
constexpr float kLift = 5000;
}  // namespace

MonsterTruckController::MonsterTruckController() : CarPawn(kTruckRules) {
  walkStep_ = {0, 0, std::nullopt};
  soloIdlesWhenOver_ = true;
}

void MonsterTruckController::registerMethods(eng::MethodTable& m) {
  CarPawn::registerMethods(m);
  m.method("deadSteal", &MonsterTruckController::deadSteal);
  m.routine("deadStealNum", &MonsterTruckController::deadStealNum);
}

const CarBotRow* MonsterTruckController::botRow() const { return &kTruckBot; }

// The first touch of the line wins, checkpoints or not; the progress stays.
void MonsterTruckController::finishLine() {
  eng::Log::info("FinishLine");
  scoreSumo();
  if (GM) GM->monsterTrucksGameRound(thisPlayerColor);
}

void MonsterTruckController::OnCollisionEnter(const eng::Collision& c) {
  if (!minigames::offline()) return;
  const std::string& other = c.gameObject().name;
  // Object names decide the effect: another truck or a fixed obstacle only makes a sound, and a
  // name not listed here does nothing.
  if (minigames::seatOfName(other, "MonsterTrucks_")) {
    sumoHitObjectPlay();
  } else if (other == "collider_" || other == "crashedCars") {
    sumoHitObjectPlayCollider();
  } else if (other == "Chainsaw") {
    eng::Log::info("Chainsawed!");
    deadSteal();
  }
}

// ---- the wreck ----

void MonsterTruckController::deadSteal() {
  // Further chainsaw contacts during the wait are ignored; otherwise each would spawn another
  // wreck and lift the model by another 5000.
  if (isStealDead) return;
  StartCoroutine("deadStealNum");
  isStealDead = true;
  eng::Transform* model = transform().Find(kTruckModel);
  // The routine is already started, so a truck without this model still goes out and comes back,
  // just without flying pieces.
  if (!model) return;
  // The broken copy stands where the model stood, then flies on its own.
  eng::GameObject* wreck = eng::Instantiate(model->gameObject(), Vector3::zero(), model->rotation());
  // Parenting without keeping the world pose lets the model's local position place the copy
  // exactly over it. Unparenting then keeps that world position, so the wreck does not follow the
  // truck back to its start.
  wreck->transform().SetParent(&transform(), false);
  wreck->transform().setLocalPosition(model->localPosition());
  wreck->transform().setRotation(transform().rotation());
  wreck->transform().SetParent(nullptr, true);
  // Set after unparenting, so the scale is a world scale and no longer depends on the truck's own.
  wreck->transform().setLocalScale(Vector3::one() * kWreckScale);
  breakAway(*wreck, kWreckSeconds);
  for (const char* name : kTruckWheels)
    if (eng::Transform* wheel = wreck->transform().Find(name)) {
      // Detached wheels get their own fall and their own timer instead of riding along with the
      // wreck's body.
      wheel->SetParent(nullptr, true);
      breakAway(wheel->gameObject(), kWreckSeconds);
    }
  // Must come after the copy, which would otherwise appear up there as well. A model resting at
  // height 0 ends at 5000.
  for (eng::Transform* part : {model, transform().Find("shadow_")})
    if (part) part->setLocalPosition(part->localPosition() + Vector3{0, kLift, 0});
}

eng::Routine MonsterTruckController::deadStealNum() {
  DestroyTank();
  // The same 3 seconds are the lifetime of the pieces, so the wreck disappears about when the
  // truck returns.
  co_await eng::Wait(kWreckSeconds);
  resetSumoPlayer();
  isStealDead = false;
}

void MonsterTruckController::DestroyTank() {
  if (!minigames::offline() || !sumoActive) return;
  sumoActive = false;
  if (auto* box = GetComponent<eng::BoxCollider>()) box->setEnabled(false);
  if (minigames::effectsOn() && st && hitHurtSound) {
    st->PlayOneShot(hitHurtSound, 1);
    st->PlayOneShot(hitHurtSound, 1);
  }
  showOut();  // no death pose, and the body stays dynamic
  // resetSumoPlayer places the truck at the last position, so this sends it to its start and not
  // to where it was hit.
  SumoLastPosition = SumoStartPosition;
  // The bot's routine stops with the truck; resetSumoPlayer starts it again for bot seats.
  StopCoroutine("AI_");
  clearProgress();
}

void MonsterTruckController::resetSumoPlayer() {
  if (!minigames::offline()) return;
  if (deathParticleFX) deathParticleFX->SetActive(false);
  if (arrowIndicatorObj) arrowIndicatorObj->SetActive(true);
  // Writes the rest position outright rather than subtracting the lift, so a reset without a wreck
  // before it does no harm.
  if (eng::Transform* model = transform().Find(kTruckModel)) model->setLocalPosition(Vector3::zero());
  if (eng::Transform* shadow = transform().Find("shadow_")) shadow->setLocalPosition(kTruckShadowRest);
  if (auto* box = GetComponent<eng::BoxCollider>()) box->setEnabled(true);
  if (m_Rigidbody) {
    m_Rigidbody->setIsKinematic(false);
    // The body stayed dynamic while out, so without this the truck would carry its old motion into
    // the start position.
    m_Rigidbody->setVelocity(Vector3::zero());
    m_Rigidbody->setAngularVelocity(Vector3::zero());
  }
  transform().setPosition(SumoLastPosition);
  transform().setRotation(SumoStartRotation);
  if (GM) {
    // The control here is the seat's joystick: left dimmed, its touch area and keys stay off,
    // so a solo human gets it back too (bots' sticks stay dimmed).
    if ((GM->playerCount >= 2 && GM->playerCount <= 4) || !isBotSeat())
      minigames::setControl(tankControlButton, true, 1);
    GM->resetFailIndicatorPlayer(thisPlayerColor);
  }
  sumoActive = true;
  rotateAvailable = true;
  if (isBotSeat()) StartCoroutine("AI_");
  scoreSumo();
}

}  // namespace game::joystick
