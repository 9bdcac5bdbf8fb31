// The shop on a headless engine: "Scene" with the menu controller and the four shop pages
// built by the shop panel, "2D UI" under it, and a recorder for the tournament bracket.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/scenes/kit/shop_panel.h"
#include "engine/core/eng.h"
#include "engine/ui/root.h"
#include "engine/ui/widgets.h"
#include "game/menu/menu_controller.h"
#include "game/shop/customization.h"
#include "game/shop/hat_shop.h"

namespace shoptest {

// Stands in for the bracket screen, which the tournament's part of the menu opens.
class BracketRecorder : public eng::Behaviour {
  ENG_COMPONENT(BracketRecorder)
  int opened = 0;
  static void registerMethods(eng::MethodTable& t) { t.method("FixturStarting", &BracketRecorder::FixturStarting); }
  void FixturStarting() { ++opened; }
};

class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::EngineConfig cfg;
    cfg.seed = 77;
    engine = std::make_unique<eng::Engine>(cfg);
    engine->registry().add("ShopFixture", -1, [](eng::Scene&) {
      eng::GameObject* scene = eng::GameObject::Create("Scene");
      scene->AddComponent<game::menu::MenuController>();
      scene->AddComponent<BracketRecorder>();
      eng::GameObject* ui = eng::GameObject::Create("2D UI");
      ui->layer = eng::UILayer;
      ui->AddComponent<eng::UIRoot>();
      assets::buildShopPanel(*scene, *ui);
    });
    load();
  }
  void TearDown() override { engine.reset(); }

  // Loads the fixture again (the shops read the store when they start).
  void load() {
    ASSERT_TRUE(engine->loadSceneNow("ShopFixture"));
    engine->step(2);
    scene = eng::GameObject::Find("Scene");
    ASSERT_NE(scene, nullptr);
    menu = scene->GetComponent<game::menu::MenuController>();
    bracket = scene->GetComponent<BracketRecorder>();
  }

  template <class Page> Page& page() { return *scene->GetComponent<Page>(); }
  game::shop::Customization& jerseys() { return page<game::shop::Customization>(); }
  game::shop::Customization_2& hats() { return page<game::shop::Customization_2>(); }

  // At least this many game seconds at the menu's time scale, and at most a frame more.
  void wait(double gameSeconds) {
    engine->runFor(gameSeconds / eng::Time::timeScale());
    engine->step(1);
  }

  static void set(std::string_view k, int v) { eng::Prefs::SetInt(k, v); }
  static int get(std::string_view k) { return eng::Prefs::GetInt(k); }
  static bool active(const eng::Ref<eng::GameObject>& g) { return g && g->activeSelf(); }
  static std::string text(const eng::Ref<eng::UILabel>& l) { return l ? l->text() : "<none>"; }

  std::unique_ptr<eng::Engine> engine;
  eng::GameObject* scene = nullptr;
  game::menu::MenuController* menu = nullptr;
  BracketRecorder* bracket = nullptr;
};

}  // namespace shoptest
