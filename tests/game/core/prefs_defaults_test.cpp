/*
 * Runs the menu's start-up defaults against small preference stores and checks which keys they
 * leave behind. Stored values are written as plain tables, which one helper loads into a store and
 * another compares with it. Each table case seeds a store, applies the defaults, plays back the
 * player's own writes and applies the defaults again, so guarded values must survive the second
 * start. Expected tables are mostly built by overlaying a few changes on a larger one. The
 * separate tests at the end cover the stored array text, guards saved as text, and the form that
 * works on the current engine.
 */
#include "game/core/prefs_defaults.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/tuning_array.h"

namespace {

// ---- a stored value as the test states it (keys typed out, not taken from the game) ----
struct Absent {};
// A distinct wrapper, so that a float array gets its own alternative in the variant. It is stored
// under one string key in encoded form.
struct Tuning {
  std::vector<float> values;
};
using Value = std::variant<int, float, std::string, Tuning, Absent>;
// The type of the literal picks the variant alternative, and with it the setter and getter used. 1
// is an int, 1.0f a float and std::string("1") text, so a table entry has to use the type the game
// stores.
struct KV {
  std::string key;
  Value value;
};
using Store = std::vector<KV>;

// Absent deletes the key, which lets a table built from another one take a key away.
void put(eng::PrefsStore& s, const KV& kv) {
  std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        // The last branch handles whatever is not named above it, which today is Absent alone. A
        // new alternative in Value needs its own branch here, or it would compile and delete the
        // key.
        if constexpr (std::is_same_v<V, int>) s.setInt(kv.key, v);
        else if constexpr (std::is_same_v<V, float>) s.setFloat(kv.key, v);
        else if constexpr (std::is_same_v<V, std::string>) s.setString(kv.key, v);
        else if constexpr (std::is_same_v<V, Tuning>) s.setString(kv.key, encodeTuningArray(v.values));
        else s.deleteKey(kv.key);
      },
      kv.value);
}

// Checks just the listed keys, so extra keys in the store go unnoticed here. Cases that must rule
// them out also set keysAfterFirst.
void expectStore(const eng::PrefsStore& s, const Store& expected) {
  for (const KV& kv : expected) {
    // Adds the key name to a failure, since the expectations below are shared by the whole table.
    SCOPED_TRACE(kv.key);
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // Absent has no value to compare, so the other checks sit in the else branch, which is
          // not instantiated for it.
          if constexpr (std::is_same_v<V, Absent>) {
            EXPECT_FALSE(s.hasKey(kv.key));
            return;
          } else {
            // A failed ASSERT returns from the lambda only, so the loop still goes on to the
            // remaining keys.
            ASSERT_TRUE(s.hasKey(kv.key));
            // The fallbacks -999 and "?" appear in no expected table, so a getter that falls back
            // to its default can't pass as a match.
            if constexpr (std::is_same_v<V, int>) EXPECT_EQ(s.getInt(kv.key, -999), v);
            else if constexpr (std::is_same_v<V, float>) EXPECT_FLOAT_EQ(s.getFloat(kv.key, -999), v);
            else if constexpr (std::is_same_v<V, std::string>) EXPECT_EQ(s.getString(kv.key, "?"), v);
            else EXPECT_EQ(readTuningArray(s, kv.key), v.values);
          }
        },
        kv.value);
  }
}

// Expected default for the eleven tuning keys of a fresh install, four values each.
const Tuning kHalves{{0.5f, 0.5f, 0.5f, 0.5f}};

