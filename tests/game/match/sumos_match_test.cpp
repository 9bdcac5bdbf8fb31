// Sumos matches played headless: the countdown, the seats of each player count, the rounds,
// the end sequence and its rewards, the clock, pause, restarts and the championship.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <string>

#include "engine/physics/colliders.h"
#include "engine/ui/controls.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/widgets.h"
#include "tests/fixtures/engine_fixture.h"
#include "game/core/tuning_array.h"
#include "tests/game/match/match_fixture.h"

namespace {

using game::match::GameController;
using matchtest::HandOff;
using matchtest::MatchTest;

eng::GameObject* find(const char* name) { return eng::GameObject::Find(name); }

// Returns -1 when the object or its widget is missing, so that a lost object fails both the check
// for 0 and the check for above 0.
float alphaOf(eng::GameObject* g) {
  auto* w = g ? g->GetComponent<eng::UIWidget>() : nullptr;
  return w ? w->alpha() : -1;
}

// The middle of where two buttons' touch areas overlap, in UI units, if they do.
std::optional<eng::Vector2> overlapOf(const eng::GameObject& a, const eng::GameObject& b) {
  // Takes the object's position as the centre of its collider and the size as it stands, without
  // scale or offset. Both objects must have a BoxCollider, as the pointer is used unchecked.
  auto box = [](const eng::GameObject& g) {
    const eng::Vector3 p = g.transform().position(), half = g.GetComponent<eng::BoxCollider>()->size * 0.5f;
    return std::pair{eng::Vector2{p.x - half.x, p.y - half.y}, eng::Vector2{p.x + half.x, p.y + half.y}};
  };
  const auto [aLo, aHi] = box(a);
  const auto [bLo, bHi] = box(b);
  // The overlap runs from the greater of the lower corners to the lesser of the upper ones: spans
  // 0 to 10 and 6 to 20 share 6 to 10, with the middle at 8.
  const eng::Vector2 lo{std::max(aLo.x, bLo.x), std::max(aLo.y, bLo.y)};
  const eng::Vector2 hi{std::min(aHi.x, bHi.x), std::min(aHi.y, bHi.y)};
  // The comparison is strict, so boxes that merely share an edge do not count as overlapping and
  // no point is returned.
  if (!(lo.x < hi.x && lo.y < hi.y)) return std::nullopt;
  return (lo + hi) * 0.5f;
}

std::string labelOf(const char* name) {
  eng::GameObject* g = find(name);
  auto* l = g ? g->GetComponent<eng::UILabel>() : nullptr;
  return l ? l->text() : "<none>";
}

// ---- the start ----------------------------------------------------------------------------------

TEST_F(MatchTest, CountdownOpensTheMatchOnItsTimeline) {
  GameController& gc = start();
  engine->step(1);
  EXPECT_TRUE(gc.isAI);  // one human: settled at the scene start
  EXPECT_FALSE(gc.GAMESTARTED_);
  runFor(0.15);
  EXPECT_EQ(alphaOf(gc.StarterTimer.get()), 0) << "\"3\" shows from 0.25 s";
  runFor(0.3);
  EXPECT_GT(alphaOf(gc.StarterTimer.get()), 0);
  // "GO" and the match start at 3.0 s of game time.
  ASSERT_TRUE(runUntil([&] { return gc.GAMESTARTED_; }, 5));
  // The moment of "GO" is the base for the later times, as the first tick of the clock is counted
  // from it.
  const double go = gameTime();
  EXPECT_NEAR(go, 3.0, 0.1);
  EXPECT_EQ(labelOf("gameTimer"), "1:30");
  // The bots press from 0.5 s after "GO" on, after their 0.6 s spin at the least.
  EXPECT_TRUE(runUntil([&] { return !sumo(2).rotateAvailable || !sumo(3).rotateAvailable || !sumo(4).rotateAvailable; },
                       3));
  // With "GO" at 3.0 s the earliest press is at 3.0 + 0.5 + 0.6 = 4.1 s; the 0.02 leaves room for
  // about one frame.
  EXPECT_GE(gameTime(), 3.5 + 0.6 - 0.02);
  EXPECT_FALSE(gc.StarterTimer) << "the countdown objects are gone";
  EXPECT_TRUE(sumo(1).rotateAvailable) << "the human seat is idle";
  // One tick of the clock is one real second at the play time scale.
  runFor(go + 1.4 - gameTime() + 0.05);
  EXPECT_EQ(labelOf("gameTimer"), "01:29");
}

// With one player the other three seats belong to bots: their buttons stay visible but take no
// touches. With two or three players the spare seats disappear altogether.
struct SeatCase {
  int players;
  std::array<bool, 4> buttonActive;
  std::array<bool, 4> takesTouches;
};

TEST_F(MatchTest, SeatsNoHumanUsesAreDimmedOrRemoved) {
  const SeatCase cases[] = {
      {1, {true, true, true, true}, {true, false, false, false}},
      {2, {true, true, false, false}, {true, true, false, false}},
      {3, {true, true, true, false}, {true, true, true, false}},
      {4, {true, true, true, true}, {true, true, true, true}},
  };
  for (const SeatCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.players) + " players");
    HandOff h;
    h.players = c.players;
    GameController& gc = start(h);
    engine->step(1);
    for (size_t seat = 0; seat < 4; ++seat) {
      // SumoObjects holds a button and then its frame for each seat, so seat 3, index 2 here, has
      // entries 4 and 5. A change of that order breaks these lookups.
      eng::GameObject* button = gc.SumoObjects[2 * seat].get();
      eng::GameObject* frame = gc.SumoObjects[2 * seat + 1].get();
      EXPECT_EQ(button->activeSelf(), c.buttonActive[seat]) << "seat " << seat + 1;
      EXPECT_EQ(frame->activeSelf(), c.buttonActive[seat]);
      // A seat nobody plays takes its wrestler and its score out of sight.
      EXPECT_EQ(sumo(static_cast<int>(seat) + 1).gameObject().activeInHierarchy(), c.buttonActive[seat]);
      EXPECT_EQ(eng::GameObject::Find("ScorePanel_" + std::to_string(seat + 1)) != nullptr, c.buttonActive[seat]);
      // Collider and colour are checked just for the seats that are shown.
      if (!c.buttonActive[seat]) continue;
      EXPECT_EQ(button->GetComponent<eng::BoxCollider>()->enabled(), c.takesTouches[seat]);
      EXPECT_FLOAT_EQ(button->GetComponent<eng::UISprite>()->color.a, c.takesTouches[seat] ? 1.0f : 0.35f);
    }
    // One human plays against three bots, so all four seats are in play; otherwise the seats equal
    // the players.
    EXPECT_EQ(gc.seatsInPlay(), c.players == 1 ? 4 : c.players);
  }
}

