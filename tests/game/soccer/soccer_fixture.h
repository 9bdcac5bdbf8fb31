// A headless engine with the soccer scene loaded, for the soccer match tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "assets/scenes/scenes.h"
#include "engine/core/eng.h"
#include "engine/media/audio.h"
#include "engine/media/camera.h"
#include "engine/physics/rigidbody.h"
#include "game/progression/achievements.h"
#include "game/soccer/match/ball.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/player.h"
#include "game/soccer/career/main_menu_script.h"
#include "game/soccer/match/soccer_common.h"
#include "tests/fixtures/engine_fixture.h"

namespace soccer_test {

class SoccerScene : public ::testing::Test {
 protected:
  void SetUp() override { load(); }
  void TearDown() override { engine.reset(); }

  // A first launch opens the daily reward once; the match tests start past it.
  void load(uint64_t seed = 7, bool firstLaunch = false) {
    engine.reset();
    eng::EngineConfig cfg;
    cfg.seed = seed;
    engine = std::make_unique<eng::Engine>(cfg);
    assets::registerScenes(engine->registry());
    if (!firstLaunch) eng::Prefs::SetInt("firstOpenforDailyRew", 1);
    ASSERT_TRUE(engine->loadSceneNow("SoccerGame"));
    engine->step(2);
    main = game::soccer::findMain();
    ASSERT_NE(main, nullptr);
  }

  // Runs whole frames until the condition holds or the game seconds run out.
  bool runUntil(const std::function<bool()>& done, double gameSeconds) {
    return fixtures::runUntil(*engine, done, gameSeconds);
  }
  void runGame(double gameSeconds) {
    runUntil([] { return false; }, gameSeconds);
  }

  game::soccer::MainMenuScript& menu() { return *game::soccer::findOn<game::soccer::MainMenuScript>("MainMenuButtonsPanel"); }
  // The menu's road to a kick-off: the mode's start opens the jersey shop, the shop's ready
  // button the match settings, and their start button kicks off.
  void startBy(void (game::soccer::MainMenuScript::*modeStart)()) {
    (menu().*modeStart)();
    menu().readyToGoMatchSettingsScreen();
    menu().StartAfterMatchSettings();
  }
  void startOnePlayer() { startBy(&game::soccer::MainMenuScript::onePlayerStart); }
  void startTwoPlayers() { startBy(&game::soccer::MainMenuScript::twoPlayerStart); }
  void startCpuVsCpu() { startBy(&game::soccer::MainMenuScript::cpuvscpuPlayerStart); }
  game::soccer::PlayerController2& player(const char* name) { return *game::soccer::findOn<game::soccer::PlayerController2>(name); }
  game::soccer::ballStart& ball() { return *game::soccer::findOn<game::soccer::ballStart>(game::soccer::BallName); }
  eng::Rigidbody& ballBody() { return *ball().GetComponent<eng::Rigidbody>(); }
  // A finger on cup n (1 to 30, shown on its page) as the podium's camera shows it.
  void touchCup(int n) {
    auto& cups = *game::soccer::findOn<game::progression::Achievements>(game::soccer::PluginName);
    const eng::Vector3 centre = cups.kupalarDizisi[static_cast<size_t>(n - 1)]->transform().TransformPoint({0, 0, 0.6f});
    const eng::Vector3 screen = cups.uicam->WorldToScreenPoint(centre);
    const eng::Vector2 pixels{screen.x, static_cast<float>(eng::Screen::height()) - screen.y};
    engine->input().pointerDown(0, pixels);
    engine->step(1);
    engine->input().pointerUp(0, pixels);
    engine->step(1);
  }
  eng::RecordingAudioBackend& audio() { return *engine->module<eng::AudioModule>().recorder(); }

  std::unique_ptr<eng::Engine> engine;
  game::soccer::MainScript* main = nullptr;
};

}  // namespace soccer_test

namespace soccer_test {

// Inside the goal zones and the out zones.
inline constexpr eng::Vector3 InRedGoal{0.23f, 2, 11.0f};   // a goal for blue
inline constexpr eng::Vector3 InBlueGoal{0.23f, 2, -11.1f}; // a goal for red
inline constexpr eng::Vector3 OverRedGoal{0.23f, 8, 12.0f};  // "redAutTrigger"
inline constexpr eng::Vector3 OverBlueGoal{0.23f, 8, -12.0f};

inline void fixtures_expectNear(eng::Vector3 a, eng::Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

inline void putBall(eng::Vector3 p) {
  eng::GameObject* ball = eng::GameObject::Find(game::soccer::BallName);
  ball->transform().setPosition(p);
  ball->GetComponent<eng::Rigidbody>()->setVelocity({0, 0, 0});
}

}  // namespace soccer_test
