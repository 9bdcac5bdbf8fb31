/*
 * Equips tank pawns with the parts that don't depend on the look of a particular tank.
 * armPawnCommon takes a pawn and its barrel and fills in the body, sounds, muzzle flash and wreck
 * effects, while waitingShellBody separately hangs a ready shell on a barrel. Shells, flashes and
 * effects are all built inactive and stay so until other code switches them on. addAmmoIcons works
 * on the controls instead, so it needs both the pawns and the controller's TankObjects to be in
 * place.
 */
#include "assets/scenes/kit/tank_family.h"

#include "assets/scenes/kit/arena.h"
#include "assets/scenes/kit/ui_build.h"
#include "engine/media/audio.h"
#include "engine/media/particles.h"
#include "engine/physics/physics.h"
#include "game/core/players.h"
#include "game/match/game_controller.h"
#include "game/match/scene_behaviours.h"
#include "game/minigames/onebutton/tank_pawn.h"

namespace assets::tanks {

using eng::Color;
using eng::Vector3;

namespace {
// ---- the shell ----
constexpr float kShellRadius = 0.16f;     // local units: the barrel and the shell scale it
constexpr float kShellLength = 0.62f;
constexpr int kIgnoreRaycastLayer = 2;    // the aiming rays look past shells

// ---- the pawn's body ----
constexpr float kDrag = 2;                // the recoil dies out within a second
constexpr float kAngularDrag = 6;

// ---- the magazine icons, in the control frame ----
constexpr eng::Vector2 kIconSize{22, 40};
constexpr float kIconGap = 34;
constexpr float kIconsY = 54;
constexpr Color kShellIcon = Color::FromBytes(255, 196, 40);

eng::ParticleSystem* particles(eng::GameObject& g, bool looping, int burst, float rate, float speed, float life,
                               float size, Color color, float radius) {
  auto* p = g.AddComponent<eng::ParticleSystem>();
  p->looping = looping;
  // A one-shot runs for 0.8 seconds, longer than the 0.35 second life of the burst particles.
  p->duration = looping ? 5 : 0.8f;
  p->burstCount = burst;
  p->emissionRate = rate;
  p->startSpeed = speed;
  p->startLifetime = life;
  p->startSize = size;
  p->startColor = color;
  p->shapeRadius = radius;
  return p;
}

// A one-shot burst that removes itself once it has played.
eng::GameObject* burst(const std::string& name, eng::Transform& parent, int count, float size, Color color) {
  eng::GameObject* g = eng::GameObject::Create(name, &parent);
  particles(*g, false, count, 0, 4, 0.35f, size, color, 0.2f);
  g->AddComponent<game::match::DestroyParticles>();
  // Switched off last, once all its components are on, so it waits complete.
  g->SetActive(false);
  return g;
}

eng::GameObject* effect(const std::string& name, eng::Transform& parent, Vector3 at, bool looping, int count,
                        float rate, float speed, float size, Color color) {
  eng::GameObject* g = eng::GameObject::Create(name, &parent);
  g->transform().setLocalPosition(at);
  // Looping effects pass a count of 0 and live off the rate: 12 a second for 0.9 seconds keeps
  // about 11 particles in the air. One-shots do the reverse, with a rate of 0 and everything in
  // the burst. Unlike burst(), nothing here removes the object after playing.
  particles(*g, looping, count, rate, speed, 0.9f, size, color, 0.6f);
  g->SetActive(false);
  return g;
}
}  // namespace

// ---- the pawn's wiring ------------------------------------------------------------------------------------

eng::GameObject* waitingShellBody(eng::Transform& barrel, const game::onebutton::ShotPlace& at, Vector3 scale,
                                  const SeatLook& look) {
  eng::GameObject* shell = eng::GameObject::Create(std::string(game::onebutton::kShellName), &barrel);
  shell->layer = kIgnoreRaycastLayer;
  shell->transform().setLocalPosition(at.shell);
  // The shell's length runs along its local x, and this quarter turn about y lays it along the
  // barrel's z axis.
  shell->transform().setLocalRotation(eng::Quaternion::Euler(0, 90, 0));
  shell->transform().setLocalScale(scale);
  auto* body = shell->AddComponent<eng::Rigidbody>();
  body->setMass(look.shellMass);
  // Without gravity and with rotation frozen, the shell flies level and keeps its heading after a
  // touch.
  body->setUseGravity(false);
  body->setFreezeRotation(true);
  // A small, fast body could pass through a thin collider between two physics steps. Continuous
  // detection sweeps its path.
  body->setCollisionDetectionMode(eng::CollisionDetectionMode::Continuous);
  auto* capsule = shell->AddComponent<eng::CapsuleCollider>();
  capsule->radius = kShellRadius;
  capsule->height = kShellLength;
  // Direction 0 is the x axis. The visible capsule is upright by default, so it gets a quarter
  // turn about z below to match the collider.
  capsule->direction = 0;
  eng::GameObject* looks = arena::shape("ShellLook", &shell->transform(), eng::PrimitiveType::Capsule,
                                        {2 * kShellRadius, kShellLength, 2 * kShellRadius}, {}, look.shell);
  looks->transform().setLocalEulerAngles({0, 0, 90});
  eng::GameObject* blast = burst("Blast", shell->transform(), 26, look.flashSize, Color::FromBytes(255, 150, 40));
  blast->AddComponent<eng::AudioSource>()->playOnAwake = false;
  shell->SetActive(false);
  return shell;
}

eng::GameObject* muzzleFlash(eng::Transform& barrel, float size) {
  // Being a burst, it is gone after one playing. Activating this very object, not a copy, uses it
  // up.
  return burst("MuzzleFlash", barrel, 14, size * 0.7f, Color::FromBytes(255, 230, 120));
}

// The seat runs from 1 to 4, and the barrel should belong to this pawn, since the flash is
// parented to it. Call it once per pawn: audio sources and effects are added anew each time.
void armPawnCommon(TankPawn& p, int seat, GameController& gc, eng::Transform& barrel, const SeatLook& look) {
  eng::GameObject& pawn = p.gameObject();
  p.GM = &gc;
  p.tankName = pawn.name;
  p.thisPlayerColor = std::string(colorName(static_cast<PlayerColor>(seat - 1)));

  auto* body = pawn.GetComponent<eng::Rigidbody>();
  // A body added beforehand is kept along with its mass, but its drag, constraints and detection
  // mode are overwritten.
  if (!body) body = pawn.AddComponent<eng::Rigidbody>();
  body->setDrag(kDrag);
  body->setAngularDrag(kAngularDrag);
  // Bumps turn the pawn only about y; the keep-flat step does the rest.
  body->setConstraints(eng::RigidbodyConstraints::FreezeRotationX | eng::RigidbodyConstraints::FreezeRotationZ);
  body->setCollisionDetectionMode(eng::CollisionDetectionMode::Continuous);
  p.m_Rigidbody = body;

  auto* s = pawn.AddComponent<eng::AudioSource>();
  s->playOnAwake = false;
  p.s = s;
  // A second source on a child object lets the pawn play and stop two sounds independently.
  auto* st = eng::GameObject::Create("Voice", &pawn.transform())->AddComponent<eng::AudioSource>();
  st->playOnAwake = false;
  p.st = st;
  p.scoreTankSound = eng::AudioClip::named("scoreTankSound");
  p.tankFiring = eng::AudioClip::named("shotSound");
  p.tankBlownUp = eng::AudioClip::named("explosionSound");
  p.tankWalkSound = eng::AudioClip::named("tankWalkSound");
  p.tankBarrel = &barrel.gameObject();
  p.shootParticle = muzzleFlash(barrel, look.flashSize);

  // The wreck: fire, smoke and sparks once the pawn is out.
  p.destroyedParticle_1 = effect("WreckFire", pawn.transform(), {0, 1.2f, 0}, true, 0, 12, 2, 0.8f,
                                 Color::FromBytes(255, 120, 30, 220));
  p.destroyedParticle_2 = effect("WreckSmoke", pawn.transform(), {0, 2, 0}, true, 0, 6, 3, 1.4f,
                                 Color::FromBytes(70, 70, 70, 170));
  p.deathParticleFX = effect("WreckSparks", pawn.transform(), {0, 1, 0}, false, 40, 0, 8, 0.5f,
                             Color::FromBytes(255, 220, 90));
}

// ---- the seats' controls ---------------------------------------------------------------------------------------

void addAmmoIcons(GameController& gc, const std::array<TankPawn*, 4>& pawns) {
  for (size_t i = 0; i < pawns.size(); ++i) {
    TankPawn* p = pawns[i];
    // The frame sits at the odd index 2 * i + 1, so seat 3 (i = 2) reads entry 5 and needs at
    // least 6 entries. Seats without a pawn or a frame get no icons, but an entry that exists must
    // not be null.
    if (!p || gc.TankObjects.size() < 2 * i + 2) continue;
    eng::GameObject& frame = *gc.TankObjects[2 * i + 1];
    for (int k = 0; k < 5; ++k) {
      // Subtracting 2 centres the five icons: their x runs -68, -34, 0, 34, 68, with gaps of 12
      // between icons 22 wide.
      eng::GameObject* icon = ui::object("AmmoIcon_" + std::to_string(k + 1), frame.transform(),
                                         {(static_cast<float>(k) - 2) * kIconGap, kIconsY});
      ui::sprite(*icon, "button", kIconSize, kShellIcon, 7);
      // Appended from left to right, so index 0 is the leftmost icon. A second call would append
      // five more.
      p->ammoUIs.emplace_back(icon);
    }
  }
}

}  // namespace assets::tanks
