// The five scenes of the Steal pawn played headless: the pawns by seat, teleports into the
// scene's zones and triggers, and the store's counters.
#pragma once

#include <string>

#include "engine/media/audio.h"
#include "engine/physics/physics.h"
#include "game/minigames/joystick/steal_controller.h"
#include "tests/game/match/match_fixture.h"

namespace stealtest {

using game::joystick::StealController;

class StealTest : public matchtest::MatchTest {
 protected:
  StealController& thief(int seat) {
    auto* p = controller().pawns(game::match::PawnFamily::Steal)[static_cast<size_t>(seat - 1)];
    return *static_cast<StealController*>(p);
  }
  // Moves a pawn there at rest, as a teleport between two steps.
  void put(int seat, eng::Vector3 at) {
    StealController& t = thief(seat);
    t.transform().setPosition(at);
    if (t.m_Rigidbody) {
      t.m_Rigidbody->setVelocity({});
      t.m_Rigidbody->setAngularVelocity({});
    }
  }
  static eng::GameObject& object(const std::string& name) {
    eng::GameObject* g = eng::GameObject::Find(name);
    if (!g) throw std::runtime_error("no object " + name);
    return *g;
  }
  static eng::Vector3 at(const std::string& name) { return object(name).transform().position(); }
  bool endPanelShown() { return controller().endgamePanel && controller().endgamePanel->activeInHierarchy(); }
  // Plays of a clip on any source since the engine started.
  size_t plays(const std::string& clip) { return engine->module<eng::AudioModule>().recorder()->playsOf(clip).size(); }
};

}  // namespace stealtest
