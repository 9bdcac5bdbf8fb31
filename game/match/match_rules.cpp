/*
 * Answers how each game type is set up, played, scored and ended, from constant tables with one
 * row per type. A caller passes a GameType to a lookup such as seatRow or endRow, which uses it as
 * an array index and returns a reference to the row. Nothing here changes at run time, so the
 * lookups need no call order and their references stay valid for the whole run. Row order is what
 * they depend on, and compile-time checks guard it. The Combat maps sit apart, chosen by a number
 * counted from 1. A new game type needs a row in each of the eight per-type tables.
 */
#include "game/match/match_rules.h"

#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"

namespace game::match {

namespace {
using G = GameType;
using F = PawnFamily;
using GC = GameController;
// Held as size_t so it can serve as an array extent and be compared with N without a
// signed/unsigned mix.
constexpr auto kTypes = static_cast<size_t>(kGameTypeCount);

// Every table lists the game types in enum order; lookups index it directly.
template <class Row, size_t N>
constexpr bool inEnumOrder(const std::array<Row, N>& rows) {
  // Row i must carry the type whose value is i. With Run placed first, i is 0 but the type is 1,
  // so the check fails. A row left out in the middle shifts the later ones and is caught in the
  // same way.
  for (size_t i = 0; i < N; ++i)
    if (static_cast<size_t>(rows[i].type) != i) return false;
  // A table declared with fewer or more rows than there are game types fails here, even if the
  // rows it has are in order.
  return N == kTypes;
}

// ---- identity -------------------------------------------------------------------------------------
constexpr std::string_view kHats1 = "inGameCustomizationHats";
// The first name has no number, so the four cannot be built by appending an index to a common
// stem. Several games share each name, which means changing one string affects all the games whose
// rows use it.
constexpr std::string_view kHats2 = "inGameCustomizationHats_2";
constexpr std::string_view kHats3 = "inGameCustomizationHats_3";
constexpr std::string_view kHats4 = "inGameCustomizationHats_4";

// Street, Camping, WreckedShip and Seed repeat the Steal row apart from the type, and Parking and
// Trucks repeat the Racing row. A change to how Steal or Racing is described here usually has to
// be carried into those copies by hand.
constexpr std::array<GameRow, kTypes> kGames = {{
    {G::Sumos, F::Sumo, &GC::sumoGameOver, false, kHats4},
    {G::Run, F::Run, &GC::runGameOver, false, kHats3},
    {G::Tanks, F::Tank, &GC::tankGameOver, false, kHats4},
    {G::PushCars, F::Push, &GC::pushCarsGameOver, false, kHats2},
    {G::Combat, F::Combat, &GC::combatGameOver, false, kHats1},
    {G::Reflex, F::Reflex, &GC::reflexGameOver, false, kHats3},
    {G::Racing, F::Race, &GC::racingGameOver, true, kHats2},
    {G::Soccer, F::Soccer, &GC::soccerGameOver, true, kHats3},
    {G::Steal, F::Steal, &GC::stealGameOver, true, kHats4},
    {G::Chicken, F::Chicken, &GC::chickenGameOver, true, kHats1},
    {G::KnockOut, F::KnockOut, &GC::knockOutGameOver, false, kHats1},
    {G::RunAway, F::RunAway, &GC::runAwayGameOver, true, kHats3},
    {G::Basketball, F::Basketball, &GC::basketballGameOver, true, kHats1},
    {G::MotoCross, F::MotoCross, &GC::motoCrossGameOver, true, kHats2},
    {G::WarShips, F::WarShip, &GC::warShipsGameOver, false, kHats4},
    {G::MonsterTrucks, F::MonsterTrucks, &GC::monsterTrucksGameOver, true, kHats2},
    {G::Street, F::Steal, &GC::stealGameOver, true, kHats4},
    {G::Camping, F::Steal, &GC::stealGameOver, true, kHats4},
    {G::WreckedShip, F::Steal, &GC::stealGameOver, true, kHats4},
    {G::Parking, F::Race, &GC::racingGameOver, true, kHats2},
    {G::Seed, F::Steal, &GC::stealGameOver, true, kHats4},
    {G::Trucks, F::Race, &GC::racingGameOver, true, kHats2},
}};
// Only the type column is checked. A wrong family, member or name in a correctly placed row still
// compiles.
static_assert(inEnumOrder(kGames));

// ---- seats ---------------------------------------------------------------------------------------------
template <int From, int To>
constexpr std::array<int, To - From + 1> indexRange() {
  // Both ends are included, hence the + 1 in the size: indexRange<16, 43> has 28 entries, with
  // a[0] = 16 and a[27] = 43.
  std::array<int, To - From + 1> a{};
  for (int i = From; i <= To; ++i) a[i - From] = i;
  return a;
}
// The low indexes come in pairs, with player n owning 2n-2 and 2n-1. This list takes the first of
// each pair, so 3, 5 and 7 are left untouched.
constexpr int kB[] = {2, 4, 6};                    // buttons of players 2-4
// Both halves of the pairs: 4 and 5 for player 3, 6 and 7 for player 4.
constexpr int kP2[] = {4, 5, 6, 7};                // players 3 and 4
constexpr int kP3[] = {6, 7};                      // player 4
// kP2 plus two further groups of four, starting at 8 and 12, with one index per player. Player 3
// is 8+2 = 10 and 12+2 = 14; player 4 is 11 and 15.
constexpr int kJ2[] = {4, 5, 6, 7, 10, 11, 14, 15};
// The same layout as kJ2 with only player 4's share: the pair 6 and 7, then 11 and 15.
constexpr int kJ3[] = {6, 7, 11, 15};
// kB plus 9, 10 and 11, which are players 2 to 4 in the group that starts at 8. The group at 12 is
// not included.
constexpr int kL1[] = {2, 4, 6, 9, 10, 11};
// Takes the first index of player 2 and both indexes of players 3 and 4, so index 3 is the one
// left alone.
constexpr int kSoccerSolo[] = {2, 4, 5, 6, 7};
// Fourteen entries for each of players 3 and 4: 16 to 29, then 30 to 43. The three-player list
// below starts at 30 so that player 3 keeps the first half.
constexpr auto kTrucks16to43 = indexRange<16, 43>();
constexpr auto kTrucks30to43 = indexRange<30, 43>();
// One more entry each, 44 for player 3 and 45 for player 4, which is why the three-player list has
// 45 alone.
constexpr int kTrucks44and45[] = {44, 45};
constexpr int kTrucks45[] = {45};
// Car numbers count from 0, so cars 3 and 4 are 2 and 3. They go with HideCar and must not be
// mixed with the paired control indexes, where 2 and 3 belong to player 2.
constexpr int kCars3and4[] = {2, 3};
constexpr int kCar4[] = {3};
// These are the same 10, 11, 14 and 15 as in kJ2, split in two because Basketball applies
// HideParent to the first pair and a plain Hide to the second.
constexpr int kBasket3and4Parents[] = {10, 11};
constexpr int kBasket3and4[] = {14, 15};
constexpr int kBasket4Parent[] = {11};
constexpr int kBasket4[] = {15};

using SO = SeatOp;
constexpr SeatAction kHideB[] = {{SO::Hide, kB}};
constexpr SeatAction kHideP2[] = {{SO::Hide, kP2}};
constexpr SeatAction kHideP3[] = {{SO::Hide, kP3}};
constexpr SeatAction kHideJ2[] = {{SO::Hide, kJ2}};
constexpr SeatAction kHideJ3[] = {{SO::Hide, kJ3}};
constexpr SeatAction kHideL1[] = {{SO::Hide, kL1}};
// The third value is the dim level, which differs per game. Hide actions leave it out and take the
// default.
constexpr SeatAction kDimSumos[] = {{SO::Dim, kB, 0.35f}};
constexpr SeatAction kDimReflex[] = {{SO::Dim, kB, 0.5f}};
constexpr SeatAction kDimRun[] = {{SO::Dim, kB, 0.15f}};
constexpr SeatAction kSoccerOne[] = {{SO::Hide, kSoccerSolo}};
// The two lists overlap at 4, 6, 10 and 11, so those entries are hidden twice and hiding has to be
// repeatable. Together they leave 3 and 13 of player 2 alone.
constexpr SeatAction kParkingOne[] = {{SO::Hide, kL1}, {SO::Hide, kJ2}};
constexpr SeatAction kPushTwo[] = {{SO::Hide, kP2}, {SO::HideCar, kCars3and4}};
constexpr SeatAction kPushThree[] = {{SO::Hide, kP3}, {SO::HideCar, kCar4}};
// Despite the name, this list and kTrucksThree belong to the MonsterTrucks row. The Trucks row
// uses the plain kHideJ2 and kHideJ3.
constexpr SeatAction kTrucksTwo[] = {{SO::Hide, kJ2}, {SO::Hide, kTrucks16to43}, {SO::Hide, kTrucks44and45}};
constexpr SeatAction kTrucksThree[] = {{SO::Hide, kJ3}, {SO::Hide, kTrucks30to43}, {SO::Hide, kTrucks45}};
constexpr SeatAction kBasketTwo[] = {{SO::Hide, kP2}, {SO::HideParent, kBasket3and4Parents}, {SO::Hide, kBasket3and4}};
constexpr SeatAction kBasketThree[] = {{SO::Hide, kP3}, {SO::HideParent, kBasket4Parent}, {SO::Hide, kBasket4}};

using CA = ControlArray;
// The three lists in a row are for one, two and three players, in that order; there is no list for
// four, when no seat is empty. The index lists are shared between different control arrays, so an
// index such as 2 must stand for the same player in each array it is used with. Reordering one
// array's controls would break the games that share the lists.
constexpr std::array<SeatRow, kTypes> kSeats = {{
    {G::Sumos, CA::SumoObjects, {kDimSumos, kHideP2, kHideP3}},
    {G::Run, CA::RunObjects, {kDimRun, kHideP2, kHideP3}},
    {G::Tanks, CA::TankObjects, {kHideB, kHideP2, kHideP3}},
    {G::PushCars, CA::SumoObjects, {kHideB, kPushTwo, kPushThree}},
    {G::Combat, CA::TankObjects, {kHideB, kHideP2, kHideP3}},
    {G::Reflex, CA::SumoObjects, {kDimReflex, kHideP2, kHideP3}},
    {G::Racing, CA::SumoObjects, {kHideL1, kHideJ2, kHideJ3}},
    {G::Soccer, CA::SumoObjects, {kSoccerOne, kHideP2, kHideP3}},
    {G::Steal, CA::SumoObjects, {kHideB, kHideJ2, kHideJ3}},
    {G::Chicken, CA::SumoObjects, {kHideB, kHideJ2, kHideJ3}},
    {G::KnockOut, CA::SumoObjects, {kHideB, kHideP2, kHideP3}},
    {G::RunAway, CA::SumoObjects, {kHideB, kHideP2, kHideP3}},
    {G::Basketball, CA::SumoObjects, {kHideB, kBasketTwo, kBasketThree}},
    {G::MotoCross, CA::SumoObjects, {kHideL1, kHideJ2, kHideJ3}},
    {G::WarShips, CA::TankObjects, {kHideB, kHideP2, kHideP3}},
    {G::MonsterTrucks, CA::SumoObjects, {kHideL1, kTrucksTwo, kTrucksThree}},
    {G::Street, CA::SumoObjects, {kHideB, kHideJ2, kHideJ3}},
    {G::Camping, CA::SumoObjects, {kHideB, kHideJ2, kHideJ3}},
    {G::WreckedShip, CA::SumoObjects, {kHideB, kHideJ2, kHideJ3}},
    {G::Parking, CA::SumoObjects, {kParkingOne, kHideJ2, kHideJ3}},
    {G::Seed, CA::SumoObjects, {kHideB, kHideJ2, kHideJ3}},
    {G::Trucks, CA::SumoObjects, {kHideL1, kHideJ2, kHideJ3}},
}};
static_assert(inEnumOrder(kSeats));

// ---- start ------------------------------------------------------------------------------------------------
using SE = StartExtra;
using D = Dressing;
// Entry i stands for player i+1, and player 1 is false in all three sets.
constexpr std::array<bool, 4> kBots = {false, true, true, true};
// Used by Soccer and Parking, whose one-player seat lists also hide both paired controls of
// players 3 and 4. Giving either game more bots means revisiting its seat list too.
constexpr std::array<bool, 4> kOneBot = {false, true, false, false};
constexpr std::array<bool, 4> kNoBots = {};
constexpr std::string_view kSumoCue = "scoreSumo";
constexpr std::string_view kTankCue = "scoreTank";

// The seven rows with D::None are the same seven whose last column in kNames is false, so a change
// to one column should be weighed against the other. Tanks, Combat and WarShips use the tank cue
// and are also the three rows on TankObjects in kSeats.
constexpr std::array<StartRow, kTypes> kStarts = {{
    {G::Sumos, kSumoCue, SE::None, kBots, false, D::Character},
    {G::Run, kSumoCue, SE::RunCourse, kNoBots, false, D::Character},
    {G::Tanks, kTankCue, SE::None, kBots, false, D::None},
    {G::PushCars, kSumoCue, SE::None, kBots, false, D::Character},
    {G::Combat, kTankCue, SE::None, kBots, true, D::CombatCharacter},
    {G::Reflex, kSumoCue, SE::None, kBots, false, D::Character},
    {G::Racing, kSumoCue, SE::None, kBots, false, D::None},
    {G::Soccer, "scoreSoccerWistle", SE::None, kOneBot, false, D::Character},
    {G::Steal, kSumoCue, SE::None, kBots, false, D::Character},
    {G::Chicken, kSumoCue, SE::None, kBots, false, D::Character},
    {G::KnockOut, kSumoCue, SE::None, kBots, false, D::Character},
    {G::RunAway, kSumoCue, SE::None, kBots, false, D::Character},
    {G::Basketball, kSumoCue, SE::None, kBots, false, D::Character},
    {G::MotoCross, kSumoCue, SE::None, kBots, false, D::None},
    {G::WarShips, kTankCue, SE::None, kBots, false, D::None},
    {G::MonsterTrucks, kSumoCue, SE::None, kBots, false, D::None},
    {G::Street, kSumoCue, SE::None, kBots, false, D::Character},
    {G::Camping, kSumoCue, SE::None, kBots, false, D::Character},
    {G::WreckedShip, kSumoCue, SE::None, kBots, false, D::Character},
    {G::Parking, kSumoCue, SE::ParkDestination, kOneBot, false, D::None},
    {G::Seed, kSumoCue, SE::None, kBots, false, D::Character},
    {G::Trucks, kSumoCue, SE::None, kBots, false, D::None},
}};
static_assert(inEnumOrder(kStarts));

// ---- the rules tested every frame -----------------------------------------------------------------------------
using FR = FrameRule;
using C = Completion;
// A Completion other than None goes only with FR::Collect, and each Collect row names its own:
// Street ends on any score, while Chicken, Basketball and Seed wait for all of their items. The
// LastStanding rows match the five games that use a last-standing rule in kTimeouts.
constexpr std::array<FrameRow, kTypes> kFrames = {{
    {G::Sumos, FR::SumoRound, C::None, false, false},
    {G::Run, FR::RunCourse, C::None, false, false},
    {G::Tanks, FR::LastStanding, C::None, false, true},
    {G::PushCars, FR::None, C::None, false, false},
    {G::Combat, FR::LastStanding, C::None, false, true},
    {G::Reflex, FR::None, C::None, false, false},
    {G::Racing, FR::None, C::None, false, false},
    {G::Soccer, FR::None, C::None, false, false},
    {G::Steal, FR::None, C::None, false, false},
    {G::Chicken, FR::Collect, C::AllChickens, false, true},
    {G::KnockOut, FR::LastStanding, C::None, false, false},
    {G::RunAway, FR::LastStanding, C::None, false, false},
    {G::Basketball, FR::Collect, C::AllBalls, false, true},
    {G::MotoCross, FR::None, C::None, false, false},
    {G::WarShips, FR::LastStanding, C::None, false, true},
    {G::MonsterTrucks, FR::None, C::None, false, false},
    {G::Street, FR::Collect, C::AnyScore, true, true},
    {G::Camping, FR::None, C::None, false, false},
    {G::WreckedShip, FR::None, C::None, false, false},
    {G::Parking, FR::None, C::None, false, false},
    {G::Seed, FR::Collect, C::AllSeeds, false, true},
    {G::Trucks, FR::None, C::None, false, false},
}};
static_assert(inEnumOrder(kFrames));

// ---- scores --------------------------------------------------------------------------------------------------
constexpr ScoreFields kSumoScores = {&GC::sumo1_Score, &GC::sumo2_Score, &GC::sumo3_Score, &GC::sumo4_Score};
constexpr ScoreFields kReflexScores = {&GC::reflex1_Score, &GC::reflex2_Score, &GC::reflex3_Score,
                                       &GC::reflex4_Score};
// Shared by Racing, Parking and Trucks, so these three games count in the same four members.
constexpr ScoreFields kRacingScores = {&GC::racing1_Score, &GC::racing2_Score, &GC::racing3_Score,
                                       &GC::racing4_Score};
constexpr ScoreFields kMotoCrossScores = {&GC::motoCross1_Score, &GC::motoCross2_Score, &GC::motoCross3_Score,
                                          &GC::motoCross4_Score};
constexpr ScoreFields kMonsterTrucksScores = {&GC::monsterTrucks1_Score, &GC::monsterTrucks2_Score,
                                              &GC::monsterTrucks3_Score, &GC::monsterTrucks4_Score};
constexpr ScoreFields kSoccerScores = {&GC::soccer1_Score, &GC::soccer2_Score, &GC::soccer3_Score,
                                       &GC::soccer4_Score};
// Steal, Street, Camping, WreckedShip and Seed all count in these four members; only the caption
// in kScores tells them apart.
constexpr ScoreFields kStealScores = {&GC::steal1_Score, &GC::steal2_Score, &GC::steal3_Score, &GC::steal4_Score};
constexpr ScoreFields kChickenScores = {&GC::chicken1_Score, &GC::chicken2_Score, &GC::chicken3_Score,
                                        &GC::chicken4_Score};
constexpr ScoreFields kBasketballScores = {&GC::basketball1_Score, &GC::basketball2_Score,
                                           &GC::basketball3_Score, &GC::basketball4_Score};

using SL = ScoreLabels;
// A null score pointer marks a game without scores and comes with SL::None and an empty caption,
// so callers must test it before reading a field. Seven rows are like this, Run and Tanks among
// them.
constexpr std::array<ScoreRow, kTypes> kScores = {{
    {G::Sumos, &kSumoScores, SL::Sumo, "ROUNDS"},
    {G::Run, nullptr, SL::None, ""},
    {G::Tanks, nullptr, SL::None, ""},
    {G::PushCars, nullptr, SL::None, ""},
    {G::Combat, nullptr, SL::None, ""},
    {G::Reflex, &kReflexScores, SL::Reflex, "FISH"},
    {G::Racing, &kRacingScores, SL::Racing, "LAPS"},
    {G::Soccer, &kSoccerScores, SL::Sumo, "GOALS"},
    {G::Steal, &kStealScores, SL::Sumo, "MONEY"},
    {G::Chicken, &kChickenScores, SL::Sumo, "CHICKENS"},
    {G::KnockOut, nullptr, SL::None, ""},
    {G::RunAway, nullptr, SL::None, ""},
    {G::Basketball, &kBasketballScores, SL::Sumo, "BASKETS"},
    {G::MotoCross, &kMotoCrossScores, SL::Racing, "LAPS"},
    {G::WarShips, nullptr, SL::None, ""},
    {G::MonsterTrucks, &kMonsterTrucksScores, SL::Racing, "FINISHED"},
    {G::Street, &kStealScores, SL::Sumo, "CROSSINGS"},
    {G::Camping, &kStealScores, SL::Sumo, "LOGS"},
    {G::WreckedShip, &kStealScores, SL::Sumo, "RESCUED"},
    {G::Parking, &kRacingScores, SL::Racing, "PARKED"},
    {G::Seed, &kStealScores, SL::Sumo, "SEEDS"},
    {G::Trucks, &kRacingScores, SL::Racing, "LAPS"},
}};
static_assert(inEnumOrder(kScores));

// ---- the clock's time-out --------------------------------------------------------------------------------------
using TR = TimeoutRule;
// Rows with HighestScore or TwoSides need a non-null entry in kScores, and all of them have one.
// The last column repeats the row's own type except for Parking, which names Racing. Trucks also
// ends through Racing in endsThrough, but its time-out rule is None.
constexpr std::array<TimeoutRow, kTypes> kTimeouts = {{
    {G::Sumos, TR::HighestScore, true, G::Sumos},
    {G::Run, TR::None, false, G::Run},
    {G::Tanks, TR::LastStanding, true, G::Tanks},
    {G::PushCars, TR::None, false, G::PushCars},
    {G::Combat, TR::LastStanding, true, G::Combat},
    {G::Reflex, TR::HighestScore, true, G::Reflex},
    {G::Racing, TR::HighestScore, true, G::Racing},
    {G::Soccer, TR::TwoSides, true, G::Soccer},
    {G::Steal, TR::HighestScore, true, G::Steal},
    {G::Chicken, TR::HighestScore, true, G::Chicken},
    {G::KnockOut, TR::LastStandingPair, false, G::KnockOut},
    {G::RunAway, TR::LastStandingPair, false, G::RunAway},
    {G::Basketball, TR::HighestScore, true, G::Basketball},
    {G::MotoCross, TR::HighestScore, true, G::MotoCross},
    {G::WarShips, TR::LastStanding, true, G::WarShips},
    {G::MonsterTrucks, TR::HighestScore, true, G::MonsterTrucks},
    {G::Street, TR::HighestScore, true, G::Street},
    {G::Camping, TR::HighestScore, true, G::Camping},
    {G::WreckedShip, TR::HighestScore, true, G::WreckedShip},
    {G::Parking, TR::HighestScore, true, G::Racing},
    {G::Seed, TR::HighestScore, true, G::Seed},
    {G::Trucks, TR::None, false, G::Trucks},
}};
static_assert(inEnumOrder(kTimeouts));

// ---- end sequences ------------------------------------------------------------------------------------------------
namespace E = EndDiff;
// Shorthand for the commonest flag. Differences are bits joined with |, as in the Soccer row, so a
// new one needs a bit of its own.
constexpr uint8_t kCB = E::ControlButtons;
// The rows with kCB are exactly those whose flag is true in kGames, and the game-over member is
// the same in both tables, so edits to either belong in both. Games that share a member still have
// their own sequence names and played-count key: Street ends with stealGameOver but counts under
// streetPlayedCount.
constexpr std::array<EndRow, kTypes> kEnds = {{
    {G::Sumos, "sumoGameEnd", "sumoGameEndNum", &GC::sumoGameOver, key::sumoPlayedCount, 25, E::None},
    {G::Run, "runGameEnd", "runGameEndNum", &GC::runGameOver, key::runPlayedCount, 25, E::HaltRunners},
    {G::Tanks, "tankGameEnd", "tankGameEndNum", &GC::tankGameOver, key::tanksPlayedCount, 25, E::None},
    {G::PushCars, "pushCarsGameEnd", "pushCarsGameEndNum", &GC::pushCarsGameOver, key::pushCarsPlayedCount, 15,
     E::PushCars},
    {G::Combat, "combatGameEnd", "combatGameEndNum", &GC::combatGameOver, key::combatPlayedCount, 25, E::None},
    {G::Reflex, "reflexGameEnd", "reflexGameEndNum", &GC::reflexGameOver, key::reflexPlayedCount, 25, E::None},
    {G::Racing, "racingGameEnd", "racingGameEndNum", &GC::racingGameOver, key::racingPlayedCount, 25, kCB},
    {G::Soccer, "soccerGameEnd", "soccerGameEndNum", &GC::soccerGameOver, key::soccerPlayedCount, 25,
     kCB | E::TwoBanners},
    {G::Steal, "stealGameEnd", "stealGameEndNum", &GC::stealGameOver, key::stealMoneyPlayedCount, 25, kCB},
    {G::Chicken, "chickenGameEnd", "chickenGameEndNum", &GC::chickenGameOver, key::chickenPlayedCount, 25, kCB},
    {G::KnockOut, "knockOutGameEnd", "knockOutGameEndNum", &GC::knockOutGameOver, key::knockOutPlayedCount, 10,
     E::ClockOffOnWin},
    {G::RunAway, "runAwayGameEnd", "runAwayGameEndNum", &GC::runAwayGameOver, key::runAwayPlayedCount, 25,
     kCB | E::ClockOffOnWin},
    {G::Basketball, "basketballGameEnd", "basketballGameEndNum", &GC::basketballGameOver,
     key::basketballPlayedCount, 25, kCB | E::BasketballSound},
    {G::MotoCross, "motoCrossGameEnd", "motoCrossGameEndNum", &GC::motoCrossGameOver, key::motoCrossPlayedCount,
     25, kCB},
    {G::WarShips, "warShipsGameEnd", "warShipsGameEndNum", &GC::warShipsGameOver, key::warShipPlayedCount, 25,
     E::None},
    {G::MonsterTrucks, "monsterTrucksGameEnd", "monsterTrucksGameEndNum", &GC::monsterTrucksGameOver,
     key::monsterTrucksPlayedCount, 25, kCB},
    {G::Street, "streetGameEnd", "streetGameEndNum", &GC::stealGameOver, key::streetPlayedCount, 25, kCB},
    {G::Camping, "campingGameEnd", "campingGameEndNum", &GC::stealGameOver, key::campingPlayedCount, 25, kCB},
    {G::WreckedShip, "wreckedShipGameEnd", "wreckedShipGameEndNum", &GC::stealGameOver,
     key::wreckedShipPlayedCount, 25, kCB},
    {G::Parking, "parkingGameEnd", "parkingGameEndNum", &GC::racingGameOver, key::parkingPlayedCount, 25, kCB},
    {G::Seed, "seedGameEnd", "seedGameEndNum", &GC::stealGameOver, key::seedPlayedCount, 25, kCB},
    {G::Trucks, "trucksGameEnd", "trucksGameEndNum", &GC::racingGameOver, key::trucksPlayedCount, 25, kCB},
}};
static_assert(inEnumOrder(kEnds));

// ---- names and taunts ------------------------------------------------------------------------------------------------
// Soccer taunts float over the soccer players themselves.
constexpr std::array<NamesRow, kTypes> kNames = {{
    {G::Sumos, F::Sumo, false, F::Sumo, true},
    {G::Run, F::Run, false, F::None, true},
    {G::Tanks, F::Tank, false, F::None, false},
    {G::PushCars, F::Push, false, F::None, true},
    {G::Combat, F::Combat, false, F::None, true},
    {G::Reflex, F::Reflex, false, F::None, true},
    {G::Racing, F::Race, false, F::None, false},
    {G::Soccer, F::Soccer, true, F::Soccer, true},
    {G::Steal, F::Steal, false, F::Steal, true},
    {G::Chicken, F::Chicken, false, F::Chicken, true},
    {G::KnockOut, F::KnockOut, false, F::None, true},
    {G::RunAway, F::RunAway, false, F::None, true},
    {G::Basketball, F::Basketball, false, F::Basketball, true},
    {G::MotoCross, F::MotoCross, false, F::None, false},
    {G::WarShips, F::WarShip, false, F::None, false},
    {G::MonsterTrucks, F::MonsterTrucks, false, F::None, false},
    {G::Street, F::Steal, false, F::Steal, true},
    {G::Camping, F::Steal, false, F::Steal, true},
    {G::WreckedShip, F::Steal, false, F::Steal, true},
    {G::Parking, F::Race, true, F::None, false},
    {G::Seed, F::Steal, false, F::None, true},
    {G::Trucks, F::Race, false, F::None, false},
}};
// The second family is either None or equal to the first. Seed differs from the other games in the
// Steal family by having None there.
static_assert(inEnumOrder(kNames));

// ---- the Combat maps ----------------------------------------------------------------------------------------------------
constexpr CombatMap kCombatMaps[6] = {
    {"Map_1Objects", {0, 0, 0}, {"ground_Asphalt", "WallMap"}, {}},
    {"Map_2Objects", {131.8f, 0, 0}, {"ground_Asphalt", "WallMap"}, {}},
    {"Map_3Objects", {-36, 0, -113.2f}, {"ground_Asphalt", "WallMap"}, {}},
    {"Map_4Objects", {134, 0, 195.3f}, {"ground_Dirt", "DesertMapBorders1"}, "Gunner_Map4"},
    {"Map_5Objects", {-36, 0, -228}, {"ground_Dirt", "DesertMapBorders1"}, "ChainsawMain5"},
    {"Map_6Objects", {132.2f, 0, 710.2f}, {"ground_Dirt", "DesertMapBorders1"}, {}},
};

// A plain cast with no range check. It gives the right row only because the asserts above tie each
// row's position to its type's value.
size_t at(GameType t) { return static_cast<size_t>(t); }
}  // namespace

// The type must be a real game: a value equal to kGameTypeCount would index one past the last row.
// The same holds for the lookups below.
const GameRow& gameRow(GameType t) { return kGames[at(t)]; }
const SeatRow& seatRow(GameType t) { return kSeats[at(t)]; }
const StartRow& startRow(GameType t) { return kStarts[at(t)]; }
const FrameRow& frameRow(GameType t) { return kFrames[at(t)]; }
const ScoreRow& scoreRow(GameType t) { return kScores[at(t)]; }
const TimeoutRow& timeoutRow(GameType t) { return kTimeouts[at(t)]; }
const EndRow& endRow(GameType t) { return kEnds[at(t)]; }
const NamesRow& namesRow(GameType t) { return kNames[at(t)]; }
// Gives the whole table for callers that need to walk it. Position i is the row of game type i,
// and the span stays valid because the table is static.
std::span<const EndRow> endRows() { return kEnds; }
// Maps are numbered from 1 to 6, so map 4 reads entry 3. A map of 0 would become -1 and then a
// huge unsigned index, so the caller must keep to the range. Only maps 4 and 5 fill in the last
// entry; it is empty for the others.
const CombatMap& combatMapRow(int map) { return kCombatMaps[static_cast<size_t>(map - 1)]; }

// Types other than Parking and Trucks come back unchanged, including Street and the others that
// share Steal's game-over member. The result matters when it is used for a lookup:
// endRow(G::Parking) gives parkingGameEnd and its own count key, while
// endRow(endsThrough(G::Parking)) gives racingGameEnd and the Racing count.
GameType endsThrough(GameType t) {
  // Parking and Trucks reuse the Racing rules and end through its dispatcher.
  return (t == G::Parking || t == G::Trucks) ? G::Racing : t;
}

}  // namespace game::match
