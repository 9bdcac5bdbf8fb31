// Tournaments: the tiers' fees and gates, the opponents, the prizes from the tier and outcome
// once per tournament, the bracket's routines ending with it, an abandoned match.
#include "tests/game/soccer/career/career_fixture.h"

#include <array>

#include "engine/physics/colliders.h"
#include "engine/ui/widgets.h"
#include "game/soccer/career/tournament_rules.h"

namespace soccer_test {

namespace {

struct Decided {
  int status, first, second;  // "tournamentMatchStatus" and the two match results
};
// A tournament of that tier left at that point, its country picked.
void storeTournament(int tier, Decided d) {
  eng::Prefs::SetInt(key::is_in_tournament, 1);
  eng::Prefs::SetInt(key::whichTournament, tier);
  eng::Prefs::SetInt(key::CountrySelected, 1);
  eng::Prefs::SetString(key::currentCountry, "BRA");
  for (size_t k = 0; k < 3; ++k) eng::Prefs::SetInt(key::oppCountryIds[k], static_cast<int>(k) + 1);
  eng::Prefs::SetInt(key::tournamentMatchStatus, d.status);
  eng::Prefs::SetInt(key::tournament_firstMatch_Status, d.first);
  eng::Prefs::SetInt(key::tournament_secondMatch_Status, d.second);
}

}  // namespace

class Tournaments : public CareerScene {
 protected:
  void SetUp() override {
    CareerScene::SetUp();
    runGame(0.6);
  }
  // The first tier entered as Italy, its semi-final kicked off and paused.
  void pauseTheSemiFinal() {
    setGold(100);
    callMain("tournament_1");
    callMain("pickCountry", eng::Arg(eng::GameObject::Find("ITA")));
    runGame(1.5);
    callMain("fiksturstartmatch1");
    roadToKickOff();
    callMain("stopFunction");
  }
};

TEST_F(Tournaments, TierButtonsTakeTheFeeOnlyWithEnoughGoldAndTheTierBelowWon) {
  using P = bool game::soccer::MainScript::*;
  struct Row {
    int tier, gold;
    bool belowWon, entered;
    P panel;  // the panel that opens instead, or null
  };
  const Row rows[] = {
      {1, 100, false, true, nullptr},
      {1, 99, false, false, &game::soccer::MainScript::insufficientGoldOpenFlag},
      {2, 300, true, true, nullptr},
      {2, 5000, false, false, &game::soccer::MainScript::inNeedCompleteAmateur},
      {3, 799, true, false, &game::soccer::MainScript::insufficientGoldOpenFlag},
      {3, 800, false, false, &game::soccer::MainScript::inNeedCompleteSenior},
      {3, 800, true, true, nullptr},
  };
  for (const Row& r : rows) {
    load();
    runGame(0.6);
    setGold(r.gold);
    if (r.tier > 1) eng::Prefs::SetInt(key::tournamentCompletedOnce[static_cast<size_t>(r.tier - 2)], r.belowWon ? 1 : 0);
    ASSERT_TRUE(callMain(("tournament_" + std::to_string(r.tier)).c_str()));
    const int fee = game::soccer::soccerTier(r.tier)->fee;
    SCOPED_TRACE("tier " + std::to_string(r.tier) + " with " + std::to_string(r.gold));
    EXPECT_EQ(gold(), r.entered ? r.gold - fee : r.gold);
    EXPECT_EQ(eng::Prefs::GetInt(key::is_in_tournament), r.entered ? 1 : 0);
    EXPECT_EQ(main->inSelectCountryOpenFlag, r.entered);
    if (r.panel) {
      EXPECT_TRUE(main->*r.panel);
    }
  }
  // While tier 2 runs, only its button takes touches.
  load();
  runGame(0.6);
  storeTournament(2, {0, 0, 0});
  callMenu("playerTournamentMode");
  const eng::Ref<eng::GameObject>* cups[] = {&main->cup1, &main->cup2, &main->cup3};
  for (int t = 0; t < 3; ++t) {
    EXPECT_EQ((*cups[t])->GetComponent<eng::BoxCollider>()->enabled(), t == 1) << t;
    EXPECT_FLOAT_EQ((*cups[t])->GetComponent<eng::UISprite>()->color.a, t == 1 ? 1.0f : 0.3f) << t;
  }
}

// A tier whose gate is shut shows its lock until the tier below is won; a card that takes
// no touch now is veiled, so neither looks like an open tier.
TEST_F(Tournaments, TheTierScreenShowsWhichTiersAreLockedOrClosed) {
  struct Row {
    const char* what;
    int amateurWon, seniorWon, running;  // the two gates, the tier under way (0: none)
    std::array<bool, 3> locked, veiled;
  };
  const Row rows[] = {
      {"a new player", 0, 0, 0, {false, true, true}, {false, true, true}},
      {"amateur won", 1, 0, 0, {false, false, true}, {false, false, true}},
      {"both won", 1, 1, 0, {false, false, false}, {false, false, false}},
      {"both won, senior under way", 1, 1, 2, {false, false, false}, {true, false, true}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    load();
    runGame(0.6);
    eng::Prefs::SetInt(key::tournamentCompletedOnce[0], r.amateurWon);
    eng::Prefs::SetInt(key::tournamentCompletedOnce[1], r.seniorWon);
    if (r.running) storeTournament(r.running, {0, 0, 0});
    callMenu("playerTournamentMode");
    const eng::Ref<eng::GameObject>* cups[] = {&main->cup1, &main->cup2, &main->cup3};
    for (size_t t = 0; t < 3; ++t) {
      auto shows = [&](const char* child) {
        eng::Transform* c = (*cups[t])->transform().Find(child);
        return c && c->gameObject().activeInHierarchy();
      };
      EXPECT_EQ(shows("Locked"), r.locked[t]) << "tier " << t + 1;
      EXPECT_EQ(shows("Veil"), r.veiled[t]) << "tier " << t + 1;
    }
  }
}

// The bracket's purse shows the gold held when it opens, and a claim's prize lands in it.
TEST_F(Tournaments, TheBracketsPurseShowsTheGoldAsItOpensAndAfterAClaim) {
  storeTournament(1, {1, 0, 0});  // a lost semi-final: 25 to claim
  setGold(430);
  callMain("tournament_1");
  auto purse = [] { return eng::GameObject::Find("bracketGold")->GetComponent<eng::UILabel>()->text(); };
  EXPECT_EQ(purse(), "430");
  runGame(7.5);  // the flags reach the cup, the claim shows
  ASSERT_TRUE(main->getRewardButton->activeSelf());
  callMain("getRewardClaimTournament");
  EXPECT_EQ(purse(), "455");
}

TEST_F(Tournaments, TheThreeOpponentsDifferFromEachOtherAndThePlayer) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    load(seed);
    runGame(0.6);
    setGold(100);
    callMain("tournament_1");
    callMain("pickCountry", eng::Arg(eng::GameObject::Find("GER")));
    const int player = eng::Prefs::GetInt(key::currentCountry_id);
    EXPECT_EQ(main->countriesIOC[static_cast<size_t>(player)], "GER");
    std::array<int, 3> o{};
    for (size_t k = 0; k < 3; ++k) o[k] = eng::Prefs::GetInt(key::oppCountryIds[k]);
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_NE(o[k], player);
      EXPECT_GE(o[k], 0);
      EXPECT_LT(o[k], 16);
      EXPECT_NE(o[k], o[(k + 1) % 3]);
    }
  }
}

