/*
 * Fills the preferences store from constant tables of key and value pairs, which apply writes in
 * table order. A menu start applies the unconditional values, detects an earlier install, then
 * runs the first-run block and the migrations whose flags still read 0. Detection has to come
 * before the first-run block, because it reads the guard that block sets. Migrations follow the
 * first-run block, so a fresh install passes through all of them and gets the values that the
 * first-run table lacks. A local match opened without the menu runs the same steps and then
 * overwrites the match keys.
 */
#include "game/core/prefs_defaults.h"

#include <array>
#include <span>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/prefs_keys.h"
#include "game/core/tuning_array.h"

namespace {

// ---- one stored value, as data ----
struct Write {
  // Selects which of the value fields below counts; Tuning uses none of them, as apply supplies
  // the default tuning itself.
  enum Kind : uint8_t { Int, Float, String, Tuning } kind;
  std::string_view key;
  int i = 0;
  float f = 0;
  std::string_view s = {};
};
// These one-letter builders keep the tables short; the fields they skip stay zero or empty.
constexpr Write I(std::string_view k, int v) { return {Write::Int, k, v}; }
constexpr Write F(std::string_view k, float v) { return {Write::Float, k, 0, v}; }
constexpr Write S(std::string_view k, std::string_view v) { return {Write::String, k, 0, 0, v}; }
constexpr Write T(std::string_view k) { return {Write::Tuning, k}; }

// Writes strictly in table order. The first-run table relies on this to have its guard stored
// after the values it vouches for.
void apply(eng::PrefsStore& store, std::span<const Write> writes) {
  for (const Write& w : writes) {
    switch (w.kind) {
      case Write::Int: store.setInt(w.key, w.i); break;
      case Write::Float: store.setFloat(w.key, w.f); break;
      case Write::String: store.setString(w.key, w.s); break;
      case Write::Tuning: writeTuningArray(store, w.key, kDefaultTuning); break;
    }
  }
}

using namespace key;
// Shared by the first-run table and migration 3, so both give the bots the same names.
constexpr std::array<std::string_view, 3> kBotNames = {"Alex", "Angel", "George"};
// Written by the first migrations and read by nothing; kept for old installs' sake.
constexpr std::string_view multiplayerPlayerCount = "multiplayerPlayerCount";
// Migrations 1 and 2 both write it and later ones do not, so a fresh install ends up with
// "ver_1_2".
constexpr std::string_view gameVersion = "gameVersion";

// ---- every start ----
constexpr Write kEveryStart[] = {
    F(globalSound_sumoHitObjectPlayFactor, 0.25f),
    F(globalSound_playerWalkSoundPlayFactor, 0.65f),
    I(cameLocalGamePlay, 1),
};

// ---- first run, after the gold (its own rule) ----
constexpr Write kFirstRun[] = {
    I(currentGameId, 1), I(playerCount, 2), S(gameType, "Sumos"),
    S(tankGameMap, "1"), S(combatGameMap, "1"),
    S(localUsernames[0], "Player-1"), S(localUsernames[1], "Player-2"),
    S(localUsernames[2], "Player-3"), S(localUsernames[3], "Player-4"),
    S(localBotnames[0], kBotNames[0]), S(localBotnames[1], kBotNames[1]),
    S(localBotnames[2], kBotNames[2]),
    I(tankMapLockStatus[0], 0), I(tankMapLockStatus[1], 1), I(tankMapLockStatus[2], 1),
    I(tankSettingsLockStatus[0], 1), I(tankSettingsLockStatus[1], 1),
    I(tankSettingsLockStatus[2], 1), I(tankSettingsLockStatus[3], 1),
    T(tankForwardSpeed), T(tankRotateSpeed), T(tankSize), T(tankReloadTime),
    I(sumoMap_1LockStatus, 0),
    I(sumoSettingsLockStatus[0], 1), I(sumoSettingsLockStatus[1], 1),
    I(sumoSettingsLockStatus[2], 1),
    T(sumoForwardSpeed), T(sumoRotateSpeed), T(sumoSize),
    I(combatMapLockStatus[0], 0), I(combatMapLockStatus[1], 1), I(combatMapLockStatus[2], 1),
    I(combatSettingsLockStatus[0], 1), I(combatSettingsLockStatus[1], 1),
    I(combatSettingsLockStatus[2], 1), I(combatSettingsLockStatus[3], 1),
    T(combatForwardSpeed), T(combatRotateSpeed), T(combatSize), T(combatReloadTime),
    I(firstOpenforDailyRew, 1),  // the guard, last: an interrupted first run runs again
};
constexpr int kFirstRunGold = 50;
constexpr int kTestMarketGold = 50000;

// ---- version migrations, oldest first; each lists its flag where it is written ----
constexpr Write kMigration1[] = {
    I(multiplayerPlayerCount, 2), I(ver_1_0_1, 1), S(gameVersion, "V1_0_1")};
// Racing maps are seeded here and not in the first-run table: map 1 open, maps 2 to 4 locked.
constexpr Write kMigration2[] = {
    S(racingGameMap, "1"),
    I(racingMapLockStatus[0], 0), I(racingMapLockStatus[1], 1),
    I(racingMapLockStatus[2], 1), I(racingMapLockStatus[3], 1),
    I(multiplayerPlayerCount, 2), I(ver_1_2, 1), S(gameVersion, "ver_1_2")};
// Bot names chosen before this version are reset once.
constexpr Write kMigration3[] = {
    I(ver_1_8, 1), S(localBotnames[0], kBotNames[0]), S(localBotnames[1], kBotNames[1]),
    S(localBotnames[2], kBotNames[2])};
// The first-run table locks maps 2 and 3 only, so new and old installs alike get the locks of maps
// 4 to 6 from here.
constexpr Write kMigration4[] = {
    I(ver_1_9_7, 1),
    I(tankMapLockStatus[3], 1), I(tankMapLockStatus[4], 1), I(tankMapLockStatus[5], 1),
    I(combatMapLockStatus[3], 1), I(combatMapLockStatus[4], 1), I(combatMapLockStatus[5], 1)};
constexpr Write kMigration5[] = {I(ver_1_9_9, 1), I(localPlayer_RematchAvailableCount, 2)};
// The factor keys spell their own value, so the number in a key and the number written must agree.
// The tournament amounts go up by tier: entry 250, 500, 1000.
constexpr Write kMigration6[] = {
    I(ver_1_9_9_5, 1), I(currentSelectedBots_Status, 1),
    F(const_Bot_RandomFactor_0_1, 0.1f), F(const_Bot_RandomFactor_0_05, 0.05f),
    F(const_Bot_RandomFactor_0_5, 0.5f), F(const_Bot_RandomFactor_0_15, 0.15f),
    F(const_Bot_RandomFactor_0_25, 0.25f), F(const_Bot_RandomFactor_1, 1.0f),
    F(const_Bot_RandomFactor_1_25, 1.25f),
    I(tournamentMoney[0].fee, 250), I(tournamentMoney[0].winningAward, 400),
    I(tournamentMoney[0].runnerUp, 100),
    I(tournamentMoney[1].fee, 500), I(tournamentMoney[1].winningAward, 800),
    I(tournamentMoney[1].runnerUp, 200),
    I(tournamentMoney[2].fee, 1000), I(tournamentMoney[2].winningAward, 2000),
    I(tournamentMoney[2].runnerUp, 350)};
constexpr Write kMigration7[] = {I(currentSelectedHaptic_Status, 1), I(ver_1_9_9_7, 1)};

// The writes must include the flag set to a nonzero value, or the migration would run again at
// each start and undo later changes to its keys.
struct Migration {
  std::string_view flag;
  std::span<const Write> writes;
};
// Applied from first to last, so when two migrations write one key, the later entry wins.
constexpr Migration kMigrations[] = {
    {ver_1_0_1, kMigration1}, {ver_1_2, kMigration2},     {ver_1_8, kMigration3},
    {ver_1_9_7, kMigration4}, {ver_1_9_9, kMigration5},   {ver_1_9_9_5, kMigration6},
    {ver_1_9_9_7, kMigration7},
};

void detectInstall(eng::PrefsStore& store) {
  // Detection happens once; afterwards the answer in firstAlreadyInstalled stands.
  if (store.getInt(firstAlreadyInstalledDetector) != 0) return;
  // The first-run block already ran under an earlier install of the game.
  if (store.getInt(firstOpenforDailyRew) == 1) {
    // Reached when the guard was set before detection ever ran. On a fresh install both read 0, so
    // this key is not written.
    store.setInt(firstAlreadyInstalled, 1);
    eng::Log::info("// oyun daha önce yüklenmiş.");
  } else {
    eng::Log::info("// oyun daha önce yüklenmemiş.");
  }
  // Set on both paths. Without it, the second start of a fresh install would find the first-run
  // guard at 1 and be taken for an earlier install.
  store.setInt(firstAlreadyInstalledDetector, 1);
}

void writeFirstRun(eng::PrefsStore& store, std::string_view platform, bool testMarketMode) {
  if (store.getInt(firstOpenforDailyRew) != 0) return;
  // Stored before the table, so the guard also covers the gold. On other platforms the gold key is
  // left untouched.
  if (platformSeedsFirstRunGold(platform))
    store.setInt(currentGold_, testMarketMode ? kTestMarketGold : kFirstRunGold);
  apply(store, kFirstRun);
}

}  // namespace

