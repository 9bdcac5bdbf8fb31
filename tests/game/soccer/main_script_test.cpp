// The main script: first launch and later launches, the settings toggles, the back-key
// chain, the pause, the quit countdown, developer keys and the cameras.
#include "tests/game/soccer/soccer_fixture.h"

#include <set>

#include "engine/media/audio.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/widgets.h"

namespace soccer_test {

// Steps the soccer scene through simulated frames and checks the main script by its flags, the
// stored preferences, the log and the scene objects. Input takes two routes: back and key press
// real keys through the engine's input, while other steps call the script's methods directly or by
// name. Most tests first run 0.6 s of game time so that the script's start-up, which closes the
// settings panel, is over. Preferences outlive a scene, so they carry state across a reload. The
// main pointer does not, and a test that reloads the scene or rebuilds the engine must fetch it
// again.
class SoccerMainScript : public SoccerScene {
 protected:
  // One frame runs with the key down and one after its release, so two calls in a row are two
  // separate presses.
  void back() {
    engine->input().keyDown(eng::KeyCode::Escape);
    engine->step(1);
    engine->input().keyUp(eng::KeyCode::Escape);
    engine->step(1);
  }
  void key(eng::KeyCode k) {
    engine->input().keyDown(k);
    engine->step(1);
    engine->input().keyUp(k);
    engine->step(1);
  }
};

TEST_F(SoccerMainScript, FirstLaunchSeedsTheSettingsOnceAndClosesTheSettingsPanel) {
  EXPECT_TRUE(main->settingsPanel->activeSelf());
  runGame(0.6);
  EXPECT_FALSE(main->settingsPanel->activeSelf());
  struct Key {
    const char* key;
    int value;
  };
  for (Key k : {Key{"firstStartStatus", 1}, Key{"totalGoalIcinBirKezCalisanPref", 1}, Key{"twoButtonsToggleStatus", 1},
                Key{"replaysToggleStatus", 0}, Key{"redTeamTotalScore", 0}})
    EXPECT_EQ(eng::Prefs::GetInt(k.key), k.value) << k.key;
  // The key reads 1 while oneButtonMode is true, so 1 stands for one button in spite of the key's
  // name; the toggle below takes the pair to 0 and false.
  EXPECT_TRUE(main->oneButtonMode);
  EXPECT_FALSE(main->replayMode);
  EXPECT_EQ(main->goalThreshold, 5);
  // A later launch keeps what the player changed.
  main->twoButtonsToggleFunction();
  // 9 differs from the seeded 0, so a second seeding on the reload would show.
  eng::Prefs::SetInt("redTeamTotalScore", 9);
  engine->loadSceneNow("SoccerGame");
  engine->step(2);
  main = game::soccer::findMain();
  runGame(0.6);
  EXPECT_EQ(eng::Prefs::GetInt("twoButtonsToggleStatus"), 0);
  EXPECT_FALSE(main->oneButtonMode);
  EXPECT_EQ(eng::Prefs::GetInt("redTeamTotalScore"), 9);
}

TEST_F(SoccerMainScript, TogglesFlipTheirKeysAndSettings) {
  runGame(0.6);
  struct Case {
    const char* toggle;  // called by name, as the settings buttons do
    const char* key;
    int before, after;
  };
  // Rows for one key run in order, and the last one leaves the mode checked after the loop:
  // replays goes 0 to 1 and then 1 to 0, so replayMode ends false. The music key is no plain flip
  // between two values, as 2 also goes to 0.
  const Case cases[] = {
      {"musicToggleFunction", "musicToggleStatus", 2, 0},      {"musicToggleFunction", "musicToggleStatus", 0, 1},
      {"effectToggleFunction", "effectToggleStatus", 0, 1},    {"replaysToggleFunction", "replaysToggleStatus", 0, 1},
      {"replaysToggleFunction", "replaysToggleStatus", 1, 0},  {"twoButtonsToggleFunction", "twoButtonsToggleStatus", 1, 0},
      {"endlessToggleFunction", "endlessToggleStatus", 0, 1},
  };
  for (const Case& c : cases) {
    // The start value is written straight to the key, so a row does not depend on what the row
    // before it left.
    eng::Prefs::SetInt(c.key, c.before);
    ASSERT_TRUE(main->CallByName(c.toggle));
    EXPECT_EQ(eng::Prefs::GetInt(c.key), c.after) << c.key << " from " << c.before;
  }
  EXPECT_FALSE(main->replayMode);
  EXPECT_FALSE(main->oneButtonMode);
  EXPECT_TRUE(main->endlessMode);
  // Effects off silences both sound objects; the goal limit follows endless at once.
  auto* fx = eng::GameObject::FindWithTag("effectSource")->GetComponent<eng::AudioSource>();
  auto* ballFx = eng::GameObject::FindWithTag("effectSourceBall")->GetComponent<eng::AudioSource>();
  // The effect key went from 0 to 1 above, so 1 means silent here.
  EXPECT_FALSE(fx->enabled());
  EXPECT_FALSE(ballFx->enabled());
  // The limit is read one frame after the toggle; endless mode lifts it from the 5 of a first
  // launch to 500.
  engine->step(1);
  EXPECT_EQ(main->goalThreshold, 500);
}

TEST_F(SoccerMainScript, WithEffectsOffNothingSounds) {
  runGame(0.6);
  main->effectToggleFunction();
  // Drops what was recorded during start-up, so that only the match and its goal are judged.
  audio().clear();
  startOnePlayer();
  runGame(3);
  putBall(InRedGoal);
  runGame(2);
  // Music has a toggle of its own and may still play. Equal counts mean that each recorded sound
  // was the music: 1 of 1 passes, 1 of 2 fails.
  EXPECT_TRUE(audio().plays().empty() || audio().playsOf("soccerMusic").size() == audio().plays().size());
}

TEST_F(SoccerMainScript, TheBackKeyClosesTheFirstOpenPanelFirst) {
  runGame(0.6);
  main->settingsMenuIn();
  main->inClickGoldOpenFlag = true;  // the gold panel (its close comes with the career screens)
  eng::Log::Capture log;
  back();
  // The gold panel's close shows only as a log line and leaves its flag up, so the test lowers the
  // flag by hand before the next press can reach the settings.
  EXPECT_TRUE(log.contains("inGoldPanelClose"));
  EXPECT_TRUE(main->settingsOpenFlag);
  main->inClickGoldOpenFlag = false;
  back();
  EXPECT_FALSE(main->settingsOpenFlag);
  // A daily-reward panel that may not close yet does not hold the chain.
  main->dailyRewardOpenFlag = true;
  main->dailyRewardcanClosable = false;
  back();
  EXPECT_TRUE(main->quitFlag);
}

TEST_F(SoccerMainScript, InAMatchTheBackKeyPausesAndResumesButNotDuringAGoal) {
  startOnePlayer();
  runGame(1.5);
  back();
  EXPECT_TRUE(main->stoppedFlag);
  // Frames still run at time scale 0, which is how the second press can be read and end the pause.
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
  back();
  EXPECT_FALSE(main->stoppedFlag);
  // The resume must bring back the script's own _timeScale, which need not be 1.
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), main->_timeScale);
  runGame(0.5);
  // The resume shows the widget of the mode again, and only it.
  int shown = main->oneButtonMode ? 0 : 2;
  auto* widget = main->controlButtons[static_cast<size_t>(shown)]->GetComponent<eng::UIPanel>();
  EXPECT_GT(widget->alpha(), 0.9f);
  putBall(InRedGoal);
  runGame(0.2);
  // Without this check a press before the goal display is up would test an ordinary pause instead.
  ASSERT_TRUE(main->goalWidgetEnable);
  back();
  EXPECT_FALSE(main->stoppedFlag);
}

