// Drawing cost: a frame of a scene with 200 shapes and 300 widgets at 1280x720 drawn through
// OpenGL, target under 8 ms; and frames of real match scenes with four seats after the
// countdown (and the soccer game in a computer match) at 1280x720, 1920x1080 and 3840x2160:
// the median GL frame with the GPU's work finished inside the timing (glFinish), and beside
// it the same frames drawn by the software canvas. Targets on Mesa's llvmpipe: each 1080p
// frame under 12 ms and at most a third of the software one; the game thread's share
// (recording the frame's buffers, `record_ms`) under 1 ms, with no allocation in a steady
// frame; `issue_ms` is handing the recorded frame to the driver. Triangles, widgets and GL batches are reported. Beside them: the floor (a frame that
// only clears), and at 1080p where each scene's GL time goes, pass by pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "assets/scenes/scenes.h"
#include "bench/alloc_counter.h"
#include "engine/core/eng.h"
#include "game/core/prefs_defaults.h"
#include "game/core/prefs_keys.h"
#include "game/soccer/career/main_menu_script.h"
#include "game/soccer/match/soccer_common.h"
#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/media/material.h"
#include "engine/media/renderers.h"
#include "engine/render/draw_pass.h"
#include "engine/render/gl_canvas.h"
#include "engine/render/render_module.h"
#include "engine/ui/root.h"
#include "engine/ui/widgets.h"

namespace {

using namespace eng;

// A field of 200 shapes filling the view from above and behind, and a screen of 300 widgets over it:
// 100 labels, 150 sliced buttons and 50 filled bars, under a few panels.
void buildScene() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().setPosition({0, 8, -12});
  cam->transform().LookAt(Vector3{0, 0, 3});
  cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::Skybox;
  GameObject::Create("Sun")->transform().setRotation(Quaternion::Euler(50, -30, 0));
  GameObject::Find("Sun")->AddComponent<Light>();

  const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                  PrimitiveType::Cylinder};
  const Color colours[] = {Color::red(), Color::blue(), Color::green(), Color::yellow(), Color{1, 0.5f, 0}};
  std::shared_ptr<Material> materials[5];
  for (int i = 0; i < 5; ++i) materials[i] = std::make_shared<Material>("m" + std::to_string(i), colours[i]);
  for (int i = 0; i < 200; ++i) {
    GameObject* g = GameObject::Create("Shape " + std::to_string(i));
    g->transform().setPosition({float(i % 20) * 1.6f - 15.2f, 0.5f, float(i / 20) * 1.6f - 4});
    auto* r = g->AddComponent<MeshRenderer>();
    r->shape = shapes[i % 4];
    r->sharedMaterial = materials[i % 5];
  }

  GameObject* root = GameObject::Create("UI Root");
  root->layer = UILayer;
  root->AddComponent<UIRoot>();
  for (int p = 0; p < 5; ++p) {
    GameObject* panel = GameObject::Create("Panel " + std::to_string(p), &root->transform());
    panel->AddComponent<UIPanel>()->depth = p;
    for (int i = 0; i < 60; ++i) {
      GameObject* w = GameObject::Create("W " + std::to_string(i), &panel->transform());
      w->transform().setLocalPosition({float(i % 10) * 120 - 560, float(i / 10) * 110 - 300 + p * 8, 0});
      if (i % 3 == 0) {
        auto* l = w->AddComponent<UILabel>();
        l->width = 110;
        l->height = 30;
        l->fontSize = 18;
        l->setText("[ffcc00]" + std::to_string(p * 60 + i) + "[-] pts");
      } else if (i % 6 == 1 || i % 6 == 2 || i % 6 == 4) {
        auto* s = w->AddComponent<UISprite>();
        s->spriteName = "button";
        s->type = SpriteType::Sliced;
        s->width = 100;
        s->height = 40;
        s->color = Color{0.2f, 0.5f, 1, 0.8f};
      } else {
        auto* s = w->AddComponent<UISprite>();
        s->spriteName = "white";
        s->type = SpriteType::Filled;
        s->fillMethod = FillMethod::Radial360;
        s->setFillAmount(0.7f);
        s->width = 40;
        s->height = 40;
      }
    }
  }
}

