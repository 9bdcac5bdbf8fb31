// The menu scene on a headless engine at the fixed step, with helpers to run it for game
// seconds, press the back key and reach its controller and objects.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/scenes/scenes.h"
#include "engine/core/eng.h"
#include "engine/media/audio.h"
#include "engine/services/rewards.h"
#include "game/menu/menu_controller.h"

namespace menutest {

class MenuSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { start(); }
  // The menu's warnings (panels of screens not built yet) would drown the failures.
  static void SetUpTestSuite() { eng::Log::setPrintLevel(eng::LogLevel::Error); }
  static void TearDownTestSuite() { eng::Log::setPrintLevel(eng::LogLevel::Info); }

  // A fresh engine with the store prepared by `prepare` before the menu loads.
  template <class F>
  void start(F&& prepare) {
    engine.reset();
    eng::EngineConfig cfg;
    cfg.seed = seed;
    cfg.dataDir = dataDir;
    cfg.devKeys = devKeys;
    cfg.language = language;
    engine = std::make_unique<eng::Engine>(cfg);
    assets::registerScenes(engine->registry());
    eng::setDefaultRewardClock(*engine, [this] { return rewardNow; });
    if (!dailyRewardWaiting)
      engine->prefs().setString("DailyRewards_lastClaimDay", std::to_string(rewardNow / kDaySeconds));
    prepare(engine->prefs());
    ASSERT_TRUE(engine->loadSceneNow(0));
    engine->step();
  }
  void start() {
    start([](eng::PrefsStore&) {});
  }

  game::menu::MenuController& mc() {
    eng::GameObject* scene = eng::GameObject::Find("Scene");
    EXPECT_NE(scene, nullptr);
    return *scene->GetComponent<game::menu::MenuController>();
  }
  eng::PrefsStore& store() { return engine->prefs(); }
  eng::GameObject* find(const std::string& name) { return eng::GameObject::Find(name); }

  // Runs frames until `seconds` of game time have passed.
  void runGame(double seconds) {
    double until = eng::Time::time() + seconds;
    while (eng::Time::time() < until - 1e-9) engine->step();
  }
  void pressKey(eng::KeyCode k) {
    engine->input().keyDown(k);
    engine->step();
    engine->input().keyUp(k);
    engine->step();
  }
  int plays(const char* clip) {
    return static_cast<int>(engine->module<eng::AudioModule>().recorder()->playsOf(clip).size());
  }

  uint64_t seed = 7;  // the engine's random source
  bool devKeys = false;
  std::string language;  // the system language ("" = English from a test environment)
  std::string dataDir;   // "" keeps the store in memory
  // The reward calendar's clock: 10:00 on a fixed day. Today's daily reward is taken unless
  // a test lets it wait (then its window opens by itself when the menu starts).
  static constexpr int64_t kDaySeconds = 86400;
  int64_t rewardNow = 20000 * kDaySeconds + 10 * 3600;
  bool dailyRewardWaiting = false;
  std::unique_ptr<eng::Engine> engine;
};

}  // namespace menutest