TEST_F(SoccerMainScript, TheQuitCountdownCountsDownAndASecondPressQuits) {
  runGame(0.6);
  back();
  ASSERT_TRUE(main->quitPanelObj->activeSelf());
  auto* counter = eng::GameObject::Find("quittimercounter")->GetComponent<eng::UILabel>();
  EXPECT_EQ(counter->text(), "3");
  struct Mark {
    double at;
    const char* label;
  };
  double start = eng::Time::time();
  // Times count from just after the press, in game time. The samples lie 2 s apart and each reads
  // one less: 2 at 1.5 s, 1 at 3.5 s, 0 at 5.5 s.
  for (Mark m : {Mark{1.5, "2"}, Mark{3.5, "1"}, Mark{5.5, "0"}}) {
    runUntil([&] { return eng::Time::time() - start >= m.at; }, 10);
    EXPECT_EQ(counter->text(), m.label) << m.at;
  }
  // By about 7 s the prompt has closed by itself, and running out must not quit the game.
  runGame(1.5);
  EXPECT_FALSE(main->quitFlag);
  EXPECT_FALSE(main->quitPanelObj->activeSelf());
  EXPECT_FALSE(engine->quitRequested());
  // The first press opens a new prompt; the second, made while it is up, asks to quit.
  back();
  back();
  EXPECT_TRUE(engine->quitRequested());
}

// Cancelled, the prompt stays active but transparent: what lies under it takes the touches.
TEST_F(SoccerMainScript, ACancelledQuitPromptTakesNoTouches) {
  runGame(0.6);
  auto& ui = engine->module<eng::UIModule>();
  eng::GameObject* cancel = eng::GameObject::Find("quitCancelButton");
  // The button cannot be found until the prompt has opened, so it is looked up again after the
  // press.
  ASSERT_FALSE(cancel);
  back();
  cancel = eng::GameObject::Find("quitCancelButton");
  ASSERT_TRUE(cancel);
  const eng::Vector2 at = eng::controlRect(*cancel).center();
  runGame(0.5);
  EXPECT_EQ(ui.hitTest(at), cancel);
  ASSERT_TRUE(main->CallByName("quitBackFunction"));
  runGame(0.5);
  EXPECT_TRUE(main->quitPanelObj->activeSelf());
  EXPECT_NE(ui.hitTest(at), cancel);
  back();  // a new prompt takes them again
  runGame(0.5);
  EXPECT_EQ(ui.hitTest(at), cancel);
}