void BM_DrawFrame200Shapes300Widgets(benchmark::State& state) {
  Engine engine;
  engine.createEmptyScene("Bench");
  buildScene();
  engine.step(2);
  RenderModule& render = engine.module<RenderModule>();
  render.drawGpu(1280, 720);  // warm the caches: textures, text, atlas
  render.drawGpu(1280, 720);
  for (auto _ : state) render.drawGpu(1280, 720);
  const DrawPass::Stats& s = render.offscreenPass()->stats();
  state.counters["triangles"] = s.triangles;
  state.counters["widgets"] = s.widgets;
}
BENCHMARK(BM_DrawFrame200Shapes300Widgets)->Unit(benchmark::kMillisecond);

// A match scene loaded as the menu hands it over, four seats, run past its countdown; the
// soccer game started from its menu as a computer match. The last two seconds are drawn at
// the measured size, as in play, so what the pass keeps from frame to frame (shapes painted
// at each size of a pulse, glyphs of a clock) is there as it would be after the countdown.
void loadScene(Engine& engine, const char* scene, int width, int height) {
  assets::registerScenes(engine.registry());
  auto& p = engine.prefs();
  applyMenuStartDefaults(p, "other", false);
  p.setString(key::gameType, scene);
  p.setInt(key::playerCount, 4);
  p.setInt(key::isMultiplayer_, 0);
  p.setInt("firstOpenforDailyRew", 1);
  engine.loadSceneNow(scene);
  engine.step(2);
  if (auto* menu = game::soccer::findOn<game::soccer::MainMenuScript>("MainMenuButtonsPanel")) {
    menu->cpuvscpuPlayerStart();
    menu->readyToGoMatchSettingsScreen();
    menu->StartAfterMatchSettings();
  }
  engine.step(180);  // three seconds, and two drawn: the countdown is over and play is on
  RenderModule& render = engine.module<RenderModule>();
  for (int i = 0; i < 120; ++i) {
    engine.step(1);
    render.drawGpu(width, height);
  }
}

