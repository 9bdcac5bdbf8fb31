// A small scene that shows the loop, routines and the store working: a counter of runs kept
// in the store, a ticking routine, a spinning cube, and a timer that ends the run.
#include <string>

#include "assets/scenes/scenes.h"
#include "engine/core/eng.h"
#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/media/renderers.h"
#include "engine/ui/root.h"
#include "engine/ui/widgets.h"

namespace assets {

namespace {

// Start counts the run and sets off both tick, which repeats, and finish, which comes once after
// duration seconds. The two share runs and ticks, and show writes them to the label.
class DemoCounter : public eng::Behaviour {
  ENG_COMPONENT(DemoCounter)
  int runs = 0;
  int ticks = 0;
  float duration = 3.0f;
  eng::Ref<eng::UILabel> label;

  // StartCoroutine and Invoke in Start name these methods by text, so the names here and there
  // must stay the same.
  static void registerMethods(eng::MethodTable& m) {
    m.routine("tick", &DemoCounter::tick);
    m.method("finish", &DemoCounter::finish);
  }
  void Start() override {
    runs = eng::Prefs::GetInt("demoRuns") + 1;
    eng::Prefs::SetInt("demoRuns", runs);
    eng::Log::info("demo: run " + std::to_string(runs));
    StartCoroutine("tick");
    // The sixth half-second wait ends at 3 seconds at the earliest, the same moment finish is due,
    // so the reported tick count depends on which of them runs first.
    Invoke("finish", duration);
    show();
  }
  void show() {
    // buildDemo sets the label only after AddComponent has returned, so it may still be empty when
    // this is called. The bracketed codes colour the run number and then end the colour.
    if (label) label->setText("Demo run [ffd700]" + std::to_string(runs) + "[-], tick " + std::to_string(ticks));
  }
  eng::Routine tick() {
    // The loop has no exit of its own; each co_await hands control back to the engine, and without
    // it the loop would never let a frame finish.
    for (;;) {
      co_await eng::Wait(0.5);
      ++ticks;
      eng::Log::info("demo: tick " + std::to_string(ticks));
      show();
    }
  }
  // Headless runs end by themselves; in the window the demo goes on until the back key.
  void finish() {
    // In the window the timer still fires but stops here, so the result line, the explicit Save
    // and the quit belong to headless runs.
    if (!eng::Engine::current().config().headless) return;
    eng::Log::info("result: demo run " + std::to_string(runs) + " finished after " + std::to_string(ticks) +
                   " ticks");
    eng::Prefs::Save();
    eng::Engine::current().requestQuit(0);
  }
  void Update() override {
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) eng::Engine::current().requestQuit(0);
  }
};

class Spinner : public eng::Behaviour {
  ENG_COMPONENT(Spinner)
  float degreesPerSecond = 90;
  // Scaling by the frame's length keeps the speed the same at any frame rate: at 60 frames a
  // second each frame turns the cube 1.5 degrees, a full turn in 4 seconds.
  void Update() override { transform().Rotate({0, degreesPerSecond * eng::Time::deltaTime(), 0}); }
};

}  // namespace

// Builds the camera, light, ground, cube and screen text in code. The label is made before the
// counter because the last line hands it over.
void buildDemo(eng::Scene&) {
  using namespace eng;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  cam->transform().setPosition({0, 2.5f, -6});
  // Comes after setPosition, since the direction to look in depends on where the camera stands.
  cam->transform().LookAt(Vector3{0, 0.5f, 0});

  GameObject* sun = GameObject::Create("Directional Light");
  sun->AddComponent<Light>();
  sun->transform().setEulerAngles({50, -30, 0});

  GameObject* ground = GameObject::Create("Ground");
  auto* g = ground->AddComponent<MeshRenderer>();
  g->shape = PrimitiveType::Plane;
  g->size = {10, 1, 10};
  g->material().color = Color::FromBytes(70, 150, 80);

  GameObject* cube = GameObject::Create("Cube");
  cube->transform().setPosition({0, 0.75f, 0});
  cube->AddComponent<MeshRenderer>()->material().color = Color::red();
  cube->AddComponent<Spinner>();

  GameObject* ui = GameObject::Create("UI Root");
  ui->layer = UILayer;
  ui->AddComponent<UIRoot>();
  GameObject* text = GameObject::Create("Status", &ui->transform());
  text->layer = UILayer;
  text->transform().setLocalPosition({0, 300, 0});
  auto* label = text->AddComponent<UILabel>();
  label->fontSize = 40;
  label->width = 900;
  label->height = 60;

  GameObject::Create("Counter")->AddComponent<DemoCounter>()->label = label;
}

}  // namespace assets