TEST_F(MatchTest, TuningArraysSetEachWrestlersForceSpinAndSize) {
  boot();
  handOff({});
  // The arrays go into the store before the scene is loaded, so that the wrestlers find them there
  // when they start. This is why the test boots and loads by hand and does not call start().
  writeTuningArray(engine->prefs(), key::sumoForwardSpeed, {0.5f, 0.8f, 0.5f, 0.5f});
  writeTuningArray(engine->prefs(), key::sumoRotateSpeed, {0.5f, 0.5f, 0.1f, 0.5f});
  writeTuningArray(engine->prefs(), key::sumoSize, {0.5f, 0.5f, 0.1f, 0.9f});
  ASSERT_TRUE(engine->loadSceneNow("Sumos"));
  engine->step(1);
  // A stored force v becomes 100v, so 0.8 gives 80. A stored spin becomes 450v, so 0.1 gives 45
  // and 0.5 gives 225.
  EXPECT_FLOAT_EQ(sumo(1).SumoForwardSpeed, 50);
  EXPECT_FLOAT_EQ(sumo(2).SumoForwardSpeed, 80);
  EXPECT_FLOAT_EQ(sumo(3).SumoRotationSpeed.y, 45);
  EXPECT_FLOAT_EQ(sumo(1).SumoRotationSpeed.y, 225);
  // 2v clamped to 0.35 .. 1.25.
  EXPECT_NEAR(sumo(1).transform().localScale().x, 1.0f, 1e-5);
  // A stored 0.1 would be a scale of 0.2 and is raised to the lower bound; for wrestler 4, 0.9
  // would be 1.8 and is cut to the upper one.
  EXPECT_NEAR(sumo(3).transform().localScale().x, 0.35f, 1e-5);
  EXPECT_NEAR(sumo(4).transform().localScale().x, 1.25f, 1e-5);
}

// ---- rounds and the end ------------------------------------------------------------------------

TEST_F(MatchTest, ARoundGoesToTheSurvivorAndEveryoneComesBack) {
  GameController& gc = start(matchtest::withPlayers(2));
  untilGo();
  // With two players, one knock-out leaves a single seat standing and so decides the round.
  knockOut(2);
  ASSERT_TRUE(runUntil([&] { return gc.sumo1_Score == 1; }, 1));
  // The flag drops with the point and comes back with the new round. While it is down, further
  // falls in the same round can't score.
  EXPECT_FALSE(gc.sumoGameCanResetRoundFlag) << "one scoring per round";
  // 0.75 s later every wrestler is back at its start, in the ring again.
  ASSERT_TRUE(runUntil([&] { return gc.sumoRoundCount == 2; }, 1));
  EXPECT_TRUE(sumo(2).sumoActive);
  fixtures::expectNear(sumo(2).transform().position(), sumo(2).SumoStartPosition);
  EXPECT_EQ(gc.sumo1_Score, 1);
  EXPECT_EQ(gc.sumo2_Score, 0);
  EXPECT_TRUE(gc.sumoGameCanResetRoundFlag);
  EXPECT_EQ(labelOf("ScoreLabel_1"), "1");
}

