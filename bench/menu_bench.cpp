// Menu costs: loading the menu scene (its build and first frame, target under 20 ms) and a
// steady menu frame with the coins turning, the shine pulsing and the runner walking
// (target under 0.2 ms, no allocation).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "assets/scenes/scenes.h"
#include "bench/alloc_counter.h"
#include "engine/core/eng.h"

using namespace eng;

namespace {

void reportAllocations(benchmark::State& state, long before) {
  state.counters["allocs_per_iter"] =
      static_cast<double>(bench::allocations() - before) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

// A returning player: the first-run defaults are in, so no onboarding panel opens.
void returningPlayer(Engine& engine) {
  engine.prefs().setInt("inFirstLanguageSelected", 1);
  engine.prefs().setInt("ageFirstSelected", 1);
}

void BM_MenuLoad(benchmark::State& state) {
  Log::setPrintLevel(LogLevel::Error);
  Engine engine;
  assets::registerScenes(engine.registry());
  returningPlayer(engine);
  for (auto _ : state) {
    engine.loadSceneNow(0);
    engine.step();
  }
  state.counters["objects"] = engine.activeScene() ? engine.activeScene()->objectCount() : 0;
}
BENCHMARK(BM_MenuLoad)->Unit(benchmark::kMillisecond);

void BM_MenuSteadyFrame(benchmark::State& state) {
  Log::setPrintLevel(LogLevel::Error);
  Engine engine;
  assets::registerScenes(engine.registry());
  returningPlayer(engine);
  engine.loadSceneNow(0);
  engine.runFor(12.0);  // past the runner's first walk: every loop has started
  long before = bench::allocations();
  for (auto _ : state) engine.step();
  reportAllocations(state, before);
}
BENCHMARK(BM_MenuSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
