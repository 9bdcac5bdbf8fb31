// The goal and out detector on "SoccerBall": turns the ball's entry into a goal or out zone
// into the main script's sequences, once per gate, and keeps the missions' two counters.
#pragma once

#include "engine/core/eng.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics2d.h"

namespace game::soccer {

class ballStart;
class powerUps_;

class goalScript : public eng::Behaviour {
  ENG_COMPONENT(goalScript)

  eng::Ref<powerUps_> u;
  eng::Ref<ballStart> bs;
  int sayac = 0;
  bool yereDegdimi = false;

  static void registerMethods(eng::MethodTable& m);

  eng::Routine externalFactorChanger();

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
};

}  // namespace game::soccer
