// What the menu writes into the preferences store each time it starts: the every-start
// values, install detection, the first-run defaults and the one-time version migrations.
#pragma once

#include <string_view>

#include "engine/services/prefs/prefs.h"

// ---- the start step ----
// Runs, in order: the every-start values; install detection (once); the first-run block
// (once per installation, its guard "firstOpenforDailyRew" written last); migrations 1-7,
// each once under its own flag. Safe to run on every start: guarded blocks never repeat.
// `platform` is "android", "ios", "editor" or "other"; first-run gold (50, or 50000 with
// `testMarketMode`) is seeded only on the first three.
void applyMenuStartDefaults(eng::PrefsStore& store, std::string_view platform,
                            bool testMarketMode);
// The same on the current engine's store and configured platform.
void applyMenuStartDefaults(bool testMarketMode);

// ---- a local match opened without the menu ----
// What a menu launch of a local match of `gameType` for `players` leaves in the store: the
// start values above first (bot waits, maps, tuning), then the hand-off.
void writeLocalMatchHandOff(eng::PrefsStore& store, std::string_view platform, std::string_view gameType,
                            int players);

// ---- parts of the rule, for callers that need them ----
bool platformSeedsFirstRunGold(std::string_view platform);
