// A UI Root in an empty scene, helpers that build widgets and buttons on it, and pointer
// presses given in UI units.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/colliders.h"
#include "engine/ui/controls.h"
#include "engine/ui/root.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/widgets.h"
#include "tests/fixtures/engine_fixture.h"

namespace uitest {

// Records the calls by name that UI lists make.
class Receiver : public eng::Behaviour {
  ENG_COMPONENT(Receiver)

  std::vector<std::string> calls;
  int lastInt = 0;
  float lastFloat = 0;
  eng::GameObject* lastObject = nullptr;

  void ping() { calls.push_back("ping"); }
  void setPage(int n) {
    calls.push_back("setPage");
    lastInt = n;
  }
  void setVolume(float v) {
    calls.push_back("setVolume");
    lastFloat = v;
  }
  void selectGame(eng::GameObject* g) {
    calls.push_back("selectGame");
    lastObject = g;
  }
  static void registerMethods(eng::MethodTable& t) {
    t.method("ping", &Receiver::ping)
        .method("setPage", &Receiver::setPage)
        .method("setVolume", &Receiver::setVolume)
        .method("selectGame", &Receiver::selectGame);
  }
};

// Records the pointer events its object gets.
class Probe : public eng::Behaviour {
  ENG_COMPONENT(Probe)
  int downs = 0, ups = 0;
  bool lastInside = true;
  void OnPointerDown(const eng::PointerEventData&) override { ++downs; }
  void OnPointerUp(const eng::PointerEventData& e) override {
    ++ups;
    lastInside = e.releasedInside;
  }
};

class UITest : public fixtures::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rootObject = make("UI Root");
    rootObject->layer = eng::UILayer;
    root = rootObject->AddComponent<eng::UIRoot>();
  }

  eng::UIModule& ui() { return engine->module<eng::UIModule>(); }

  // A sprite of the given size centred at pos (UI units, local to parent).
  eng::GameObject* sprite(const std::string& name, eng::Vector2 pos, eng::Vector2 size = {100, 100}, int depth = 0,
                          eng::GameObject* parent = nullptr) {
    eng::GameObject* g = make(name, parent ? parent : rootObject);
    g->layer = eng::UILayer;
    g->transform().setLocalPosition({pos.x, pos.y, 0});
    auto* s = g->AddComponent<eng::UISprite>();
    s->width = size.x;
    s->height = size.y;
    s->depth = depth;
    return g;
  }
  // A sprite with a touch area of its size.
  eng::GameObject* area(const std::string& name, eng::Vector2 pos, eng::Vector2 size = {100, 100}, int depth = 0,
                        eng::GameObject* parent = nullptr) {
    eng::GameObject* g = sprite(name, pos, size, depth, parent);
    auto* box = g->AddComponent<eng::BoxCollider>();
    box->size = {size.x, size.y, 1};
    return g;
  }
  eng::UIButton* button(const std::string& name, eng::Vector2 pos, eng::Vector2 size = {100, 100}, int depth = 0,
                        eng::GameObject* parent = nullptr) {
    return area(name, pos, size, depth, parent)->AddComponent<eng::UIButton>();
  }

  // Presses given in UI units, through the window mapping of the current screen size.
  eng::Vector2 window(eng::Vector2 uiPoint) { return eng::uiToWindow(ui().letterbox(), uiPoint); }
  void down(eng::Vector2 p, int id = 0) { ui().pointerDown(id, window(p)); }
  void move(eng::Vector2 p, int id = 0) { ui().pointerMove(id, window(p)); }
  void up(eng::Vector2 p, int id = 0) { ui().pointerUp(id, window(p)); }
  void tap(eng::Vector2 p, int id = 0) {
    down(p, id);
    up(p, id);
  }

  eng::GameObject* rootObject = nullptr;
  eng::UIRoot* root = nullptr;
};

}  // namespace uitest
