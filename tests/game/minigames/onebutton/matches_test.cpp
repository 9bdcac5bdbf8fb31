// KnockOut, Tanks, WarShips and Combat played headless from a one-player launch: the bots
// play to the end panel with the human idle, the award and the played counters land once;
// the seats no human uses lose their buttons, and the seats nobody plays their pawns.
#include "engine/physics/colliders.h"
#include "tests/game/minigames/onebutton/onebutton_fixture.h"

namespace {

using game::match::GameController;
using game::match::PawnFamily;
using onebuttontest::OneButtonTest;
using onebuttontest::Options;

struct GameCase {
  const char* gameType;
  PawnFamily family;
  std::string_view playedKey;
  int gold;
  double bound;  // game seconds: the countdown, the clock at play speed and the end
};
const GameCase kGames[] = {
    {"KnockOut", PawnFamily::KnockOut, key::knockOutPlayedCount, 10, 100},
    {"Tanks", PawnFamily::Tank, key::tanksPlayedCount, 25, 140},
    {"WarShips", PawnFamily::WarShip, key::warShipPlayedCount, 25, 140},
    {"Combat", PawnFamily::Combat, key::combatPlayedCount, 25, 140},
};

TEST_F(OneButtonTest, BotsPlayASoloMatchToTheEndPanelAndItPaysOnce) {
  for (const GameCase& g : kGames) {
    SCOPED_TRACE(g.gameType);
    GameController& gc = launch(g.gameType);
    const int gold = storedInt(key::currentGold_);
    ASSERT_TRUE(runUntil([&] { return gc.endgamePanel->activeInHierarchy(); }, g.bound));
    // Long enough for every fly-in and any late end call.
    runFor(3);
    EXPECT_NE(banner(), "") << "one banner slides in";
    EXPECT_EQ(storedInt(key::currentGold_), gold + g.gold);
    EXPECT_EQ(storedInt(key::playedGameCount), 1);
    EXPECT_EQ(storedInt(g.playedKey), 1);
  }
}

TEST_F(OneButtonTest, TheLastOneStandingWinsAndTheClockStops) {
  struct Case {
    const char* gameType;
    PawnFamily family;
    int players;
    std::vector<int> out;
    const char* banner;
  };
  const Case cases[] = {
      {"Tanks", PawnFamily::Tank, 2, {1, 2}, "RedWins"},  // both in one step: player 1 out decides
      {"Combat", PawnFamily::Combat, 1, {1, 2, 4}, "GreenWins"},
      {"WarShips", PawnFamily::WarShip, 3, {1, 3}, "RedWins"},
      {"KnockOut", PawnFamily::KnockOut, 4, {2, 3, 4}, "BlueWins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameType);
    GameController& gc = launch(c.gameType, c.players);
    untilGo();
    for (int seat : c.out) gc.pawns(c.family)[static_cast<size_t>(seat - 1)]->CallByName("DestroyTank");
    ASSERT_TRUE(runUntil([&] { return banner() == c.banner; }, 3));
    EXPECT_FALSE(gc.gameTimeObject->activeSelf()) << "the clock stopped with the result";
  }
}

TEST_F(OneButtonTest, SeatsWithoutAHumanLoseTheirButtonsAndEmptySeatsTheirPawns) {
  struct Case {
    int players;
    std::array<bool, 4> button, pawn;
  };
  const Case cases[] = {
      {1, {true, false, false, false}, {true, true, true, true}},  // the bots play
      {2, {true, true, false, false}, {true, true, false, false}},
      {3, {true, true, true, false}, {true, true, true, false}},
      {4, {true, true, true, true}, {true, true, true, true}},
  };
  for (const GameCase& g : kGames)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(g.gameType) + ", " + std::to_string(c.players) + " players");
      GameController& gc = launch(g.gameType, c.players);
      const auto& controls = g.family == PawnFamily::KnockOut ? gc.SumoObjects : gc.TankObjects;
      ASSERT_EQ(controls.size(), 8u);
      for (size_t seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(controls[2 * seat]->activeInHierarchy(), c.button[seat]) << "seat " << seat + 1;
        EXPECT_EQ(gc.pawns(g.family)[seat]->gameObject().activeInHierarchy(), c.pawn[seat]) << "seat " << seat + 1;
      }
    }
}

}  // namespace
