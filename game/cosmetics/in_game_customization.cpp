/*
 * Puts jersey textures on the bodies of the characters. The two public checks both run dress,
 * which chooses an index for each seat, turns it into a texture with jerseyOf and hands that to
 * paint; they differ only in whether bots draw at random. A rescue figure takes the shorter way,
 * straight to jerseyOf and paint. A missing jersey or body is logged and costs only that figure
 * its jersey, so the other seats are still dressed.
 */
#include "game/cosmetics/in_game_customization.h"

#include <string>

#include "engine/media/renderers.h"
#include "game/core/prefs_keys.h"
#include "game/cosmetics/character_rig.h"
#include "game/shop/jersey_sets.h"
#include "game/shop/shop_data.h"

namespace game::cosmetics {

namespace {

constexpr const char* kWho = "inGameCustomization";

// Each seat's jersey array, players 1 to 4.
constexpr std::array<Jerseys inGameCustomization::*, 4> kSeats = {
    &inGameCustomization::Blue_formalar, &inGameCustomization::Red_formalar,
    &inGameCustomization::Green_formalar, &inGameCustomization::Yellow_formalar};

std::string seatText(int seat) { return "player " + std::to_string(seat); }

}  // namespace

void inGameCustomization::rebuild() { shop::rebuildJerseySets(*this); }

// Seats count from 1 and the shop's slots from 0, so seat 3 reads slot 2.
int inGameCustomization::committedJersey(int seat) const {
  return shop::readCommitted(shop::PickFamily::Jersey, seat - 1);
}

// The seat must be 1 to 4, as kSeats is indexed without a check. The index may be anything: the
// range is tested before the element is read, and an index past the end or an empty entry is
// logged and gives null.
Jersey inGameCustomization::jerseyOf(int seat, int index) const {
  const Jerseys& jerseys = this->*kSeats[seat - 1];
  if (index >= 0 && index < static_cast<int>(jerseys.size()) && jerseys[index]) return jerseys[index];
  eng::Log::error(std::string(kWho) + ": no jersey " + std::to_string(index) + " for " + seatText(seat) +
                  " among " + std::to_string(jerseys.size()));
  return nullptr;
}

void inGameCustomization::paint(eng::GameObject* body, const Jersey& jersey, std::string_view whose) const {
  // No log here, because jerseyOf has already reported the missing jersey.
  if (!jersey) return;
  auto* renderer = body ? body->GetComponent<eng::SkinnedMeshRenderer>() : nullptr;
  if (!renderer) {
    eng::Log::error(std::string(kWho) + ": " + std::string(whose) + " has no body to dress" +
                    (body ? " on \"" + body->name + "\"" : std::string()));
    return;
  }
  // Its own material, so others that share the look keep theirs.
  renderer->material().mainTexture = jersey;
}

// The rebuild comes first because jerseyOf reads the arrays it prepares; it runs even when the
// multiplayer flag then ends the call.
void inGameCustomization::dress(const std::array<eng::GameObject*, 4>& bodies, bool botsDraw) {
  rebuild();
  if (eng::Prefs::GetInt(key::isMultiplayer_) != 0) return;
  const bool oneHuman = botsDraw && eng::Prefs::GetInt(key::playerCount) == 1;
  for (int seat = 1; seat <= 4; ++seat) {
    // Player 1 keeps the committed choice in a one-player match too. Each bot draws separately, so
    // two of them may get the same index.
    const int index = seat > 1 && oneHuman ? eng::Random::Range(0, kJerseyCount) : committedJersey(seat);
    const Jersey jersey = jerseyOf(seat, index);
    eng::GameObject* body = bodies[seat - 1];
    const std::string whose = seatText(seat);
    paint(body, jersey, whose);
    if (!body || !jersey) continue;
    // The body hangs under its character and the character under a holder, where a copy would be a
    // sibling. Without both parents there is no place to look, and the seat is done.
    eng::Transform* character = body->transform().parent();
    eng::Transform* holder = character ? character->parent() : nullptr;
    if (!holder) continue;
    for (eng::Transform* sibling : holder->children()) {
      // Skips the character painted above and siblings of another name, which are not its copies.
      if (sibling == character || sibling->gameObject().name != character->gameObject().name) continue;
      if (eng::Transform* copy = sibling->Find(body->name)) paint(&copy->gameObject(), jersey, whose);
    }
  }
}

void inGameCustomization::checkForms(eng::GameObject* g1, eng::GameObject* g2, eng::GameObject* g3,
                                     eng::GameObject* g4) {
  dress({g1, g2, g3, g4}, true);
}

void inGameCustomization::checkFormsMulti(eng::GameObject* g1, eng::GameObject* g2, eng::GameObject* g3,
                                          eng::GameObject* g4) {
  dress({g1, g2, g3, g4}, false);
}

// Does not rebuild the sets: the jersey comes from seat 1's Blue array, which is not one of the
// rebuilt ones.
void inGameCustomization::rescueFormChanger(eng::GameObject* rescue) {
  eng::Transform* body = rescue ? rescue->transform().Find(kBody) : nullptr;
  if (!body) {
    eng::Log::error(std::string(kWho) + ": rescue figure " + (rescue ? "\"" + rescue->name + "\" " : "") +
                    "has no \"" + std::string(kBody) + "\"");
    return;
  }
  // The figure is not null here, since a null one leaves body null and returns above.
  paint(&body->gameObject(), jerseyOf(1, eng::Random::Range(0, kJerseyCount)), "rescue figure \"" + rescue->name + "\"");
}

}  // namespace game::cosmetics
