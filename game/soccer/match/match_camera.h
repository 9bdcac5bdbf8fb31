// The match camera: eases towards the side that kicked off last, carries the sound sources
// along, and shakes for a goal or a shot on the crossbar.
#pragma once

#include <string>

#include "engine/core/eng.h"

namespace game::soccer {

class MainScript;

class FPSDisplay : public eng::Behaviour {
  ENG_COMPONENT(FPSDisplay)
  static constexpr int executionOrder = 50;

  std::string camId;  // "ChaseCam1" high side view, "inGameCam1" low view
  eng::Ref<eng::GameObject> soccerBall, blue1, red1, soundSources_;
  eng::Ref<MainScript> m;

  static void registerMethods(eng::MethodTable& t);

  void Awake() override;
  void Start() override;
  void Update() override;
  void ShakeCam();
  void ShakeCamDirek();
};

}  // namespace game::soccer
