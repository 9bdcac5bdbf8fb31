// The soccer ball on "SoccerBall": speed limits, the midfield minimum speed, the kick-off
// blink, its shadow and bounciness, and who touched it last on every contact.
#pragma once

#include <memory>
#include <string>

#include "engine/core/eng.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"

namespace game::soccer {

class MainScript;
class Player_AI;
class powerUps_;

// Sits on the same object as goalScript and powerUps_: goalScript fetches both with GetComponent
// in its Start. It then reads goalEnable and resets sektirmeSayac here directly, so both fields
// are shared state and not private to the ball.
class ballStart : public eng::Behaviour {
  ENG_COMPONENT(ballStart)
  static constexpr int executionOrder = 5;

  std::string balllastHitTagName;
  bool ilkVurus = true;
  bool ilkCarpis = true;
  bool topYereCarpti = false;
  bool cezaSahasiIcinde = false;
  float maxBallYVelo = 12.5f;
  float maxBallZVelo = 12.5f;
  float minBallZVelo = 5.5f;
  float kafaPunchForce = 7;
  float ballShowTorque = 400;
  bool externalEffectsStriker = false;
  bool externalEffectsGK = true;
  // goalScript ignores every goal and out zone entry while this is false. MainScript::Start clears
  // it even though the default is true, so entries count only after it has been raised again.
  bool goalEnable = true;
  float ballStartMass = 1.55f;
  float ballGamePlayMass = 1.25f;
  // goalScript sets this back to 0 when the ball has a 2D collision with the object named "Zemin".
  int sektirmeSayac = 0;
  eng::Vector3 gkCritShootVector, strikerCritShootVector;
  bool ballMinZSync = true;
  bool ballCanMinZSync = true;
  eng::Ref<eng::GameObject> _ballShadow;
  std::shared_ptr<eng::PhysicMaterial> pmat;
  eng::Ref<eng::GameObject> blue1, blue2, red1, red2;
  eng::Rigidbody* r = nullptr;
  eng::Ref<MainScript> m;
  eng::Ref<Player_AI> p;
  eng::Ref<powerUps_> u;

  static void registerMethods(eng::MethodTable& m);

  void startFade();
  void stopFade();
  void ballMinZSyncFunc();
  eng::Routine startFading();
  eng::Routine ballMinZSyncNum();

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const eng::Collision& c) override;

 private:
  void showMesh(bool on);
  void powerShot(const eng::Collision& c, const std::string& tag);
  void keeperBoost(const eng::Collision& c, const std::string& tag);
};

}  // namespace game::soccer