TEST_F(MatchTest, ThreeRoundWinsEndTheMatchWithThatColour) {
  GameController& gc = start(matchtest::withPlayers(2));
  const int gold = storedInt(key::currentGold_);
  untilGo();
  // Two wins are set directly, so that a single knock-out makes the third and decides the match.
  gc.sumo1_Score = 2;
  knockOut(2);
  ASSERT_TRUE(runUntil([&] { return gc.sumo1_Score == 3; }, 1));
  // Blue falls out too during the pause: the match still goes to the colour with three wins.
  knockOut(1);
  ASSERT_TRUE(runUntil([&] { return gc.sumoGameOver; }, 1));
  EXPECT_FALSE(gc.gameTimeObject->activeSelf()) << "the clock stopped when the match was decided";
  // The end opens in slow motion at a quarter of the play speed: 1.4 * 0.25 = 0.35.
  EXPECT_NEAR(eng::Time::timeScale(), 1.4f * 0.25f, 1e-5);
  // The banner is looked at after full speed is back, since its slide begins behind the slow
  // motion.
  ASSERT_TRUE(runUntil([&] { return eng::Time::timeScale() > 1; }, 2));
  runFor(1.1);
  // A banner on show rests at a height of 224 and the others stay parked at 900, so checking both
  // proves that the right one moved and the wrong one did not.
  EXPECT_NEAR(find("BlueWins")->transform().localPosition().y, 224, 0.5);
  EXPECT_NEAR(find("RedWins")->transform().localPosition().y, 900, 0.5);
  EXPECT_EQ(storedInt(key::currentGold_), gold + 25);
  EXPECT_EQ(storedInt(key::playedGameCount), 1);
  EXPECT_EQ(storedInt(key::sumoPlayedCount), 1);
  EXPECT_EQ(gc.sumoRoundCount, 1) << "no round follows the decision";
}

TEST_F(MatchTest, ADecidedMatchPaysOnceWhateverEndsItAgain) {
  GameController& gc = start(matchtest::withPlayers(2));
  const int gold = storedInt(key::currentGold_);
  untilGo();
  gc.gameTime = 1;  // the clock would run out during the last round's pause
  gc.sumo2_Score = 2;
  knockOut(1);
  ASSERT_TRUE(runUntil([&] { return gc.sumoGameOver; }, 2));
  // Two more endings with other results arrive after Red has won. Neither may pay again, raise the
  // played count or bring in a second banner.
  gc.sumoGameEnd("Blue");
  gc.endGame(GameType::Sumos, "Draw");
  // Long enough for a second end sequence to have paid and shown its banner, had one been started.
  runFor(4);
  EXPECT_EQ(storedInt(key::currentGold_), gold + 25);
  EXPECT_EQ(storedInt(key::playedGameCount), 1);
  EXPECT_NEAR(find("RedWins")->transform().localPosition().y, 224, 0.5);
  EXPECT_NEAR(find("DrawWins")->transform().localPosition().y, 900, 0.5);
}

TEST_F(MatchTest, TheClockEndsASumosMatchByTheHighestScore) {
  GameController& gc = start();
  untilGo();
  gc.gameTime = 3;
  gc.sumo4_Score = 1;
  // Three ticks of 1.4 s make 4.2 s; the extra 0.2 s allows for frames that don't fall exactly on
  // a tick.
  ASSERT_TRUE(runUntil([&] { return gc.sumoGameOver; }, 3 * 1.4 + 0.2));
  // The suffix marks an instantiated copy: the time-up text is a clone of the clock, and the clock
  // itself is a separate object.
  EXPECT_EQ(labelOf("gameTimer(Clone)"), "TIME IS UP!");
  runFor(2.2);
  EXPECT_NEAR(find("YellowWins")->transform().localPosition().y, 224, 0.5);
}

TEST_F(MatchTest, TheTimeUpBannerIsLightTextOnADarkPlateThatHoldsIt) {
  GameController& gc = start();
  untilGo();
  gc.gameTime = 1;
  ASSERT_TRUE(runUntil([&] { return gc.sumoGameOver; }, 1.4 + 0.2));
  runFor(0.5);  // sliding and shrinking
  eng::GameObject* banner = find("gameTimer(Clone)");
  ASSERT_NE(banner, nullptr);
  auto* text = banner->GetComponent<eng::UILabel>();
  auto* plate = banner->transform().Find("Sprite")->gameObject().GetComponent<eng::UISprite>();
  // All three are needed below, so a missing label or plate ends the test here and is not
  // dereferenced.
  ASSERT_TRUE(text && plate && plate->enabled());
  // Weighted brightness from 0 for black to 1 for white, green counting most. A difference above
  // 0.6 requires light text on a dark plate and fails the reverse, which would be negative.
  auto luma = [](eng::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; };
  EXPECT_GT(luma(text->color) - luma(plate->color), 0.6f);
  EXPECT_GE(plate->color.a, 0.75f) << "the plates and pitch behind do not show through";
  // The ink, at the banner's scale, lies on the plate.
  const eng::Rect ink = engine->module<eng::UIModule>().textInk(text->text(), text->fontSize);
  const eng::Rect box = plate->localRect();
  EXPECT_LE(ink.width, box.width);
  EXPECT_LE(ink.height, box.height);
  // It slides down over the score plates, so it covers what it passes.
  const eng::Transform& clock = find("HUD")->transform().Find("gameTimer")->transform();  // hidden now
  // The argument true includes inactive widgets, so a plate that is hidden now but shown later
  // must also lie below the banner. The banner's own widgets and the clock it was copied from are
  // left out.
  for (eng::UIWidget* w : find("HUD")->GetComponentsInChildren<eng::UIWidget>(true)) {
    if (w->transform().IsChildOf(banner->transform()) || w->transform().IsChildOf(clock)) continue;
    SCOPED_TRACE(w->gameObject().name);
    EXPECT_LT(w->depth, plate->depth);
  }
}