// The settings dialog over the main menu takes every touch, beside its box too, until it closes.
TEST_F(SoccerMainScript, TheSettingsDialogTakesEveryTouchUntilItCloses) {
  runGame(0.6);
  auto& ui = engine->module<eng::UIModule>();
  eng::GameObject* beside = eng::GameObject::Find("tournamentButton");
  ASSERT_TRUE(beside);
  const eng::Rect r = eng::controlRect(*beside);
  const eng::Vector2 at{r.x + r.width - 8, r.center().y};  // its outer end, clear of the dialog's box
  ASSERT_EQ(ui.hitTest(at), beside);
  main->settingsMenuIn();
  runGame(0.3);
  EXPECT_NE(ui.hitTest(at), beside);
  // Missing the button could also mean that nothing was hit; this shows that something does take
  // the point.
  EXPECT_TRUE(ui.covers(at));
  main->settingsMenuOut();
  runGame(0.6);
  EXPECT_EQ(ui.hitTest(at), beside);
}

TEST_F(SoccerMainScript, DeveloperKeysActOnlyWithTheDevKeysOption) {
  runGame(0.6);
  key(game::soccer::devkey::GoalsToFour);
  key(game::soccer::devkey::RedTotalUp);
  EXPECT_EQ(main->blueTeamScore, 0);
  EXPECT_EQ(eng::Prefs::GetInt("redTeamTotalScore"), 0);
  eng::EngineConfig cfg;
  cfg.devKeys = true;
  // The option is read from the config given at construction, so a new engine is needed. The old
  // one is destroyed first, or both would exist while the new one is built.
  engine.reset();
  engine = std::make_unique<eng::Engine>(cfg);
  assets::registerScenes(engine->registry());
  ASSERT_TRUE(engine->loadSceneNow("SoccerGame"));
  engine->step(2);
  main = game::soccer::findMain();
  key(game::soccer::devkey::GoalsToFour);
  key(game::soccer::devkey::RedTotalUp);
  EXPECT_EQ(main->blueTeamScore, 4);
  EXPECT_EQ(eng::Prefs::GetInt("redTeamTotalScore"), 1);
}

// One developer key does one thing, and no key a player kicks with is one.
TEST_F(SoccerMainScript, DeveloperKeysAreDistinctAndNoneIsAKickKey) {
  std::set<eng::KeyCode> devKeys;
  // insert reports false in second when the key is already in the set, which is how a shared key
  // is caught.
  for (const auto& d : game::soccer::devkey::All)
    EXPECT_TRUE(devKeys.insert(d.key).second) << d.what << " shares its key";
  // Counted so that the loop cannot pass by finding no bindings.
  int kickKeys = 0;
  for (eng::GameObject* root : engine->activeScene()->roots())
    for (auto* binding : root->GetComponentsInChildren<eng::KeyBinding>(true)) {
      ++kickKeys;
      EXPECT_EQ(devKeys.count(binding->key), 0u)
          << binding->gameObject().name << " kicks on developer key " << eng::keyCodeName(binding->key);
    }
  EXPECT_GT(kickKeys, 0) << "the scene binds its kick buttons to keys";
}

TEST_F(SoccerMainScript, CamerasCycleAndTheSoundsFollowTheActiveOne) {
  runGame(0.6);
  // The stored index starts at 0, so 2 selects cam3_, and ChangeCam wraps from 2 to 0.
  eng::Prefs::SetInt("currentCam_", 2);
  main->CheckCam();
  EXPECT_TRUE(main->cam3_->activeSelf());
  main->ChangeCam();
  EXPECT_EQ(eng::Prefs::GetInt("currentCam_"), 0);
  EXPECT_TRUE(main->cam1_->activeSelf());
  EXPECT_FALSE(main->cam3_->activeSelf());
  runGame(0.2);
  fixtures_expectNear(main->soundSources_->transform().position(), main->cam1_->transform().position());
}

TEST_F(SoccerMainScript, TheChaseCameraSwingsToTheSideThatKicksOff) {
  startOnePlayer();
  main->sira_Red = true;
  main->StartCoroutine("topResetforRed");
  runGame(5);
  eng::Vector3 p = main->cam1_->transform().position();
  EXPECT_NEAR(p.z, 13.12f, 0.5f);
  EXPECT_NEAR(p.x, 14.4f, 0.5f);
}

}  // namespace soccer_test