// Each decided outcome pays its tier's prize on the bracket and after the match alike, once;
// the amount comes from the table, not from what a label happens to show.
TEST_F(Tournaments, APrizeComesFromTheTierAndOutcomeAndIsPaidOnce) {
  struct Outcome {
    Decided keys;
    game::soccer::TournamentEnd end;
    const char* afterMatchClaim;
  };
  const Outcome outcomes[] = {
      {{1, 0, 0}, game::soccer::TournamentEnd::LostSemiFinal, "getRewardAfterFirstLose"},
      {{2, 1, 1}, game::soccer::TournamentEnd::WonFinal, "getRewardAfterSecondWin"},
      {{2, 1, 0}, game::soccer::TournamentEnd::LostFinal, "getRewardAfterSecondLose"},
  };
  const int prizes[3][3] = {{25, 250, 100}, {60, 600, 300}, {200, 1500, 800}};
  for (int tier = 1; tier <= 3; ++tier)
    for (size_t o = 0; o < 3; ++o)
      for (const char* claim : {"getRewardClaimTournament", outcomes[o].afterMatchClaim}) {
        load();
        runGame(0.6);
        storeTournament(tier, outcomes[o].keys);
        main->getRewardText->setText("99999");
        main->afterrewCount1->setText("oops");
        callMain("FixturStarting");
        SCOPED_TRACE(std::string(claim) + " tier " + std::to_string(tier) + " outcome " + std::to_string(o));
        EXPECT_EQ(main->getRewardText->text(), std::to_string(prizes[tier - 1][o]));
        ASSERT_TRUE(callMain(claim));
        EXPECT_EQ(gold(), prizes[tier - 1][o]);
        EXPECT_EQ(eng::Prefs::GetInt(key::is_in_tournament), 0);
        // Again at once, after the gate reopens, and on the other button.
        callMain(claim);
        runGame(3.5);
        callMain(claim);
        callMain("getRewardClaimTournament");
        callMain(outcomes[o].afterMatchClaim);
        EXPECT_EQ(gold(), prizes[tier - 1][o]);
        EXPECT_EQ(eng::Prefs::GetInt(key::tournamentCompletedOnce[static_cast<size_t>(tier - 1)]),
                  outcomes[o].end == game::soccer::TournamentEnd::WonFinal ? 1 : 0);
      }
}

