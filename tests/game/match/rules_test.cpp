// The win rules over the seats in play: last one standing (and its Run and pair variants), the
// highest score, the first scorer and the time-out of each kind of game.
#include <array>
#include <optional>
#include <string>

#include "tests/game/match/match_fixture.h"

namespace {

using game::match::GameController;
using game::match::PawnFamily;
using matchtest::HandOff;
using matchtest::MatchTest;

// Element i of alive is seat i + 1. An empty optional means the rule names no result yet, which is
// different from the result "Draw".
struct StandingCase {
  int players;
  std::array<bool, 4> alive;
  std::optional<std::string> last;    // the rule every frame
  std::optional<std::string> course;  // with nobody left a draw
  std::string timeout;                // the clock's last one standing
};

TEST_F(MatchTest, LastOneStandingOverTheSeatsInPlay) {
  const StandingCase cases[] = {
      {4, {true, false, false, false}, "Blue", "Blue", "Blue"},
      {4, {false, false, true, false}, "Green", "Green", "Green"},
      {1, {false, false, false, true}, "Yellow", "Yellow", "Yellow"},
      {4, {true, true, false, false}, std::nullopt, std::nullopt, "Draw"},
      {4, {false, false, false, false}, std::nullopt, "Draw", "Draw"},
      // Two players: player 1 out gives Red whatever player 2 does.
      {2, {false, false, true, true}, "Red", "Draw", "Draw"},
      {2, {false, true, true, true}, "Red", "Red", "Red"},
      {2, {true, false, false, false}, "Blue", "Blue", "Blue"},
      {2, {true, true, false, false}, std::nullopt, std::nullopt, "Draw"},
      // Three players: seat 4 takes no part.
      {3, {false, true, false, true}, "Red", "Red", "Red"},
      {3, {false, false, false, true}, std::nullopt, "Draw", "Draw"},
  };
  // One controller serves every row, so each row rewrites the player count and all four flags and
  // nothing carries over from the row before.
  GameController& gc = start();
  for (const StandingCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.players) + " players");
    gc.playerCount = c.players;
    // Flags are written for seats out of play too. With three players and seats 2 and 4 up, the
    // result must still be "Red", which shows that seat 4 is not counted.
    for (int seat = 1; seat <= 4; ++seat) sumo(seat).sumoActive = c.alive[static_cast<size_t>(seat - 1)];
    EXPECT_EQ(gc.lastStanding(PawnFamily::Sumo, false), c.last);
    EXPECT_EQ(gc.lastStanding(PawnFamily::Sumo, true), c.course);
  }
}

// The two rules part ways on the same scores: three players with 1, 3, 2, 9 give "Red" as highest,
// because seat 4's 9 is out of play, but "Blue" as first, the lowest seat with points. A tie for
// the highest is "Draw", and zero players give no result.
struct ScoreCase {
  int players;
  std::array<int, 4> scores;
  std::optional<std::string> highest;
  std::optional<std::string> first;
};

TEST_F(MatchTest, HighestScoreAndFirstScorerOverTheSeatsInPlay) {
  const ScoreCase cases[] = {
      {4, {2, 2, 1, 0}, "Draw", "Blue"},
      {3, {1, 3, 3, 0}, "Draw", "Blue"},
      {3, {1, 3, 2, 9}, "Red", "Blue"},
      {2, {0, 0, 5, 0}, "Draw", std::nullopt},
      {2, {0, 1, 0, 0}, "Red", "Red"},
      {1, {0, 0, 0, 4}, "Yellow", "Yellow"},
      {0, {3, 0, 0, 0}, std::nullopt, std::nullopt},
  };
  GameController& gc = start();
  // The row holds pointers to the controller's score members, so the test writes through the same
  // table that the rules read.
  const auto& fields = *game::match::scoreRow(GameType::Sumos).scores;
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.players) + " players");
    gc.playerCount = c.players;
    for (size_t i = 0; i < 4; ++i) gc.*fields[i] = c.scores[i];
    EXPECT_EQ(gc.highestScore(fields), c.highest);
    EXPECT_EQ(gc.firstScorer(fields), c.first);
  }
}

