// The tournament in the menu: the tiers with their gate and fee, the country pick, the bracket
// rebuilt from the store with its prize and moving flags, the claim paid once with the reset
// of every key, and the launch of a bracket match through the jersey shop.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/core/checked_prefs.h"
#include "game/progression/tournament_state.h"
#include "tests/game/progression/competition_fixture.h"

namespace {

using comptest::CompetitionTest;

constexpr float kFlagsDone = 7.3f;  // the claim shows 7 s after the bracket opens

// A running tier-n tournament with its country and opponents picked, as the store keeps it.
struct Bracket {
  // The fields are filled by position in the rows below, so their order matters: {1, 2, 0, 1, 0}
  // is tier 1, status 2, first 0, second 1, other semi-final 0. Status 1 means the semi-final was
  // launched and 2 the final; first and second turn 1 when that match was won.
  int tier = 1;
  int status = 0, first = 0, second = 0, otherSemiWinner = 0;
};
// The player's country has id 6, and the opponents 0, 7 and 12 differ from it and from one
// another, as a real draw would leave them. The game id must be non-zero, since a launch with id 0
// goes nowhere.
void keep(eng::PrefsStore& s, const Bracket& b) {
  s.setInt(key::is_in_tournament, 1);
  s.setInt(key::whichTournament, b.tier);
  s.setInt(key::CountrySelected, 1);
  s.setString(key::currentCountry, "FRA");
  s.setInt(key::currentCountry_id, 6);
  s.setInt(key::oppCountryIds[0], 0);
  s.setInt(key::oppCountryIds[1], 7);
  s.setInt(key::oppCountryIds[2], 12);
  s.setInt(key::tournamentMatchStatus, b.status);
  s.setInt(key::tournament_firstMatch_Status, b.first);
  s.setInt(key::tournament_secondMatch_Status, b.second);
  s.setInt(key::sagAltKazanan, b.otherSemiWinner);
  s.setString(key::lastSelectedTournamentGameName, "SUMOS");
  s.setInt(key::tournament_Game_Id, 1);
}

// The tests drive the menu in steps: seed the store, open the bracket with FixturStarting, let
// game time run, then read flags, buttons and store.
class TournamentTest : public CompetitionTest {
 protected:
  // The first start seeds the purse, so the gold is set once the menu is up.
  void startWithBracket(const Bracket& b, int goldNow = 5000) {
    startWith([&](eng::PrefsStore& s) { keep(s, b); });
    store().setInt(key::currentGold_, goldNow);
  }
  // Flag 0 is the player's country and flag i above 0 is oppCountryIds[i - 1], so flag 2 carries
  // country 7 under keep().
  eng::Vector3 flagAt(int i) { return mc().cflag_rows[static_cast<size_t>(i)]->transform().localPosition(); }
  // The flag on the champion's place, or -1.
  int champion() {
    // A second flag at height 80 turns the result into -2 and it stays there. That equals no
    // expected value, so two crowned flags fail the test whether or not a champion was due.
    int found = -1;
    for (int i = 0; i < 4; ++i)
      if (std::abs(flagAt(i).y - 80) < 0.5f) found = found == -1 ? i : -2;
    return found;
  }
};

// ---- the bracket ------------------------------------------------------------------------------------

struct BracketRow {
  Bracket b;
  const char* prize;  // the claim's text; "" when nothing is decided
  // Two different values appear where the player lost the semi-final: the final is then between
  // the opponent who won it, flag 1, and the winner of the other semi-final, so either may end up
  // on top.
  int champions[2];   // the flags that may take the title (-1: none)
  bool semiButton, finalButton;
  bool completes;  // the tier's completion flag is written
};

TEST_F(TournamentTest, TheBracketPlaysOutTheStoredStateAndOffersThePrize) {
  // The other semi-final's value picks its winner: 0 sends flag 2 on, 1 sends flag 3. At status 2
  // the second flag decides alone: {1, 2, 0, 1, 0} pays the full 400 although first is 0. A lost
  // semi-final pays a quarter of a lost final in whole gold: 100 gives 25, 200 gives 50, 350 gives
  // 87.
  const BracketRow rows[] = {
      {{1, 0, 0, 0, 0}, "", {-1, -1}, true, false, false},   {{1, 1, 1, 0, 1}, "", {-1, -1}, false, true, false},
      {{1, 1, 0, 0, 0}, "25", {1, 2}, false, false, false},  {{2, 1, 0, 0, 1}, "50", {1, 3}, false, false, false},
      {{3, 1, 0, 0, 1}, "87", {1, 3}, false, false, false},  {{1, 2, 0, 1, 0}, "400", {0, 0}, false, false, true},
      {{3, 2, 0, 1, 1}, "2000", {0, 0}, false, false, true}, {{1, 2, 0, 0, 0}, "100", {2, 2}, false, false, false},
      {{2, 2, 0, 0, 1}, "200", {3, 3}, false, false, false}, {{3, 2, 1, 0, 0}, "350", {2, 2}, false, false, false},
  };
  for (const BracketRow& r : rows) {
    SCOPED_TRACE("tier " + std::to_string(r.b.tier) + " status " + std::to_string(r.b.status) + " first " +
                 std::to_string(r.b.first) + " second " + std::to_string(r.b.second) + " other " +
                 std::to_string(r.b.otherSemiWinner));
    // Every row needs a fresh start. The sixth row writes tier 1's completion flag and the eighth
    // expects the same flag at 0, so nothing may carry over from row to row.
    startWithBracket(r.b);
    mc().FixturStarting();
    EXPECT_EQ(stored(key::tournamentMode), 1);
    EXPECT_EQ(mc().cflag_rows[0]->GetComponent<eng::UISprite>()->spriteName, "FRA");
    EXPECT_EQ(mc().cflag_rows[2]->GetComponent<eng::UISprite>()->spriteName, mc().countriesIOC[7]);
    runGame(kFlagsDone);
    bool decided = r.prize[0] != '\0';
    // For an undecided row the label is not read and two empty strings are compared; the hidden
    // claim button on the next line is the real check there.
    EXPECT_EQ(decided ? text(mc().getRewardText) : std::string(), r.prize);
    EXPECT_EQ(mc().getRewardButton->activeSelf(), decided);
    EXPECT_EQ(mc().fiksturStartbuttonMatch1->activeSelf(), r.semiButton);
    EXPECT_EQ(mc().fiksturStartbuttonMatch2->activeSelf(), r.finalButton);
    int crowned = champion();
    if (r.champions[0] < 0) {
      EXPECT_EQ(crowned, -1);
    } else {
      EXPECT_TRUE(crowned == r.champions[0] || crowned == r.champions[1]) << "crowned " << crowned;
    }
    const auto* tier = game::progression::tournamentTier(r.b.tier);
    // Completion is written by opening the bracket on a won final; no claim has been pressed at
    // this point.
    EXPECT_EQ(stored(tier->completedKey), r.completes ? 1 : 0);
    // The champion label shows the tier's full award at any stage, even after the player has been
    // knocked out.
    EXPECT_EQ(text(mc().tounamentChampLabel), std::to_string(game::progression::tierAmounts(r.b.tier).winningAward));
  }
}

TEST_F(TournamentTest, AStateOutsideItsRangeIsLoggedAndTheMatchStatusShowsNoResult) {
  // Four stored values are out of range at once: status 7, tier 9, opponent 40 where ids run from
  // 0 to 15, and 5 for the other semi-final. The bracket must open without an error and treat the
  // state as undecided, neither offering a match nor paying.
  Bracket b;
  b.status = 7;
  startWith([&](eng::PrefsStore& s) {
    keep(s, b);
    s.setInt(key::whichTournament, 9);
    s.setInt(key::oppCountryIds[1], 40);
    s.setInt(key::sagAltKazanan, 5);
  });
  // The capture begins after the menu start, so the counts below cover just the opening of the
  // bracket and what follows.
  eng::Log::Capture log;
  const std::string champLabel = text(mc().tounamentChampLabel);
  mc().FixturStarting();
  runGame(1.2);
  EXPECT_TRUE(log.contains("tournamentMatchStatus", eng::LogLevel::Warning));
  EXPECT_TRUE(log.contains("whichTournament", eng::LogLevel::Warning));
  // Together with the 1.2 s above this is 8.5 s, past the moment the claim would have appeared.
  runGame(kFlagsDone);
  EXPECT_FALSE(mc().fiksturStartbuttonMatch1->activeSelf()) << "no semi-final offered";
  EXPECT_FALSE(mc().fiksturStartbuttonMatch2->activeSelf());
  EXPECT_FALSE(mc().getRewardButton->activeSelf());
  EXPECT_EQ(champion(), -1);
  // Height 1 is the resting place, far from the 80 of the champion's place.
  EXPECT_NEAR(flagAt(0).y, 1, 0.5f) << "the flags rest";
  EXPECT_EQ(text(mc().tounamentChampLabel), champLabel) << "no tier: the amounts stay as they were";
  EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
}

// A running tournament whose tier is none of 1 to 3 pays no prize, completes no tier and
// leaves the in-progress markers as they stand.
TEST_F(TournamentTest, ATierOutsideOneToThreeWritesNoPrizeAndLeavesTheMarkers) {
  // 0 and 4 are the nearest values on either side of the valid range, and -1 covers a negative one
  // that would be a bad array index.
  for (int tier : {0, 4, -1}) {
    SCOPED_TRACE("tier " + std::to_string(tier));
    // The stored state is a won final, which in tier 1 would pay 400 and write the completion
    // flag, so the invalid tier is the sole reason nothing happens.
    startWithBracket({tier, 2, 0, 1, 0}, 120);
    for (auto k : key::tournamentCompletedOnce) store().setInt(k, 0);
    const auto& markers = mc().inProgressTournament;
    // One marker on and the rest off is a pattern that neither clearing them all nor lighting a
    // tier's own pair would leave behind.
    for (size_t i = 0; i < markers.size(); ++i) markers[i]->SetActive(i == 1);
    tm().tournamentCheck();
    for (size_t i = 0; i < markers.size(); ++i) EXPECT_EQ(markers[i]->activeSelf(), i == 1) << "marker " << i;
    mc().FixturStarting();
    runGame(kFlagsDone);
    EXPECT_EQ(text(mc().getRewardText), "");
    EXPECT_EQ(text(mc().getRewardText_afterEndTournament), "");
    for (auto k : key::tournamentCompletedOnce) EXPECT_EQ(stored(k), 0) << k;
    tm().getRewardClaimTournament();
    runGame(1.5);
    EXPECT_EQ(gold(), 120) << "nothing is claimed";
    // A claim that pays nothing must not run the end reset either, so the tournament is still
    // marked as running.
    EXPECT_EQ(stored(key::is_in_tournament), 1);
  }
}

TEST_F(TournamentTest, TheMenuStartReopensTheBracketAfterATournamentMatch) {
  startWith([](eng::PrefsStore& s) {
    keep(s, Bracket{1, 1, 1, 0, 0});
    // This flag makes the menu start open the bracket by itself. It is consumed there, so the next
    // start does not reopen it.
    s.setInt(key::isItAlreadyDone_aTournamentModeGame, 1);
    s.setInt(key::turnuvaReadymatch1Start, 1);
  });
  EXPECT_TRUE(mc().inFixtureOpenFlag);
  EXPECT_EQ(stored(key::isItAlreadyDone_aTournamentModeGame), 0);
  EXPECT_EQ(stored(key::tournamentMode), 1) << "the reset ran before the bracket opened";
  EXPECT_EQ(stored(key::turnuvaReadymatch1Start), 0);
  // A won semi-final needs no claim, so the final's button is up well before the 7 s mark.
  runGame(2.6);
  EXPECT_TRUE(mc().fiksturStartbuttonMatch2->activeSelf());
}

// ---- the claim ------------------------------------------------------------------------------------------

TEST_F(TournamentTest, TwoClaimPressesPayOnceAndTheEndResetClearsEveryKey) {
  startWithBracket({1, 2, 0, 1, 0}, 120);
  // Zeroed before the bracket opens, so the 1 found at the end must have been written during this
  // run.
  store().setInt(key::tournamentCompletedOnce[0], 0);
  const float xp = store().getFloat(key::sonXpDegeri);
  mc().FixturStarting();
  runGame(kFlagsDone);
  // Two presses land in the same frame and a third comes half a second later. A second payment
  // would show as 920 instead of 520.
  tm().getRewardClaimTournament();
  tm().getRewardClaimTournament();
  runGame(0.5);
  tm().getRewardClaimTournament();  // the claim button is still shown until the reset ends
  runGame(1.0);
  EXPECT_EQ(gold(), 120 + 400);
  EXPECT_NEAR(store().getFloat(key::sonXpDegeri), xp + 0.05f, 1e-5);
  // These keys must all return to 0 together. If the match status outlived the running flag, for
  // instance, the next tournament would open on an old result.
  for (auto k :
       {key::is_in_tournament, key::tournamentMode, key::tournamentLastClickedGameRow, key::turnuvaReadymatch1Start,
        key::turnuvaReadymatch2Start, key::tournamentMatchStatus, key::whichTournament, key::sagAltKazanan,
        key::CountrySelected, key::currentCountry_id, key::oppCountryIds[0], key::oppCountryIds[1],
        key::oppCountryIds[2], key::tournament_firstMatch_Status, key::tournament_secondMatch_Status})
    EXPECT_EQ(stored(k), 0) << k;
  EXPECT_EQ(store().getString(key::currentCountry), "");
  // What stays: the game and the tier's completion.
  EXPECT_EQ(store().getString(key::lastSelectedTournamentGameName), "SUMOS");
  EXPECT_EQ(stored(key::tournament_Game_Id), 1);
  EXPECT_EQ(stored(key::tournamentCompletedOnce[0]), 1);
  EXPECT_FALSE(mc().inFixtureOpenFlag);
  EXPECT_FALSE(mc().getRewardButton->activeSelf());
  for (const auto& marker : mc().inProgressTournament) EXPECT_FALSE(marker->activeSelf());
}

TEST_F(TournamentTest, LeavingTheMenuWhileTheCoinsFlyPaysNothingMore) {
  // Tier 2 with a lost semi-final, so the prize is 50, starting from no gold.
  startWithBracket({2, 1, 0, 0, 0}, 0);
  mc().FixturStarting();
  runGame(kFlagsDone);
  tm().getRewardClaimTournament();
  // One step lets the claim get under way before the scene is replaced, which cuts off the 1.5 s
  // it would otherwise run.
  engine->step();
  ASSERT_TRUE(engine->loadSceneNow(0));
  runGame(1.5);
  EXPECT_EQ(gold(), 50);
  EXPECT_FALSE(mc().inFixtureOpenFlag);
  // The bracket is opened and claimed once more after the reload; the gold stays at 50, so the
  // first claim left nothing to collect.
  mc().FixturStarting();
  runGame(kFlagsDone);
  tm().getRewardClaimTournament();
  runGame(1.5);
  EXPECT_EQ(gold(), 50);
}

// ---- entering a tier ---------------------------------------------------------------------------------------

TEST_F(TournamentTest, AFeeEqualToTheGoldIsEnoughAndLeavesNothing) {
  // 250 is exactly the tier 1 fee, so the check has to accept equality.
  store().setInt(key::currentGold_, 250);
  mc().startTournament();
  mc().selectGame(tile(1));
  EXPECT_TRUE(mc().tournamentModePanelOpenFlag);
  EXPECT_EQ(text(mc().tournamentModeCurrentGameName), "SUMOS");
  tm().Tournament_1();
  EXPECT_EQ(gold(), 0);
  EXPECT_EQ(stored(key::is_in_tournament), 1);
  EXPECT_EQ(stored(key::whichTournament), 1);
  EXPECT_TRUE(mc().inSelectCountryOpenFlag);
  EXPECT_FALSE(mc().tournamentModePanelOpenFlag);
  // A running tier lights two markers: its own at index tier - 1, and index 3.
  EXPECT_TRUE(mc().inProgressTournament[0]->activeSelf());
  EXPECT_TRUE(mc().inProgressTournament[3]->activeSelf());
  EXPECT_FALSE(mc().inProgressTournament[1]->activeSelf());
}

TEST_F(TournamentTest, TheLevelGateAndTheFeeTurnAPlayerAwayWithoutTakingGold) {
  store().setInt(key::currentGold_, 499);
  mc().startTournament();
  mc().selectGame(tile(3));
  // Tier 3 is refused on level, and the panel names the level it needs, 8.
  tm().Tournament_3();
  EXPECT_TRUE(mc().inInsuffLevelOpenFlag);
  EXPECT_EQ(text(mc().LevelLevelAmounth), "LEVEL 8");
  EXPECT_EQ(text(mc().LevelLevelAmounthShad), "LEVEL 8");
  mc().inInsuffLevelPanelClose();
  mc().levelExpandedPanelClose();
  // Level 4 passes the tier 2 gate, so what stops the player now is the fee, which 499 does not
  // cover.
  store().setInt(key::sonLevelDegeri, 4);
  tm().Tournament_2();
  EXPECT_TRUE(mc().inInsuffGoldOpenFlag);
  EXPECT_EQ(gold(), 499);
  EXPECT_EQ(stored(key::is_in_tournament), 0);
  EXPECT_EQ(stored(key::tournamentMode), 1) << "the mode stays on";
}

TEST_F(TournamentTest, ARunningTournamentReopensWhereItStoodForNoFee) {
  startWithBracket({2, 1, 1, 0, 0}, 900);
  mc().startTournament();
  EXPECT_TRUE(mc().inFixtureOpenFlag);
  mc().FixturClose();
  store().setInt(key::tournamentMode, 1);
  // The tier 1 button is pressed while tier 2 is running. It reopens the running bracket, and the
  // stored tier stays 2 with no fee taken.
  tm().Tournament_1();
  EXPECT_TRUE(mc().inFixtureOpenFlag);
  EXPECT_EQ(gold(), 900);
  EXPECT_EQ(stored(key::whichTournament), 2);
}

// A stored "is_in_tournament" that is neither 0 nor 1: the mode button reopens it, a tier
// button does nothing and takes no fee.
TEST_F(TournamentTest, AnUnreadableRunningFlagReopensFromTheModeButtonAndStopsATierButton) {
  for (bool asText : {false, true}) {
    SCOPED_TRACE(asText ? "text" : "2");
    startWithBracket({2, 1, 1, 0, 0}, 900);
    if (asText) {
      store().setString(key::is_in_tournament, "yes");
    } else {
      store().setInt(key::is_in_tournament, 2);
    }
    mc().startTournament();
    EXPECT_TRUE(mc().inFixtureOpenFlag);
    mc().FixturClose();
    runGame(0.5);
    store().setInt(key::tournamentMode, 1);
    // With no country picked, a tier button that went on would show the country panel rather than
    // the bracket, so both panels are checked below.
    store().setInt(key::CountrySelected, 0);
    tm().Tournament_1();
    EXPECT_FALSE(mc().inFixtureOpenFlag);
    EXPECT_FALSE(mc().inSelectCountryOpenFlag);
    EXPECT_FALSE(mc().inInsuffGoldOpenFlag);
    EXPECT_EQ(gold(), 900);
    EXPECT_EQ(stored(key::whichTournament), 2);
    // The odd value is left in the store in its own type; reading it must not replace it with a
    // valid number.
    EXPECT_EQ(store().kindOf(key::is_in_tournament), asText ? eng::PrefsStore::Kind::String : eng::PrefsStore::Kind::Int);
  }
}

TEST_F(TournamentTest, ThePickedCountryDrawsThreeDifferentOpponents) {
  for (uint64_t s : {3u, 11u, 29u}) {
    seed = s;
    startWith([](eng::PrefsStore& p) {
      p.setInt(key::is_in_tournament, 1);
      p.setInt(key::whichTournament, 1);
    });
    mc().chooseCountryOpen();
    mc().pickCountry(find("ITA"));
    EXPECT_EQ(store().getString(key::currentCountry), "ITA");
    EXPECT_EQ(stored(key::CountrySelected), 1);
    EXPECT_EQ(stored(key::currentCountry_id), 10);
    // The set starts with Italy's own id, 10. Reaching size 4 after three inserts proves that the
    // opponents differ from one another and from the player.
    std::set<int> ids = {10};
    for (auto k : key::oppCountryIds) {
      int id = stored(k);
      EXPECT_GE(id, 0);
      EXPECT_LT(id, 16);
      ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 4u) << "seed " << s;
    EXPECT_FALSE(mc().inSelectCountryOpenFlag);
    EXPECT_TRUE(mc().inFixtureOpenFlag);
  }
}

// ---- launching a bracket match ------------------------------------------------------------------------------

TEST_F(TournamentTest, TheBracketStartOpensTheShopForOnePlayerEvenAfterADirectShopVisit) {
  startWithBracket({1, 0, 0, 0, 0});
  // The value a direct shop visit leaves behind. The bracket start has to put it back to 0.
  store().setInt(key::customizeInputMode, 1);
  mc().FixturStarting();
  runGame(1.1);
  mc().startTournament2();
  runGame(0.3);
  EXPECT_EQ(stored(key::customizeInputMode), 0);
  EXPECT_EQ(stored(key::playerCount), 1);
  EXPECT_EQ(stored(key::tournamentLastClickedGameRow), 1);
  EXPECT_TRUE(mc().blueCostimizeEnable);
  EXPECT_FALSE(mc().inFixtureOpenFlag);
  mc().startGameFULL2();
  EXPECT_TRUE(runUntil([&] { return sceneIs("Sumos"); }, 0.5));
  EXPECT_EQ(stored(key::turnuvaReadymatch1Start), 1);
  // The status moves on at launch, before any result exists. Until first is written as 1, the
  // bracket would read this state as a lost semi-final.
  EXPECT_EQ(stored(key::tournamentMatchStatus), 1);
}

TEST_F(TournamentTest, TheBracketShopClosedFromAnyOfItsTabsLeadsBackToTheBracket) {
  using MC = game::menu::MenuController;
  const std::pair<const char*, void (MC::*)()> tabs[] = {
      {"jerseys", &MC::spcToCustNumExecute_1}, {"hats", &MC::spcToCustNumExecute_2},
      {"classic hats", &MC::spcToCustNumExecute_3}, {"retro hats", &MC::spcToCustNumExecute_4}};
  for (const auto& [name, openTab] : tabs) {
    SCOPED_TRACE(name);
    startWithBracket({1, 0, 0, 0, 0});
    mc().FixturStarting();
    runGame(1.1);
    mc().startTournament2();
    runGame(0.3);
    (mc().*openTab)();
    runGame(0.1);
    ASSERT_TRUE(mc().blueCostimizeEnable);
    // Escape is pressed with a different tab open on each pass, since the way back must not depend
    // on the tab.
    pressKey(eng::KeyCode::Escape);
    runGame(0.5);
    EXPECT_FALSE(mc().blueCostimizeEnable);
    EXPECT_TRUE(mc().inFixtureOpenFlag);
    EXPECT_FALSE(mc().playerCountPanelOpenFlag);
    EXPECT_EQ(stored(key::tournamentMode), 1);
    EXPECT_EQ(stored(key::playerCount), 1);
    runGame(1.0);
    EXPECT_TRUE(mc().fiksturStartbuttonMatch1->activeSelf()) << "the semi-final can be started again";
  }
}

TEST_F(TournamentTest, TheTournamentLaunchLeavesTheBrowsedPicksUncommitted) {
  startWith([](eng::PrefsStore& s) {
    keep(s, Bracket{});
    // Jersey 3 is unlocked so that a lock cannot be the reason it stays uncommitted.
    s.setInt("formalarLockStatusBluePivot3", 0);  // bought earlier
  });
  mc().FixturStarting();
  runGame(1.1);
  mc().startTournament2();
  runGame(0.3);
  const int committed = stored(key::shopSlots[0].jersey);
  // If jersey 3 were already the committed one, the comparison after the launch would prove
  // nothing.
  ASSERT_NE(committed, 3);
  store().setInt(key::shopSlots[0].jerseyBrowsed, 3);
  mc().startGameFULL2();
  EXPECT_EQ(stored(key::shopSlots[0].jersey), committed);
  EXPECT_EQ(stored(key::shopSlots[0].jerseyBrowsed), 3);
  EXPECT_EQ(stored(key::tournamentMatchStatus), 1) << "the launch itself went ahead";
}

TEST_F(TournamentTest, TheOtherSemiFinalIsDrawnAtTheSemiFinalOnlyAndTheFinalKeepsIt) {
  std::set<int> drawn;
  // The loop counts with the fixture's own seed, so each start draws from a different one.
  for (seed = 1; seed <= 8; ++seed) {
    startWith([](eng::PrefsStore& p) { keep(p, Bracket{}); });
    store().setInt(key::tournamentMode, 1);
    store().setInt(key::tournamentLastClickedGameRow, 1);
    mc().startGameFULL2();
    const int semi = stored(key::sagAltKazanan);
    drawn.insert(semi);
    ASSERT_TRUE(engine->loadSceneNow(0));
    // The final is launched from a freshly loaded menu by writing the mode and row 2 directly,
    // without going through the bracket. The winner drawn at the semi-final must survive both the
    // reload and this launch.
    store().setInt(key::tournamentMode, 1);
    store().setInt(key::tournamentLastClickedGameRow, 2);
    mc().startGameFULL2();
    EXPECT_EQ(stored(key::sagAltKazanan), semi) << "seed " << seed;
    EXPECT_EQ(stored(key::tournamentMatchStatus), 2);
  }
  // Eight seeds have to produce both values, which rules out a draw that is stuck on one side.
  EXPECT_EQ(drawn.size(), 2u) << "either semi-finalist can win";
}

TEST_F(TournamentTest, ALaunchWithoutAGameWritesNoResult) {
  startWithBracket({});
  // Game id 0 stands for no game. Had the status still moved to 1, the bracket would show a
  // semi-final lost that was never played.
  store().setInt(key::tournament_Game_Id, 0);
  store().setInt(key::tournamentMode, 1);
  store().setInt(key::tournamentLastClickedGameRow, 1);
  mc().startGameFULL2();
  runGame(0.2);
  EXPECT_TRUE(sceneIs("Menu"));
  EXPECT_EQ(stored(key::tournamentMatchStatus), 0);
  EXPECT_EQ(stored(key::turnuvaReadymatch1Start), 0);
}

TEST_F(TournamentTest, CancellingBeforeATierPutsTheMenuBack) {
  mc().startTournament();
  EXPECT_TRUE(mc().tournamentMode_CancelButton->activeSelf());
  EXPECT_FALSE(mc().championShipModeButton->activeSelf());
  mc().selectGame(tile(2));
  mc().tournamentModePanelOut2();
  // Time for the panel to finish closing before the buttons and the scroll bar are read.
  runGame(0.6);
  EXPECT_EQ(stored(key::tournamentMode), 0);
  EXPECT_FALSE(mc().tournamentModePanelOpenFlag);
  EXPECT_TRUE(mc().championShipModeButton->activeSelf());
  EXPECT_TRUE(mc().tournamentModeButton->activeSelf());
  EXPECT_FALSE(mc().tournamentMode_CancelButton->activeSelf());
  EXPECT_NEAR(mc().scrollBarValue(), 0.135f, 1e-4);
}

}  // namespace