TEST_F(MatchTest, TheClockTicksOncePerRealSecondAndTimesOutOnItsLastTick) {
  GameController& gc = start();
  untilGo();
  const double go = gameTime(), goReal = eng::Time::unscaledTime();  // "GO" started the first tick
  gc.gameTime = 3;
  gc.sumo2_Score = 1;
  for (const char* shown : {"00:02", "00:01"}) {
    SCOPED_TRACE(shown);
    // The fifth character is the last digit of the seconds: "00:02" is due one tick after "GO", at
    // 1.4 s, and "00:01" two ticks after, at 2.8 s.
    const double due = go + (shown[4] == '2' ? 1.4 : 2.8);
    // Stops 0.05 s before the tick is due, and the wait that follows lasts 0.1 s, so a tick must
    // fall within 0.05 s on either side of its time.
    runFor(due - 0.05 - gameTime());
    EXPECT_NE(labelOf("gameTimer"), shown) << "not before 1.4 s of game time";
    ASSERT_TRUE(runUntil([&] { return labelOf("gameTimer") == shown; }, 0.1));
    EXPECT_NEAR(eng::Time::unscaledTime() - goReal, (due - go) / 1.4, 0.05) << "one real second per tick";
  }
  // The third tick is due at 4.2 s after "GO". Just before it the match must still be running,
  // with "00:01" not yet used up.
  runFor(go + 3 * 1.4 - 0.05 - gameTime());
  EXPECT_FALSE(gc.sumoGameOver);
  ASSERT_TRUE(runUntil([&] { return gc.sumoGameOver; }, 0.1)) << "the third tick is the time-out";
  EXPECT_EQ(labelOf("gameTimer(Clone)"), "TIME IS UP!");
  runFor(2.2);
  EXPECT_EQ(bannerShown(), "RedWins");
}

TEST_F(MatchTest, TheInterstitialComesWhenThePlayedCountBecomesEven) {
  for (int before : {0, 1, 2}) {
    SCOPED_TRACE("played before: " + std::to_string(before));
    // Each case boots afresh, so the adverts counted at the end come from this match alone.
    boot();
    handOff({});
    engine->prefs().setInt(key::playedGameCount, before);
    ASSERT_TRUE(engine->loadSceneNow("Sumos"));
    GameController& gc = controller();
    untilGo();
    gc.sumoGameEnd("Blue");
    runFor(1.2);
    // The count is raised before it is tested: 0 becomes 1 and shows none, 1 becomes 2 and shows
    // one, 2 becomes 3 and shows none.
    EXPECT_EQ(interstitials(), (before + 1) % 2 == 0 ? 1 : 0);
  }
}

TEST_F(MatchTest, GoldOfTheMatchIsInTheStoreAtTheGrantAndOnTheCounterAtTheSound) {
  GameController& gc = start();
  engine->step(2);
  const int gold = storedInt(key::currentGold_);
  gc.endGameGoldAndXp(25, 0.05f);
  // Checked without a frame in between, so the gold must be stored by the call itself and not by
  // the animation that follows it.
  EXPECT_EQ(storedInt(key::currentGold_), gold + 25) << "before any fly-in step";
  engine->step(2);
  // The label still has the old total here. Store and label differ during the flight, so the label
  // must not be used as the amount owned.
  EXPECT_EQ(labelOf("goldLabel"), std::to_string(gold));
  runFor(0.3);
  EXPECT_EQ(labelOf("goldLabel"), std::to_string(gold + 25));
  // The scene ends during the flight: nothing is lost.
  eng::SceneManager::LoadScene("Sumos");
  engine->step(1);
  EXPECT_EQ(storedInt(key::currentGold_), gold + 25);
}

TEST_F(MatchTest, BotsPlayAFreshSoloMatchToItsEndWithTheHumanIdle) {
  GameController& gc = start();
  // The limit is generous on purpose: even if no bot ever wins three rounds, 90 ticks of 1.4 s end
  // the match by the clock after 126 s.
  ASSERT_TRUE(runUntil([&] { return gc.endgamePanel->activeInHierarchy(); }, 300));
  runFor(1.1);
  int banners = 0;
  for (const char* b : {"BlueWins", "RedWins", "GreenWins", "YellowWins", "DrawWins"})
    banners += std::fabs(find(b)->transform().localPosition().y - 224) < 0.5f;
  EXPECT_EQ(banners, 1);
  EXPECT_EQ(storedInt(key::currentGold_), 25);
  EXPECT_NEAR(engine->prefs().getFloat(key::sonXpDegeri), 0.25f + 0.05f, 1e-5);
  EXPECT_EQ(storedInt(key::playedGameCount), 1);
  EXPECT_EQ(storedInt(key::sumoPlayedCount), 1);
  EXPECT_EQ(interstitials(), 0) << "the first game ever shows none";
}

