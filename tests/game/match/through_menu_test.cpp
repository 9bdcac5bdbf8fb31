// The whole road of one match from a fresh store, run by the program headless with a script:
// the menu launches Sumos, the bots play it to its end with the human idle, the end panel's
// menu button goes back, and the store holds exactly what the match paid.
#include <gtest/gtest.h>

#include <fstream>

#include "app/options.h"
#include "app/runner.h"
#include "engine/services/prefs/prefs.h"
#include "game/core/prefs_keys.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

struct Stored {
  int gold = 0;
  float xp = 0;
  int played = 0;
};

Stored read(const fixtures::TempDir& data) {
  eng::PrefsStore store((data.path() / "prefs.db").string());
  return {store.getInt(key::currentGold_), store.getFloat(key::sonXpDegeri), store.getInt(key::playedGameCount)};
}

int runWith(const fixtures::TempDir& data, const std::string& script, double until) {
  const auto path = data.path() / "script.txt";
  std::ofstream(path) << script;
  std::string err;
  auto o = app::parseOptions({"--headless", "--data-dir", data.str(), "--seed", "5", "--script", path.string(),
                              "--until", std::to_string(until)},
                             err);
  EXPECT_TRUE(o) << err;
  return o ? app::run(*o) : -1;
}

struct Road {
  const char* tile;   // the menu tile's object
  const char* scene;
  int gold;
  double ended;       // the end panel's buttons are in by then at the latest
};

// One solo match from its tile to the menu again, checked against the store.
void playRoad(const Road& r) {
  SCOPED_TRACE(r.scene);
  fixtures::TempDir data;
  // The menu's first start alone: what a fresh store holds before any match.
  ASSERT_EQ(runWith(data, "1 scene Menu\n", 1.5), 0);
  const Stored before = read(data);
  // The tile, the start, one player, the shop's start; then the end panel's menu button.
  const std::string at = std::to_string(r.ended);
  const std::string script = std::string("0.5 tap ") + r.tile + "\n" +
                             "1.2 call Scene startGameFULL\n"
                             "1.5 call Scene SelectPlayerCount 1\n"
                             "2.2 call Scene startGameFULL2\n"
                             "2.6 scene " + r.scene + "\n" +
                             at + " scene " + r.scene + "\n" +
                             at + " tap menuButtonEndGame\n" +
                             std::to_string(r.ended + 1.5) + " scene Menu\n";
  ASSERT_EQ(runWith(data, script, r.ended + 2), 0);
  const Stored after = read(data);
  EXPECT_EQ(after.gold, before.gold + r.gold);
  EXPECT_NEAR(after.xp, before.xp + 0.05f, 1e-5);
  EXPECT_EQ(after.played, before.played + 1);
}

TEST(ThroughTheMenuTest, AFreshSoloMatchPaysOnceAndTheMenuButtonGoesBack) {
  // Sumos and Tanks end by their clocks at the latest; the PushCars bots reach the line well
  // before. The Tanks page also carries its settings and maps.
  for (const Road& r : {Road{"1", "Sumos", 25, 104}, Road{"4", "PushCars", 15, 50}, Road{"3", "Tanks", 25, 130}})
    playRoad(r);
}

TEST(ThroughTheMenuTest, TheGamesOnFootPayOnceAndTheMenuButtonGoesBack) {
  // RunAway's last runner standing or its clock, and the last chicken or ball or the clock.
  for (const Road& r : {Road{"12", "RunAway", 25, 74}, Road{"10", "Chicken", 25, 104}, Road{"13", "Basketball", 25, 104}})
    playRoad(r);
}

}  // namespace