// Everything a fresh Android install holds after the first start: 86 keys.
const Store& freshStore() {
  // Built once on first use and handed out by const reference. Callers that want a variant go
  // through with(), which works on a copy. Grouping follows the block that writes each key, so a
  // new default belongs under its own block.
  static const Store s = {
      // every start
      {"globalSound_sumoHitObjectPlayFactor", 0.25f},
      {"globalSound_playerWalkSoundPlayFactor", 0.65f},
      {"cameLocalGamePlay", 1},
      // install detection
      {"firstAlreadyInstalledDetector", 1},
      {"firstAlreadyInstalled", Absent{}},
      // first run
      {"currentGold_", 50},
      {"currentGameId", 1},
      {"playerCount", 2},
      {"gameType", std::string("Sumos")},
      {"tankGameMap", std::string("1")},
      {"combatGameMap", std::string("1")},
      {"localUsername_Player1", std::string("Player-1")},
      {"localUsername_Player2", std::string("Player-2")},
      {"localUsername_Player3", std::string("Player-3")},
      {"localUsername_Player4", std::string("Player-4")},
      {"localBotname_Player1", std::string("Alex")},
      {"localBotname_Player2", std::string("Angel")},
      {"localBotname_Player3", std::string("George")},
      {"tankMap_1LockStatus", 0},
      {"tankMap_2LockStatus", 1},
      {"tankMap_3LockStatus", 1},
      {"tankSettings_1LockStatus", 1},
      {"tankSettings_2LockStatus", 1},
      {"tankSettings_3LockStatus", 1},
      {"tankSettings_4LockStatus", 1},
      {"tankForwardSpeed", kHalves},
      {"tankRotateSpeed", kHalves},
      {"tankSize", kHalves},
      {"tankReloadTime", kHalves},
      {"sumoMap_1LockStatus", 0},
      {"sumoSettings_1LockStatus", 1},
      {"sumoSettings_2LockStatus", 1},
      {"sumoSettings_3LockStatus", 1},
      {"sumoForwardSpeed", kHalves},
      {"sumoRotateSpeed", kHalves},
      {"sumoSize", kHalves},
      {"combatMap_1LockStatus", 0},
      {"combatMap_2LockStatus", 1},
      {"combatMap_3LockStatus", 1},
      {"combatSettings_1LockStatus", 1},
      {"combatSettings_2LockStatus", 1},
      {"combatSettings_3LockStatus", 1},
      {"combatSettings_4LockStatus", 1},
      {"combatForwardSpeed", kHalves},
      {"combatRotateSpeed", kHalves},
      {"combatSize", kHalves},
      {"combatReloadTime", kHalves},
      {"firstOpenforDailyRew", 1},
      // migrations 1 and 2 (the later one's version text wins)
      {"ver_1_0_1", 1},
      {"multiplayerPlayerCount", 2},
      {"gameVersion", std::string("ver_1_2")},
      {"ver_1_2", 1},
      {"racingGameMap", std::string("1")},
      {"racingMap_1LockStatus", 0},
      {"racingMap_2LockStatus", 1},
      {"racingMap_3LockStatus", 1},
      {"racingMap_4LockStatus", 1},
      // 3
      {"ver_1_8", 1},
      // 4
      {"ver_1_9_7", 1},
      {"tankMap_4LockStatus", 1},
      {"tankMap_5LockStatus", 1},
      {"tankMap_6LockStatus", 1},
      {"combatMap_4LockStatus", 1},
      {"combatMap_5LockStatus", 1},
      {"combatMap_6LockStatus", 1},
      // 5
      {"ver_1_9_9", 1},
      {"localPlayer_RematchAvailableCount", 2},
      // 6
      {"ver_1_9_9_5", 1},
      {"currentSelectedBots_Status", 1},
      {"const_Bot_RandomFactor_0_1", 0.1f},
      {"const_Bot_RandomFactor_0_05", 0.05f},
      {"const_Bot_RandomFactor_0_5", 0.5f},
      {"const_Bot_RandomFactor_0_15", 0.15f},
      {"const_Bot_RandomFactor_0_25", 0.25f},
      {"const_Bot_RandomFactor_1", 1.0f},
      {"const_Bot_RandomFactor_1_25", 1.25f},
      {"tournament_1_Fee", 250},
      {"tournament_1_WinningAward", 400},
      {"tournament_1_RunnerUp", 100},
      {"tournament_2_Fee", 500},
      {"tournament_2_WinningAward", 800},
      {"tournament_2_RunnerUp", 200},
      {"tournament_3_Fee", 1000},
      {"tournament_3_WinningAward", 2000},
      {"tournament_3_RunnerUp", 350},
      // 7
      {"currentSelectedHaptic_Status", 1},
      {"ver_1_9_9_7", 1},
  };
  return s;
}
// One less than freshStore().size(): the table has 87 entries, but firstAlreadyInstalled is listed
// as Absent and is not a stored key. A default added to the game must be added to the table and
// counted here.
constexpr size_t kFreshKeyCount = 86;

