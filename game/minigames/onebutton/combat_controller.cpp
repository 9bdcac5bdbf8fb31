/*
 * Runs an armed fighter's hits and death, its bot, the ray that watches for targets and a turret
 * on a timer. A shell hit either costs a life and starts a blink of immunity, or ends the fighter,
 * after which its bot only idles. The bot is a routine that starts its own successor at the end of
 * each cycle. The ray draws its line every frame and, on meeting a fighter in a solo match,
 * replaces that cycle with a firing one. Routines are started and stopped by name, so those
 * strings must match the registered ones.
 */
#include "game/minigames/onebutton/combat_controller.h"

#include <array>

#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/media/renderers.h"
#include "engine/physics/physics.h"
#include "game/core/prefs_keys.h"
#include "game/cosmetics/character_rig.h"
#include "game/match/game_controller.h"

namespace game::onebutton {

using eng::Random;
using eng::Vector3;
using minigames::effectsOn;

namespace {
// Where seats 1-4 hold their next shell (the flash shows at the same place).
constexpr Vector3 kLowMuzzle{0, 0.9f, -2.08f};
constexpr Vector3 kHighMuzzle{0.013f, 3.037f, -2.365f};
// Indexed by seat minus one: seat 2 reads entry 1, the high muzzle.
constexpr std::array<Vector3, 4> kMuzzles = {kLowMuzzle, kHighMuzzle, kHighMuzzle, kLowMuzzle};

// ---- the bot's patterns: its own cycle (state 1) and firing now (state 2) ----
constexpr Burst kDrive[] = {{1, 0.25f, 1.25f}};
constexpr Burst kShotThenDrive[] = {{1, 0.1f, 0.5f}, {1, 0.25f, 1.25f}};
constexpr Burst kTwoShotsThenDrive[] = {{2, 0.1f, 0.5f}, {1, 0.25f, 1.25f}};
constexpr Burst kOneShot[] = {{1, 0.1f, 0.25f}};
constexpr Burst kTwoShots[] = {{2, 0.1f, 0.5f}};
constexpr Burst kThreeShots[] = {{3, 0.1f, 0.5f}};
// One row per AI_ state. A cycle picks one of the three patterns at random and plays its bursts in
// order: kTwoShotsThenDrive is two presses of 0.1 to 0.5 s, then one of 0.25 to 1.25 s.
struct BotState {
  bool thinksFirst;  // waits 0.5 to 1.5 s before it decides
  int restWaits;     // waits of 0.5 to 1 s before the next cycle
  std::array<std::span<const Burst>, 3> patterns;
};
constexpr BotState kCycle = {true, 1, {kDrive, kShotThenDrive, kTwoShotsThenDrive}};
constexpr BotState kFireNow = {false, 2, {kOneShot, kTwoShots, kThreeShots}};

constexpr float kBlink = 0.25f;
constexpr float kRayPause = 0.5f;
constexpr Vector3 kTurretMuzzle = kLowMuzzle;

// An index outside the list or an empty slot is skipped, so a fighter set up with fewer bars still
// loses lives normally.
void paint(const std::vector<eng::Ref<eng::GameObject>>& bars, int i, const std::shared_ptr<eng::Material>& m) {
  if (i < 0 || i >= static_cast<int>(bars.size()) || !bars[static_cast<size_t>(i)]) return;
  if (auto* r = bars[static_cast<size_t>(i)]->GetComponent<eng::MeshRenderer>()) r->sharedMaterial = m;
}
void hideAll(const std::vector<eng::Ref<eng::GameObject>>& objects) {
  for (const auto& g : objects)
    if (g) g->SetActive(false);
}
}  // namespace

// ---- the fighter ---------------------------------------------------------------------------------------

void CombatController::registerMethods(eng::MethodTable& m) {
  TankPawn::registerMethods(m);
  m.routine("AI_", &CombatController::AI_);
  m.method("HurtTank", &CombatController::HurtTank);
  m.routine("hurtTankImmunNum", &CombatController::hurtTankImmunNum);
}


// Without a seat there is no place to give, and the early return also keeps the index below from
// being taken from an empty value.
std::optional<ShotPlace> CombatController::shotPlace() const {
  auto n = seat();
  if (!n) return std::nullopt;
  const Vector3 at = kMuzzles[static_cast<size_t>(*n - 1)];
  return ShotPlace{at, at};
}

void CombatController::emptyPress() {
  if (effectsOn() && s && tankNoAmmo) s->PlayOneShot(tankNoAmmo);
}

// From three lives, hits spaced wider than the blink go 3 to 2, 2 to 1, and the third destroys the
// fighter.
void CombatController::shellHit() {
  if (combatPlayerLife > 1) HurtTank();
  else DestroyTank();
}

void CombatController::HurtTank() {
  if (!tankActive || combatPlayerLife <= 1 || currentImmun) return;
  if (effectsOn() && s && tankHurtSound) s->PlayOneShot(tankHurtSound);
  // The bar is chosen from the count before it drops: at 3 lives bar 2 turns red, at 2 lives bar
  // 1. Immunity is set before the routine starts, so a second hit in the same step is already
  // ignored.
  if (combatPlayerLife == 2 || combatPlayerLife == 3) {
    paint(lifeBars, combatPlayerLife - 1, lifeBarRed);
    currentImmun = true;
    StartCoroutine("hurtTankImmunNum");
  }
  --combatPlayerLife;
  if (GM) GM->ShakeCam();
}

eng::Routine CombatController::hurtTankImmunNum() {
  eng::SkinnedMeshRenderer* skin = nullptr;
  if (a)
    if (eng::Transform* body = a->transform().Find(cosmetics::kBody))
      skin = body->gameObject().GetComponent<eng::SkinnedMeshRenderer>();
  // Four steps of 0.25 s make one second, and the last one leaves the skin visible. The waits run
  // even when no skin was found, so immunity still ends.
  for (bool on : {false, true, false, true}) {
    if (skin) skin->setEnabled(on);
    co_await eng::Wait(kBlink);
  }
  currentImmun = false;
}

// Immunity guards only the loss of a life: a hit on the last one kills during the blink too.
void CombatController::DestroyTank() {
  if (!tankActive) return;
  // Only a death on the last life freezes the body, turns off its collider and detaches the
  // character; a call with more lives left skips this and still takes the fighter out below.
  if (combatPlayerLife == 1) {
    paint(lifeBars, 0, lifeBarRed);
    for (auto* g : {&playerShadow, &playerArrow})
      if (*g) (*g)->SetActive(false);
    if (a) a->SetInteger("WeaponType_int", 0);
    if (m_Rigidbody) m_Rigidbody->setIsKinematic(true);
    if (auto* box = GetComponent<eng::BoxCollider>()) box->setEnabled(false);
    // The character stays where it fell as the fighter's body is left behind.
    if (a) a->transform().SetParent(nullptr, true);
    hideAll(lifeBars);
    if (GM) GM->clickTutorialDead(thisPlayerColor);
  }
  // Clearing the flag makes later calls return at the top, so the death is scored and reported
  // once, and it sends the bot routine into its idle branch.
  tankActive = false;
  if (a) a->SetBool("Death_b", true);
  for (auto* fx : {&destroyedParticle_1, &destroyedParticle_2, &deathParticleFX})
    if (*fx) (*fx)->SetActive(true);
  if (effectsOn() && s && tankBlownUp) s->PlayOneShot(tankBlownUp);
  scoreTank();
  minigames::setControl(tankControlButton, false, 0.35f);
  hideAll(ammoUIs);
  if (GM) {
    GM->failIndicatorPlayer(thisPlayerColor);
    GM->ShakeCam();
  }
}

// ---- the bot ---------------------------------------------------------------------------------------------

bool CombatController::actsAtThisLevel() const {
  // With no bot level the bot never acts. Otherwise an easy bot acts in about one cycle of four, a
  // normal one in half and a hard one in each.
  auto level = minigames::botLevel();
  if (!level) return false;
  switch (*level) {
    case BotDifficulty::Easy: return Random::Range(0, 4) == 0;
    case BotDifficulty::Normal: return Random::Range(0, 2) == 0;
    case BotDifficulty::Hard: return true;
  }
  return false;
}

eng::Routine CombatController::AI_(int state) {
  // While the fighter can't act, or for an unknown state, this polls: it waits up to a second and
  // starts over in state 1, which is how a bot begins once the match has started.
  if (!tankActive || !isBotSeat() || !GM->GAMESTARTED_ || (state != 1 && state != 2)) {
    co_await eng::Wait(Random::Range(0.5f, 1.0f));
    StartCoroutine("AI_", eng::Arg(1));
    co_return;
  }
  const BotState& st = state == 1 ? kCycle : kFireNow;
  if (st.thinksFirst) co_await eng::Wait(Random::Range(0.5f, 1.5f));
  // The level's chance applies to state 2 as well, so an easy bot lets about three of four ray
  // alerts pass without firing.
  if (actsAtThisLevel()) {
    for (const Burst& b : st.patterns[static_cast<size_t>(Random::Range(0, 3))])
      for (int i = 0; i < b.times; ++i) {
        moveTank();
        co_await eng::Wait(Random::Range(b.holdMin, b.holdMax));
        stopTank();
      }
  }
  // One wait after an own cycle, two after a ray alert, which makes 1 to 2 s before state 1
  // resumes.
  for (int i = 0; i < st.restWaits; ++i) co_await eng::Wait(Random::Range(0.5f, 1.0f));
  StartCoroutine("AI_", eng::Arg(1));
}

// ---- the aiming ray -------------------------------------------------------------------------------------------

void Laser_::registerMethods(eng::MethodTable& m) {
  m.routine("canCombatSendInputtoControllerChanger", &Laser_::canCombatSendInputtoControllerChanger);
}

void Laser_::Start() { lr = GetComponent<eng::LineRenderer>(); }

void Laser_::Update() {
  const Vector3 from = transform().position();
  const Vector3 ahead = transform().forward();
  if (lr) lr->SetPosition(0, from);
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(from, ahead, hit)) {
    // The far end lies ahead of the ray's start, wherever the fighter stands.
    if (lr) lr->SetPosition(1, from + ahead * kLaserReach);
    return;
  }
  if (lr) lr->SetPosition(1, hit.point);
  // The line is already drawn by now, so these conditions limit only the bot's reaction, not the
  // visible ray.
  if (!GM || !GM->isAI || !canCombatSendInputtoController || !combatController || !hit.collider) return;
  const std::string& met = hit.collider->gameObject().name;
  if (met == gameObject().name || !minigames::seatOfName(met, tankKind(TankMember::Fighter).prefix)) return;
  // The running cycle is stopped first, otherwise two chains of AI_ would press the same button
  // side by side.
  combatController->StopCoroutine("AI_");
  combatController->StartCoroutine("AI_", eng::Arg(2));
  // Without this pause a target staying in the ray would restart the routine every frame.
  canCombatSendInputtoController = false;
  StartCoroutine("canCombatSendInputtoControllerChanger");
}

