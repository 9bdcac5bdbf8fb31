// Names over the characters at the start of play and taunts over a scorer.
#include "game/match/names.h"

#include "engine/ui/floating_text.h"
#include "game/core/players.h"
#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"
#include "game/minigames/common/pawn.h"

namespace game::match {

void createFloatagHmm(eng::FloatingTextFollower& follower, std::string text, eng::Color color) {
  follower.Add(std::move(text), color, kNameStay);
}

void createFloatagHmmHumiliate(eng::FloatingTextFollower& follower, std::string text, eng::Color color) {
  follower.Add(std::move(text), color, kTauntStay);
}

namespace {
// The follower on the child "Floatag" of the seat's character, if the scene gave it one.
eng::FloatingTextFollower* floatag(minigames::Pawn* p) {
  if (!p) return nullptr;
  eng::Transform* tag = p->nameAnchor().transform().Find("Floatag");
  return tag ? tag->gameObject().GetComponent<eng::FloatingTextFollower>() : nullptr;
}
}  // namespace

void GameController::createFloatags(std::string name_1, std::string name_2, std::string name_3,
                                    std::string name_4) {
  eng::Log::debug("Trying create hud texts " + name_1 + " - " + name_2);
  const auto t = type_;
  if (!t) return;
  const NamesRow& row = namesRow(*t);
  int players = 0;
  switch (playerCount) {
    case 1: players = row.soloNamesTwo ? 2 : 4; break;
    case 2:
    case 3:
    case 4: players = playerCount; break;
    default: return;
  }
  std::string* names[] = {&name_1, &name_2, &name_3, &name_4};
  const auto seats = pawns(row.names);
  for (int i = 0; i < players; ++i)
    if (auto* f = floatag(seats[static_cast<size_t>(i)]))
      createFloatagHmm(*f, std::move(*names[i]), playerColor(*this, i + 1));
}

void GameController::createFloatagsHumiliate(std::string Winner, std::string humiliateText) {
  const auto t = type_;
  if (!t || namesRow(*t).taunts == PawnFamily::None) return;
  // A solo match never taunts; a colour only while its seat takes part.
  if (playerCount < 2 || playerCount > 4) return;
  auto colour = colorFromName(Winner);
  if (!colour || seatOf(*colour) > playerCount) return;
  if (auto* f = floatag(pawns(namesRow(*t).taunts)[static_cast<size_t>(*colour)]))
    createFloatagHmmHumiliate(*f, std::move(humiliateText), eng::Color::white());
}

}  // namespace game::match
