/*
 * Turns the stored tournament keys into one checked TournamentState and derives the outcome and
 * prize from it. Reading and clearing share the same store, so a state read earlier is a snapshot
 * that does not follow later writes. Values that decide whether a tournament runs or how far it
 * got become -1 when bad, which leads to an Unreadable result; the other checked numbers fall back
 * to 0.
 */
#include "game/progression/tournament_state.h"

#include "engine/core/eng.h"
#include "game/core/checked_prefs.h"

namespace game::progression {

namespace {

// Row order is tier order, because tournamentTier indexes by tier - 1. The rows hold the level
// gate and store keys, not the amounts themselves.
constexpr std::array<TournamentTier, kTournamentTiers> kTiers = {{
    {1, key::tournamentMoney[0], key::tournamentCompletedOnce[0]},
    {4, key::tournamentMoney[1], key::tournamentCompletedOnce[1]},
    {8, key::tournamentMoney[2], key::tournamentCompletedOnce[2]},
}};

// A semi-final loss pays a quarter of the runner-up award.
constexpr int kSemiFinalShare = 4;

// A bad value reads as the lower bound, which is 0 in every call here: not selected, not won, or
// the first index.
int checked(std::string_view k, int lo, int hi, std::string_view who) {
  return readCheckedInt(eng::Prefs::store(), k, lo, hi, 0, lo, who);
}

}  // namespace

const TournamentTier* tournamentTier(int tier) {
  // Tiers count from 1, so the 0 that stands for "no tier" in the state gives null here.
  if (tier < 1 || tier > kTournamentTiers) return nullptr;
  return &kTiers[static_cast<size_t>(tier - 1)];
}

TierAmounts tierAmounts(int tier) {
  const TournamentTier* t = tournamentTier(tier);
  if (!t) return {};
  // The amounts are read from the store on each call, so a changed fee or award counts from the
  // next call on.
  return {eng::Prefs::GetInt(t->money.fee), eng::Prefs::GetInt(t->money.winningAward),
          eng::Prefs::GetInt(t->money.runnerUp)};
}

// The match status picks which result counts: status 2 with second result 1 is FinalWon, and the
// first result is not looked at. Any result other than 1 is a loss.
TournamentOutcome tournamentOutcome(int matchStatus, int firstMatchStatus, int secondMatchStatus) {
  if (matchStatus == 1)
    return firstMatchStatus == 1 ? TournamentOutcome::SemiFinalWon : TournamentOutcome::SemiFinalLost;
  if (matchStatus == 2) return secondMatchStatus == 1 ? TournamentOutcome::FinalWon : TournamentOutcome::FinalLost;
  if (matchStatus == 0) return TournamentOutcome::SemiFinalPending;
  return TournamentOutcome::Unreadable;
}

bool decided(TournamentOutcome o) {
  // SemiFinalWon is left out because the final is still to come. These are the same outcomes for
  // which tournamentPrize gives a value, so the two must change together.
  return o == TournamentOutcome::SemiFinalLost || o == TournamentOutcome::FinalWon || o == TournamentOutcome::FinalLost;
}

std::optional<int> tournamentPrize(TournamentOutcome o, const TierAmounts& amounts) {
  switch (o) {
    case TournamentOutcome::SemiFinalLost:
      // Integer division drops the remainder: a runner-up award of 1001 pays 250.
      return amounts.runnerUp / kSemiFinalShare;
    case TournamentOutcome::FinalLost:
      return amounts.runnerUp;
    case TournamentOutcome::FinalWon:
      return amounts.winningAward;
    default:
      // An empty result means there is no prize to speak of, which differs from a prize of 0.
      return std::nullopt;
  }
}

TournamentState readTournamentState(std::string_view who) {
  TournamentState s;
  constexpr int kUnreadable = -1;
  const int run = readCheckedInt(eng::Prefs::store(), key::is_in_tournament, 0, 1, 0, kUnreadable, who);
  // This must be set before the tier is read, since running() decides whether a stored tier of 0
  // is bad or normal.
  s.run = run == 0 ? TournamentRun::None : run == 1 ? TournamentRun::Running : TournamentRun::Unreadable;
  // A running tournament has a tier; a bad one is no tier (0): no prize, no markers.
  s.tier = readCheckedInt(eng::Prefs::store(), key::whichTournament, s.running() ? 1 : 0, kTournamentTiers, 0, 0, who);
  s.countrySelected = checked(key::CountrySelected, 0, 1, who) == 1;
  // A -1 here matches none of the statuses 0 to 2, so tournamentOutcome reports Unreadable rather
  // than a pending match.
  s.matchStatus = readCheckedInt(eng::Prefs::store(), key::tournamentMatchStatus, 0, 2, 0, kUnreadable, who);
  s.firstMatchStatus = checked(key::tournament_firstMatch_Status, 0, 1, who);
  s.secondMatchStatus = checked(key::tournament_secondMatch_Status, 0, 1, who);
  s.otherSemiWinner = checked(key::sagAltKazanan, 0, 1, who);
  s.clickedRow = checked(key::tournamentLastClickedGameRow, 0, 2, who);
  s.country = eng::Prefs::GetString(key::currentCountry);
  s.countryId = checked(key::currentCountry_id, 0, kBracketCountries - 1, who);
  for (size_t i = 0; i < s.opponents.size(); ++i)
    s.opponents[i] = checked(key::oppCountryIds[i], 0, kBracketCountries - 1, who);
  return s;
}

// Leaves the run, tier, country and results in place, so a running tournament survives this reset,
// which the menu scene performs on every Awake.
void resetTournamentModeKeys() {
  for (std::string_view k : {key::tournamentMode, key::tournamentLastClickedGameRow, key::turnuvaReadymatch1Start,
                             key::turnuvaReadymatch2Start})
    eng::Prefs::SetInt(k, 0);
}

// Also clears the run flag, tier, country, opponents and results, so the next read finds no
// tournament. The tiers' money and completed-once keys are kept.
void endTournamentKeys() {
  for (std::string_view k :
       {key::is_in_tournament, key::tournamentMode, key::tournamentLastClickedGameRow, key::turnuvaReadymatch1Start,
        key::turnuvaReadymatch2Start, key::tournamentMatchStatus, key::whichTournament, key::sagAltKazanan})
    eng::Prefs::SetInt(k, 0);
  eng::Prefs::SetString(key::currentCountry, "");
  for (std::string_view k :
       {key::CountrySelected, key::currentCountry_id, key::oppCountryIds[0], key::oppCountryIds[1],
        key::oppCountryIds[2], key::tournament_firstMatch_Status, key::tournament_secondMatch_Status})
    eng::Prefs::SetInt(k, 0);
}

}  // namespace game::progression
