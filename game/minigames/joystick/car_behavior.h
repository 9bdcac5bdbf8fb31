// The top-down car: a 2D body driven along its local +y by an automatic throttle and
// turned by torque, steered with two on-screen buttons (or W A S D with developer keys), with
// a boost trigger, bumps off walls and two named cars, skid smoke and a following camera.
#pragma once

#include <array>

#include "engine/core/eng.h"

namespace eng {
class ParticleSystem;
class Rigidbody2D;
}  // namespace eng

namespace game::joystick {

class CarBehavior : public eng::Behaviour {
  ENG_COMPONENT(CarBehavior)

  // ---- settings ----
  bool OnlyKeyboard_setFalseToTouchControl = false;  // W A S D drive as well
  bool moveCamera = false;
  bool tankControl = false;  // constant steering torque, no skid emitters
  float power1 = 0, power2 = 0, power3 = 0;  // throttle target coefficients; the boost overwrites them
  float min_power = 0;       // throttle limit in reverse (negative)
  float maxsteer = 0;
  float destabilization = 0;
  float maxGasPedalThrottle = 60;

  // ---- state ----
  float speed = 0;       // signed: negative while reversing
  float gas_pedal = 0;   // force per unit of mass along the car's +y
  float cursteer = 0;    // positive is left
  float curdestab = 0;
  bool invesion = false; // reversing
  float speedometer = 0;
  bool goleftHmm_ = false, gorightHmm_ = false;

  // ---- found at scene start ----
  eng::Ref<eng::Rigidbody2D> Car_Body;
  eng::Ref<eng::GameObject> Camera;
  eng::Ref<eng::Transform> wheel_L, wheel_R;
  eng::Ref<eng::ParticleSystem> smokeRB, smokeLB;
  eng::Ref<eng::ParticleSystem> sledLB, sledRB, sledLF, sledRF;  // the skid emitters

  static void registerMethods(eng::MethodTable& m);

  // ---- the steering buttons ----
  void goLeftHmm();
  void goRightHmm();
  void goStraightHmm();

  // ---- throttle and steering steps, each once with the frame time ----
  void Gas(float dt);
  void Neytralka(float dt);
  void Tormoz(float dt);
  void Maksimalka(float dt);
  void Tormozhenie(float dt);
  void Tormozhenie_Nazad(float dt);
  void Razgon_Nazad(float dt);
  void Maksimalka_Nazad(float dt);
  void Left(float dt);
  void Right(float dt);
  void Straight(float dt);

  // ---- the boost ----
  eng::Routine speedIncreaser();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnCollisionEnter2D(const eng::Collision2D& c) override;

 private:
  float dragCoefficient();
  void atSteeringLimit();
  bool power3Reported_ = false;
};

}  // namespace game::joystick
