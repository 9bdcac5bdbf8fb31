// What players see and hear around the rules: names and taunts over the characters, the
// scored banner, the press clicks and their throttle, and the Reflex fish cycle.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/media/audio.h"
#include "engine/ui/floating_text.h"
#include "engine/ui/root.h"
#include "engine/ui/widgets.h"
#include "tests/fixtures/engine_fixture.h"
#include "tests/game/match/match_fixture.h"

namespace {

using game::match::GameController;
using matchtest::HandOff;
using matchtest::MatchTest;

// The texts floating over a seat's wrestler.
std::vector<std::string> floating(game::onebutton::SumoController& s) {
  // The result is empty when the follower or its widget is absent, but the wrestler must have a
  // Floatag child, because the Find result is used directly. A name comes first in the list and a
  // taunt after it.
  std::vector<std::string> out;
  auto* f = s.transform().Find("Floatag")->gameObject().GetComponent<eng::FloatingTextFollower>();
  if (f && f->widget())
    for (auto& e : f->widget()->entries()) out.push_back(e.text);
  return out;
}

// Call this before loading the scene, as the tests here do. Bots are numbered apart from seats: in
// a solo match seat 4 shows "Bot3", one less than its seat.
void storeNames(eng::PrefsStore& p) {
  for (int i = 0; i < 4; ++i) p.setString(key::localUsernames[static_cast<size_t>(i)], "P" + std::to_string(i + 1));
  for (int i = 0; i < 3; ++i) p.setString(key::localBotnames[static_cast<size_t>(i)], "Bot" + std::to_string(i + 1));
}

TEST_F(MatchTest, NamesFloatOverTheSeatsInPlayAndTauntsOverAScorer) {
  boot();
  HandOff h;
  h.players = 3;
  handOff(h);
  storeNames(engine->prefs());
  ASSERT_TRUE(engine->loadSceneNow("Sumos"));
  GameController& gc = controller();
  runFor(3.4);
  EXPECT_EQ(floating(sumo(1)), (std::vector<std::string>{"P1"}));
  EXPECT_EQ(floating(sumo(3)), (std::vector<std::string>{"P3"}));
  EXPECT_TRUE(floating(sumo(4)).empty()) << "player 4 takes no part";
  // Red is seat 2 and Yellow is seat 4. With three players only Red is in play, so its taunt joins
  // its name while Yellow's list stays empty.
  gc.createFloatagsHumiliate("Red", "EZ PZ");
  gc.createFloatagsHumiliate("Yellow", "Easy");
  EXPECT_EQ(floating(sumo(2)), (std::vector<std::string>{"P2", "EZ PZ"}));
  EXPECT_TRUE(floating(sumo(4)).empty());
}

TEST_F(MatchTest, ASoloMatchNamesTheBotsAndNeverTaunts) {
  boot();
  handOff({});
  storeNames(engine->prefs());
  ASSERT_TRUE(engine->loadSceneNow("Sumos"));
  GameController& gc = controller();
  runFor(3.4);
  EXPECT_EQ(floating(sumo(4)), (std::vector<std::string>{"Bot3"}));
  // Blue is seat 1, the human here, so an unchanged list shows that the solo match dropped the
  // taunt and not that the seat was missing.
  gc.createFloatagsHumiliate("Blue", ":D");
  EXPECT_EQ(floating(sumo(1)), (std::vector<std::string>{"P1"}));
  // The scored banner names the bot in its colour, and leaves to the left first.
  gc._scoredInfoUpdate("Green");
  eng::GameObject* banner = gc.scoredInfoLabel.get();
  EXPECT_EQ(banner->GetComponent<eng::UILabel>()->text(), "Bot2");
  EXPECT_EQ(banner->GetComponent<eng::UILabel>()->color, gc.colorGreen);
  runFor(2.1);
  EXPECT_NEAR(banner->transform().localPosition().x, -1500, 1);
}

// Frame by frame while a round's banner slides in, holds and slides out: whenever any of it
// can be seen, all of it lies on the screen, and it is seen whole while it holds.
TEST_F(MatchTest, TheScoredBannerIsSeenOnlyWhollyOnTheScreen) {
  boot();
  handOff({});
  ASSERT_TRUE(engine->loadSceneNow("Sumos"));
  GameController& gc = controller();
  untilGo();
  gc._scoredInfoUpdate("Green");
  const eng::GameObject* banner = gc.scoredInfoLabel.get();
  ASSERT_NE(banner, nullptr);
  // Below this alpha a banner cut by the screen edge counts as unseen, which lets it fade while it
  // crosses the edge.
  constexpr float kSeen = 0.15f;
  // UI coordinates have their origin at the screen's centre, so the edges lie at plus and minus
  // half the width and height.
  const float halfW = eng::UIRoot::width / 2, halfH = eng::UIRoot::height / 2;
  std::vector<eng::UIRoot::DrawItem> items;
  float mostSeen = 0;
  std::string cutAndSeen;  // the first frame that shows it cut by the edge
  const double end = gameTime() + 2.1;
  while (gameTime() < end) {
    engine->step(1);
    float seen = 0;
    bool cut = false;
    for (eng::UIRoot* root : eng::FindObjectsOfType<eng::UIRoot>()) {
      root->collectVisible(items);
      for (const auto& it : items) {
        if (!it.widget->transform().IsChildOf(banner->transform())) continue;
        const eng::Rect r = it.widget->uiRect();
        // One piece over an edge marks the whole frame as cut, and the frame's visibility is that
        // of its most opaque piece, so a faint part cannot hide a bright one.
        cut = cut || r.x < -halfW || r.max().x > halfW || r.y < -halfH || r.max().y > halfH;
        seen = std::max(seen, it.alpha);
      }
    }
    // Only the first offending frame is kept, with its position and alpha, so a failure prints one
    // useful line instead of one for each frame.
    if (cut && seen >= kSeen && cutAndSeen.empty())
      cutAndSeen = "at x = " + std::to_string(banner->transform().localPosition().x) + ", alpha " + std::to_string(seen);
    mostSeen = std::max(mostSeen, seen);
  }
  EXPECT_EQ(cutAndSeen, "");
  // Without this check a banner that never appeared would pass, since it would never be cut and
  // seen at once.
  EXPECT_GT(mostSeen, 0.9f);
}

TEST_F(MatchTest, PlayerNamesShowAsTyped) {
  boot();
  HandOff h;
  h.players = 2;
  handOff(h);
  // Index 1 is player 2, the Red seat that wins below. The name is written like colour markup, and
  // the label must print its brackets literally instead of turning the text red.
  engine->prefs().setString(key::localUsernames[1], "[ff0000]Red[-]");
  ASSERT_TRUE(engine->loadSceneNow("Sumos"));
  GameController& gc = controller();
  untilGo();
  gc.sumoGameEnd("Red");
  runFor(1.2);
  auto* name = eng::GameObject::Find("RedWinsText_")->GetComponent<eng::UILabel>();
  EXPECT_EQ(name->printedText(), "[ff0000]Red[-]");
}

// After "GO" each seat a person holds shows its tutorial arrow; a seat nobody holds shows none,
// and the score panels are one per side or per car on the course.
TEST_F(MatchTest, TutorialArrowsStandOnlyOverHeldSeatsAndScorePanelsArePerSide) {
  struct Case {
    const char* game;
    int players;
    int panels;  // score panels shown
  };
  // The panel count does not simply follow the players: Soccer shows two for its sides with two or
  // four players, solo Racing shows four, solo Parking two, and PushCars none.
  const Case cases[] = {{"Sumos", 2, 2}, {"Sumos", 4, 4}, {"PushCars", 3, 0}, {"Reflex", 2, 2},
                        {"Soccer", 2, 2}, {"Soccer", 4, 2}, {"Steal", 3, 3},  {"Racing", 1, 4},
                        {"Racing", 2, 2}, {"Parking", 1, 2}, {"Trucks", 3, 3}, {"MotoCross", 2, 2},
                        {"MonsterTrucks", 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.game << " with " << c.players);
    HandOff h;
    h.gameType = c.game;
    h.players = c.players;
    GameController& gc = startAfterMenu(h);
    runFor(3.6);
    ASSERT_TRUE(gc.GAMESTARTED_);
    ASSERT_EQ(gc.tutorialArrowIcons.size(), 4u);
    for (int seat = 1; seat <= 4; ++seat) {
      const auto& arrow = gc.tutorialArrowIcons[static_cast<size_t>(seat - 1)];
      ASSERT_TRUE(arrow);
      EXPECT_EQ(arrow->activeInHierarchy(), seat <= c.players) << "seat " << seat;
    }
    int panels = 0;
    for (int seat = 1; seat <= 4; ++seat) {
      eng::GameObject* p = eng::GameObject::Find("ScorePanel_" + std::to_string(seat));
      // A panel that does not exist counts the same as one that is inactive, so scenes without
      // panels need no special case.
      panels += p && p->activeInHierarchy();
    }
    EXPECT_EQ(panels, c.panels);
  }
}

TEST_F(MatchTest, PressClicksAreThrottledAndASoloMatchOnlyHearsTheHuman) {
  GameController& gc = start();
  untilGo();
  auto& audio = engine->module<eng::AudioModule>();
  auto clicks = [&] { return audio.recorder()->playsOf("gameClickSound").size(); };
  // Clicks are compared with this starting count, so sounds recorded before GO do not matter.
  const size_t before = clicks();
  gc.playGameClick2("Red");
  EXPECT_EQ(clicks(), before) << "a bot's press is silent";
  gc.playGameClick2("Blue");
  gc.playGameClick2("Blue");
  EXPECT_EQ(clicks(), before + 1) << "one click within 0.1 s";
  // Waiting 0.15 s passes the 0.1 s throttle, so the next press must sound again.
  runFor(0.15);
  gc.playGameClick2("Blue");
  EXPECT_EQ(clicks(), before + 2);
  engine->prefs().setInt(key::effectToggleStatus, 1);
  // The throttle has to run out here too; otherwise it could explain the silence and the effects
  // switch would go untested.
  runFor(0.15);
  gc.playGameClick2("Blue");
  EXPECT_EQ(clicks(), before + 2) << "effects off";
}

TEST_F(MatchTest, ABadStoredSoundSwitchReadsAsOnInAMatchOpenedDirectly) {
  // The two bad values differ in kind: text stored under a key that is read as an integer, and an
  // integer outside the allowed range. Both must end up as 0, which means on.
  for (bool asText : {true, false}) {
    SCOPED_TRACE(asText ? "text" : "out of range");
    boot();
    handOff({});
    if (asText) {
      engine->prefs().setString(key::effectToggleStatus, "off");
    } else {
      engine->prefs().setInt(key::effectToggleStatus, 4);  // off by the plain rule, outside 0-1
    }
    ASSERT_TRUE(engine->loadSceneNow("Sumos"));
    GameController& gc = controller();
    untilGo();
    EXPECT_EQ(engine->prefs().getInt(key::effectToggleStatus), 0) << "written back as the default";
    auto& audio = engine->module<eng::AudioModule>();
    const size_t before = audio.recorder()->playsOf("gameClickSound").size();
    gc.playGameClick2("Blue");
    EXPECT_EQ(audio.recorder()->playsOf("gameClickSound").size(), before + 1) << "sound on, as the menu shows it";
  }
}

// ---- the Reflex fish ----

class FishTest : public MatchTest {
 protected:
  // Builds a small pond with just the controller and two fish, each with a model as its child. The
  // scene is named FishPond while the hand-off says Reflex, and it must be registered before it is
  // loaded. Both fish start at the point the catch test expects them to return to.
  void SetUp() override {
    boot();
    engine->registry().add("FishPond", -1, [](eng::Scene&) {
      GameController* gc = eng::GameObject::Create("_Scene")->AddComponent<GameController>();
      // Each tuple pairs pointers to the controller's fish and model members with an object name,
      // so one loop body fills both sets of fields.
      for (auto [fish, model, name] :
           {std::tuple{&GameController::goodFish_, &GameController::goodFish_Model, "GoodFish"},
            {&GameController::badFish_, &GameController::badFish_Model, "BadFish"}}) {
        eng::GameObject* f = eng::GameObject::Create(name);
        f->transform().setPosition({-116, -15, 4.9f});
        gc->*fish = f;
        gc->*model = eng::GameObject::Create(std::string(name) + "Model", &f->transform());
      }
    });
    HandOff h;
    h.gameType = "Reflex";
    handOff(h);
    ASSERT_TRUE(engine->loadSceneNow("FishPond"));
  }
};

TEST_F(FishTest, AJumpIsCatchableForItsFirstMomentAndTheNextWaitsForIt) {
  GameController& gc = controller();
  // A negative upAt means no jump has been seen yet, so the first jump skips the spacing check.
  double upAt = -1, catchableFor = 0;
  int jumps = 0;
  bool was = false;
  while (gameTime() < 30) {
    engine->step(1);
    // Comparing this frame with the last finds the edges: a rise starts a jump and a fall ends its
    // catchable time. Spacing is measured from rise to rise, so it includes the 1.08 s for which
    // the fish can be caught.
    const bool up = gc.canFishCatchable || gc.canFishCatchable2;
    ASSERT_FALSE(gc.canFishCatchable && gc.canFishCatchable2) << "one fish at a time";
    if (up && !was) {
      if (upAt >= 0) { EXPECT_GE(gameTime() - upAt, 1.44 - 0.05) << "the next jump waits for the last"; }
      upAt = gameTime();
      ++jumps;
    }
    // Updated on each catchable frame, so when the fall is noticed it still holds the time up to
    // the last such frame.
    if (up) catchableFor = gameTime() - upAt;
    if (!up && was) { EXPECT_NEAR(catchableFor, 1.08, 0.05); }
    was = up;
  }
  // Makes sure the loop really saw jumps; with none, the timing checks inside it would never run.
  EXPECT_GE(jumps, 4);
}

TEST_F(FishTest, ACatchPutsBothFishBackAtTheEndOfThatFrame) {
  GameController& gc = controller();
  ASSERT_TRUE(runUntil([&] { return gc.canFishCatchable || gc.canFishCatchable2; }, 10));
  // Half a second is well inside the 1.08 s catchable time, so the reset interrupts a jump instead
  // of following one.
  runFor(0.5);
  gc.resetFishes();
  // The catchable flags clear within the call itself, while the positions are checked only after
  // the next step.
  EXPECT_FALSE(gc.canFishCatchable || gc.canFishCatchable2);
  engine->step(1);
  for (auto* fish : {&gc.goodFish_, &gc.badFish_}) fixtures::expectNear((*fish)->transform().position(), {-116, -15, 4.9f});
  EXPECT_TRUE(gc.canFishSpawnable);
}

}  // namespace

