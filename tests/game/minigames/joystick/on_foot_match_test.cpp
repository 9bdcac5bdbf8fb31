// RunAway, Chicken and Basketball played headless in their scenes: a solo match to its end
// panel paying once, the seats each player count removes, the objects the code finds, the
// three-player court, and the developer keys.
#include <cmath>
#include <string>

#include "engine/ui/widgets.h"
#include "game/minigames/joystick/basketball_controller.h"
#include "game/minigames/joystick/chicken_controller.h"
#include "game/minigames/joystick/runaway_controller.h"
#include "tests/fixtures/engine_fixture.h"
#include "tests/game/match/match_fixture.h"

namespace {

using game::match::GameController;
using game::match::PawnFamily;
using matchtest::HandOff;
using matchtest::MatchTest;

struct Game {
  const char* type;
  PawnFamily family;
  const char* prefix;
  std::string_view playedCounter;
};
const Game kGames[] = {
    {"RunAway", PawnFamily::RunAway, "RunAway_", key::runAwayPlayedCount},
    {"Chicken", PawnFamily::Chicken, "Chicken_", key::chickenPlayedCount},
    {"Basketball", PawnFamily::Basketball, "Basketball_", key::basketballPlayedCount},
};

eng::GameObject* find(const std::string& name) { return eng::GameObject::Find(name); }

int bannersShown() {
  int n = 0;
  for (const char* b : {"BlueWins", "RedWins", "GreenWins", "YellowWins", "DrawWins"})
    n += std::fabs(find(b)->transform().localPosition().y - 224) < 0.5f;
  return n;
}

TEST_F(MatchTest, ASoloMatchOfEachGamePlaysToItsEndPanelAndPaysOnce) {
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.type);
    HandOff h;
    h.gameType = g.type;
    GameController& gc = start(h);
    // The bots play it out (the clock at the latest); the human stays idle.
    ASSERT_TRUE(runUntil([&] { return gc.endgamePanel->activeInHierarchy(); }, 200));
    runFor(3);
    EXPECT_EQ(bannersShown(), 1);
    EXPECT_EQ(storedInt(key::currentGold_), 25);
    EXPECT_NEAR(engine->prefs().getFloat(key::sonXpDegeri), 0.25f + 0.05f, 1e-5);
    EXPECT_EQ(storedInt(key::playedGameCount), 1);
    EXPECT_EQ(storedInt(g.playedCounter), 1);
    // Ending it again pays nothing more.
    gc.endGame(*gc.type(), "Blue");
    runFor(2);
    EXPECT_EQ(storedInt(key::currentGold_), 25);
    EXPECT_EQ(storedInt(g.playedCounter), 1);
  }
}

TEST_F(MatchTest, TheLastDeliveryOfTheScenesChickensOrBallsEndsTheMatchBeforeTheClock) {
  for (const Game& g : {kGames[1], kGames[2]}) {
    SCOPED_TRACE(g.type);
    HandOff h;
    h.gameType = g.type;
    h.players = 2;
    GameController& gc = start(h);
    untilGo();
    const bool chickens = g.family == PawnFamily::Chicken;
    const int all = static_cast<int>((chickens ? gc.Chickens_ : gc.BasketballBalls_).size());
    EXPECT_EQ(all, static_cast<int>(eng::GameObject::FindGameObjectsWithTag(chickens ? "Chickens_" : "BasketballBalls_").size()));
    ASSERT_GE(all, 8);
    (chickens ? gc.chicken1_Score : gc.basketball1_Score) = all - 2;
    auto point = [&](const char* colour) { chickens ? gc.chickenGameRound(colour) : gc.basketballGameRound(colour); };
    point("Red");
    runFor(0.5);
    EXPECT_FALSE(gc.*game::match::gameRow(*gc.type()).over) << "one still out there";
    point("Red");
    ASSERT_TRUE(runUntil([&] { return gc.endgamePanel->activeInHierarchy(); }, 5));
    EXPECT_GT(gc.gameTime, 0);
    runFor(1.5);
    EXPECT_NEAR(find("BlueWins")->transform().localPosition().y, 224, 0.5);
  }
}

