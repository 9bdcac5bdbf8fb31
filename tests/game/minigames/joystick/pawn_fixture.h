// Joystick pawns on small hand-built scenes: a match controller on "_Scene" whose flags the
// test sets, bodies on a frictionless floor without gravity, and clips that tests can count.
#pragma once

#include <memory>
#include <string>

#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/physics/physics.h"
#include "game/core/game_type.h"
#include "game/core/players.h"
#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"
#include "tests/fixtures/engine_fixture.h"

namespace pawntest {

class PawnTest : public fixtures::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    settle();
  }
  // A fresh engine that runs with the developer keys on or off.
  void reboot(bool devKeys) {
    engine.reset();
    eng::EngineConfig cfg;
    cfg.seed = 1234;
    cfg.devKeys = devKeys;
    engine = std::make_unique<eng::Engine>(cfg);
    scene = &engine->createEmptyScene("Test", 0);
    settle();
  }

  // The store's settings and the controller on "_Scene".
  void settle() {
    eng::Prefs::SetInt(key::isMultiplayer_, 0);
    eng::Prefs::SetInt(key::effectToggleStatus, 0);
    eng::Prefs::SetInt(key::currentSelectedBots_Status, 1);
    for (auto [k, v] : {std::pair{key::const_Bot_RandomFactor_0_15, 0.15f}, {key::const_Bot_RandomFactor_0_25, 0.25f},
                        {key::const_Bot_RandomFactor_0_5, 0.5f}, {key::const_Bot_RandomFactor_1_25, 1.25f}})
      eng::Prefs::SetFloat(k, v);
    scene_ = make("_Scene");
    gc = scene_->AddComponent<game::match::GameController>();
    engine->step(1);
  }

  // The controller plays that game type (one with a menu tile), as after a scene's load.
  void playing(GameType t) { gc->checkAndSetChampionShipNextStage(gameIdOf(t)); }

  // A match of `players` humans (1: the others are bots), started or not.
  void match(int players, bool started) {
    gc->playerCount = players;
    gc->isAI = players == 1;
    gc->GAMESTARTED_ = started;
  }

  // A pawn of class P on "<prefix><seat>" with a body, a box and an animator.
  template <class P>
  P* pawn(const std::string& prefix, int seat, eng::Vector3 at = {}, bool withJoystick = true) {
    const std::string name = prefix + std::to_string(seat);
    eng::GameObject* g = make(name);
    g->transform().setPosition(at);
    auto* body = g->AddComponent<eng::Rigidbody>();
    body->setUseGravity(false);
    body->setFreezeRotation(true);
    g->AddComponent<eng::BoxCollider>()->size = {1, 1, 1};
    auto* p = g->AddComponent<P>();
    p->GM = gc;
    p->tankName = name;
    p->thisPlayerColor = std::string(colorName(static_cast<PlayerColor>(seat - 1)));
    p->m_Rigidbody = body;
    p->a = g->AddComponent<eng::Animator>();
    p->st = g->AddComponent<eng::AudioSource>();
    p->st->playOnAwake = false;
    if constexpr (requires { p->Joystick; })
      if (withJoystick) p->Joystick = make("Joystick_" + p->thisPlayerColor);
    eng::GameObject* character = make("Character", g);  // the template the frame copies
    character->AddComponent<eng::Animator>();
    character->SetActive(false);
    p->DummySumoObject = character;
    return p;
  }

  // The stick keys of a seat as its widget would publish them.
  void stick(int seat, eng::Vector2 v) {
    const auto& k = key::joysticks[static_cast<size_t>(seat - 1)];
    eng::Prefs::SetFloat(k.x, v.x);
    eng::Prefs::SetFloat(k.y, v.y);
    eng::Prefs::SetInt(k.isPressed, v.x != 0 || v.y != 0 ? 1 : 0);
  }

  // A trigger named `name`, far below the play, for handing to a pawn as the other party.
  eng::Collider& gate(const std::string& name) {
    eng::GameObject* g = eng::GameObject::Find(name);
    if (!g) {
      g = make(name);
      g->transform().setPosition({0, -50, 0});
      g->AddComponent<eng::BoxCollider>()->isTrigger = true;
    }
    return *g->GetComponent<eng::BoxCollider>();
  }

  static std::shared_ptr<eng::AudioClip> clip(const std::string& name, float seconds = 0.2f) {
    return std::make_shared<eng::AudioClip>(name, std::vector<float>(static_cast<size_t>(seconds * 100), 0.0f), 100);
  }
  eng::RecordingAudioBackend& audio() { return *engine->module<eng::AudioModule>().recorder(); }
  size_t plays(const std::string& clipName) { return audio().playsOf(clipName).size(); }

  game::match::GameController* gc = nullptr;

 private:
  eng::GameObject* scene_ = nullptr;
};

}  // namespace pawntest
