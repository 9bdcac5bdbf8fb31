// One mechanism for the four hat sets. A set is data: the keys that record the hats of
// players 2 to 4, the game types it branches on, how each branch reaches the pawns through
// the match controller and where each pawn holds its character, whose rig leads to the neck.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/eng.h"
#include "game/cosmetics/character_rig.h"
#include "game/cosmetics/hat_fitting.h"
#include "game/core/game_type.h"

namespace game::cosmetics {

// ---- a set as data ----
using PawnObjects = std::array<eng::GameObject*, 4>;  // players 1-4; null where a field is unset

template <class Controller>
struct HatBranch {
  std::span<const GameType> gameTypes;  // one test: any of these
  PawnObjects (*pawns)(const Controller&);
  std::array<std::string_view, 4> characters;  // from each pawn object to its character rig
};

template <class Controller>
struct HatSet {
  std::string_view component;            // names the log lines
  std::array<std::string_view, 3> hatKeys;  // the set's own record of players 2-4
  std::span<const HatBranch<Controller>> branches;
};

// Where most pawns hold it: the character "SumoGuy" right under the pawn.
inline constexpr std::array<std::string_view, 4> kCharacterOnEveryPawn = {kCharacter, kCharacter, kCharacter,
                                                                          kCharacter};

// The pawn objects behind four controller fields, in player order. A field is a reference
// to the pawn, or a pawn slot that hands out its pawn.
template <class Field>
eng::GameObject* objectOf(const Field& field) {
  const eng::Component* pawn;
  if constexpr (requires { field.pawn(); })
    pawn = field.pawn();
  else
    pawn = field.get();
  return pawn ? &pawn->gameObject() : nullptr;
}
template <auto F1, auto F2, auto F3, auto F4, class Controller>
PawnObjects pawnsOf(const Controller& c) {
  return {objectOf(c.*F1), objectOf(c.*F2), objectOf(c.*F3), objectOf(c.*F4)};
}

// ---- the steps ----
namespace detail {
// Players 2-4: random hats in a one-player match, else the shop's committed choices.
void recordHats(const std::array<std::string_view, 3>& hatKeys);
bool gameTypeIsOneOf(std::span<const GameType> gameTypes, std::optional<GameType> current);
eng::GameObject* sceneObject(std::string_view who);
// Finds both neck joints of every player, then fits the player's hat. False, logged, at the
// first missing piece: the players before it keep their hats.
bool fitPlayers(std::string_view who, const std::array<std::string_view, 3>& hatKeys,
                const std::array<std::string_view, 4>& characters, const PawnObjects& pawns,
                const HatTemplates& templates);
void hideEndScreen(std::string_view who);
}  // namespace detail

// A set's checkHats. A failure is logged and ends the call there, leaving the end screen shown.
template <class Controller>
void checkHats(const HatSet<Controller>& set, eng::Ref<Controller>& GC, HatTemplates& hatsSource) {
  detail::recordHats(set.hatKeys);
  // The game type the scene's controller parsed at its start.
  eng::GameObject* holder = eng::GameObject::Find(kSceneObject);
  const Controller* parsed = holder ? holder->GetComponent<Controller>() : nullptr;
  const std::optional<GameType> current = parsed ? parsed->type() : std::nullopt;
  for (const HatBranch<Controller>& branch : set.branches) {
    if (!detail::gameTypeIsOneOf(branch.gameTypes, current)) continue;
    eng::GameObject* scene = detail::sceneObject(set.component);
    Controller* controller = scene ? scene->GetComponent<Controller>() : nullptr;
    if (!controller) {
      if (scene) eng::Log::error(std::string(set.component) + ": \"_Scene\" has no match controller");
      return;
    }
    GC = controller;
    hatsSource.clear();
    for (eng::GameObject* hat : eng::GameObject::FindGameObjectsWithTag(kHatTag)) hatsSource.emplace_back(hat);
    if (!detail::fitPlayers(set.component, set.hatKeys, branch.characters, branch.pawns(*controller), hatsSource))
      return;
  }
  detail::hideEndScreen(set.component);
}

}  // namespace game::cosmetics
