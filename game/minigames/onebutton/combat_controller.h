// Combat: armed fighters on the tank family's controls, with three lives, a blink of immunity
// after each lost life and a death on the last; their shell; the aiming ray that makes a bot
// fire the moment it points at another fighter; and the turret of map 4.
#pragma once

#include "game/minigames/onebutton/tank_pawn.h"

namespace eng {
class LineRenderer;
}

namespace game::onebutton {

class CombatController : public TankPawn {
  ENG_COMPONENT(CombatController)

 public:
  int combatPlayerLife = 3;
  bool currentImmun = false;                         // the hurt blink: hits that would hurt are ignored
  std::vector<eng::Ref<eng::GameObject>> lifeBars;   // 3: bar i stands for life i + 1
  std::shared_ptr<eng::Material> lifeBarRed;         // a lost life
  eng::Ref<eng::GameObject> playerShadow, playerArrow;
  std::shared_ptr<eng::AudioClip> tankNoAmmo, tankHurtSound;

  static void registerMethods(eng::MethodTable& m);

  // ---- hits ----
  void HurtTank();
  void DestroyTank() override;
  void shellHit() override;
  // The character blinks off and on twice in a second, then the fighter can be hurt again.
  eng::Routine hurtTankImmunNum();

  // ---- the bot: state 1 is its own cycle, state 2 fires now (the aiming ray) ----
  eng::Routine AI_(int state);

  // The fighter has no per-frame work and no chainsaw to fear.
  void Update() override {}
  // Seats 1 and 4 hold it low, seats 2 and 3 high.
  std::optional<ShotPlace> shotPlace() const override;

 protected:
  const TankKind& kind() const override { return tankKind(TankMember::Fighter); }
  void emptyPress() override;

 private:
  bool actsAtThisLevel() const;
};

class CombatBullet : public Shell {
  ENG_COMPONENT(CombatBullet)

 protected:
  const TankKind& kind() const override { return tankKind(TankMember::Fighter); }
  TankPawn* pawnOn(eng::GameObject& g) const override { return g.GetComponent<CombatController>(); }
};

// ---- the aiming ray -----------------------------------------------------------------------------------
// A line along its object's forward axis to whatever it meets; in a solo match a fighter it
// meets makes `combatController` fire now, at most once per half second.
class Laser_ : public eng::Behaviour {
  ENG_COMPONENT(Laser_)

 public:
  eng::Ref<eng::LineRenderer> lr;
  eng::Ref<match::GameController> GM;
  eng::Ref<CombatController> combatController;
  bool canCombatSendInputtoController = true;

  static void registerMethods(eng::MethodTable& m);
  void Start() override;
  void Update() override;
  eng::Routine canCombatSendInputtoControllerChanger();
};

// ---- the turret of map 4 ---------------------------------------------------------------------------------
// Disabled until the match set-up switches it on; then it fires a shell every 2 s.
class GunnerController : public eng::Behaviour {
  ENG_COMPONENT(GunnerController)

 public:
  eng::Ref<eng::GameObject> bulletPrefab, tankBarrel, shootParticle;
  float TankBulletShootPower = 2500;
  eng::Vector3 tankBulletScale{2.5f, 2.5f, 2.5f};
  eng::Ref<eng::AudioSource> s;
  std::shared_ptr<eng::AudioClip> tankFiring;

  static void registerMethods(eng::MethodTable& m);
  void Start() override;
  void Update() override;
  void fire();
  eng::Routine gunnerShootNum();
};

// How far the ray's line reaches when it meets nothing.
inline constexpr float kLaserReach = 5000;

}  // namespace game::onebutton
