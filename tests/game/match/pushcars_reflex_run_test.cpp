// PushCars, Reflex and Run matches played headless: the bots play a solo match to its end
// panel with the human idle, the award and the played counters land once, and the things two
// pawns can reach in one physics step (the finish line, a fish, the leading trigger) count once.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/media/animator.h"
#include "engine/physics/physics.h"
#include "engine/ui/floating_text.h"
#include "engine/ui/widgets.h"
#include "game/minigames/onebutton/push_cars_controller.h"
#include "game/minigames/onebutton/reflex_controller.h"
#include "game/minigames/onebutton/run_controller.h"
#include "tests/game/match/match_fixture.h"

namespace {

using game::match::GameController;
using game::match::PawnFamily;
using game::onebutton::PushCarsController;
using game::onebutton::ReflexController;
using game::onebutton::RunController;
using matchtest::HandOff;
using matchtest::MatchTest;

// One row per game. The gold is compared with the whole stored total rather than with a
// difference, so it holds only while a match starts from a store without gold.
struct SoloCase {
  const char* game;
  PawnFamily family;
  std::string_view playedCounter;
  int gold;
  double bound;  // game seconds from the load to the end panel
};

// Each row boots a new engine, which frees the last one with its scene and store. The counters
// therefore read 1 in every row, and a controller reference must not outlive its pass of the loop.
TEST_F(MatchTest, BotsPlayASoloMatchToItsEndAndItPaysOnce) {
  const SoloCase cases[] = {
      {"PushCars", PawnFamily::Push, key::pushCarsPlayedCount, 15, 60},
      {"Reflex", PawnFamily::Reflex, key::reflexPlayedCount, 25, 100},
      {"Run", PawnFamily::Run, key::runPlayedCount, 25, 100},
  };
  for (const SoloCase& c : cases) {
    SCOPED_TRACE(c.game);
    GameController& gc = startAfterMenu({c.game, 1});
    // The bound also covers the countdown, because the clock is already running when the scene has
    // loaded.
    ASSERT_TRUE(runUntil([&] { return gc.endgamePanel->activeInHierarchy(); }, c.bound));
    // A banner counts as shown only within half a unit of its resting height, so the slide has to
    // finish before it is read. An empty name would mean that none, or more than one, had come in.
    runFor(1.2);
    const std::string banner = bannerShown();
    EXPECT_NE(banner, "");
    EXPECT_NE(banner, "BlueWins") << "the idle human never wins";
    EXPECT_EQ(storedInt(key::currentGold_), c.gold);
    EXPECT_NEAR(engine->prefs().getFloat(key::sonXpDegeri), 0.25f + 0.05f, 1e-5);
    EXPECT_EQ(storedInt(key::playedGameCount), 1);
    EXPECT_EQ(storedInt(c.playedCounter), 1);
    // The bots play on or stand still; nothing is paid again.
    runFor(5);
    EXPECT_EQ(storedInt(key::currentGold_), c.gold);
    EXPECT_EQ(storedInt(c.playedCounter), 1);
    EXPECT_EQ(bannerShown(), banner);
  }
}

// Index 0 of pawnShown is seat 1. The last row is a solo match: one player, yet all four pawns
// stay because bots take the other seats.
struct SeatsCase {
  const char* game;
  PawnFamily family;
  int players;
  std::array<bool, 4> pawnShown;
};

TEST_F(MatchTest, TheSeatsNobodyPlaysLeaveWithTheirPawnsAndControls) {
  const SeatsCase cases[] = {
      {"PushCars", PawnFamily::Push, 2, {true, true, false, false}},
      {"PushCars", PawnFamily::Push, 3, {true, true, true, false}},
      {"Reflex", PawnFamily::Reflex, 2, {true, true, false, false}},
      {"Run", PawnFamily::Run, 3, {true, true, true, false}},
      {"Run", PawnFamily::Run, 1, {true, true, true, true}},
  };
  for (const SeatsCase& c : cases) {
    SCOPED_TRACE(std::string(c.game) + ", " + std::to_string(c.players) + " players");
    GameController& gc = start({c.game, c.players});
    engine->step(1);
    const auto seats = gc.pawns(c.family);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(seats[i]->gameObject().activeInHierarchy(), c.pawnShown[i]) << "seat " << i + 1;
      // The seat's control and its key frame go with it; a bot's control stays in sight.
      eng::GameObject* control = seats[i]->tankControlButton.get();
      // The control is reached through its pawn because a lookup by name would miss a hidden one.
      // With two players seat 3 expects false || false, so it is hidden; with one player every
      // seat's control is expected in sight.
      EXPECT_EQ(control->activeInHierarchy(), c.pawnShown[i] || c.players == 1) << "seat " << i + 1;
      // Reflex keeps a score a seat, and it goes too (Find sees active objects only).
      if (c.family == PawnFamily::Reflex) {
        EXPECT_EQ(eng::GameObject::Find("ScorePanel_" + std::to_string(i + 1)) != nullptr, c.pawnShown[i])
            << "seat " << i + 1;
      }
    }
  }
}

