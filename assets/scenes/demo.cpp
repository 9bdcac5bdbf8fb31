// A small scene that shows the loop, routines and the store working: a counter of runs kept
// in the store, a ticking routine, a spinning cube, and a timer that ends the run.
#include <string>

#include "assets/scenes/scenes.h"
#include "engine/core/eng.h"

namespace assets {

namespace {

class DemoCounter : public eng::Behaviour {
  ENG_COMPONENT(DemoCounter)
  int runs = 0;
  int ticks = 0;
  float duration = 3.0f;

  static void registerMethods(eng::MethodTable& m) {
    m.routine("tick", &DemoCounter::tick);
    m.method("finish", &DemoCounter::finish);
  }
  void Start() override {
    runs = eng::Prefs::GetInt("demoRuns") + 1;
    eng::Prefs::SetInt("demoRuns", runs);
    eng::Log::info("demo: run " + std::to_string(runs));
    StartCoroutine("tick");
    Invoke("finish", duration);
  }
  eng::Routine tick() {
    for (;;) {
      co_await eng::Wait(0.5);
      ++ticks;
      eng::Log::info("demo: tick " + std::to_string(ticks));
    }
  }
  void finish() {
    eng::Log::info("result: demo run " + std::to_string(runs) + " finished after " + std::to_string(ticks) +
                   " ticks");
    eng::Prefs::Save();
    eng::Engine::current().requestQuit(0);
  }
};

class Spinner : public eng::Behaviour {
  ENG_COMPONENT(Spinner)
  float degreesPerSecond = 90;
  void Update() override { transform().Rotate({0, degreesPerSecond * eng::Time::deltaTime(), 0}); }
};

}  // namespace

void buildDemo(eng::Scene&) {
  eng::GameObject::Create("Counter")->AddComponent<DemoCounter>();
  eng::GameObject* cube = eng::GameObject::Create("Cube");
  cube->AddComponent<Spinner>();
}

}  // namespace assets
