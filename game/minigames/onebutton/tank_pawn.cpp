/*
 * Runs the tank family: a pawn turns on the spot until a press makes it fire and drive, and the
 * release sets it turning again. Bots go through the same moveTank and stopTank as players.
 * tankActive gates nearly every step, rotateAvailable chooses between turning and driving, and
 * currentAmmoCount decides whether a press fires. What differs between the members is read from
 * kind(), so the steps themselves are shared. A shell finds the pawn it struck through pawnOn and
 * tells it with shellHit.
 */
#include "game/minigames/onebutton/tank_pawn.h"

#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/physics/physics.h"
#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"

namespace game::onebutton {

using eng::Prefs;
using eng::Random;
using eng::Vector3;
using minigames::effectsOn;

namespace {
// An index outside the list or an empty slot is skipped, so a pawn with fewer icons than shots, or
// none, still counts its shots correctly.
void show(std::vector<eng::Ref<eng::GameObject>>& icons, int i, bool on) {
  if (i >= 0 && i < static_cast<int>(icons.size()) && icons[static_cast<size_t>(i)])
    icons[static_cast<size_t>(i)]->SetActive(on);
}

// ---- the bot's fire patterns ----
struct FirePattern {
  int chance;  // out of 100 (drawn as 1..chance of 0..99); 0: always, without a draw
  std::span<const Burst> bursts;
};
constexpr Burst kTapTap[] = {{1, 0.2f, 0.5f}, {1, 0.1f, 0.25f}};
constexpr Burst kLongDrive[] = {{1, 0.5f, 2.5f}};
constexpr Burst kTripleShot[] = {{3, 0.1f, 0.5f}};
// Each pattern is picked one time in three and then has to pass its own chance. With 0, 35 and 65
// the extra presses are left out in (0 + 65 + 35) / 3, about 33 of 100 rounds.
constexpr FirePattern kFirePatterns[3] = {{0, kTapTap}, {35, kLongDrive}, {65, kTripleShot}};
// The reload time a bot gives itself by bot level.
constexpr float kBotReload[3] = {1.25f, 1.0f, 0.25f};
constexpr float kBotDriveSpeed = 13;
}  // namespace

// ---- the members -----------------------------------------------------------------------------------

const TankKind& tankKind(TankMember m) {
  // The member's value is the index, so the rows must stand in the order of TankMember. The first
  // and third rows share a prefix: an object's name alone does not tell these two members apart.
  static constexpr TankKind kKinds[] = {
      {.prefix = "Tank_", .controlKey = key::Tanks_JoystickController, .chainsawEliminates = true,
       .shellBlastsOnChainsaw = true, .devKeyEliminatesSeat1 = true, .eliminationDisablesOwnBox = false,
       .botAimsFirst = false, .onlyHumanTicksTutorial = false, .animatesWalk = false, .walkVolume = 0.5f,
       .humanWalkShots = 1, .botWalkShots = 1},
      {.prefix = "WarShips_", .controlKey = key::WarShips_JoystickController, .chainsawEliminates = false,
       .shellBlastsOnChainsaw = false, .devKeyEliminatesSeat1 = false, .eliminationDisablesOwnBox = true,
       .botAimsFirst = true, .onlyHumanTicksTutorial = false, .animatesWalk = false, .walkVolume = 0.15f,
       .humanWalkShots = 1, .botWalkShots = 1},
      {.prefix = "Tank_", .controlKey = key::Combat_JoystickController, .chainsawEliminates = false,
       .shellBlastsOnChainsaw = true, .devKeyEliminatesSeat1 = false, .eliminationDisablesOwnBox = false,
       .botAimsFirst = false, .onlyHumanTicksTutorial = true, .animatesWalk = true, .walkVolume = 1,
       .humanWalkShots = 5, .botWalkShots = 2},
  };
  return kKinds[static_cast<size_t>(m)];
}

// ---- the shot --------------------------------------------------------------------------------------

void fireNextShell(const eng::Transform& shooter, eng::Ref<eng::GameObject>& next,
                   const eng::Ref<eng::GameObject>& barrel, const eng::Ref<eng::GameObject>& flash,
                   const ShotPlace& at, Vector3 shellScale, float power) {
  // The shell that flies is the one already waiting at the barrel. Without it or the barrel
  // nothing happens, not even the flash.
  if (!next || !barrel) return;
  eng::GameObject& shell = *next;
  shell.SetActive(true);
  // The copy is made before the shell is detached and pushed, so the waiting one starts at the
  // barrel with no shot behind it.
  eng::GameObject* following = eng::Instantiate(shell, &barrel->transform());
  following->name = std::string(kShellName);
  following->transform().setLocalScale(shellScale);
  following->transform().setLocalRotation(eng::Quaternion::Euler(0, 90, 0));
  following->transform().setLocalPosition(at.shell);
  following->SetActive(false);
  if (flash) {
    eng::GameObject* f = eng::Instantiate(*flash, &barrel->transform());
    f->transform().setLocalRotation(eng::Quaternion::identity());
    f->transform().setLocalPosition(at.flash);
    f->SetActive(true);
  }
  // Detached with its world pose kept; as a child of the barrel it would go on turning and driving
  // with the tank.
  shell.transform().SetParent(nullptr, true);
  // A direction times the power: where the shooter stands plays no part.
  if (auto* body = shell.GetComponent<eng::Rigidbody>()) body->AddForce(-shooter.forward() * power);
  // This writes to the caller's own reference: after each shot it holds the new hidden copy, no
  // longer the object it held before.
  next = following;
}

// ---- calls by name -----------------------------------------------------------------------------------

void TankPawn::registerMethods(eng::MethodTable& m) {
  m.method("moveTank", &TankPawn::moveTank);
  m.method("stopTank", &TankPawn::stopTank);
  m.method("scoreTank", &TankPawn::scoreTank);
  m.method("DestroyTank", &TankPawn::DestroyTank);
  m.method("updateAmmoUI", &TankPawn::updateAmmoUI);
  // StartCoroutine and StopCoroutine look routines up by these strings, so a renamed routine has
  // to change here and at every call.
  m.routine("tankAmmoReload", &TankPawn::tankAmmoReload);
  m.routine("TankMoveSound", &TankPawn::TankMoveSound);
  m.routine("AI_", &TankPawn::AI_);
}

std::optional<int> TankPawn::seat() const { return minigames::seatOfName(tankName, kind().prefix); }

bool TankPawn::isBotSeat() const {
  auto n = seat();
  // Seat 1 stays with a human even in a match with bots.
  return GM && GM->isAI && n && *n >= 2;
}

// ---- scene start and the steps of every frame ----------------------------------------------------------

void TankPawn::Start() {
  m_Rigidbody = GetComponent<eng::Rigidbody>();
  Prefs::SetInt(kind().controlKey, 1);
}

void TankPawn::Update() {
  if (kind().devKeyEliminatesSeat1 && seat() == 1 && eng::Input::GetDevKeyDown(eng::KeyCode::A)) DestroyTank();
}

void TankPawn::FixedUpdate() {
  if (!tankActive || !m_Rigidbody) return;
  const float dt = eng::Time::fixedDeltaTime();
  // From the transform: it holds the keep-flat step's pose until the next physics step.
  if (rotateAvailable) {
    const eng::Quaternion step = eng::Quaternion::Euler(TankRotationSpeed * dt);
    const eng::Quaternion now = transform().rotation();
    // Multiplied on the right, the step turns the body about its own axes; the inverse is the same
    // step the other way round.
    m_Rigidbody->MoveRotation(rotateDirection ? now * step : now * step.inverse());
  } else {
    // Towards the muzzle: driving places the body, it pushes nothing.
    m_Rigidbody->MovePosition(transform().position() - transform().forward() * (dt * TankForwardSpeed));
  }
  if (kind().animatesWalk && a) a->SetFloat("Speed_f", rotateAvailable ? 0 : 0.6f);
}

// Bumps and recoil may tilt or lift the body; it stays flat on the ground, turned only about y.
void TankPawn::LateUpdate() {
  // A wreck is exempt: held flat at height 0 it could not be thrown into the air by flingWreck.
  if (!tankActive) return;
  const Vector3 p = transform().position();
  transform().setPosition({p.x, 0, p.z});
  transform().setRotation(eng::Quaternion::Euler(0, transform().eulerAngles().y, 0));
}

void TankPawn::OnCollisionEnter(const eng::Collision& c) {
  if (kind().chainsawEliminates && c.gameObject().name == kChainsawName) DestroyTank();
}

// ---- the button -------------------------------------------------------------------------------------------

void TankPawn::moveTank() {
  if (!tankActive) return;
  if (GM && GM->isTutorialOpen && (!kind().onlyHumanTicksTutorial || !GM->isAI || thisPlayerColor == "Blue"))
    GM->clickTutorialDone(thisPlayerColor);
  rotateAvailable = false;
  // Each press swaps the side, so the tank turns the other way after every release.
  rotateDirection = !rotateDirection;
  if (currentAmmoCount > 0) {
    // Without a place no shell leaves, no shot is spent and the drive sound does not start; the
    // recoil below still acts.
    if (auto at = shotPlace()) {
      fireNextShell(transform(), bulletPrefab, tankBarrel, shootParticle, *at, tankBulletScale, TankBulletShootPower);
      if (effectsOn() && s && tankFiring) s->PlayOneShot(tankFiring);
      updateAmmoUI();
      StartCoroutine("TankMoveSound");
    }
  } else {
    emptyPress();
  }
  // The recoil, also with an empty magazine: the other way from the muzzle.
  if (m_Rigidbody) m_Rigidbody->AddForce(transform().forward() * TankShootBackForce);
}

void TankPawn::stopTank() {
  if (!tankActive) return;
  rotateAvailable = true;
  StopCoroutine("TankMoveSound");
}

// Both places are local to the barrel, whose muzzle lies towards -z; the flash sits 0.25 nearer
// the tank than the shell.
std::optional<ShotPlace> TankPawn::shotPlace() const { return ShotPlace{{0, 0, -5.75f}, {0, 0, -5.5f}}; }

// ---- sounds -------------------------------------------------------------------------------------------------

void TankPawn::scoreTank() { playIfOn(scoreTankSound, 1); }

eng::Routine TankPawn::TankMoveSound() {
  if (!tankActive || rotateAvailable) co_return;
  if (effectsOn() && st && tankWalkSound) {
    const TankKind& k = kind();
    auto shots = [&](int n) {
      // The one-shots start together and overlap, so a higher count makes the step louder, not
      // longer.
      for (int i = 0; i < n; ++i) st->PlayOneShot(tankWalkSound, k.walkVolume);
    };
    const float now = eng::Time::time();
    // Humans sound on every pass of the loop, bots at most every 0.25 s. With a 0.1 s clip a bot
    // is heard on about every third pass.
    if (!GM || !GM->isAI || thisPlayerColor == "Blue") {
      shots(k.humanWalkShots);
    } else if (now - lastButtonClick3 >= 0.25f) {
      shots(k.botWalkShots);
      lastButtonClick3 = now;
    }
  }
  co_await eng::Wait(tankWalkSound ? tankWalkSound->length() : 0.1f);
  StartCoroutine("TankMoveSound");
}

// ---- the magazine ---------------------------------------------------------------------------------------------

void TankPawn::updateAmmoUI() {
  if (!tankActive) return;
  if (currentAmmoCount >= 1 && currentAmmoCount <= 4) {
    --currentAmmoCount;
    // After the decrement the count is the index of the icon to hide: going from 4 to 3 shots
    // hides icon 3, the fourth.
    show(ammoUIs, currentAmmoCount, false);
    // Every shot starts the reload wait again.
    StopCoroutine("tankAmmoReload");
    // The wait starts from zero, so a pawn that fires faster than its reload time gets nothing
    // back until it pauses.
    StartCoroutine("tankAmmoReload");
  } else if (currentAmmoCount == 5) {
    // With a full magazine no reload is waiting, so there is none to stop first.
    currentAmmoCount = 4;
    show(ammoUIs, 4, false);
    StartCoroutine("tankAmmoReload");
  }
}

eng::Routine TankPawn::tankAmmoReload() {
  if (!tankActive) co_return;
  if (currentAmmoCount == 5) co_await eng::NextFrame();
  co_await eng::Wait(tankAmmoReloadSpeed);
  // A wreck gets no shell back: its icons stay hidden.
  if (!tankActive) co_return;
  if (currentAmmoCount >= 0 && currentAmmoCount <= 4) {
    ++currentAmmoCount;
    show(ammoUIs, currentAmmoCount - 1, true);
  }
  // One shell per pass until the magazine is full: from 3 shots it takes two waits, to 4 and then
  // to 5, where the chain ends.
  if (currentAmmoCount >= 1 && currentAmmoCount <= 4) StartCoroutine("tankAmmoReload");
}

// ---- elimination -------------------------------------------------------------------------------------------------

void TankPawn::DestroyTank() {
  // Several hits may arrive for one tank; only the first one counts.
  if (!tankActive) return;
  if (GM) GM->clickTutorialDead(thisPlayerColor);
  // Cleared before the fling: from here the button, the driving and the reload pass this tank by,
  // and physics alone moves the wreck.
  tankActive = false;
  flingWreck();
  for (auto* fx : {&destroyedParticle_1, &destroyedParticle_2, &deathParticleFX})
    if (*fx) (*fx)->SetActive(true);
  if (effectsOn() && s && tankBlownUp) s->PlayOneShot(tankBlownUp);
  scoreTank();
  if (kind().eliminationDisablesOwnBox)
    if (auto* box = GetComponent<eng::BoxCollider>()) box->setEnabled(false);
  minigames::setControl(tankControlButton, false, 0.07f);
  for (int i = 0; i < static_cast<int>(ammoUIs.size()); ++i) show(ammoUIs, i, false);
  if (GM) {
    GM->failIndicatorPlayer(thisPlayerColor);
    GM->ShakeCam();
  }
}

void TankPawn::flingWreck() {
  if (!m_Rigidbody) return;
  const int a = Random::Range(-200, 200);
  const int b = Random::Range(-200, 200);
  // The lift is fixed while the sideways push is random. Even with 200 on both axes that is about
  // 283 sideways against 350 up, so a wreck is thrown more up than away.
  m_Rigidbody->AddForce(Vector3{static_cast<float>(a), 350, static_cast<float>(b)});
  const int c = Random::Range(-200, 200);
  const int d = Random::Range(-200, 200);
  const int e = Random::Range(-200, 200);
  m_Rigidbody->AddTorque(Vector3{static_cast<float>(c), static_cast<float>(d), static_cast<float>(e)});
}

// ---- the bot ---------------------------------------------------------------------------------------------------------

eng::Routine TankPawn::AI_() {
  // Before "GO", and after its elimination, the bot only looks again every 0.1 to 0.4 s.
  if (!tankActive || !GM || !GM->GAMESTARTED_) {
    co_await eng::Wait(Random::Range(0.1f, 0.4f));
    StartCoroutine("AI_");
    co_return;
  }
  if (auto level = minigames::botLevel()) tankAmmoReloadSpeed = kBotReload[static_cast<size_t>(*level)];
  TankForwardSpeed = kBotDriveSpeed;
  // The easy level's factor at every level.
  co_await eng::Wait(minigames::botWait(*GM, key::const_Bot_RandomFactor_0_5, key::const_Bot_RandomFactor_1_25,
                                        BotDifficulty::Easy));
  if (kind().botAimsFirst) co_await eng::Wait(Random::Range(0.5f, 1.5f));
  // Every round has this one press. If the tank is destroyed during one of the waits, the
  // remaining presses and releases do nothing, as both check tankActive themselves.
  moveTank();
  co_await eng::Wait(Random::Range(0.5f, 2.5f));
  stopTank();
  const FirePattern& p = kFirePatterns[Random::Range(0, 3)];
  if (p.chance == 0 || [&] {
        const int n = Random::Range(0, 100);
        // Zero is drawn but never passes, which keeps the odds exact: a chance of 35 accepts 1 to
        // 35, 35 of the 100 values.
        return n >= 1 && n <= p.chance;
      }()) {
    for (const Burst& b : p.bursts)
      for (int i = 0; i < b.times; ++i) {
        // No wait lies between a release and the next press, so the tank drives straight on
        // through a burst. Each press still swaps the turn side: the tap pair makes three presses
        // in the round and leaves the side changed, the triple shot makes four and leaves it as it
        // was.
        moveTank();
        co_await eng::Wait(Random::Range(b.holdMin, b.holdMax));
        stopTank();
      }
  }
  co_await eng::Wait(Random::Range(0.25f, 1.5f));
  co_await eng::Wait(Random::Range(0.1f, 0.4f));
  StartCoroutine("AI_");
}

// ---- the shells ---------------------------------------------------------------------------------------------------------

void Shell::OnCollisionEnter(const eng::Collision& c) {
  // One shell strikes once: contacts after its blast are dropped, so it cannot take out a second
  // pawn.
  if (blasted_) return;
  eng::GameObject& other = c.gameObject();
  const TankKind& k = kind();
  // These checks do not exclude each other; blast ignores repeated calls, so a contact that
  // matches two of them still gives one effect.
  if (other.CompareTag(kMapColliderTag)) blast();
  if (other.CompareTag(kMapDestroyableTag)) {
    blast();
    eng::Destroy(&other);
  }
  if (other.name == kShellName) blast();
  if (k.shellBlastsOnChainsaw && other.name == kChainsawName) blast();
  if (minigames::seatOfName(other.name, k.prefix)) {
    blast();
    // The name only shows that a seat was hit. A null from pawnOn leaves the struck object alone,
    // though the shell is spent.
    if (TankPawn* pawn = pawnOn(other)) pawn->shellHit();
  }
}

void Shell::blast() {
  if (blasted_) return;
  // Set before the effects, so the guard above holds for every later call until the object is
  // gone.
  blasted_ = true;
  // The effect leaves first, so its sound outlives the shell.
  if (shootParticle) {
    shootParticle->SetActive(true);
    shootParticle->transform().SetParent(nullptr, true);
  }
  if (s && bulletBlownUp) s->PlayOneShot(bulletBlownUp);
  eng::Destroy(&gameObject());
}

}  // namespace game::onebutton
