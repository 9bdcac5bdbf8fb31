// How long the one-button fights last between easy bots (a human seat left idle), as medians
// over ten seeds, and that one held charge from the start does not carry a wrestler off the ring.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/minigames/common/pawn.h"
#include "tests/game/match/match_fixture.h"

namespace {

using game::match::GameController;
using game::match::PawnFamily;
using matchtest::MatchTest;

constexpr int kSeeds = 10;
constexpr int kEasyBots = 0;

class PacingTest : public MatchTest {
 protected:
  // A solo match of the game on that seed against easy bots, past "GO".
  GameController& startSolo(const std::string& game, uint64_t seed) {
    boot(seed);
    applyMenuStartDefaults(engine->prefs(), "other", false);
    engine->prefs().setInt(key::currentSelectedBots_Status, kEasyBots);
    handOff({game, 1});
    EXPECT_TRUE(engine->loadSceneNow(game));
    untilGo();
    return controller();
  }
  // Game seconds from "GO" until `over` holds (the bound when it never does), median over the seeds.
  double medianSeconds(const std::string& game, const std::function<bool(GameController&)>& over, double bound) {
    std::vector<double> took;
    for (int seed = 1; seed <= kSeeds; ++seed) {
      GameController& gc = startSolo(game, static_cast<uint64_t>(seed));
      const double go = gameTime();
      runUntil([&] { return over(gc); }, bound);
      took.push_back(gameTime() - go);
    }
    std::nth_element(took.begin(), took.begin() + kSeeds / 2, took.end());
    return took[kSeeds / 2];
  }
  static int alive(GameController& gc, PawnFamily f) {
    int n = 0;
    for (game::minigames::Pawn* p : gc.pawns(f)) n += p && p->isAlive();
    return n;
  }
};

TEST_F(PacingTest, ASumosRoundBetweenEasyBotsLastsSeveralSeconds) {
  const double median = medianSeconds("Sumos", [](GameController& gc) { return alive(gc, PawnFamily::Sumo) <= 1; }, 60);
  EXPECT_GE(median, 4);
  EXPECT_LE(median, 45) << "a round should still end";
}

// The match runs at time scale 1.4: a second held is 1.4 s of game time.
TEST_F(PacingTest, OneSecondHeldFromTheStartKeepsAWrestlerOnTheRing) {
  start({"Sumos", 4});
  untilGo();
  const double go = gameTime();
  engine->input().keyDown(eng::KeyCode::A);  // Blue charges at the centre
  runFor(1.4);
  engine->input().keyUp(eng::KeyCode::A);
  runUntil([] { return false; }, 2);
  EXPECT_GT(gameTime() - go, 3);
  EXPECT_TRUE(sumo(1).isAlive());
  EXPECT_GT(sumo(1).transform().position().x, 0) << "the charge took it past the centre";
}

struct MatchPace {
  const char* game;
  bool GameController::*over;
};

TEST_F(PacingTest, KnockOutAndRunAwayMatchesBetweenEasyBotsLastTwentySeconds) {
  for (const MatchPace& m : {MatchPace{"KnockOut", &GameController::knockOutGameOver},
                             MatchPace{"RunAway", &GameController::runAwayGameOver}}) {
    SCOPED_TRACE(m.game);
    const double median = medianSeconds(m.game, [&](GameController& gc) { return gc.*m.over; }, 150);
    EXPECT_GE(median, 20);
    EXPECT_LE(median, 120) << "and still ends before the clock";
  }
}

}  // namespace
