// A UI Root with on-screen joysticks built as the match scenes build them, and fingers,
// keys and controllers that drive them.
#pragma once

#include <string>

#include "engine/ui/canvas_rect.h"
#include "engine/ui/key_binding.h"
#include "game/minigames/joystick/tovel_joystick.h"
#include "tests/engine/ui/ui_fixture.h"

namespace joysticktest {

class JoystickTest : public uitest::UITest {
 protected:
  // A 200 x 200 touch area at `at` (UI units) with a 100 x 100 knob and a stick binding.
  game::joystick::TovelJoystick* joystick(const std::string& name, eng::Vector2 at = {}, int player = 1) {
    eng::GameObject* g = make(name, rootObject);
    g->layer = eng::UILayer;
    g->transform().setLocalPosition({at.x, at.y, 0});
    g->AddComponent<eng::CanvasRect>()->sizeDelta = {200, 200};
    g->AddComponent<eng::BoxCollider>()->size = {200, 200, 1};
    auto* binding = g->AddComponent<eng::KeyBinding>();
    binding->kind = eng::ControlKind::Stick;
    binding->player = player;
    binding->reach = 0.5f;  // a full push reaches the edge of the stick's box
    auto* j = g->AddComponent<game::joystick::TovelJoystick>();
    j->size = {50, 50};
    j->radius = 50;
    eng::GameObject* knob = make("Knob", g);
    knob->layer = eng::UILayer;
    auto* knobRect = knob->AddComponent<eng::CanvasRect>();
    knobRect->sizeDelta = {100, 100};
    j->handle = knobRect;
    return j;
  }

  // Pointer input through the engine's frame (as the window feeds it), in UI units.
  void fingerDown(eng::Vector2 ui, int id = 0) {
    engine->input().pointerDown(id, window(ui));
    engine->step(1);
  }
  void fingerMove(eng::Vector2 ui, int id = 0) {
    engine->input().pointerMove(id, window(ui));
    engine->step(1);
  }
  void fingerUp(eng::Vector2 ui, int id = 0) {
    engine->input().pointerUp(id, window(ui));
    engine->step(1);
  }
  void key(eng::KeyCode k, bool down) {
    down ? engine->input().keyDown(k) : engine->input().keyUp(k);
    engine->step(1);
  }
};

}  // namespace joysticktest
