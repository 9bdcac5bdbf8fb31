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

TEST(ThroughTheMenuTest, AFreshSoloSumosMatchPaysOnceAndTheMenuButtonGoesBack) {
  fixtures::TempDir data;
  // The menu's first start alone: what a fresh store holds before any match.
  ASSERT_EQ(runWith(data, "1 scene Menu\n", 1.5), 0);
  const Stored before = read(data);
  // Tile 1, the start, one player, the shop's start; the clock ends the match by 100 s at the
  // latest, and the end panel's buttons are in by then.
  const std::string script =
      "0.5 tap 1\n"
      "1.2 call Scene startGameFULL\n"
      "1.5 call Scene SelectPlayerCount 1\n"
      "2.2 call Scene startGameFULL2\n"
      "2.6 scene Sumos\n"
      "104 scene Sumos\n"
      "104 tap menuButtonEndGame\n"
      "105.5 scene Menu\n";
  ASSERT_EQ(runWith(data, script, 106), 0);
  const Stored after = read(data);
  EXPECT_EQ(after.gold, before.gold + 25);
  EXPECT_NEAR(after.xp, before.xp + 0.05f, 1e-5);
  EXPECT_EQ(after.played, before.played + 1);
}

}  // namespace
