// Whole matches with bots played headless from the scene load to the end panel, one case per
// game type: the mean frame time and how many times faster than real time the match ran.
// Targets: a mean frame under 0.5 ms and at least 300 times real time. A mini-game adds its
// row to kMatches.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "assets/scenes/scenes.h"
#include "bench/alloc_counter.h"
#include "engine/core/eng.h"
#include "game/core/prefs_defaults.h"
#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"

namespace {

struct MatchCase {
  const char* gameType;
  int players;            // 1: one idle human and three bots
  double maxGameSeconds;  // a match that has not ended by then counts as a failure
};
constexpr MatchCase kMatches[] = {
    {"Sumos", 1, 400},
    {"Soccer", 1, 400},
    {"Racing", 1, 400},
    {"Parking", 1, 400},
    {"Trucks", 1, 400},
    {"MotoCross", 1, 400},
    {"MonsterTrucks", 1, 400},
    {"PushCars", 1, 400},
    {"Reflex", 1, 400},
    {"Run", 1, 400},
    {"Steal", 1, 400},
    {"Street", 1, 400},
    {"Camping", 1, 400},
    {"WreckedShip", 1, 400},
    {"Seed", 1, 400},
    {"KnockOut", 1, 200},
    {"Tanks", 1, 200},
    {"WarShips", 1, 200},
    {"Combat", 1, 200},
    {"RunAway", 1, 400},
    {"Chicken", 1, 400},
    {"Basketball", 1, 400},
};

struct Played {
  long frames = 0;
  double seconds = 0;      // wall time inside the frames
  double simulated = 0;    // unscaled time the frames covered
  long allocations = 0;
  bool ended = false;
};

Played playOne(const MatchCase& c, uint64_t seed) {
  eng::EngineConfig cfg;
  cfg.seed = seed;
  eng::Engine engine(cfg);
  assets::registerScenes(engine.registry());
  auto& p = engine.prefs();
  // As after the menu's start: the bots wait as they do in play.
  applyMenuStartDefaults(p, "other", false);
  p.setString(key::gameType, c.gameType);
  p.setInt(key::playerCount, c.players);
  p.setInt(key::isMultiplayer_, 0);
  engine.loadSceneNow(c.gameType);
  auto* gc = eng::FindObjectOfType<game::match::GameController>();
  Played out;
  if (!gc) return out;
  auto ended = [&] { return gc->endgamePanel && gc->endgamePanel->activeInHierarchy(); };
  using Clock = std::chrono::steady_clock;
  const double startUnscaled = engine.time().unscaledTime;
  while (!ended() && eng::Time::time() < c.maxGameSeconds) {
    const long allocs = bench::allocations();
    const auto t0 = Clock::now();
    engine.step(1);
    out.seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    out.allocations += bench::allocations() - allocs;
    ++out.frames;
  }
  out.simulated = engine.time().unscaledTime - startUnscaled;
  out.ended = ended();
  return out;
}

void BM_Match(benchmark::State& state, MatchCase c) {
  Played total;
  uint64_t seed = 1;
  for (auto _ : state) {
    Played one = playOne(c, seed++);
    if (!one.ended) state.SkipWithError("the match did not reach its end panel");
    total.frames += one.frames;
    total.seconds += one.seconds;
    total.simulated += one.simulated;
    total.allocations += one.allocations;
  }
  const double frames = static_cast<double>(std::max(1L, total.frames));
  state.counters["mean_frame_ms"] = 1000 * total.seconds / frames;
  state.counters["times_real_time"] = total.seconds > 0 ? total.simulated / total.seconds : 0;
  state.counters["frames_per_match"] = frames / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["allocs_per_frame"] = static_cast<double>(total.allocations) / frames;
}

[[maybe_unused]] const bool kRegistered = [] {
  for (const MatchCase& c : kMatches)
    benchmark::RegisterBenchmark((std::string("BM_Match/") + c.gameType).c_str(), BM_Match, c)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
