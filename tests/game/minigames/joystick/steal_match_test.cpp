// Whole matches of the Steal pawn's five game types: a solo hand-off with three bots and an
// idle human plays to the end panel, pays once and counts once; the seats each player count
// leaves out; the names over the pawns; the keys that drive each seat in the window.
#include <algorithm>
#include <cmath>

#include "engine/media/renderers.h"
#include "engine/physics/colliders.h"
#include "engine/ui/floating_text.h"
#include "game/core/game_type.h"
#include "game/core/players.h"
#include "tests/fixtures/engine_fixture.h"
#include "tests/game/minigames/joystick/steal_fixture.h"

namespace {

using game::match::GameController;
using stealtest::StealTest;

struct SoloCase {
  const char* type;
  double bound;  // game seconds: the countdown, the clock of 90 ticks at the play time scale, the end
};
constexpr SoloCase kSolos[] = {
    {"Steal", 140}, {"Street", 140}, {"Camping", 140}, {"WreckedShip", 140}, {"Seed", 140},
};

TEST_F(StealTest, ASoloMatchOfEachTypeEndsOnItsRulePaysOnceAndCountsOnce) {
  for (const SoloCase& c : kSolos) {
    SCOPED_TRACE(c.type);
    GameController& gc = start({c.type, 1});
    ASSERT_TRUE(runUntil([&] { return endPanelShown(); }, c.bound));
    const int total = gc.steal1_Score + gc.steal2_Score + gc.steal3_Score + gc.steal4_Score;
    EXPECT_GT(total, 0) << "the bots play";
    if (std::string_view(c.type) == "Street") { EXPECT_EQ(total, 1) << "the first to the bus ends it"; }
    if (std::string_view(c.type) == "Seed") { EXPECT_EQ(total, gc.seedCount) << "every mound planted"; }
    runFor(3);
    // The banner is the colour with the highest score, or a draw.
    const auto result = gc.highestScore(*game::match::scoreRow(*gc.type()).scores);
    ASSERT_TRUE(result);
    EXPECT_EQ(bannerShown(), *result + "Wins");
    EXPECT_EQ(storedInt(key::currentGold_), 25);
    EXPECT_EQ(storedInt(key::playedGameCount), 1);
    const auto type = gameTypeFromName(c.type);
    EXPECT_EQ(storedInt(gameTypeInfo(*type).playedCountKey), 1);
    // Nothing pays again while the end panel waits.
    runFor(5);
    EXPECT_EQ(storedInt(key::currentGold_), 25);
    EXPECT_EQ(storedInt(gameTypeInfo(*type).playedCountKey), 1);
  }
}

// ---- the seats each player count leaves out -------------------------------------------------------------

struct SeatCase {
  int players;
  std::array<bool, 4> joystick;  // [2k]
  std::array<bool, 4> seat;      // the score panel, the pawn and its home: [2k+1], [8+k], [12+k]
};

TEST_F(StealTest, SeatsNobodyPlaysLeaveWithTheirJoystickScorePawnAndHome) {
  const SeatCase cases[] = {
      {1, {true, false, false, false}, {true, true, true, true}},
      {2, {true, true, false, false}, {true, true, false, false}},
      {3, {true, true, true, false}, {true, true, true, false}},
      {4, {true, true, true, true}, {true, true, true, true}},
  };
  for (const char* type : {"Steal", "Camping"})
    for (const SeatCase& c : cases) {
      SCOPED_TRACE(std::string(type) + ", " + std::to_string(c.players) + " players");
      GameController& gc = start({type, c.players});
      engine->step(1);
      ASSERT_EQ(gc.SumoObjects.size(), 16u);
      for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(gc.SumoObjects[2 * k]->activeSelf(), c.joystick[k]) << "seat " << k + 1;
        EXPECT_EQ(gc.SumoObjects[2 * k]->name, "Joystick_" + std::string(colorName(static_cast<PlayerColor>(k))));
        for (size_t i : {2 * k + 1, 8 + k, 12 + k}) EXPECT_EQ(gc.SumoObjects[i]->activeSelf(), c.seat[k]) << i;
      }
    }
}

