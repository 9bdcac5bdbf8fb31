// Engine overhead: a frame of many behaviours, many sleeping routines, the store's hot path,
// its flush and its last good copy. Heap allocations per steady frame are counted and reported.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/eng.h"

namespace {

class Mover : public eng::Behaviour {
  ENG_COMPONENT(Mover)
  float phase = 0;
  void Update() override { phase += eng::Time::deltaTime(); }
};

// Looks an object up by name every frame, as many game behaviours do.
class Finder : public eng::Behaviour {
  ENG_COMPONENT(Finder)
  eng::GameObject* found = nullptr;
  void Update() override { found = eng::GameObject::Find("f99"); }
};

class Sleeper : public eng::Behaviour {
  ENG_COMPONENT(Sleeper)
  eng::Routine sleep(double s) {
    for (;;) co_await eng::Wait(s);
  }
};

// Times one frame per iteration and reports the heap allocations made inside frames.
long timeFrames(benchmark::State& state, eng::Engine& engine) {
  long allocs = 0;
  long frames = 0;
  for (auto _ : state) {
    long before = bench::allocations();
    engine.step(1);
    allocs += bench::allocations() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(std::max(1L, frames));
  return frames;
}

void BM_FrameOf1000Behaviours(benchmark::State& state) {
  eng::Engine engine;
  engine.createEmptyScene("Bench");
  for (int i = 0; i < 1000; ++i) eng::GameObject::Create(std::string("m").append(std::to_string(i)))->AddComponent<Mover>();
  engine.step(3);  // starts done, lists built
  long frames = timeFrames(state, engine);
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(frames) * 1000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf1000Behaviours)->Unit(benchmark::kMicrosecond);

void BM_FrameOf100Finds(benchmark::State& state) {
  eng::Engine engine;
  engine.createEmptyScene("Bench");
  for (int i = 0; i < 100; ++i) eng::GameObject::Create(std::string("f").append(std::to_string(i)))->AddComponent<Finder>();
  engine.step(3);
  timeFrames(state, engine);
}
BENCHMARK(BM_FrameOf100Finds)->Unit(benchmark::kMicrosecond);

void BM_FrameWith10000SleepingRoutines(benchmark::State& state) {
  eng::Engine engine;
  engine.createEmptyScene("Bench");
  auto* s = eng::GameObject::Create("s")->AddComponent<Sleeper>();
  for (int i = 0; i < 10000; ++i) s->StartCoroutine(s->sleep(1000.0 + i));
  engine.step(2);
  timeFrames(state, engine);
}
BENCHMARK(BM_FrameWith10000SleepingRoutines)->Unit(benchmark::kMicrosecond);

std::vector<std::string> keys() {
  std::vector<std::string> k;
  for (int i = 0; i < 1000; ++i) k.push_back(std::string("joystick_key_").append(std::to_string(i)));
  return k;
}

void BM_PrefsGetInt(benchmark::State& state) {
  eng::PrefsStore store;
  auto k = keys();
  for (auto& key : k) store.setInt(key, 1);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.getInt(k[i]));
    i = (i + 1) % k.size();
  }
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsSetInt(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "partygame-bench-set";
  std::filesystem::remove_all(dir);
  eng::PrefsStore store((dir / "prefs.db").string());
  auto k = keys();
  for (auto& key : k) store.setInt(key, 1);
  size_t i = 0;
  int v = 0;
  for (auto _ : state) {
    store.setInt(k[i], ++v);
    i = (i + 1) % k.size();
  }
  store.flush();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsSetInt);

void BM_PrefsFlush1000Keys(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "partygame-bench-flush";
  std::filesystem::remove_all(dir);
  eng::PrefsStore store((dir / "prefs.db").string());
  auto k = keys();
  int v = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++v;
    for (auto& key : k) store.setInt(key, v);
    state.ResumeTiming();
    store.flush();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsFlush1000Keys)->Unit(benchmark::kMillisecond);

// A saved store of 1,000 keys in a fresh folder.
std::filesystem::path savedStore(const char* name, std::unique_ptr<eng::PrefsStore>& store) {
  auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  store = std::make_unique<eng::PrefsStore>((dir / "prefs.db").string());
  for (auto& key : keys()) store->setInt(key, 1);
  store->flush();
  return dir;
}

// The whole last good copy, made on the store's own thread (the target: under 10 ms).
void BM_PrefsCopy1000Keys(benchmark::State& state) {
  std::unique_ptr<eng::PrefsStore> store;
  auto dir = savedStore("partygame-bench-copy", store);
  for (auto _ : state) {
    store->requestCopy();
    store->waitForCopy();
  }
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsCopy1000Keys)->Unit(benchmark::kMillisecond);

// Frames that set a key and tick (a flush every fourth frame), beside a copy (argument 1)
// or with none (0, to compare): the copy must add no stall to a frame, the target is under
// 1 ms. Plain frames and the frames that flush are reported apart, the flush being the
// store's own cost (a checkpoint's sync can take long on a busy disk with or without a copy).
void BM_PrefsFramesBesideACopy(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  std::unique_ptr<eng::PrefsStore> store;
  auto dir = savedStore("partygame-bench-copy-frames", store);
  auto k = keys();
  const bool copying = state.range(0) != 0;
  store->requestCopy();  // the copier's thread starts with the first copy, at the load in a game
  store->waitForCopy();
  double worstPlain = 0, worstAsk = 0, flushTotal = 0, now = 0;
  long flushes = 0;
  int v = 0;
  auto since = [](Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  for (auto _ : state) {
    if (copying) {
      auto start = Clock::now();
      store->requestCopy();
      worstAsk = std::max(worstAsk, since(start));
    }
    for (int i = 0; i < 16; ++i) {
      auto start = Clock::now();
      store->setInt(k[static_cast<size_t>(i)], ++v);
      store->tick(now += 0.25);
      double ms = since(start);
      if (store->dirty()) {
        worstPlain = std::max(worstPlain, ms);
      } else {
        flushTotal += ms;
        ++flushes;
      }
    }
    state.PauseTiming();
    store->waitForCopy();
    state.ResumeTiming();
  }
  state.counters["worst_plain_frame_ms"] = worstPlain;
  state.counters["worst_copy_request_ms"] = worstAsk;
  state.counters["mean_flush_frame_ms"] = flushes ? flushTotal / static_cast<double>(flushes) : 0;
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsFramesBesideACopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