// Overlays changes on a base table. A key already present has its entry replaced in place, and a
// new key is appended. The base is taken by value, so the shared fresh table stays untouched. For
// example, {"currentGold_", 50000} over freshStore() replaces the 50 and leaves the entry count at
// 87.
Store with(Store base, const Store& changes) {
  for (const KV& c : changes) {
    bool replaced = false;
    for (KV& kv : base)
      if (kv.key == c.key) kv = c, replaced = true;
    // An Absent change is kept as an entry too, instead of removing one. That way expectStore
    // still checks that the key is missing, but size() of the result can exceed the number of
    // stored keys.
    if (!replaced) base.push_back(c);
  }
  return base;
}

// The first-run guard, the install detector and the seven migration guards. A store seeded with
// these counts as fully set up, so only the values written at every start should change.
const Store kAllFlagsDone = {
    {"firstOpenforDailyRew", 1}, {"firstAlreadyInstalledDetector", 1}, {"ver_1_0_1", 1},
    {"ver_1_2", 1},     {"ver_1_8", 1},     {"ver_1_9_7", 1},     {"ver_1_9_9", 1},
    {"ver_1_9_9_5", 1}, {"ver_1_9_9_7", 1},
};

// These two must match the logged Turkish text exactly. They say that the game was, or was not,
// installed before. Neither contains the other, so a substring search tells them apart.
constexpr const char* kInstalledBefore = "// oyun daha önce yüklenmiş.";
constexpr const char* kNewInstall = "// oyun daha önce yüklenmemiş.";

