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

namespace game::match {
class GameController;
}
namespace game::onebutton {
class TankPawn;
class Shell;
}  // namespace game::onebutton

namespace assets::tanks {

using game::match::GameController;
using game::onebutton::TankPawn;

// ---- the pawn's wiring ------------------------------------------------------------------------------
struct SeatLook {
  eng::Color shell;       // the shell's colour
  float flashSize;        // muzzle flash and blast particles
};
// Name, colour, controller, body, the two audio sources and the family's clips; the barrel,
// its first shell (of the shell class `S`), the muzzle flash and the wreck effects.
template <class S>
void armPawn(TankPawn& p, int seat, GameController& gc, eng::Transform& barrel, const SeatLook& look);
// The part of armPawn that does not depend on the shell class; returns the shell object.
eng::GameObject* armPawnCommon(TankPawn& p, int seat, GameController& gc, eng::Transform& barrel,
                               const SeatLook& look);

// ---- the seats' controls --------------------------------------------------------------------------------
// The pawns' buttons in the shared controls, and the five magazine icons in each seat's
// control frame (entry 2k + 1 of the controller's list), so a player's shells show by the
// button that fires them.
void wireControls(GameController& gc, const std::array<TankPawn*, 4>& pawns);

// ---- template bodies --------------------------------------------------------------------------------------
template <class S>
void armPawn(TankPawn& p, int seat, GameController& gc, eng::Transform& barrel, const SeatLook& look) {
  eng::GameObject* shell = armPawnCommon(p, seat, gc, barrel, look);
  auto* behaviour = shell->AddComponent<S>();
  auto* blast = shell->transform().Find("Blast");
  behaviour->shootParticle = &blast->gameObject();
  behaviour->s = blast->gameObject().template GetComponent<eng::AudioSource>();
  behaviour->bulletBlownUp = eng::AudioClip::named("shellBlastSound");
}

}  // namespace assets::tanks