TEST_F(MatchTest, EachPlayerCountKeepsOnlyItsSeatsControlsAndPlayers) {
  struct Case {
    int players;
    std::array<bool, 4> joystick, player;
  };
  const Case cases[] = {
      {1, {true, false, false, false}, {true, true, true, true}},
      {2, {true, true, false, false}, {true, true, false, false}},
      {3, {true, true, true, false}, {true, true, true, false}},
      {4, {true, true, true, true}, {true, true, true, true}},
  };
  for (const Game& g : kGames)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(g.type) + ", " + std::to_string(c.players) + " players");
      HandOff h;
      h.gameType = g.type;
      h.players = c.players;
      GameController& gc = start(h);
      engine->step(1);
      const auto pawns = gc.pawns(g.family);
      for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(gc.SumoObjects[2 * k]->activeInHierarchy(), c.joystick[k]) << "seat " << k + 1;
        ASSERT_TRUE(pawns[k]);
        EXPECT_EQ(pawns[k]->gameObject().activeInHierarchy(), c.player[k]) << "seat " << k + 1;
        EXPECT_EQ(pawns[k]->tankControlButton.get(), gc.SumoObjects[2 * k].get());
      }
      if (g.family == PawnFamily::RunAway) continue;
      // The zones of the seats nobody plays go with them.
      for (const char* colour : {"Green", "Yellow"}) {
        const size_t k = colour[0] == 'G' ? 2 : 3;
        EXPECT_EQ(find(std::string("boatTrigger_") + colour) != nullptr, c.player[k]) << colour;
      }
    }
}

TEST_F(MatchTest, TheThreePlayerCourtMovesTheHoopsAndPlayersToTheirSpots) {
  HandOff h;
  h.gameType = "Basketball";
  h.players = 3;
  GameController& gc = start(h);
  engine->step(1);
  fixtures::expectNear(find("BasketNet_Red")->transform().position(), {-41.23f, -3.3f, -60.7f});
  fixtures::expectNear(gc.Basketball_3C->transform().position(), {-74.21001f, 0.6499996f, -77.1f});
  // The zone and its points ride with the hoop.
  EXPECT_NEAR(find("boatTrigger_Red")->transform().position().x, -41.23f, 1e-3);
  EXPECT_NEAR(gc.Basketball_2C->redScorePoint->transform().position().x, -41.23f, 1e-3);
  EXPECT_FALSE(find("BasketNet_Yellow"));
}

TEST_F(MatchTest, EachScenePlacesWhatItsCodeFinds) {
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.type);
    HandOff h;
    h.gameType = g.type;
    h.players = 4;
    GameController& gc = start(h);
    engine->step(1);
    EXPECT_TRUE(find("ColSphere"));
    EXPECT_EQ(gc.SumoObjects.size(), g.family == PawnFamily::RunAway ? 8u : 16u);
    for (size_t k = 0; k < 4; ++k) {
      const std::string seat = g.prefix + std::to_string(k + 1);
      EXPECT_TRUE(find(seat)) << seat;
      EXPECT_TRUE(find(seat + "/SumoGuy/SC_Character_WeightLifter") || find(seat)->transform().Find(
                      "SumoGuy/SC_Character_WeightLifter"))
          << "the character clone";
    }
    if (g.family == PawnFamily::RunAway) {
      EXPECT_TRUE(find("rockSpawnPoint"));
      EXPECT_FALSE(gc.RunAway_1C->rockPrefabs.empty());
      EXPECT_TRUE(find("wallCollider_"));
      continue;
    }
    for (const char* colour : {"Blue", "Red", "Green", "Yellow"}) EXPECT_TRUE(find(std::string("boatTrigger_") + colour));
  }
}

TEST_F(MatchTest, DeveloperKeysOfTheseScenesActOnlyWithDevKeys) {
  for (const Game& g : kGames)
    for (bool devKeys : {false, true}) {
      SCOPED_TRACE(std::string(g.type) + (devKeys ? " with --dev-keys" : " without"));
      eng::EngineConfig cfg;
      cfg.devKeys = devKeys;
      engine = std::make_unique<eng::Engine>(cfg);
      assets::registerScenes(engine->registry());
      HandOff h;
      h.gameType = g.type;
      h.players = 2;
      handOff(h);
      ASSERT_TRUE(engine->loadSceneNow(g.type));
      untilGo();
      engine->input().keyDown(eng::KeyCode::Z);
      engine->step(1);
      engine->input().keyUp(eng::KeyCode::Z);
      engine->step(1);
      EXPECT_EQ(controller().gameTime == 2, devKeys);
    }
}

}  // namespace
