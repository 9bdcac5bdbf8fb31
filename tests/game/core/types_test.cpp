/*
 * Checks the fixed lookup tables that tie numbers, names and preference keys together: game types
 * with their tile ids and play counters, seats with their colours and shop slots, and stored
 * settings with their meaning. Lookups that can fail return an optional, so the tests try values
 * just outside each range as well as those inside. Expected names are spelled out or rebuilt from
 * a pattern, because a changed key would no longer find what was stored under the old one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/game_type.h"
#include "game/core/players.h"
#include "game/core/prefs_keys.h"
#include "game/core/settings.h"

namespace {

// ---- game types and tile ids ----
TEST(GameTypes, TileIdsMapToTheirGameTypesBothWays) {
  // Ordered by tile id, and ids start at 1, so id 1 is entry 0 and id 21 is entry 20. Reordering
  // this list changes which type each id is expected to give.
  const char* byId[] = {"Sumos",   "Run",        "Tanks",     "PushCars", "Combat",
                        "Reflex",  "Racing",     "Soccer",    "Steal",    "Chicken",
                        "KnockOut", "RunAway",   "Basketball", "MotoCross", "WarShips",
                        "MonsterTrucks", "Street", "Camping", "WreckedShip", "Parking",
                        "Seed"};
  for (int id = 1; id <= 21; ++id) {
    SCOPED_TRACE(id);
    auto t = gameTypeForId(id);
    ASSERT_TRUE(t);
    EXPECT_EQ(gameTypeName(*t), byId[id - 1]);
    EXPECT_EQ(gameIdOf(*t), id);
    EXPECT_EQ(gameTypeFromName(byId[id - 1]), t);
  }
  for (int id : {0, 22, -1, 100}) EXPECT_FALSE(gameTypeForId(id)) << id;
}

TEST(GameTypes, TrucksIsTheTwentySecondTypeWithoutATile) {
  auto trucks = gameTypeFromName("Trucks");
  ASSERT_TRUE(trucks);
  // Zero means "no tile" in this direction only: gameTypeForId(0) gives nothing, so Trucks can be
  // found by name but not by id.
  EXPECT_EQ(gameIdOf(*trucks), 0);
  // Sets drop duplicates, so among 22 types two that shared a counter key would leave only 21
  // entries.
  std::set<std::string_view> names, counters;
  for (const auto& info : allGameTypes()) {
    names.insert(info.name);
    counters.insert(info.playedCountKey);
  }
  EXPECT_EQ(names.size(), 22u);
  EXPECT_EQ(counters.size(), 22u) << "each type counts under its own key";
}

TEST(GameTypes, NamesMatchExactly) {
  // Case and trailing spaces count, and a near miss such as "Truck" for "Trucks" gives no type
  // instead of the closest one.
  for (const char* name : {"sumos", "SUMOS", "Sumos ", "", "Draw", "Truck"})
    EXPECT_FALSE(gameTypeFromName(name)) << name;
}

TEST(GameTypes, PlayedCountersUseTheirStoredNames) {
  // The counter key cannot be worked out from the type name: Tanks gives "tanksPlayedCount", but
  // Steal is counted under "stealMoney", and WarShips and Sumos lose their final s.
  const std::pair<const char*, const char*> odd[] = {
      {"Tanks", "tanksPlayedCount"},     {"Steal", "stealMoneyPlayedCount"},
      {"WarShips", "warShipPlayedCount"}, {"Parking", "parkingPlayedCount"},
      {"Trucks", "trucksPlayedCount"},   {"Sumos", "sumoPlayedCount"}};
  for (auto [type, counter] : odd)
    EXPECT_EQ(gameTypeInfo(*gameTypeFromName(type)).playedCountKey, counter) << type;
}

// ---- seats, colours, shop slots ----
TEST(Players, SeatsColoursAndShopSlotsLineUp) {
  const char* colours[] = {"Blue", "Red", "Green", "Yellow"};
  // The colour inside a slot name is not the seat's colour: seat 2 is Red yet uses "blueguard",
  // and seat 3 is Green yet uses "redpivot". Go from seat to slot by number, never by matching the
  // words.
  const char* slots[] = {"bluepivot", "blueguard", "redpivot", "redguard"};
  for (int seat = 1; seat <= 4; ++seat) {
    SCOPED_TRACE(seat);
    auto c = colorOfSeat(seat);
    ASSERT_TRUE(c);
    EXPECT_EQ(colorName(*c), colours[seat - 1]);
    EXPECT_EQ(colorFromName(colours[seat - 1]), c);
    EXPECT_EQ(seatOf(*c), seat);
    auto s = shopSlotOfSeat(seat);
    ASSERT_TRUE(s);
    EXPECT_EQ(shopSlotName(*s), slots[seat - 1]);
    EXPECT_EQ(seatOf(*s), seat);
  }
  for (int seat : {0, 5, -1}) {
    EXPECT_FALSE(colorOfSeat(seat));
    EXPECT_FALSE(shopSlotOfSeat(seat));
  }
  for (const char* notColour : {"Draw", "blue", "Purple", ""}) EXPECT_FALSE(colorFromName(notColour));
  EXPECT_EQ(kDrawResult, "Draw");
}

// Per-seat key families follow their naming pattern, so a typo in one entry shows.
TEST(Players, PerSeatKeysFollowTheirPattern) {
  for (int seat = 1; seat <= 4; ++seat) {
    SCOPED_TRACE(seat);
    std::string colour(colorName(*colorOfSeat(seat)));
    const auto& j = key::joysticks[seat - 1];
    EXPECT_EQ(j.x, "joystick" + colour + "_X");
    EXPECT_EQ(j.y, "joystick" + colour + "_Y");
    EXPECT_EQ(j.isPressed, "joystick" + colour + "_isPressed");
    EXPECT_EQ(j.walkSoundBool, "joystick" + colour + "_walkSoundBool");

    ShopSlot slot = *shopSlotOfSeat(seat);
    std::string name(shopSlotName(slot));
    const auto& k = shopSlotKeys(slot);
    // The digit 2 has two roles: in the prefix it marks a hat, at the end the browsed choice. For
    // seat 1, "sira2_bluepivot" is the hat and "sira_bluepivot2" is the browsed jersey.
    EXPECT_EQ(k.jersey, "sira_" + name);
    EXPECT_EQ(k.jerseyBrowsed, "sira_" + name + "2");
    EXPECT_EQ(k.hat, "sira2_" + name);
    EXPECT_EQ(k.hatBrowsed, "sira2_" + name + "2");

    EXPECT_EQ(key::localUsernames[seat - 1], "localUsername_Player" + std::to_string(seat));
    EXPECT_EQ(key::championShipPlayerScores[seat - 1],
              "championShip_Player" + std::to_string(seat) + "_CurrentScore");
  }
  for (int bot = 1; bot <= 3; ++bot)
    EXPECT_EQ(key::localBotnames[bot - 1], "localBotname_Player" + std::to_string(bot));
  for (int map = 1; map <= 6; ++map) {
    EXPECT_EQ(key::tankMapLockStatus[map - 1], "tankMap_" + std::to_string(map) + "LockStatus");
    EXPECT_EQ(key::combatMapLockStatus[map - 1], "combatMap_" + std::to_string(map) + "LockStatus");
  }
  for (int tier = 1; tier <= 3; ++tier) {
    std::string t = "tournament_" + std::to_string(tier);
    EXPECT_EQ(key::tournamentMoney[tier - 1].fee, t + "_Fee");
    EXPECT_EQ(key::tournamentMoney[tier - 1].winningAward, t + "_WinningAward");
    EXPECT_EQ(key::tournamentMoney[tier - 1].runnerUp, t + "_RunnerUp");
  }
}

// ---- settings ----
TEST(Settings, BotDifficultyFactorsAndStoredLevels) {
  // The factor falls as the stored level rises, from 1.75 at level 0 to 0.05 at level 2, with
  // level 1 leaving a delay unchanged.
  const std::pair<int, float> levels[] = {{0, 1.75f}, {1, 1.0f}, {2, 0.05f}};
  for (auto [stored, factor] : levels) {
    auto d = botDifficultyFromStored(stored);
    ASSERT_TRUE(d) << stored;
    EXPECT_FLOAT_EQ(botDelayFactor(*d), factor);
  }
  for (int stored : {-1, 3, 100}) EXPECT_FALSE(botDifficultyFromStored(stored)) << stored;
}

TEST(Settings, OnlyZeroIsOn) {
  // The stored form is the reverse of a usual flag: 0 is on and storedSetting(false) writes 1.
  // Reading treats every non-zero number tried here as off, so code that handles the raw integer
  // must not test it as a boolean.
  EXPECT_TRUE(settingIsOn(0));
  for (int stored : {1, 2, -1}) EXPECT_FALSE(settingIsOn(stored)) << stored;
  EXPECT_EQ(storedSetting(true), 0);
  EXPECT_EQ(storedSetting(false), 1);
}

}  // namespace