// ---- the table: a starting store, one start, the player's own writes, a second start ----
struct StartCase {
  // Becomes part of the test's name, so it must be unique among the cases and use only letters,
  // digits and underscores.
  std::string name;
  // Left empty for a fresh install. Keys not listed are missing when the first start runs.
  Store before = {};
  std::string platform = "android";
  bool testMarketMode = false;
  // May be a partial list, since keys left out are not compared.
  Store afterFirst = {};
  // Total number of keys in the store after the first start. It is left unset where afterFirst
  // names only some of the keys, because the total would then not follow from the table.
  std::optional<size_t> keysAfterFirst = std::nullopt;
  std::string installLog = {};  // the install line of the first start, if any
  Store playerWrites = {};           // between the two starts
  Store afterSecond = {};            // empty: afterFirst with the player's writes
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StartCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// Members left out of a designated initializer keep the defaults above: android, no test market
// mode, empty tables. The initializers must follow the declaration order of StartCase.
std::vector<StartCase> startCases() {
  std::vector<StartCase> cases;

  cases.push_back({.name = "FreshAndroid",
                   .afterFirst = freshStore(),
                   .keysAfterFirst = kFreshKeyCount,
                   .installLog = kNewInstall});

  cases.push_back({.name = "FreshIos",
                   .platform = "ios",
                   .afterFirst = freshStore(),
                   .keysAfterFirst = kFreshKeyCount,
                   .installLog = kNewInstall});

  // Same keys as any fresh install, with 50000 gold in place of 50, so the count does not change.
  cases.push_back({.name = "FreshEditorInTestMarketMode",
                   .platform = "editor",
                   .testMarketMode = true,
                   .afterFirst = with(freshStore(), {{"currentGold_", 50000}}),
                   .keysAfterFirst = kFreshKeyCount,
                   .installLog = kNewInstall});

  // Test market mode is on here as well, yet no gold is expected: the mode alone does not grant it
  // on a platform without first-run gold. The missing currentGold_ brings the count down to 85.
  cases.push_back({.name = "FreshPlatformWithoutFirstRunGold",
                   .platform = "other",
                   .testMarketMode = true,
                   .afterFirst = with(freshStore(), {{"currentGold_", Absent{}}}),
                   .keysAfterFirst = kFreshKeyCount - 1,
                   .installLog = kNewInstall});

  // Updated from a version before migration 3, with bot names the player picked.
  cases.push_back({.name = "BeforeMigration3WithCustomBotNames",
                   .before = {{"firstOpenforDailyRew", 1},
                              {"firstAlreadyInstalledDetector", 1},
                              {"ver_1_0_1", 1},
                              {"ver_1_2", 1},
                              {"gameVersion", std::string("ver_1_2")},
                              {"currentGold_", 1234},
                              {"gameType", std::string("Tanks")},
                              {"localBotname_Player1", std::string("Robo")},
                              {"localBotname_Player2", std::string("Zap")},
                              {"localBotname_Player3", std::string("Bolt")}},
                   .afterFirst = {{"localBotname_Player1", std::string("Alex")},
                                  {"localBotname_Player2", std::string("Angel")},
                                  {"localBotname_Player3", std::string("George")},
                                  {"ver_1_8", 1},
                                  {"ver_1_9_7", 1},
                                  {"ver_1_9_9", 1},
                                  {"ver_1_9_9_5", 1},
                                  {"ver_1_9_9_7", 1},
                                  {"currentSelectedBots_Status", 1},
                                  {"currentSelectedHaptic_Status", 1},
                                  {"tankMap_6LockStatus", 1},
                                  {"currentGold_", 1234},
                                  {"gameType", std::string("Tanks")},
                                  {"gameVersion", std::string("ver_1_2")},
                                  {"racingGameMap", Absent{}},
                                  {"firstAlreadyInstalled", Absent{}}},
                   .playerWrites = {{"localBotname_Player1", std::string("Robo")}},
                   .afterSecond = {{"localBotname_Player1", std::string("Robo")},
                                   {"localBotname_Player2", std::string("Angel")},
                                   {"localBotname_Player3", std::string("George")}}});

  // Played under an earlier install, before the detector existed.
  Store oldInstall = with(kAllFlagsDone, {{"firstAlreadyInstalledDetector", Absent{}},
                                          {"currentGold_", 777},
                                          {"currentGameId", 7},
                                          {"gameType", std::string("Racing")},
                                          {"playerCount", 4},
                                          {"localUsername_Player1", std::string("Ann")},
                                          {"localBotname_Player2", std::string("Bob")},
                                          {"tankMap_2LockStatus", 0},
                                          {"tankSize", Tuning{{0.25f, 1.0f, 0.0f, 0.75f}}},
                                          {"currentSelectedBots_Status", 2},
                                          {"currentSelectedHaptic_Status", 0}});
  // oldInstall has 19 entries: nine flags, one of them turned Absent, plus ten appended values.
  // That makes 18 stored keys. The first start adds the three values written at every start and
  // the two install keys, giving 23. The Absent entries for tankForwardSpeed and
  // localUsername_Player2 show that the first-run block was skipped and did not fill gaps.
  cases.push_back({.name = "FirstRunDoneButDetectorMissing",
                   .before = oldInstall,
                   .afterFirst = with(oldInstall, {{"firstAlreadyInstalled", 1},
                                                   {"firstAlreadyInstalledDetector", 1},
                                                   {"tankForwardSpeed", Absent{}},
                                                   {"localUsername_Player2", Absent{}}}),
                   .keysAfterFirst = oldInstall.size() - 1 + 3 + 2,
                   .installLog = kInstalledBefore});

  // An update from before migration 4: maps 4-6 get locked, and a later purchase holds.
  cases.push_back({.name = "MapsFourToSixLockedOnUpdate",
                   .before = {{"firstOpenforDailyRew", 1},
                              {"firstAlreadyInstalledDetector", 1},
                              {"ver_1_0_1", 1},
                              {"ver_1_2", 1},
                              {"ver_1_8", 1},
                              {"tankMap_2LockStatus", 0}},
                   .afterFirst = {{"tankMap_2LockStatus", 0},
                                  {"tankMap_4LockStatus", 1},
                                  {"tankMap_5LockStatus", 1},
                                  {"tankMap_6LockStatus", 1},
                                  {"combatMap_4LockStatus", 1},
                                  {"combatMap_5LockStatus", 1},
                                  {"combatMap_6LockStatus", 1}},
                   .playerWrites = {{"tankMap_5LockStatus", 0}, {"combatMap_4LockStatus", 0}}});

  // Every start rewrites its three keys; nothing guarded moves.
  Store played = with(freshStore(), {{"globalSound_sumoHitObjectPlayFactor", 0.9f},
                                     {"globalSound_playerWalkSoundPlayFactor", 0.1f},
                                     {"cameLocalGamePlay", 0},
                                     {"currentGold_", 5},
                                     {"currentSelectedHaptic_Status", 0},
                                     {"currentSelectedBots_Status", 2},
                                     {"localBotname_Player3", std::string("Max")}});
  // The count stays at 86 because played already holds each fresh key, and the start only
  // overwrites three of them. No installLog is set, so neither install line may appear: the
  // detector is already stored.
  cases.push_back({.name = "EveryStartValuesOverwriteWhatAMatchLeft",
                   .before = played,
                   .afterFirst = with(played, {{"globalSound_sumoHitObjectPlayFactor", 0.25f},
                                               {"globalSound_playerWalkSoundPlayFactor", 0.65f},
                                               {"cameLocalGamePlay", 1}}),
                   .keysAfterFirst = kFreshKeyCount});

  // A first run cut short (its guard is written last) runs whole at the next start.
  cases.push_back({.name = "InterruptedFirstRunRunsAgain",
                   .before = {{"firstAlreadyInstalledDetector", 1},
                              {"currentGold_", 50},
                              {"currentGameId", 1}},
                   .afterFirst = freshStore(),
                   .keysAfterFirst = kFreshKeyCount});
  // The last case lacks the migration guards too, so those blocks are expected to run along with
  // the repeated first run, ending in the full fresh table.
  return cases;
}

// The plain TESTs below share this name but not this fixture. The Stores prefix of the
// instantiation keeps the parameterized suite separate from them.
class MenuStartDefaults : public testing::TestWithParam<StartCase> {};

// Both starts use the same store, platform and mode, so a difference between them can come only
// from what the first start and the player stored.
TEST_P(MenuStartDefaults, FirstAndSecondStart) {
  const StartCase& c = GetParam();
  eng::PrefsStore store;
  for (const KV& kv : c.before) put(store, kv);

  {
    // Opened before the call, so that it can see the install line, and limited to this block so
    // the second start is judged on its own output.
    eng::Log::Capture log;
    applyMenuStartDefaults(store, c.platform, c.testMarketMode);
    SCOPED_TRACE("after the first start");
    expectStore(store, c.afterFirst);
    if (c.keysAfterFirst) {
      // Catches keys that the game wrote but the table does not list.
      EXPECT_EQ(store.size(), *c.keysAfterFirst);
    }
    // Both lines are checked in each case. An empty installLog equals neither text, so both
    // searches must then come back false.
    EXPECT_EQ(log.contains(kInstalledBefore), c.installLog == kInstalledBefore);
    EXPECT_EQ(log.contains(kNewInstall), c.installLog == kNewInstall);
  }

  for (const KV& kv : c.playerWrites) put(store, kv);
  // Taken after the player's writes, so a key the player adds is not blamed on the second start.
  size_t keysBeforeSecond = store.size();
  {
    eng::Log::Capture log;
    applyMenuStartDefaults(store, c.platform, c.testMarketMode);
    SCOPED_TRACE("after the second start");
    // By default the first result must hold with the player's writes on top. For example,
    // tankMap_5LockStatus is 1 after the update, the player sets it to 0, and it must still be 0
    // here.
    expectStore(store, c.afterSecond.empty() ? with(c.afterFirst, c.playerWrites) : c.afterSecond);
    EXPECT_EQ(store.size(), keysBeforeSecond) << "a second start adds no keys";
    // The first start leaves the detector set, so a later start has nothing to report about the
    // install.
    EXPECT_FALSE(log.contains(kInstalledBefore));
    EXPECT_FALSE(log.contains(kNewInstall));
  }
}

// ValuesIn copies the cases, so the vector returned by startCases() need not outlive this
// statement. The lambda names each test after its case instead of its index.
INSTANTIATE_TEST_SUITE_P(Stores, MenuStartDefaults, testing::ValuesIn(startCases()),
                         [](const testing::TestParamInfo<StartCase>& i) { return i.param.name; });

TEST(MenuStartDefaults, FreshArraysReadAsFourDefaultsThroughTheCheckedAccessor) {
  eng::PrefsStore store;
  applyMenuStartDefaults(store, "android", false);
  for (const char* k : {"tankForwardSpeed", "tankRotateSpeed", "tankSize", "tankReloadTime",
                        "sumoForwardSpeed", "sumoRotateSpeed", "sumoSize", "combatForwardSpeed",
                        "combatRotateSpeed", "combatSize", "combatReloadTime"}) {
    SCOPED_TRACE(k);
    // Pins the exact stored text. The tables compare decoded values, so a format change made to
    // both the encoder and the decoder would pass there and fail only here.
    EXPECT_EQ(store.getString(k), "AAAAAD8AAAA/AAAAPwAAAD8=");
    EXPECT_EQ(readPlayerTuning(store, k), kDefaultTuning);
  }
}

// Guards saved as text, readable or not, still say their block ran: a played install keeps
// its gold and its bot names.
TEST(MenuStartDefaults, GuardsSavedAsTextNeverRunTheirBlocksAgain) {
  // One text that reads as a number and one that does not. In both cases the presence of the guard
  // has to be enough to skip its block.
  for (const char* text : {"1", "done"}) {
    SCOPED_TRACE(text);
    eng::PrefsStore store;
    // Only the keys of the table are used, and its numbers are replaced by the text. The detector
    // is among them, which is why no new-install line is expected below.
    for (const KV& kv : kAllFlagsDone) store.setString(kv.key, text);
    store.setInt("currentGold_", 777);
    store.setString("localBotname_Player1", "Mine");
    eng::Log::Capture log;
    applyMenuStartDefaults(store, "android", false);
    EXPECT_EQ(store.getInt("currentGold_"), 777);
    EXPECT_EQ(store.getString("localBotname_Player1"), "Mine");
    EXPECT_FALSE(log.contains(kNewInstall));
    // The two sides must agree: after the start ver_1_8 holds an Int when the text was "1", and
    // does not when it was "done".
    EXPECT_EQ(store.readAs("ver_1_8", eng::PrefsStore::Kind::Int) == eng::PrefsStore::Reading::Holds,
              std::string(text) == "1");  // a readable guard is saved again as a number
  }
}

// The engine-facing form takes the store and platform of the current engine.
TEST(MenuStartDefaults, CurrentEngineSuppliesStoreAndPlatform) {
  // The expected gold of 0 stands for no key at all. getInt gives 0 for a missing key, so the
  // hasKey check below is what separates missing from a stored zero.
  for (auto [platform, gold] : {std::pair{"ios", 50}, std::pair{"other", 0}}) {
    SCOPED_TRACE(platform);
    eng::EngineConfig config;
    config.platform = platform;
    // Must be constructed before the call below, which receives no store and relies on the current
    // engine. Each pass builds its own engine with its own platform.
    eng::Engine engine(config);
    applyMenuStartDefaults(false);
    EXPECT_EQ(engine.prefs().getInt("currentGold_"), gold);
    EXPECT_EQ(engine.prefs().hasKey("currentGold_"), gold != 0);
    // Guard of the last migration in the fresh table, expected on both platforms, so the lack of
    // gold on "other" does not mean that the start was skipped.
    EXPECT_EQ(engine.prefs().getInt("ver_1_9_9_7"), 1);
  }
}

}  // namespace
