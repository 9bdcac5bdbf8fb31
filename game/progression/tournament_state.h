// The one tournament the hub and the soccer game share: the three tiers with their level
// gates and stored amounts, the prize rule, checked reads of the tournament-state keys and
// the resets that clear them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/prefs_keys.h"

namespace game::progression {

// ---- tiers (1 to 3) ----
inline constexpr int kTournamentTiers = 3;
struct TournamentTier {
  int levelGate;               // "sonLevelDegeri" needed, at least
  key::TournamentMoneyKeys money;
  std::string_view completedKey;  // 1 once the tier's final was won; never cleared
};
// Nothing for a number outside 1 to 3.
const TournamentTier* tournamentTier(int tier);
// The tier's stored amounts (a missing key reads 0).
struct TierAmounts {
  int fee = 0, winningAward = 0, runnerUp = 0;
};
TierAmounts tierAmounts(int tier);

// ---- how far the player got, and the prize ----
// Unreadable: a "tournamentMatchStatus" outside 0 to 2, which shows no result.
enum class TournamentOutcome { SemiFinalPending, SemiFinalWon, SemiFinalLost, FinalWon, FinalLost, Unreadable };
TournamentOutcome tournamentOutcome(int matchStatus, int firstMatchStatus, int secondMatchStatus);
bool decided(TournamentOutcome o);
// The prize of a decided tournament of that tier (whole-number division); nothing before.
std::optional<int> tournamentPrize(TournamentOutcome o, const TierAmounts& amounts);

// ---- the stored state, read checked: a value outside its range is logged (naming `who`)
//      and read as the first state, except the tier (none) and the two below that keep an
//      unreadable one ----
inline constexpr int kBracketCountries = 16;  // opponents are drawn from the first 16 codes
// "is_in_tournament": 0, 1, or anything else (reopened from the mode button, never paid for
// again from a tier button).
enum class TournamentRun { None, Running, Unreadable };
struct TournamentState {
  TournamentRun run = TournamentRun::None;
  bool running() const { return run == TournamentRun::Running; }
  int tier = 0;          // "whichTournament" 1 to 3; 0 when none runs or the stored one is none
  bool countrySelected = false;
  int matchStatus = 0;  // 0 semi-final pending, 1 launched, 2 final launched; -1 unreadable
  int firstMatchStatus = 0, secondMatchStatus = 0;
  int otherSemiWinner = 0;  // "sagAltKazanan": 1 opponent 3, 0 opponent 2
  int clickedRow = 0;       // "tournamentLastClickedGameRow"
  std::string country;
  int countryId = 0;
  std::array<int, 3> opponents{};  // positions in the country codes
  TournamentOutcome outcome() const { return tournamentOutcome(matchStatus, firstMatchStatus, secondMatchStatus); }
};
TournamentState readTournamentState(std::string_view who);

// ---- resets ----
// "tournamentMode", "tournamentLastClickedGameRow" and the two ready flags to 0.
void resetTournamentModeKeys();
// The end of a tournament: the sixteen state keys in their order ("currentCountry" to "");
// the game's name and id and the completion flags stay.
void endTournamentKeys();

}  // namespace game::progression
