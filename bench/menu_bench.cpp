// Menu costs: loading the menu scene (its build and first frame, target under 20 ms), the
// tiles' pictures read from their files on an engine's first menu load (target under 5 ms)
// and a steady menu frame with the coins turning, the shine pulsing and the runner walking
// (target under 0.2 ms, no allocation).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "assets/scenes/scenes.h"
#include "bench/alloc_counter.h"
#include "engine/core/eng.h"
#include "engine/media/texture.h"
#include "game/menu/game_table.h"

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

// What the pictures add to the first load: every tile's file read and decoded on a fresh engine.
void BM_TilePicturesFirstLoad(benchmark::State& state) {
  Log::setPrintLevel(LogLevel::Error);
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    state.ResumeTiming();
    for (const game::menu::GameRow& row : game::menu::gameRows())
      benchmark::DoNotOptimize(Texture2D::picture(game::menu::tilePicturePath(row.type)));
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TilePicturesFirstLoad)->Unit(benchmark::kMillisecond);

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