bool platformSeedsFirstRunGold(std::string_view platform) {
  return platform == "android" || platform == "ios" || platform == "editor";
}

void applyMenuStartDefaults(eng::PrefsStore& store, std::string_view platform,
                            bool testMarketMode) {
  apply(store, kEveryStart);
  // Must stay ahead of writeFirstRun, which sets the guard that detection reads.
  detectInstall(store);
  writeFirstRun(store, platform, testMarketMode);
  // A flag is tested just before its own migration, so an install that has the first three flags
  // resumes at the fourth.
  for (const Migration& m : kMigrations)
    if (store.getInt(m.flag) == 0) apply(store, m.writes);
}

void applyMenuStartDefaults(bool testMarketMode) {
  eng::Engine& engine = eng::Engine::current();
  applyMenuStartDefaults(engine.prefs(), engine.config().platform, testMarketMode);
}

void writeLocalMatchHandOff(eng::PrefsStore& store, std::string_view platform, std::string_view gameType,
                            int players) {
  // Comes first because a first run stores "Sumos" and 2 players, which would otherwise replace
  // the match asked for. With test market mode off, the seeded gold is 50 at most.
  applyMenuStartDefaults(store, platform, false);
  struct Flag {
    std::string_view key;
    int value;
  };
  // Clears the modes a previous match may have left set, so the scene does not start as part of
  // one.
  constexpr Flag kFlags[] = {
      {key::isMultiplayer_, 0}, {key::championshipMode, 0},  {key::tournamentMode, 0},
      {key::customizeInputMode, 0}, {key::cameLocalGamePlay, 1},
  };
  // The qualifier matters: the parameter of the same name hides the key inside this function.
  store.setString(key::gameType, std::string(gameType));
  store.setInt(key::playerCount, players);
  for (const Flag& f : kFlags) store.setInt(f.key, f.value);
}