eng::Routine Laser_::canCombatSendInputtoControllerChanger() {
  co_await eng::Wait(kRayPause);
  canCombatSendInputtoController = true;
}

// ---- the turret ------------------------------------------------------------------------------------------------

void GunnerController::registerMethods(eng::MethodTable& m) {
  m.method("fire", &GunnerController::fire);
  m.routine("gunnerShootNum", &GunnerController::gunnerShootNum);
}

void GunnerController::Start() { StartCoroutine("gunnerShootNum"); }

void GunnerController::Update() {
  if (gameObject().name == "Gunner_" && eng::Input::GetDevKeyDown(eng::KeyCode::A)) fire();
}

// The tank's shot without magazine and recoil.
void GunnerController::fire() {
  fireNextShell(transform(), bulletPrefab, tankBarrel, shootParticle, {kTurretMuzzle, kTurretMuzzle}, tankBulletScale,
                TankBulletShootPower);
  if (effectsOn() && s && tankFiring) s->PlayOneShot(tankFiring);
}

// Fires first and waits after, so the first shell leaves as soon as the turret starts.
eng::Routine GunnerController::gunnerShootNum() {
  fire();
  co_await eng::Wait(2);
  StartCoroutine("gunnerShootNum");
}

}  // namespace game::onebutton