TEST_F(StealTest, TwoOrThreeThievesGetTheirBoatsSpreadOut) {
  struct Spread {
    int players;
    std::array<eng::Vector3, 3> zones;
    std::array<float, 3> moves;
  };
  const Spread cases[] = {
      {2, {{{85.2f, 2.8f, 36.6f}, {59.3f, 3.9f, 37.4f}, {}}}, {9, 16, 0}},
      {3, {{{91, 2.5f, 36.5f}, {71.15f, 2.8f, 36.7f}, {52.4f, 1.4f, 36.4f}}}, {3.4f, 5.5f, 10}},
  };
  for (const char* type : {"Steal", "Street"})
    for (const Spread& c : cases) {
      SCOPED_TRACE(std::string(type) + ", " + std::to_string(c.players) + " players");
      start({type, c.players});
      std::array<float, 3> startZ{};
      for (int seat = 1; seat <= c.players; ++seat)
        startZ[static_cast<size_t>(seat - 1)] = thief(seat).transform().position().z;
      engine->step(1);
      for (int seat = 1; seat <= c.players; ++seat) {
        const size_t i = static_cast<size_t>(seat - 1);
        fixtures::expectNear(thief(seat).scoreZone()->transform().localPosition(), c.zones[i]);
        // The pawn comes back to where it was moved, not where the scene first put it.
        EXPECT_NEAR(thief(seat).transform().position().z - startZ[i], c.moves[i], 1e-3) << "seat " << seat;
        EXPECT_NEAR(thief(seat).SumoStartPosition.z - startZ[i], c.moves[i], 1e-3) << "seat " << seat;
        EXPECT_NEAR(thief(seat).SumoLastPosition.z - startZ[i], c.moves[i], 1e-3) << "seat " << seat;
      }
    }
}

// ---- the names over the pawns ----------------------------------------------------------------------------

// The highest point of what a pawn shows (its name label aside).
float topOf(const eng::GameObject& pawn) {
  float top = pawn.transform().position().y;
  for (eng::Renderer* r : pawn.GetComponentsInChildren<eng::Renderer>())
    if (r->enabled() && r->gameObject().activeInHierarchy()) top = std::max(top, r->bounds().max().y);
  return top;
}

TEST_F(StealTest, EachPlayersNameFloatsJustAboveItsOwnPawn) {
  for (const char* type : {"Steal", "Street", "Camping", "WreckedShip", "Seed"}) {
    SCOPED_TRACE(type);
    start({type, 4});
    engine->step(2);
    for (int seat = 1; seat <= 4; ++seat) {
      eng::GameObject& pawn = thief(seat).gameObject();
      auto* tag = pawn.transform().Find("Floatag")->GetComponent<eng::FloatingTextFollower>();
      const float over = pawn.transform().position().y + tag->worldOffset.y - topOf(pawn);
      // Clear of the pawn (a helicopter's name clears its rotor as seen from above), and
      // near enough to read as its own.
      EXPECT_GE(over, 0) << "seat " << seat;
      EXPECT_LE(over, 8) << "seat " << seat;
    }
  }
}

// ---- the keys in the window -------------------------------------------------------------------------------

TEST_F(StealTest, EachSeatsKeysDriveItsPawnAndTheControllersCheatKeysNeedTheirOption) {
  start({"Street", 4});
  engine->prefs().setInt(key::currentSelectedBots_Status, 1);
  untilGo();
  GameController& gc = controller();
  std::array<float, 4> before{};
  for (int seat = 1; seat <= 4; ++seat) before[static_cast<size_t>(seat - 1)] = thief(seat).transform().position().x;
  // Every seat's "right": towards the bus.
  const eng::KeyCode right[] = {eng::KeyCode::D, eng::KeyCode::L, eng::KeyCode::RightArrow, eng::KeyCode::Keypad6};
  for (eng::KeyCode k : right) engine->input().keyDown(k);
  for (eng::KeyCode k : {eng::KeyCode::R, eng::KeyCode::Y, eng::KeyCode::Z}) engine->input().keyDown(k);
  runFor(0.8);
  for (eng::KeyCode k : right) engine->input().keyUp(k);
  for (int seat = 1; seat <= 4; ++seat)
    EXPECT_GT(thief(seat).transform().position().x - before[static_cast<size_t>(seat - 1)], 3) << seat;
  EXPECT_EQ(storedInt(key::currentSelectedBots_Status), 1) << "no developer keys without --dev-keys";
  EXPECT_NE(gc.gameTime, 2);
}

}  // namespace
