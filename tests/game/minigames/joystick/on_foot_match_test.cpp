// RunAway, Chicken and Basketball in their scenes, headless: the last delivery's end, the
// zones of absent seats, the objects the code finds, the three-player court, and the
// developer keys. Their solo matches and seats are rows of matches_test.cpp.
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

// One row drives a whole scene: `type` is both the hand-off's game type and the scene name given
// to `loadSceneNow`, `family` picks the pawns out of the controller, and `prefix` plus a seat from
// 1 to 4 names a pawn's object, such as "Chicken_3".
struct Game {
  const char* type;
  PawnFamily family;
  const char* prefix;
};
// The order matters: the delivery and zone tests take rows 1 and 2 by index, so RunAway has to
// stay first.
const Game kGames[] = {
    {"RunAway", PawnFamily::RunAway, "RunAway_"},
    {"Chicken", PawnFamily::Chicken, "Chicken_"},
    {"Basketball", PawnFamily::Basketball, "Basketball_"},
};

// A null result is meaningful here: tests read it as the object having left play.
eng::GameObject* find(const std::string& name) { return eng::GameObject::Find(name); }

// The score is set just short of the total, so two more points cross the end condition while time
// remains on the clock.
TEST_F(MatchTest, TheLastDeliveryOfTheScenesChickensOrBallsEndsTheMatchBeforeTheClock) {
  for (const Game& g : {kGames[1], kGames[2]}) {
    SCOPED_TRACE(g.type);
    HandOff h;
    h.gameType = g.type;
    h.players = 2;
    GameController& gc = start(h);
    untilGo();
    const bool chickens = g.family == PawnFamily::Chicken;
    // The total comes from the controller's own list and is checked against the tagged objects in
    // the scene, so a scene with more or fewer of them needs no new number here.
    const int all = static_cast<int>((chickens ? gc.Chickens_ : gc.BasketballBalls_).size());
    EXPECT_EQ(all, static_cast<int>(eng::GameObject::FindGameObjectsWithTag(chickens ? "Chickens_" : "BasketballBalls_").size()));
    ASSERT_GE(all, 8);
    (chickens ? gc.chicken1_Score : gc.basketball1_Score) = all - 2;
    // With 8 to deliver, seat 1 starts at 6; the first Red point makes 7 and leaves the match
    // running, the second makes 8 and ends it. Blue then leads 6 to 2, hence the BlueWins banner
    // below.
    auto point = [&](const char* colour) { chickens ? gc.chickenGameRound(colour) : gc.basketballGameRound(colour); };
    point("Red");
    runFor(0.5);
    // `over` in the game's row is a pointer to member, so this reads the end flag belonging to the
    // type being played.
    EXPECT_FALSE(gc.*game::match::gameRow(*gc.type()).over) << "one still out there";
    point("Red");
    ASSERT_TRUE(runUntil([&] { return gc.endgamePanel->activeInHierarchy(); }, 5));
    // Time left over shows that the deliveries ended the match, not the clock.
    EXPECT_GT(gc.gameTime, 0);
    // Gives the banner time to reach its resting height before it is measured.
    runFor(1.5);
    EXPECT_NEAR(find("BlueWins")->transform().localPosition().y, 224, 0.5);
  }
}

TEST_F(MatchTest, TheZonesOfSeatsNobodyPlaysGoWithThemAndEachJoystickIsItsSeatsControl) {
  for (const Game& g : {kGames[1], kGames[2]})
    for (int players : {2, 4}) {
      SCOPED_TRACE(std::string(g.type) + ", " + std::to_string(players) + " players");
      HandOff h;
      h.gameType = g.type;
      h.players = players;
      GameController& gc = start(h);
      engine->step(1);
      for (const char* colour : {"Blue", "Red", "Green", "Yellow"}) {
        // The four colours start with different letters, so the first one is enough; with two
        // players only Blue and Red remain.
        const bool inPlay = players == 4 || colour[0] == 'B' || colour[0] == 'R';
        EXPECT_EQ(find(std::string("boatTrigger_") + colour) != nullptr, inPlay) << colour;
      }
      const auto pawns = gc.pawns(g.family);
      // Joysticks sit at the even indices of `SumoObjects`: seats 1 to 4 use 0, 2, 4 and 6.
      for (size_t k = 0; k < 4; ++k) EXPECT_EQ(pawns[k]->tankControlButton.get(), gc.SumoObjects[2 * k].get());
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
  // Read through the second pawn's own reference, so this also covers the link from pawn to score
  // point.
  EXPECT_NEAR(gc.Basketball_2C->redScorePoint->transform().position().x, -41.23f, 1e-3);
  // Yellow is the fourth seat, which is empty with three players, so its hoop must be gone.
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
      // Either lookup will do: by path from the scene, or relative to the seat's own transform.
      EXPECT_TRUE(find(seat + "/SumoGuy/SC_Character_WeightLifter") || find(seat)->transform().Find(
                      "SumoGuy/SC_Character_WeightLifter"))
          << "the character clone";
    }
    if (g.family == PawnFamily::RunAway) {
      EXPECT_TRUE(find("rockSpawnPoint"));
      EXPECT_FALSE(gc.RunAway_1C->rockPrefabs.empty());
      EXPECT_TRUE(find("wallCollider_"));
      // RunAway has no delivery zones, so the colour loop below is skipped.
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
      // The developer-key setting goes in through the engine's config, so each run needs a new
      // engine, with the scenes registered again before one can be loaded.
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
      // One comparison covers both runs: after Z the clock must read exactly 2 with the keys on,
      // and anything else with them off.
      EXPECT_EQ(controller().gameTime == 2, devKeys);
    }
}

}  // namespace
