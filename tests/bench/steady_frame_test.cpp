// A drawn frame makes no allocation once what it shows has been drawn before: texts that
// change every frame among ones already shown, sprites and shapes, and a soccer match's goals
// once each banner has shown, counted with the benchmarks' allocation counter around the GL
// frame alone.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "assets/scenes/scenes.h"
#include "bench/alloc_counter.h"
#include "engine/core/eng.h"
#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/media/material.h"
#include "engine/media/renderers.h"
#include "engine/render/render_module.h"
#include "engine/ui/root.h"
#include "engine/ui/widgets.h"
#include "game/soccer/career/main_menu_script.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/soccer_common.h"

namespace {

using namespace eng;

TEST(SteadyFrame, DrawingTextsThatChangeAmongOnesShownBeforeAllocatesNothing) {
  Engine engine;
  engine.createEmptyScene("Steady");
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform().setPosition({0, 4, -8});
  cam->transform().LookAt(Vector3{0, 0, 0});
  cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::Skybox;
  GameObject::Create("Sun")->AddComponent<Light>();
  auto material = std::make_shared<Material>("m", Color::red());
  for (int i = 0; i < 4; ++i) {
    GameObject* g = GameObject::Create("Shape " + std::to_string(i));
    g->transform().setPosition({float(i) * 2 - 3, 0.5f, 0});
    auto* r = g->AddComponent<MeshRenderer>();
    r->shape = i % 2 ? PrimitiveType::Sphere : PrimitiveType::Cube;
    r->sharedMaterial = material;
  }
  GameObject* root = GameObject::Create("UI Root");
  root->layer = UILayer;
  root->AddComponent<UIRoot>();
  GameObject::Create("Panel", &root->transform())->AddComponent<UIPanel>();
  Transform& panel = root->transform().Find("Panel")->transform();
  // A clock, a score with colour markup and a two-line label, over sliced and round sprites.
  UILabel* labels[3];
  for (int i = 0; i < 3; ++i) {
    GameObject* w = GameObject::Create("Label " + std::to_string(i), &panel);
    w->transform().setLocalPosition({0, float(i) * 120 - 120, 0});
    labels[i] = w->AddComponent<UILabel>();
    labels[i]->width = 400;
    labels[i]->height = 80;
    labels[i]->fontSize = 30 + i * 10;
    GameObject* s = GameObject::Create("Sprite " + std::to_string(i), &panel);
    s->transform().setLocalPosition({-400, float(i) * 120 - 120, 0});
    auto* sprite = s->AddComponent<UISprite>();
    sprite->spriteName = i % 2 ? "button" : "white";
    sprite->type = i % 2 ? SpriteType::Sliced : SpriteType::Simple;
    sprite->width = 160;
    sprite->height = 60;
  }
  auto show = [&](int n) {
    labels[0]->setText("0:" + std::to_string(10 + n % 50));
    labels[1]->setText("[ffcc00]" + std::to_string(n % 7) + "[-] - " + std::to_string(n % 5));
    labels[2]->setText(n % 2 ? "GOAL!\nblue" : "kick off\nred");
  };
  engine.step(2);
  RenderModule& render = engine.module<RenderModule>();
  if (!render.drawGpu(1280, 720)) GTEST_SKIP() << "no OpenGL context here";
  for (int n = 0; n < 100; ++n) {  // every text once
    show(n);
    engine.step(1);
    render.drawGpu(1280, 720);
  }
  for (int n = 0; n < 100; ++n) {
    show(n);
    engine.step(1);
    const long before = bench::allocations();
    render.drawGpu(1280, 720);
    EXPECT_EQ(bench::allocations() - before, 0) << "frame " << n;
  }
}

// A computer match drawn every frame: the banner of each side zooms in and out at its goal,
// painted at every size it passes. Once the first goals have shown, the next one draws from
// what is kept, however long after them it comes.
TEST(SteadyFrame, SoccerGoalsAfterTheFirstOnesAllocateNothing) {
  EngineConfig cfg;
  cfg.seed = 7;
  Engine engine(cfg);
  assets::registerScenes(engine.registry());
  Prefs::SetInt("firstOpenforDailyRew", 1);
  ASSERT_TRUE(engine.loadSceneNow("SoccerGame"));
  engine.step(2);
  auto* menu = game::soccer::findOn<game::soccer::MainMenuScript>("MainMenuButtonsPanel");
  ASSERT_NE(menu, nullptr);
  menu->cpuvscpuPlayerStart();
  menu->readyToGoMatchSettingsScreen();
  menu->StartAfterMatchSettings();
  game::soccer::MainScript* main = game::soccer::findMain();
  ASSERT_NE(main, nullptr);
  RenderModule& render = engine.module<RenderModule>();
  if (!render.drawGpu(640, 360)) GTEST_SKIP() << "no OpenGL context here";
  // A goal ends when its banner goes. Until each side's banner has shown, twice over, the
  // goals bring it and the goal's views in; the next goal is counted.
  UISprite* banner = nullptr;  // found while its panel shows
  std::map<std::string, int> shownBy;
  bool warm = false, showing = false, counting = false, done = false;
  long counted = 0;
  int firstAllocating = -1;
  for (int frame = 0; frame < 60 * 120 && !done; ++frame) {
    engine.step(1);
    const bool shown = main->GoalPanelObj && main->GoalPanelObj->activeSelf();
    if (shown && !showing) counting = warm;
    if (shown && !banner) banner = game::soccer::findOn<UISprite>("goalSprite");
    const long before = bench::allocations();
    render.drawGpu(640, 360);
    if (counting) {
      const long made = bench::allocations() - before;
      if (made && firstAllocating < 0) firstAllocating = frame;
      counted += made;
    }
    if (showing && !shown && banner) {
      done = counting;
      warm = ++shownBy[banner->spriteName] >= 2 && shownBy.size() >= 2;
      if (warm && !done) {
        // The match held still for longer than the caches keep what goes unused, drawn on.
        const float scale = Time::timeScale();
        Time::setTimeScale(0);
        for (int still = 0; still < 600; ++still) {
          engine.step(1);
          render.drawGpu(640, 360);
        }
        Time::setTimeScale(scale);
      }
    }
    showing = shown;
  }
  ASSERT_TRUE(done) << "the match scored too few goals";
  EXPECT_EQ(counted, 0) << "the first at frame " << firstAllocating;
}

}  // namespace