TEST_F(MatchTest, RunnersCrouchThroughTheCountdownAndSetOffAtGo) {
  GameController& gc = start({"Run", 2});
  auto& blue = pawnAs<RunController>(PawnFamily::Run, 1);
  // The animator is checked for null first, so the wait can begin before the runner has one. The
  // 2.5 seconds end the wait if no crouch comes.
  ASSERT_TRUE(runUntil([&] { return blue.a && blue.a->GetBool("Crouch_b"); }, 2.5));
  EXPECT_FALSE(gc.GAMESTARTED_);
  // Seats 3 and 4 have no player in this match, yet they crouch with the rest; only setting off
  // tells them apart, further down.
  for (int seat = 1; seat <= 4; ++seat) EXPECT_TRUE(pawnAs<RunController>(PawnFamily::Run, seat).a->GetBool("Crouch_b"));
  untilGo();
  engine->step(1);
  for (int seat = 1; seat <= 2; ++seat) {
    auto& r = pawnAs<RunController>(PawnFamily::Run, seat);
    EXPECT_FALSE(r.a->GetBool("Crouch_b")) << seat;
    EXPECT_TRUE(r.startRunGame) << seat;
  }
  EXPECT_FALSE(pawnAs<RunController>(PawnFamily::Run, 3).startRunGame) << "nobody plays seat 3";
  // The course runs towards lower x. The camera waits about a second after "GO", so 1.3 seconds
  // leave roughly 0.3 of travel, which must cover more than 2 units.
  const float camera = gc.runCamera->transform().position().x;
  runFor(1.3);
  EXPECT_LT(gc.runCamera->transform().position().x, camera - 2) << "the camera sets off a second later";
}

// ---- PushCars: the finish line --------------------------------------------------------------------

TEST_F(MatchTest, TwoCarsOverTheLineInOneStepMakeOneWinnerAndTheLosersFall) {
  GameController& gc = start({"PushCars", 4});
  // Read after the load, since start() makes a new store; the award is then checked as a
  // difference.
  const int gold = storedInt(key::currentGold_);
  untilGo();
  eng::GameObject* line = eng::GameObject::Find("EndLine_");
  // Both cars are put on the line before the engine steps, so one physics step meets both. Each
  // keeps its own z and with it its lane.
  for (int seat : {2, 4}) {
    eng::GameObject& car = *pawnAs<PushCarsController>(PawnFamily::Push, seat).thisPushCar;
    car.transform().setPosition({line->transform().position().x, 0, car.transform().position().z});
  }
  engine->step(1);
  ASSERT_TRUE(gc.pushCarsGameOver);
  // Crowns are counted, not just looked for: with two of them, winner would hold the higher seat
  // and hide the double win. The checks below rely on the count being exactly 1.
  int winner = 0, crowns = 0;
  for (int seat = 1; seat <= 4; ++seat)
    if (eng::Transform* crown = pawnAs<PushCarsController>(PawnFamily::Push, seat).thisPushCar->transform().Find("WinnerText");
        crown->gameObject().activeSelf()) {
      ++crowns;
      winner = seat;
    }
  ASSERT_EQ(crowns, 1);
  // Either car may be handled first within the step, so the test accepts both and derives the
  // banner from the seat that won.
  EXPECT_TRUE(winner == 2 || winner == 4);
  runFor(2.2);
  EXPECT_EQ(bannerShown(), winner == 2 ? "RedWins" : "YellowWins");
  EXPECT_EQ(storedInt(key::currentGold_), gold + 15);
  EXPECT_EQ(storedInt(key::pushCarsPlayedCount), 1);
  // The losers are the pushers' own characters, lying down; the winner jumps.
  for (int seat = 1; seat <= 4; ++seat) {
    eng::Animator& a = *pawnAs<PushCarsController>(PawnFamily::Push, seat).a;
    EXPECT_EQ(a.GetBool("Death_b"), seat != winner) << seat;
    // The jump is waited for, not read at one instant. This moves the clock on, so seats after the
    // winner are checked up to 2.2 seconds later.
    if (seat == winner) { EXPECT_TRUE(runUntil([&] { return a.GetBool("Jump_b"); }, 2.2)); }
  }
}