double median(std::vector<double>& ms) {
  if (ms.empty()) return 0;
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

// The GL frame timed whole (recording, drawing, glFinish); its recording, the game thread's
// part, alone too; and the software frame of the same engine state beside it.
void BM_DrawScene(benchmark::State& state, const char* scene) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  Engine engine;
  loadScene(engine, scene, width, height);
  RenderModule& render = engine.module<RenderModule>();
  if (!render.drawGpu(width, height)) {  // warms the caches
    state.SkipWithError("no OpenGL context");
    return;
  }
  render.drawOffscreenSoftware(width, height);
  GlCanvas& gl = *render.gpu();
  std::vector<double> frame, record, software, issue;
  frame.reserve(4096), record.reserve(4096), software.reserve(4096), issue.reserve(4096);
  long allocations = 0, frames = 0;
  using Clock = std::chrono::steady_clock;
  auto since = [](Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); };
  for (auto _ : state) {
    state.PauseTiming();
    engine.step(1);  // the scene moves on between drawn frames, as in play
    state.ResumeTiming();
    const long before = bench::allocations();
    const auto t0 = Clock::now();
    gl.begin(width, height);
    render.pass().draw(engine, gl);
    const double recorded = since(t0);
    gl.finish();
    issue.push_back(since(t0) - recorded);
    gl.wait();
    const double drawn = since(t0);
    allocations += bench::allocations() - before;
    ++frames;
    record.push_back(recorded);
    frame.push_back(drawn);
    state.PauseTiming();
    const auto t1 = Clock::now();
    render.drawOffscreenSoftware(width, height);
    software.push_back(since(t1));
    state.ResumeTiming();
  }
  state.counters["gl_ms"] = median(frame);
  state.counters["record_ms"] = median(record);
  state.counters["issue_ms"] = median(issue);
  state.counters["software_ms"] = median(software);
  state.counters["allocs_per_frame"] = double(allocations) / double(std::max(1L, frames));
  const DrawPass::Stats& s = render.offscreenPass()->stats();
  state.counters["triangles"] = s.triangles;
  state.counters["widgets"] = s.widgets;
  state.counters["batches"] = gl.stats().batches;
  state.counters["uploads"] = gl.stats().uploads;
  state.counters["verts"] = gl.stats().vertices;
}
void sizes(benchmark::internal::Benchmark* b) {
  b->Args({1280, 720})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond)->MinTime(0.5);
}
// Where the GL frame's time goes, with the GPU waited for between passes (clears, UI, opaque
// and blended scene triangles): the waits slow it, so the parts add up to more than gl_ms.
void BM_DrawScenePasses(benchmark::State& state, const char* scene) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  Engine engine;
  loadScene(engine, scene, width, height);
  RenderModule& render = engine.module<RenderModule>();
  if (!render.drawGpu(width, height)) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  GlCanvas& gl = *render.gpu();
  constexpr const char* names[GlCanvas::kPasses] = {"clear_ms", "ui_ms", "opaque_ms", "blended_ms", "present_ms"};
  std::vector<double> ms[GlCanvas::kPasses];
  int vertices[GlCanvas::kPasses] = {};
  gl.setProfiling(true);
  for (auto _ : state) {
    state.PauseTiming();
    engine.step(1);
    state.ResumeTiming();
    gl.begin(width, height);
    render.pass().draw(engine, gl);
    gl.finish();
    gl.wait();
    for (int p = 0; p < GlCanvas::kPasses; ++p) {
      ms[p].push_back(gl.stats().passMs[p]);
      vertices[p] = gl.stats().passVertices[p];
    }
  }
  gl.setProfiling(false);
  for (int p = 0; p < GlCanvas::kPasses; ++p) {
    if (const double m = median(ms[p]); m > 0) state.counters[names[p]] = m;
    if (vertices[p]) state.counters[std::string(names[p], std::strlen(names[p]) - 3) + "_verts"] = vertices[p];
  }
}

// The floor: a frame that only clears the picture, waited for.
void BM_ClearOnly(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  Engine engine;
  engine.createEmptyScene("Bench");
  RenderModule& render = engine.module<RenderModule>();
  GlCanvas* gl = render.gpu();
  if (!gl) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  for (auto _ : state) {
    gl->begin(width, height);
    gl->fill(0, 0, width, height, 0xff000000u);
    gl->finish();
    gl->wait();
  }
}
BENCHMARK(BM_ClearOnly)->Apply(sizes);

BENCHMARK_CAPTURE(BM_DrawScene, Chicken, "Chicken")->Apply(sizes);
BENCHMARK_CAPTURE(BM_DrawScene, Steal, "Steal")->Apply(sizes);
BENCHMARK_CAPTURE(BM_DrawScene, Street, "Street")->Apply(sizes);
BENCHMARK_CAPTURE(BM_DrawScene, MotoCross, "MotoCross")->Apply(sizes);
BENCHMARK_CAPTURE(BM_DrawScene, SoccerGame, "SoccerGame")->Apply(sizes);
void at1080(benchmark::internal::Benchmark* b) { b->Args({1920, 1080})->Unit(benchmark::kMillisecond)->MinTime(0.3); }
BENCHMARK_CAPTURE(BM_DrawScenePasses, Chicken, "Chicken")->Apply(at1080);
BENCHMARK_CAPTURE(BM_DrawScenePasses, Steal, "Steal")->Apply(at1080);
BENCHMARK_CAPTURE(BM_DrawScenePasses, Street, "Street")->Apply(at1080);
BENCHMARK_CAPTURE(BM_DrawScenePasses, MotoCross, "MotoCross")->Apply(at1080);
BENCHMARK_CAPTURE(BM_DrawScenePasses, SoccerGame, "SoccerGame")->Apply(at1080);

}  // namespace

BENCHMARK_MAIN();
