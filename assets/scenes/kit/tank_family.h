// The pieces the scenes of the tank family share (Tanks, WarShips, Combat): the wiring every
// tank-family pawn takes, the shell waiting in a barrel with its blast, the muzzle flash, the
// wreck effects and the magazine icons in the seat's control frame.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/eng.h"
#include "engine/media/audio.h"
#include "engine/media/renderers.h"
#include "game/minigames/onebutton/tank_pawn.h"

namespace game::match {
class GameController;
}

namespace assets::tanks {

using game::match::GameController;
using game::onebutton::TankPawn;

// ---- shells and flashes ----------------------------------------------------------------------------------
struct SeatLook {
  eng::Color shell;  // the shell's colour
  float flashSize;   // muzzle flash and blast particles
  float shellMass;   // a launch of 2500 for one step sends it at 50 / mass units a second
};
// The inactive shell "TankBullet" of the shell class `S` waiting under the barrel at `at`,
// with its blast effect and sound.
template <class S>
eng::GameObject* waitingShell(eng::Transform& barrel, const game::onebutton::ShotPlace& at, eng::Vector3 scale,
                              const SeatLook& look);
// The part of waitingShell that does not depend on the shell class.
eng::GameObject* waitingShellBody(eng::Transform& barrel, const game::onebutton::ShotPlace& at, eng::Vector3 scale,
                                  const SeatLook& look);
// The muzzle-flash template under the barrel: inactive, removing its copies once played.
eng::GameObject* muzzleFlash(eng::Transform& barrel, float size);

// ---- the pawn's wiring ------------------------------------------------------------------------------
// Name, colour, controller, body, the two audio sources and the family's clips; the barrel,
// its first shell (of the shell class `S`), the muzzle flash and the wreck effects.
template <class S>
void armPawn(TankPawn& p, int seat, GameController& gc, eng::Transform& barrel, const SeatLook& look);
// The part of armPawn that does not depend on the shell class.
void armPawnCommon(TankPawn& p, int seat, GameController& gc, eng::Transform& barrel, const SeatLook& look);

// ---- the seats' controls --------------------------------------------------------------------------------
// The five magazine icons in each seat's control frame (entry 2k + 1 of the controller's
// list), so a player's shells show by the button that fires them.
void addAmmoIcons(GameController& gc, const std::array<TankPawn*, 4>& pawns);

// ---- template bodies --------------------------------------------------------------------------------------
template <class S>
eng::GameObject* waitingShell(eng::Transform& barrel, const game::onebutton::ShotPlace& at, eng::Vector3 scale,
                              const SeatLook& look) {
  eng::GameObject* shell = waitingShellBody(barrel, at, scale, look);
  auto* behaviour = shell->AddComponent<S>();
  eng::GameObject& blast = shell->transform().Find("Blast")->gameObject();
  behaviour->shootParticle = &blast;
  behaviour->s = blast.GetComponent<eng::AudioSource>();
  behaviour->bulletBlownUp = eng::AudioClip::named("shellBlastSound");
  return shell;
}

template <class S>
void armPawn(TankPawn& p, int seat, GameController& gc, eng::Transform& barrel, const SeatLook& look) {
  armPawnCommon(p, seat, gc, barrel, look);
  p.bulletPrefab = waitingShell<S>(barrel, p.shotPlace().value_or(game::onebutton::ShotPlace{}), p.tankBulletScale, look);
}

}  // namespace assets::tanks