// The fishers of the seats played spread over the whole row four would take, evenly, so two
// do not stand on one half of the bank.
TEST_F(MatchTest, ReflexFishersPlayedSpreadEvenlyOverTheFourSeatsRow) {
  // Filled on the first pass, where one player means bots in the other seats and so the full row.
  // The 1 must stay first in the list, or the later passes would compare with an empty row.
  std::vector<float> four;
  for (int players : {1, 2, 3}) {
    SCOPED_TRACE(std::to_string(players) + " players");
    GameController& gc = start({"Reflex", players});
    engine->step(1);
    std::vector<float> xs;
    for (auto* seat : gc.pawns(PawnFamily::Reflex))
      if (seat->gameObject().activeInHierarchy()) xs.push_back(seat->transform().position().x);
    ASSERT_EQ(xs.size(), players == 1 ? 4u : size_t(players));
    // Sorted by place, so the gaps are measured between neighbours whatever order the seats stand
    // in.
    std::sort(xs.begin(), xs.end());
    if (players == 1) four = xs;
    EXPECT_NEAR(xs.front(), four.front(), 0.01f);
    EXPECT_NEAR(xs.back(), four.back(), 0.01f);
    // Compares each gap with the next one. Four fishers give two comparisons and three give one;
    // two give none, so for them only the ends of the row are checked.
    for (size_t i = 1; i + 1 < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], xs[i + 1] - xs[i], 0.01f);
  }
}

// ---- Reflex: one fish, caught once ------------------------------------------------------------------

TEST_F(MatchTest, TwoStrikesOnOneFishInTheSameStepScoreOnce) {
  GameController& gc = start({"Reflex", 4});
  untilGo();
  ASSERT_TRUE(runUntil([&] { return gc.canFishCatchable || gc.canFishCatchable2; }, 10));
  // The two flags stand for catches of different worth, 1 point or minus 2. Either will do here,
  // so the expected score follows whichever came up first.
  const int points = gc.canFishCatchable ? 1 : -2;
  auto& red = pawnAs<ReflexController>(PawnFamily::Reflex, 2);
  auto& green = pawnAs<ReflexController>(PawnFamily::Reflex, 3);
  // Both strikes are called directly with no step between them, and their effects are read at
  // once. Red goes first, so Red must take the fish and clear the flag before Green strikes.
  red.moveTank();
  green.moveTank();
  EXPECT_EQ(gc.reflex2_Score, points);
  EXPECT_EQ(gc.reflex3_Score, 0) << "the fish was gone";
  EXPECT_EQ(red.currentAmmoCount, 4);
  EXPECT_EQ(green.currentAmmoCount, 4) << "a strike at nothing still costs a shot";
  EXPECT_FALSE(gc.canFishCatchable || gc.canFishCatchable2);
}

// ---- Run: the leading trigger, the trailing trigger, the draw -------------------------------------------

TEST_F(MatchTest, TwoRunnersAtTheLeadingTriggerInOneStepMakeOneWinner) {
  GameController& gc = start({"Run", 4});
  const int gold = storedInt(key::currentGold_);
  untilGo();
  engine->step(2);
  // Higher x is further back on the course, so the leading trigger lies at the low end. Both
  // runners get this x and z 0, and one step meets them together.
  const float lead = gc.winTriggerAnchor->transform().position().x;
  for (int seat : {3, 4}) {
    auto& r = pawnAs<RunController>(PawnFamily::Run, seat);
    r.transform().setPosition({lead, r.transform().position().y, 0});
  }
  engine->step(1);
  ASSERT_TRUE(gc.runGameInstaWin);
  const std::string first = gc.runGameInstaWinName;
  ASSERT_TRUE(first == "Green" || first == "Yellow");
  // The win is recorded in the step of the contact, while the match may end a little later. The
  // name is compared again afterwards to show that the second runner did not overwrite it.
  ASSERT_TRUE(runUntil([&] { return gc.runGameOver; }, 0.2));
  EXPECT_EQ(gc.runGameInstaWinName, first);
  const int winner = first == "Green" ? 3 : 4;
  for (int seat = 1; seat <= 4; ++seat) {
    auto& r = pawnAs<RunController>(PawnFamily::Run, seat);
    EXPECT_EQ(r.a->GetBool("Jump_b"), seat == winner) << seat;
    // All four seats are played here, so the three who lost must still be running after the match
    // is decided.
    EXPECT_EQ(r.startRunGame, seat != winner) << "only the winner stops";
  }
  runFor(2.2);
  EXPECT_EQ(bannerShown(), first + "Wins");
  EXPECT_EQ(storedInt(key::currentGold_), gold + 25);
  EXPECT_EQ(storedInt(key::runPlayedCount), 1);
}

