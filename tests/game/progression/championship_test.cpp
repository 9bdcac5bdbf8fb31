// The championship in the menu: the draw, the picks of the pick-five mode, the reset at every
// menu load, the panels and start routines, the reset and cancel of the picking, and the way
// into the first stage.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/game/progression/competition_fixture.h"

namespace {

using comptest::CompetitionTest;

// Drives the championship through the menu's own methods and reads the outcome back from the
// preference store, the tile labels and the active flags. The fixture loads a fresh menu before
// each test, and cs() and mc() work on that one scene and store. Since a menu load zeroes the
// championship keys, a test that needs them set writes them after the load. Taps and key writes
// show at once, while panels, reveals and scene changes need game time to run before they are
// checked.
class ChampionshipTest : public CompetitionTest {
 protected:
  // The menu as the pick-five mode's start routine leaves it: the tiles take picks.
  void pickingMode() {
    // Writes the keys directly and skips the panels, so buttons and flags that the start routine
    // would change stay as the menu load left them.
    store().setInt(key::championshipMode, 2);
    store().setInt(key::championshipMode_GameCount, 5);
    store().setInt(key::championShipSelectableGamesMode, 1);
  }
  // Goes through the same selectGame whatever the state: the stored picking mode decides whether
  // the tap is a pick or opens the game page. Ids count from 1.
  void tap(int gameId) { mc().selectGame(tile(gameId)); }
  std::string pickNumber(int gameId) { return childText(tile(gameId), "selectedCsGameRow"); }
};

TEST_F(ChampionshipTest, SeededDrawsNeverRepeatTheDrawBeforeThem) {
  std::set<int> seen;
  for (seed = 1; seed <= 30; ++seed) {
    start(&CompetitionTest::seasoned);
    // Taken before the first championship is drawn, so the check also covers the step from the
    // menu load's draws to the test's own.
    int before = cs().lastNumber;  // the last of the menu load's draws
    for (int championship = 0; championship < 3; ++championship) {
      cs().startingRandomPicking();
      ASSERT_EQ(cs().randBlockIds.size(), 3u);
      for (int draw : cs().randBlockIds) {
        // Only neighbours are compared, across championships too: 4, 7, 4 would pass, 4, 4 would
        // not.
        EXPECT_NE(draw, before) << "seed " << seed;
        EXPECT_GE(draw, 0);
        EXPECT_LT(draw, 21);
        seen.insert(draw);
        before = draw;
      }
    }
  }
  // 30 seeds with 3 championships of 3 draws give 270 draws for the 21 values 0 to 20.
  EXPECT_EQ(seen.size(), 21u) << "every game can come up";
}

TEST_F(ChampionshipTest, UnpickingFreesItsNumberForTheNextPickAndKeepsTheOrder) {
  pickingMode();
  for (int id : {3, 7, 9}) tap(id);
  EXPECT_EQ(pickNumber(3), "1");
  EXPECT_EQ(pickNumber(7), "2");
  EXPECT_EQ(pickNumber(9), "3");
  tap(7);
  EXPECT_EQ(pickNumber(7), "");
  // The shadow is a label of its own below the number, so it has to be emptied as well.
  EXPECT_EQ(childText(tile(7), "selectedCsGameRow/selectedCsGameRowShad"), "");
  tap(12);
  // The other picks keep their numbers: two tiles show 3, and the games play in picking order.
  EXPECT_EQ(pickNumber(9), "3");
  // Two picks are left after 7 goes, so 12 becomes the third and shows 3; it does not take over
  // the 2 that 7 had.
  EXPECT_EQ(pickNumber(12), "3");
  // The list closes the gap left by 7 and appends 12, so its order can differ from what the
  // numbers on the tiles suggest.
  EXPECT_EQ(cs().selectableBlockIds, (std::vector<int>{3, 9, 12}));
  EXPECT_EQ(cs().currentSelectableSelectedGameCounter, 3);
  eng::Transform* bg = tile(12)->transform().Find("Background");
  EXPECT_TRUE(bg->gameObject().GetComponent<eng::TweenColor>()->enabled()) << "a picked tile pulses";
  EXPECT_FALSE(tile(7)->transform().Find("Background")->gameObject().GetComponent<eng::TweenColor>()->enabled());
}

TEST_F(ChampionshipTest, TheFifthPickStartsTheRevealAndASixthTapDoesNothing) {
  pickingMode();
  for (int id : {2, 4, 6, 8, 10}) tap(id);
  // Checked before any frame runs: the fifth tap itself sets the flag, and from then on the taps
  // below are ignored.
  EXPECT_TRUE(mc().championShipModeSelectableGamesOpenFlag);
  EXPECT_FALSE(mc().championShipMode_SelectableCancelButton->activeSelf());
  tap(11);
  tap(4);  // nor can a pick be taken back now
  EXPECT_EQ(pickNumber(11), "");
  EXPECT_EQ(pickNumber(4), "2");
  EXPECT_EQ(cs().selectableBlockIds, (std::vector<int>{2, 4, 6, 8, 10}));
  // The reveal writes the games in picking order, each shown in its slot.
  runGame(1.3);
  // The picks are 2, 4, 6, 8, 10, so slot 0 holds 2 * (0 + 1) = 2 and slot 4 holds 2 * (4 + 1) =
  // 10.
  for (int game = 0; game < 5; ++game)
    EXPECT_EQ(stored(key::championShipGameIds[static_cast<size_t>(game)]), 2 * (game + 1));
  // Index 2 is the third slot, which belongs to the third pick, game 6. The copy is added last, so
  // it is the last child.
  eng::GameObject* slot3 = cs().selectableGameList[2].get();
  ASSERT_EQ(slot3->transform().children().size(), 3u) << "frame, order and the copy";
  eng::GameObject& copy = slot3->transform().children().back()->gameObject();
  EXPECT_EQ(copy.name, "6");
  EXPECT_EQ(copy.GetComponent<eng::UIButton>(), nullptr) << "the copy cannot be tapped";
  EXPECT_FALSE(copy.transform().Find("selectedCsGameRow")->gameObject().activeSelf());
}

TEST_F(ChampionshipTest, AMenuLoadZeroesEveryChampionshipKeyEvenBadOnes) {
  // Loads the menu a second time over a store filled beforehand; the load in SetUp saw none of
  // these values.
  startWith([](eng::PrefsStore& s) {
    s.setInt(key::championshipMode, 9);
    s.setInt(key::championshipMode_GameCount, 4);
    for (auto k : key::championShipGameIds) s.setInt(k, 77);
    for (auto k : key::championShipPlayerScores) s.setInt(k, 15);
    s.setInt(key::championShipSelectableGamesMode, 1);
  });
  EXPECT_EQ(stored(key::championshipMode), 0);
  EXPECT_EQ(stored(key::championshipMode_GameCount), 0);
  for (auto k : key::championShipGameIds) EXPECT_EQ(stored(k), 0) << k;
  for (auto k : key::championShipPlayerScores) EXPECT_EQ(stored(k), 0) << k;
  EXPECT_EQ(stored(key::championShipSelectableGamesMode), 0);
  // The menu is up: a tile opens its game page.
  tap(3);
  // With the picking mode left at 1 this tap would have been taken as a pick, so the opened page
  // shows that the reset reached the tiles too.
  runGame(0.6);
  EXPECT_TRUE(mc().camGameUI->activeSelf());
}

TEST_F(ChampionshipTest, TheModeChoiceNeedsTheOpenPanelAndLeadsToThePlayerCount) {
  // The same call is made twice, and only the open panel makes the difference: here it must write
  // nothing, below it stores mode 1 with 3 games.
  cs().Cs_1_Random();
  EXPECT_EQ(stored(key::championshipMode), 0) << "the mode panel is closed";
  mc().championShipPanelOpen();
  cs().Cs_1_Random();
  EXPECT_EQ(stored(key::championshipMode), 1);
  EXPECT_EQ(stored(key::championshipMode_GameCount), 3);
  EXPECT_FALSE(mc().championShipModeOpenFlag);
  EXPECT_TRUE(mc().playerCountPanelOpenFlag);
  EXPECT_EQ(stored(key::cameLocalGamePlay), 1);
}

TEST_F(ChampionshipTest, BackingOutOfThePickFiveRoadLeavesTheTilesAsTheyWere) {
  mc().championShipPanelOpen();
  cs().Cs_2_Selectable();
  mc().SelectPlayerCount("2");
  runGame(0.5);
  EXPECT_TRUE(mc().blueCostimizeEnable) << "the jersey shop is open";
  // Choosing the mode and the player count does not turn picking on yet; that waits for the start
  // routine, so backing out from here must leave the tiles opening their pages.
  EXPECT_EQ(stored(key::championShipSelectableGamesMode), 0);
  // Out of the shop, the player-count panel and the mode panel, by the back key.
  pressKey(eng::KeyCode::Escape);
  runGame(0.8);
  pressKey(eng::KeyCode::Escape);
  runGame(0.5);
  pressKey(eng::KeyCode::Escape);
  runGame(0.5);
  EXPECT_FALSE(mc().championShipModeOpenFlag);
  EXPECT_EQ(stored(key::championShipSelectableGamesMode), 0);
  // A tile opens its game page instead of taking a pick.
  tap(5);
  EXPECT_EQ(pickNumber(5), "");
  EXPECT_EQ(stored(key::championshipMode), 0);
}

TEST_F(ChampionshipTest, ThePickFiveStartRoutinePutsTheTilesIntoPicking) {
  mc().championShipPanelOpen();
  cs().Cs_2_Selectable();
  mc().SelectPlayerCount("3");
  runGame(0.5);
  // Same road as in the test before, but going forward from the shop: this call is what turns
  // picking on and closes the panels behind it.
  mc().startGameFULL2();
  runGame(0.7);
  EXPECT_EQ(stored(key::championShipSelectableGamesMode), 1);
  EXPECT_FALSE(mc().blueCostimizeEnable);
  EXPECT_FALSE(mc().playerCountPanelOpenFlag);
  EXPECT_FALSE(mc().championShipModeOpenFlag);
  EXPECT_FALSE(mc().championShipModeButton->activeSelf());
  EXPECT_FALSE(mc().tournamentModeButton->activeSelf());
  EXPECT_TRUE(mc().championShipMode_ResetGamesButton->activeSelf());
  EXPECT_TRUE(mc().championShipMode_SelectableSelectGamesText->activeSelf());
  tap(1);
  EXPECT_EQ(pickNumber(1), "1");
}

TEST_F(ChampionshipTest, ResetClearsThePicksAndCancelLeavesTheChampionship) {
  pickingMode();
  // Hidden by hand because pickingMode() skips the start routine. Without this the button would be
  // active all along and the check after the cancel would prove nothing.
  mc().championShipModeButton->SetActive(false);
  for (int id : {1, 2, 3}) tap(id);
  mc().resetSelectableCsMode();
  for (int id : {1, 2, 3}) EXPECT_EQ(pickNumber(id), "") << id;
  EXPECT_EQ(cs().currentSelectableSelectedGameCounter, 0);
  EXPECT_EQ(stored(key::championShipSelectableGamesMode), 1) << "still taking picks";
  // Game 3 showed 3 before the reset and shows 1 now, so the counter has started over along with
  // the labels.
  tap(3);
  EXPECT_EQ(pickNumber(3), "1");

  mc().cancelSelectableCsMode();
  runGame(0.7);
  EXPECT_EQ(pickNumber(3), "");
  for (auto k : {key::championshipMode, key::championshipMode_GameCount, key::championShipSelectableGamesMode})
    EXPECT_EQ(stored(k), 0) << k;
  EXPECT_TRUE(mc().championShipModeButton->activeSelf());
  EXPECT_TRUE(mc().tournamentModeButton->activeSelf());
  EXPECT_FALSE(mc().championShipMode_SelectableCancelButton->activeSelf());
  EXPECT_NEAR(mc().scrollBarValue(), 0.135f, 1e-4);
}

TEST_F(ChampionshipTest, AStoredFirstGameOutsideTheTableStartsNoStage) {
  store().setInt(key::championshipMode, 1);
  // Stored ids run from 1 to 21, one above the draws, so 22 is the first value past the end.
  store().setInt(key::championShipGameIds[0], 22);
  eng::Log::Capture log;
  mc().championShipSceneLoad_StartStage();
  runGame(0.2);
  EXPECT_TRUE(log.contains("no championship", eng::LogLevel::Warning));
  EXPECT_TRUE(sceneIs("Menu"));
  EXPECT_EQ(stored(key::championshipMode), 0) << "read as no championship";
}

TEST_F(ChampionshipTest, TheRandomRevealShowsEachGameInTurnThenLoadsTheFirst) {
  // The override replaces the draws with fixed ones that count from 0, while the store counts from
  // 1: 0, 4 and 20 are saved as 1, 5 and 21.
  cs().csTestMode = true;
  cs().csTestMode_Game_1 = 0;   // Sumos
  cs().csTestMode_Game_2 = 4;   // Combat
  cs().csTestMode_Game_3 = 20;  // Seed
  store().setInt(key::championshipMode, 1);
  mc().championShipRandomGamesPanelOpen();
  cs().startingRandomPicking();
  // Belongs to the second slot, and as a plain pointer into the menu scene it may be used only
  // until the Sumos scene loads.
  eng::GameObject* questionMark = &cs().randomGameList[1]->transform().Find("csQuestionmarkText")->gameObject();
  // The checks fall at 0.3, 1.1 and 1.9 seconds, one after each game is revealed. An id is stored
  // only at its own reveal, so the second is still 0 here.
  runGame(0.3);
  EXPECT_EQ(stored(key::championShipGameIds[0]), 1);
  EXPECT_EQ(stored(key::championShipGameIds[1]), 0);
  EXPECT_TRUE(questionMark->activeSelf());
  runGame(0.8);
  EXPECT_EQ(stored(key::championShipGameIds[1]), 5);
  EXPECT_FALSE(questionMark->activeSelf());
  runGame(0.8);
  EXPECT_EQ(stored(key::championShipGameIds[2]), 21);
  EXPECT_FALSE(cs().championShipStartingObj->activeSelf());
  runGame(1.0);
  EXPECT_TRUE(cs().championShipStartingObj->activeSelf());
  // The start sign is up by 2.9 seconds; the load may come on any frame of the next 1.6, so this
  // polls instead of waiting a fixed time.
  EXPECT_TRUE(runUntil([&] { return sceneIs("Sumos"); }, 1.6));
  EXPECT_EQ(store().getString(key::gameType), "Sumos");
}

}  // namespace
