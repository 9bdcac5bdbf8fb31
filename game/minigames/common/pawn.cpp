/*
 * Runs a pawn that spins while its button is up and charges forward while it is held. moveTank and
 * stopTank only switch rotateAvailable; FixedUpdate reads it on each physics step and turns or
 * pushes the body. Leaving the ring's collider leads through DestroyTank to eliminate, and
 * resetSumoPlayer undoes that with a new character at the start pose. The alive flag gates
 * movement, elimination and the bots' stops, and the offline test keeps most of this out of online
 * matches.
 */
#include "game/minigames/common/pawn.h"

#include <charconv>

#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/physics/physics.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/core/settings.h"
#include "game/match/game_controller.h"

namespace game::minigames {

using eng::Prefs;

// ---- seats and settings --------------------------------------------------------------------------------

std::optional<int> seatOfName(std::string_view name, std::string_view prefix) {
  // With the prefix "Sumo_", "Sumo_3" gives seat 3, while "Sumo_5" and "Sumo_12" give nothing.
  if (name.size() != prefix.size() + 1 || name.substr(0, prefix.size()) != prefix) return std::nullopt;
  const char n = name.back();
  if (n < '1' || n > '4') return std::nullopt;
  return n - '0';
}

bool offline() { return Prefs::GetInt(key::isMultiplayer_) == 0; }
// Not the opposite of offline: a stored value other than 0 or 1 makes both false.
bool onlineRemnant() { return Prefs::GetInt(key::isMultiplayer_) == 1; }

bool onlinePawnName(std::string_view name) {
  constexpr std::string_view kHead = "Sumo_", kTail = "_Multiplayer";
  // The length is compared first, so the later substr calls cannot start past the end of a short
  // name.
  return name.size() == kHead.size() + 1 + kTail.size() &&
         seatOfName(name.substr(0, kHead.size() + 1), kHead) && name.substr(kHead.size() + 1) == kTail;
}
bool effectsOn() { return settingIsOn(Prefs::GetInt(key::effectToggleStatus)); }

void setControl(const eng::Ref<eng::GameObject>& control, bool on, float alpha) {
  if (!control) return;
  if (auto* c = control->GetComponent<eng::BoxCollider>()) c->setEnabled(on);
  if (auto* s = control->GetComponent<eng::UISprite>()) s->color = {1, 1, 1, alpha};
}

void setActive(const eng::Ref<eng::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

// ---- bots ---------------------------------------------------------------------------------------------------

std::optional<BotDifficulty> botLevel() {
  return botDifficultyFromStored(Prefs::GetInt(key::currentSelectedBots_Status));
}

float botWait(const match::GameController& gm, std::string_view lowKey, std::string_view highKey,
              BotDifficulty level) {
  const float factor = level == BotDifficulty::Easy     ? gm.constBot_Easy_MultipleFactor
                       : level == BotDifficulty::Normal ? gm.constBot_Normal_MultipleFactor
                                                        : gm.constBot_Hard_MultipleFactor;
  // A random value between the two stored bounds, scaled by the level: bounds 1 and 2 with a
  // factor of 0.5 give 0.5 to 1.
  return eng::Random::Range(Prefs::GetFloat(lowKey), Prefs::GetFloat(highKey)) * factor;
}

// ---- calls by name ----------------------------------------------------------------------------------------

void PawnFrame::registerMethods(eng::MethodTable& m) {
  // The names must match the strings used in calls by name, such as "TankMoveSound" in moveTank.
  m.method("moveTank", &PawnFrame::moveTank);
  m.method("stopTank", &PawnFrame::stopTank);
  m.method("DestroyTank", &PawnFrame::DestroyTank);
  m.method("resetSumoPlayer", &PawnFrame::resetSumoPlayer);
  m.method("scoreSumo", &PawnFrame::scoreSumo);
  m.method("sumoHitObjectPlay", &PawnFrame::sumoHitObjectPlay);
  m.routine("TankMoveSound", &PawnFrame::TankMoveSound);
}

bool PawnFrame::isBotSeat() const {
  auto s = seat();
  // A true result also guarantees that the seat has a value, which resetSumoPlayer relies on when
  // it uses the seat as an index.
  return GM && GM->isAI && s && *s >= 2;
}

// ---- scene start: the start pose and the first character ---------------------------------------------------

void PawnFrame::Start() {
  // This pose is where resetPose puts the pawn at each reset, so it has to be taken before the
  // pawn moves.
  SumoStartPosition = transform().position();
  SumoStartRotation = transform().rotation();
  makeCharacter();
}

void PawnFrame::makeCharacter() {
  if (!DummySumoObject) {
    eng::Log::warning(std::string(className()) + " on '" + gameObject().name + "' has no character template");
    return;
  }
  eng::GameObject& tpl = *DummySumoObject;
  // The template is switched on for the copy, so that the clone starts active, and is hidden again
  // at the end.
  tpl.SetActive(true);
  eng::GameObject* guy = eng::Instantiate(tpl, tpl.transform().localPosition(), eng::Quaternion::identity());
  guy->name = "SumoGuy";
  // Parenting comes before the local scale, rotation and position, since those are measured from
  // the parent. The world pose kept by this call is then overwritten.
  guy->transform().SetParent(&transform(), true);
  guy->transform().setLocalScale(sumoGuyScale);
  guy->transform().setLocalRotation(eng::Quaternion::identity());
  guy->transform().setLocalPosition(eng::Vector3::zero());
  // The animator belongs to the new clone, so it is fetched again for every character.
  a = guy->GetComponentInChildren<eng::Animator>(true);
  lastCreatedDummySumo = guy;
  tpl.SetActive(false);
}

// ---- every physics step: spin while the button is up, charge while it is held --------------------------------

void PawnFrame::FixedUpdate() {
  if (!offline() || !aliveFlag() || !m_Rigidbody) return;
  if (rotateAvailable) {
    // The speed is scaled to one physics step: 180 degrees per second with a step of 0.02 seconds
    // turns 3.6 degrees.
    const eng::Quaternion step = eng::Quaternion::Euler(SumoRotationSpeed * eng::Time::fixedDeltaTime());
    const eng::Quaternion now = m_Rigidbody->rotation();
    m_Rigidbody->MoveRotation(rotateDirection ? now * step : now * step.inverse());
    if (a) a->SetFloat("Speed_f", 0);
  } else {
    // The force is added on every step while the button is held, so the pawn keeps gaining speed
    // until something slows or stops it.
    m_Rigidbody->AddForce(transform().forward() * SumoForwardSpeed);
    if (a) a->SetFloat("Speed_f", 0.6f);
  }
}

// ---- the button -------------------------------------------------------------------------------------------------

void PawnFrame::moveTank() {
  if (!offline() || !aliveFlag() || !GM) return;
  // In a solo match only the human's presses tick the tutorial.
  if (GM->isTutorialOpen && (!GM->isAI || thisPlayerColor == "Blue")) GM->clickTutorialDone(thisPlayerColor);
  rotateAvailable = false;
  // Each press flips the direction, so the spin after this charge goes the opposite way to the one
  // before it.
  rotateDirection = !rotateDirection;
  GM->playGameClick2(thisPlayerColor);
  StartCoroutine("TankMoveSound");
}

void PawnFrame::stopTank() {
  if (!(offline() || onlineRemnant()) || !aliveFlag()) return;
  rotateAvailable = true;
  // Without clearing the velocities the pawn would go on sliding from the charge while it spins.
  releaseBody();
  StopCoroutine("TankMoveSound");
}

void PawnFrame::releaseBody() {
  if (!m_Rigidbody) return;
  m_Rigidbody->setVelocity(eng::Vector3::zero());
  m_Rigidbody->setAngularVelocity(eng::Vector3::zero());
}

eng::Routine PawnFrame::TankMoveSound() {
  if (!offline()) co_return;
  const float now = eng::Time::time();
  // The loop ends here if the pawn is out, if a step that needs the button held finds it up, or if
  // the previous run finished less than 0.1 seconds ago.
  if (now - lastButtonClick2 < 0.1f || !aliveFlag() || (walkStep_.needsHold && rotateAvailable)) {
    co_await eng::NextFrame();
    co_return;
  }
  if (effectsOn() && st && sumoWalkSound) {
    const float volume = walkStep_.volume ? *walkStep_.volume : Prefs::GetFloat(key::globalSound_playerWalkSoundPlayFactor);
    auto shots = [&](int n) {
      for (int i = 0; i < n; ++i) st->PlayOneShot(sumoWalkSound, volume);
    };
    if (!GM || !GM->isAI || thisPlayerColor == "Blue") {
      shots(walkStep_.humanShots);
    } else if (now - lastButtonClick3 >= 0.25f) {
      shots(walkStep_.botShots);
      lastButtonClick3 = now;
    }
  }
  co_await eng::Wait(sumoWalkSound ? sumoWalkSound->length() : 0.1f);
  // The next step is started before the time is stamped. In the other order, a run that began at
  // once would see a gap under 0.1 seconds and end the loop.
  StartCoroutine("TankMoveSound");
  lastButtonClick2 = eng::Time::time();
  co_await eng::NextFrame();
}

eng::Routine PawnFrame::winAnimation() {
  constexpr float kJump = 1.75f, kBetweenJumps = 0.2f;
  if (a) a->SetBool("Jump_b", true);
  co_await eng::Wait(kJump);
  if (a) a->SetBool("Jump_b", false);
  co_await eng::Wait(kBetweenJumps);
  // Starts itself again, so the pawn jumps every 1.95 seconds until the routine is stopped from
  // elsewhere.
  StartCoroutine("winAnimation");
}

// ---- sounds -----------------------------------------------------------------------------------------------------------

void Pawn::playIfOn(const std::shared_ptr<eng::AudioClip>& clip, float volume) const {
  if (effectsOn() && st && clip) st->PlayOneShot(clip, volume);
}

void PawnFrame::scoreSumo() { playIfOn(scoreSumoSound, 1); }

void PawnFrame::sumoHitObjectPlay() {
  const float now = eng::Time::time();
  // Contacts within 0.15 seconds of the last bump are dropped, so a jittering collision does not
  // repeat the sound.
  if (now - lastButtonClick < 0.15f || !effectsOn()) return;
  if (st && sumoHitSumo) st->PlayOneShot(sumoHitSumo, bumpVolume());
  lastButtonClick = now;
}

void PawnFrame::OnCollisionEnter(const eng::Collision& c) {
  const std::string& other = c.gameObject().name;
  if (!offline()) {
    // In online play only names such as "Sumo_2_Multiplayer" count as pawns; offline the seat
    // prefix decides.
    if (onlineRemnant() && onlinePawnName(other)) sumoHitObjectPlay();
    return;
  }
  // Another pawn of this game, by its seat name.
  if (seatOfName(other, seatPrefix())) sumoHitObjectPlay();
}

// ---- elimination --------------------------------------------------------------------------------------------------------

void PawnFrame::DestroyTank() {
  if (!offline() || !aliveFlag()) return;
  eliminate(effectsOn());
}

void PawnFrame::eliminate(bool hurt) {
  // The flag falls first, so a DestroyTank call that arrives during the steps below returns at
  // once.
  aliveFlag() = false;
  if (a) a->SetBool("Death_b", true);
  if (auto* box = GetComponent<eng::BoxCollider>()) box->setEnabled(false);
  eliminateBody();
  if (hurt && st && hitHurtSound) {
    // One-shots overlap, so playing the clip twice makes it louder than a single shot at volume 1.
    st->PlayOneShot(hitHurtSound, 1);
    st->PlayOneShot(hitHurtSound, 1);
  }
  showOut();
}

void PawnFrame::showOut() {
  setActive(deathParticleFX, true);
  setActive(arrowIndicatorObj, false);
  setControl(tankControlButton, false, eliminatedAlpha_);
  if (GM) {
    GM->failIndicatorPlayer(thisPlayerColor);
    GM->ShakeCam();
  }
}

void PawnFrame::eliminateBody() {
  // A kinematic body ignores forces, so other pawns can no longer push this one.
  if (m_Rigidbody) m_Rigidbody->setIsKinematic(true);
}

void PawnFrame::resetPose() {
  transform().setPosition(SumoStartPosition);
  transform().setRotation(SumoStartRotation);
}

void PawnFrame::OnTriggerExit(eng::Collider& other) {
  // Leaving "ColSphere" puts the pawn out; DestroyTank ignores the call if it already is.
  if (!offline() || other.gameObject().name != "ColSphere") return;
  DestroyTank();
  // The tutorial marks go each time, even for a pawn that was already out.
  if (GM) GM->clickTutorialDead(thisPlayerColor);
}

// ---- bots: a charging bot stops at the ring's stop flags -----------------------------------------------------------------

void PawnFrame::OnTriggerEnter(eng::Collider& other) {
  if (!offline() || !aliveFlag() || other.gameObject().name != "SumoAIStopFlag" || !isBotSeat()) return;
  // The charge has to end before the bot's routine starts over, so that it begins from a spinning
  // pawn at rest.
  stopTank();
  StartCoroutine("AI_");
}

// ---- round reset ---------------------------------------------------------------------------------------------------------

void PawnFrame::resetSumoPlayer() {
  if (!offline()) return;
  bringBack();
  if (GM) {
    // With one human, seat 1 takes its control back through the controller's first control.
    if (GM->playerCount == 1 && seat() == 1) {
      if (resetGivesSoloControlBack_ && !GM->SumoObjects.empty()) setControl(GM->SumoObjects[0], true, 1);
    } else if (GM->playerCount >= 2 && GM->playerCount <= 4) {
      setControl(tankControlButton, true, 1);
    }
    GM->resetFailIndicatorPlayer(thisPlayerColor);
  }
  // Both flags are set before the bot's routine starts, because moveTank and stopTank ignore a
  // pawn that is out.
  aliveFlag() = true;
  rotateAvailable = true;
  // The array counts from 0, so seat 2 reads entry 1.
  if (isBotSeat() && resetRestartsBots_[static_cast<size_t>(*seat() - 1)]) StartCoroutine("AI_");
}

void PawnFrame::bringBack() {
  // The character is replaced rather than revived, so its death pose goes with the old object and
  // the new animator starts fresh.
  if (lastCreatedDummySumo) eng::Destroy(lastCreatedDummySumo);
  makeCharacter();
  reviveBody();
  resetPose();
}

// Reverses what eliminate did to the effects, the box collider and the kinematic body, and clears
// leftover velocity so the round starts at rest.
void PawnFrame::reviveBody() {
  setActive(deathParticleFX, false);
  setActive(arrowIndicatorObj, true);
  if (auto* box = GetComponent<eng::BoxCollider>()) box->setEnabled(true);
  if (m_Rigidbody) {
    m_Rigidbody->setIsKinematic(false);
    m_Rigidbody->setVelocity(eng::Vector3::zero());
    m_Rigidbody->setAngularVelocity(eng::Vector3::zero());
  }
}

}  // namespace game::minigames