TEST_F(Tournaments, NothingIsPaidBeforeTheTournamentIsDecided) {
  for (Decided d : {Decided{0, 0, 0}, Decided{1, 1, 0}}) {
    load();
    runGame(0.6);
    storeTournament(1, d);
    for (const char* claim : {"getRewardClaimTournament", "getRewardAfterFirstLose", "getRewardAfterSecondWin"}) {
      callMain(claim);
      runGame(3.5);
    }
    EXPECT_EQ(gold(), 0) << d.status;
    EXPECT_EQ(eng::Prefs::GetInt(key::is_in_tournament), 1);
  }
}

// The flags of a finished tournament climb for 7 s before the claim button shows; closing
// the bracket ends them, so none shows it on a closed bracket or early on the next opening.
TEST_F(Tournaments, ClosingTheBracketStopsItsRoutines) {
  storeTournament(1, {2, 1, 1});
  callMain("FixturStarting");
  runGame(2);
  callMain("FixturClose");
  runGame(6);
  EXPECT_FALSE(main->getRewardButton->activeSelf());
  callMain("FixturStarting");
  runGame(5);
  EXPECT_FALSE(main->getRewardButton->activeSelf());
  ASSERT_TRUE(runUntil([&] { return main->getRewardButton->activeSelf(); }, 3));
  // The semi-final's start button too.
  load();
  runGame(0.6);
  storeTournament(1, {0, 0, 0});
  callMain("FixturStarting");
  callMain("FixturClose");
  callMain("FixturOpen");
  runGame(2);
  EXPECT_FALSE(main->fiksturStartbuttonMatch1->activeSelf());
}

// Staying in a paused tournament match: the question closes while the clock stands, so it
// cannot take the touches meant for the pause panel behind it.
TEST_F(Tournaments, TheLeaveQuestionClosedDuringThePauseSwitchesOff) {
  pauseTheSemiFinal();
  ASSERT_EQ(eng::Time::timeScale(), 0);
  callMain("returnMenuinGame");
  ASSERT_TRUE(main->tournamentSurePanel->activeSelf());
  engine->runFor(0.5);
  callMain("tournamentSureQuitClose");
  engine->runFor(0.5);
  EXPECT_EQ(eng::Time::timeScale(), 0) << "still paused";
  EXPECT_FALSE(main->tournamentSurePanel->activeSelf());
  // Asked again and kept open: a quick reopen is not switched off by the last close.
  callMain("returnMenuinGame");
  callMain("tournamentSureQuitClose");
  callMain("returnMenuinGame");
  engine->runFor(0.5);
  EXPECT_TRUE(main->tournamentSurePanel->activeSelf());
  EXPECT_TRUE(main->matchRunning());
}

// Leaving a semi-final for the menu keeps the tournament; the bracket then shows it lost and
// its prize can be claimed.
TEST_F(Tournaments, AnAbandonedSemiFinalShowsAsLostAndPaysItsPrize) {
  pauseTheSemiFinal();
  callMain("returnMenuinGame");
  EXPECT_TRUE(main->tournamentSureQuitFlag);
  callMain("tournamentSureQuitCloseLEAVEGAME");
  runGame(1);
  EXPECT_FALSE(main->matchRunning());
  EXPECT_EQ(eng::Prefs::GetInt(key::isThisTournamentMatch), 0);
  EXPECT_EQ(eng::Prefs::GetInt(key::is_in_tournament), 1);
  callMain("tournament_1");
  EXPECT_TRUE(main->inFixtureOpenFlag);
  EXPECT_EQ(main->getRewardText->text(), "25");
  ASSERT_TRUE(runUntil([&] { return main->getRewardButton->activeSelf(); }, 8));
  callMain("getRewardClaimTournament");
  EXPECT_EQ(gold(), 25);
  runGame(1.5);
  EXPECT_FALSE(main->inFixtureOpenFlag);
}

}  // namespace soccer_test