// ---- pause and restarts --------------------------------------------------------------------------

// Frames of real time while paused: the pause panel's buttons slide in over 0.4 s, a panel
// fades out over 0.3 s.
constexpr int kHalfARealSecond = 30;

TEST_F(MatchTest, PauseFreezesTheMatchAndItsClock) {
  GameController& gc = start();
  untilGo();
  runFor(2);
  gc.stopFunction();
  const int left = gc.gameTime;
  const eng::Vector3 bot = sumo(2).transform().position();
  // Counted in frames, since game time stands still during the pause and can't measure the wait.
  for (int i = 0; i < 300; ++i) engine->step(1);  // five real seconds
  EXPECT_EQ(gc.gameTime, left);
  fixtures::expectNear(sumo(2).transform().position(), bot);
  EXPECT_TRUE(find("InGamePanel"));
  gc.contiuneFunction();
  // The 2 s before the pause hold one tick and 0.6 s of the next. Another 1.5 s makes 2.1 ticking
  // seconds, past the 1.4 s mark once and short of a further tick, so exactly one is taken off.
  runFor(1.5);
  EXPECT_EQ(gc.gameTime, left - 1);
  // Paused again the moment after going on: the pause panel stays up.
  gc.contiuneFunction();
  engine->step(2);
  gc.stopFunction();
  // Outlasts the fade begun by the resume, so a fade that was not cancelled would have switched
  // the panel off by now.
  engine->step(kHalfARealSecond);
  EXPECT_TRUE(gc.ingamePanel->activeSelf());
}

// The pause panel takes every touch while it shows: the players' corner buttons behind it
// get none, and have them back once the match goes on.
TEST_F(MatchTest, ThePausePanelTakesTheTouchesOfThePlayersButtons) {
  GameController& gc = start({"Sumos", 2});
  untilGo();
  auto& ui = engine->module<eng::UIModule>();
  eng::GameObject* button = find("ControlButton_1");
  ASSERT_TRUE(button);
  const eng::Vector2 at = eng::controlRect(*button).center();
  // Proves that the button does get the touch at this point before the pause; otherwise the check
  // during the pause would pass for the wrong reason.
  ASSERT_EQ(ui.hitTest(at), button);
  gc.stopFunction();
  engine->step(kHalfARealSecond);
  EXPECT_NE(ui.hitTest(at), button);
  // Something must take the touch here. It is not enough that the button misses it.
  EXPECT_TRUE(ui.covers(at));
  gc.contiuneFunction();
  engine->step(kHalfARealSecond);
  EXPECT_EQ(ui.hitTest(at), button);
}

// Escape and a controller's Start are the pause button on the HUD, and the resume button on
// the pause panel: one press pauses, the next goes on.
TEST_F(MatchTest, TheBackKeyPausesAndResumesAMatch) {
  struct Back {
    // The way of holding the key down (true) or letting it go (false) is a function, so one press
    // sequence serves both keyboard and controller.
    const char* how;
    std::function<void(eng::Engine&, bool)> hold;
  };
  const Back ways[] = {
      {"Escape",
       [](eng::Engine& e, bool down) { down ? e.input().keyDown(eng::KeyCode::Escape) : e.input().keyUp(eng::KeyCode::Escape); }},
      {"Start", [](eng::Engine& e, bool down) {
         // The pad stays connected when Start is let go, so that only the button changes between
         // the two calls.
         e.module<eng::KeyBindings>().setPad(2, {.connected = true, .start = down});
       }},
  };
  for (const char* game : {"Sumos", "Chicken"})
    for (const Back& way : ways) {
      SCOPED_TRACE(std::string(game) + " " + way.how);
      GameController& gc = start({game, 1});
      untilGo();
      const float playing = eng::Time::timeScale();
      // Down for one frame and up for the next, so that each call is a new press and not the old
      // one still held.
      auto press = [&] {
        way.hold(*engine, true);
        engine->step(1);
        way.hold(*engine, false);
        engine->step(1);
      };
      press();
      EXPECT_EQ(eng::Time::timeScale(), 0);
      ASSERT_TRUE(gc.ingamePanel->activeSelf());
      // Runs on with the key up, so that a press handled twice, by the HUD's button and then by
      // the panel's, would show as a resumed match.
      engine->step(kHalfARealSecond);
      EXPECT_EQ(eng::Time::timeScale(), 0) << "one press only pauses";
      press();
      EXPECT_EQ(eng::Time::timeScale(), playing);
      engine->step(kHalfARealSecond);
      EXPECT_FALSE(gc.ingamePanel->activeSelf());
      press();  // and pauses again
      EXPECT_EQ(eng::Time::timeScale(), 0);
    }
}

