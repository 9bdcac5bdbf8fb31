// Stored settings shared by the menu, the match controller and the bots: the bot
// difficulty with its wait factors, and the on/off switches.
#pragma once

#include <array>
#include <optional>
#include <string_view>

// ---- bot difficulty ("currentSelectedBots_Status") ----
enum class BotDifficulty : int { Easy = 0, Normal = 1, Hard = 2 };

// The bots multiply their random waits by this: easy bots dawdle, hard ones barely wait.
inline constexpr std::array<float, 3> kBotDelayFactors = {1.75f, 1.0f, 0.05f};

constexpr float botDelayFactor(BotDifficulty d) {
  return kBotDelayFactors[static_cast<size_t>(d)];
}
// A stored level outside 0-2 is no difficulty: the bots then skip the wait.
constexpr std::optional<BotDifficulty> botDifficultyFromStored(int stored) {
  if (stored < 0 || stored > 2) return std::nullopt;
  return static_cast<BotDifficulty>(stored);
}

// ---- on/off settings ("effectToggleStatus", "musicToggleStatus",
//      "currentSelectedHaptic_Status"): 0 is on, anything else off ----
inline constexpr int kSettingOn = 0;
inline constexpr int kSettingOff = 1;

constexpr bool settingIsOn(int stored) { return stored == kSettingOn; }
constexpr int storedSetting(bool on) { return on ? kSettingOn : kSettingOff; }

// ---- checked reads of the three settings the menu shows ----
// A value of the wrong kind or out of range reads as the setting's default, is logged (`who`
// names the reader) and is written back as that default, so it is logged once and the plain
// reads in matches agree; an absent key reads as 0.
enum class StoredSetting { BotDifficulty, Haptics, SoundEffects };
int readSetting(StoredSetting s, std::string_view who);
// The two switches at once, for a scene that reads them plainly (before its first frame).
// The bot level is left as stored: the bots have their own rule for a level outside 0-2.
void repairSwitches(std::string_view who);
