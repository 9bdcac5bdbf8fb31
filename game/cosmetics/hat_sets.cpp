/*
 * Holds the tables for the four hat components and connects them to the shared checkHats template.
 * Each branch joins the game types it answers to with the four controller fields that lead to the
 * pawns and with a path from each pawn to its character. A component's constructor hands its set
 * to HatSetComponent, which keeps only a pointer, and checkHats passes that set on with the
 * component's own GC and hatsSource. The tables are constants at namespace scope, so the pointers
 * and spans into them stay valid as long as the program runs.
 */
#include "game/cosmetics/hat_sets.h"

#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"
#include "game/minigames/common/pawn.h"

namespace game::cosmetics {

namespace {

using GC = match::GameController;

// ---- hat set 1 ----
constexpr GameType kChicken[] = {GameType::Chicken};
// A named array, because HatBranch keeps a span and a span does not own the elements it views.
constexpr GameType kBasketball[] = {GameType::Basketball};
constexpr GameType kCombat[] = {GameType::Combat};
constexpr GameType kKnockOut[] = {GameType::KnockOut};
// A fighter's character is the second "SumoGuy", inside the first.
constexpr std::string_view kFighter = "SumoGuy/SumoGuy";
// One path per player, since HatBranch wants four even when they are equal.
constexpr std::array<std::string_view, 4> kCharacterInFighter = {kFighter, kFighter, kFighter, kFighter};
// checkHats tests every branch and does not stop at a match, so a game type must stand in one
// branch only, or its hats would be fitted twice. For Combat the first two tests fail, the third
// takes Combat_1C to Combat_4C with the path "SumoGuy/SumoGuy", and the last fails again.
constexpr HatBranch<GC> kSet1Branches[] = {
    {kChicken, pawnsOf<&GC::Chicken_1C, &GC::Chicken_2C, &GC::Chicken_3C, &GC::Chicken_4C>, kCharacterOnEveryPawn},
    {kBasketball, pawnsOf<&GC::Basketball_1C, &GC::Basketball_2C, &GC::Basketball_3C, &GC::Basketball_4C>,
     kCharacterOnEveryPawn},
    {kCombat, pawnsOf<&GC::Combat_1C, &GC::Combat_2C, &GC::Combat_3C, &GC::Combat_4C>, kCharacterInFighter},
    {kKnockOut, pawnsOf<&GC::KnockOut_1C, &GC::KnockOut_2C, &GC::KnockOut_3C, &GC::KnockOut_4C>,
     kCharacterOnEveryPawn},
};
// The same keys go to the recording step and to the fitting step, so both work on one record.
constexpr HatSet<GC> kSet1 = {"inGameCustomizationHats", key::HeadCust_1_Player, kSet1Branches};

// ---- hat set 2 ----
constexpr GameType kMonsterTrucks[] = {GameType::MonsterTrucks};
constexpr GameType kMotoCross[] = {GameType::MotoCross};
constexpr GameType kPushCars[] = {GameType::PushCars};
constexpr GameType kRacing[] = {GameType::Racing};
// A rider sits on the bike of the seat's colour.
constexpr std::array<std::string_view, 4> kRiderOnBike = {
    "Moto_Blue/SumoMotoCrossPlayer", "Moto_Red/SumoMotoCrossPlayer", "Moto_Green/SumoMotoCrossPlayer",
    "Moto_Yellow/SumoMotoCrossPlayer"};
// Only MotoCross needs a path per seat here: player 3's character is looked up at
// "Moto_Green/SumoMotoCrossPlayer" below the object of MotoCross_3C.
constexpr HatBranch<GC> kSet2Branches[] = {
    {kMonsterTrucks, pawnsOf<&GC::MonsterTrucks_1C, &GC::MonsterTrucks_2C, &GC::MonsterTrucks_3C, &GC::MonsterTrucks_4C>,
     kCharacterOnEveryPawn},
    {kMotoCross, pawnsOf<&GC::MotoCross_1C, &GC::MotoCross_2C, &GC::MotoCross_3C, &GC::MotoCross_4C>, kRiderOnBike},
    {kPushCars, pawnsOf<&GC::Push_1C, &GC::Push_2C, &GC::Push_3C, &GC::Push_4C>, kCharacterOnEveryPawn},
    {kRacing, pawnsOf<&GC::Race_1C, &GC::Race_2C, &GC::Race_3C, &GC::Race_4C>, kCharacterOnEveryPawn},
};
// For a game type without a branch the loop does nothing, yet the hats have been recorded before
// it and the end screen is still hidden after it.
constexpr HatSet<GC> kSet2 = {"inGameCustomizationHats_2", key::HeadCust_2_Player, kSet2Branches};

// ---- hat set 3 ----
constexpr GameType kReflex[] = {GameType::Reflex};
constexpr GameType kRun[] = {GameType::Run};
constexpr GameType kRunAway[] = {GameType::RunAway};
constexpr GameType kSoccer[] = {GameType::Soccer};
constexpr HatBranch<GC> kSet3Branches[] = {
    {kReflex, pawnsOf<&GC::Reflex_1C, &GC::Reflex_2C, &GC::Reflex_3C, &GC::Reflex_4C>, kCharacterOnEveryPawn},
    {kRun, pawnsOf<&GC::Run_1C, &GC::Run_2C, &GC::Run_3C, &GC::Run_4C>, kCharacterOnEveryPawn},
    {kRunAway, pawnsOf<&GC::RunAway_1C, &GC::RunAway_2C, &GC::RunAway_3C, &GC::RunAway_4C>, kCharacterOnEveryPawn},
    {kSoccer, pawnsOf<&GC::Soccer_1C, &GC::Soccer_2C, &GC::Soccer_3C, &GC::Soccer_4C>, kCharacterOnEveryPawn},
};
constexpr HatSet<GC> kSet3 = {"inGameCustomizationHats_3", key::HeadCust_3_Player, kSet3Branches};

// ---- hat set 4 ----
constexpr GameType kStealFamily[] = {GameType::Steal, GameType::Street, GameType::Camping, GameType::WreckedShip,
                                     GameType::Seed};
constexpr GameType kSumos[] = {GameType::Sumos};
constexpr GameType kTanks[] = {GameType::Tanks};
constexpr GameType kWarShips[] = {GameType::WarShips};
// Five game types share the first branch: in Camping, for example, the pawns come from Steal_1C to
// Steal_4C.
constexpr HatBranch<GC> kSet4Branches[] = {
    {kStealFamily, pawnsOf<&GC::Steal_1C, &GC::Steal_2C, &GC::Steal_3C, &GC::Steal_4C>, kCharacterOnEveryPawn},
    {kSumos, pawnsOf<&GC::Sumo_1C, &GC::Sumo_2C, &GC::Sumo_3C, &GC::Sumo_4C>, kCharacterOnEveryPawn},
    {kTanks, pawnsOf<&GC::Tank_1C, &GC::Tank_2C, &GC::Tank_3C, &GC::Tank_4C>, kCharacterOnEveryPawn},
    {kWarShips, pawnsOf<&GC::WarShip_1C, &GC::WarShip_2C, &GC::WarShip_3C, &GC::WarShip_4C>, kCharacterOnEveryPawn},
};
constexpr HatSet<GC> kSet4 = {"inGameCustomizationHats_4", key::HeadCust_4_Player, kSet4Branches};

}  // namespace

// The qualified name is needed: a plain checkHats would find this member and hide the template. GC
// is the component's field here, not the alias above, and the template fills it and hatsSource by
// reference.
void HatSetComponent::checkHats() { cosmetics::checkHats(*set_, GC, hatsSource); }

// Makes the method callable by its name as a string, which is how the match controller reaches it.
void HatSetComponent::registerMethods(eng::MethodTable& m) { m.method("checkHats", &HatSetComponent::checkHats); }

inGameCustomizationHats::inGameCustomizationHats() : HatSetComponent(kSet1) {}
inGameCustomizationHats_2::inGameCustomizationHats_2() : HatSetComponent(kSet2) {}
inGameCustomizationHats_3::inGameCustomizationHats_3() : HatSetComponent(kSet3) {}
inGameCustomizationHats_4::inGameCustomizationHats_4() : HatSetComponent(kSet4) {}

}  // namespace game::cosmetics