TEST_F(MatchTest, RestartsOfARunningSoloMatchSpendRematchTokens) {
  GameController& gc = start();
  engine->prefs().setInt(key::localPlayer_RematchAvailableCount, 1);
  untilGo();
  // The handle turns false once the watched controller is gone, which is how the test tells a
  // reloaded scene from the same match.
  const auto first = watch(gc);
  gc.RestartRound();
  // The token is taken in the call itself, before the next frame replaces the scene.
  EXPECT_EQ(storedInt(key::localPlayer_RematchAvailableCount), 0);
  engine->step(1);
  EXPECT_FALSE(first) << "the scene was reloaded";
  // The reload destroyed the first controller, so gc must not be used from here on and the new one
  // is fetched.
  GameController& again = controller();
  const auto second = watch(again);
  untilGo();
  again.RestartRound();
  engine->step(1);
  ASSERT_TRUE(second) << "no token: the video panel opens instead";
  EXPECT_TRUE(again.rematchVideoOpenFlag);
  EXPECT_TRUE(again.rematchVideoPanel->activeSelf());
  // A finished match restarts for free.
  again.sumoGameEnd("Red");
  again.RestartRound();
  engine->step(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(storedInt(key::localPlayer_RematchAvailableCount), 0);
}

// In every competition mode RESTART on the pause panel is inert: no press feedback, no
// restart, no token spent, no video offered.
TEST_F(MatchTest, RestartOnThePauseIsInertInEveryChampionshipAndTournamentMode) {
  struct Mode {
    const char* what;
    int championship, tournament;
  };
  for (const Mode m : {Mode{"three random games", 1, 0}, Mode{"five picked games", 2, 0}, Mode{"tournament", 0, 1}}) {
    SCOPED_TRACE(m.what);
    HandOff h;
    h.championship = m.championship;
    h.tournament = m.tournament;
    GameController& gc = start(h);
    engine->prefs().setInt(key::championshipMode_GameCount, 3);
    // Tokens are in stock, so an active button would restart at once and spend one; the count of 2
    // at the end shows that it did not.
    engine->prefs().setInt(key::localPlayer_RematchAvailableCount, 2);
    untilGo();
    const auto match = watch(gc);
    gc.stopFunction();
    engine->step(kHalfARealSecond);
    eng::GameObject* restart = find("rematchButton");
    ASSERT_TRUE(restart);
    // Without a collider the button can't be hit and without UIButton it can't react, so both have
    // to be missing. The sprite stays, faded to 120/255, about 0.47.
    EXPECT_FALSE(restart->GetComponent<eng::BoxCollider>());
    EXPECT_FALSE(restart->GetComponent<eng::UIButton>());
    EXPECT_NEAR(restart->GetComponent<eng::UISprite>()->color.a, 120 / 255.0f, 1e-4);
    // Held down, it does not swell as a button does; let go, nothing restarts.
    const eng::Vector3 scale = restart->transform().localScale();
    // Input takes window pixels while the centre is in UI units, so the point is converted through
    // the letterbox.
    const eng::Vector2 px = eng::uiToWindow(engine->module<eng::UIModule>().letterbox(), centreOf("rematchButton"));
    engine->input().pointerDown(0, px);
    engine->step(2);
    fixtures::expectNear(restart->transform().localScale(), scale);
    engine->input().pointerUp(0, px);
    engine->step(2);
    ASSERT_TRUE(match) << "still the same match";
    EXPECT_FALSE(gc.rematchVideoOpenFlag);
    EXPECT_EQ(storedInt(key::localPlayer_RematchAvailableCount), 2);
  }
}

TEST_F(MatchTest, ARematchPanelClosedDuringThePauseTakesNoTouches) {
  GameController& gc = start();
  engine->prefs().setInt(key::localPlayer_RematchAvailableCount, 0);
  untilGo();
  const auto match = watch(gc);
  const int gold = storedInt(key::currentGold_);
  const size_t shows = adShows().size();
  gc.stopFunction();
  engine->step(kHalfARealSecond);
  // The point is kept from before the video panel opens, so that the later presses land on the
  // same spot even with something lying over it.
  const eng::Vector2 restart = centreOf("rematchButton");
  touchAt(restart);
  ASSERT_TRUE(gc.rematchVideoOpenFlag) << "no token: RESTART offers the video";
  engine->step(kHalfARealSecond);
  // NO THANKS, and RESTART again once the panel has faded: the press is RESTART's, not the
  // hidden WATCH's over it.
  touchAt(centreOf("rematchVideoClose"));
  EXPECT_FALSE(gc.rematchVideoOpenFlag);
  // Waits in frames until the fade is over. The panel has to switch itself off in real time,
  // because the pause holds game time at zero.
  engine->step(kHalfARealSecond);
  EXPECT_FALSE(gc.rematchVideoPanel->activeSelf()) << "off although the game clock stands";
  touchAt(restart);
  ASSERT_TRUE(match) << "no video, no restart";
  EXPECT_TRUE(gc.rematchVideoOpenFlag);
  // Closed and at once RESTART: the fading panel lets the press through, and the panel opened
  // again stays.
  engine->step(kHalfARealSecond);
  touchAt(centreOf("rematchVideoClose"));
  // Follows the close with no wait, so the panel is still fading. The end of that fade must not
  // switch off the panel that this press opens again.
  touchAt(restart);
  ASSERT_TRUE(match);
  EXPECT_TRUE(gc.rematchVideoOpenFlag);
  engine->step(kHalfARealSecond);
  EXPECT_TRUE(gc.rematchVideoPanel->activeSelf());
  engine->step(2);
  ASSERT_TRUE(match);
  // No advert shown, no gold gained and no claim left pending: together these rule out that WATCH
  // was pressed at any point.
  EXPECT_EQ(adShows().size(), shows);
  EXPECT_EQ(storedInt(key::currentGold_), gold);
  EXPECT_EQ(storedInt(key::isItClaiming_RestartMode), 0);
}

TEST_F(MatchTest, AfterStayingInTheTournamentTheExitQuestionTakesNoTouches) {
  HandOff h;
  h.tournament = 1;
  GameController& gc = start(h);
  untilGo();
  const auto match = watch(gc);
  gc.stopFunction();
  engine->step(kHalfARealSecond);
  // Where MENU and the question's LEAVE overlap.
  const std::optional<eng::Vector2> over =
      overlapOf(*find("menuButton"), gc.areYouSureExit_TounamentPanel->transform().Find("exitYes")->gameObject());
  // Without a shared point the later presses would prove nothing, so the test stops here if the
  // two buttons no longer overlap.
  ASSERT_TRUE(over);
  const eng::Vector2 both = *over;
  // The question is not up yet, so this press goes to MENU and opens it.
  touchAt(both);
  ASSERT_TRUE(gc.areyouSureReturnFlag) << "a running tournament match asks first";
  engine->step(kHalfARealSecond);
  touchAt(centreOf("exitNo"));
  EXPECT_FALSE(gc.areyouSureReturnFlag);
  engine->step(kHalfARealSecond);
  EXPECT_FALSE(gc.areYouSureExit_TounamentPanel->activeSelf());
  // MENU again asks again; the hidden LEAVE would have gone to the menu.
  touchAt(both);
  // Two frames give a wrongly pressed LEAVE the time to load the menu before the match is checked.
  engine->step(2);
  ASSERT_TRUE(match) << "still in the match";
  EXPECT_TRUE(gc.areyouSureReturnFlag);
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "Sumos");
}

