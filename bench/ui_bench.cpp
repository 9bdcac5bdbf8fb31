// UI and tween costs per frame: 1,000 running tweens (target under 100 ns a tween step),
// and a screen of 500 widgets: the hit test of one pointer (target under 50 us) and the
// alpha resolution of the draw list.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/eng.h"
#include "engine/physics/colliders.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls.h"
#include "engine/ui/root.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/widgets.h"

using namespace eng;

namespace {

// Allocations per iteration of the timed loop.
void reportAllocations(benchmark::State& state, long before) {
  // Dividing by at least 1 keeps the figure finite when no iteration ran.
  state.counters["allocs_per_iter"] =
      static_cast<double>(bench::allocations() - before) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

// ---- 1,000 running tweens ----

void BM_TweenFrame(benchmark::State& state) {
  Engine engine;
  engine.createEmptyScene("Bench");
  const int count = 1000;
  // The tweens at i = 3, 7, ... 999 use slots 0 to 249, since i / 4 rounds down. The vector gets
  // its full size here because the tweens keep raw pointers into it, and growing it later would
  // leave them dangling.
  std::vector<float> values(count / 4);
  for (int i = 0; i < count; ++i) {
    GameObject* g = GameObject::Create(std::string("T").append(std::to_string(i)));
    Transform& t = g->transform();
    switch (i % 4) {
      case 0: Tween::localMove(t, {100, 50, 0}, 2).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo); break;
      case 1: Tween::scale(t, 2.0f, 1.5f).setEase(Ease::OutBack).setLoops(-1, LoopType::Yoyo); break;
      case 2: Tween::localRotate(t, {0, 0, 170}, 3).setLoops(-1); break;
      default: {
        float* v = &values[static_cast<size_t>(i / 4)];
        Tween::to([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f).setLoops(-1).setUpdate(true);
      }
    }
  }
  TweenRunner& runner = engine.module<TweenRunner>();
  runner.step(1.0f / 60, 1.0f / 60);  // every tween has read its start
  // Counting starts after the first step, so whatever that step allocates stays out of the figure.
  long before = bench::allocations();
  for (auto _ : state) runner.step(1.0f / 60, 1.0f / 60);
  reportAllocations(state, before);
  state.counters["tweens"] = runner.activeCount();
  // The value is the total number of tween steps. As an inverted rate it reads as seconds per
  // tween step: 1,000 iterations of 50 us each make 1,000,000 tween steps in 0.05 s, or 50 ns.
  state.counters["per_tween_step"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate |
                                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenFrame);

// ---- a screen of 500 widgets ----

// 100 buttons (a sprite with a touch area and a label below it) in panels that fade, plus
// 300 loose decorations: 500 widgets in all.
struct Screen {
  // The engine must live as long as root is used, because root points at a component that its
  // object owns.
  Engine engine;
  UIRoot* root = nullptr;

  Screen() {
    engine.createEmptyScene("Bench");
    GameObject* r = GameObject::Create("UI Root");
    r->layer = UILayer;
    root = r->AddComponent<UIRoot>();
    for (int p = 0; p < 10; ++p) {
      GameObject* panel = GameObject::Create("Panel" + std::to_string(p), &r->transform());
      panel->layer = UILayer;
      panel->AddComponent<UIPanel>()->setAlpha(0.9f);
      panel->AddComponent<CanvasGroup>()->setAlpha(0.95f);
      for (int b = 0; b < 10; ++b) {
        GameObject* g = GameObject::Create("Button", &panel->transform());
        g->layer = UILayer;
        // Columns run from x = -600 to 480 and rows from y = -320 to 310. With buttons of 100 by
        // 60, that leaves gaps of 20 across and 10 between rows, so no two touch areas overlap.
        g->transform().setLocalPosition({-600.0f + 120.0f * b, -320.0f + 70.0f * p, 0});
        auto* s = g->AddComponent<UISprite>();
        s->width = 100;
        s->height = 60;
        s->depth = b;
        g->AddComponent<BoxCollider>()->size = {100, 60, 1};
        g->AddComponent<UIButton>();
        GameObject* l = GameObject::Create("Label", &g->transform());
        l->layer = UILayer;
        l->AddComponent<UILabel>()->setText("[ffcc00]Play[-] " + std::to_string(b));
      }
    }
    for (int d = 0; d < 300; ++d) {
      GameObject* g = GameObject::Create("Deco", &r->transform());
      g->layer = UILayer;
      // The decorations have no collider. They add to the draw list but give the pointer no touch
      // area of their own.
      g->transform().setLocalPosition({-600.0f + 4.0f * d, 0, 0});
      g->AddComponent<UISprite>()->depth = -1;
    }
  }
};

void BM_HitTestOnePointer(benchmark::State& state) {
  Screen screen;
  UIModule& ui = screen.engine.module<UIModule>();
  // This is (240, 310), the centre of button 7 in panel 9, the last panel made.
  Vector2 at{-600 + 120 * 7, -320 + 70 * 9};
  // One hit is checked before the timing, so the benchmark cannot report the cost of a miss.
  if (!ui.hitTest(at)) state.SkipWithError("the pointer hits nothing");
  long before = bench::allocations();
  for (auto _ : state) benchmark::DoNotOptimize(ui.hitTest(at));
  reportAllocations(state, before);
}
BENCHMARK(BM_HitTestOnePointer)->Unit(benchmark::kMicrosecond);

void BM_DrawListAlphaResolution(benchmark::State& state) {
  Screen screen;
  std::vector<UIRoot::DrawItem> items;
  // This untimed collect supplies the count for the check below and lets the vector grow before
  // allocations are counted.
  screen.root->collectVisible(items);
  // 100 button sprites, 100 labels and 300 decorations make 500. Any other count means the timing
  // would be of a different screen.
  if (items.size() != 500) state.SkipWithError("the screen should show 500 widgets");
  long before = bench::allocations();
  for (auto _ : state) {
    screen.root->collectVisible(items);
    benchmark::DoNotOptimize(items.data());
  }
  reportAllocations(state, before);
}
BENCHMARK(BM_DrawListAlphaResolution)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
