// The joystick games of this folder played headless from the menu's hand-off to the end
// panel: one human left idle against the bots, the award paid once and the counters raised
// once; the scenes' seats for each player count; a stale stick from the last scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/media/animator.h"
#include "engine/physics/physics.h"
#include "game/core/players.h"
#include "game/minigames/common/pawn.h"
#include "tests/game/match/match_fixture.h"

namespace {

using game::match::GameController;
using game::match::gameRow;
using matchtest::HandOff;
using matchtest::MatchTest;

struct GameCase {
  const char* type;
  std::string_view counter;  // raised by its end (Parking and Trucks end as Racing)
  double bound;              // game seconds to the end panel
};
const GameCase kGames[] = {
    {"Soccer", key::soccerPlayedCount, 140},       {"Racing", key::racingPlayedCount, 140},
    {"Parking", key::racingPlayedCount, 140},      {"Trucks", key::racingPlayedCount, 140},
    {"MotoCross", key::motoCrossPlayedCount, 140}, {"MonsterTrucks", key::monsterTrucksPlayedCount, 140},
    {"RunAway", key::runAwayPlayedCount, 200},     {"Chicken", key::chickenPlayedCount, 200},
    {"Basketball", key::basketballPlayedCount, 200},
};

int bannersShown() {
  int n = 0;
  for (const char* b : {"BlueWins", "RedWins", "GreenWins", "YellowWins", "DrawWins"})
    if (eng::GameObject* g = eng::GameObject::Find(b)) n += std::fabs(g->transform().localPosition().y - 224) < 0.5f;
  return n;
}

TEST_F(MatchTest, EachGamePlaysASoloMatchToItsEndAndPaysOnce) {
  for (const GameCase& c : kGames) {
    SCOPED_TRACE(c.type);
    HandOff h;
    h.gameType = c.type;
    GameController& gc = start(h);
    ASSERT_TRUE(runUntil([&] { return gc.endgamePanel && gc.endgamePanel->activeInHierarchy(); }, c.bound));
    runFor(1.2);
    EXPECT_EQ(bannersShown(), 1);
    EXPECT_EQ(storedInt(key::currentGold_), 25);
    EXPECT_EQ(storedInt(key::playedGameCount), 1);
    EXPECT_EQ(storedInt(c.counter), 1);
    // Laps or goals after the end pay nothing more.
    runFor(8);
    EXPECT_EQ(storedInt(key::currentGold_), 25);
    EXPECT_EQ(storedInt(key::playedGameCount), 1);
    EXPECT_EQ(storedInt(c.counter), 1);
  }
}

TEST_F(MatchTest, AStickHeldWhenTheLastSceneEndedDrivesNobody) {
  for (const char* type : {"Racing", "Soccer"}) {
    SCOPED_TRACE(type);
    boot();
    HandOff h;
    h.gameType = type;
    h.players = 2;
    handOff(h);
    for (const auto& k : key::joysticks) {
      engine->prefs().setFloat(k.x, 1);
      engine->prefs().setInt(k.isPressed, 1);
      engine->prefs().setInt(k.walkSoundBool, 0);
    }
    ASSERT_TRUE(engine->loadSceneNow(type));
    // A slow first frame, as a window's loading hitch gives: physics steps run before any
    // joystick has published its first value.
    engine->frame(0.1);
    engine->step(2);
    const auto family = gameRow(*gameTypeFromName(type)).family;
    for (int seat = 1; seat <= 2; ++seat) {
      game::minigames::Pawn* p = controller().pawns(family)[static_cast<size_t>(seat - 1)];
      const eng::Vector3 v = p->GetComponent<eng::Rigidbody>()->velocity();
      EXPECT_LT(std::hypot(v.x, v.z), 0.01f) << p->gameObject().name;  // settling on the ground aside
      // Nobody took the walk sound on a press that was never made here.
      EXPECT_EQ(storedInt(key::joysticks[static_cast<size_t>(seat - 1)].walkSoundBool), 1) << seat;
      EXPECT_FLOAT_EQ(p->a->GetFloat("Speed_f"), 0) << seat;
    }
  }
}

struct SeatCase {
  const char* type;
  int players;
  std::array<bool, 4> pawnShown;
  std::array<bool, 4> stickShown;
};

TEST_F(MatchTest, AbsentPlayersLeaveWithTheirSticksAndBotsKeepTheirPawns) {
  const SeatCase cases[] = {
      {"Racing", 1, {true, true, true, true}, {true, false, false, false}},
      {"Racing", 2, {true, true, false, false}, {true, true, false, false}},
      {"MotoCross", 3, {true, true, true, false}, {true, true, true, false}},
      {"Parking", 1, {true, true, false, false}, {true, false, false, false}},
      {"MonsterTrucks", 2, {true, true, false, false}, {true, true, false, false}},
      {"Soccer", 1, {true, true, false, false}, {true, false, false, false}},
      {"Soccer", 3, {true, true, true, false}, {true, true, true, false}},
      {"Trucks", 4, {true, true, true, true}, {true, true, true, true}},
      {"RunAway", 1, {true, true, true, true}, {true, false, false, false}},
      {"RunAway", 2, {true, true, false, false}, {true, true, false, false}},
      {"Chicken", 3, {true, true, true, false}, {true, true, true, false}},
      {"Basketball", 2, {true, true, false, false}, {true, true, false, false}},
  };
  for (const SeatCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " with " + std::to_string(c.players));
    HandOff h;
    h.gameType = c.type;
    h.players = c.players;
    GameController& gc = start(h);
    engine->step(1);
    const auto pawns = gc.pawns(gameRow(*gameTypeFromName(c.type)).family);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(pawns[i]->gameObject().activeInHierarchy(), c.pawnShown[i]) << "pawn " << i + 1;
      const std::string stick = "Joystick_" + std::string(colorName(static_cast<PlayerColor>(i)));
      bool shown = false;
      for (auto& g : gc.SumoObjects)
        if (g && g->name == stick) shown = g->activeInHierarchy();
      EXPECT_EQ(shown, c.stickShown[i]) << stick;
    }
  }
}

TEST_F(MatchTest, TwoPlayersMoveTheMonsterTrucksCameraOntoTheirLanes) {
  for (auto [players, z] : {std::pair{2, 24.41f}, {3, 13.7f}}) {
    HandOff h;
    h.gameType = "MonsterTrucks";
    h.players = players;
    start(h);
    engine->step(1);
    EXPECT_NEAR(eng::GameObject::Find("Main Camera")->transform().localPosition().z, z, 1e-3f);
    // The empty lanes are gone.
    int lanes = 0;
    for (int seat = 1; seat <= 4; ++seat)
      if (eng::GameObject* g = eng::GameObject::Find("Lane_" + std::to_string(seat))) lanes += g->activeInHierarchy();
    EXPECT_EQ(lanes, players);
  }
}

}  // namespace