TEST_F(MatchTest, ARematchBoughtWithAVideoPaysItsBonusOnceInTheNewScene) {
  boot();
  handOff({});
  // The claim has to be in the store before the scene loads, because the new scene pays it at its
  // start.
  engine->prefs().setInt(key::isItClaiming_RestartMode, 1);
  const int gold = storedInt(key::currentGold_);
  ASSERT_TRUE(engine->loadSceneNow("Sumos"));
  engine->step(1);
  EXPECT_EQ(storedInt(key::currentGold_), gold + 10);
  EXPECT_EQ(storedInt(key::isItClaiming_RestartMode), 0);
  // This restart brings up another scene that looks for the claim again. Having been reset to 0
  // with the payment, it must not pay a second 10.
  controller().externalRestartGame();
  engine->step(2);
  EXPECT_EQ(storedInt(key::currentGold_), gold + 10);
}

TEST_F(MatchTest, LeavingRunningMatchesShowsAnInterstitialEveryThirdTime) {
  struct Case {
    int played;
    int ads;
  };
  // The third leave alone is not enough, as the number of games played has a say too: 5 and 0 give
  // an advert, 4 gives none.
  for (Case c : {Case{4, 0}, Case{5, 1}, Case{0, 1}}) {
    SCOPED_TRACE("played " + std::to_string(c.played));
    boot();
    handOff({});
    engine->prefs().setInt(key::playedGameCount, c.played);
    for (int leave = 0; leave < 3; ++leave) {
      // Leaving goes away from the match, so it is loaded again each time. The count of leaves
      // lives in the store and survives this.
      ASSERT_TRUE(engine->loadSceneNow("Sumos"));
      engine->step(2);
      controller().ReturnMenuFunction();
      engine->step(1);
    }
    EXPECT_EQ(storedInt(key::returnMenuCount), 3);
    EXPECT_EQ(interstitials(), c.ads);
  }
}

// ---- championship and tournament ------------------------------------------------------------------

