// The soccer match: four ragdolls and the ball through the engine. One case plays a computer
// against computer match headless and reports the mean frame and how much faster than real
// time it ran; the other times the physics step alone in the same scene, to set beside the
// bare-Bullet figure of physics_bench (its four ragdolls have more bodies than these).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "assets/scenes/scenes.h"
#include "bench/alloc_counter.h"
#include "engine/core/eng.h"
#include "engine/physics/world.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/career/main_menu_script.h"
#include "game/soccer/match/soccer_common.h"

namespace {

std::unique_ptr<eng::Engine> soccerMatch(uint64_t seed) {
  eng::EngineConfig cfg;
  cfg.seed = seed;
  auto engine = std::make_unique<eng::Engine>(cfg);
  assets::registerScenes(engine->registry());
  engine->loadSceneNow("SoccerGame");
  engine->step(2);
  // The menu's road: the start opens the shop, its ready button the settings, whose start kicks off.
  auto* menu = game::soccer::findOn<game::soccer::MainMenuScript>("MainMenuButtonsPanel");
  menu->cpuvscpuPlayerStart();
  menu->readyToGoMatchSettingsScreen();
  menu->StartAfterMatchSettings();
  return engine;
}

void BM_SoccerMatchFrame(benchmark::State& state) {
  double frames = 0, gameSeconds = 0, wall = 0;
  long allocs = 0, steadyFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = soccerMatch(11 + static_cast<uint64_t>(state.iterations()));
    auto* main = game::soccer::findMain();
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    double t0 = eng::Time::time();
    while (!main->gameEndFlag && eng::Time::time() - t0 < 900) {
      long before = bench::allocations();
      engine->step(1);
      frames += 1;
      // A frame with no goal, out or kick-off in it is a steady one.
      if (!main->goalWidgetEnable && main->canGoal && main->canAutTrig) {
        allocs += bench::allocations() - before;
        ++steadyFrames;
      }
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += eng::Time::time() - t0;
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["mean_frame_ms"] = frames > 0 ? wall / frames * 1e3 : 0;
  state.counters["x_realtime"] = wall > 0 ? gameSeconds / wall : 0;
  state.counters["allocs_per_steady_frame"] = steadyFrames > 0 ? double(allocs) / double(steadyFrames) : 0;
}
BENCHMARK(BM_SoccerMatchFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

// The physics step alone, 6,000 steps at 50 Hz in a match under way.
void BM_SoccerPhysicsStep(benchmark::State& state) {
  constexpr int Steps = 6000;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = soccerMatch(5);
    engine->runFor(5);
    auto& physics = engine->module<eng::PhysicsWorld>();
    state.ResumeTiming();
    for (int i = 0; i < Steps; ++i) physics.onFixedStep(0.02f);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["per_step"] = benchmark::Counter(static_cast<double>(Steps),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_SoccerPhysicsStep)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
