// The tank family's one mechanism, shared by the tank, the warship and the Combat fighter:
// turning while the button is up and driving towards the muzzle while it is held, a shot
// from a five-shell magazine on every press with its recoil, the reload chain, the engine
// sound, the elimination and the bot's fire patterns; and the shells they fire. Each member
// states its differences as data (`TankKind`) and overrides only where it acts differently.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/minigames/common/pawn.h"

namespace eng {
class Material;
}

namespace game::onebutton {

// ---- what a member of the family does differently ---------------------------------------------
struct TankKind {
  std::string_view prefix;      // seat names: prefix + 1..4, the names its shells hit
  std::string_view controlKey;  // the one-button control mode, written as 1 at the start
  bool chainsawEliminates;      // touching an object named "Chainsaw"
  bool shellBlastsOnChainsaw;   // else its shells fly on through a chainsaw
  bool devKeyEliminatesSeat1;   // developer key A
  bool eliminationDisablesOwnBox;
  bool botAimsFirst;            // the bot turns 0.5 to 1.5 s more before a cycle's first press
  bool onlyHumanTicksTutorial;  // in a solo match only player 1's presses tick the tutorial
  bool animatesWalk;            // "Speed_f" on the character: 0 turning, 0.6 walking
  // The engine sound of one loop: shots of the clip for a human (and "Blue") and for a bot.
  float walkVolume;
  int humanWalkShots, botWalkShots;
};

enum class TankMember : uint8_t { Tank, WarShip, Fighter };
const TankKind& tankKind(TankMember m);

// Where a new shell waits and the muzzle flash shows, local to the barrel.
struct ShotPlace {
  eng::Vector3 shell, flash;
};

// ---- the shot, shared with the turret ----------------------------------------------------------
// Activates the next shell, readies the following one ("TankBullet", inactive, in its place
// under the barrel), shows a muzzle flash, and launches the shell along the shooter's muzzle
// direction (−forward) with `power`. `next` becomes the following shell.
void fireNextShell(const eng::Transform& shooter, eng::Ref<eng::GameObject>& next,
                   const eng::Ref<eng::GameObject>& barrel, const eng::Ref<eng::GameObject>& flash,
                   const ShotPlace& at, eng::Vector3 shellScale, float power);

// ---- the bots' presses: held for a random time, then released, `times` in a row ----
struct Burst {
  int times;
  float holdMin, holdMax;
};

// ---- the pawn ---------------------------------------------------------------------------------------
// The model faces its negative forward axis: it drives, fires and recoils along it.
class TankPawn : public minigames::Pawn {
 public:
  bool tankActive = true;       // alive
  bool rotateAvailable = true;  // button up: turning
  bool rotateDirection = true;  // turning sense; flips on every press
  int currentAmmoCount = 5;
  eng::Ref<eng::Rigidbody> m_Rigidbody;
  std::vector<eng::Ref<eng::GameObject>> ammoUIs;  // 5: icon i shows while the count is above i
  eng::Ref<eng::GameObject> bulletPrefab;          // the next shell, inactive under the barrel
  eng::Ref<eng::GameObject> tankBarrel;
  eng::Ref<eng::GameObject> shootParticle;         // muzzle-flash template
  eng::Ref<eng::GameObject> destroyedParticle_1, destroyedParticle_2, deathParticleFX;
  float tankAmmoReloadSpeed = 0.5f;  // seconds a shell
  float TankShootBackForce = 750;    // recoil
  float TankBulletShootPower = 2500;
  float TankForwardSpeed = 10;       // units a second
  eng::Vector3 TankRotationSpeed{0, 75, 0};
  eng::Vector3 tankBulletScale{2.5f, 2.5f, 2.5f};
  eng::Ref<eng::AudioSource> s;  // the firing and wreck clips; `st` plays the cue and the engine
  std::shared_ptr<eng::AudioClip> scoreTankSound, tankFiring, tankBlownUp, tankWalkSound;
  float lastButtonClick3 = 0;    // a bot's last engine sound

  static void registerMethods(eng::MethodTable& m);

  // ---- the button ----
  void moveTank();
  void stopTank();
  // ---- sounds ----
  void scoreTank();
  eng::Routine TankMoveSound();
  // ---- the magazine ----
  void updateAmmoUI();
  eng::Routine tankAmmoReload();
  // ---- hits ----
  virtual void DestroyTank();
  // What a shell of the family does to this pawn.
  virtual void shellHit() { DestroyTank(); }
  // ---- the bot of the tank and the warship: drive, then one of three fire patterns ----
  eng::Routine AI_();

  bool isAlive() const override { return tankActive; }
  void tuneDriveSpeed(float v) override { TankForwardSpeed = v; }
  void tuneTurnSpeed(eng::Vector3 v) override { TankRotationSpeed = v; }
  void divideReloadTime(float d) override { tankAmmoReloadSpeed /= d; }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnCollisionEnter(const eng::Collision& c) override;

  // The seat 1-4 of this pawn, if its name is a seat name of its game.
  std::optional<int> seat() const;
  // Seats 2-4 of a one-human match.
  bool isBotSeat() const;
  // Where the next shell waits; none: this pawn does not fire.
  virtual std::optional<ShotPlace> shotPlace() const;

 protected:
  virtual const TankKind& kind() const = 0;
  // A press with an empty magazine, before the recoil.
  virtual void emptyPress() {}
  // The fling of the tank's elimination (Combat has its own).
  void flingWreck();
};

// ---- the shells --------------------------------------------------------------------------------------
// A shell reacts to the map ("TankMapCollider" blasts, "TankMapDestroyable" is destroyed with
// it), to other shells, to chainsaws where its game says so and to the pawns of its game.
// The blast's effect is an inactive child that stays behind with its sound.
class Shell : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> shootParticle;  // the blast
  eng::Ref<eng::AudioSource> s;
  std::shared_ptr<eng::AudioClip> bulletBlownUp;

  void OnCollisionEnter(const eng::Collision& c) override;
  // The blast: sound (whatever the settings), the effect left behind, the shell gone.
  void blast();

 protected:
  // The game whose pawns the shell hits.
  virtual const TankKind& kind() const = 0;
  // The pawn of this shell's game on the object it hit.
  virtual TankPawn* pawnOn(eng::GameObject& g) const = 0;

 private:
  // Set by the first blast: a shell meeting two things in one step acts once.
  bool blasted_ = false;
};

// The object name of every shell and the names a pawn or shell reacts to.
inline constexpr std::string_view kShellName = "TankBullet";
inline constexpr std::string_view kChainsawName = "Chainsaw";
inline constexpr std::string_view kMapColliderTag = "TankMapCollider";
inline constexpr std::string_view kMapDestroyableTag = "TankMapDestroyable";

}  // namespace game::onebutton