TEST_F(MatchTest, AChampionshipGameScoresItsPointsAndLoadsTheNextGame) {
  // Mode 1 with three games left. The remaining count falls to 2 once this game has been scored.
  startChampionship(1, 3);
  engine->prefs().setInt(key::championShipGameIds[1], 1);  // the next game: Sumos again
  // The settings were written after the scene had started, so it is loaded again for its
  // controller to begin with them.
  GameController& gc = reload();
  const auto game = watch(gc);
  const int gold = storedInt(key::currentGold_);
  untilGo();
  gc.sumoGameEnd("Green");
  EXPECT_TRUE(gc.sumoGameOver);
  runFor(1.1);
  // A championship game pays 20, where a single match pays 25.
  EXPECT_EQ(storedInt(key::currentGold_), gold + 20);
  EXPECT_EQ(storedInt(key::sumoPlayedCount), 1);
  EXPECT_EQ(labelOf("cs_Player3_Score"), "0") << "the totals before this game";
  runFor(2.1);
  // A win is worth 5 points. The stored scores count from 0, so index 2 is seat 3, Green.
  EXPECT_EQ(storedInt(key::championShipPlayerScores[2]), 5);
  EXPECT_EQ(labelOf("cs_Player3_Score"), "5");
  EXPECT_EQ(storedInt(key::championshipMode_GameCount), 2);
  // 0.5 + 3.5 s after the points the next game's scene replaces this one.
  ASSERT_TRUE(runUntil([&] { return !game; }, 4.5));
  EXPECT_NO_THROW(controller()) << "the next game's scene has its controller";
  EXPECT_EQ(engine->prefs().getString(key::gameType), "Sumos");
}

// Five picked games, each a different scene: game k's end loads game k+1, and the fifth
// ends on the final standings.
TEST_F(MatchTest, TheFivePickedGamesLoadOneAfterAnotherToTheLast) {
  const GameType picks[] = {GameType::Sumos, GameType::KnockOut, GameType::Reflex, GameType::Run, GameType::Chicken};
  startChampionship(2, 5);
  for (size_t k = 0; k < std::size(picks); ++k)
    engine->prefs().setInt(key::championShipGameIds[k], gameIdOf(picks[k]));
  reload();
  for (size_t k = 0; k < std::size(picks); ++k) {
    const std::string game(gameTypeName(picks[k]));
    SCOPED_TRACE("game " + std::to_string(k + 1) + ", " + game);
    // Has to hold before the controller is used: a wrong scene would otherwise show up as
    // confusing failures further on.
    ASSERT_EQ(eng::SceneManager::GetActiveScene().name, game);
    GameController& gc = controller();
    const auto played = watch(gc);
    untilGo();
    gc.endGame(picks[k], "Blue");
    if (k + 1 < std::size(picks)) {
      ASSERT_TRUE(runUntil([&] { return !played; }, 10)) << "the next game loads";
      EXPECT_EQ(engine->prefs().getString(key::gameType), std::string(gameTypeName(picks[k + 1])));
    } else {
      // The same 10 s in which each earlier game had to load its successor, so a sixth game would
      // have had time to appear.
      runFor(10);
      EXPECT_TRUE(played) << "no game after the fifth";
      EXPECT_EQ(labelOf("lastChampWinner"), labelOf("cs_Player1_Name") + " Wins");
    }
  }
  // Blue won all five games at 5 points each, and the total must add up across five different
  // scenes.
  EXPECT_EQ(storedInt(key::championShipPlayerScores[0]), 25);
  EXPECT_EQ(storedInt(key::championshipMode_GameCount), 0);
}

TEST_F(MatchTest, TheLastChampionshipGameShowsTheChampion) {
  startChampionship(2, 1);
  for (int seat = 0; seat < 4; ++seat)
    engine->prefs().setInt(key::championShipPlayerScores[static_cast<size_t>(seat)], 4);
  GameController& gc = reload();
  const auto game = watch(gc);
  untilGo();
  gc.sumoGameEnd("Draw");
  runFor(3.5);
  // Every seat drew: 6 each, a tie at the top.
  EXPECT_EQ(storedInt(key::championShipPlayerScores[0]), 6);
  EXPECT_EQ(labelOf("lastChampWinner"), "Draw");
  EXPECT_EQ(storedInt(key::championshipMode_GameCount), 0);
  // Well past the 4 s after which a next game would have replaced the scene.
  runFor(5);
  EXPECT_TRUE(game) << "no next game after the last";
}

TEST_F(MatchTest, ATournamentWinByThePlayerIsRecordedAndCannotBeReplayed) {
  boot();
  HandOff h;
  h.tournament = 1;
  handOff(h);
  // Marks the first match as the one being played, so that the win is written to that match's
  // status and the second stays 0.
  engine->prefs().setInt(key::turnuvaReadymatch1Start, 1);
  ASSERT_TRUE(engine->loadSceneNow("Sumos"));
  GameController& gc = controller();
  untilGo();
  // Already set while the match is running, so the attempt counts before there is a result.
  EXPECT_EQ(storedInt(key::isItAlreadyDone_aTournamentModeGame), 1);
  gc.sumoGameEnd("Blue");
  // Read with no frame in between: the win is stored as the match ends and doesn't depend on the
  // end sequence being watched.
  EXPECT_EQ(storedInt(key::tournament_firstMatch_Status), 1);
  EXPECT_EQ(storedInt(key::tournament_secondMatch_Status), 0);
  runFor(1.2);
  // Without a collider the end panel's rematch button can't be touched, so a recorded result can't
  // be played over.
  EXPECT_FALSE(find("rematchButtonEndGame")->GetComponent<eng::BoxCollider>());
}

}  // namespace
