#include "game/cosmetics/hat_sets.h"

#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"
#include "game/minigames/common/pawn.h"

namespace game::cosmetics {

namespace {

using GC = match::GameController;

// ---- hat set 4 ----
constexpr std::string_view kStealFamily[] = {"Steal", "Street", "Camping", "WreckedShip", "Seed"};
constexpr std::string_view kSumos[] = {"Sumos"};
constexpr std::string_view kTanks[] = {"Tanks"};
constexpr std::string_view kWarShips[] = {"WarShips"};
constexpr HatBranch<GC> kSet4Branches[] = {
    {kStealFamily, pawnsOf<&GC::Steal_1C, &GC::Steal_2C, &GC::Steal_3C, &GC::Steal_4C>, kNeckOnEveryPawn},
    {kSumos, pawnsOf<&GC::Sumo_1C, &GC::Sumo_2C, &GC::Sumo_3C, &GC::Sumo_4C>, kNeckOnEveryPawn},
    {kTanks, pawnsOf<&GC::Tank_1C, &GC::Tank_2C, &GC::Tank_3C, &GC::Tank_4C>, kNeckOnEveryPawn},
    {kWarShips, pawnsOf<&GC::WarShip_1C, &GC::WarShip_2C, &GC::WarShip_3C, &GC::WarShip_4C>, kNeckOnEveryPawn},
};
constexpr HatSet<GC> kSet4 = {"inGameCustomizationHats_4", key::HeadCust_4_Player, kSet4Branches};

}  // namespace

void HatSetComponent::checkHats() { cosmetics::checkHats(*set_, GC, hatsSource); }

void HatSetComponent::registerMethods(eng::MethodTable& m) { m.method("checkHats", &HatSetComponent::checkHats); }

inGameCustomizationHats_4::inGameCustomizationHats_4() : HatSetComponent(kSet4) {}

}  // namespace game::cosmetics