namespace {

// ---- developer keys and a goal without pawns ----

TEST_F(MatchTest, DeveloperKeysActOnlyWithDevKeys) {
  for (bool devKeys : {false, true}) {
    SCOPED_TRACE(devKeys ? "with --dev-keys" : "without");
    eng::EngineConfig cfg;
    cfg.devKeys = devKeys;
    // The engine is made by hand because devKeys belongs to its configuration, so the scenes have
    // to be registered here as well.
    engine = std::make_unique<eng::Engine>(cfg);
    assets::registerScenes(engine->registry());
    handOff({});
    engine->prefs().setInt(key::currentSelectedBots_Status, 1);
    ASSERT_TRUE(engine->loadSceneNow("Sumos"));
    untilGo();
    for (eng::KeyCode k : {eng::KeyCode::Y, eng::KeyCode::Z}) {
      engine->input().keyDown(k);
      // Each key gets one frame held and one frame released, so the two presses stay separate.
      engine->step(1);
      engine->input().keyUp(k);
      engine->step(1);
    }
    EXPECT_EQ(storedInt(key::currentSelectedBots_Status), devKeys ? 2 : 1);
    // This is the controller's gameTime field, not the fixture's gameTime() clock; it must equal 2
    // only when the keys are enabled.
    EXPECT_EQ(controller().gameTime == 2, devKeys);
  }
}

TEST_F(MatchTest, AGoalReArmsTheGoalsWhateverTheTauntFindsToFloatOver) {
  boot();
  // The scene holds a controller and no pawns, so the taunt for the scorer has no character to
  // float over.
  engine->registry().add("Pitch", -1, [](eng::Scene&) { eng::GameObject::Create("_Scene")->AddComponent<GameController>(); });
  HandOff h;
  h.gameType = "Soccer";
  h.players = 2;
  handOff(h);
  ASSERT_TRUE(engine->loadSceneNow("Pitch"));
  GameController& gc = controller();
  engine->step(1);
  gc.soccerGameCanGoal = false;  // the ball cleared it on entering the goal
  gc.soccerGameRound("Blue");
  EXPECT_EQ(gc.soccer1_Score, 1);
  // The goals open again after a delay, so the score is checked at once and the flag only after
  // 1.6 s.
  runFor(1.6);
  EXPECT_TRUE(gc.soccerGameCanGoal);
}

}  // namespace