TEST_F(MatchTest, ARunnerTheCameraLeavesBehindIsOutAndTheLastOneWins) {
  GameController& gc = start({"Run", 2});
  untilGo();
  auto& blue = pawnAs<RunController>(PawnFamily::Run, 1);
  // Long enough for the camera to have set off, which it does about a second after "GO".
  runFor(1.5);
  // Blue falls back to where the trailing trigger follows the camera.
  const float behind = gc.deadTriggerAnchor->transform().position().x;
  // One unit past the trigger on the side the runners come from: with the trigger at x 10, Blue
  // would stand at 11.
  blue.transform().setPosition({behind + 1, blue.transform().position().y, 0});
  engine->step(1);
  ASSERT_FALSE(blue.runActive);
  EXPECT_FALSE(blue.startRunGame);
  EXPECT_FALSE(blue.m_Rigidbody->isKinematic()) << "it just stops";
  EXPECT_NEAR(blue.m_Rigidbody->velocity().magnitude(), 0, 1e-3);
  EXPECT_FALSE(blue.a->GetBool("Death_b"));
  // An eliminated seat's control stays in the scene but stops taking touches and fades almost
  // away, and the seat's own fail mark, index 0 for seat 1, comes up.
  EXPECT_FALSE(blue.tankControlButton->GetComponent<eng::BoxCollider>()->enabled());
  EXPECT_FLOAT_EQ(blue.tankControlButton->GetComponent<eng::UISprite>()->color.a, 0.07f);
  EXPECT_TRUE(gc.failIndicators[0]->GetComponent<eng::UIWidget>()->enabled());
  // With two players, Blue's exit leaves Red alone, and that ends the match without anyone
  // reaching the leading trigger.
  ASSERT_TRUE(runUntil([&] { return gc.runGameOver; }, 0.2));
  runFor(2.2);
  EXPECT_EQ(bannerShown(), "RedWins");
}

// The camera goes on without a runner who is out: its name goes off the screen with it, not
// kept at the edge, while the names of those still running stay up.
TEST_F(MatchTest, ARunnerLeftBehindTakesItsNameOffTheScreen) {
  GameController& gc = start({"Run", 1});
  untilGo();
  auto& blue = pawnAs<RunController>(PawnFamily::Run, 1);
  runFor(1.5);
  const float behind = gc.deadTriggerAnchor->transform().position().x;
  blue.transform().setPosition({behind + 1, blue.transform().position().y, 0});
  runFor(2);
  ASSERT_FALSE(blue.runActive);
  // The name is not part of the runner's own objects: the follower on its "Floatag" child leads to
  // the widget that draws it.
  auto name = [&](int seat) {
    auto& runner = pawnAs<RunController>(PawnFamily::Run, seat);
    return runner.transform().Find("Floatag")->gameObject().GetComponent<eng::FloatingTextFollower>()->widget();
  };
  ASSERT_NE(name(1), nullptr);
  EXPECT_FALSE(name(1)->showsAnything());
  // Bots may have dropped out by themselves in these seconds, so only seats still running are held
  // to showing a name.
  for (int seat = 2; seat <= 4; ++seat)
    if (pawnAs<RunController>(PawnFamily::Run, seat).runActive) {
      EXPECT_TRUE(name(seat)->showsAnything()) << seat;
    }
}

TEST_F(MatchTest, RunnersOutInTheSameFrameDrawAndNobodyJumps) {
  GameController& gc = start({"Run", 2});
  untilGo();
  runFor(1.5);
  ASSERT_TRUE(gc.runCamTween.active());
  // Both are stopped between two frames, so the next one finds no runner left. With a step in
  // between, the first exit would make the other the winner.
  for (int seat : {1, 2}) pawnAs<RunController>(PawnFamily::Run, seat).stopTank();
  engine->step(1);
  ASSERT_TRUE(gc.runGameOver);
  runFor(2.2);
  EXPECT_EQ(bannerShown(), "DrawWins");
  for (int seat = 1; seat <= 4; ++seat) EXPECT_FALSE(pawnAs<RunController>(PawnFamily::Run, seat).a->GetBool("Jump_b"));
  EXPECT_FALSE(gc.runCamTween.active()) << "the camera stops";
}

TEST_F(MatchTest, ARunOverInItsFirstSecondKeepsTheCameraStill) {
  GameController& gc = start({"Run", 2});
  untilGo();
  // Two frames after "GO" the camera is still in its one-second wait, so the match ends before the
  // course has moved.
  engine->step(2);
  for (int seat : {1, 2}) pawnAs<RunController>(PawnFamily::Run, seat).stopTank();
  engine->step(1);
  ASSERT_TRUE(gc.runGameOver);
  const eng::Vector3 at = gc.runCamera->transform().position();
  // Runs well past the moment the camera would have set off, so a start left pending would show as
  // movement.
  runFor(3);
  EXPECT_EQ(bannerShown(), "DrawWins");
  EXPECT_FALSE(gc.runCamTween.active()) << "the course never sets off after the end";
  EXPECT_NEAR(gc.runCamera->transform().position().x, at.x, 1e-3);
}

}  // namespace