// Scores build up on one controller, so the order of the steps matters. In Reflex the two scores
// not yet set tie above -1 and -3, hence "Draw", until seat 1 gets 2 and stands alone.
TEST_F(MatchTest, TimeOutRulesOfTheScoreGames) {
  GameController& gc = start();
  gc.playerCount = 4;
  gc.soccer1_Score = 1;
  gc.soccer2_Score = 1;
  gc.soccer3_Score = 9;  // Soccer compares the two sides only
  EXPECT_EQ(gc.timeoutResult(GameType::Soccer), "Draw");
  gc.soccer2_Score = 2;
  EXPECT_EQ(gc.timeoutResult(GameType::Soccer), "Red");
  gc.reflex3_Score = -1;
  gc.reflex4_Score = -3;
  EXPECT_EQ(gc.timeoutResult(GameType::Reflex), "Draw");
  gc.reflex1_Score = 2;
  EXPECT_EQ(gc.timeoutResult(GameType::Reflex), "Blue");
  // Run, PushCars and Trucks play on at zero.
  for (GameType t : {GameType::Run, GameType::PushCars, GameType::Trucks}) EXPECT_EQ(gc.timeoutResult(t), std::nullopt);
  // A player count beyond the four seats gives no result, although seat 1 still leads with 2.
  gc.playerCount = 7;
  EXPECT_EQ(gc.timeoutResult(GameType::Reflex), std::nullopt);
}

TEST_F(MatchTest, ParkingAndTrucksEndAsRacing) {
  EXPECT_EQ(game::match::endsThrough(GameType::Parking), GameType::Racing);
  EXPECT_EQ(game::match::endsThrough(GameType::Trucks), GameType::Racing);
  EXPECT_EQ(game::match::timeoutRow(GameType::Parking).endsBy, GameType::Racing);
  EXPECT_EQ(game::match::endsThrough(GameType::Street), GameType::Street);
}

// The lap is added to the scores in before and then compared with the limit of 4. Red's lap turns
// 4, 3 into 4, 4, which is no winner, and 5, 3 into 5, 4, where only Red equals the limit.
// "Purple" adds to nobody.
TEST_F(MatchTest, ALapEndsTheRaceOnlyWhenOneScoreAloneEqualsTheLimit) {
  struct Case {
    const char* what;
    std::array<int, 4> before;
    const char* lapBy;
    std::optional<std::string> winner;
  };
  const Case cases[] = {
      {"the fourth lap", {3, 2, 0, 0}, "Blue", "BlueWins"},
      {"a second car at the limit", {4, 3, 0, 0}, "Red", std::nullopt},
      {"a score past the limit does not count", {5, 3, 0, 0}, "Red", "RedWins"},
      {"no colour, two at the limit", {4, 4, 0, 0}, "Purple", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandOff h;
    h.gameType = "Racing";
    h.players = 4;
    // Each case needs its own match, because a race already over would carry its flag into the
    // next case.
    GameController& gc = start(h);
    untilGo();
    int* scores[] = {&gc.racing1_Score, &gc.racing2_Score, &gc.racing3_Score, &gc.racing4_Score};
    for (size_t i = 0; i < 4; ++i) *scores[i] = c.before[i];
    gc.racingGameRound(c.lapBy);
    engine->step(1);
    EXPECT_EQ(gc.racingGameOver, c.winner.has_value());
    if (!c.winner) continue;
    // The flag is set within a frame, but the banner needs the end sequence to run before it can
    // be read.
    runFor(2.2);
    EXPECT_EQ(bannerShown(), *c.winner);
  }
}

// The end rows refer to methods by string, so renaming one without its table entry shows up here
// and not at compile time. A dispatcher is a plain method taking a string, its routine a
// coroutine.
TEST_F(MatchTest, EveryDispatcherAndEndRoutineIsCalledByItsName) {
  GameController& gc = start();
  const eng::MethodTable* table = gc.methodTable();
  for (const auto& row : game::match::endRows()) {
    const eng::MethodEntry* d = table->find(row.dispatcher);
    const eng::MethodEntry* r = table->find(row.routine);
    // Stops the test before the entries are dereferenced below; the message names the row at
    // fault.
    ASSERT_TRUE(d && r) << row.dispatcher;
    EXPECT_FALSE(d->isRoutine);
    EXPECT_TRUE(r->isRoutine);
    EXPECT_EQ(d->param, eng::ParamKind::String);
  }
}

}  // namespace
