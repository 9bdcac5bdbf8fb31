/*
 * Drives a 2D car in two stages: Update turns the steering flags and developer keys into a
 * throttle and a steering value, and FixedUpdate applies these to the body as a force and a
 * torque. The speed measured in FixedUpdate feeds back into the throttle target, the skid and the
 * camera distance of later frames. Its sign comes from invesion, which Update sets from the
 * throttle's sign. A boost trigger overwrites the throttle coefficients and the throttle cap
 * through a coroutine.
 */
#include "game/minigames/joystick/car_behavior.h"

#include <cmath>
#include <string>

#include "engine/media/particles.h"
#include "engine/physics/physics2d.h"

namespace game::joystick {

using eng::Input;
using eng::KeyCode;

// ---- calls by name ----

void CarBehavior::registerMethods(eng::MethodTable& m) {
  m.method("goLeftHmm", &CarBehavior::goLeftHmm)
      .method("goRightHmm", &CarBehavior::goRightHmm)
      .method("goStraightHmm", &CarBehavior::goStraightHmm)
      .method("Gas", &CarBehavior::Gas)
      .method("Neytralka", &CarBehavior::Neytralka)
      .method("Tormoz", &CarBehavior::Tormoz)
      .method("Maksimalka", &CarBehavior::Maksimalka)
      .method("Tormozhenie", &CarBehavior::Tormozhenie)
      .method("Tormozhenie_Nazad", &CarBehavior::Tormozhenie_Nazad)
      .method("Razgon_Nazad", &CarBehavior::Razgon_Nazad)
      .method("Maksimalka_Nazad", &CarBehavior::Maksimalka_Nazad)
      .method("Left", &CarBehavior::Left)
      .method("Right", &CarBehavior::Right)
      .method("Straight", &CarBehavior::Straight);
  m.routine("speedIncreaser", &CarBehavior::speedIncreaser);
}

// ---- scene start ----

void CarBehavior::Start() {
  invesion = false;
  Car_Body = GetComponent<eng::Rigidbody2D>();
  if (!Car_Body) eng::Log::error(eng::describe(*this) + " has no 2D body: it cannot drive");
  Camera = eng::GameObject::FindWithTag("MainCamera");
  dragCoefficient();  // a zero is reported at once
  // With tankControl the emitters stay unset; atSteeringLimit returns early in that mode and does
  // not touch them.
  if (tankControl) return;
  wheel_L = transform().Find("wheel L");
  wheel_R = transform().Find("wheel R");
  struct Emitter {
    const char* child;
    eng::Ref<eng::ParticleSystem>* into;
  };
  const Emitter emitters[] = {{"smokeRB", &smokeRB}, {"smokeLB", &smokeLB}, {"sledLB", &sledLB},
                              {"sledRB", &sledRB},   {"sledLF", &sledLF},   {"sledRF", &sledRF}};
  for (const Emitter& e : emitters) {
    eng::Transform* t = transform().Find(e.child);
    *e.into = t ? t->gameObject().GetComponent<eng::ParticleSystem>() : nullptr;
    // A missing emitter is logged and left null, so the car still drives; atSteeringLimit tests
    // each one before use.
    if (!*e.into) eng::Log::error(eng::describe(*this) + " has no emitter \"" + e.child + "\"");
  }
}

// ---- buttons ----

void CarBehavior::goLeftHmm() {
  // Clearing the opposite flag makes the latest press win when both buttons are touched.
  goleftHmm_ = true;
  gorightHmm_ = false;
}
void CarBehavior::goRightHmm() {
  gorightHmm_ = true;
  goleftHmm_ = false;
}
void CarBehavior::goStraightHmm() { goleftHmm_ = gorightHmm_ = false; }

// ---- throttle ----

// A zero would divide the speed's drag term by nothing: it is refused and 1 (the value the
// boost settles on) is used.
float CarBehavior::dragCoefficient() {
  if (power3 != 0) return power3;
  // Maksimalka asks for the value on every call, so the flag keeps the log to one line per car.
  if (!power3Reported_) {
    power3Reported_ = true;
    eng::Log::error(eng::describe(*this) + ": power3 of 0 refused; 1 is used");
  }
  return 1;
}

// A negative throttle first climbs back at 100 per second, so -20 takes 0.2 s to reach 0; from
// there the forward target applies at once.
void CarBehavior::Gas(float dt) {
  if (gas_pedal < 0)
    Tormozhenie(dt);
  else
    Maksimalka(dt);
}

void CarBehavior::Maksimalka(float dt) {
  // The target is set directly, not approached. With the coefficients a boost leaves (5, 1, 1) it
  // is 50 at rest and 50 + 100 - 3.2 = 146.8 at speed 20, which FixedUpdate then cuts to the cap
  // of 85.
  gas_pedal = 10 * power1 + 5 * speed * power2 - 0.008f * speed * speed / dragCoefficient();
  if (curdestab > 0 && speed > 10)
    curdestab -= 2 * destabilization * dt;
  else
    curdestab = 0;
  // Placed after the decay so that it overrides it: with power1 at 5 the wobble stays at full
  // strength below speed 25 and fades only from there up.
  if (power1 > 1 && speed < 5 * power1) curdestab = destabilization;
}

// Coasts towards 0, faster out of reverse than out of forward. The band of 3 on either side snaps
// to 0 so that the steps do not swing around it: at 60 frames a second, 4 drops to about 1.9 and
// is then set to 0.
void CarBehavior::Neytralka(float dt) {
  if (gas_pedal > 3)
    gas_pedal -= 125 * dt;
  else if (gas_pedal < -3)
    gas_pedal += 300 * dt;
  else
    gas_pedal = 0;
  if (curdestab > 0)
    curdestab -= destabilization * dt;
  else
    curdestab = 0;
}

// Braking runs in three phases by the throttle's value: forward throttle is taken off at 120 per
// second, reverse builds at 30 per second, and at min_power it is held. From 60 the first phase
// lasts 0.5 s.
void CarBehavior::Tormoz(float dt) {
  if (gas_pedal > 0)
    Tormozhenie_Nazad(dt);
  else if (gas_pedal > min_power)
    Razgon_Nazad(dt);
  else
    Maksimalka_Nazad(dt);
}

void CarBehavior::Tormozhenie(float dt) { gas_pedal += 100 * dt; }

void CarBehavior::Tormozhenie_Nazad(float dt) {
  gas_pedal -= 120 * dt;
  // Hard braking at speed builds up the wobble, from nothing to full destabilization in about 1.7
  // s.
  if (speed > 15) {
    if (curdestab < destabilization)
      curdestab += 0.6f * destabilization * dt;
    else
      curdestab = destabilization;
  }
}

void CarBehavior::Razgon_Nazad(float dt) {
  gas_pedal -= 30 * dt;
  curdestab = 0;
}

void CarBehavior::Maksimalka_Nazad(float) {
  gas_pedal = min_power;
  curdestab = 0;
}

// ---- steering ----

void CarBehavior::atSteeringLimit() {
  if (tankControl) return;
  // The speed is negative in reverse, so backing up counts as slow however fast it is.
  const float rate = speed > 25 ? 5.0f : 0.0f;
  // Fast: all four smoke; slow: the front ones stop and the back ones keep their rate.
  for (auto* e : {&sledLF, &sledRF})
    if (*e) (*e)->emissionRate = rate;
  if (speed > 25)
    for (auto* e : {&sledLB, &sledRB})
      if (*e) (*e)->emissionRate = rate;
}

// Opposite lock unwinds at 70 per second (50 + 20) until -1, then steering builds at 20 per
// second: from -8 the first 0.1 s reaches -1. A step may pass maxsteer; the next call brings it
// back and reports the limit.
void CarBehavior::Left(float dt) {
  if (cursteer < -1) cursteer += 50 * dt;
  if (cursteer < maxsteer) {
    cursteer += 20 * dt;
  } else {
    cursteer = maxsteer;
    atSteeringLimit();
  }
}

void CarBehavior::Right(float dt) {
  if (cursteer > 1) cursteer -= 50 * dt;
  if (cursteer > -maxsteer) {
    cursteer -= 20 * dt;
  } else {
    cursteer = -maxsteer;
    atSteeringLimit();
  }
}

void CarBehavior::Straight(float dt) {
  if (cursteer < -1)
    cursteer += 40 * dt;
  else if (cursteer > 1)
    cursteer -= 40 * dt;
  else
    cursteer = 0;
}

// ---- every frame ----

void CarBehavior::Update() {
  const float dt = eng::Time::deltaTime();
  if (moveCamera && Camera) {
    const eng::Vector3 p = transform().position();
    Camera->transform().setPosition({p.x, p.y, -8 - 0.15f * std::fabs(speed)});
  }
  // The keys are a developer's: players steer with the buttons.
  if (OnlyKeyboard_setFalseToTouchControl) {
    if (Input::GetDevKey(KeyCode::W))
      Gas(dt);
    else if (!Input::GetDevKey(KeyCode::S))
      Neytralka(dt);
    if (Input::GetDevKey(KeyCode::S)) Tormoz(dt);
    if (Input::GetDevKey(KeyCode::A) && !Input::GetDevKey(KeyCode::D))
      Left(dt);
    else if (Input::GetDevKey(KeyCode::D))
      Right(dt);
    else
      Straight(dt);
  }
  Gas(dt);
  if (goleftHmm_ && !gorightHmm_)
    Left(dt);
  else if (gorightHmm_ && !goleftHmm_)
    Right(dt);
  else if (!goleftHmm_ && !gorightHmm_)
    Straight(dt);
  // Set after the throttle steps, so the next physics step sees the direction of this frame's
  // final throttle.
  invesion = gas_pedal < 0;
}

// ---- every physics step ----

void CarBehavior::FixedUpdate() {
  if (!Car_Body) return;
  eng::Rigidbody2D& body = *Car_Body;
  const float m = body.mass();
  speed = body.velocity().magnitude() * (invesion ? -1.0f : 1.0f);
  float torque;
  if (tankControl) {
    torque = cursteer * m * (invesion ? -20.0f : 20.0f);
  } else {
    // Steering needs motion: the torque factor is 0 at rest, about 9.1 at speed 10, peaks near
    // 15.8 around speed 32 and is back at 9.1 at speed 100.
    torque = cursteer * m * speed / (0.001f * speed * speed + 1);
    // The wobble is a fresh random kick every physics step, growing with speed and curdestab;
    // reversing has none.
    if (!invesion) torque += speed * eng::Random::Range(-curdestab, curdestab) * m;
  }
  body.AddTorque(torque);
  // Caps the stored throttle too, so later steps start from the cut value. The reverse limit is
  // kept by Maksimalka_Nazad instead.
  if (gas_pedal > 0 && gas_pedal > maxGasPedalThrottle) gas_pedal = maxGasPedalThrottle;
  speedometer = std::nearbyint(5 * speed);  // halves go to the even neighbour
  body.AddRelativeForce({0, gas_pedal * m});
}

// ---- boost and bumps ----

void CarBehavior::OnTriggerEnter2D(eng::Collider2D& other) {
  if (other.gameObject().name != "speedUpperCol") return;
  eng::Log::info(other.gameObject().name);
  // Without the stop, an earlier run would end the new boost too soon: triggers at 0 s and 1.5 s
  // now give a boost until 3.5 s, not 2 s.
  StopCoroutine("speedIncreaser");
  StartCoroutine("speedIncreaser");
}

eng::Routine CarBehavior::speedIncreaser() {
  power1 = 25;
  power2 = 5;
  power3 = 5;
  maxGasPedalThrottle = 150;
  co_await eng::Wait(2);
  // These are fixed values, not the ones from before the boost, so the first boost changes the
  // car's tuning for the rest of the scene.
  power1 = 5;
  power2 = 1;
  power3 = 1;
  maxGasPedalThrottle = 85;
  eng::Log::info("take speed");
}

void CarBehavior::OnCollisionEnter2D(const eng::Collision2D& c) {
  const std::string& other = c.gameObject().name;
  if (other != "WallCollider" && other != "Car1" && other != "Car2") return;
  // GetContact(0) below needs at least one contact.
  if (!Car_Body || c.contactCount() == 0) return;
  const eng::Vector2 p = c.GetContact(0).point;
  const eng::Vector3 local = transform().InverseTransformPoint({p.x, p.y, 0});
  Car_Body->AddForce(eng::Vector2{local.x, local.y} * 100);
}

}  // namespace game::joystick
