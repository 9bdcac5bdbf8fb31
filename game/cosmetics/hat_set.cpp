/*
 * Settles which hat each seat wears, then puts the hats on the four pawns and their podium
 * figures. The two steps meet only in the preferences: recordHats stores numbers for seats 2 to 4,
 * and fitPlayers reads them back, so it has to run second and with the same hatKeys. Fitting goes
 * seat by seat and stops at the first missing object, leaving hats already placed on earlier
 * seats.
 */
#include "game/cosmetics/hat_set.h"

#include <algorithm>
#include <string>

#include "game/core/prefs_keys.h"

namespace game::cosmetics::detail {

namespace {

// The key holding player N's hat: the shop's own for player 1, the set's record for 2-4.
std::string_view hatKeyOf(int seat, const std::array<std::string_view, 3>& hatKeys) {
  // The record array starts at seat 2, so seat 4 uses index 2; seats outside 1 to 4 would index
  // out of range.
  return seat == 1 ? key::shopSlots[0].hat : hatKeys[seat - 2];
}

// Walks `path` child by child, naming the first piece that is missing.
eng::Transform* walk(eng::Transform& from, std::string_view path, std::string_view who, std::string_view what) {
  eng::Transform* at = &from;
  std::string done = from.gameObject().name;
  while (!path.empty()) {
    const size_t cut = path.find('/');
    const std::string_view step = path.substr(0, cut);
    eng::Transform* next = at->Find(step);
    if (!next) {
      eng::Log::error(std::string(who) + ": " + std::string(what) + " has no \"" + std::string(step) +
                      "\" under \"" + done + "\"; no more hats are fitted");
      return nullptr;
    }
    at = next;
    done += "/" + std::string(step);
    // The last piece has no slash and must end the loop here: npos + 1 wraps to 0, which would
    // search for the same piece again beneath itself.
    path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
  }
  return at;
}

}  // namespace

void recordHats(const std::array<std::string_view, 3>& hatKeys) {
  const bool oneHuman = eng::Prefs::GetInt(key::playerCount) == 1;
  for (int seat = 2; seat <= 4; ++seat) {
    // A roll of 0 is kept like the others and leaves that seat bareheaded, since wearsHat rejects
    // it.
    const int hat = oneHuman ? eng::Random::Range(0, kHatTemplateCount)
                             : eng::Prefs::GetInt(key::shopSlots[seat - 1].hat);
    eng::Prefs::SetInt(hatKeys[seat - 2], hat);
  }
}

bool gameTypeIsOneOf(std::span<const GameType> gameTypes, std::optional<GameType> current) {
  // An unset game type matches nothing, and testing it first keeps the dereference valid.
  return current && std::find(gameTypes.begin(), gameTypes.end(), *current) != gameTypes.end();
}

eng::GameObject* sceneObject(std::string_view who) {
  eng::GameObject* scene = eng::GameObject::Find(kSceneObject);
  if (!scene) eng::Log::error(std::string(who) + ": no active \"_Scene\"; no hats are fitted");
  return scene;
}

bool fitPlayers(std::string_view who, const std::array<std::string_view, 3>& hatKeys,
                const std::array<std::string_view, 4>& characters, const PawnObjects& pawns,
                const HatTemplates& templates) {
  for (int seat = 1; seat <= 4; ++seat) {
    const std::string player = "player " + std::to_string(seat);
    eng::GameObject* pawn = pawns[seat - 1];
    if (!pawn) {
      eng::Log::error(std::string(who) + ": the match controller has no pawn for " + player +
                      "; no more hats are fitted");
      return false;
    }
    const std::string toNeck = std::string(characters[seat - 1]) + "/" + std::string(kJointsToNeck);
    // Pawns may name their character differently per seat, while the joints below it are the same;
    // podium figures use the fixed kNeckPath instead.
    eng::Transform* neck = walk(pawn->transform(), toNeck, who, "the pawn of " + player);
    if (!neck) return false;
    eng::GameObject* podium = eng::GameObject::Find(kPodium);
    if (!podium) {
      eng::Log::error(std::string(who) + ": no active \"championShipEndGame\"; no more hats are fitted");
      return false;
    }
    eng::Transform* figure = walk(podium->transform(), kPodiumFigures[seat - 1], who, "the podium");
    // A null figure was already logged by the first walk, so the second is skipped and the seat
    // fails below.
    eng::Transform* podiumNeck = figure ? walk(*figure, kNeckPath, who, "the podium figure of " + player) : nullptr;
    if (!podiumNeck) return false;
    // Read only after both joints are found, so a broken rig stops the fitting even for a seat
    // without a hat.
    const int hat = eng::Prefs::GetInt(hatKeyOf(seat, hatKeys));
    // A number that is no hat moves on to the next seat; only a failed fitHat ends the loop.
    if (wearsHat(hat) && !fitHat(hat, templates, *neck, *podiumNeck, who)) return false;
  }
  return true;
}

void hideEndScreen(std::string_view who) {
  if (eng::GameObject* panel = eng::GameObject::Find(kEndGamePanel))
    panel->SetActive(false);
  else
    eng::Log::error(std::string(who) + ": no active \"EndGamePanel\" to hide");
}

}  // namespace game::cosmetics::detail
