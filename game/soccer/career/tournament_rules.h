// The soccer tournaments' rules: the three tiers (fee, entry gate, prize labels, cup tint),
// the prize of each outcome by tier, and the outcome the stored tournament state tells.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace game::soccer {

class MainScript;

// ---- tiers 1 to 3 ----
struct SoccerTier {
  int fee;                       // the gold needed and taken
  std::string_view gateKey;      // 1 once the tier below was won; empty for tier 1
  const char* gateLog;           // logged when the gate is shut
  const char* championLabel;     // the bracket's prize texts
  const char* runnerUpLabel;
  eng::Color cupTint;
  eng::Color buttonColor;        // the tier's button on the tournament screen
  const char* wonLog;            // logged when the won final is shown
};
inline constexpr int kSoccerTiers = 3;
// Nothing for a tier outside 1 to 3.
const SoccerTier* soccerTier(int tier);

// ---- outcomes and prizes ----
enum class TournamentEnd { LostSemiFinal, WonFinal, LostFinal };
// What the stored keys tell: nothing while the tournament is not decided or not running.
std::optional<TournamentEnd> storedTournamentEnd();
// The gold a decided tournament of that tier pays, the same on every claim button.
int tournamentPrize(int tier, TournamentEnd end);

// ---- the tournament screen ----
// The tier buttons by the stored state: all open outside a tournament, only the running
// tier's inside one; any other tier value leaves them as they are.
void showTierButtons(MainScript& m);

}  // namespace game::soccer
