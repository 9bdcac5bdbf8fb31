// Per-player tuning arrays: one float per seat (speeds, sizes, reload times of Tanks,
// Sumos and Combat), stored as Base64 text of a type byte 0 and little-endian floats.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/prefs/prefs.h"
#include "game/core/players.h"

// ---- values ----
using PlayerTuning = std::array<float, kSeatCount>;  // element i is seat i + 1
inline constexpr float kTuningDefault = 0.5f;
inline constexpr PlayerTuning kDefaultTuning = {kTuningDefault, kTuningDefault, kTuningDefault,
                                                kTuningDefault};

// ---- stored text ----
std::string encodeTuningArray(std::span<const float> values);

// ---- store access ----
void writeTuningArray(eng::PrefsStore& store, std::string_view key, const PlayerTuning& values);
// Exactly four values: what the stored array lacks reads as the default 0.5, extra
// elements are ignored. Use this wherever a tuning array is read.
PlayerTuning readPlayerTuning(const eng::PrefsStore& store, std::string_view key);
// The stored array as it is, any length. An absent key gives an empty array; text that is
// not Base64, a wrong type byte or a length that is not whole floats also gives an empty
// array, and logs an error naming the key.
std::vector<float> readTuningArray(const eng::PrefsStore& store, std::string_view key);
